// The main window's "Quick Setup &Wizard" (32821): the setup wizard over the window's
// eight backup settings, then the option pages reloaded from the current site.
#include "core/ErrorReport.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "mainwindow/ui/Wizard97Sheet.h"
#include "resources/tvlo/SetupWizardResource.h"

void CPellorisDlg::OnQuickSetupWizard() {
    CBusyScope busy;
    try {
        g_nErrorCode = -17134;
        CWizard97Sheet sheet(m_nFeaturesAvailable2, "Tarvello Order Processing Quick Setup Wizard", nullptr, 0,
                             IDB_WIZ_WATERMARK, IDB_WIZ_HEADER);
        CBackupValues in;
        in.backupFolder = m_strDBBPath;
        in.backupOrders = m_bDBBackupOrders;
        in.backupSettings = m_bDBBackupSettings;
        in.days = m_nDBMainDays;
        in.changedOnly = m_bDBMainChanged;
        in.mode = m_nDBMainMode;
        in.zip = m_bDBMainZip;
        in.settingsFile = m_strSettingsFileName;
        sheet.SetBackupValues(in);
        sheet.DoModal();
        // However the wizard ended: its backup page's values are the window's now.
        const CBackupValues out = sheet.GetBackupValues();
        m_strDBBPath = out.backupFolder;
        m_bDBBackupOrders = out.backupOrders != 0;
        m_bDBBackupSettings = out.backupSettings != 0;
        m_nDBMainDays = out.days;
        m_bDBMainChanged = out.changedOnly != 0;
        m_nDBMainMode = out.mode;
        m_bDBMainZip = out.zip != 0;
        m_strSettingsFileName = out.settingsFile;
        SetOptionPagesSite(nullptr);
    } catch (...) {
        ReportCurrentException();
    }
}
