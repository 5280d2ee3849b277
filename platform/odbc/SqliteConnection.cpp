// A CDatabase connection to an embedded site file through SQLite's own C API:
// WAL, a busy time-out, normal sync, temporary storage in memory and the Jet
// functions; statements kept prepared per connection; errors in the shape the
// SQLite3 ODBC driver gives them (state HY000, SQLite's result code as the
// native code, the message with the code in brackets).
#include "platform/odbc/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "platform/odbc/ConnectString.h"
#include "platform/odbc/ReadOnlyQuery.h"
#include "platform/odbc/SqliteNumberText.h"
#include "platform/odbc/sqlite/JetFunctions.h"

namespace {

const short kSqlError = -1;

[[noreturn]] void ThrowSqlite(int rc, const CString& message) {
    CString text, state;
    text.Format("%s (%d)\n", message.GetString(), rc & 0xFF);
    state.Format("State:HY000,Native:%d,Origin:[SQLite]\n", rc & 0xFF);
    throw new CDBException(kSqlError, text, state);
}

[[noreturn]] void ThrowSqlite(sqlite3* db, int rc) { ThrowSqlite(rc, sqlite3_errmsg(db)); }

// The driver's own errors: its text alone, with its native code.
[[noreturn]] void ThrowDriverError(const char* message, int native) {
    CString state;
    state.Format("State:HY000,Native:%d,Origin:[SQLite]\n", native);
    throw new CDBException(kSqlError, CString(message) + "\n", state);
}

bool IsOn(const CString& value) {
    CString v = value;
    v.Trim();
    return v == "1" || v.CompareNoCase("yes") == 0 || v.CompareNoCase("true") == 0 || v.CompareNoCase("on") == 0;
}

// The number at the start of a text as the SQLite3 driver reads one; false when
// the text does not start with one (the driver then gives NULL).
bool StartsWithNumber(const char* s) {
    while (*s == ' ' || *s == '\t') ++s;
    if (*s == '+' || *s == '-') ++s;
    if (*s == '.') ++s;
    return std::isdigit(static_cast<unsigned char>(*s)) != 0;
}

class CSqliteLink;

// A query's rows, read straight from the statement.
class CSqliteCursor : public CDbCursor {
public:
    CSqliteCursor(std::shared_ptr<CSqliteLink> link, sqlite3_stmt* st, bool cached);
    ~CSqliteCursor() override;
    int ColumnCount() override { return sqlite3_column_count(m_st); }
    CString ColumnName(int column) override {
        const char* name = sqlite3_column_name(m_st, column);
        return name ? name : "";
    }
    void SetReads(const std::vector<DbColumnRead>& reads) override {
        m_reads = reads;
        m_reads.resize(static_cast<size_t>(ColumnCount()));
    }
    bool Fetch(std::vector<CDBValue>& row) override;
    // Reads the remaining rows into memory and lets go of the statement, so
    // that the connection's read snapshot ends and a write can wait its turn.
    void Detach();

private:
    bool Step(std::vector<CDBValue>& row);
    void Finish();
    std::shared_ptr<CSqliteLink> m_link;
    sqlite3_stmt* m_st;
    bool m_cached;
    bool m_done = false;
    std::vector<DbColumnRead> m_reads;
    std::deque<std::vector<CDBValue>> m_buffered;
};

class CSqliteLink : public CDbConnection {
public:
    CSqliteLink(sqlite3* db, CString file) : m_db(db), m_file(std::move(file)) {}
    ~CSqliteLink() override {
        for (auto& [sql, entry] : m_cache) sqlite3_finalize(entry.st);
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }

