// Compact and repair requests of the Access driver, carried out on the
// SQLite site files: each first keeps a backup, then VACUUM or an integrity
// check.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/File.h"
#include "platform/odbc/ConnectString.h"
#include "platform/odbc/JetFile.h"
#include "platform/odbc/JetFileConnection.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

// Carries out backup, repair and compact requests on SQLite files, and separately settles, checks
// and lists such files for a caller. Maintenance requests open files through OpenFile and collect
// their failure texts in this list, oldest first. BackupSiteDatabaseFile and a recognised
// RunAccessMaintenance request clear the list before they start, so GetInstallerError has to be
// asked before the next one. The settle, check and list functions leave the list alone and hand
// one text back through their reason argument.
std::vector<CString> g_installerErrors;

void AddError(const CString& text) { g_installerErrors.push_back(text); }

// The quoted (or bare) paths of a request value: "a b" "c" General.
std::vector<CString> SplitPaths(const CString& value) {
    std::vector<CString> out;
    int i = 0, n = value.GetLength();
    while (i < n) {
        while (i < n && value[i] == ' ') ++i;
        if (i >= n) break;
        CString part;
        if (value[i] == '"') {
            int close = value.Find('"', i + 1);
            // A missing closing quote makes the path run to the end of the text; i then becomes n
            // + 1, which still ends the loop.
            if (close < 0) close = n;
            part = value.Mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            int space = value.Find(' ', i);
            if (space < 0) space = n;
            part = value.Mid(i, space - i);
            i = space;
        }
        part.Replace('\\', '/');
        out.push_back(part);
    }
    return out;
}

// On success the caller owns *db and must close it. On failure the text is in the error list and
// *db is null.
bool OpenFile(const CString& path, sqlite3** db, int flags) {
    if (sqlite3_open_v2(path, db, flags, nullptr) == SQLITE_OK) {
        // Statements on this connection wait up to 30 seconds for a lock held by another
        // connection before they fail as busy.
        sqlite3_busy_timeout(*db, 30000);
        return true;
    }
    // SQLite usually hands out a handle even when the open fails. It holds the message, so the
    // text is read first and the handle closed after.
    AddError(CString("Cannot open ") + path + ": " + sqlite3_errmsg(*db));
    sqlite3_close(*db);
    *db = nullptr;
    return false;
}

// A consistent copy of a live database file (WAL included).
bool Backup(const CString& source, const CString& target) {
    if (access(source, F_OK) != 0) {
        AddError("The database " + source + " does not exist");
        return false;
    }
    sqlite3 *from = nullptr, *to = nullptr;
    if (!OpenFile(source, &from, SQLITE_OPEN_READONLY)) return false;
    // The old target goes only after the source has opened, so a source that cannot be opened
    // leaves an earlier backup in place.
    unlink(target);
    if (!OpenFile(target, &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        sqlite3_close(from);
        return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    // -1 copies all the pages in one call, and success is then SQLITE_DONE, not SQLITE_OK. If the
    // backup could not be set up, b is null and the error is kept by the target connection.
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(to);
    if (b) sqlite3_backup_finish(b);
    bool ok = rc == SQLITE_DONE;
    if (!ok) AddError(CString("The backup to ") + target + " failed: " + sqlite3_errstr(rc));
    sqlite3_close(to);
    sqlite3_close(from);
    // A partly written copy is removed so that it cannot be mistaken for a usable backup.
    if (!ok) unlink(target);
    return ok;
}

// Works on the file only once path + ".bak" has been written. The file is then checked, and its
// indexes are rebuilt only if the check found nothing.
bool Repair(const CString& path) {
    if (!Backup(path, path + ".bak")) return false;
    sqlite3* db = nullptr;
    if (!OpenFile(path, &db, SQLITE_OPEN_READWRITE)) return false;
    sqlite3_stmt* st = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        int rows = 0;
        ok = true;
        // The check returns the single row "ok", or one row for each problem; each problem becomes
        // its own entry in the error list.
        while (sqlite3_step(st) == SQLITE_ROW) {
            CString line = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (line != "ok") {
                ok = false;
                AddError(line);
            }
            ++rows;
        }
        // A check that fails before its first row leaves ok true with rows at 0, so no rows must
        // count as failure.
        ok = ok && rows > 0;
    } else {
        AddError(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    if (ok && sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr) != SQLITE_OK) {
        AddError(sqlite3_errmsg(db));
        ok = false;
    }
    sqlite3_close(db);
    return ok;
}

// Keeps source + ".bak" first and stops if that fails. An empty target, or one equal to the
// source, compacts the file in place; otherwise the result goes to target and the source keeps its
// content.
bool Compact(const CString& source, const CString& target) {
    if (!Backup(source, source + ".bak")) return false;
    sqlite3* db = nullptr;
    if (!OpenFile(source, &db, SQLITE_OPEN_READWRITE)) return false;
    bool inPlace = target.IsEmpty() || target == source;
    // %Q adds the single quotes and doubles those inside the path: it's.db becomes 'it''s.db'.
    char* sql = inPlace ? sqlite3_mprintf("VACUUM") : sqlite3_mprintf("VACUUM INTO %Q", target.GetString());
    // VACUUM INTO refuses a target that already exists and is not empty.
    if (!inPlace) unlink(target);
    char* error = nullptr;
    bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) AddError(CString("Compacting failed: ") + (error ? error : sqlite3_errmsg(db)));
    // Both texts were allocated by SQLite and must go back through sqlite3_free, which accepts
    // null.
    sqlite3_free(error);
    sqlite3_free(sql);
    sqlite3_close(db);
    return ok;
}

}  // namespace

