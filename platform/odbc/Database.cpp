// CDatabase: a connection to a site database, an embedded SQLite file through
// SQLite's own C API or a server through unixODBC. Statements are written in
// Access SQL; each engine gets them translated.
#include "platform/odbc/Database.h"

#include <cmath>
#include <cstring>

#include "platform/Utf8.h"
#include "platform/odbc/ConnectString.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/JetFile.h"
#include "platform/odbc/JetFileConnection.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/SqliteConnection.h"

namespace {

const short kSqlError = -1;

[[noreturn]] void ThrowNotOpen() {
    throw new CDBException(kSqlError, "The database is not open.\n", "State:08003,Native:0,Origin:[TVLO]\n");
}

CString Upper(const CString& s) {
    CString u = s;
    u.MakeUpper();
    return u;
}

// The rule for stored text on every engine: UTF-8 without NUL characters, or
// a database error (MariaDB could not keep other bytes as they are).
void CheckStoredTexts(const CDBParams& params) {
    for (const CDBValue& v : params) {
        if (v.kind != CDBValue::Text) continue;
        if (v.s.size() > kMaxStoredTextBytes) {
            CString text;
            text.Format(
                "A text value of %lu bytes is longer than the %lu bytes a stored text may hold; it is not "
                "stored.\n",
                static_cast<unsigned long>(v.s.size()), static_cast<unsigned long>(kMaxStoredTextBytes));
            throw new CDBException(kSqlError, text, "State:22001,Native:0,Origin:[TVLO]\n");
        }
        if (v.s.find('\0') != std::string::npos)
            throw new CDBException(kSqlError, "A text value holds a NUL character; it is not stored.\n",
                                   "State:22018,Native:0,Origin:[TVLO]\n");
        if (!IsValidUtf8(v.s))
            throw new CDBException(kSqlError, "A text value holds bytes that are not UTF-8; it is not stored.\n",
                                   "State:22018,Native:0,Origin:[TVLO]\n");
    }
}

}  // namespace

bool CDBValue::operator==(const CDBValue& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
    case Null: return true;
    case Long: return n == o.n;
    case Double: return d == o.d || (std::isnan(d) && std::isnan(o.d));
    default: return s == o.s;
    }
}

CDatabase::CDatabase() = default;

