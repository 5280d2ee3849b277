// Data sources of the site databases: Access files (SQLite here), SQL Server
// and MySQL (MariaDB) databases.
#include "database/OdbcDataSources.h"

#include <cstdlib>
#include <string>

#include "core/ErrorReport.h"
#include "core/IniFile.h"
#include "core/OpenFilePrompt.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SiteServers.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/odbc/ConnectString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/Recordset.h"

namespace {

// "KEY=value" pairs, each ended by a NUL, the list by a second NUL.
class AttributeList {
public:
    // Copies the pair and its NUL into one growing buffer, so the caller may pass a temporary
    // string.
    void Add(const CString& pair) {
        m_text.append(pair.GetString());
        m_text.push_back('\0');
    }
    // Finishes the list in a second buffer, so more pairs can still be added afterwards. The
    // pointer belongs to this object and is good until the next Get or the end of the list. The
    // pairs DSN=a and PORT=1 give DSN=a, NUL, PORT=1, NUL, NUL.
    const char* Get() {
        m_done = m_text;
        m_done.push_back('\0');
        return m_done.c_str();
    }

private:
    std::string m_text, m_done;
};

// Gives an empty text both when the key cannot be opened and when the value cannot be read or does
// not fit the buffer; the caller cannot tell these apart.
CString ReadMachineString(const CString& path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
    char buf[1024] = {0};
    // One byte less than the buffer is offered, so the zeroed last byte ends the text even when
    // the stored value has no NUL.
    DWORD size = sizeof buf - 1, type = 0;
    CString value;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size) == ERROR_SUCCESS) value = buf;
    RegCloseKey(key);
    return value;
}

// The installed MySQL driver, remembered under "\MySQL" once found. The
// MariaDB connector serves the same sites.
bool FindMySqlDriver(CString& name, CString& library) {
    CRegistryKey reg;
    name = reg.ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverName", "");
    library = reg.ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverDLL", "");
    // A remembered name alone is enough to skip the registry search, even when the library stored
    // with it is empty.
    if (!name.IsEmpty()) return true;
    RegisterOdbcMachineKeys();
    // The second path is where 64-bit Windows keeps the entries of 32-bit programs. The first root
    // with a match ends the search.
    for (const char* root : {"SOFTWARE\\ODBC\\ODBCINST.INI\\", "SOFTWARE\\WOW6432Node\\ODBC\\ODBCINST.INI\\"}) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, CString(root) + "ODBC Drivers", 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        for (DWORD i = 0;; ++i) {
            char valueName[512] = {0};
            char data[512] = {0};
            // RegEnumValue overwrites both lengths with what it stored, so they must be set afresh
            // for each value.
            DWORD nameLen = sizeof valueName - 1, dataLen = sizeof data - 1, type = 0;
            if (RegEnumValue(key, i, valueName, &nameLen, nullptr, &type, reinterpret_cast<LPBYTE>(data), &dataLen) !=
                ERROR_SUCCESS)
                break;
            CString upperName = valueName, upperData = data;
            upperName.MakeUpper();
            upperData.MakeUpper();
            // The value's name is the driver's name and its data says whether it is installed.
            // Upper-case copies are compared, while the name handed back keeps its own spelling,
            // because it also names the driver's key below.
            if ((upperName.Find("MYSQL") >= 0 || upperName.Find("MARIADB") >= 0) && upperData.Find("INSTALLED") >= 0) {
                name = valueName;
                library = ReadMachineString(CString(root) + name, "Driver");
                break;
            }
        }
        RegCloseKey(key);
        if (!name.IsEmpty()) break;
    }
    // Nothing is stored after a miss, so the next call searches again.
    if (name.IsEmpty()) return false;
    reg.WriteString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverName", name);
    reg.WriteString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverDLL", library);
    return true;
}

}  // namespace

