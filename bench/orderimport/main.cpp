// The order import benchmark: native order files of 1,000 and 10,000 orders of
// 1 to 40 lines imported into an SQLite site through the import engine, against
// the same rows written with SQLite's C API in the same run; both sides are
// checked to hold the same rows before the ratio and the time per order are printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchImport.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "core/CurrentSite.h"
#include "core/ImportTypes.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "import/ImportOrders.h"

namespace fs = std::filesystem;

namespace {
void MakeSiteFile(const std::string& file) {
    fs::remove(file);
    if (!CreateAccessDsn("bench_import_template", file.c_str(), "bench")) BenchFail("no data source");
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (f) std::fclose(f);
    CDatabaseConnection conn(FALSE, "ODBC;DSN=bench_import_template");
    if (!conn.IsOpen() || !CreateSiteSchema(conn)) BenchFail("cannot make " + file);
}

double ImportThroughEngine(const CString& path) {
    CImportOrders run(false, nullptr, "Bench", true, false, "", false);
    ImportTypeEntry entry;
    entry.file = path;
    entry.orderType = kOrderTypeNative;
    entry.typeId = 1;
    entry.name = "Bench";
    run.AddType(entry);
    run.m_bAutomatic = true;
    run.m_dwWaitAfterFile = 0;
    const CString type = "Bench [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
    const auto start = std::chrono::steady_clock::now();
    if (!run.ImportOrders(true, path, kOrderTypeNative, 1, "Bench", false, -1, type, "Bench"))
        BenchFail("the engine reported a failed import");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Result {
    Spread engine, raw;
};

Result Measure(int orders, int runs, const std::string& folder, const std::string& templ, const std::string& site) {
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(orders, 40, 11);
    const CString file = (folder + "/orders " + std::to_string(orders) + ".csv").c_str();
    if (!fixture.Write(file, FixtureEncoding::Utf8)) BenchFail("cannot write the order file");
    const std::string raw = folder + "/raw.mdb";
    std::vector<double> engine, baseline;
    for (int run = 0; run < runs; ++run) {
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        engine.push_back(ImportThroughEngine(file));
        baseline.push_back(InsertRaw(raw, fixture));
        const RowDigest a = DigestOf(site), b = DigestOf(raw);
        const long long expected = static_cast<long long>(orders + fixture.LineCount());
        if (!(a == b) || a.rows != expected)
            BenchFail("the two sides wrote different rows: " + std::to_string(a.rows) + "/" + std::to_string(a.sum) +
                      " and " + std::to_string(b.rows) + "/" + std::to_string(b.sum));
    }
    return {SpreadOf(engine), SpreadOf(baseline)};
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    const int small = argc > 2 ? atoi(argv[2]) : 1000, large = argc > 3 ? atoi(argv[3]) : 10000;
    const std::string folder = (fs::temp_directory_path() / ("tvlo-bench-import-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", site = home + "websites/Bench/QW_Orders.mdb";
    MakeSiteFile(templ);
    ReplaceSiteFile(templ, site);
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) BenchFail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);

    std::printf("order import into an SQLite site, %d runs each\n", runs);
    double perOrder[2] = {0, 0};
    int index = 0;
    for (int orders : {small, large}) {
        const Result r = Measure(orders, runs, folder, templ, site);
        perOrder[index++] = r.engine.median / orders;
        std::printf(
            "  %6d orders: engine median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); "
            "ratio %.2f; %.3f ms per order\n",
            orders, r.engine.median, r.engine.min, r.engine.max, r.raw.median, r.raw.min, r.raw.max,
            r.engine.median / r.raw.median, 1000 * r.engine.median / orders);
    }
    std::printf("  every run: both sides wrote the same rows\n");
    std::printf("  time per order at %d against %d: %.2f times (goal: within 1.2); goal: engine within 3 times raw\n",
                large, small, perOrder[1] / perOrder[0]);
    fs::remove_all(folder);
    return 0;
}
