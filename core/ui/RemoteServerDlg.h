// "Remote Server Details": one set of server settings, with a test upload.
#pragma once

#include "platform/ui/Dialog.h"

class CRemoteServerDetailsDlg : public CDialog {
public:
    explicit CRemoteServerDetailsDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    void OnTestSend();
    // Result of the last test upload (for the owner's log).
    int GetLastTestResult() const { return m_nLastTestResult; }

    CString m_strRemoteFile;
    CString m_strRemoteServer;
    CString m_strUserName;
    CString m_strPassword;
    int m_bPassive = 0;
    int m_nPort = 0;
    int m_nTimeout = 0;
    int m_bRemoveAfterUpload = 0;
    int m_bEncryptDetails = 0;

    DECLARE_MESSAGE_MAP()

private:
    int m_nLastTestResult = 0;
};
