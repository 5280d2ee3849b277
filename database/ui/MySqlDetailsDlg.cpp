// The Database Details dialog of a MySQL server.
#include "database/ui/MySqlDetailsDlg.h"

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SiteNames.h"
#include "database/SiteServers.h"
#include "database/ui/DatabaseResources.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {
// Collects the ODBC driver, server and login of a MySQL server, tests them and can create a site
// database there. Drivers found in the registry go into two parallel arrays, names and files,
// which the combo box selection indexes. Handlers read the controls with UpdateData before
// Options() packs the members for a server call. Creating a site needs the windows given to
// SetMySqlSiteWindows; only their pointer is kept, so the struct must outlive its use. OnOK writes
// the chosen driver to the registry, while server and login stay in the members.
const MySqlSiteWindows* g_pSiteWindows = nullptr;

// The native list and the 32 bit one of a 64 bit Windows. Each ends in a backslash so that a key
// name can be added directly.
const char* const kDriverRoots[] = {"SOFTWARE\\ODBC\\ODBCINST.INI\\", "SOFTWARE\\WOW6432Node\\ODBC\\ODBCINST.INI\\"};

// Gives an empty string when the key or the value cannot be read, the same as for an empty value.
CString ReadMachineString(const CString& path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
    char buf[1024] = {0};
    // One byte is held back, so the zeroed buffer ends the text even when the stored data has no
    // terminator. Data over 1023 bytes fails the query and gives an empty string.
    DWORD size = sizeof buf - 1, type = 0;
    CString value;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size) == ERROR_SUCCESS) value = buf;
    RegCloseKey(key);
    return value;
}

// Every (name, data) of a root's "ODBC Drivers" list.
template <class Visit>
void ForEachOdbcDriver(const char* root, Visit&& visit) {
    RegisterOdbcMachineKeys();
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, CString(root) + "ODBC Drivers", 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        char name[512] = {0}, data[512] = {0};
        // The lengths are set anew in each round because RegEnumValue overwrites them: after a
        // name of 7 characters, a longer one would no longer fit.
        DWORD nameLen = sizeof name - 1, dataLen = sizeof data - 1, type = 0;
        // The usual way out is ERROR_NO_MORE_ITEMS after the last value.
        if (RegEnumValue(key, i, name, &nameLen, nullptr, &type, reinterpret_cast<LPBYTE>(data), &dataLen) !=
            ERROR_SUCCESS)
            break;
        visit(CString(name), CString(data));
    }
    RegCloseKey(key);
}
}  // namespace

void SetMySqlSiteWindows(const MySqlSiteWindows* windows) { g_pSiteWindows = windows; }

BEGIN_MESSAGE_MAP(CMySqlDetailsDlg, CDialog)
ON_BN_CLICKED(IDC_DETAILS_TEST, OnTestConnection)
ON_BN_CLICKED(IDC_DETAILS_CREATE_SITE, OnCreateSite)
ON_CBN_SELCHANGE(IDC_DETAILS_DRIVER, OnDriverChange)
END_MESSAGE_MAP()

CMySqlDetailsDlg::CMySqlDetailsDlg(CWnd* parent) : CDialog(IDD_MYSQL_DETAILS, parent) { RegisterDatabaseResources(); }

void CMySqlDetailsDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_DETAILS_DRIVER, m_driverList);
    DDX_Text(dx, IDC_DETAILS_SERVER, m_strServer);
    DDX_Text(dx, IDC_DETAILS_USER, m_strUser);
    DDX_Text(dx, IDC_DETAILS_PASSWORD, m_strPassword);
    DDX_Text(dx, IDC_DETAILS_PORT, m_nPort);
    DDX_Text(dx, IDC_DETAILS_DRIVER_FILE, m_strDriverFile);
    DDX_Text(dx, IDC_DETAILS_DRIVER_AUTHOR, m_strDriverAuthor);
}

BOOL CMySqlDetailsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        FindMySqlDrivers();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CMySqlDetailsDlg::FindMySqlDrivers() {
    CRegistryKey reg;
    m_strDriverName = reg.ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverName", "");
    m_strDriverLibrary = reg.ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverDLL", "");
    for (const char* root : kDriverRoots) {
        ForEachOdbcDriver(root, [&](const CString& name, const CString& data) {
            CString upperName = name, upperData = data;
            upperName.MakeUpper();
            upperData.MakeUpper();
            // The MariaDB connector serves MySQL sites as well.
            bool mySql = upperName.Find("MYSQL") >= 0 || upperName.Find("MARIADB") >= 0;
            // Both texts are compared in upper case: a "MariaDB Unicode" entry marked "Installed"
            // is kept, "SQLite3" is not. The return leaves only this visit, and the walk goes on.
            if (!mySql || upperData.Find("INSTALLED") < 0) return;
            // A driver listed under both roots is taken once, with the file from the first root.
            for (int i = 0; i < m_arrDriverNames.GetSize(); ++i)
                if (m_arrDriverNames[i] == name) return;
            m_arrDriverNames.Add(name);
            // Added together with the name, even when empty, so that an index means the same
            // driver in both arrays.
            m_arrDriverFiles.Add(ReadMachineString(CString(root) + name, "Driver"));
        });
    }
    for (int i = 0; i < m_arrDriverNames.GetSize(); ++i) m_driverList.AddString(m_arrDriverNames[i]);
    // OnDriverChange does nothing until this is set, so it must come before the call below.
    m_bReady = true;
    if (m_arrDriverNames.GetSize() == 0) {
        // The driver file field doubles as the place for this notice.
        m_strDriverFile = "You should install a 32 bit ODBC driver for MySQL";
        UpdateData(FALSE);
        return;
    }
    int chosen = m_driverList.FindStringExact(-1, m_strDriverName);
    // An unknown or empty stored name gives a negative index, and the first driver is chosen
    // instead.
    m_driverList.SetCurSel(chosen < 0 ? 0 : chosen);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called by hand to fill in the driver's
    // details.
    OnDriverChange();
}

