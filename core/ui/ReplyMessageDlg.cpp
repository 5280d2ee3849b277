// "You have received a message": a message that another computer sent to this
// one, taken out of the user-message queue as it shows, and the reply.
#include "core/ui/ReplyMessageDlg.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/ui/LoggedOnDialogs.h"
#include "core/ui/ServiceResources.h"

BEGIN_MESSAGE_MAP(CReplyMessageDlg, CDialogBase)
END_MESSAGE_MAP()

CReplyMessageDlg::CReplyMessageDlg(const char* folder, const CString& record, CMessageQueueFile* queue, CWnd* parent)
    : CDialogBase(IDD_REPLY_MESSAGE, parent), m_strRecord(record), m_strFolder(folder ? folder : ""), m_pQueue(queue) {
    RegisterServiceResources();
    m_strReply = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "NWReplyMessage", "");
}

void CReplyMessageDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_RECEIVED_TEXT, m_strReceived);
    DDX_Text(dx, IDC_REPLY_TEXT, m_strReply);
    DDV_MaxChars(dx, m_strReply, 100);
}

BOOL CReplyMessageDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = 60140;
        // The received text takes the upper half of the growth, the reply the lower.
        static const UINT kLayout[][2] = {
            {IDC_RECEIVED_LABEL, ANCHOR_STRETCH_RIGHT},
            {IDC_RECEIVED_TEXT, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN_HALF},
            {IDC_REPLY_LABEL, ANCHOR_STRETCH_RIGHT | ANCHOR_MOVE_Y_HALF},
            {IDC_REPLY_TEXT, ANCHOR_STRETCH_RIGHT | ANCHOR_MOVE_Y_HALF | ANCHOR_STRETCH_DOWN_HALF},
            {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
            {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN}};
        InitLayout(kLayout, std::size(kLayout));
        if (CWnd* reply = GetDlgItem(IDC_REPLY_TEXT)) reply->SendMessage(EM_LIMITTEXT, 100);
        const int bars = m_strRecord.Find("||");
        const int tildes = bars < 0 ? -1 : m_strRecord.Find("~~", bars + 2);
        // A record of another form shows nothing and stays in the queue.
        if (tildes >= 0) {
            m_strSender = m_strRecord.Mid(bars + 2, tildes - bars - 2);
            m_strReceived = m_strRecord.Mid(tildes + 2);
            CString title;
            title.Format("You have received a message from %s", m_strSender.GetString());
            SetWindowText(title);
            if (m_pQueue) m_pQueue->Remove(m_strFolder, m_strRecord);
        }
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CReplyMessageDlg::OnOK() {
    try {
        g_nErrorCode = 60141;
        if (!UpdateData(TRUE)) return;
        CDialogBase::OnOK();
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "NWReplyMessage", m_strReply);
        if (!m_pQueue || m_strSender.IsEmpty()) return;
        m_pQueue->m_nCounter = m_pQueue->m_nInterval + 1;
        const int result =
            m_pQueue->Post(m_strFolder, FormatQueueMessage(m_strSender, GetUserAndComputerName(false), m_strReply));
        if (result == RECORD_FILE_DONE) ShowAssistantMessage("Message sent");
        else AfxMessageBox("The message can not be sent, please try again", MB_OK);
    } catch (...) {
        ReportCurrentException();
    }
}
