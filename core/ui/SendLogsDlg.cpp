// "Send Log Files to TarvelloOrders Support": which log groups go into the
// support archive.
#include "core/ui/SendLogsDlg.h"

#include "core/WaitWindow.h"
#include "core/ui/ServiceResources.h"
#include "resources/tvlo/ViewsResource.h"

BEGIN_MESSAGE_MAP(CSendLogsDlg, CDialogBase)
ON_BN_CLICKED(IDC_EMAIL_LOGS, OnEmailLogs)
ON_BN_CLICKED(IDC_SETUP_EMAIL, OnSetupEmail)
END_MESSAGE_MAP()

UINT SendLogsGroupControl(int group) {
    static const UINT kControls[CSendLogsSettings::GROUP_COUNT] = {
        IDC_LOG_TVLO,    IDC_LOG_EBAY,     IDC_LOG_AMAZON,    IDC_LOG_SHOPIFY,
        IDC_LOG_MAGENTO, IDC_LOG_MYHERMES, IDC_LOG_PARCELHUB, IDC_LOG_NETDESPATCH};
    return group >= 0 && group < CSendLogsSettings::GROUP_COUNT ? kControls[group] : 0;
}

CSendLogsDlg::CSendLogsDlg(CWnd* parent) : CDialogBase(IDD_SEND_LOGS, parent) {
    RegisterServiceResources();
    m_settings.Load();
}

void CSendLogsDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    for (int i = 0; i < CSendLogsSettings::GROUP_COUNT; ++i) {
        // A group without files shows unticked but keeps the user's choice for another time.
        if (dx->m_bSaveAndValidate && !m_settings.m_nAvailable[i]) continue;
        DDX_Check(dx, SendLogsGroupControl(i), m_settings.m_nChosen[i]);
    }
}

BOOL CSendLogsDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    {
        CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the log files are scanned", FALSE,
                         "Tarvello Order Processing");
        m_settings.ScanAvailable();
    }
    for (int i = 0; i < CSendLogsSettings::GROUP_COUNT; ++i) {
        CWnd* check = GetDlgItem(SendLogsGroupControl(i));
        if (!check || m_settings.m_nAvailable[i]) continue;
        check->EnableWindow(FALSE);
        check->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    }
    return TRUE;
}

void CSendLogsDlg::OnEmailLogs() {
    m_bEmailRequested = true;
    OnOK();
}

namespace {
EmailSetupRunner g_emailSetupRunner = nullptr;
}  // namespace

void SetEmailSetupRunner(EmailSetupRunner runner) { g_emailSetupRunner = runner; }

void CSendLogsDlg::OnSetupEmail() {
    if (g_emailSetupRunner) {
        g_emailSetupRunner(this);
        return;
    }
    AfxMessageBox("The e-mail setup is not available in this version of Tarvello Order Processing.",
                  MB_OK | MB_ICONINFORMATION);
}

void CSendLogsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_settings.Save();
    EndDialog(IDOK);
}
