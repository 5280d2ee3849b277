// The ODBC installer: user data sources, the installed drivers and their machine keys.
#include "platform/odbc/OdbcInstaller.h"

#include <cstring>
#include <sys/stat.h>
#include "platform/odbc/OdbcApi.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/odbc/ConnectString.h"
#include "platform/odbc/UserDsnFile.h"

#ifndef TVLO_JET_EXTENSION_BUILD_PATH
// Reads and writes data source sections in odbc.ini files and shows the driver manager's list of
// drivers to registry readers. A look-up tries the user's file, then /etc/odbc.ini, and picks
// single attributes out of the section it found. Changes run through one routine, which offers
// Access requests to the maintenance code first and then builds the attributes and writes or
// removes the section in the user's file. Nothing read is kept between calls; the one lasting
// effect inside the process is the registry provider, registered once.
#define TVLO_JET_EXTENSION_BUILD_PATH ""
#endif

namespace {

bool FileExists(const CString& path) {
    struct stat st;
    return !path.IsEmpty() && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// The installed name is upper-cased before the search, so contains has to be given in capitals.
// The result is the name as installed, or fallback when no driver matches.
CString FindInstalledDriver(const char* contains, const char* fallback) {
    CStringArray names;
    GetInstalledOdbcDrivers(names);
    for (int i = 0; i < names.GetSize(); ++i) {
        CString u = names[i];
        u.MakeUpper();
        if (u.Find(contains) >= 0) return names[i];
    }
    return fallback;
}

bool IsSecretKey(const CString& key) {
    CString u = key;
    u.MakeUpper();
    return u == "PWD" || u == "PASSWORD";
}

}  // namespace

void GetInstalledOdbcDrivers(CStringArray& names) {
    names.RemoveAll();
    // The names come one after another, each ended by a NUL, with an empty name last. The buffer
    // starts zeroed and its last byte is kept from the call, so the walk finds its end even when
    // the list fills the buffer.
    char buf[8192] = {0};
    WORD len = 0;
    if (!SQLGetInstalledDrivers(buf, sizeof buf - 1, &len)) return;
    for (const char* p = buf; *p; p += strlen(p) + 1) names.Add(p);
}

namespace {

// The user's data source file, read afresh each time: the driver manager's
// own reader caches files and misses a data source written a moment ago.
CString UserIniPath() {
    const char* env = getenv("ODBCINI");
    // An ODBCINI that is set but empty counts as not set.
    if (env && *env) return env;
    const char* home = getenv("HOME");
    return CString(home ? home : "") + "/.odbc.ini";
}

// Appends to out and returns whether the section's header was seen, so a section without entries
// gives true and adds nothing. A header that occurs twice contributes both parts, in file order.
bool ReadIniSection(const CString& file, const CString& section, std::vector<std::pair<CString, CString>>& out) {
    FILE* f = fopen(file, "r");
    if (!f) return false;
    char line[4096];
    bool inSection = false, found = false;
    while (fgets(line, sizeof line, f)) {
        CString t = line;
        t.Trim();
        if (t.IsEmpty() || t[0] == ';' || t[0] == '#') continue;
        if (t[0] == '[') {
            // Drops the brackets: "[Orders]" has 8 characters, so Mid(1, 6) gives "Orders".
            CString name = t.Mid(1, t.GetLength() - 2);
            name.Trim();
            inSection = name.CompareNoCase(section) == 0;
            found = found || inSection;
            continue;
        }
        if (!inSection) continue;
        CString key, value;
        if (!SplitConnectAttribute(t, key, value)) continue;
        value.Trim();
        out.push_back({key, value});
    }
    fclose(f);
    return found;
}

}  // namespace

bool GetDataSourceAttributes(const CString& dsn, std::vector<std::pair<CString, CString>>& attributes) {
    attributes.clear();
    // The user's section replaces the system one as a whole; attributes of the two files are not
    // merged.
    if (ReadIniSection(UserIniPath(), dsn, attributes)) return true;
    attributes.clear();
    return ReadIniSection("/etc/odbc.ini", dsn, attributes);
}

// The first match wins when a key is repeated. A missing data source and a missing key both give
// an empty text.
CString GetDataSourceAttribute(const CString& dsn, const CString& key) {
    std::vector<std::pair<CString, CString>> attrs;
    GetDataSourceAttributes(dsn, attrs);
    for (auto& [k, v] : attrs)
        if (k.CompareNoCase(key) == 0) return v;
    return CString();
}

CString GetDataSourceDriver(const CString& dsn) { return GetDataSourceAttribute(dsn, "Driver"); }

namespace {
BOOL ConfigureDataSource(WORD request, const char* driver, const char* attributes, bool wholeSection) {
    BOOL maintained = FALSE;
    // Comes before the DSN test, because compact and repair requests name a file and need no data
    // source. When the attributes hold no such request, the call goes on as an ordinary change.
    if (driver && CString(driver).CompareNoCase(ACCESS_DRIVER_NAME) == 0 &&
        RunAccessMaintenance(attributes, maintained))
        return maintained;
    auto attrs = SplitAttributeList(attributes);
    CString dsn;
    for (auto& [k, v] : attrs)
        if (k.CompareNoCase("DSN") == 0) dsn = v;
    if (dsn.IsEmpty()) return FALSE;
    // The mode belongs to the installer library, not to this call, so both ways out below set
    // ODBC_BOTH_DSN again. The return for an empty DSN comes before this line and has nothing to
    // restore.
    SQLSetConfigMode(ODBC_USER_DSN);
    if (request == ODBC_REMOVE_DSN) {
        // Under the lock and whole, as the writes below: programs starting together read the file.
        BOOL ok = RemoveDsnSection(UserIniPath(), dsn);
        SQLSetConfigMode(ODBC_BOTH_DSN);
        return ok;
    }
    CString driverName = driver ? driver : "";
    std::vector<std::pair<CString, CString>> written;
    if (driverName.CompareNoCase(ACCESS_DRIVER_NAME) == 0) {
        // The embedded site database: an SQLite3 data source with the Jet
        // functions loaded and WAL mode.
        driverName = FindInstalledDriver("SQLITE3", "SQLite3");
        // Only the file and the description are carried over; other Access attributes are dropped.
        // "DBQ=C:\data\site.db" becomes Database "C:/data/site.db".
        for (auto& [k, v] : attrs) {
            if (k.CompareNoCase("DBQ") == 0) {
                CString file = v;
                file.Replace('\\', '/');
                written.push_back({"Database", file});
            } else if (k.CompareNoCase("Description") == 0) written.push_back({"Description", v});
        }
        CString ext = GetJetExtensionPath();
        if (!ext.IsEmpty()) written.push_back({"LoadExt", ext});
        written.push_back({"JournalMode", "WAL"});
        written.push_back({"Timeout", "30000"});
        written.push_back({"SyncPragma", "NORMAL"});
    } else {
        if (driverName.CompareNoCase("SQL Server") == 0) driverName = FindInstalledDriver("FREETDS", "FreeTDS");
        // DSN is the name of the section, not an entry in it.
        for (auto& [k, v] : attrs)
            if (k.CompareNoCase("DSN") != 0 && !IsSecretKey(k)) written.push_back({k, v});
    }
    // Written whole: programs starting together read and add their data sources at the same
    // time. A password left in the file by an older version goes.
    BOOL ok = WriteDsnSection(UserIniPath(), dsn, request == ODBC_ADD_DSN ? driverName : CString(), written,
                              {"PASSWORD", "PWD"}, wholeSection);
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return ok;
}
}  // namespace

BOOL ConfigDataSource(HWND, WORD request, const char* driver, const char* attributes) {
    return ConfigureDataSource(request, driver, attributes, false);
}

BOOL ReplaceDataSource(const char* driver, const char* attributes) {
    return ConfigureDataSource(ODBC_ADD_DSN, driver, attributes, true);
}

BOOL ConfigDataSource(HWND parent, WORD request, const char* driver, const CString& attributes) {
    // Ended by two NULs, so the reader of the list stops inside it.
    std::string list = attributes.str();
    list.append(2, '\0');
    return ConfigDataSource(parent, request, driver, list.c_str());
}

CString GetJetExtensionPath() {
    CString beside = GetExecutableFolder();
    if (!beside.IsEmpty() && beside.Right(1) != "/") beside += "/";
    if (FileExists(beside + "libtvlojet.so")) return beside + "libtvlojet.so";
    // Empty unless the build defines the path; FileExists answers false for an empty path, so this
    // step is then passed over.
    CString built = TVLO_JET_EXTENSION_BUILD_PATH;
    if (FileExists(built)) return built;
    return CString();
}

void RegisterOdbcMachineKeys() {
    static std::once_flag once;
    // Each registration adds a provider, so a second call must not reach this one again.
    std::call_once(once, [] {
        AddMachineKeyProvider([](const CString& path, CStringArray& subKeys, std::vector<MachineValue>& values) {
            CString root = "SOFTWARE\\ODBC\\ODBCINST.INI";
            CString p = path;
            p.Replace('/', '\\');
            p.TrimRight('\\');
            if (p.Left(root.GetLength()).CompareNoCase(root) != 0) return false;
            CString rest = p.Mid(root.GetLength());
            CStringArray drivers;
            GetInstalledOdbcDrivers(drivers);
            if (rest.IsEmpty()) {
                subKeys.Add("ODBC Drivers");
                for (int i = 0; i < drivers.GetSize(); ++i) subKeys.Add(drivers[i]);
                return true;
            }
            // The prefix test also lets a longer name through: "...\ODBCINST.INI2" leaves "2",
            // which is not a subkey. A real subkey leaves "\ODBC Drivers" or "\" and a driver's
            // name.
            if (rest.GetAt(0) != '\\') return false;
            rest = rest.Mid(1);
            if (rest.CompareNoCase("ODBC Drivers") == 0) {
                for (int i = 0; i < drivers.GetSize(); ++i) values.push_back({drivers[i], REG_SZ, "Installed"});
                return true;
            }
            for (int i = 0; i < drivers.GetSize(); ++i) {
                if (drivers[i].CompareNoCase(rest) != 0) continue;
                for (const char* key : {"Driver", "Setup", "Description"}) {
                    char buf[1024] = {0};
                    SQLGetPrivateProfileString(drivers[i], key, "", buf, sizeof buf, "ODBCINST.INI");
                    // A key the driver's section lacks comes back as the empty default and is left
                    // out of the values.
                    if (buf[0]) values.push_back({key, REG_SZ, buf});
                }
                return true;
            }
            return false;
        });
    });
}
