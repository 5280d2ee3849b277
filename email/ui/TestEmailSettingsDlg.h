// The "Test Email Settings" dialog: one test message with settings entered
// but not necessarily saved, its log lines shown in the dialog.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CTestEmailSettingsDlg : public CDialog {
public:
    // connectionType -1: automatic.
    CTestEmailSettingsDlg(int mailType, const CString& host, int port, const CString& senderName,
                          const CString& senderAddress, const CString& userName, const CString& password,
                          int connectionType, int ssl, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // "&Send": sends the test and stays open.
    void OnOK() override;

    int m_nMailType;
    CString m_strHost;
    int m_nPort;
    CString m_strSenderName;
    CString m_strSenderAddress;
    CString m_strUserName;
    CString m_strPassword;
    int m_nConnectionType;
    int m_nSSL;
    CString m_strAddress;
    BOOL m_bHtml = FALSE;
    CListBox m_log;
};

// The body of the HTML test message.
extern const char* const kTestEmailHtmlBody;
