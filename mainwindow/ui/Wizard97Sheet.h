// CWizard97Sheet: the Quick Setup Wizard's sheet in the Wizard 97 style, its
// pages (the company page only with that feature) and the backup values it carries.
#pragma once

#include "mainwindow/ui/SetupCompanyPage.h"
#include "mainwindow/ui/SetupEmailPage.h"
#include "mainwindow/ui/SetupPrintingPage.h"
#include "mainwindow/ui/SetupWizardPages.h"
#include "platform/ui/PropertySheet.h"

struct CBackupValues {
    CString backupFolder;  // "DBBPath"
    int backupOrders = 1;  // "DBBackupOrders"
    int backupSettings = 1;
    int days = 7;
    int changedOnly = 0;
    int mode = 0;
    int zip = 0;
    CString settingsFile;  // "SettingsFileName"
};

class CWizard97Sheet : public CPropertySheetEx {
public:
    // features2: the main window's second feature mask; its bit 8 brings the company page.
    CWizard97Sheet(int features2, const char* caption, CWnd* parent = nullptr, UINT startPage = 0,
                   UINT watermarkBitmap = 198, UINT headerBitmap = 197);

    void SetBackupValues(const CBackupValues& values);
    CBackupValues GetBackupValues() const;

    CIntroPage m_intro;
    CInterior1 m_company;
    CInterior2 m_printing;
    CInterior3 m_email;
    CBackupOptions m_backup;
    CCompletion m_completion;
};
