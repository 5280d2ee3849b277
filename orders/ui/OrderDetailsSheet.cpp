// The order details sheet: the pages of one order over one shared state; OK
// saves every page in one transaction and stays open when a save is refused.
#include "orders/ui/OrderDetailsSheet.h"

#include "orders/CustomValueNames.h"
#include "orders/ui/OrderCustomValuesPage.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderLinesPage.h"
#include "orders/ui/OrderMemoPage.h"
#include "orders/ui/OrderShippingPage.h"

BEGIN_MESSAGE_MAP(COrderDetailsSheet, CPropertySheet)
ON_COMMAND(IDOK, OnSaveAndClose)
END_MESSAGE_MAP()

COrderDetailsSheet::COrderDetailsSheet(long orderSeq, bool refund, bool unlocked, CMessageQueueFile* messageQueue,
                                       CWnd* parent, int startPage, CCustomValueNames* names)
    : CPropertySheet(refund ? "Refund" : "Order", parent),
      m_pShared(std::make_unique<COrderDetailsShared>(orderSeq, refund, false, messageQueue)),
      m_bOpenUnlocked(unlocked) {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    auto customer = std::make_unique<COrderCustomerPage>(m_pShared.get());
    m_pCustomerPage = customer.get();
    AddOrderPage(customer.release());
    auto lines = std::make_unique<COrderLinesPage>(m_pShared.get());
    m_pLinesPage = lines.get();
    AddOrderPage(lines.release());
    auto shipping = std::make_unique<COrderShippingPage>(m_pShared.get());
    m_pShippingPage = shipping.get();
    AddOrderPage(shipping.release());
    auto memo = std::make_unique<COrderMemoPage>(m_pShared.get());
    m_pMemoPage = memo.get();
    AddOrderPage(memo.release());
    if (!names) names = (m_pOwnNames = std::make_unique<CCustomValueNames>()).get();
    auto custom = std::make_unique<COrderCustomValuesPage>(m_pShared.get(), names);
    m_pCustomValuesPage = custom.get();
    AddOrderPage(custom.release());
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_ownedPages[static_cast<size_t>(i)]->Position() == startPage) m_psh.nStartPage = static_cast<UINT>(i);
}

COrderDetailsSheet::~COrderDetailsSheet() = default;

void COrderDetailsSheet::AddOrderPage(COrderDetailsPage* page) {
    m_ownedPages.emplace_back(page);
    AddPage(page);
}

BOOL COrderDetailsSheet::OnInitDialog() {
    BOOL result = CPropertySheet::OnInitDialog();
    // Opening in edit mode: unlocked only when the lock could be taken or taken over.
    if (m_bOpenUnlocked) {
        m_bOpenUnlocked = false;
        if (CPropertyPage* page = GetActivePage()) static_cast<COrderDetailsPage*>(page)->OnEditOrder();
    }
    return result;
}

bool COrderDetailsSheet::SaveAllPages(const std::function<bool(COrderSaveSession&)>& extra) {
    COrderSaveSession& session = m_pShared->m_session;
    // A page that refused (its own check or message) takes every write back with it.
    const bool committed = session.Run([&](COrderSaveSession& save) {
        return SendMessage(PSM_APPLY) != 0 && !save.IsRefused() && m_pShippingPage->SaveUnshownWeight() &&
               !save.IsRefused() && (!extra || extra(save));
    });
    if (committed) {
        for (auto& page : m_ownedPages)
            if (page->m_hWnd || page.get() == static_cast<COrderDetailsPage*>(m_pShippingPage)) page->AfterCommit();
        return true;
    }
    if (!session.GetReason().IsEmpty()) AfxMessageBox(session.GetReason(), MB_ICONWARNING);
    return false;
}

void COrderDetailsSheet::RefreshPages() {
    for (auto& page : m_ownedPages) page->RefreshAfterSave();
}

void COrderDetailsSheet::OnSaveAndClose() {
    if (SaveAllPages()) EndDialog(IDOK);
}
