// The "You have received a message" dialog and its reply.
#include "core/ui/ReplyMessageDlg.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/ui/LoggedOnDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/ReplyMessageResource.h"

namespace {
#include "resources/tvlo/ReplyMessageDialogs.inc"

const int kReplyLimit = 100;

void RegisterReplyMessageResources() {
    static const bool registered =
        (RegisterResourceTables(kReplyMessageDialogs, std::size(kReplyMessageDialogs)), true);
    (void)registered;
}
}  // namespace

CReplyMessageDlg::CReplyMessageDlg(const char* folder, const char* record, CMessageQueueFile* queue, CWnd* parent)
    : CDialogBase(IDD_REPLY_MESSAGE, parent),
      m_strFolder(folder ? folder : ""),
      m_strRecord(record ? record : ""),
      m_pQueue(queue) {
    RegisterReplyMessageResources();
    m_strReply = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "NWReplyMessage", "");
}

BOOL CReplyMessageDlg::OnInitDialog() {
    try {
        g_nErrorCode = -14101;
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {
            {IDC_REPLY_RECEIVED_LABEL, ANCHOR_STRETCH_RIGHT},
            {IDC_REPLY_RECEIVED, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN_HALF},
            {IDC_REPLY_TEXT_LABEL, ANCHOR_STRETCH_RIGHT | ANCHOR_DOWNWARDS | ANCHOR_MOVE_Y_HALF},
            {IDC_REPLY_TEXT, ANCHOR_STRETCH_RIGHT | ANCHOR_DOWNWARDS | ANCHOR_MOVE_Y_HALF | ANCHOR_STRETCH_DOWN_HALF},
            {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
            {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
        };
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        const int bars = m_strRecord.Find("||");
        const int tildes = bars >= 0 ? m_strRecord.Find("~~", bars + 2) : -1;
        if (tildes >= 0) {
            m_strSender = m_strRecord.Mid(bars + 2, tildes - bars - 2);
            m_strReceived = m_strRecord.Mid(tildes + 2);
            CString title;
            title.Format("You have received a message from %s", m_strSender.GetString());
            SetWindowText(title);
            if (m_pQueue) m_bTakenFromQueue = m_pQueue->Remove(m_strFolder, m_strRecord) == RECORD_FILE_DONE;
        }
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CReplyMessageDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_REPLY_RECEIVED, m_strReceived);
    DDX_Text(dx, IDC_REPLY_TEXT, m_strReply);
    DDV_MaxChars(dx, m_strReply, kReplyLimit);
}

void CReplyMessageDlg::OnOK() {
    try {
        g_nErrorCode = -14102;
        if (!UpdateData(TRUE)) return;
        EndDialog(IDOK);
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "NWReplyMessage", m_strReply);
        int result = RECORD_FILE_LOCKED;
        if (m_pQueue && !m_strSender.IsEmpty())
            result =
                m_pQueue->Post(m_strFolder, FormatQueueMessage(m_strSender, GetUserAndComputerName(false), m_strReply));
        if (result == RECORD_FILE_DONE) ShowAssistantMessage("Message sent");
        else if (result == RECORD_FILE_FULL)
            AfxMessageBox("The reply can not be sent. There are too many messages waiting to be read", MB_OK);
        else AfxMessageBox("The reply can not be sent. The message queue is in use, please try again later", MB_OK);
    } catch (...) {
        ReportCurrentException();
    }
}
