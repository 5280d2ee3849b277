// The Change Site dialog: local sites, shared-folder sites and MySQL databases,
// with site creation, renaming and the database server settings.
#pragma once

#include "core/ui/DialogBase.h"
#include "database/SiteServerOptions.h"
#include "platform/ui/ComboBox.h"

class CChangeSiteDlg : public CDialogBase {
public:
    explicit CChangeSiteDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnLocalSites();
    void OnRemoteSites();
    void OnChangeFolder();
    void OnKillFocusFolder();
    void OnSelectSharedFolder();
    void OnCreateSite();
    void OnRenameSite();
    void OnDeleteSite();
    void OnDatabaseSettings();
    void OnUseMySql();
    void UpdateControls();
    void FillSiteList();
    void FindSharedFolder(const CString& folder);

    CComboBox m_remoteList;
    CComboBox m_localList;
    CString m_strLocalSite;
    CString m_strRemoteSite;
    int m_nKind = -1;
    CString m_strLocation;
    int m_nUseMySql = 0;
    // In: the current names; out: the chosen ones.
    CString m_strCurrentLocalSite;
    CString m_strCurrentRemoteSite;
    CString m_strSharedFolder;
    SiteServerOptions m_server;
    DECLARE_MESSAGE_MAP()

private:
    void FillLocalList(const CString& wanted);
    void SelectOrFirst(CComboBox& list, const CString& wanted);
};
