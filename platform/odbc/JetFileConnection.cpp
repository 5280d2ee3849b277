// A CDatabase connection to an Access file of another program, read-only
// through the mdbtools ODBC driver. Statements run on a private SQLite copy of
// the tables they name.
#include "platform/odbc/JetFileConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/odbc/JetFile.h"
#include "platform/odbc/JetSql.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/SqliteConnection.h"

namespace {

const short kSqlError = -1;

// Throws a CDBException by pointer, so whoever catches it owns it and must call Delete. The
// function does not return, which lets callers go on without a return statement but also means
// they must release raw handles before calling it.
[[noreturn]] void ThrowJetFileError(const CString& message, const char* state) {
    throw new CDBException(kSqlError, message + "\n",
                           CString("State:") + state + ",Native:0,Origin:[TVLO][Access file]\n");
}

// One word of a statement outside its literals: a name (bare, or bracketed
// without its brackets), a literal, or any other single character.
struct SqlWord {
    // A Mark holds exactly one byte, which is why IsMark looks only at text[0].
    enum Kind { Bare, Bracketed, Literal, Mark } kind;
    std::string text;
};

// White space is dropped and literals stay whole, so a FROM inside a quoted text is never taken
// for a keyword. "SELECT * FROM [My Table] t" gives Bare SELECT, Mark *, Bare FROM, Bracketed My
// Table, Bare t.
std::vector<SqlWord> SplitWords(const std::string& sql) {
    std::vector<SqlWord> words;
    ForEachSqlPart(CString(sql), [&](SqlPart part, const std::string& text) {
        if (part == SqlPart::Literal) {
            words.push_back({SqlWord::Literal, text});
            return;
        }
        if (part == SqlPart::Name) {
            words.push_back({SqlWord::Bracketed, text.size() >= 2 ? text.substr(1, text.size() - 2) : text});
            return;
        }
        // Bytes from 0x80 up count as name characters, so a UTF-8 letter is not torn out of its
        // name. A dot is not one: a.id becomes three words.
        auto nameChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
        for (size_t i = 0; i < text.size();) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (std::isspace(c)) {
                ++i;
            } else if (nameChar(c)) {
                size_t end = i;
                while (end < text.size() && nameChar(static_cast<unsigned char>(text[end]))) ++end;
                words.push_back({SqlWord::Bare, text.substr(i, end - i)});
                i = end;
            } else {
                words.push_back({SqlWord::Mark, std::string(1, static_cast<char>(c))});
                ++i;
            }
        }
    });
    return words;
}

// Only a bare word can be a keyword, so a table called [From] or [Join] remains a name.
bool IsKeyword(const SqlWord& w, const char* keyword) {
    return w.kind == SqlWord::Bare && CString(w.text.c_str()).CompareNoCase(keyword) == 0;
}
// The bounds check is part of the test, so callers may pass an index at or past the end.
bool IsMark(const std::vector<SqlWord>& w, size_t i, char mark) {
    return i < w.size() && w[i].kind == SqlWord::Mark && w[i].text[0] == mark;
}

// A bare word after a table that ends its reference rather than naming an alias.
bool EndsTableReference(const SqlWord& w) {
    for (const char* k : {"WHERE", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "JOIN", "ON", "ORDER", "GROUP",
                          "HAVING", "UNION", "IN", "AS"})
        if (IsKeyword(w, k)) return true;
    return false;
}

}  // namespace

// Gives each table once, in order of first appearance and in the spelling first met, ignoring
// case. "FROM Orders AS o, Items i INNER JOIN orders ON ..." gives Orders and Items: the comma
// leads to Items, and the JOIN finds orders already listed.
std::vector<CString> GetStatementTables(const std::string& sql) {
    const std::vector<SqlWord> w = SplitWords(sql);
    std::vector<CString> tables;
    auto add = [&](const std::string& name) {
        for (const CString& t : tables)
            if (t.CompareNoCase(name.c_str()) == 0) return;
        tables.push_back(CString(name.c_str()));
    };
    // The scan moves on one word at a time and does not jump to j, so a FROM or JOIN inside a
    // sub-query is met in its own turn.
    for (size_t i = 0; i < w.size(); ++i) {
        const bool from = IsKeyword(w[i], "FROM");
        if (!from && !IsKeyword(w[i], "JOIN")) continue;
        size_t j = i + 1;
        for (;;) {
            while (IsMark(w, j, '(')) ++j;
            // A sub-query: its own FROM names its tables.
            if (j >= w.size() || IsKeyword(w[j], "SELECT")) break;
            // A literal or a mark where a name should stand ends this reference without adding
            // anything.
            if (w[j].kind != SqlWord::Bare && w[j].kind != SqlWord::Bracketed) break;
            add(w[j].text);
            ++j;
            if (j < w.size() && IsKeyword(w[j], "AS")) ++j;
            // A bracketed word here is an alias even when it spells a keyword, such as [Order]; a
            // bare ORDER ends the reference instead.
            if (j < w.size() &&
                (w[j].kind == SqlWord::Bracketed || (w[j].kind == SqlWord::Bare && !EndsTableReference(w[j]))))
                ++j;
            while (IsMark(w, j, ')')) ++j;
            // FROM a, b: a list of tables.
            if (!from || !IsMark(w, j, ',')) break;
            ++j;
        }
    }
    return tables;
}

