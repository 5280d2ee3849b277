// The two database engines of the tests: an SQLite file through the data
// source the layer makes for the Access driver, and a fresh database on the
// private MariaDB server of the test run.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/odbc/ConnectString.h"
#include "platform/odbc/Database.h"
#include "platform/odbc/OdbcInstaller.h"

enum class Engine { Sqlite, MariaDb };

inline const char* EngineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "SQLite" : "MariaDB";
}

struct MariaDbServer {
    CString host, port, user, password;
    bool Available() const { return !host.IsEmpty() && !port.IsEmpty(); }
    static MariaDbServer FromEnvironment() {
        auto get = [](const char* n) {
            const char* v = getenv(n);
            return CString(v ? v : "");
        };
        return {get("TVLO_MARIADB_HOST"), get("TVLO_MARIADB_PORT"), get("TVLO_MARIADB_USER"),
                get("TVLO_MARIADB_PASSWORD")};
    }
    static CString DriverName() {
        CStringArray names;
        GetInstalledOdbcDrivers(names);
        for (int i = 0; i < names.GetSize(); ++i) {
            CString u = names[i];
            u.MakeUpper();
            if (u.Find("MARIADB") >= 0 || u.Find("MYSQL") >= 0) return names[i];
        }
        return "MariaDB Unicode";
    }
    CString ConnectString(const CString& database) const {
        return "ODBC;DRIVER={" + DriverName() + "};" + MakeConnectPart("SERVER", host) + ";" +
               MakeConnectPart("PORT", port) + ";" + MakeConnectPart("DATABASE", database) + ";" +
               MakeConnectLogin(user, password);
    }
    // A new empty database; its name.
    CString CreateDatabase() const {
        static std::atomic<int> counter{0};
        CString name;
        name.Format("tvlotest_%d_%d", static_cast<int>(getpid()), counter++);
        CDatabase admin;
        admin.OpenEx(ConnectString("mysql"));
        admin.ExecuteSQL("DROP DATABASE IF EXISTS " + name);
        admin.ExecuteSQL("CREATE DATABASE " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
        return name;
    }
    void DropDatabase(const CString& name) const {
        try {
            CDatabase admin;
            admin.OpenEx(ConnectString("mysql"));
            CString quoted = name;
            quoted.Replace("`", "``");
            admin.ExecuteSQL("DROP DATABASE IF EXISTS `" + quoted + "`");
        } catch (CException* e) {
            e->Delete();
        }
    }
};

#define SKIP_WITHOUT_MARIADB(engine)                                                                                  \
    do {                                                                                                              \
        if ((engine) == Engine::MariaDb && !MariaDbServer::FromEnvironment().Available())                             \
            GTEST_SKIP() << "TVLO_MARIADB_HOST/TVLO_MARIADB_PORT are not set: the MariaDB server of scripts/test.sh " \
                            "is not running";                                                                         \
    } while (0)

// Opens a fresh database of the engine in db; for SQLite the file lives in
// folder (with a trailing "/").
class EngineDatabase {
public:
    ~EngineDatabase() {
        db.Close();
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
    }
    void Open(Engine engine, const CString& folder) {
        if (engine == Engine::Sqlite) {
            CString attrs = "DSN=tvlo_engine_test;Description=test;DBQ=" + folder + "engine.mdb;";
            ASSERT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, attrs));
            connect = "ODBC;DSN=tvlo_engine_test";
        } else {
            MariaDbServer server = MariaDbServer::FromEnvironment();
            m_schema = server.CreateDatabase();
            connect = server.ConnectString(m_schema);
        }
        db.OpenEx(connect);
    }
    CDatabase db;
    CString connect;

private:
    CString m_schema;
};
