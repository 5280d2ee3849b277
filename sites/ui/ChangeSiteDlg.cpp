// The Change Site dialog.
#include "sites/ui/ChangeSiteDlg.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/FolderBrowser.h"
#include "database/OdbcDataSources.h"
#include "database/SqlDialect.h"
#include "database/ui/MySqlDetailsDlg.h"
#include "platform/Window.h"
#include "sites/SiteFolders.h"
#include "sites/ui/SiteNameDlg.h"
#include "sites/ui/SitesResources.h"

// The user picks the site to work with from one of three sources: local folders, a shared location
// or a MySQL server. The handlers share the members bound in DoDataExchange: UpdateControls shows
// and enables what fits the mode, and FillSiteList fills the remote list, which serves both shared
// folders and databases. Both start by reading the controls, so a handler that changes a bound
// member must write it out with UpdateData(FALSE) before calling them. OnOK moves the selection
// into the current-site members and stores the server details and the mode.
BEGIN_MESSAGE_MAP(CChangeSiteDlg, CDialogBase)
ON_BN_CLICKED(IDC_CHANGE_LOCAL, OnLocalSites)
ON_BN_CLICKED(IDC_CHANGE_REMOTE, OnRemoteSites)
ON_EN_CHANGE(IDC_CHANGE_LOCATION, OnChangeFolder)
ON_EN_KILLFOCUS(IDC_CHANGE_LOCATION, OnKillFocusFolder)
ON_BN_CLICKED(IDC_CHANGE_SHARED_FOLDER, OnSelectSharedFolder)
ON_BN_CLICKED(IDC_CHANGE_CREATE, OnCreateSite)
ON_BN_CLICKED(IDC_CHANGE_RENAME, OnRenameSite)
ON_BN_CLICKED(IDC_CHANGE_DELETE, OnDeleteSite)
ON_BN_CLICKED(IDC_CHANGE_DATABASE_SETTINGS, OnDatabaseSettings)
ON_BN_CLICKED(IDC_CHANGE_USE_MYSQL, OnUseMySql)
END_MESSAGE_MAP()

CChangeSiteDlg::CChangeSiteDlg(CWnd* parent) : CDialogBase(IDD_CHANGE_SITE, parent) {
    RegisterSitesResources();
    try {
        m_server = ReadSiteServerOptions();
        CRegistryKey reg;
        // A stored value other than 0 becomes 1, the ticked state of the check box.
        m_nUseMySql = reg.ReadInt(REG_PRODUCT_TVLO, "", "MySQLDatabase", 0) ? 1 : 0;
        SetMySqlSetting(m_nUseMySql);
    } catch (...) {
        ReportCurrentException();
    }
}

void CChangeSiteDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_CHANGE_REMOTE_LIST, m_remoteList);
    DDX_Control(dx, IDC_CHANGE_LOCAL_LIST, m_localList);
    DDX_CBString(dx, IDC_CHANGE_LOCAL_LIST, m_strLocalSite);
    DDX_CBString(dx, IDC_CHANGE_REMOTE_LIST, m_strRemoteSite);
    // The kind is 0 for local sites and 1 for remote ones, following the order of the radio
    // buttons; -1 means that neither is selected.
    DDX_Radio(dx, IDC_CHANGE_LOCAL, m_nKind);
    DDX_Text(dx, IDC_CHANGE_LOCATION, m_strLocation);
    DDX_Check(dx, IDC_CHANGE_USE_MYSQL, m_nUseMySql);
}

// The search covers the whole list and needs the full name to match, not just its beginning.
// Without a match the first entry is selected; in an empty list the index stays -1, which means no
// selection.
void CChangeSiteDlg::SelectOrFirst(CComboBox& list, const CString& wanted) {
    int index = list.FindStringExact(-1, wanted);
    if (index < 0 && list.GetCount() > 0) index = 0;
    list.SetCurSel(index);
}

void CChangeSiteDlg::FillLocalList(const CString& wanted) {
    m_localList.ResetContent();
    CStringArray names;
    // The empty location stands for the program folder, so this list does not depend on
    // m_strLocation, which concerns the remote list alone.
    ListSiteFolders("", names);
    for (int i = 0; i < names.GetSize(); ++i) m_localList.AddString(names[i]);
    SelectOrFirst(m_localList, wanted);
}