CDatabase::~CDatabase() {
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CDatabase::Open(const char* dsn, BOOL exclusive, BOOL readOnly, const char* connect, BOOL useCursorLib) {
    CString text = connect ? connect : "";
    if (dsn && *dsn) {
        if (text.IsEmpty() || text == "ODBC;") text = "ODBC;";
        else if (text.Right(1) != ";") text += ";";
        text += CString("DSN=") + dsn;
    }
    DWORD options =
        (exclusive ? openExclusive : 0) | (readOnly ? openReadOnly : 0) | (useCursorLib ? CDatabase::useCursorLib : 0);
    return OpenEx(text, options | noOdbcDialog);
}

BOOL CDatabase::OpenEx(const char* connect, DWORD options) {
    Close();
    CString text = StripOdbcPrefix(connect ? connect : "");
    m_strConnect = text;

    // The embedded site database is an SQLite data source; it gets the Jet
    // functions, WAL mode and a busy time-out whatever its DSN says.
    CString dsn = GetConnectValue(text, "DSN");
    CString driver = GetConnectValue(text, "DRIVER");
    if (!dsn.IsEmpty() && driver.IsEmpty()) {
        // The data source is read here and handed to the driver as a
        // DRIVER= string, so that a data source made a moment ago is found.
        std::vector<std::pair<CString, CString>> attrs;
        if (GetDataSourceAttributes(dsn, attrs)) {
            // A database file given with the connect string replaces the data source's own.
            const bool fileGiven = !GetConnectValue(text, "DBQ").IsEmpty();
            CString expanded;
            for (auto& [k, v] : attrs) {
                if (k.CompareNoCase("Driver") == 0) driver = v;
                else if (fileGiven && k.CompareNoCase("Database") == 0) continue;
                else if (GetConnectValue(text, k).IsEmpty()) expanded += MakeConnectPart(k, v) + ";";
            }
            if (!driver.IsEmpty()) text = "DRIVER={" + driver + "};" + expanded + RemoveConnectKey(text, "DSN");
        }
    }
    const bool accessDriver = Upper(driver).Find("MICROSOFT ACCESS DRIVER") >= 0;
    if (Upper(driver).Find("SQLITE") >= 0 || accessDriver) {
        // The embedded site database: the layer opens the file itself, with the
        // driver's options of the data source, and registers the Jet functions.
        // An Access file of another program is read through the mdbtools driver.
        SqliteOpenOptions sqlite = SqliteOptionsFromConnect(text);
        if (options & openReadOnly) sqlite.readOnly = true;
        if (IsJetDatabaseFile(sqlite.file))
            m_conn = OpenJetFileConnection(sqlite.file, m_dwLoginTimeout, &m_dwQueryTimeout);
        else m_conn = OpenSqliteConnection(sqlite);
    } else {
        m_conn = OpenOdbcConnection(text, options, m_dwLoginTimeout, &m_dwQueryTimeout);
    }
    m_strDbms = m_conn->DbmsName();
    CString dbms = Upper(m_strDbms);
    if (dbms.Find("SQLITE") >= 0) {
        m_target = SqlTarget::Sqlite;
        m_bStripMdb = true;
    } else if (dbms.Find("MYSQL") >= 0 || dbms.Find("MARIADB") >= 0) {
        m_target = SqlTarget::MySql;
        // "||" is the concatenation the translator writes for "&"; a value
        // too long for its column is an error, as it was with the Access driver.
        ExecuteSQL("SET SESSION sql_mode = 'PIPES_AS_CONCAT,NO_ENGINE_SUBSTITUTION,STRICT_ALL_TABLES'");
    } else {
        m_target = SqlTarget::Jet;
    }
    return TRUE;
}

void CDatabase::Close() {
    if (m_conn && m_bInTransaction) {
        m_bInTransaction = false;
        m_conn->Rollback();
    }
    m_conn.reset();
    m_strDbms.Empty();
    m_target = SqlTarget::Jet;
}

const std::vector<std::string>& CDatabase::Translate(const char* sql) const {
    return TranslateJetSqlCached(sql ? sql : "", m_target);
}

void CDatabase::ExecuteSQL(const char* sql) { ExecuteSQL(sql, CDBParams()); }

void CDatabase::ExecuteSQL(const char* sql, const CDBParams& params) {
    if (!m_conn) ThrowNotOpen();
    m_lRowsAffected = -1;
    CheckStoredTexts(params);
    const std::vector<std::string>& statements = Translate(sql);
    long total = 0;
    for (const std::string& s : statements) {
        long n = m_conn->Execute(s, params);
        if (n > 0) total += n;
    }
    m_lRowsAffected = total;
}

BOOL CDatabase::BeginTrans() {
    if (!m_conn || m_bInTransaction) return FALSE;
    m_conn->BeginTrans();
    m_bInTransaction = true;
    return TRUE;
}

BOOL CDatabase::CommitTrans() {
    if (!m_conn || !m_bInTransaction) return FALSE;
    m_conn->CommitTrans();
    m_bInTransaction = false;
    return TRUE;
}

BOOL CDatabase::Rollback() {
    if (!m_conn || !m_bInTransaction) return FALSE;
    m_bInTransaction = false;
    m_conn->Rollback();
    return TRUE;
}

CString CDatabase::GetDatabaseName() const {
    if (!m_conn) return CString();
    CString result = m_conn->DatabaseName();
    if (m_bStripMdb && result.GetLength() > 4 && result.Right(4).CompareNoCase(".mdb") == 0)
        result = result.Left(result.GetLength() - 4);
    return result;
}

CString EscapeSqlText(const CString& text) {
    std::string r;
    r.reserve(text.str().size());
    for (char c : text.str()) {
        if (c == '\'') r += "''";
        else r += c;
    }
    return CString(r);
}

CString CDatabase::QuoteText(const char* text) const { return "'" + EscapeSqlText(text ? text : "") + "'"; }

BOOL CDatabase::QueryReadOnly(const char* sql, CString& value) {
    value.Empty();
    if (!m_conn) ThrowNotOpen();
    CString reason;
    if (!IsReadOnlySelect(sql ? sql : "", reason))
        throw new CDBException(kSqlError, "Refused: " + reason + ".\n", "State:42000,Native:0,Origin:[TVLO]\n");
    const std::vector<std::string>& statements = Translate(sql);
    if (statements.size() != 1)
        throw new CDBException(kSqlError, "Refused: the statement is not one query.\n",
                               "State:42000,Native:0,Origin:[TVLO]\n");
    CDBValue v;
    if (!m_conn->QueryReadOnly(statements[0], v)) return FALSE;
    value = CString(v.s.c_str());
    return TRUE;
}

bool FetchFirstValue(CDbCursor& cursor, CDBValue& value) {
    int columns = cursor.ColumnCount();
    if (columns <= 0) return false;
    cursor.SetReads(std::vector<DbColumnRead>(static_cast<size_t>(columns)));
    std::vector<CDBValue> row;
    if (!cursor.Fetch(row) || row.empty()) return false;
    value = row[0];
    switch (value.kind) {
    case CDBValue::Null: value.s.clear(); break;
    case CDBValue::Long: value.s = std::to_string(value.n); break;
    case CDBValue::Double: {
        CString text;
        text.Format("%.15g", value.d);
        value.s = text.GetString();
        break;
    }
    default: break;
    }
    return true;
}

bool CutToCharacters(std::string& s, int n) {
    if (s.size() <= static_cast<size_t>(n)) return false;  // no character is shorter than a byte
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) {
            if (count == n) {
                s.resize(i);
                return true;
            }
            ++count;
        }
    }
    return false;
}
