// "Remote Server Details": one set of server settings, with a test upload.
#include "core/ui/RemoteServerDlg.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RemoteTransfer.h"
#include "core/ui/ResultsDlg.h"
#include "core/ui/ServiceResources.h"
#include "platform/File.h"

BEGIN_MESSAGE_MAP(CRemoteServerDetailsDlg, CDialog)
ON_BN_CLICKED(IDC_REMOTE_TEST_SEND, OnTestSend)
END_MESSAGE_MAP()

CRemoteServerDetailsDlg::CRemoteServerDetailsDlg(CWnd* parent) : CDialog(IDD_REMOTE_SERVER_DETAILS, parent) {
    RegisterServiceResources();
}

void CRemoteServerDetailsDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_REMOTE_FILE, m_strRemoteFile);
    DDX_Text(dx, IDC_REMOTE_SERVER, m_strRemoteServer);
    DDX_Text(dx, IDC_REMOTE_USERNAME, m_strUserName);
    DDX_Text(dx, IDC_REMOTE_PASSWORD, m_strPassword);
    DDX_Check(dx, IDC_REMOTE_PASSIVE, m_bPassive);
    DDX_Text(dx, IDC_REMOTE_PORT, m_nPort);
    DDV_MinMaxInt(dx, m_nPort, 1, 65535);
    DDX_Text(dx, IDC_REMOTE_TIMEOUT, m_nTimeout);
    DDV_MinMaxInt(dx, m_nTimeout, 1, 9999);
    DDX_Check(dx, IDC_REMOTE_REMOVE_AFTER, m_bRemoveAfterUpload);
    DDX_Check(dx, IDC_REMOTE_ENCRYPT, m_bEncryptDetails);
}

void CRemoteServerDetailsDlg::OnTestSend() {
    if (!UpdateData(TRUE)) return;
    // The test's log lines go to this dialog's list and are collected.
    CWnd* list = GetDlgItem(IDC_REMOTE_TEST_LOG);
    CLogListBoxScope testLog(theLog, list ? list->GetSafeHwnd() : nullptr);
    try {
        g_nErrorCode = 111401;
        const CString testFile = GetProgramFilePath("TestFile.txt");
        DeleteFile(testFile);
        if (!WriteFileText(testFile, "TestFile")) {
            ShowAssistantMessage("There are problems creating the test file");
        } else {
            CString folder, separator;
            SplitPath(m_strRemoteFile, folder, separator);
            const CString remotePath = CombinePath(folder, "TestFile.txt", false, separator);
            m_nLastTestResult = SendFileToRemote(m_strRemoteServer, m_strUserName, m_strPassword, testFile, remotePath,
                                                 m_bPassive != 0, m_nPort);
            if (m_nLastTestResult != 0) {
                CResultsDlg results(theLog.GetCapturedLines(), "Remote file upload results", this);
                results.DoModal();
            } else {
                CString message;
                message.Format("File %s has successfully been uploaded", "TestFile.txt");
                ShowAssistantMessage(message);
                CString remoteFolder, remoteSeparator;
                const CString name = SplitPath(remotePath, remoteFolder, remoteSeparator);
                RemoveRemoteFiles(m_strRemoteServer, m_strUserName, m_strPassword, remoteFolder, name, m_bPassive != 0,
                                  m_nPort);
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
}