BOOL CChangeSiteDlg::OnInitDialog() {
    try {
        // The base call attaches the two combo boxes, so the lists can be filled only after it.
        CDialogBase::OnInitDialog();
        FillLocalList(m_strCurrentLocalSite);
        m_remoteList.ResetContent();
        // FillSiteList returns early while local sites are chosen, so the current remote site is
        // entered by hand to keep the remote list from being empty. In the other modes the call
        // below replaces this entry.
        m_remoteList.AddString(m_strCurrentRemoteSite);
        m_remoteList.SetCurSel(0);
        FillSiteList();
        static const UINT kLayout[][2] = {{IDC_CHANGE_LOCAL, 5},
                                          {IDC_CHANGE_REMOTE, 5},
                                          {IDC_CHANGE_LOCAL_GROUP, 128},
                                          {IDC_CHANGE_LOCAL_LIST, 128},
                                          {IDC_CHANGE_SITES_LABEL, 5},
                                          {IDC_CHANGE_REMOTE_LIST, 128},
                                          {IDOK, 10},
                                          {IDCANCEL, 10},
                                          {IDC_CHANGE_REMOTE_GROUP, 128},
                                          {IDC_CHANGE_LOCATION, 128},
                                          {IDC_CHANGE_CREATE, 5},
                                          {IDC_CHANGE_RENAME, 17},
                                          {IDC_CHANGE_DELETE, 9},
                                          {IDC_CHANGE_USE_MYSQL, 9},
                                          {IDC_CHANGE_SHARED_FOLDER, 5},
                                          {IDC_CHANGE_DATABASE_SETTINGS, 9}};
        InitLayout(kLayout, std::size(kLayout));
        UpdateControls();
        ShowAssistantMessage(
            "To use a website on a different computer you must have access to the shared TVLO "
            "folder on the main computer.\n\nYou should Select the Shared Folder");
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CChangeSiteDlg::UpdateControls() {
    try {
        UpdateData(TRUE);
        bool mySql = m_nUseMySql != 0;
        if (mySql) {
            // MySQL mode hides the radio buttons and the local list, so the kind is forced to
            // remote. The location gets the program folder if it is empty, and both values are
            // written back so that the next read of the controls does not undo them.
            m_nKind = 1;
            if (m_strLocation.IsEmpty()) m_strLocation = GetProgramFilePath("");
            UpdateData(FALSE);
        }
        bool local = m_nKind == 0, remote = m_nKind == 1;
        GetDlgItem(IDC_CHANGE_LOCAL_LIST)->EnableWindow(local);
        GetDlgItem(IDC_CHANGE_CREATE)->EnableWindow(local);
        GetDlgItem(IDC_CHANGE_RENAME)->EnableWindow(local);
        GetDlgItem(IDC_CHANGE_SHARED_FOLDER)->EnableWindow(remote || mySql);
        GetDlgItem(IDC_CHANGE_LOCATION)->EnableWindow(remote || mySql);
        // A shared site needs a location first: with kind 1 and an empty location the list stays
        // disabled, while in MySQL mode it is enabled regardless of the location.
        GetDlgItem(IDC_CHANGE_REMOTE_LIST)->EnableWindow(mySql || (remote && !m_strLocation.IsEmpty()));
        GetDlgItem(IDC_CHANGE_DATABASE_SETTINGS)->ShowWindow(mySql ? SW_SHOW : SW_HIDE);
        for (int id : {IDC_CHANGE_LOCAL, IDC_CHANGE_REMOTE, IDC_CHANGE_LOCAL_GROUP, IDC_CHANGE_LOCAL_LIST,
                       IDC_CHANGE_CREATE, IDC_CHANGE_RENAME, IDC_CHANGE_DELETE, IDC_CHANGE_SELECT_LABEL})
            GetDlgItem(id)->ShowWindow(mySql ? SW_HIDE : SW_SHOW);
        GetDlgItem(IDC_CHANGE_USE_MYSQL)->ShowWindow(SW_SHOW);
    } catch (...) {
        ReportCurrentException();
    }
}

void CChangeSiteDlg::FillSiteList() {
    try {
        UpdateData(TRUE);
        bool mySql = m_nUseMySql != 0;
        // Returning before ResetContent keeps the entries of the remote list while the user looks
        // at local sites.
        if (m_nKind != 1 && !mySql) return;
        m_remoteList.ResetContent();
        CStringArray names;
        if (mySql) {
            // The server is asked only when its name, user and password are all filled in.
            // Otherwise the list simply ends up empty, with no message.
            if (!m_server.server.IsEmpty() && !m_server.user.IsEmpty() && !m_server.password.IsEmpty())
                ListMySqlDatabases(m_server.server, m_server.port, m_server.user, m_server.password, names, "");
        } else if (!m_strLocation.IsEmpty() && !ListSiteFolders(m_strLocation, names)) {
            // An empty location is skipped without a message, since the user may not have chosen
            // one yet. After this message the list stays empty, because it was cleared above.
            AfxMessageBox("The Location is not valid");
        }
        for (int i = 0; i < names.GetSize(); ++i) m_remoteList.AddString(names[i]);
        SelectOrFirst(m_remoteList, m_strCurrentRemoteSite);
    } catch (...) {
        ReportCurrentException();
    }
}

void CChangeSiteDlg::OnLocalSites() { UpdateControls(); }

void CChangeSiteDlg::OnRemoteSites() {
    // The controls are brought up to date first, so the list is already enabled when it is filled.
    UpdateControls();
    FillSiteList();
}

// This runs with each change of the text, so it only adjusts the controls. Listing waits until the
// edit loses the focus; otherwise a half-typed path would bring up the message about an invalid
// location.
void CChangeSiteDlg::OnChangeFolder() { UpdateControls(); }

void CChangeSiteDlg::OnKillFocusFolder() { FillSiteList(); }

void CChangeSiteDlg::OnSelectSharedFolder() {
    try {
        // The folder picked last time is passed in again, and the flags limit the choice to
        // folders of the file system.
        CFolderBrowser browser(m_strSharedFolder, BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT, this);
        if (browser.Browse() != IDOK) return;
        m_strSharedFolder = browser.GetPath();
        if (!m_strSharedFolder.IsEmpty()) FindSharedFolder(m_strSharedFolder);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CChangeSiteDlg::FindSharedFolder(const CString& folder) {
    CString location = FindSharedSiteLocation(folder);
    // On failure the location that was there before stays in use.
    if (location.IsEmpty()) {
        AfxMessageBox("The Location is not valid and so has been ignored");
        return;
    }
    // The controls are read before the location is replaced, because the write that follows covers
    // every bound member and would otherwise put old values over the user's entries.
    UpdateData(TRUE);
    m_strLocation = location;
    UpdateData(FALSE);
    FillSiteList();
}

void CChangeSiteDlg::OnCreateSite() {
    try {
        CNewSiteDlg dialog(this);
        if (dialog.DoModal() != IDOK) return;
        CString message;
        // The new site goes into the program folder's "websites" folder, the same one
        // FillLocalList reads, so the refill below finds and selects it.
        if (!CreateLocalSite(GetWebsitesFolder(""), dialog.m_strName, message)) {
            AfxMessageBox(message);
            return;
        }
        FillLocalList(dialog.m_strName);
    } catch (...) {
        ReportCurrentException();
    }
}

void CChangeSiteDlg::OnRenameSite() {
    try {
        ShowAssistantMessage("You should make sure that other users are not using this site before it is renamed");
        UpdateData(TRUE);
        CRenameSiteDlg dialog(this);
        dialog.m_strName = m_strLocalSite;
        // An unchanged name counts as a cancel. Passed on, it would make RenameLocalSite find the
        // site's own folder and report that the name is taken.
        if (dialog.DoModal() != IDOK || dialog.m_strName == m_strLocalSite) return;
        CString message;
        bool renamed = RenameLocalSite(GetWebsitesFolder(""), m_strLocalSite, dialog.m_strName, message);
        if (!message.IsEmpty()) AfxMessageBox(message);
        if (!renamed && message != "There was a problem renaming a site with that name (#1)") return;
        FillLocalList(dialog.m_strName);
    } catch (...) {
        ReportCurrentException();
    }
}

void CChangeSiteDlg::OnDeleteSite() {
    ShowAssistantMessage("You should make sure that other users are not using this site before it is deleted");
}

void CChangeSiteDlg::OnDatabaseSettings() {
    try {
        CMySqlDetailsDlg dialog(this);
        // The details dialog works on copies, so cancelling it leaves m_server as it was. Accepted
        // values serve the listing at once, but this class stores them only in OnOK.
        dialog.m_strServer = m_server.server;
        dialog.m_strUser = m_server.user;
        dialog.m_strPassword = m_server.password;
        dialog.m_nPort = m_server.port;
        if (dialog.DoModal() != IDOK) return;
        m_server.server = dialog.m_strServer;
        m_server.user = dialog.m_strUser;
        m_server.password = dialog.m_strPassword;
        m_server.port = dialog.m_nPort;
        UpdateData(TRUE);
        m_nKind = 1;
        UpdateData(FALSE);
        // The site just created becomes the wanted one, and this must happen before FillSiteList,
        // which selects by this name.
        if (!dialog.m_strCreatedSite.IsEmpty()) m_strCurrentRemoteSite = dialog.m_strCreatedSite;
        FillSiteList();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CChangeSiteDlg::OnUseMySql() {
    try {
        UpdateData(TRUE);
        // The shared mode setting follows the tick at once, before the list is filled again for
        // the new mode.
        SetMySqlSetting(m_nUseMySql);
        // The kind becomes remote whether the box was ticked or cleared. After clearing it the
        // user sees the shared sites of the location, and the radio buttons appear again.
        m_nKind = 1;
        UpdateData(FALSE);
        UpdateControls();
        FillSiteList();
    } catch (...) {
        ReportCurrentException();
    }
}

void CChangeSiteDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        // MySQL mode counts as remote whatever the kind says. A remote choice without a site is
        // refused, and the dialog stays open with nothing stored.
        if (m_nKind == 1 || m_nUseMySql) {
            if (m_strRemoteSite.IsEmpty()) {
                AfxMessageBox("You have to specify an Location and site");
                return;
            }
            m_strCurrentRemoteSite = m_strRemoteSite;
        } else if (m_nKind == 0) {
            m_strCurrentLocalSite = m_strLocalSite;
        }
        // The server details and the mode are stored for local choices as well, and the
        // constructor reads both back when the dialog is next made.
        WriteSiteServerOptions(m_server);
        CRegistryKey reg;
        reg.WriteDWord(REG_PRODUCT_TVLO, "", "MySQLDatabase", m_nUseMySql ? 1 : 0);
        SetMySqlSetting(m_nUseMySql);
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
