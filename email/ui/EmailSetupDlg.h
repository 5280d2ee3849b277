// The "Email setup" dialog that edits the e-mail server settings.
#pragma once

#include "email/EmailServerSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CEmailSetupDlg : public CDialog {
public:
    // Owner code 36 (current site, program-site mode) or 17 (shop sites);
    // the settings always live under the utilities key.
    CEmailSetupDlg(int ownerCode, const CString& siteName, bool programSiteMode, int secondCode = 0,
                   CWnd* parent = nullptr);

    // The settings record.
    CString GetServerName() const { return m_settings.GetServerName(); }
    int GetPort() const { return m_settings.GetPort(); }
    CString GetSenderName() const { return m_settings.GetSenderName(); }
    CString GetReplyAddress() const { return m_settings.GetReplyAddress(); }
    CString GetUserName() const { return m_settings.GetUserName(); }
    CString GetPassword() const { return m_settings.GetPassword(); }
    int GetAuthenticationMethod() const { return m_settings.GetAuthenticationMethod(); }
    BOOL GetSSL() const { return m_settings.GetSSL(); }
    CString GetLogFileName() const { return m_settings.GetLogFileName(); }
    CString GetSiteValueName(const char* name) const { return m_settings.GetSiteValueName(name); }

    bool ValidateAndSave();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls();
    void OnMapi() { UpdateControls(); }
    void OnSmtp() { UpdateControls(); }
    void OnLogEmails() { UpdateControls(); }
    void OnUserPasswordRequired() { UpdateControls(); }
    void OnSameSettings() { UpdateControls(); }
    void OnDifferentSettings() { UpdateControls(); }
    void OnBrowseLogFile();
    void OnViewLog();
    void OnGetSettings();
    void OnTest();
    void OnSiteChanged();

    CComboBox m_siteList;
    CEmailServerSettings m_settings;
    int m_nOwnerCode;
    int m_nSecondCode;
    CString m_strSiteDatabaseLocation;  // where "&Get settings" finds the shop sites
    bool m_bProgramSiteMode;

    DECLARE_MESSAGE_MAP()

private:
    int m_nPortText = EMAIL_DEFAULT_PORT;  // the port as typed, checked on save
};

// Lets the Send Log Files dialog open this dialog for the current site, and
// installs the options page's template editor and test and the main window's
// "&Mailing Lists".
void InstallEmailSetupDialog();