int CreateAccessDsn(const CString& dsn, const CString& databaseFile, const CString& description) {
    // Without a file the user is asked for one; a cancel leaves it empty.
    CString file = databaseFile;
    if (file.IsEmpty())
        PromptForExistingFile("Please select the database", "*.mdb",
                              "Microsoft Access (*.mdb)|*.mdb|All Files (*.*)|*.*|", file);
    CString attributes = MakeConnectPart("DSN", dsn) + ";" + MakeConnectPart("Description", description) + ";" +
                         MakeConnectPart("DBQ", file) + ";MAXBUFFERSIZE=32768";
    return ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, attributes);
}

int CreateSqlServerDsn(const CString& dsn, const CString& server, const CString& database, BOOL trusted) {
    AttributeList list;
    list.Add(MakeConnectPart("DSN", dsn));
    list.Add(MakeConnectPart("DESCRIPTION", dsn));
    list.Add(MakeConnectPart("SERVER", server));
    list.Add(MakeConnectPart("DATABASE", database));
    // No user or password goes into the source, so without a trusted connection they have to come
    // at connect time.
    list.Add(trusted ? "Trusted_Connection=Yes" : "Trusted_Connection=No");
    return ConfigDataSource(nullptr, ODBC_ADD_DSN, "SQL Server", list.Get());
}

// Returns 0 both when no driver is found and after a reported exception, otherwise what
// ReplaceDataSource gives.
int CreateMySqlDsn(const CString& dsn, const CString& server, const CString& database, long port, const CString& user,
                   const CString&) {
    try {
        g_nErrorCode = -1180;
        CString driver, library;
        if (!FindMySqlDriver(driver, library)) return 0;
        AttributeList list;
        list.Add(MakeConnectPart("DSN", dsn));
        list.Add(MakeConnectPart("DESCRIPTION", dsn));
        list.Add(MakeConnectPart("SERVER", server));
        list.Add(MakeConnectPart("DATABASE", database));
        CString portText;
        portText.Format("PORT=%ld", port);
        list.Add(portText);
        list.Add(MakeConnectPart("USER", user));
        // The text belongs to the list, which must stay alive until ReplaceDataSource has
        // returned.
        const char* attributes = list.Get();
        return ReplaceDataSource(driver, attributes);
    } catch (...) {
        ReportCurrentException();
        return 0;
    }
}

// Returns true only when the wanted database was met. A full listing with an empty wanted fills
// names and still returns false, so a caller after the list must look at names. The names are
// added behind those already there, and those added before an exception stay.
bool ListMySqlDatabases(const CString& server, long port, const CString& user, const CString& password,
                        CStringArray& names, const CString& wanted) {
    if (server.IsEmpty() || user.IsEmpty() || password.IsEmpty()) return false;
    bool found = false;
    try {
        g_nErrorCode = -1181;
        // The source is pointed at information_schema, which a MySQL server has of itself, so no
        // site database needs to be known yet.
        if (!CreateMySqlDsn("SQLDBL", server, "information_schema", port, user, password)) return false;
        CDatabase db;
        db.OpenEx(SqlDblConnectString(user, password), CDatabase::noOdbcDialog | CDatabase::useCursorLib);
        CRecordset rs(&db);
        rs.Open(CRecordset::forwardOnly,
                "SELECT SCHEMA_NAME AS `Database` FROM INFORMATION_SCHEMA.SCHEMATA ORDER by SCHEMA_NAME");
        while (!rs.IsEOF()) {
            CString name;
            rs.GetFieldValue(0, name);
            // The server's own schemas are kept out of the list; the comparison is by exact case.
            if (name != "sys" && name != "mysql" && name != "performance_schema" && name != "information_schema") {
                names.Add(name);
                if (!wanted.IsEmpty() && name == wanted) {
                    found = true;
                    // The listing stops at the wanted name: with a, b and c on the server and b
                    // wanted, names gets a and b.
                    break;
                }
            }
            rs.MoveNext();
        }
    } catch (...) {
        ReportCurrentException();
        return false;
    }
    return found;
}
