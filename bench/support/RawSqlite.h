// The raw sides' SQLite C API steps: a statement run, prepared or stepped,
// any failure handed to the benchmark's own failure function (which ends it).
#pragma once

#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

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

// The rows of each query, each row its columns' texts followed by "|", one query after the other.
inline std::vector<std::string> RawRows(const std::string& file, std::initializer_list<const char*> queries,
                                        const RawFail& fail) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail("cannot open " + file);
    std::vector<std::string> out;
    for (const char* sql : queries) {
        sqlite3_stmt* s = RawPrepare(db, sql, fail);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* v = sqlite3_column_text(s, c);
                row += std::string(v ? reinterpret_cast<const char*>(v) : "") + "|";
            }
            out.push_back(row);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}
