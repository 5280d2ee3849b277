// CCancelOrdersSettings: "Mark orders as cancelled/on hold settings", where the
// file of sales numbers is and what to do with its orders; the caller keeps the values.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CCancelOrdersSettings : public CDialog {
public:
    // markMode: the mark button in place of OK.
    explicit CCancelOrdersSettings(bool markMode = false, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Closes with OK once the file and, for a remote file, the server are given.
    void OnOK() override;
    void OnMark();
    void OnTest();
    // The local copy of the orders file: for a remote file the one fetched into "_CANCELIMPORT_" of the program
    // folder (a path that does not exist when the fetch failed), else the file itself, empty when it is missing.
    // A test shows the log's lines in the results list and, after a failed fetch, in the results dialog; quiet
    // leaves out the message of a fetch that worked.
    CString OnTestRetrieve(bool test, bool quiet);
    void OnBrowse();
    void UpdateControls();
    // False (with the message and the focus on the control) when the file or the server is missing.
    bool Validate();

    bool m_bMarkMode;
    CString m_strFile;
    CString m_strServer;
    // Plain while the dialog edits it; the caller keeps it scrambled.
    CString m_strPassword;
    int m_bPassive = 0;
    int m_nPort = 0;
    int m_nTimeout = 0;
    CString m_strUsername;
    CString m_strFolder;
    // 0 cancel, 1 hold.
    int m_nAction = 0;
    int m_bRemote = 0;

    CColourLabel m_note;
    CListBox m_results;

    DECLARE_MESSAGE_MAP()
};
