// Compact and repair requests of the Access driver, carried out on the
// SQLite site files: each first keeps a backup, then VACUUM or an integrity
// check.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/odbc/ConnectString.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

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

bool OpenFile(const CString& path, sqlite3** db, int flags) {
    if (sqlite3_open_v2(path, db, flags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(*db, 30000);
        return true;
    }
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
    unlink(target);
    if (!OpenFile(target, &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        sqlite3_close(from);
        return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(to);
    if (b) sqlite3_backup_finish(b);
    bool ok = rc == SQLITE_DONE;
    if (!ok) AddError(CString("The backup to ") + target + " failed: " + sqlite3_errstr(rc));
    sqlite3_close(to);
    sqlite3_close(from);
    if (!ok) unlink(target);
    return ok;
}

bool Repair(const CString& path) {
    if (!Backup(path, path + ".bak")) return false;
    sqlite3* db = nullptr;
    if (!OpenFile(path, &db, SQLITE_OPEN_READWRITE)) return false;
    sqlite3_stmt* st = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        int rows = 0;
        ok = true;
        while (sqlite3_step(st) == SQLITE_ROW) {
            CString line = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (line != "ok") {
                ok = false;
                AddError(line);
            }
            ++rows;
        }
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

bool Compact(const CString& source, const CString& target) {
    if (!Backup(source, source + ".bak")) return false;
    sqlite3* db = nullptr;
    if (!OpenFile(source, &db, SQLITE_OPEN_READWRITE)) return false;
    bool inPlace = target.IsEmpty() || target == source;
    char* sql = inPlace ? sqlite3_mprintf("VACUUM") : sqlite3_mprintf("VACUUM INTO %Q", target.GetString());
    if (!inPlace) unlink(target);
    char* error = nullptr;
    bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) AddError(CString("Compacting failed: ") + (error ? error : sqlite3_errmsg(db)));
    sqlite3_free(error);
    sqlite3_free(sql);
    sqlite3_close(db);
    return ok;
}

}  // namespace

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
    } else if (key.CompareNoCase("REPAIR_DB") == 0) {
        result = Repair(paths[0]);
    } else {
        result = Compact(paths[0], paths.size() > 1 ? paths[1] : CString());
    }
    return true;
}

short GetInstallerError(WORD record, DWORD* errorCode, char* message, WORD messageMax, WORD* messageLength) {
    if (record < 1 || record > g_installerErrors.size()) return 100;  // no more data
    const CString& text = g_installerErrors[record - 1];
    if (errorCode) *errorCode = 11;  // request failed
    if (message && messageMax > 0) {
        size_t n = std::min<size_t>(static_cast<size_t>(messageMax - 1), static_cast<size_t>(text.GetLength()));
        memcpy(message, text.GetString(), n);
        message[n] = 0;
    }
    if (messageLength) *messageLength = static_cast<WORD>(text.GetLength());
    return 0;
}
