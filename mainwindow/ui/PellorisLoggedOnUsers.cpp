// "&Logged On Users" (1075): the computers signed on at the current site, with the messages between them and the
// requests to the automation program; the button's caption counts them.
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/RecordFiles.h"
#include "core/ui/LoggedOnDialogs.h"
#include "mainwindow/SiteLoggedOnRegister.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {
constexpr int kFeatureLoggedOnUsers = 0x40;
}  // namespace

void CPellorisDlg::SetLoggedOnUsersText() {
    const long count = static_cast<long>(SiteRegisterEntries().GetSize());
    CString text;
    text.Format("%ld user%s logged on", count, count > 1 ? "s" : "");
    SetDlgItemText(IDC_LOGGED_ON_USERS, text);
}

void CPellorisDlg::OnLoggedOnUsers() {
    try {
        g_nErrorCode = -1449;
        if (!(m_nFeaturesAvailable & kFeatureLoggedOnUsers)) return;
        if (m_toolBar.m_hWnd) m_toolBar.SetFocus();
        const CStringArray entries = SiteRegisterEntries();
        if (entries.GetSize() == 0) return;
        CMessageQueueFile messages("LPMBK", 30, 20);
        CMessageQueueFile requests("LDNBK", 30, 20);
        CLoggedOnDlg dialog(GetSiteDatabaseLocation(true), &messages, &requests, entries,
                            m_bAutomationIntegration ? 1 : 0, this);
        if (dialog.DoModal() != IDOK) return;
        m_bAutomationIntegration = dialog.m_bAllowAutomation != 0;
        SetLoggedOnUsersText();
        OnRefreshOrders();
    } catch (...) {
        ReportCurrentException();
    }
}
