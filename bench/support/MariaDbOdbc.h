// The test server of the MariaDB benchmarks: its settings from the environment
// the raw ODBC connection text of one of its databases, and a raw ODBC connection to it.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/odbc/ConnectString.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcInstaller.h"

inline std::string BenchEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The installed MariaDB (or MySQL) driver.
inline std::string MariaDbOdbcDriver() {
    CStringArray names;
    GetInstalledOdbcDrivers(names);
    std::string driver = "MariaDB Unicode";
    for (int i = 0; i < names.GetSize(); ++i) {
        CString u = names[i];
        u.MakeUpper();
        if (u.Find("MARIADB") >= 0 || u.Find("MYSQL") >= 0) driver = names[i].GetString();
    }
    return driver;
}

// The installed MariaDB (or MySQL) driver, the server of TVLO_MARIADB_* and the database.
inline std::string MariaDbOdbcConnectText(const std::string& database) {
    const std::string driver = MariaDbOdbcDriver();
    return "DRIVER={" + driver + "};SERVER=" + BenchEnv("TVLO_MARIADB_HOST") +
           ";PORT=" + BenchEnv("TVLO_MARIADB_PORT") + ";DATABASE=" + database + ";" +
           MakeConnectLogin(BenchEnv("TVLO_MARIADB_USER").c_str(), BenchEnv("TVLO_MARIADB_PASSWORD").c_str()).str();
}

// The environment and connection handles of one raw ODBC connection, freed when it goes; fail is called when it
// does not connect.
struct MariaDbRawLink {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    MariaDbRawLink(const std::string& connect, void (*fail)(const char*)) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        std::string c = connect;
        const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(c.data()), SQL_NTS, nullptr, 0,
                                              nullptr, SQL_DRIVER_NOPROMPT);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) fail("raw ODBC did not connect to MariaDB");
    }
    ~MariaDbRawLink() {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    MariaDbRawLink(const MariaDbRawLink&) = delete;
    MariaDbRawLink& operator=(const MariaDbRawLink&) = delete;
};