    long Execute(const std::string& sql, const CDBParams& params) override {
        // SQLite rolls a transaction back whole on some errors (a full disk, a
        // trigger's RAISE(ROLLBACK)); a later write of it would be stored on its own.
        if (m_inTransaction && sqlite3_get_autocommit(m_db))
            ThrowSqlite(SQLITE_ABORT, "the transaction was rolled back by the database; the statement was not run");
        bool cached = false;
        sqlite3_stmt* st = Acquire(sql, !params.empty() || IsSavepointStatement(sql), cached);
        if (!st) return 0;
        sqlite3_int64 before = sqlite3_total_changes64(m_db);
        int rc = SQLITE_OK;
        try {
            Bind(st, params, SQLITE_STATIC);
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        } catch (...) {
            Release(st, cached);
            throw;
        }
        if (rc == SQLITE_BUSY && DetachReaders()) {
            sqlite3_reset(st);
            rc = sqlite3_step(st);
            while (rc == SQLITE_ROW) rc = sqlite3_step(st);
        }
        if (rc != SQLITE_DONE) {
            CString message = sqlite3_errmsg(m_db);
            Release(st, cached);
            ThrowSqlite(rc, message);
        }
        Release(st, cached);
        return static_cast<long>(sqlite3_total_changes64(m_db) - before);
    }

    std::unique_ptr<CDbCursor> Query(const std::string& sql, const CDBParams& params) override {
        bool cached = false;
        sqlite3_stmt* st = Acquire(sql, !params.empty(), cached);
        if (!st) ThrowSqlite(SQLITE_MISUSE, "the statement is empty");
        try {
            Bind(st, params, SQLITE_TRANSIENT);
        } catch (...) {
            Release(st, cached);
            throw;
        }
        auto self = std::static_pointer_cast<CSqliteLink>(shared_from_this());
        return std::make_unique<CSqliteCursor>(self, st, cached);
    }

    // The statement is checked by SQLite itself: one that could write is not
    // run. While it runs, a progress handler ends it at its time and no text or
    // blob may grow past the value bound.
    std::unique_ptr<CDbCursor> QueryReadOnly(const std::string& sql, const CDBParams& params,
                                             size_t rowsWanted) override {
        bool cached = false;
        sqlite3_stmt* st = Acquire(sql, false, cached);
        if (!st) ThrowSqlite(SQLITE_MISUSE, "the statement is empty");
        if (!sqlite3_stmt_readonly(st)) {
            Release(st, cached);
            ThrowDriverError("the statement could write to the database", -1);
        }
        try {
            Bind(st, params, SQLITE_TRANSIENT);
        } catch (...) {
            Release(st, cached);
            throw;
        }
        const CReadOnlyQueryBounds& bounds = GetReadOnlyQueryBounds();
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(bounds.milliseconds);
        m_timedOut = false;
        sqlite3_progress_handler(m_db, 1000, &CSqliteLink::OnProgress, this);
        const int length =
            sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, static_cast<int>(std::min<size_t>(bounds.valueBytes, 0x7FFFFFFF)));
        auto self = std::static_pointer_cast<CSqliteLink>(shared_from_this());
        auto end = [self, length] {
            sqlite3_progress_handler(self->m_db, 0, nullptr, nullptr);
            sqlite3_limit(self->m_db, SQLITE_LIMIT_LENGTH, length);
        };
        std::unique_ptr<CDbCursor> rows;
        try {
            rows = std::make_unique<CSqliteCursor>(self, st, cached);
        } catch (...) {
            end();
            throw;
        }
        return std::make_unique<CReadOnlyRows>(std::move(rows), rowsWanted, end, [self] { return self->m_timedOut; });
    }

    static int OnProgress(void* link) {
        auto* self = static_cast<CSqliteLink*>(link);
        if (std::chrono::steady_clock::now() < self->m_deadline) return 0;
        self->m_timedOut = true;
        return 1;
    }

