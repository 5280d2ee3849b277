// The database benchmark: 100,000 TOrder rows on SQLite site files made with
// the site schema, written and read forward-only by the layer (CRecordset), by
// SQLite's C API and by raw ODBC through the SQLite3 driver, in the same run;
// the peak memory of a forward-only read at two row counts; the cached path of
// the Jet translator.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSides.h"
#include "bench/support/RunSpread.h"
#include "platform/odbc/JetSql.h"

namespace {

const int kRows = 100000;
const int kRuns = 5;

// The ratio divides medians, so 0.30 s against a base of 0.20 s prints 1.50. The C API lines pass
// themselves as base and print 1.00.
void PrintLine(const char* what, const char* side, const Spread& s, const Spread& base) {
    std::printf("  %-5s %-16s median %.3f s (min %.3f, max %.3f)  ratio to the C API %.2f\n", what, side, s.median,
                s.min, s.max, s.median / base.median);
}

// The peak resident memory (MB) of a fresh process of this program that only
// reads a site forward-only ("layer" by its data source, "odbc" by its file).
double ReadPeakMegabytes(const char* side, const std::string& target, long long expectedRows) {
    // The child starts this program again through /proc/self/exe. The name plus four arguments
    // make the argc of 5 that main tests for.
    pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", "bench_database", "--read", side, target.c_str(), std::to_string(expectedRows).c_str(),
              static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit leaves out the exit handlers and output buffers
        // copied from the parent, and 127 makes the parent report a failure.
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    // wait4 gives the resource usage of this one child, where getrusage would combine all children
    // waited for.
    wait4(pid, &status, 0, &usage);
    // Covers a child ended by a signal as well as a nonzero exit code, which ReadOnly returns when
    // the row count is wrong.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the %s read of %s failed\n", side, target.c_str());
        std::exit(1);
    }
    // Linux reports ru_maxrss in kilobytes: 51200 becomes 50.0 MB.
    return usage.ru_maxrss / 1024.0;
}

// The result becomes the exit code of the child. Only the row count is compared, as the parent
// passes no checksum along; any side other than "layer" is read through ODBC.
int ReadOnly(const char* side, const char* target, long long expectedRows) {
    BenchChecksum sum = std::strcmp(side, "layer") == 0 ? ReadLayer(target) : ReadOdbc(target);
    return sum.rows == expectedRows ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Must stay ahead of the setup below: a child should only read. It finds the data source
    // through the ODBCINI value inherited from its parent.
    if (argc == 5 && std::strcmp(argv[1], "--read") == 0) return ReadOnly(argv[2], argv[3], std::atoll(argv[4]));

    std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-db-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
    const std::string layerFile = folder + "/layer.mdb", sqliteFile = folder + "/sqlite.mdb",
                      odbcFile = folder + "/odbc.mdb";

    std::vector<double> layerWrite, layerRead, sqliteWrite, sqliteRead, odbcWrite, odbcRead;
    for (int run = 0; run < kRuns; ++run) {
        // New files for every run, so each side inserts into an empty table.
        MakeBenchSite(layerFile, "bench_layer");
        MakeBenchSite(sqliteFile, "bench_sqlite");
        MakeBenchSite(odbcFile, "bench_odbc");
        // The three sides take turns within a run, so a slow spell of the machine is less likely
        // to fall on one side alone.
        BenchTimes sqlite = RunSqlite(sqliteFile, kRows);
        BenchTimes layer = RunLayer("bench_layer", kRows);
        BenchTimes odbc = RunOdbc(odbcFile, kRows);
        // The C API result is the reference for both others. The row count is tested too, since
        // three equally short reads would have equal checksums.
        if (!(layer.checksum == sqlite.checksum) || !(odbc.checksum == sqlite.checksum) ||
            sqlite.checksum.rows != kRows) {
            std::fprintf(stderr,
                         "the sides read different rows: layer %lld/%016llx, C API %lld/%016llx, ODBC %lld/%016llx\n",
                         layer.checksum.rows, static_cast<unsigned long long>(layer.checksum.sum), sqlite.checksum.rows,
                         static_cast<unsigned long long>(sqlite.checksum.sum), odbc.checksum.rows,
                         static_cast<unsigned long long>(odbc.checksum.sum));
            return 1;
        }
        layerWrite.push_back(layer.write);
        layerRead.push_back(layer.read);
        sqliteWrite.push_back(sqlite.write);
        sqliteRead.push_back(sqlite.read);
        odbcWrite.push_back(odbc.write);
        odbcRead.push_back(odbc.read);
    }
    std::printf("%d TOrder rows on SQLite (site schema with its indexes), %d runs, every side read the same rows\n",
                kRows, kRuns);
    Spread sw = SpreadOf(sqliteWrite), sr = SpreadOf(sqliteRead);
    PrintLine("write", "SQLite C API", sw, sw);
    PrintLine("write", "CRecordset", SpreadOf(layerWrite), sw);
    PrintLine("write", "raw ODBC driver", SpreadOf(odbcWrite), sw);
    PrintLine("read", "SQLite C API", sr, sr);
    PrintLine("read", "CRecordset", SpreadOf(layerRead), sr);
    PrintLine("read", "raw ODBC driver", SpreadOf(odbcRead), sr);
    std::printf("  goal: CRecordset write and read each within 1.5 of the C API\n");

    // Peak memory of a forward-only read: it must not grow with the rows.
    std::printf("peak memory of a forward-only read (whole process):\n");
    // Reads 100,000 and then 300,000 rows; a reader that kept its rows in memory would show it in
    // the second figure.
    for (int rows : {kRows, 3 * kRows}) {
        std::string file = folder + "/mem" + std::to_string(rows) + ".mdb";
        std::string dsn = "bench_mem" + std::to_string(rows);
        MakeBenchSite(file, dsn.c_str());
        // Called only to fill the file; the times it returns are not used.
        RunSqlite(file, rows);
        std::printf("  %6d rows: CRecordset %.1f MB, raw ODBC driver %.1f MB\n", rows,
                    ReadPeakMegabytes("layer", dsn, rows), ReadPeakMegabytes("odbc", file, rows));
    }

    const std::string sql = "SELECT TOP 1 [nOrderSeq] FROM [TOrder] WHERE [sSalesNum] = 'S-1' AND bEmailSent = True";
    const int calls = 1000000;
    // Called once before the clock starts, so the first translation of this text stays out of the
    // timed loop.
    TranslateJetSqlCached(sql, SqlTarget::Sqlite);
    auto start = std::chrono::steady_clock::now();
    // Adding up the result sizes uses every translation, so the compiler can't drop the calls; the
    // sum also feeds the exit code.
    size_t sink = 0;
    for (int i = 0; i < calls; ++i) sink += TranslateJetSqlCached(sql, SqlTarget::Sqlite).size();
    // Seconds per call times 1e9 gives nanoseconds: 0.5 s for the million calls is 500 ns each.
    double cached = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls * 1e9;
    start = std::chrono::steady_clock::now();
    // Fewer rounds than the cached loop, so the time is divided by its own 10,000: 0.05 s is 5000
    // ns, and against 500 ns cached the ratio prints as 0.100.
    for (int i = 0; i < 10000; ++i) sink += TranslateJetSql(sql, SqlTarget::Sqlite).size();
    double uncached = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 10000 * 1e9;
    std::printf("translator: cached %.0f ns per statement (goal under 1000 ns), uncached %.0f ns, ratio %.3f\n", cached,
                uncached, cached / uncached);
    std::filesystem::remove_all(folder);
    // Exits with 0 as long as the translator returned some text, and with 1 if every result was
    // empty.
    return sink == 0;
}
