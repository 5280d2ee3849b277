// The main window's backup commands: "&Backup Database Now" (32822, also the
// "&Backup Site" button), "&Restore Database from Backup" (32826) and
// "&Orders Database Information" (32833).
#include "commands/SiteBackup.h"
#include "core/AssistantMessage.h"
#include "core/CourierLists.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RunOptions.h"
#include "core/ui/SelectSiteToBackupDlg.h"
#include "database/ConnectionIds.h"
#include "database/DataView.h"
#include "database/DatabaseInfo.h"
#include "database/PaymentMethodNames.h"
#include "database/RestoreBackup.h"
#include "database/SchemaVersion.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "database/ui/DatabaseInfoDlg.h"
#include "database/ui/RestoreBackupDlg.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/SiteLoggedOnRegister.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "printing/ReportText.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/Resource.h"

namespace {

constexpr UINT kRestoreDatabase = 32826;

}  // namespace

void CPellorisDlg::ShowOrLog(const CString& text) {
    if (RunOptions.bBatch) theLog.AppendLogLine(text, false, true);
    else AfxMessageBox(text, MB_OK);
}

void CPellorisDlg::InstallBackupCommands() {
    m_commands.Install(ID_BACKUP_SITE, [this] { OnBackupDatabase(); });
    m_commands.Install(kRestoreDatabase, [this] { OnRestoreDatabase(); });
    m_commands.Install(ID_DATABASE_INFO, [this] { OnManageDatabase(); });
}

void CPellorisDlg::OnBackupDatabase() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1711;
        LastBackupChoice = IDCANCEL;
        CSelectSiteToBackupDlg dialog(this);
        dialog.m_nChoice = m_nBackUpDatabaseOption == 1 ? 1 : 0;
        const INT_PTR button = dialog.DoModal();
        LastBackupChoice = button == IDC_BACKUP_NOW || button == IDC_DONT_BACKUP_NOW ? static_cast<int>(button)
                                                                                      : IDCANCEL;
        if (button != IDC_BACKUP_NOW) return;
        m_nBackUpDatabaseOption = dialog.m_nChoice == 1 ? 1 : 0;
        CSiteBackupSettings settings;
        settings.strFolder = m_strDBBPath;
        settings.bOnlyChanged = m_bDBMainChanged;
        settings.bZip = m_bDBMainZip;
        const CString location = GetSiteDatabaseLocation(true);
        std::vector<CSiteBackupOutcome> outcomes;
        if (m_nBackUpDatabaseOption == 0) {
            CSiteBackupOutcome one;
            one.strSite = GetCurrentSiteName();
            one.result = BackupSiteDatabase(one.strSite, GetSiteDatabaseFile(one.strSite), settings, one.strFile,
                                            one.strMessage);
            outcomes.push_back(one);
        } else {
            outcomes = BackupAllSiteDatabases(location, settings);
        }
        for (const CSiteBackupOutcome& o : outcomes) {
            if (o.result == SiteBackupResult::Done) {
                ShowBackupStatus();
                ShowAssistantMessage("The order database has been successfully backed up");
            } else if (!o.strMessage.IsEmpty()) {
                ShowOrLog(o.strMessage);
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
}

bool CPellorisDlg::OthersLoggedOnAllowRestore() {
    const CString me = GetUserAndComputerName(true);
    CString others;
    for (const CString& entry : SiteRegisterEntries())
        if (!entry.IsEmpty() && entry != me) others += (others.IsEmpty() ? "" : ", ") + entry;
    if (others.IsEmpty()) return true;
    CString question;
    question.Format(
        "Another computer is logged on to this site (%s). Restoring replaces the orders it is using.\r\n\r\nRestore "
        "anyway?",
        others.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CPellorisDlg::OnRestoreDatabase() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1712;
        CRestoreBackupDlg dialog(GetSiteBackupFolder(m_strDBBPath), this);
        dialog.m_strBackupFile = m_strDatabaseToRestoreFrom;
        if (dialog.DoModal() != IDOK) return;
        m_strDatabaseToRestoreFrom = dialog.m_strBackupFile;
        const CString site = GetCurrentSiteName();
        CString question;
        question.Format("Are you sure that you want to restore the orders from %s to %s?",
                        dialog.m_strBackupFile.GetString(), site.GetString());
        if (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
        if (!OthersLoggedOnAllowRestore()) return;
        // The window's own connection lets the file go while it is replaced.
        delete m_pDataView;
        m_pDataView = nullptr;
        CString message;
        const bool restored = RestoreSiteDatabase(dialog.m_strBackupFile, GetSiteDatabaseFile(site), message);
        m_pDataView = new CDataView();
        SetOptionPagesSite(m_pDataView);
        if (!restored) return ShowOrLog(message);
        ResetDatabaseModeFlags();
        UpgradeSiteDatabase();
        ResetDatabaseModeFlags();
        // Everything read from the site before is read again from the restored database.
        ClearValueMap();
        ReleaseCompanyRS();
        ClearCourierLists();
        ClearReportTextCache();
        ClearConnectionCache();
        QueryOrderList();
        PostOrderChangeNotice();
        ShowAssistantMessage("Orders successfully restored");
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnManageDatabase() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1713;
        ShowAssistantMessage(
            "If you have a large number of orders you can improve performance and resolve database problems by "
            "compacting and repairing the database.");
        // The compact needs the file to itself: the window's connection is closed meanwhile.
        delete m_pDataView;
        m_pDataView = nullptr;
        CDatabaseInfoDlg dialog(FALSE, this);
        dialog.DoModal();
        m_pDataView = new CDataView();
        SetOptionPagesSite(m_pDataView);
        ShowLastCompactedTip();
        QueryOrderList();
    } catch (...) {
        ReportCurrentException();
    }
}

bool CPellorisDlg::RunExitBackupCheck() {
    // A batch run has nobody to answer the backup dialog.
    if (RunOptions.bBatch || !IsExitBackupDue(m_nDBMainMode, m_nDBMainDays)) return true;
    int choice = IDC_BACKUP_NOW;
    if (m_bDBBackupOrders) {
        OnBackupDatabase();
        choice = LastBackupChoice;
    }
    if (choice == IDCANCEL) return false;
    if (m_bDBBackupSettings && choice == IDC_BACKUP_NOW) {
        ShowAssistantMessage("Your settings are now being backed up. You can change these in the Backup Options");
        SaveAllSettingsToFile(m_strSettingsFileName, true);
    }
    return true;
}
