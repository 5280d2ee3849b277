// The order import benchmark: native order files of 1,000 and 10,000 orders of
// 1 to 40 lines imported into an SQLite site through the import engine, against
// the same rows written with SQLite's C API in the same run; whole rows of every
// table of both sites are compared (a difference is shown and makes the exit
// status 1), and the ratio, the time per order and the ratio against the former
// baseline of a few columns are printed. Then the smaller file through the
// engine into a MariaDB site on the single test server and into one on node 1
// of the Galera test cluster: the rows of both are compared and the ratio is
// printed (goal: the cluster within 2 times the single server).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BenchImport.h"
#include "bench/support/MariaDbOdbc.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteFile.h"
#include "bench/support/WholeRows.h"
#include "core/CurrentSite.h"
#include "core/ImportTypes.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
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
// A server of the test run: the single MariaDB server (TVLO_MARIADB_*) or node 1 of the cluster (TVLO_GALERA_*).
struct BenchServer {
    const char* label;
    const char* prefix;
    std::string Env(const char* what) const { return BenchEnv((std::string(prefix) + what).c_str()); }
    bool Set() const { return !Env("HOST").empty() && !Env("PORT").empty(); }
    std::string Connect(const std::string& database) const {
        return "ODBC;DRIVER={" + MariaDbOdbcDriver() + "};" + MakeConnectPart("SERVER", Env("HOST").c_str()).str() + ";" +
               MakeConnectPart("PORT", Env("PORT").c_str()).str() + ";" +
               MakeConnectPart("DATABASE", database.c_str()).str() + ";" +
               MakeConnectLogin(Env("USER").c_str(), Env("PASSWORD").c_str()).str();
    }
    void Admin(const std::string& sql) const {
        CDatabase db;
        db.OpenEx(Connect("mysql").c_str());
        db.ExecuteSQL(sql.c_str());
    }
};

// What the import wrote on a server site, record numbers and times left out (a cluster numbers rows its own way):
// each table's row count and an order-free checksum of its other columns.
std::string ServerDigest(CDatabaseConnection& conn, const std::string& database) {
    std::string out;
    for (const char* table : {"TOrder", "TOrderLine", "TCustomer", "TCustomValues", "TProductMain", "TCompany"}) {
        std::vector<CStringArray> columns;
        if (!QueryBoundRows(conn,
                            "SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = ? AND "
                            "TABLE_NAME = ? ORDER BY ORDINAL_POSITION",
                            {BoundText(database.c_str()), BoundText(table)}, columns))
            BenchFail("cannot read the columns of " + std::string(table));
        std::string list;
        for (const CStringArray& c : columns) {
            const std::string name = c[0].GetString();
            if (name == "ID" || name.ends_with("Seq") || name == "sImportDate" || name == "sUpdateDate") continue;
            list += (list.empty() ? "" : ", ") + ("IFNULL(`" + name + "`, '~')");
        }
        CString value;
        const std::string sql = "SELECT CONCAT(COUNT(*), ':', IFNULL(BIT_XOR(CRC32(CONCAT_WS('|', " + list +
                                "))), 0)) FROM " + table;
        if (!QueryBound(conn, sql.c_str(), {}, value, nullptr, TRUE)) BenchFail("cannot digest " + std::string(table));
        out += std::string(table) + " " + value.GetString() + "\n";
    }
    return out;
}

// The file imported into a fresh site on the server, runs times; the times, and the digest of the last run.
Spread ImportOnServer(const BenchServer& server, const CNativeOrderFixture& fixture, const CString& file, int runs,
                      std::string& digest) {
    std::vector<double> times;
    const std::string name = "tvlobench_imp_" + std::to_string(getpid());
    SetMySqlSetting(TRUE);
    g_bRemoteDatabase = 1;
    g_strDbServer = server.Env("HOST").c_str();
    g_nDbPort = std::atoi(server.Env("PORT").c_str());
    g_strDbUser = server.Env("USER").c_str();
    g_strDbPassword = server.Env("PASSWORD").c_str();
    SetUseLocalSites(false);
    for (int run = 0; run < runs; ++run) {
        server.Admin("DROP DATABASE IF EXISTS " + name);
        server.Admin("CREATE DATABASE " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
        if (!CreateSiteDsn(name.c_str(), "", 30, "")) BenchFail("no server data source");
        MakeSiteDatabaseName(name.c_str(), "", "VN", 30);
        {
            CDatabaseConnection conn;
            if (!conn.IsOpen() || !CreateSiteSchema(conn)) BenchFail("cannot make the server site");
        }
        if (!fixture.Write(file, FixtureEncoding::Utf8)) BenchFail("cannot write the order file");
        times.push_back(ImportThroughEngine(file));
        CDatabaseConnection conn;
        digest = ServerDigest(conn, name);
    }
    server.Admin("DROP DATABASE IF EXISTS " + name);
    SetMySqlSetting(FALSE);
    g_bRemoteDatabase = 0;
    return SpreadOf(times);
}

// The same file into the single server and the cluster; false when the two wrote different rows.
bool CompareServers(int orders, int runs, const std::string& folder) {
    const BenchServer single{"MariaDB", "TVLO_MARIADB_"}, cluster{"Galera", "TVLO_GALERA_"};
    for (const BenchServer* s : {&single, &cluster})
        if (!s->Set()) {
            std::printf("%s: %sHOST/%sPORT are not set, no server figures\n", s->label, s->prefix, s->prefix);
            return true;
        }
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(orders, 40, 11);
    FillShopColumns(fixture);
    std::string a, b;
    const CString file = (folder + "/server orders.csv").c_str();
    const Spread one = ImportOnServer(single, fixture, file, runs, a);
    const Spread many = ImportOnServer(cluster, fixture, file, runs, b);
    std::printf("order import into a server site, %d orders, %d runs each\n", orders, runs);
    std::printf("  MariaDB single server: median %.3f s (min %.3f, max %.3f)\n", one.median, one.min, one.max);
    std::printf("  Galera node 1 of 3:    median %.3f s (min %.3f, max %.3f)\n", many.median, many.min, many.max);
    if (a != b) {
        std::printf("  NOT THE SAME ROWS on the two servers:\n%s--\n%s", a.c_str(), b.c_str());
        return false;
    }
    std::printf("  both servers hold the same rows (%s); ratio %.2f (goal: within 2)\n",
                a.substr(0, a.find('\n')).c_str(), many.median / one.median);
    return true;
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
    if (!CompareServers(small, runs, folder)) return 1;
    fs::remove_all(folder);
    return 0;
}
