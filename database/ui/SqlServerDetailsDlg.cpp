// The Database Details dialog of a SQL Server.
#include "database/ui/SqlServerDetailsDlg.h"

#include "core/ErrorReport.h"
#include "database/SiteServers.h"
#include "database/ui/DatabaseResources.h"
#include "platform/Window.h"

BEGIN_MESSAGE_MAP(CSqlServerDetailsDlg, CDialog)
ON_BN_CLICKED(IDC_DETAILS_SQL_AUTH, OnAuthorisation)
ON_BN_CLICKED(IDC_DETAILS_WINDOWS_AUTH, OnAuthorisation)
ON_BN_CLICKED(IDC_DETAILS_TEST, OnTestConnection)
END_MESSAGE_MAP()

CSqlServerDetailsDlg::CSqlServerDetailsDlg(CWnd* parent) : CDialog(IDD_SQL_SERVER_DETAILS, parent) {
    // Registered with each dialog built, so the resources are in place before a caller can show
    // it.
    RegisterDatabaseResources();
}

void CSqlServerDetailsDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_DETAILS_SERVER, m_strServer);
    DDX_Text(dx, IDC_DETAILS_USER, m_strUser);
    DDX_Text(dx, IDC_DETAILS_PASSWORD, m_strPassword);
    // The value is the position of the chosen button in its group: SQL Server 0, Windows 1, and -1
    // while neither is chosen.
    DDX_Radio(dx, IDC_DETAILS_SQL_AUTH, m_nAuthorisation);
}

BOOL CSqlServerDetailsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    UpdateAuthControls();
    return TRUE;
}

// Reads the controls first, because m_nAuthorisation still holds the old choice when a button is
// clicked. Only 0 enables the user and password boxes; 1 and -1 both disable them.
void CSqlServerDetailsDlg::UpdateAuthControls() {
    UpdateData(TRUE);
    bool sqlServer = m_nAuthorisation == 0;
    GetDlgItem(IDC_DETAILS_USER)->EnableWindow(sqlServer);
    GetDlgItem(IDC_DETAILS_PASSWORD)->EnableWindow(sqlServer);
}

void CSqlServerDetailsDlg::OnAuthorisation() { UpdateAuthControls(); }

// Works on the fields, not the controls, so UpdateData(TRUE) must have run since the last edit, as
// OnTestConnection does.
bool CSqlServerDetailsDlg::TestConnection() {
    return TestSqlServer(m_strServer, m_nAuthorisation == 1, m_strUser, m_strPassword);
}

void CSqlServerDetailsDlg::OnTestConnection() {
    try {
        UpdateData(TRUE);
        AfxMessageBox(TestConnection() ? "Database Connection Successful"
                                       : "Database Connection Unsuccessful. Check your settings and try again.");
    } catch (...) {
        ReportCurrentException();
    }
}