    // IMMEDIATE: the write lock is taken (waiting out the busy time-out) before
    // anything is read, so a transaction never fails later on a snapshot that
    // another program has moved past.
    void BeginTrans() override {
        Run("BEGIN IMMEDIATE");
        m_inTransaction = true;
    }
    void CommitTrans() override {
        Run("COMMIT");
        m_inTransaction = false;
    }
    void Rollback() override {
        m_inTransaction = false;
        if (!sqlite3_get_autocommit(m_db)) Run("ROLLBACK");
    }
    CString DbmsName() override { return "SQLite"; }
    CString DatabaseName() override { return m_file; }

    // SAVEPOINT, RELEASE and ROLLBACK TO carry no values and run once for each
    // imported order: they are kept prepared too.
    static bool IsSavepointStatement(const std::string& sql) {
        return sql.starts_with("SAVEPOINT ") || sql.starts_with("RELEASE SAVEPOINT ") ||
               sql.starts_with("ROLLBACK TO SAVEPOINT ");
    }

    // A prepared statement: from the connection's cache when asked and free, else
    // new. Statements with parameters are kept (one without them carries its own
    // values and seldom runs twice).
    sqlite3_stmt* Acquire(const std::string& sql, bool cache, bool& cached) {
        cached = false;
        if (cache) {
            auto it = m_cache.find(sql);
            if (it != m_cache.end() && !it->second.inUse) {
                it->second.inUse = true;
                it->second.lastUse = ++m_nUses;
                cached = true;
                return it->second.st;
            }
        }
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()),
                                    cache ? SQLITE_PREPARE_PERSISTENT : 0, &st, &tail);
        if (rc != SQLITE_OK) ThrowSqlite(m_db, rc);
        while (tail && (std::isspace(static_cast<unsigned char>(*tail)) || *tail == ';')) ++tail;
        if (tail && *tail) {
            sqlite3_finalize(st);
            ThrowDriverError("only one SQL statement allowed", -1);
        }
        if (!st || !cache) return st;
        if (m_cache.count(sql)) return st;  // the cached one is in use: this one is for once
        if (m_cache.size() >= kCacheSize) Evict();
        Entry& entry = m_cache[sql];
        entry = {st, true, ++m_nUses};
        m_byStatement[st] = &entry;
        cached = true;
        return st;
    }
    void Release(sqlite3_stmt* st, bool cached) {
        if (!cached) {
            sqlite3_finalize(st);
            return;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        auto it = m_byStatement.find(st);
        if (it != m_byStatement.end()) it->second->inUse = false;
    }
    sqlite3* Handle() const { return m_db; }
    void AddReader(CSqliteCursor* c) { m_readers.push_back(c); }
    void RemoveReader(CSqliteCursor* c) { std::erase(m_readers, c); }

private:
    struct Entry {
        sqlite3_stmt* st;
        bool inUse;
        unsigned long long lastUse;
    };
    // Enough for every statement of an order import and of a list fill at once.
    static constexpr size_t kCacheSize = 256;

    // The statement unused for longest goes (none while every one is in use).
    void Evict() {
        auto oldest = m_cache.end();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            if (!it->second.inUse && (oldest == m_cache.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == m_cache.end()) return;
        m_byStatement.erase(oldest->second.st);
        sqlite3_finalize(oldest->second.st);
        m_cache.erase(oldest);
    }
    void Bind(sqlite3_stmt* st, const CDBParams& params, sqlite3_destructor_type lifetime) {
        int count = sqlite3_bind_parameter_count(st);
        for (size_t i = 0; i < params.size() && static_cast<int>(i) < count; ++i) {
            const CDBValue& v = params[i];
            int n = static_cast<int>(i + 1);
            int rc;
            switch (v.kind) {
            case CDBValue::Long: rc = sqlite3_bind_int64(st, n, v.n); break;
            case CDBValue::Double: rc = sqlite3_bind_double(st, n, v.d); break;
            case CDBValue::Text:
            case CDBValue::Timestamp:
                // Byte-exact with its length: a NUL inside the text is kept.
                rc = sqlite3_bind_text64(st, n, v.s.data(), v.s.size(), lifetime, SQLITE_UTF8);
                break;
            default: rc = sqlite3_bind_null(st, n); break;
            }
            if (rc != SQLITE_OK) ThrowSqlite(m_db, rc);
        }
    }
    void Run(const char* sql) {
        int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_BUSY && DetachReaders()) rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) ThrowSqlite(m_db, rc);
    }
    // A write found the file busy while forward-only reads of this connection
    // hold an older snapshot: it cannot wait for a lock it would never get.
    // The readers take the rest of their rows into memory and end their
    // statements; false when there were none (the write then fails as busy).
    bool DetachReaders() {
        if (m_readers.empty() || !sqlite3_get_autocommit(m_db)) return false;
        std::vector<CSqliteCursor*> readers = m_readers;
        for (CSqliteCursor* c : readers) c->Detach();
        return true;
    }

    sqlite3* m_db;
    CString m_file;
    std::unordered_map<std::string, Entry> m_cache;
    std::unordered_map<sqlite3_stmt*, Entry*> m_byStatement;  // entries stay put in their map
    unsigned long long m_nUses = 0;
    std::vector<CSqliteCursor*> m_readers;  // cursors with a statement still running
    bool m_inTransaction = false;           // between BeginTrans and its end
    // The end of the running read-only query's time, and whether it was reached.
    std::chrono::steady_clock::time_point m_deadline;
    bool m_timedOut = false;
};