// The list is cleared first, so the last entry belongs to this call. On success *reason is left
// unchanged.
bool BackupSiteDatabaseFile(const char* source, const char* target, CString* reason) {
    g_installerErrors.clear();
    const bool ok = Backup(ToNativePath(source), ToNativePath(target));
    if (!ok && reason) *reason = g_installerErrors.empty() ? CString() : g_installerErrors.back();
    return ok;
}

// The return value tells whether the request was recognised, and result tells whether it
// succeeded. For any other request it returns false and leaves result and the error list
// untouched.
bool RunAccessMaintenance(const char* attributes, BOOL& result) {
    // The request is one attribute whose value runs to the end of the text.
    CString key, value;
    if (!SplitConnectAttribute(attributes ? attributes : "", key, value)) return false;
    if (key.CompareNoCase("REPAIR_DB") != 0 && key.CompareNoCase("COMPACT_DB") != 0) return false;
    g_installerErrors.clear();
    std::vector<CString> paths = SplitPaths(value);
    if (paths.empty()) {
        AddError("No database file was given");
        result = FALSE;
    } else if (IsJetDatabaseFile(paths[0])) {
        // Compact and repair would write to it.
        AddError(JET_FILE_READ_ONLY_TEXT);
        result = FALSE;
    } else if (key.CompareNoCase("REPAIR_DB") == 0) {
        result = Repair(paths[0]);
    } else {
        // The first path is the source and the second, if given, the target; with one path the
        // empty target means compacting in place.
        result = Compact(paths[0], paths.size() > 1 ? paths[1] : CString());
    }
    return true;
}

namespace {

// The change counter in the header of a database file (offset 24, big-endian).
bool ReadChangeCounter(const CString& path, DWORD& counter) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    unsigned char header[100] = {};
    size_t got = fread(header, 1, sizeof header, f);
    fclose(f);
    // The 16 bytes compared are the 15 characters of the text and its closing zero. A file shorter
    // than the 100-byte header is refused as well.
    if (got < sizeof header || memcmp(header, "SQLite format 3", 16) != 0) return false;
    // The casts to DWORD come before the shifts, so a high byte of 128 or more does not overflow
    // an int. Bytes 0, 0, 1, 2 give 258.
    counter = (DWORD(header[24]) << 24) | (DWORD(header[25]) << 16) | (DWORD(header[26]) << 8) | DWORD(header[27]);
    return true;
}

