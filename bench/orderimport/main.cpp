// The order import benchmark: native order files of 1,000 and 10,000 orders of
// 1 to 40 lines imported into an SQLite site through the import engine, against
// the same rows written with SQLite's C API in the same run; whole rows of every
// table of both sites are compared (a difference is shown and makes the exit
// status 1), and the ratio, the time per order and the ratio against the former
// baseline of a few columns are printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BenchImport.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteFile.h"
#include "bench/support/WholeRows.h"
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
// Times of the run itself, not compared.
const std::set<std::string> kLeftOut = {"TOrder.sImportDate", "TProductMain.sUpdateDate"};
long long g_rowsCompared = 0, g_valuesCompared = 0;
std::string g_differences;  // of the last run that had any

double ImportThroughEngine(const CString& path) {
    CImportOrders run(false, nullptr, "Bench", true, false, "", false);
    ImportTypeEntry entry;
    entry.file = path;
    entry.orderType = kOrderTypeNative;
    entry.typeId = 1;
    entry.name = "Bench";
    run.AddType(entry);
    run.m_bAutomationRun = true;
    run.m_dwWaitAfterFile = 0;
    const CString type = "Bench [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
    const auto start = std::chrono::steady_clock::now();
    if (!run.ImportOrders(true, path, kOrderTypeNative, 1, "Bench", false, -1, type, "Bench"))
        BenchFail("the engine reported a failed import");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Result {
    Spread engine, raw, former;
};

Result Measure(int orders, int runs, const std::string& folder, const std::string& templ, const std::string& site) {
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(orders, 40, 11);
    FillShopColumns(fixture);
    const CString file = (folder + "/orders " + std::to_string(orders) + ".csv").c_str();
    if (!fixture.Write(file, FixtureEncoding::Utf8)) BenchFail("cannot write the order file");
    const std::string raw = folder + "/raw.mdb";
    std::vector<double> engine, baseline, former;
    for (int run = 0; run < runs; ++run) {
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        engine.push_back(ImportThroughEngine(file));
        baseline.push_back(InsertRaw(raw, fixture));
        wholerows::Site a = wholerows::ReadSite(site, kLeftOut, BenchFail),
                        b = wholerows::ReadSite(raw, kLeftOut, BenchFail);
        g_rowsCompared = g_valuesCompared = 0;
        const std::string differences = wholerows::Compare(a, b, &g_rowsCompared, &g_valuesCompared);
        // A difference is shown, and fails the benchmark at its end, but the timing goes on so that
        // a fault of the import does not hide the ratio.
        if (!differences.empty()) {
            if (differences != g_differences)
                std::printf("  the engine and the raw side wrote different rows at %d orders:\n%s", orders,
                            differences.c_str());
            g_differences = differences;
            if (getenv("TVLO_BENCH_KEEP")) {
                fs::copy_file(site, folder + "/engine.kept", fs::copy_options::overwrite_existing);
                fs::copy_file(raw, folder + "/raw.kept", fs::copy_options::overwrite_existing);
            }
        }
        ReplaceSiteFile(templ, raw);
        former.push_back(InsertFormerRaw(raw, fixture));
        const RowDigest x = FormerDigestOf(site), y = FormerDigestOf(raw);
        const long long expected = static_cast<long long>(orders + fixture.LineCount());
        if (!(x == y) || x.rows != expected) BenchFail("the former raw side wrote different rows");
    }
    return {SpreadOf(engine), SpreadOf(baseline), SpreadOf(former)};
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
    MakeSchemaSiteFile(templ, "bench_import_template", BenchFail);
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
        std::printf(
            "  %6d orders, former baseline (a few columns written and compared): raw median %.3f s (min %.3f, "
            "max %.3f); ratio %.2f\n",
            orders, r.former.median, r.former.min, r.former.max, r.engine.median / r.former.median);
    }
    std::printf(
        "  whole rows compared at %d orders: %lld rows, %lld values, every table of the site (all but\n"
        "  record numbers, compared through the rows they link, and the import times TOrder.sImportDate and\n"
        "  TProductMain.sUpdateDate)\n",
        large, g_rowsCompared, g_valuesCompared);
    if (g_differences.empty()) std::printf("  every run: both sides wrote the same rows\n");
    else std::printf("  NOT THE SAME ROWS: the whole-row check found differences (shown above)\n");
    std::printf("  time per order at %d against %d: %.2f times (goal: within 1.2); goal: engine within 3 times raw\n",
                large, small, perOrder[1] / perOrder[0]);
    if (!g_differences.empty()) return 1;
    fs::remove_all(folder);
    return 0;
}
