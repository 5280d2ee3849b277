// A fresh MariaDB site of one benchmark run on the test server: made with the
// site schema when built, dropped again (and the MySQL setting off) when it goes.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/support/MariaDbOdbc.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"

// False, with a line saying so, when no test server is set.
inline bool MariaDbBenchServerSet(const char* indent = "") {
    if (!BenchEnv("TVLO_MARIADB_HOST").empty() && !BenchEnv("TVLO_MARIADB_PORT").empty()) return true;
    std::printf("%sMariaDB: TVLO_MARIADB_HOST/TVLO_MARIADB_PORT are not set, no MariaDB figures\n", indent);
    return false;
}

struct MariaDbBenchSite {
    std::string name;
    std::string connect;  // raw ODBC connection text of the site
    MariaDbBenchSite(const std::string& prefix, void (*fail)(const char*))
        : name(prefix + std::to_string(getpid())) {
        Drop("CREATE DATABASE " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
        SetMySqlSetting(TRUE);
        connect = MariaDbOdbcConnectText(name);
        CDatabaseConnection conn(FALSE, ("ODBC;" + connect).c_str());
        if (!conn.IsOpen() || !CreateSiteSchema(conn)) fail("cannot make the MariaDB site");
    }
    ~MariaDbBenchSite() {
        Drop("");
        SetMySqlSetting(FALSE);
    }
    MariaDbBenchSite(const MariaDbBenchSite&) = delete;
    MariaDbBenchSite& operator=(const MariaDbBenchSite&) = delete;

private:
    // Drops the database, then runs the statement (if any) on the server's own database.
    void Drop(const std::string& then) {
        CDatabase admin;
        admin.OpenEx(("ODBC;" + MariaDbOdbcConnectText("mysql")).c_str());
        admin.ExecuteSQL(("DROP DATABASE IF EXISTS " + name).c_str());
        if (!then.empty()) admin.ExecuteSQL(then.c_str());
    }
};