namespace {

// The type of a copied column: the site's rules for the Jet type the driver reports.
const char* CopyColumnType(int sqlType) {
    // These names decide how SQLite stores the text values that CopyTable inserts. INTEGER and
    // REAL columns turn "12" into a number, while a date text stays text in a DATETIME column.
    // Type 0, for an engine that does not say, falls to the default, whose NOCASE makes
    // comparisons ignore the case of ASCII letters.
    switch (sqlType) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: return "INTEGER";
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL: return "REAL";
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP: return "DATETIME";
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return "BLOB";
    default: return "TEXT COLLATE NOCASE";
    }
}
// Asks CopyColumnType instead of keeping a second list, so the columns declared DATETIME are
// exactly those whose texts are normalised.
bool IsDateType(int sqlType) { return std::strcmp(CopyColumnType(sqlType), "DATETIME") == 0; }

// A date as the site keeps it and the translated #date# literals compare with:
// "YYYY-MM-DD HH:MM:SS". The driver's text stays when it is no date.
void NormaliseDate(std::string& text) {
    // Tries year-month-day first, then month/day/year. The test y > 31 keeps "05-03-2021" from
    // being read as year 5; it fits neither form and is left as it is.
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    size_t time = text.find(' ');
    if (std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) == 3 && y > 31) {
    } else if (std::sscanf(text.c_str(), "%d/%d/%d", &m, &d, &y) == 3) {
        // Two-digit years split at 30: "03/05/29" becomes 2029 and "03/05/30" becomes 1930.
        if (y < 100) y += y < 30 ? 2000 : 1900;
    } else {
        return;
    }
    // Parts of the time that are missing stay 0, so "03/05/21" ends as "2021-03-05 00:00:00" and
    // "2021-03-05 14:30" as "2021-03-05 14:30:00".
    if (time != std::string::npos) std::sscanf(text.c_str() + time, "%d:%d:%d", &hh, &mm, &ss);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hh, mm, ss);
    text = buf;
}

// A double quote inside the name is doubled, as SQLite expects: a"b becomes "a""b".
std::string QuoteSqliteName(const CString& name) {
    std::string r = "\"";
    for (char c : name.str()) {
        r += c;
        if (c == '"') r += '"';
    }
    return r + "\"";
}