CSqliteCursor::CSqliteCursor(std::shared_ptr<CSqliteLink> link, sqlite3_stmt* st, bool cached)
    : m_link(std::move(link)), m_st(st), m_cached(cached) {
    m_link->AddReader(this);
}

CSqliteCursor::~CSqliteCursor() { Finish(); }

void CSqliteCursor::Finish() {
    if (!m_st) return;
    m_link->RemoveReader(this);
    m_link->Release(m_st, m_cached);
    m_st = nullptr;
}

void CSqliteCursor::Detach() {
    std::vector<CDBValue> row;
    while (Step(row)) m_buffered.push_back(std::move(row));
}

bool CSqliteCursor::Fetch(std::vector<CDBValue>& row) {
    if (!m_buffered.empty()) {
        row = std::move(m_buffered.front());
        m_buffered.pop_front();
        return true;
    }
    return Step(row);
}

bool CSqliteCursor::Step(std::vector<CDBValue>& row) {
    if (m_done || !m_st) return false;
    int rc = sqlite3_step(m_st);
    if (rc == SQLITE_DONE) {
        m_done = true;
        Finish();
        return false;
    }
    if (rc != SQLITE_ROW) {
        CString message = sqlite3_errmsg(m_link->Handle());
        m_done = true;
        Finish();
        ThrowSqlite(rc, message);
    }
    size_t columns = m_reads.size();
    row.resize(columns);
    for (size_t c = 0; c < columns; ++c) {
        const int i = static_cast<int>(c);
        const DbColumnRead& r = m_reads[c];
        CDBValue& v = row[c];
        v.truncated = false;
        // One call per column; each connection serves one thread at a time.
        sqlite3_value* value = sqlite3_column_value(m_st, i);
        int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL) {
            v.kind = CDBValue::Null;
            continue;
        }
        switch (r.as) {
        case DbColumnRead::Long:
        case DbColumnRead::RowId:
            if (type == SQLITE_INTEGER) {
                v.kind = CDBValue::Long;
                v.n = sqlite3_value_int64(value);
            } else if (type == SQLITE_FLOAT) {
                double d = sqlite3_value_double(value);
                v.kind = CDBValue::Long;
                v.n = d >= 9.2e18 ? INT64_MAX : d <= -9.2e18 ? INT64_MIN : static_cast<long long>(d);
            } else {
                const char* s = reinterpret_cast<const char*>(sqlite3_value_text(value));
                if (type == SQLITE_BLOB || !s || !StartsWithNumber(s)) {
                    v.kind = CDBValue::Null;
                    break;
                }
                errno = 0;
                v.kind = CDBValue::Long;
                v.n = std::strtoll(s, nullptr, 10);
            }
            break;
        case DbColumnRead::Double:
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                const char* s = reinterpret_cast<const char*>(sqlite3_value_text(value));
                if (type == SQLITE_BLOB || !s || !StartsWithNumber(s)) {
                    v.kind = CDBValue::Null;
                    break;
                }
            }
            v.kind = CDBValue::Double;
            v.d = sqlite3_value_double(value);
            break;
        case DbColumnRead::Text:
        case DbColumnRead::Timestamp: {
            v.kind = r.as == DbColumnRead::Timestamp ? CDBValue::Timestamp : CDBValue::Text;
            if (type == SQLITE_INTEGER) {
                SqliteIntegerText(sqlite3_value_int64(value), v.s);
            } else if (type != SQLITE_FLOAT || !SqliteRealText(sqlite3_value_double(value), v.s)) {
                const char* s = reinterpret_cast<const char*>(sqlite3_value_text(value));
                v.s.assign(s ? s : "", static_cast<size_t>(sqlite3_value_bytes(value)));
            }
            if (r.maxChars > 0 && r.as == DbColumnRead::Text) v.truncated = CutToCharacters(v.s, r.maxChars);
            break;
        }
        }
    }
    return true;
}

}  // namespace

