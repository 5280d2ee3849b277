// Small dialogs that get one answer from the user; the caller fills their
// fields before DoModal and reads them afterwards.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ListBox.h"

class CSelectFieldDlg : public CDialog {
public:
    CSelectFieldDlg(CStringArray* fields, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    CStringArray* m_pFields;
    CListBox m_list;
    CString m_strField;
};

class CSelectWebpageDlg : public CDialog {
public:
    CSelectWebpageDlg(const char* address, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnBrowse();
    CString m_strAddress;
    DECLARE_MESSAGE_MAP()
};

class CSelectSiteToBackupDlg : public CDialog {
public:
    explicit CSelectSiteToBackupDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnBackupNow();
    void OnDontBackupNow();
    int m_nChoice = -1;  // 0 the current site only, 1 all sites
    DECLARE_MESSAGE_MAP()
};

// The cancel event that CSetupWaitDlg signals: created by the caller before it
// shows the dialog, closed by the caller afterwards.
void SetSetupCancelEvent(HANDLE event);
HANDLE GetSetupCancelEvent();

class CSetupWaitDlg : public CDialog {
public:
    explicit CSetupWaitDlg(CWnd* parent = nullptr);
    void OnCancel() override;
};

class CSaveSettingsDlg : public CDialogBase {
public:
    CSaveSettingsDlg(bool save, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnBrowse();
    bool m_bSave;
    CString m_strFileName;
    DECLARE_MESSAGE_MAP()
};

class CChooseFeaturesDlg : public CDialog {
public:
    CChooseFeaturesDlg(UINT featuresA, UINT featuresB, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    UINT m_nFeaturesA;
    UINT m_nFeaturesB;
    int m_checksA[32] = {};
    int m_checksB[32] = {};
};
