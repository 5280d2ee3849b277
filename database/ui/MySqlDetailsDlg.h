// The Database Details dialog of a MySQL server: driver, server, login, the
// connection test and new site databases.
#pragma once

#include "database/SiteServerOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

// The site windows the dialog opens for a new database, from the sites
// window layer above it: the New Site prompt (true with the name on OK) and
// the Copy Site dialog.
struct MySqlSiteWindows {
    bool (*askNewSiteName)(CWnd* parent, CString& name);
    void (*copySite)(CWnd* parent);
};
void SetMySqlSiteWindows(const MySqlSiteWindows* windows);

class CMySqlDetailsDlg : public CDialog {
public:
    explicit CMySqlDetailsDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void FindMySqlDrivers();
    void OnDriverChange();
    void OnTestConnection();
    bool TestConnection();
    void OnCreateSite();

    CComboBox m_driverList;
    CString m_strServer;
    CString m_strUser;
    CString m_strPassword;
    int m_nPort = 3306;
    CString m_strDriverFile;
    CString m_strDriverAuthor;
    CString m_strCreatedSite;
    CString m_strDriverName;
    CString m_strDriverLibrary;
    CStringArray m_arrDriverNames;
    CStringArray m_arrDriverFiles;
    bool m_bReady = false;
    DECLARE_MESSAGE_MAP()

private:
    SiteServerOptions Options() const;
};