// A URI that opens the file read-only and without locks or WAL.
CString ImmutableUri(const CString& path) {
    static const char hex[] = "0123456789ABCDEF";
    CString uri = "file:";
    // The bytes are unsigned so that isalnum and the shifts get values from 0 to 255. A space
    // (0x20) becomes %20, and ? and # are escaped too, as they would otherwise end the path part
    // of the URI.
    for (unsigned char c : path.str()) {
        if (std::isalnum(c) || strchr("/-_.~", c)) uri += static_cast<char>(c);
        else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

void SetReason(CString* reason, const CString& text) {
    if (reason) *reason = text;
}

// The file opened read-only, without locks or WAL.
bool OpenImmutable(const CString& path, sqlite3** db, CString* reason) {
    if (sqlite3_open_v2(ImmutableUri(path), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        return true;
    SetReason(reason, CString("Cannot open ") + path + ": " + sqlite3_errmsg(*db));
    sqlite3_close(*db);
    *db = nullptr;
    return false;
}

CString ColumnText(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    // The length is asked after the text, because fetching the text may convert the value. NULL
    // becomes an empty string.
    return text ? CString(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, column)) : CString();
}

}  // namespace

// Succeeds only when no other connection holds the file and everything is in the main file. *stamp
// gets the header's change counter and is written only on success.
bool SettleSiteDatabaseFile(const char* pathArg, DWORD* stamp, CString* reason) {
    CString path = pathArg ? pathArg : "";
    path.Replace('\\', '/');
    if (access(path, F_OK) != 0) {
        SetReason(reason, "The database " + path + " does not exist");
        return false;
    }
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error and is not created.
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        SetReason(reason, CString("Cannot open ") + path + ": " + sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // A moment's wait for a short statement of another program.
    sqlite3_busy_timeout(db, 1000);
    // Leaving WAL mode needs the only connection: it writes the WAL into the
    // file and removes it. A connection of another program keeps it.
    CString mode;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &st, nullptr);
    // The statement answers with the mode now in force, so a file that could not leave WAL mode
    // reports "wal" here.
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Copied now, because later calls on the connection replace the message.
    CString error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    bool alone = mode.CompareNoCase("delete") == 0;
    // A reader or writer in the middle of its work.
    if (alone && sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        alone = false;
    }
    sqlite3_close(db);
    if (!alone) {
        SetReason(reason, "The database " + path + " is in use (" + (mode.IsEmpty() ? error : mode) + ")");
        return false;
    }
    DWORD counter = 0;
    // Read after the connection is closed, straight from the file, where the counter now stands.
    if (!ReadChangeCounter(path, counter)) {
        SetReason(reason, "The file " + path + " is no database");
        return false;
    }
    if (stamp) *stamp = counter;
    return true;
}

// Tests in three steps: the header text, SQLite's integrity check, and the presence of the given
// table. The first that fails sets the reason.
bool CheckSiteDatabaseFile(const char* pathArg, const char* table, CString* reason) {
    CString path = pathArg ? pathArg : "";
    path.Replace('\\', '/');
    FILE* f = fopen(path, "rb");
    if (!f) {
        SetReason(reason, "The file " + path + " cannot be read");
        return false;
    }
    char header[16] = {};
    size_t got = fread(header, 1, sizeof header, f);
    fclose(f);
    if (got < sizeof header || memcmp(header, "SQLite format 3", 16) != 0) {
        SetReason(reason, "The file " + path + " is not an order database");
        return false;
    }
    sqlite3* db = nullptr;
    if (!OpenImmutable(path, &db, reason)) return false;
    bool ok = false;
    CString problem;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        int rc = SQLITE_ROW;
        ok = true;
        int rows = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* line = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!line || strcmp(line, "ok") != 0) {
                // Only the first problem is kept for the reason, but any problem fails the check.
                if (problem.IsEmpty()) problem = line ? line : "";
                ok = false;
            }
            ++rows;
        }
        // The loop also ends on an error; only SQLITE_DONE after at least one row means that the
        // check ran to its end.
        if (rc != SQLITE_DONE || rows == 0) {
            if (problem.IsEmpty()) problem = sqlite3_errmsg(db);
            ok = false;
        }
    } else {
        problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    if (!ok) {
        sqlite3_close(db);
        SetReason(reason, "The database " + path + " is damaged (" + problem + ")");
        return false;
    }
    st = nullptr;
    bool found = false;
    // The name is compared without regard to ASCII case, and a view of that name does not count.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1, &st,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table ? table : "", -1, SQLITE_TRANSIENT);
        found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!found) {
        SetReason(reason, "The database " + path + " is not an order database (it has no " + table + " table)");
        return false;
    }
    return true;
}

// All or nothing: on failure objects is empty, even if some rows had been read.
bool ListSiteDatabaseObjects(const char* pathArg, std::vector<CSiteDatabaseObject>& objects, CString* reason) {
    objects.clear();
    CString path = pathArg ? pathArg : "";
    path.Replace('\\', '/');
    sqlite3* db = nullptr;
    if (!OpenImmutable(path, &db, reason)) return false;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        // sql is NULL for the indexes SQLite makes itself, so their last text is empty.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            objects.push_back({ColumnText(st, 0), ColumnText(st, 1), ColumnText(st, 2), ColumnText(st, 3)});
    }
    // rc holds either the error of the prepare or the result of the last step, so this one test
    // covers both.
    const bool ok = rc == SQLITE_DONE;
    if (!ok) SetReason(reason, CString("The schema of ") + path + " cannot be read: " + sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!ok) objects.clear();
    return ok;
}

// Records count from 1, oldest first. Each output pointer may be null.
short GetInstallerError(WORD record, DWORD* errorCode, char* message, WORD messageMax, WORD* messageLength) {
    if (record < 1 || record > g_installerErrors.size()) return 100;  // no more data
    const CString& text = g_installerErrors[record - 1];
    if (errorCode) *errorCode = 11;  // request failed
    if (message && messageMax > 0) {
        // Leaves room for the closing zero: with messageMax 10, a text of 25 bytes is cut to 9.
        size_t n = std::min<size_t>(static_cast<size_t>(messageMax - 1), static_cast<size_t>(text.GetLength()));
        memcpy(message, text.GetString(), n);
        message[n] = 0;
    }
    // The full length, not the copied one, so a caller can tell that the text was cut.
    if (messageLength) *messageLength = static_cast<WORD>(text.GetLength());
    return 0;
}
