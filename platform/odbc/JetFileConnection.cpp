// A CDatabase connection to an Access file of another program, read-only
// through the mdbtools ODBC driver.
#include "platform/odbc/JetFileConnection.h"

#include <cctype>

#include "platform/odbc/JetFile.h"
#include "platform/odbc/OdbcConnection.h"

namespace {

const short kSqlError = -1;

[[noreturn]] void ThrowJetFileError(const CString& message, const char* state) {
    throw new CDBException(kSqlError, message + "\n",
                           CString("State:") + state + ",Native:0,Origin:[TVLO][Access file]\n");
}

// The words of a statement: names (bare or in brackets) and the marks "*",
// ",", "(" and ")"; false at any other character.
bool SplitReadWords(const std::string& sql, std::vector<std::string>& words) {
    for (size_t i = 0; i < sql.size();) {
        unsigned char c = static_cast<unsigned char>(sql[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '[') {
            size_t close = sql.find(']', i + 1);
            if (close == std::string::npos || close == i + 1) return false;
            words.push_back(sql.substr(i, close - i + 1));
            i = close + 1;
        } else if (std::isalpha(c) || c == '_') {
            size_t end = i;
            while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
            words.push_back(sql.substr(i, end - i));
            i = end;
        } else if (c == '*' || c == ',' || c == '(' || c == ')') {
            words.push_back(std::string(1, static_cast<char>(c)));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

bool IsWord(const std::string& w, const char* keyword) { return CString(w.c_str()).CompareNoCase(keyword) == 0; }
bool IsName(const std::string& w) {
    return !w.empty() && (w[0] == '[' || std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_') &&
           !IsWord(w, "FROM") && !IsWord(w, "SELECT");
}

// The cursor of the driver, its Yes/No values read as Access keeps them.
class CJetFileLink : public CDbConnection {
public:
    CJetFileLink(std::shared_ptr<CDbConnection> driver, CString file, std::vector<CString> tables)
        : m_driver(std::move(driver)), m_file(file), m_tables(std::move(tables)) {}
    long Execute(const std::string&, const CDBParams&) override { ThrowJetFileError(JET_FILE_READ_ONLY_TEXT, "HY000"); }
    std::unique_ptr<CDbCursor> Query(const std::string& sql, const CDBParams& params) override {
        CString reason, table;
        if (!IsSupportedJetFileRead(sql, reason, &table)) Refuse(reason);
        if (!params.empty()) Refuse("a query with parameters is not read here");
        // The driver says no more than that it could not parse a query of a missing table.
        bool known = false;
        for (const CString& t : m_tables) known = known || t.CompareNoCase(table) == 0;
        if (!known) ThrowJetFileError("The Access file " + m_file + " has no table " + table + ".", "42S02");
        return m_driver->Query(sql, params);
    }
    bool QueryReadOnly(const std::string& sql, CDBValue& value) override {
        auto cursor = Query(sql, {});
        return FetchFirstValue(*cursor, value);
    }
    // Nothing is ever written, so a transaction has nothing to keep or undo.
    void BeginTrans() override {}
    void CommitTrans() override {}
    void Rollback() override {}
    CString DbmsName() override { return "ACCESS"; }
    CString DatabaseName() override {
        CString name = m_file;
        if (name.GetLength() > 4 && name.Right(4).CompareNoCase(".mdb") == 0) name = name.Left(name.GetLength() - 4);
        return name;
    }

private:
    [[noreturn]] static void Refuse(const CString& reason) {
        ThrowJetFileError("This query cannot be run on an Access file from another program: " + reason + ".", "42000");
    }
    std::shared_ptr<CDbConnection> m_driver;
    CString m_file;
    std::vector<CString> m_tables;
};

// The tables the file's catalog lists: their names and definition pages.
void ReadCatalogTables(CDbConnection& driver, std::vector<CString>& names, std::vector<long>& pages) {
    auto cursor = driver.Query("SELECT Id, Type, Name FROM MSysObjects", {});
    cursor->SetReads({{DbColumnRead::Long}, {DbColumnRead::Long}, {DbColumnRead::Text}});
    std::vector<CDBValue> row;
    while (cursor->Fetch(row)) {
        if (row.size() != 3 || row[1].kind != CDBValue::Long || row[1].n != 1) continue;
        pages.push_back(static_cast<long>(row[0].n & 0xFFFFFF));
        names.push_back(CString(row[2].s.c_str()));
    }
}

}  // namespace

bool IsSupportedJetFileRead(const std::string& sql, CString& reason, CString* table) {
    reason = "only a SELECT of whole columns from one table, without conditions or order, is read here";
    std::vector<std::string> w;
    if (!SplitReadWords(sql, w) || w.size() < 4 || !IsWord(w[0], "SELECT")) return false;
    size_t i = 1;
    if (w[i] == "*") {
        ++i;
    } else if (IsWord(w[i], "count") && i + 3 < w.size() && w[i + 1] == "(" && w[i + 2] == "*" && w[i + 3] == ")") {
        i += 4;
    } else {
        for (;;) {
            if (i >= w.size() || !IsName(w[i])) return false;
            if (++i < w.size() && w[i] == ",") ++i;
            else break;
        }
    }
    if (i + 2 != w.size() || !IsWord(w[i], "FROM") || !IsName(w[i + 1])) return false;
    if (table) {
        const std::string& name = w[i + 1];
        *table = name[0] == '[' ? name.substr(1, name.size() - 2).c_str() : name.c_str();
    }
    reason.Empty();
    return true;
}

std::shared_ptr<CDbConnection> OpenJetFileConnection(const CString& file, DWORD loginTimeout,
                                                     const DWORD* queryTimeout) {
    CString path = file;
    path.Replace('\\', '/');
    if (path.Find(';') >= 0 || path.Find('{') >= 0 || path.Find('}') >= 0)
        ThrowJetFileError("The Access file's name holds a character the driver cannot take: " + path, "HY000");
    CString reason;
    // The driver reads a cut file without a word, giving fewer rows: its pages are checked first.
    if (!CheckJetFilePages(path, {}, reason))
        ThrowJetFileError("The Access file " + path + " is damaged or incomplete (" + reason + "); it cannot be read.",
                          "HY000");
    std::shared_ptr<CDbConnection> driver;
    try {
        driver = OpenOdbcConnection("DRIVER={MDBTools};DBQ=" + path + ";", CDatabase::openReadOnly, loginTimeout,
                                    queryTimeout, true);
    } catch (CDBException* e) {
        CString error = e->m_strError;
        e->Delete();
        error.Trim();
        ThrowJetFileError("The Access file " + path +
                              " cannot be opened through the mdbtools ODBC driver (package odbc-mdbtools): " + error,
                          "IM002");
    }
    std::vector<CString> tables;
    std::vector<long> pages;
    ReadCatalogTables(*driver, tables, pages);
    if (!CheckJetFilePages(path, pages, reason))
        ThrowJetFileError("The Access file " + path + " is damaged or incomplete (" + reason + "); it cannot be read.",
                          "HY000");
    return std::make_shared<CJetFileLink>(driver, path, std::move(tables));
}
