// CInterior3: the Quick Setup Wizard's e-mail page (dialog 205): how e-mail is sent and
// who sends it, checked and stored in "\Email Server" each time the page is left.
#pragma once

#include "mainwindow/ui/SetupWizardPages.h"

class CInterior3 : public CSetupWizardPage {
public:
    CInterior3();
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Left only when ValidateAndStore succeeds.
    BOOL OnKillActive() override;

    void LoadMailSettings();
    void UpdateControls();
    // The value name itself, or followed by the current site name while "UseDifferentSender" is set.
    CString SenderValueName(const CString& name) const;
    // False, after the message of the first failed check, with nothing written.
    bool ValidateAndStore();
    void OnTest();
    void OnSendMethodChanged() { UpdateControls(); }
    void OnCredentialsRequiredChanged() { UpdateControls(); }

    int m_nSendMethod = 0;  // 0 the mail client, 1 SMTP
    CString m_strServer;
    int m_nPort = 25;
    int m_bCredentials = 0;
    int m_bSSL = 0;
    CString m_strUserName;
    CString m_strPassword;  // plain while the page edits it; stored scrambled
    CString m_strSenderName;
    CString m_strReplyAddress;
    int m_nUseDifferentSender = 0;

    DECLARE_MESSAGE_MAP()
};
