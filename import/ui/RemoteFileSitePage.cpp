// The import type page of a native order file that may come from an FTP or SFTP server.
#include "import/ui/RemoteFileSitePage.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RemoteTransfer.h"
#include "core/ui/ResultsDlg.h"
#include "import/ui/ImportTypePagesResources.h"

BEGIN_MESSAGE_MAP(CRemoteFileSitePage, CSitePageBase)
ON_BN_CLICKED(IDC_RF_REMOTE, OnRemoteClicked)
ON_BN_CLICKED(IDC_RF_TEST, OnTestRetrieve)
END_MESSAGE_MAP()

CRemoteFileSitePage::CRemoteFileSitePage(const CString& orderTypeName, const CString& fileText, BOOL prompt,
                                         const CString& typeName, int nativeFormat, CWnd* parent)
    : CSitePageBase(orderTypeName, fileText, prompt, typeName, IDD_REMOTE_FILE_SITE_PAGE, nativeFormat, parent) {
    if (IsDownloadDefinition(m_strFile)) {
        m_bRemote = 1;
        m_definition.Read(m_strFile);
        m_strFile = m_definition.strRemoteFile;
    }
    m_bPassive = m_definition.bPassive ? 1 : 0;
    m_bRemove = m_definition.bRemoveAfterDownload ? 1 : 0;
    m_bLayoutDone = TRUE;
}

void CRemoteFileSitePage::DoDataExchange(CDataExchange* dx) {
    CSitePageBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_RF_GROUP_LABEL, m_groupLabel);
    DDX_Text(dx, IDC_RF_SERVER, m_definition.strServer);
    DDX_Text(dx, IDC_RF_PASSWORD, m_definition.strPassword);
    DDX_Check(dx, IDC_RF_PASSIVE, m_bPassive);
    DDX_Text(dx, IDC_RF_USER, m_definition.strUserName);
    DDX_Check(dx, IDC_RF_REMOVE, m_bRemove);
    DDX_Check(dx, IDC_RF_REMOTE, m_bRemote);
    DDX_Text(dx, IDC_RF_TIMEOUT, m_definition.nTimeout);
    DDV_MinMaxInt(dx, m_definition.nTimeout, 1, 9999);
    DDX_Text(dx, IDC_RF_PORT, m_definition.nPort);
    DDV_MinMaxInt(dx, m_definition.nPort, 1, 65535);
    m_definition.bPassive = m_bPassive != 0;
    m_definition.bRemoveAfterDownload = m_bRemove != 0;
}

BOOL CRemoteFileSitePage::OnInitDialog() {
    try {
        CSitePageBase::OnInitDialog();
        g_nErrorCode = -41211;
        InitPageLayout({{IDC_RF_REMOTE, 5},
                        {IDC_RF_GROUP_LABEL, 133},
                        {IDC_RF_SERVER_LABEL, 5},
                        {IDC_RF_SERVER, 133},
                        {IDC_RF_USER_LABEL, 5},
                        {IDC_RF_USER, 133},
                        {IDC_RF_PASSWORD_LABEL, 5},
                        {IDC_RF_PASSWORD, 133},
                        {IDC_RF_TIMEOUT_LABEL, 5},
                        {IDC_RF_TIMEOUT, 5},
                        {IDC_RF_PORT_LABEL, 5},
                        {IDC_RF_PORT, 5},
                        {IDC_RF_PASSIVE, 5},
                        {IDC_RF_REMOVE, 5},
                        {IDC_RF_TEST, 9},
                        {IDC_SITE_FILE_LABEL, 5}});
        ShowDlgControl(IDC_RF_TEST_LOG, true);
        m_groupLabel.SetBackgroundColour(RGB(255, 255, 151), true);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CRemoteFileSitePage::UpdateControls() {
    const bool remote = IsDlgButtonChecked(IDC_RF_REMOTE) == BST_CHECKED;
    for (int id : {IDC_RF_SERVER, IDC_RF_USER, IDC_RF_PASSWORD, IDC_RF_GROUP_LABEL, IDC_RF_SERVER_LABEL,
                   IDC_RF_USER_LABEL, IDC_RF_PASSIVE, IDC_RF_REMOVE, IDC_RF_TEST, IDC_RF_PASSWORD_LABEL,
                   IDC_RF_TIMEOUT_LABEL, IDC_RF_TIMEOUT, IDC_RF_PORT_LABEL, IDC_RF_PORT})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(remote ? TRUE : FALSE);
}

void CRemoteFileSitePage::OnRemoteClicked() { UpdateControls(); }

void CRemoteFileSitePage::OnTestRetrieve() {
    if (!UpdateData(TRUE)) return;
    UpdateControls();
    // The transfer's lines are collected in the page's hidden list for the results.
    CWnd* list = GetDlgItem(IDC_RF_TEST_LOG);
    CLogListBoxScope testLog(theLog, list ? list->GetSafeHwnd() : nullptr);
    try {
        g_nErrorCode = -41212;
        CString localFile, remoteFetched;
        m_nLastTestResult = GetRemoteFile(m_definition.strServer, m_definition.strUserName, m_definition.strPassword,
                                          localFile, m_strFile, m_bPassive != 0, m_definition.nTimeout, 1,
                                          remoteFetched, m_definition.nPort, true);
        if (m_nLastTestResult == 0) {
            CString message;
            message.Format("File %s has successfully been downloaded", localFile.GetString());
            ShowAssistantMessage(message);
        } else {
            CResultsDlg results(theLog.GetCapturedLines(), "Remote file retrieval results", this);
            results.DoModal();
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CRemoteFileSitePage::OnOK() {
    try {
        g_nErrorCode = -41213;
        if (!ReadControlsForOk()) return;
        ValidateName();
        // The definition is made once the page closes; the field keeps showing the remote file.
        if (m_bRemote && GetModalResult() == IDOK) {
            m_definition.strRemoteFile = m_strFile;
            m_strFile = m_definition.Write();
        }
    } catch (...) {
        ReportCurrentException();
    }
}