// The link of a CDatabase to the file: writes are refused; a read copies the
// tables it names, once per connection, into a private SQLite file and runs
// there through the translator.
class CJetFileLink : public CDbConnection {
public:
    CJetFileLink(std::shared_ptr<CDbConnection> driver, CString file, std::vector<CString> tables)
        : m_driver(std::move(driver)), m_file(file), m_tables(std::move(tables)) {}
    ~CJetFileLink() override { DropCopy(); }
    long Execute(const std::string&, const CDBParams&) override { ThrowJetFileError(JET_FILE_READ_ONLY_TEXT, "HY000"); }
    // The lambda reads m_copy only when OnCopy calls it, after Prepare has made sure that the copy
    // is open; before that m_copy may be null.
    std::unique_ptr<CDbCursor> Query(const std::string& sql, const CDBParams& params) override {
        return OnCopy(sql, [&](const std::string& statement) { return m_copy->Query(statement, params); });
    }
    std::unique_ptr<CDbCursor> QueryReadOnly(const std::string& sql, const CDBParams& params,
                                             size_t rowsWanted) override {
        return OnCopy(
            sql, [&](const std::string& statement) { return m_copy->QueryReadOnly(statement, params, rowsWanted); });
    }
    // Nothing is ever written, so a transaction has nothing to keep or undo.
    void BeginTrans() override {}
    void CommitTrans() override {}
    void Rollback() override {}
    // Holds none of the engine names CDatabase::OpenEx looks for, so the target there stays Jet.
    // Translation for SQLite is done in Prepare, which needs the statement still in Access SQL.
    CString DbmsName() override { return "ACCESS"; }
    CString DatabaseName() override {
        CString name = m_file;
        if (name.GetLength() > 4 && name.Right(4).CompareNoCase(".mdb") == 0) name = name.Left(name.GetLength() - 4);
        return name;
    }

private:
    template <class Run>
    auto OnCopy(const std::string& sql, Run&& run) -> decltype(run(sql)) {
        // Prepare must come first, as it opens the copy and fills in the tables. The try covers
        // only the start of the query; an error in a later Fetch is raised after it has ended and
        // does not drop the copy here.
        const std::string& statement = Prepare(sql);
        try {
            return run(statement);
        } catch (...) {
            DropCopy();
            throw;
        }
    }
    // The statement for the copy, with every table it names copied; any failure
    // removes the copy whole.
    const std::string& Prepare(const std::string& sql) {
        // The refusal comes before the try, so a statement that is not a read leaves tables copied
        // earlier in place for the next one.
        CString reason;
        if (!IsReadOnlySelect(CString(sql), reason))
            ThrowJetFileError(JET_FILE_READ_ONLY_TEXT " (" + reason + ")", "HY000");
        try {
            const std::vector<std::string>& statements = TranslateJetSqlCached(sql, SqlTarget::Sqlite);
            if (statements.size() != 1) ThrowJetFileError("The query is not one statement.", "42000");
            for (const CString& named : GetStatementTables(sql)) {
                const CString* table = nullptr;
                // The catalog's spelling replaces the statement's, so "orders" and "ORDERS" both
                // lead to the same table and it is copied once. The pointer stays valid because
                // m_tables does not change after construction.
                for (const CString& t : m_tables)
                    if (t.CompareNoCase(named) == 0) table = &t;
                if (!table) ThrowJetFileError("The Access file " + m_file + " has no table " + named + ".", "42S02");
                if (!m_copied.count(Upper(*table).str())) CopyTable(*table);
            }
            // A statement without tables, such as SELECT 1, copies nothing but still needs a
            // connection to run on.
            if (!m_copy) OpenCopy();
            return statements[0];
        } catch (...) {
            DropCopy();
            throw;
        }
    }
    void OpenCopy() {
        // The copy holds the file's data: a folder and a file that only the user may open.
        m_folder = CreatePrivateTempFolder("jet-copy", GetRuntimeFolder());
        if (m_folder.IsEmpty() || ::chmod(m_folder, 0700) != 0)
            ThrowJetFileError("No private folder could be made for reading the Access file " + m_file + ".", "HY000");
        CString file = m_folder + "tables.db";
        // O_EXCL makes the call fail if the name already exists, so the file is one made here. The
        // fchmod then sets the mode exactly, whatever the umask.
        int fd = ::open(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 || ::fchmod(fd, 0600) != 0) {
            if (fd >= 0) ::close(fd);
            ThrowJetFileError("No private file could be made for reading the Access file " + m_file + ".", "HY000");
        }
        ::close(fd);
        // Recorded before the engine opens the file, so that DropCopy deletes it even when
        // OpenSqliteConnection throws.
        m_copyFile = file;
        SqliteOpenOptions options;
        options.file = file;
        // The file already exists with its narrow mode; the engine must use that one and not
        // create another.
        options.noCreate = true;
        // No journal beside it: the copy is made again after any failure.
        options.journalMode = "MEMORY";
        options.syncPragma = "OFF";
        m_copy = OpenSqliteConnection(options);
    }
    // Copies the whole table whatever columns or conditions the statement has, because later
    // statements on this connection reuse it.
    void CopyTable(const CString& table) {
        auto cursor = m_driver->Query("SELECT * FROM [" + table.str() + "]", {});
        const int columns = cursor->ColumnCount();
        std::vector<bool> dates(static_cast<size_t>(columns));
        std::string create = "CREATE TABLE " + QuoteSqliteName(table) + " (";
        std::string insert = "INSERT INTO " + QuoteSqliteName(table) + " VALUES (";
        // Builds both statements in the driver's column order. Columns Id (SQL_INTEGER) and Day
        // (SQL_TYPE_DATE) of table T give CREATE TABLE "T" ("Id" INTEGER, "Day" DATETIME) and
        // INSERT INTO "T" VALUES (?, ?).
        for (int c = 0; c < columns; ++c) {
            const int type = cursor->ColumnType(c);
            dates[static_cast<size_t>(c)] = IsDateType(type);
            create += (c ? ", " : "") + QuoteSqliteName(cursor->ColumnName(c)) + " " + CopyColumnType(type);
            insert += c ? ", ?" : "?";
        }
        create += ")";
        insert += ")";
        // Every value as text: the columns' types make numbers of the numbers.
        cursor->SetReads(std::vector<DbColumnRead>(static_cast<size_t>(columns)));
        if (!m_copy) OpenCopy();
        // One transaction for the table and its rows spares SQLite a commit for every row.
        m_copy->BeginTrans();
        try {
            m_copy->Execute(create, {});
            std::vector<CDBValue> row;
            while (cursor->Fetch(row)) {
                for (size_t c = 0; c < row.size(); ++c)
                    if (dates[c] && row[c].kind == CDBValue::Text) NormaliseDate(row[c].s);
                // The fetched row serves directly as the parameters: its values stand in the same
                // order as the placeholders.
                m_copy->Execute(insert, row);
            }
            m_copy->CommitTrans();
        } catch (CDBException* e) {
            // The text is taken before Delete, which ends the exception's life. No rollback is
            // needed, as the new exception makes Prepare drop the whole copy.
            CString error = e->m_strError;
            e->Delete();
            error.Trim();
            ThrowJetFileError(
                "The table " + table + " of the Access file " + m_file + " could not be copied for reading: " + error,
                "HY000");
        }
        // Marked only after the commit, so a table whose copying failed is not taken as present.
        m_copied.insert(Upper(table).str());
    }
    // The order matters: the connection is given up first, then the files are unlinked, and the
    // folder goes last because rmdir removes only an empty one. Repeated calls do nothing more,
    // since the emptied names skip both steps.
    void DropCopy() {
        m_copy.reset();
        m_copied.clear();
        if (!m_copyFile.IsEmpty()) {
            for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink(m_copyFile + suffix);
            m_copyFile.Empty();
        }
        if (!m_folder.IsEmpty()) {
            ::rmdir(m_folder);
            m_folder.Empty();
        }
    }
    static CString Upper(const CString& s) {
        CString u = s;
        u.MakeUpper();
        return u;
    }

