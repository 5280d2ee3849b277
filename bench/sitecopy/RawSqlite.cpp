// The SQLite baseline of the site copy benchmark: INSERT ... SELECT over the
// attached source through SQLite's C API, and the checksum of a site file.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "BenchCopy.h"

namespace {

// Copies tables between two SQLite files inside the engine and hashes a file's rows for comparison
// with the MariaDB side. CopyAttached opens the destination, attaches the source and sends every
// statement through Exec, which ends the program on an error. SqliteChecksum opens the file
// separately, outside the timed part.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        BenchFail(sql + ": " + (error ? error : "?"));
}

// Must give the same result as the Fnv in RawOdbc.cpp, since the two checksums are compared.
unsigned long long Fnv(unsigned long long h, const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

}  // namespace

// Shared by all sources of this benchmark; it never returns, so callers need no path after it.
[[noreturn]] void BenchFail(const std::string& what) {
    std::fprintf(stderr, "bench_sitecopy: %s\n", what.c_str());
    std::exit(1);
}

double CopyAttached(const std::string& destination, const std::string& source) {
    sqlite3* db = nullptr;
    if (sqlite3_open(destination.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + destination);
    auto start = std::chrono::steady_clock::now();
    Exec(db, "PRAGMA synchronous = NORMAL");
    // %Q adds the quotes and doubles any quote inside the path, so a folder named O'Neil still
    // works. The text comes from SQLite's allocator and goes back through sqlite3_free.
    char* quoted = sqlite3_mprintf("ATTACH DATABASE %Q AS source", source.c_str());
    Exec(db, quoted);
    sqlite3_free(quoted);
    for (const std::string& t : CopiedTables()) {
        Exec(db, "BEGIN");
        Exec(db, "DELETE FROM main." + t);
        // SELECT * pairs columns by position, so both files need the same column order.
        Exec(db, "INSERT INTO main." + t + " SELECT * FROM source." + t);
        Exec(db, "COMMIT");
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
    return seconds;
}

CopyChecksum SqliteChecksum(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + file);
    CopyChecksum sum;
    for (const std::string& t : CopiedTables()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT * FROM " + t).c_str(), -1, &st, nullptr) != SQLITE_OK)
            BenchFail("cannot read " + t);
        int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            unsigned long long h = Fnv(1469598103934665603ULL, t.data(), t.size());
            for (int c = 0; c < columns; ++c) {
                // Values as text: the MariaDB side reads them so too.
                const unsigned char* v = sqlite3_column_text(st, c);
                if (!v) h = Fnv(h, "\x01", 1);
                else h = Fnv(Fnv(h, "\x02", 1), v, static_cast<size_t>(sqlite3_column_bytes(st, c)));
            }
            sum.sum += h;
            ++sum.rows;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return sum;
}
