// CActinicOptions: up to twenty SellerDeck sites with their versions, folders
// or SQL Servers and sites, and the SellerDeck import options; written on OK.
#include "connectors/shopfiles/ui/ActinicOptionsDlg.h"

#include <iterator>
#include <vector>

#include "connectors/shopfiles/ShopSitePaths.h"
#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "core/ui/DialogItems.h"
#include "core/ui/FlagExchange.h"
#include "core/ui/FolderBrowser.h"
#include "core/ui/TypeOptionsDialog.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteServers.h"
#include "database/ui/SqlServerDetailsDlg.h"
#include "platform/odbc/Recordset.h"
#include "resources/tvlo/ViewsResource.h"

namespace {
// Edits the site rows and import options of one import type in m_settings and stores them on OK.
// Each handler reads the controls into m_settings, changes the row there, shows it again and then
// refills that row's site list. The order matters, because UpdateControls reads the controls back
// and would otherwise overwrite the change with the old text. The version and site lists join the
// exchange only once m_bFilled is set, so the loaded names survive until the lists are filled.
constexpr int kRows = CActinicOptionsSettings::kRows;

const char* const kDateRanges[] = {"Today",       "Yesterday",    "This Week",  "Last Week",
                                   "Last 7 days", "Last 10 days", "This Month", "Last 30 days",
                                   "Last Month",  "This Year",    "Last Year",  "All"};

// The 21 version names: the plain ones, each from "8" on followed by its "Enterprise" form.
std::vector<CString> VersionNames() {
    const char* const plain[] = {"4", "5", "6", "7", "7 MU", "8", "9", "10", "11", "2013", "2014", "2016", "2018"};
    std::vector<CString> names;
    for (size_t i = 0; i < std::size(plain); ++i) {
        names.push_back(plain[i]);
        // Goes by position: indexes 0 to 4 are "4" to "7 MU", and index 5 is "8". A name added
        // before "8" moves this limit.
        if (i < 5) continue;  // "Enterprise" from "8" on
        CString enterprise;
        enterprise.Format("%s %s", plain[i], "Enterprise");
        names.push_back(enterprise);
    }
    return names;
}
}  // namespace

BEGIN_MESSAGE_MAP(CActinicOptions, CDialogBase)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ACO_INCLUDE_0, IDC_ACO_INCLUDE_0 + CActinicOptionsSettings::kRows - 1, OnSiteTicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ACO_BROWSE_0, IDC_ACO_BROWSE_0 + CActinicOptionsSettings::kRows - 1, OnBrowse)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ACO_VERSION_0, IDC_ACO_VERSION_0 + CActinicOptionsSettings::kRows - 1,
                 OnVersionChanged)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ACO_FOLDER_0, IDC_ACO_FOLDER_0 + CActinicOptionsSettings::kRows - 1, OnFolderChanged)
ON_BN_CLICKED(IDC_ACO_UNIQUE_ID, UpdateControls)
END_MESSAGE_MAP()

CActinicOptions::CActinicOptions(long importTypeId, CWnd* parent)
    : CDialogBase(IDD_ACTINIC_OPTIONS, parent), m_nTypeId(importTypeId) {
    // The dialog's template has to be registered before the window is created from its id.
    RegisterShopFileOptionsResources();
    try {
        g_nErrorCode = 161031;
        // A failure here is reported and the dialog still opens, with whatever m_settings holds by
        // then.
        m_settings.Load(importTypeId, FindNewestSellerDeckSitesFolder());
    } catch (...) {
        ReportCurrentException();
    }
}

void CActinicOptions::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_ACO_NOTE, m_note);
    DDX_Control(dx, IDC_ACO_ORDERS_TO_IMPORT, m_cmbOrdersToImport);
    // The controls of a row are found as first id plus row, so each column of controls needs kRows
    // consecutive ids in that order.
    for (int r = 0; r < kRows; ++r) {
        DDX_Control(dx, IDC_ACO_VERSION_0 + r, m_cmbVersion[r]);
        DDX_Control(dx, IDC_ACO_SITE_0 + r, m_cmbSite[r]);
        CActinicSiteRow& row = m_settings.rows[r];
        DDX_Flag(dx, IDC_ACO_INCLUDE_0 + r, row.bInclude);
        DDX_Text(dx, IDC_ACO_FOLDER_0 + r, row.strFolder);
        // The lists are filled by the initialisation; until then the members keep the loaded names.
        if (m_bFilled) {
            DDX_CBString(dx, IDC_ACO_VERSION_0 + r, row.strVersion);
            // With nothing selected, the row keeps its site name. A server that cannot be reached,
            // and so gives an empty list, does not wipe the stored site.
            if (dx->m_bSaveAndValidate && m_cmbSite[r].GetCurSel() >= 0)
                m_cmbSite[r].GetLBText(m_cmbSite[r].GetCurSel(), row.strSite);
        }
    }
    if (m_bFilled) DDX_CBIndex(dx, IDC_ACO_ORDERS_TO_IMPORT, m_settings.nOrdersToImport);
    DDX_Flag(dx, IDC_ACO_REPORT_DESC, m_settings.bUseReportDesc);
    DDX_Flag(dx, IDC_ACO_PSP_ORDERS, m_settings.bImportPspOrders);
    DDX_Flag(dx, IDC_ACO_SAME_SITE, m_settings.bUseSameSite);
    DDX_Flag(dx, IDC_ACO_UNIQUE_ID, m_settings.bCreateUniqueId);
    DDX_Flag(dx, IDC_ACO_OPTION_NAMES, m_settings.bIncludeOptionNames);
    DDX_Text(dx, IDC_ACO_SEPARATOR, m_settings.strUniqueIdSeparator);
    DDX_Flag(dx, IDC_ACO_COMBINE_COMPONENTS, m_settings.bIgnoreComponentAsSepLine);
}