void CMySqlDetailsDlg::OnDriverChange() {
    if (!m_bReady) return;
    // Takes in what the user has typed so far; otherwise the UpdateData(FALSE) at the end would
    // overwrite it with older member values.
    UpdateData(TRUE);
    int index = m_driverList.GetCurSel();
    // GetCurSel gives -1 when nothing is selected.
    if (index < 0 || index >= m_arrDriverNames.GetSize()) return;
    m_strDriverFile = m_arrDriverFiles[index];
    // What unixODBC knows of the driver: its description, when it has one.
    m_strDriverAuthor = ReadMachineString(CString(kDriverRoots[0]) + m_arrDriverNames[index], "Description");
    for (const CString& line :
         {CString("ODBC Driver Used"), m_arrDriverNames[index], m_strDriverFile, m_strDriverAuthor})
        theLog.AppendLogLine(line, false, true);
    UpdateData(FALSE);
}

SiteServerOptions CMySqlDetailsDlg::Options() const {
    SiteServerOptions o;
    o.server = m_strServer;
    o.user = m_strUser;
    o.password = m_strPassword;
    o.port = m_nPort;
    return o;
}

// Works on the members, so a caller must have run UpdateData(TRUE) first.
bool CMySqlDetailsDlg::TestConnection() { return TestMySqlServer(Options()); }

void CMySqlDetailsDlg::OnTestConnection() {
    try {
        if (!UpdateData(TRUE)) return;
        theLog.AppendLogLine("ODBC Drivers installed", false, true);
        // Lists every driver, not only those for MySQL, and one under both roots twice. This comes
        // before the test, so the log is already filled when the message points to it.
        for (const char* root : kDriverRoots)
            ForEachOdbcDriver(root, [](const CString& name, const CString&) {
                theLog.AppendLogLine("ODBC Driver found : " + name, false, true);
            });
        AfxMessageBox(TestConnection() ? "Database Connection Successful"
                                       : "Database Connection Unsuccessful. Check your settings and try again.\nLook "
                                         "in VantorelLog.txt for details of installed drivers");
    } catch (...) {
        ReportCurrentException();
    }
}

void CMySqlDetailsDlg::OnCreateSite() {
    try {
        if (!UpdateData(TRUE)) return;
        // Checked before anything is asked or created, as both the name prompt and the copy step
        // need these windows.
        if (!g_pSiteWindows) {
            AfxMessageBox("New sites are not available yet");
            return;
        }
        CString name;
        if (!g_pSiteWindows->askNewSiteName(this, name)) return;
        CString message;
        if (!CheckSiteName(name, message)) {
            AfxMessageBox(message);
            return;
        }
        CreateSiteDatabaseResult result = CreateMySqlSiteDatabase(Options(), name);
        // Ends without a message of its own, unlike a refusal.
        if (result == CreateSiteDatabaseResult::NoConnection) return;
        if (result == CreateSiteDatabaseResult::Refused) {
            AfxMessageBox("Can't create site, does the MySQL account have the correct permissions?");
            return;
        }
        // The program moves to the new site only from here on, so a creation that found no
        // connection or was refused leaves the current site and login as they were.
        SetUseLocalSites(false);
        SetCurrentSiteName(name);
        // Stays empty when no site was created.
        m_strCreatedSite = name;
        SetSiteDatabase(true, m_nPort, m_strServer);
        g_strDbUser = m_strUser;
        g_strDbPassword = m_strPassword;
        CString location = GetSiteDatabaseLocation(false);
        if (CreateSiteDsn(name, location, GetProductGeneration(), "")) {
            MakeSiteDatabaseName(name, location, "VN", GetProductGeneration());
            // Comes last, when the new site is current and its data source exists.
            g_pSiteWindows->copySite(this);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CMySqlDetailsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    int index = m_driverList.GetCurSel();
    // With no driver selected, the name and file read from the registry are written back
    // unchanged.
    if (index >= 0 && index < m_arrDriverNames.GetSize()) {
        m_strDriverName = m_arrDriverNames[index];
        m_strDriverLibrary = m_arrDriverFiles[index];
    }
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverName", m_strDriverName);
    reg.WriteString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverDLL", m_strDriverLibrary);
    // Closes directly, since the base OnOK would only repeat the UpdateData already done.
    EndDialog(IDOK);
}