    std::shared_ptr<CDbConnection> m_driver;
    CString m_file;
    std::vector<CString> m_tables;
    // Null until the first read and again after DropCopy.
    std::shared_ptr<CDbConnection> m_copy;
    CString m_folder;
    CString m_copyFile;
    // Upper-case names of the tables now in m_copy. It must be cleared together with the copy, or
    // Prepare would skip a table that is no longer there.
    std::set<std::string> m_copied;
};

// The tables the file's catalog lists: their names and definition pages.
void ReadCatalogTables(CDbConnection& driver, std::vector<CString>& names, std::vector<long>& pages) {
    auto cursor = driver.Query("SELECT Id, Type, Name FROM MSysObjects", {});
    // One entry per column, in the order of the SELECT list.
    cursor->SetReads({{DbColumnRead::Long}, {DbColumnRead::Long}, {DbColumnRead::Text}});
    std::vector<CDBValue> row;
    while (cursor->Fetch(row)) {
        if (row.size() != 3 || row[1].kind != CDBValue::Long || row[1].n != 1) continue;
        // The low 24 bits of the Id are the page of the table's definition: -2147483646 is
        // 0x80000002 and gives page 2.
        pages.push_back(static_cast<long>(row[0].n & 0xFFFFFF));
        names.push_back(CString(row[2].s.c_str()));
    }
}

}  // namespace

// The steps build on each other: the path is checked before it enters a connect string, the pages
// before the driver opens the file, and the catalog's tables once the driver can list them.
std::shared_ptr<CDbConnection> OpenJetFileConnection(const CString& file, DWORD loginTimeout,
                                                     const DWORD* queryTimeout) {
    CString path = file;
    path.Replace('\\', '/');
    // In a connect string a semicolon ends a value and braces quote one, so such a path would not
    // reach the driver whole.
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
        // Any failure to open is reported with state IM002, whatever state the driver gave; the
        // driver's own text is kept at the end of the message.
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
    // The first check learns of tables from the data pages they own, so a table without data pages
    // can escape it. This one adds the definition pages that the catalog lists.
    if (!CheckJetFilePages(path, pages, reason))
        ThrowJetFileError("The Access file " + path + " is damaged or incomplete (" + reason + "); it cannot be read.",
                          "HY000");
    return std::make_shared<CJetFileLink>(driver, path, std::move(tables));
}
