// The site copy benchmark: a source site of 100,000 orders with two lines
// each, a customer and a custom value row each, copied by CopySiteFrom into
// an SQLite site and into a MariaDB site, against INSERT ... SELECT over the
// attached source (SQLite's C API) and raw reads with prepared ODBC INSERTs
// (MariaDB) in the same run; each pair's rows are checked equal first.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchCopy.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteFile.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteCopy.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "platform/odbc/ConnectString.h"
#include "platform/odbc/OdbcInstaller.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one look the same to callers, so they test for empty and never
// meet a null pointer.
std::string Env(const char* name) {
    const char* v = getenv(name);
    return v ? v : "";
}

struct Server {
    std::string host = Env("TVLO_MARIADB_HOST"), port = Env("TVLO_MARIADB_PORT"), user = Env("TVLO_MARIADB_USER"),
                password = Env("TVLO_MARIADB_PASSWORD");
    // Host and port alone decide whether the MariaDB half runs; an empty user or password does not
    // switch it off.
    bool Available() const { return !host.empty() && !port.empty(); }
    std::string Connect(const std::string& database) const {
        CStringArray names;
        GetInstalledOdbcDrivers(names);
        std::string driver = "MariaDB Unicode";
        for (int i = 0; i < names.GetSize(); ++i) {
            CString u = names[i];
            u.MakeUpper();
            // The search does not stop at the first match, so with two matching drivers the later
            // one in the list is used. The name set before the loop stays only when nothing
            // matches.
            if (u.Find("MARIADB") >= 0 || u.Find("MYSQL") >= 0) driver = names[i].GetString();
        }
        return "DRIVER={" + driver + "};SERVER=" + host + ";PORT=" + port + ";DATABASE=" + database + ";" +
               MakeConnectLogin(user.c_str(), password.c_str()).str();
    }
    // An empty database with the site schema.
    void MakeSite(const std::string& name) const {
        {
            // This connection goes to the server's mysql database because the site's own database
            // may not exist yet. The inner block ends its life before the site connection is
            // opened.
            CDatabase admin;
            admin.OpenEx(("ODBC;" + Connect("mysql")).c_str());
            admin.ExecuteSQL(("DROP DATABASE IF EXISTS " + name).c_str());
            admin.ExecuteSQL(("CREATE DATABASE " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").c_str());
        }
        // The MySQL setting is shared by the whole process. It is on just while the schema is made
        // and is off on return whatever it was before, so UseServerSite has to run after MakeSite,
        // not before it.
        SetMySqlSetting(TRUE);
        CDatabaseConnection conn(FALSE, ("ODBC;" + Connect(name)).c_str());
        if (!conn.IsOpen() || !CreateSiteSchema(conn)) BenchFail("cannot make the MariaDB site " + name);
        SetMySqlSetting(FALSE);
    }
};

// The destination is not a parameter: it is whatever site the shared settings select, so
// UseLocalSite or UseServerSite must run first. Switching sites stays outside the measured time.
double Timed(const CString& site) {
    auto start = std::chrono::steady_clock::now();
    CopySiteFrom(site);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes back the remote flag, the login and the MySQL setting that UseServerSite leaves behind.
// The server name and port keep their last values.
void UseLocalSite(const char* name) {
    SetMySqlSetting(FALSE);
    g_bRemoteDatabase = 0;
    g_strDbUser.Empty();
    g_strDbPassword.Empty();
    SetUseLocalSites(true);
    SetLocalSiteName(name);
    MakeSiteDatabaseName(name, "", "VN", 30);
}

void UseServerSite(const Server& server, const std::string& database) {
    SetMySqlSetting(TRUE);
    g_bRemoteDatabase = 1;
    g_strDbServer = server.host.c_str();
    g_nDbPort = atoi(server.port.c_str());
    g_strDbUser = server.user.c_str();
    g_strDbPassword = server.password.c_str();
    SetUseLocalSites(false);
    SetRemoteSiteName(database.c_str());
    if (!CreateSiteDsn(database.c_str(), "", 30, "")) BenchFail("no server data source");
    MakeSiteDatabaseName(database.c_str(), "", "VN", 30);
}

// The ratio divides the medians, so a copy at 1.5 s against a raw run at 1.0 s prints 1.50, and
// above 1 means CopySiteFrom was slower.
void Print(const char* what, const std::vector<double>& copy, const std::vector<double>& raw) {
    Spread c = SpreadOf(copy), r = SpreadOf(raw);
    std::printf(
        "  %-18s CopySiteFrom median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); "
        "ratio %.2f\n",
        what, c.median, c.min, c.max, r.median, r.min, r.max, c.median / r.median);
}

}  // namespace

int main(int argc, char** argv) {
    int orders = argc > 1 ? atoi(argv[1]) : 100000;
    int runs = argc > 2 ? atoi(argv[2]) : 5;
    // The process number in the name keeps two benchmarks running at once out of each other's
    // folder.
    std::string folder = (fs::temp_directory_path() / ("tvlo-bench-copy-" + std::to_string(getpid()))).string();
    std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Source");
    fs::create_directories(home + "websites/Dest");
    setenv("TVLO_HOME", home.c_str(), 1);
    // unixODBC takes the user's data sources from the file named in ODBCINI, here one inside the
    // temporary folder. It is set before the first CreateSiteDsn call.
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);

    const std::string templ = folder + "/template.mdb", source = home + "websites/Source/QW_Orders.mdb",
                      dest = home + "websites/Dest/QW_Orders.mdb", raw = folder + "/raw.mdb";
    MakeSchemaSiteFile(templ, "bench_copy_template", BenchFail);
    ReplaceSiteFile(templ, source);
    FillSourceSite(source, orders);
    ReplaceSiteFile(templ, dest);
    if (!CreateSiteDsn("Dest", "", 30, "websites\\Dest\\QW_Orders.mdb")) BenchFail("no destination data source");
    // Each copy is held to this count as well as to its partner, because two sides that both
    // copied nothing would still agree with each other.
    const long long expected = SqliteChecksum(source).rows;

    Server server;
    std::vector<double> sqliteCopy, sqliteRaw, serverCopy, serverRaw;
    for (int run = 0; run < runs; ++run) {
        // Both SQLite targets go back to the empty template in each run, so no run copies into
        // rows left by the one before.
        ReplaceSiteFile(templ, dest);
        ReplaceSiteFile(templ, raw);
        UseLocalSite("Dest");
        sqliteCopy.push_back(Timed("Source"));
        sqliteRaw.push_back(CopyAttached(raw, source));
        CopyChecksum a = SqliteChecksum(dest), b = SqliteChecksum(raw);
        if (!(a == b) || a.rows != expected)
            BenchFail("the SQLite sides wrote different rows: " + std::to_string(a.rows) + "/" + std::to_string(a.sum) +
                      " and " + std::to_string(b.rows) + "/" + std::to_string(b.sum));
        // Without a server the rest of the pass is skipped and both server vectors stay empty,
        // which is why the second Print below is guarded by the same test.
        if (!server.Available()) continue;
        server.MakeSite("bench_copy_layer");
        server.MakeSite("bench_copy_raw");
        UseServerSite(server, "bench_copy_layer");
        serverCopy.push_back(Timed("Source"));
        // The shared settings return to the local site as soon as the timed copy is over. The raw
        // side and both checksums are given connect strings of their own.
        UseLocalSite("Dest");
        serverRaw.push_back(CopyToOdbc(server.Connect("bench_copy_raw"), source));
        CopyChecksum c = OdbcChecksum(server.Connect("bench_copy_layer")),
                     d = OdbcChecksum(server.Connect("bench_copy_raw"));
        if (!(c == d) || c.rows != expected)
            BenchFail("the MariaDB sides wrote different rows: " + std::to_string(c.rows) + "/" +
                      std::to_string(c.sum) + " and " + std::to_string(d.rows) + "/" + std::to_string(d.sum));
    }
    std::printf("site copy of %d orders (%lld rows in all), %d runs, both sides of each pair wrote the same rows\n",
                orders, expected, runs);
    Print("SQLite to SQLite", sqliteCopy, sqliteRaw);
    if (server.Available()) Print("SQLite to MariaDB", serverCopy, serverRaw);
    else std::printf("  SQLite to MariaDB: left out, TVLO_MARIADB_HOST/TVLO_MARIADB_PORT are not set\n");
    std::printf("  goal: CopySiteFrom within 2 times raw\n");
    fs::remove_all(folder);
    return 0;
}
