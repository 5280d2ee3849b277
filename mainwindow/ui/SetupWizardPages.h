// The Quick Setup Wizard's page base (dialog, header titles, wizard buttons) and its
// introduction, backup options and completion pages; the others have files of their own.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/PropertyPage.h"

// A wizard page that sets its buttons when it becomes active (none given: the buttons stay as they were).
class CSetupWizardPage : public CPropertyPageEx {
public:
    CSetupWizardPage(UINT templateId, DWORD buttons, const char* headerTitle = nullptr,
                     const char* headerSubTitle = nullptr);
    BOOL OnSetActive() override;

    DWORD m_dwButtons;
};

class CIntroPage : public CSetupWizardPage {
public:
    CIntroPage();
    BOOL OnInitDialog() override;
    CColourLabel m_welcome, m_title;
};

// The main window's eight backup settings; the owner copies them in before and out after.
class CBackupOptions : public CSetupWizardPage {
public:
    CBackupOptions();
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Each time the page is left (also the sheet's OK): FALSE, after saying what is missing or wrong, keeps it.
    BOOL OnKillActive() override;
    void UpdateControls();
    void OnBrowseFolder();
    void OnBrowseSettingsFile();

    CString m_strBackupFolder;
    int m_bBackupOrders = 1, m_bBackupSettings = 1;
    int m_nDays = 7;
    int m_bOnlyChanged = 0;
    int m_nMode = -1;
    int m_bZip = 0;
    CString m_strSettingsFile;

    DECLARE_MESSAGE_MAP()
};

// The last page: the switch of the assistant messages, stored on Finish.
class CCompletion : public CSetupWizardPage {
public:
    // Reads the switch ("FutureMessages": the box shows its opposite).
    CCompletion();
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnWizardFinish() override;

    int m_bShowMessages = 1;
    CColourLabel m_note;
};
