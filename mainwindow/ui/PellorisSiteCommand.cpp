// The main window's site command: the Change Site dialog, then the chosen site
// opened, upgraded and listed; the first-run questions of a site and the
// logged-on register of the order list query.
#include "core/AssistantMessage.h"
#include "core/CourierLists.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "couriers/framework/CourierRules.h"
#include "database/ConnectionIds.h"
#include "database/DataView.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseInfo.h"
#include "database/PaymentMethodNames.h"
#include "database/SchemaUpgrade.h"
#include "database/SchemaVersion.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "database/ui/OrderListFiller.h"
#include "mainwindow/BackupStatusText.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/SiteLoggedOnRegister.h"
#include "mainwindow/ui/CurrentSiteOpening.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "printing/ReportText.h"
#include "sites/ui/ChangeSiteDlg.h"

namespace {

const char kSiteNotValid[] = "The current site is not valid. Please select another site";
const UINT kQuickSetupWizard = 32821;
const UINT kImportOrders = 32782;

}  // namespace

void CPellorisDlg::UpgradeSiteDatabase() {
    // Lowered again however the upgrade ends.
    CBusyScope busy;
    UpgradeDatabase();
}

void CPellorisDlg::OnSite() {
    CBusyScope busy;
    // The timer's periodic work waits while the site changes.
    const bool timerSteps = m_bTimerStepsEnabled;
    m_bTimerStepsEnabled = false;
    const bool nested = m_bInSiteCommand;
    m_bInSiteCommand = true;
    try {
        if (m_toolBar.m_hWnd) m_toolBar.SetFocus();
        // A chosen site that does not open is said, and the dialog comes again; Cancel ends the round.
        for (bool again = true; again;) {
            again = false;
            g_nErrorCode = -1440;
            CChangeSiteDlg dialog(this);
            dialog.m_strCurrentLocalSite = GetLocalSiteName();
            dialog.m_strCurrentRemoteSite = GetRemoteSiteName();
            dialog.m_nKind = GetUseLocalSites() ? 0 : 1;
            dialog.m_strSharedFolder = m_strRemoteDriveName;
            dialog.m_strLocation = m_strRemotePath;
            // Off the register of the site left; the next query signs on in the new one.
            SignOffSiteRegister();
            if (dialog.DoModal() != IDOK) {
                m_bSiteDeclined = true;
                QueryOrderList();
                break;
            }
            SetLocalSiteName(dialog.m_strCurrentLocalSite);
            SetRemoteSiteName(dialog.m_strCurrentRemoteSite);
            SetUseLocalSites(dialog.m_nKind == 0);
            m_strRemoteDriveName = dialog.m_strSharedFolder;
            m_strRemotePath = dialog.m_strLocation;
            SetRemoteSiteLocation(m_strRemotePath);
            ReadSiteServerChoice();
            OpenSiteNowCurrent();
            if (m_bSiteNotValid) {
                if (RunOptions.bBatch) break;
                AfxMessageBox(kSiteNotValid, MB_OK);
                again = true;
                continue;
            }
            // The timed GDPR check of the new site starts over.
            m_gdprCleanup.Restart();
            FirstRunPrompts();
        }
    } catch (...) {
        ReportCurrentException();
    }
    m_bInSiteCommand = nested;
    m_bTimerStepsEnabled = timerSteps;
}

void CPellorisDlg::OpenSiteNowCurrent() {
    // A site that does not open is found by the list query below; it has nothing to upgrade.
    const bool opened = OpenCurrentSiteDataSource();
    if (!opened) NameCurrentSiteDataSource();
    // What the site left behind goes, in this order, around the upgrade of the site now current.
    ClearValueMap();
    ResetDatabaseModeFlags();
    if (opened) UpgradeSiteDatabase();
    ResetDatabaseModeFlags();
    // The shared copy of the company row belongs to the site left.
    ReleaseCompanyRS();
    // So do the courier lists and rules, read from the site's courier files, the print field texts and
    // the shop connections.
    ClearCourierLists();
    ClearCourierRules();
    ClearReportTextCache();
    ClearConnectionCache();
    if (m_pDataView) {
        delete m_pDataView;
        m_pDataView = new CDataView();
    }
    SetOptionPagesSite(m_pDataView);
    m_bSiteNotValid = false;
    QueryOrderList();
    UntickAllOrders();
    ReadArchiveSettings();
}

void CPellorisDlg::ReportSiteNotValid() {
    ClearOrderList(m_lstOrders);
    if (m_bInSiteCommand) {
        m_bSiteNotValid = true;
        return;
    }
    if (m_bSiteDeclined) return;
    if (RunOptions.bBatch) {
        theLog.AppendLogLine(kSiteNotValid, false, true);
        return;
    }
    AfxMessageBox(kSiteNotValid, MB_OK);
    OnSite();
}

bool CPellorisDlg::SignOnForQuery() {
    const CString folder = GetSiteDatabaseLocation(true);
    // The site opens: a later one that does not is offered again.
    m_bSiteDeclined = false;
    if (folder.IsEmpty()) return true;
    const int result = SignOnSiteRegister(folder);
    if (result == RECORD_FILE_DONE) return true;
    if (!RunOptions.bBatch)
        AfxMessageBox(result == RECORD_FILE_LOCKED ? "You do not have access to the Remote Location"
                                                   : "There is an error accessing the Remote Location",
                      MB_OK);
    return false;
}

bool CPellorisDlg::FirstRunPrompts() {
    CBusyScope busy;
    try {
        CRegistryKey reg;
        const CString flag = "TVLO1stTime" + GetCurrentSiteName();
        if (!reg.ReadBool(REG_PRODUCT_TVLO, "", flag, true)) return false;
        // Asked once per site, whatever the answers.
        reg.WriteBool(REG_PRODUCT_TVLO, "", flag, false);
        // Only the commands this window has are offered: without the wizard the import is asked about alone.
        if (m_commands.IsInstalled(kQuickSetupWizard)) {
            bool wizard = false;
            ShowAssistantMessage("Would you like to run the Quick Setup Wizard?", &wizard);
            if (!wizard) return true;
            RunCommand(kQuickSetupWizard);
        }
        if (!m_commands.IsInstalled(kImportOrders)) return true;
        bool import = false;
        ShowAssistantMessage("Would you like to import your orders now?", &import);
        if (import) PostMessage(WM_COMMAND, MAKELONG(kImportOrders, 0), 0);
    } catch (...) {
        ReportCurrentException();
    }
    return true;
}

void CPellorisDlg::ShowBackupStatus() {
    if (CWnd* button = GetDlgItem(ID_BACKUP_SITE)) button->SetToolTipText(GetBackupStatusTip());
}

void CPellorisDlg::ShowLastCompactedTip() {
    CWnd* button = GetDlgItem(ID_DATABASE_INFO);
    if (!button) return;
    CString tip;
    tip.Format("Last compacted : %s", FormatCompactTime(GetLastCompactTime()).GetString());
    button->SetToolTipText(tip);
}
