// CCancelOrdersSettings: "Mark orders as cancelled/on hold settings".
#include "views/ui/CancelOrdersSettings.h"

#include <memory>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ui/ResultsDlg.h"
#include "orders/CancelOrdersFile.h"
#include "platform/File.h"
#include "platform/ui/FileDialog.h"
#include "views/ui/ProcessingTasksResources.h"

#define TVLO_NO_ORDERS_FILE_TEXT \
    "Enter a filename (File to get order numbers from:) that contains the order numbers, for example, orders.txt"
#define TVLO_NO_SERVER_TEXT "Enter a server name (Remote server:), for example, ftp.yourwebsite.com"

BEGIN_MESSAGE_MAP(CCancelOrdersSettings, CDialog)
ON_BN_CLICKED(IDC_CO_CANCEL_ORDERS, UpdateControls)
ON_BN_CLICKED(IDC_CO_HOLD_ORDERS, UpdateControls)
ON_BN_CLICKED(IDC_CO_REMOTE, UpdateControls)
ON_BN_CLICKED(IDC_CO_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_CO_TEST, OnTest)
ON_BN_CLICKED(IDC_CO_MARK, OnMark)
END_MESSAGE_MAP()

CCancelOrdersSettings::CCancelOrdersSettings(bool markMode, CWnd* parent)
    : CDialog(IDD_CANCEL_ORDERS_SETTINGS, parent), m_bMarkMode(markMode) {
    RegisterProcessingTasksResources();
}

void CCancelOrdersSettings::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CO_RESULTS, m_results);
    DDX_Text(dx, IDC_CO_FILE, m_strFile);
    DDX_Text(dx, IDC_CO_SERVER, m_strServer);
    DDX_Text(dx, IDC_CO_PASSWORD, m_strPassword);
    DDX_Check(dx, IDC_CO_PASSIVE, m_bPassive);
    DDX_Text(dx, IDC_CO_PORT, m_nPort);
    // Any TCP port: FTP servers also listen above 99.
    DDV_MinMaxInt(dx, m_nPort, 1, 65535);
    DDX_Text(dx, IDC_CO_TIMEOUT, m_nTimeout);
    DDV_MinMaxInt(dx, m_nTimeout, 1, 9999);
    DDX_Text(dx, IDC_CO_USERNAME, m_strUsername);
    DDX_Text(dx, IDC_CO_FOLDER, m_strFolder);
    DDX_Radio(dx, IDC_CO_CANCEL_ORDERS, m_nAction);
    DDX_Check(dx, IDC_CO_REMOTE, m_bRemote);
}

BOOL CCancelOrdersSettings::OnInitDialog() {
    try {
        m_note.SubclassDlgItem(IDC_CANCEL_ORDERS_NOTE, this);
        m_note.SetBackgroundColour(RGB(255, 255, 151), false);
        m_note.SetBold(true, false);
        CDialog::OnInitDialog();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCancelOrdersSettings::UpdateControls() {
    try {
        // The controls as they stand, without the range checks that OK makes.
        const bool remote = IsDlgButtonChecked(IDC_CO_REMOTE) == BST_CHECKED;
        const bool hold = IsDlgButtonChecked(IDC_CO_HOLD_ORDERS) == BST_CHECKED;
        for (int id : {IDC_CO_SERVER, IDC_CO_FOLDER, IDC_CO_USERNAME, IDC_CO_PASSWORD, IDC_CO_PASSIVE, IDC_CO_PORT,
                       IDC_CO_TIMEOUT, IDC_CO_TEST})
            GetDlgItem(id)->EnableWindow(remote);
        GetDlgItem(IDC_CO_BROWSE)->EnableWindow(!remote);
        GetDlgItem(IDC_CO_MARK)->ShowWindow(m_bMarkMode ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDOK)->ShowWindow(m_bMarkMode ? SW_HIDE : SW_SHOW);
        SetDlgItemText(IDC_CO_MARK,
                       hold ? "Mark orders in the file as On Hold" : "Mark orders in the file as Cancelled");
    } catch (...) {
        ReportCurrentException();
    }
}

bool CCancelOrdersSettings::Validate() {
    if (!UpdateData(TRUE)) return false;
    if (m_strFile.IsEmpty()) {
        AfxMessageBox(TVLO_NO_ORDERS_FILE_TEXT);
        GetDlgItem(IDC_CO_FILE)->SetFocus();
        return false;
    }
    if (m_bRemote && m_strServer.IsEmpty()) {
        AfxMessageBox(TVLO_NO_SERVER_TEXT);
        GetDlgItem(IDC_CO_SERVER)->SetFocus();
        return false;
    }
    return true;
}

void CCancelOrdersSettings::OnOK() {
    if (Validate()) CDialog::OnOK();
}

void CCancelOrdersSettings::OnMark() {
    if (Validate()) CDialog::OnOK();
}

void CCancelOrdersSettings::OnTest() {
    if (!Validate()) return;
    OnTestRetrieve(true, false);
}

CString CCancelOrdersSettings::OnTestRetrieve(bool test, bool quiet) {
    CString path;
    g_nErrorCode = -3460;
    // A test shows the log's lines in the results list while it runs, and keeps them.
    std::unique_ptr<CLogListBoxScope> toResults;
    if (test && m_results.GetSafeHwnd()) {
        m_results.ResetContent();
        toResults = std::make_unique<CLogListBoxScope>(theLog, m_results.GetSafeHwnd());
    }
    try {
        CCancelOrdersOptions options;
        options.m_strFile = m_strFile;
        options.m_strServer = m_strServer;
        options.m_strPassword = m_strPassword;
        options.m_bPassive = m_bPassive != 0;
        options.m_nPort = m_nPort;
        options.m_nTimeout = m_nTimeout;
        options.m_strUsername = m_strUsername;
        options.m_strFolder = m_strFolder;
        options.m_nAction = m_nAction;
        options.m_bRemote = m_bRemote != 0;
        path = RetrieveCancelOrdersFile(options, test, quiet);
        if (test && options.m_bRemote && !PathFileExists(path)) {
            CStringArray lines;
            for (int i = 0; i < m_results.GetCount(); ++i) {
                CString line;
                m_results.GetText(i, line);
                lines.Add(line);
            }
            CResultsDlg(&lines, "Testing retrieving orders file results", this).DoModal();
        }
    } catch (...) {
        ReportCurrentException();
    }
    return path;
}

void CCancelOrdersSettings::OnBrowse() {
    try {
        m_strFile = GetDlgItemTextString(IDC_CO_FILE);
        CFileDialog box(TRUE, nullptr, m_strFile, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                        "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*|", this);
        if (box.DoModal() != IDOK) return;
        m_strFile = box.GetPathName();
        SetDlgItemText(IDC_CO_FILE, m_strFile);
    } catch (...) {
        ReportCurrentException();
    }
}
