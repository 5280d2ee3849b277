// The Components page: the stored component lists walked into ten slots,
// each slot's product found by id or code (picked in the product manager
// among several), and the lists written back from the slots.
#include "products/ui/ProductComponentsPage.h"

#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlQuoting.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/ProductSheetResources.h"

namespace V = ProductValue;

namespace {
// The numbers of a bracketed list, at most ten.
std::vector<long> Numbers(const CString& list) {
    // -2 starts the walk, and a position of -1 after a call means the list has ended. An item that
    // comes with -1 is still kept unless it is empty, so "[12][7]" gives 12 and 7.
    std::vector<long> numbers;
    int position = -2;
    // The limit also protects the constructor, which copies the result into arrays of kSlots
    // entries without a check of its own.
    while (numbers.size() < CProductComponentsPage::kSlots) {
        const CString item = GetNextDelimited(list, position);
        if (position == -1 && item.IsEmpty()) break;
        numbers.push_back(std::atol(item));
        if (position == -1) break;
    }
    return numbers;
}
}  // namespace

// The ten find buttons must have consecutive ids, because OnFind gets the slot by subtracting the
// first one.
BEGIN_MESSAGE_MAP(CProductComponentsPage, CProductPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PCO_FIND_FIRST, IDC_PCO_FIND_FIRST + 9, OnFind)
ON_BN_CLICKED(IDC_PP_ACTION, OnShowWhereUsed)
END_MESSAGE_MAP()

CProductComponentsPage::CProductComponentsPage(COurPages& sheet)
    : CProductPage(IDD_PRODUCT_COMPONENTS, sheet, COurPages::Components) {
    if (const CDBProductDetails* p = Product()) {
        m_bShowOnOrders = p->m_bComponentsOnOrder != 0;
        // The two lists run in parallel: "[12][7]" with "[2][1]" puts product 12 twice in slot 0
        // and product 7 once in slot 1. Each has its own loop because their lengths may differ.
        const std::vector<long> ids = Numbers(p->m_sComponentID), qtys = Numbers(p->m_sComponentQty);
        for (size_t n = 0; n < ids.size(); ++n) m_nComponentID[n] = ids[n];
        for (size_t n = 0; n < qtys.size(); ++n) m_strQty[n].Format("%ld", qtys[n]);
    }
}

void CProductComponentsPage::DoDataExchange(CDataExchange* dx) {
    CProductPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PP_LABEL, m_label);
    for (int n = 0; n < kSlots; ++n) {
        DDX_Text(dx, CodeControl(n), m_strCode[n]);
        DDX_Text(dx, IDC_PCO_QTY_FIRST + n, m_strQty[n]);
        DDX_Text(dx, IDC_PCO_DESCRIPTION_FIRST + n, m_strDescription[n]);
    }
    DDX_Check(dx, IDC_PCO_SHOW_ON_ORDERS, m_bShowOnOrders);
}

