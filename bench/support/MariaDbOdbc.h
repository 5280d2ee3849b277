// The test server of the MariaDB benchmarks: its settings from the environment
// and the raw ODBC connection text of one of its databases.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/odbc/OdbcInstaller.h"

inline std::string BenchEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The installed MariaDB (or MySQL) driver, the server of TVLO_MARIADB_* and the database.
inline std::string MariaDbOdbcConnectText(const std::string& database) {
    CStringArray names;
    GetInstalledOdbcDrivers(names);
    std::string driver = "MariaDB Unicode";
    for (int i = 0; i < names.GetSize(); ++i) {
        CString u = names[i];
        u.MakeUpper();
        if (u.Find("MARIADB") >= 0 || u.Find("MYSQL") >= 0) driver = names[i].GetString();
    }
    return "DRIVER={" + driver + "};SERVER=" + BenchEnv("TVLO_MARIADB_HOST") +
           ";PORT=" + BenchEnv("TVLO_MARIADB_PORT") + ";DATABASE=" + database +
           ";UID=" + BenchEnv("TVLO_MARIADB_USER") + ";PWD=" + BenchEnv("TVLO_MARIADB_PASSWORD") + ";";
}