BOOL CActinicOptions::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = 161032;
        {
            // The inner block ends the wait window's life as soon as the lists are filled, before
            // the rest of the dialog is set up.
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while we search for Sellerdeck/Actinic sites",
                             FALSE, "Tarvello Order Processing");
            const std::vector<CString> names = VersionNames();
            for (int r = 0; r < kRows; ++r) {
                for (const CString& name : names) m_cmbVersion[r].AddString(name);
                const int at = m_cmbVersion[r].FindStringExact(-1, m_settings.rows[r].strVersion);
                // A stored version that is not in the list shows as the first entry, "4".
                m_cmbVersion[r].SetCurSel(at >= 0 ? at : 0);
                RefreshSiteList(r);
            }
        }
        // The selected position itself is stored in nOrdersToImport, so the order of kDateRanges
        // is part of the stored format.
        for (const char* range : kDateRanges) m_cmbOrdersToImport.AddString(range);
        m_cmbOrdersToImport.SetCurSel(m_settings.nOrdersToImport);
        m_note.SetBackgroundColour(RGB(255, 255, 151), true);
        // Has to come after the lists are filled and before UpdateControls. Set earlier, an
        // exchange could read empty lists over the loaded names. Set later, UpdateControls would
        // work without the version shown.
        m_bFilled = true;
        UpdateControls();
        SetImportTypeOptionsCaption(*this, 9);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Reads all controls into m_settings first and derives the enabling from there, so a caller that
// has changed m_settings must show it with UpdateData(FALSE) beforehand.
void CActinicOptions::UpdateControls() {
    try {
        g_nErrorCode = 161033;
        UpdateData(TRUE);
        bool anyEnterprise = false;
        for (int r = 0; r < kRows; ++r) {
            const CActinicSiteRow& row = m_settings.rows[r];
            const bool enterprise = IsEnterpriseVersion(row.strVersion);
            anyEnterprise = anyEnterprise || enterprise;
            EnableDlgItem(*this, IDC_ACO_VERSION_0 + r, row.bInclude);
            EnableDlgItem(*this, IDC_ACO_BROWSE_0 + r, row.bInclude);
            EnableDlgItem(*this, IDC_ACO_SITE_0 + r, row.bInclude);
            // In an "Enterprise" row this field shows a description of the connection, which is
            // changed through the browse button and not by typing.
            EnableDlgItem(*this, IDC_ACO_FOLDER_0 + r, row.bInclude && !enterprise);
        }
        SetDlgItemText(IDC_ACO_FOLDER_LABEL, anyEnterprise ? "&Folder/Server:" : "&Folder:");
        const bool unique = m_settings.bCreateUniqueId;
        EnableDlgItem(*this, IDC_ACO_OPTION_NAMES, unique);
        EnableDlgItem(*this, IDC_ACO_SEPARATOR_LABEL, unique);
        EnableDlgItem(*this, IDC_ACO_SEPARATOR, unique);
    } catch (...) {
        ReportCurrentException();
    }
}

void CActinicOptions::OnSiteTicked(UINT) { UpdateControls(); }

// Builds the text shown in the folder field of an "Enterprise" row. Server "SHOP1" with user
// "orders" and nSqlAuth 0 gives "SHOP1 - SQL Server Authorisation (orders)". It is for display,
// since RefreshSiteList connects with the separate server and user members.
CString CActinicOptions::ConnectionDescription(int r) const {
    const CActinicSiteRow& row = m_settings.rows[r];
    const bool windows = row.nSqlAuth != 0;
    CString text;
    // The temporary text with the user name lives until the whole Format call has ended, so the
    // pointer taken from it stays valid for the call.
    text.Format("%s - %s %s", row.strSqlServer.GetString(),
                windows ? "Windows Authorisation" : "SQL Server Authorisation",
                windows ? "" : ("(" + row.strSqlUser + ")").GetString());
    return text;
}