SqliteOpenOptions SqliteOptionsFromConnect(const CString& connect) {
    SqliteOpenOptions o;
    o.file = GetConnectValue(connect, "Database");
    if (o.file.IsEmpty()) o.file = GetConnectValue(connect, "DBQ");
    o.file.Replace('\\', '/');
    CString timeout = GetConnectValue(connect, "Timeout");
    if (!timeout.IsEmpty()) o.busyTimeoutMs = atoi(timeout);
    CString journal = GetConnectValue(connect, "JournalMode");
    if (!journal.IsEmpty()) o.journalMode = journal;
    CString sync = GetConnectValue(connect, "SyncPragma");
    if (!sync.IsEmpty()) o.syncPragma = sync;
    o.readOnly = IsOn(GetConnectValue(connect, "ReadOnly"));
    o.noCreate = IsOn(GetConnectValue(connect, "NoCreat"));
    o.foreignKeys = IsOn(GetConnectValue(connect, "FKSupport"));
    return o;
}

std::shared_ptr<CDbConnection> OpenSqliteConnection(const SqliteOpenOptions& options) {
    // A connection serves one thread at a time (its statement cache is not
    // locked either), so SQLite's own lock around every call is left out.
    int flags =
        SQLITE_OPEN_NOMUTEX |
        (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (options.noCreate ? 0 : SQLITE_OPEN_CREATE));
    sqlite3* db = nullptr;
    int rc = options.file.IsEmpty() ? SQLITE_CANTOPEN : sqlite3_open_v2(options.file, &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (db) sqlite3_close(db);
        ThrowDriverError("connect failed", rc);
    }
    sqlite3_busy_timeout(db, options.busyTimeoutMs > 0 ? options.busyTimeoutMs : 0);
    RegisterJetFunctions(db);
    auto pragma = [db](const CString& sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    auto word = [](const CString& s) {
        for (char c : s.str())
            if (!std::isalnum(static_cast<unsigned char>(c))) return false;
        return !s.IsEmpty();
    };
    if (!options.readOnly && word(options.journalMode)) pragma("PRAGMA journal_mode=" + options.journalMode);
    if (word(options.syncPragma)) pragma("PRAGMA synchronous=" + options.syncPragma);
    if (options.foreignKeys) pragma("PRAGMA foreign_keys=ON");
    // Savepoint journals in memory: an order's savepoint otherwise writes every
    // page it changes to a temporary file first.
    pragma("PRAGMA temp_store=MEMORY");
    return std::make_shared<CSqliteLink>(db, options.file);
}