BOOL CProductComponentsPage::OnInitDialog() {
    CProductPage::OnInitDialog();
    try {
        m_label.SetBackgroundColour(RGB(255, 255, 151), true);
        // The constructor knows only ids and quantities, so the code and description of each used
        // slot are looked up here. A component that is no longer found is reported and its slot
        // emptied.
        for (int n = 0; n < kSlots; ++n)
            if (m_nComponentID[n] != 0) FindComponent(n, true);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Ends with the slot either filled from one product or emptied, id included. Without a connection,
// or when the query does not open, the slot stays as it was.
void CProductComponentsPage::FindComponent(int slot, bool byId) {
    try {
        g_nErrorCode = -26701;
        if (m_hWnd) UpdateData(TRUE);
        if (!m_pConnection) return;
        CDBProductDetails products(&m_pConnection->m_database);
        if (byId) {
            products.m_strFilter = "[TProductMain].[nID] = ? AND [TProductMain].[nState] = 0";
            products.m_params = {BoundLong(m_nComponentID[slot])};
        } else {
            // Matches any SKU that contains the typed text, so "AB" also finds "XAB1" and several
            // products can come back.
            products.m_strFilter = "[TProductMain].[sSKU] LIKE ? ESCAPE '!'";
            products.m_params = {BoundText(ContainsLikePattern(m_strCode[slot]).c_str())};
        }
        // One product can fill several rows, and sorting by id keeps them together.
        products.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";
        if (!products.Open()) return;
        bool found = false;
        if (!products.IsEOF()) {
            const long first = products.m_nID;
            bool several = false;
            // Compares ids, not rows: rows with ids 5, 5 are one product, while 5, 5, 8 are
            // several and need a choice. The loop moves the cursor on, so MoveFirst has to bring
            // it back before the fields are read.
            for (products.MoveNext(); !products.IsEOF() && !several; products.MoveNext())
                several = products.m_nID != first;
            products.MoveFirst();
            if (!several) {
                found = true;
            } else {
                // The manager works on this same recordset, and the row it is left on is read
                // below as the chosen product; hence the IsEOF test after OK.
                CProductManagerDlg manager(products, *m_pConnection, kProductPickMode, this);
                found = manager.DoModal() == IDOK && !products.IsEOF();
            }
        }
        if (found) {
            // A blank or zero quantity becomes 1, while a quantity already entered, such as 3, is
            // kept.
            if (std::atol(m_strQty[slot]) < 1) m_strQty[slot] = "1";
            m_strCode[slot] = products.m_sSKU;
            m_nComponentID[slot] = products.m_nID;
            m_strDescription[slot] = products.m_sTitle;
        } else {
            ShowAssistantMessage("There are no matching products found");
            m_strQty[slot].Empty();
            m_strCode[slot].Empty();
            m_strDescription[slot].Empty();
            m_nComponentID[slot] = 0;
        }
        if (m_hWnd) UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductComponentsPage::OnFind(UINT id) {
    const int slot = static_cast<int>(id) - IDC_PCO_FIND_FIRST;
    if (slot >= 0 && slot < kSlots) FindComponent(slot, false);
}

void CProductComponentsPage::OnShowWhereUsed() {
    try {
        g_nErrorCode = -26702;
        UpdateData(TRUE);
        if (!m_pConnection) return;
        CString item;
        // The brackets make the match exact: "[12]" is not found inside "[112]" or "[123]".
        item.Format("[%ld]", m_nProductID);
        CDBProductDetails users(&m_pConnection->m_database);
        users.m_strFilter = "[TProductMain].[sComponentID] LIKE ? ESCAPE '!' AND [TProductMain].[nState] = 0";
        users.m_params = {BoundText(ContainsLikePattern(item).c_str())};
        if (!users.Open()) return;
        if (users.IsEOF()) {
            AfxMessageBox("This product is not used as a component of any other products", MB_OK);
            return;
        }
        CProductManagerDlg manager(users, *m_pConnection, kProductListMode, this);
        manager.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductComponentsPage::Save(CProductRecord& record) {
    CString ids, qtys;
    for (int n = 0; n < kSlots; ++n) {
        // The constructor fills no codes, so an empty code means an emptied slot only once the
        // page has been initialised. Without that condition, saving a page that was not opened
        // would erase its component list.
        if (m_bInitialised && m_strCode[n].IsEmpty()) continue;
        // A code that was typed but not yet looked up is resolved now, which may open the product
        // manager. If nothing is found the id stays 0 and the next line skips the slot.
        if (m_bInitialised && m_nComponentID[n] == 0) FindComponent(n, false);
        if (m_nComponentID[n] == 0) continue;
        const long qty = std::atol(m_strQty[n]);
        // Both lists grow together, so they stay in step and gaps close up. Slot 0 with product 12
        // and quantity 2, slot 1 empty and slot 2 with product 7 and no quantity give "[12][7]"
        // and "[2][1]".
        ids.AppendFormat("[%ld]", m_nComponentID[n]);
        qtys.AppendFormat("[%ld]", qty > 0 ? qty : 1L);
    }
    record.m_astrValues[V::ComponentID] = ids;
    record.m_astrValues[V::ComponentQty] = qtys;
    record.m_astrValues[FindProductColumn("bComponentsOnOrder")].Format("%ld",
                                                                        static_cast<long>(m_bShowOnOrders ? 1 : 0));
}