void CActinicOptions::OnVersionChanged(UINT id) {
    try {
        g_nErrorCode = 161034;
        const int r = static_cast<int>(id) - IDC_ACO_VERSION_0;
        UpdateData(TRUE);
        CActinicSiteRow& row = m_settings.rows[r];
        // Also replaces row.strSite with the site registered for that version, which
        // RefreshSiteList then looks for in the new list.
        row.strFolder = GetSellerDeckSitesFolder(row.strSite, static_cast<int>(ParseSellerDeckVersion(row.strVersion)));
        if (IsEnterpriseVersion(row.strVersion)) row.strFolder = ConnectionDescription(r);
        // Shows the new folder before UpdateControls reads the fields again. Without this, the old
        // folder text would come back into the row.
        UpdateData(FALSE);
        RefreshSiteList(r);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

// Runs when the folder field loses the focus, so the folder is listed once after typing and not at
// every keystroke.
void CActinicOptions::OnFolderChanged(UINT id) {
    try {
        g_nErrorCode = 161035;
        const int r = static_cast<int>(id) - IDC_ACO_FOLDER_0;
        UpdateData(TRUE);
        RefreshSiteList(r);
    } catch (...) {
        ReportCurrentException();
    }
}

void CActinicOptions::OnBrowse(UINT id) {
    try {
        g_nErrorCode = 161036;
        const int r = static_cast<int>(id) - IDC_ACO_BROWSE_0;
        // Takes in what has been typed so far. The UpdateData(FALSE) below rewrites every field
        // from m_settings and would otherwise undo it.
        UpdateData(TRUE);
        CActinicSiteRow& row = m_settings.rows[r];
        if (!IsEnterpriseVersion(row.strVersion)) {
            CFolderBrowser browser(row.strFolder, 0, this);
            // Cancelling leaves the row and its site list untouched, as it does for the server
            // details below.
            if (browser.Browse() != IDOK) return;
            row.strFolder = browser.GetPath();
        } else {
            CSqlServerDetailsDlg details(this);
            details.m_strServer = row.strSqlServer;
            details.m_strUser = row.strSqlUser;
            details.m_strPassword = row.strSqlPassword;
            // Any stored value other than 0 counts as Windows authorisation and is passed on as 1.
            details.m_nAuthorisation = row.nSqlAuth != 0 ? 1 : 0;
            if (details.DoModal() != IDOK) return;
            row.strSqlServer = details.m_strServer;
            row.strSqlUser = details.m_strUser;
            row.strSqlPassword = details.m_strPassword;
            row.nSqlAuth = details.m_nAuthorisation;
            // The folder field has to follow the new server details, because its text is a copy
            // made from them.
            row.strFolder = ConnectionDescription(r);
        }
        UpdateData(FALSE);
        RefreshSiteList(r);
    } catch (...) {
        ReportCurrentException();
    }
}

// Works from m_settings and not from the controls, so the row must be up to date before the call.
// During initialisation this lets it run before the lists take part in the exchange.
void CActinicOptions::RefreshSiteList(int r) {
    CComboBox& sites = m_cmbSite[r];
    sites.ResetContent();
    const CActinicSiteRow& row = m_settings.rows[r];
    try {
        g_nErrorCode = 161037;
        if (IsEnterpriseVersion(row.strVersion)) {
            // Without a server name no connection is tried and the list stays empty. The data
            // source points at "master" because the names of all databases on the server are read
            // from there.
            if (!row.strSqlServer.IsEmpty() &&
                CreateSqlServerDsn("SQLDBL", row.strSqlServer, "master", row.nSqlAuth != 0)) {
                CDatabaseConnection conn(FALSE, SqlDblConnectString(row.strSqlUser, row.strSqlPassword));
                if (conn.IsOpen()) {
                    CRecordset rs(&conn.m_database);
                    rs.Open(CRecordset::forwardOnly, "SELECT name FROM master..sysdatabases ORDER BY (name)");
                    for (; !rs.IsEOF(); rs.MoveNext()) {
                        CString name;
                        rs.GetFieldValue(static_cast<short>(0), name);
                        sites.AddString(name);
                    }
                }
            }
        } else if (!row.strFolder.IsEmpty()) {
            CStringArray folders;
            ListFolder(row.strFolder + SeparatorToAppend(row.strFolder), folders, true, false, false);
            for (int i = 0; i < folders.GetSize(); ++i) sites.AddString(folders[i]);
        }
    } catch (...) {
        // Names added before the failure stay in the list, and the selection below is still made.
        ReportCurrentException();
    }
    const int at = sites.FindStringExact(-1, row.strSite);
    // When the row's site is not listed, the first entry is selected, and the next
    // UpdateData(TRUE) takes it into row.strSite.
    if (sites.GetCount() > 0) sites.SetCurSel(at >= 0 ? at : 0);
}

void CActinicOptions::OnOK() {
    // Until here the edits exist only in m_settings, so cancelling the dialog leaves the stored
    // options as they were.
    SaveOptionsOnOK(*this, 161038, [this] { m_settings.Save(m_nTypeId); });
}
