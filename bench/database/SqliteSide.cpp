// The baseline of the database benchmark: SQLite's own C API doing the same
// rows (one prepared INSERT bound per row, then a stepped SELECT).
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>

#include "BenchSides.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The expected code is a parameter because success differs by call: SQLITE_OK for most,
// SQLITE_DONE for a finished INSERT step.
void Check(sqlite3* db, int rc, int expected, const char* what) {
    if (rc == expected) return;
    std::fprintf(stderr, "SQLite failed: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
}

// Into the string's own buffer, as the layer fills its members.
void Text(sqlite3_stmt* st, int column, std::string& out) {
    // The text is fetched before its size, so that the byte count is that of the UTF-8 form. NULL
    // comes back as a null pointer with size 0 and becomes an empty string.
    const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    out.assign(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(st, column)));
}

}  // namespace

BenchTimes RunSqlite(const std::string& file, int rows) {
    BenchTimes t;
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error, so MakeBenchSite has to run first.
    Check(db, sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK, "open");
    sqlite3_busy_timeout(db, 30000);
    // These settings are made before the clock starts and do not count as write time.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    auto start = std::chrono::steady_clock::now();
    // IMMEDIATE takes the write lock now instead of at the first INSERT.
    Check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK, "begin");
    sqlite3_stmt* st = nullptr;
    Check(
        db,
        sqlite3_prepare_v2(db, "INSERT INTO TOrder (" BENCH_COLUMNS ") VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr),
        SQLITE_OK, "prepare");
    BenchRow r;
    for (int i = 0; i < rows; ++i) {
        MakeBenchRow(i, r);
        sqlite3_bind_int64(st, 1, r.seq);
        // SQLITE_STATIC means no copy is made: r must stay unchanged until the step has run. It
        // does, as MakeBenchRow next touches it after the reset.
        sqlite3_bind_text(st, 2, r.source.data(), static_cast<int>(r.source.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, r.num.data(), static_cast<int>(r.num.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 4, r.id.data(), static_cast<int>(r.id.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 5, r.date.data(), static_cast<int>(r.date.size()), SQLITE_STATIC);
        sqlite3_bind_double(st, 6, r.total);
        sqlite3_bind_double(st, 7, r.paid);
        sqlite3_bind_int64(st, 8, r.state);
        sqlite3_bind_int64(st, 9, r.shipped);
        sqlite3_bind_text(st, 10, r.notes.data(), static_cast<int>(r.notes.size()), SQLITE_STATIC);
        Check(db, sqlite3_step(st), SQLITE_DONE, "insert");
        // A statement that has been stepped must be reset before new values can be bound. The
        // reset keeps the old bindings, but all ten are bound again for each row.
        sqlite3_reset(st);
    }
    // Finalized here because st is used again for the SELECT.
    sqlite3_finalize(st);
    Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, "commit");
    t.write = Since(start);

    start = std::chrono::steady_clock::now();
    Check(db, sqlite3_prepare_v2(db, "SELECT " BENCH_COLUMNS " FROM TOrder", -1, &st, nullptr), SQLITE_OK, "select");
    // One row object for the whole read, so its strings reuse their buffers instead of allocating
    // for each row.
    BenchRow v;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Result columns count from 0, while the parameters bound above count from 1.
        v.seq = sqlite3_column_int64(st, 0);
        Text(st, 1, v.source);
        Text(st, 2, v.num);
        Text(st, 3, v.id);
        Text(st, 4, v.date);
        v.total = sqlite3_column_double(st, 5);
        v.paid = sqlite3_column_double(st, 6);
        v.state = sqlite3_column_int64(st, 7);
        v.shipped = sqlite3_column_int64(st, 8);
        Text(st, 9, v.notes);
        t.checksum.Add(v.seq, v.source, v.num, v.id, v.date, v.total, v.paid, v.state, v.shipped, v.notes);
    }
    sqlite3_finalize(st);
    t.read = Since(start);
    sqlite3_close(db);
    return t;
}
