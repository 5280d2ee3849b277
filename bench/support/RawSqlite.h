// The raw sides' SQLite C API steps: a statement run, prepared or stepped,
// any failure handed to the benchmark's own failure function (which ends it).
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>

using RawFail = std::function<void(const std::string&)>;

inline void RawExec(sqlite3* db, const std::string& sql, const RawFail& fail) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) fail(sql + ": " + (error ? error : "?"));
}

inline sqlite3_stmt* RawPrepare(sqlite3* db, const char* sql, const RawFail& fail) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) fail(std::string(sql) + ": " + sqlite3_errmsg(db));
    return s;
}

// Steps an insert or update and resets it for the next row.
inline void RawStep(sqlite3* db, sqlite3_stmt* s, const RawFail& fail) {
    if (sqlite3_step(s) != SQLITE_DONE) fail(std::string("insert failed: ") + sqlite3_errmsg(db));
    sqlite3_reset(s);
}
