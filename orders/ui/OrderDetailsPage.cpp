// The base of the order details pages: read-only until "&Edit order details"
// takes the order's edit lock, the save test, saving at a sibling's request
// and the sheet caption.
#include "orders/ui/OrderDetailsPage.h"

#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/RecordFiles.h"
#include "core/ui/LoggedOnDialogs.h"
#include "orders/ui/OrderDetailsResources.h"

namespace {
const char* kInUseMessage =
    "Only 1 PC can make changes to a particular order at a time, this order is already being changed by someone "
    "else. You will be given the option to change the order. However, any changes made on the other PC will not be "
    "saved.";

CString LockFailureText(int result) {
    const char* why = result == RECORD_FILE_LOCKED ? "the register of orders being changed is busy"
                      : result == RECORD_FILE_FULL ? "too many orders are being changed at once"
                                                   : "the register of orders being changed could not be used";
    CString text;
    text.Format("The order could not be locked for editing: %s. It stays read-only until it can be locked.", why);
    return text;
}
}  // namespace

BEGIN_MESSAGE_MAP(COrderDetailsPage, CPropertyPage)
ON_BN_CLICKED(IDC_EDIT_ORDER_DETAILS, OnEditOrderButton)
ON_MESSAGE(PSM_QUERYSIBLINGS, OnSaveRequest)
END_MESSAGE_MAP()

COrderDetailsPage::COrderDetailsPage(UINT templateId, COrderDetailsShared* shared, int position)
    : CPropertyPage(templateId), m_pShared(shared), m_nPosition(position) {
    RegisterOrderDetailsResources();
}

BOOL COrderDetailsPage::OnSetActive() {
    m_pShared->m_nStartPage = m_nPosition;
    const bool unlocked = m_pShared->m_bUnlocked;
    if (CWnd* edit = GetDlgItem(IDC_EDIT_ORDER_DETAILS)) edit->EnableWindow(!unlocked);
    ApplyReadOnly(!unlocked);
    if (unlocked && !m_bLoaded) {
        m_bLoaded = true;
        ReloadData();
    }
    return CPropertyPage::OnSetActive();
}

BOOL COrderDetailsPage::OnApply() {
    CPropertyPage::OnApply();
    return m_bSaveSucceeded;
}

bool COrderDetailsPage::OnEditOrder() {
    COrderEditLock& lock = m_pShared->m_lock;
    for (;;) {
        const int result =
            lock.Take(m_pShared->m_strDatabaseLocation, m_pShared->m_strSiteName, m_pShared->m_nOrderSeq);
        if (result == RECORD_FILE_DONE) break;
        if (result == RECORD_FILE_HELD) {
            ShowAssistantMessage(kInUseMessage);
            const CString holder = lock.GetHolder();
            COrderInUseDlg dlg(holder, this, m_pShared->m_bTakeOver);
            if (dlg.DoModal() != IDOK) return false;
            if (dlg.m_bSendMessage && m_pShared->m_pMessageQueue)
                m_pShared->m_pMessageQueue->Post(
                    m_pShared->m_strDatabaseLocation,
                    FormatQueueMessage(holder, GetUserAndComputerName(false), dlg.m_strMessage));
            if (!dlg.m_bEditAnyway) return false;
            lock.TakeOver();
            break;
        }
        // A lock not taken leaves the order read-only; the user may try again.
        if (AfxMessageBox(LockFailureText(result), MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return false;
    }
    m_pShared->m_bUnlocked = true;
    OnSetActive();
    return true;
}

LRESULT COrderDetailsPage::OnSaveRequest(WPARAM, LPARAM) {
    OnOK();
    return 0;
}

COrderSaveSession* COrderDetailsPage::BeginSave() {
    COrderSaveSession& session = m_pShared->m_session;
    if (!session.Begin()) {
        m_bSaveSucceeded = false;
        return nullptr;
    }
    if (session.IsRefused()) {
        m_bSaveSucceeded = false;
        return nullptr;
    }
    if (!m_pShared->m_lock.IsHeld()) {
        session.Refuse(TVLO_ORDER_CHANGED_ELSEWHERE);
        m_bSaveSucceeded = false;
        return nullptr;
    }
    return &session;
}

void COrderDetailsPage::SetSheetCaption(const CString& salesNumber) {
    if (m_bTitleSet) return;
    m_bTitleSet = true;
    CString caption;
    caption.Format("%s : %s", m_pShared->m_bRefund ? "Refund" : "Order", salesNumber);
    if (CWnd* sheet = GetParent()) sheet->SendMessage(PSM_SETTITLE, 0, reinterpret_cast<LPARAM>(caption.GetString()));
}
