// The database engines of the tests: an SQLite file through the data source
// the layer makes for the Access driver, a fresh database on the private
// MariaDB server of the test run, and the same on its three-node Galera
// cluster (the site on node 1; a second connection of a test on node 2).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/odbc/ConnectString.h"
#include "platform/odbc/Database.h"
#include "platform/odbc/OdbcInstaller.h"

enum class Engine { Sqlite, MariaDb, Galera };

// Every engine, for the tests that run on each.
#define ALL_ENGINES ::testing::Values(Engine::Sqlite, Engine::MariaDb, Engine::Galera)
// The server engines only.
#define SERVER_ENGINES ::testing::Values(Engine::MariaDb, Engine::Galera)

inline bool IsServer(Engine engine) { return engine != Engine::Sqlite; }

inline const char* EngineLabel(Engine engine) {
    switch (engine) {
        case Engine::Sqlite: return "SQLite";
        case Engine::MariaDb: return "MariaDB";
        case Engine::Galera: return "Galera";
    }
    return "?";
}

inline const char* EngineName(const ::testing::TestParamInfo<Engine>& info) { return EngineLabel(info.param); }

// The variable that names a child process's server ("Galera": the cluster's
// node 1, "Galera2" or "Galera3" another node; unset: the test's own).
constexpr char kServerEngineVariable[] = "TVLO_TEST_SERVER_ENGINE";

// The server of the running test: the node its parent process named (a child
// of a Galera test), else the Galera cluster's node 1 for a test of the Galera
// engine, else the single server.
inline CString CurrentServerChoice() {
    const char* named = getenv(kServerEngineVariable);
    if (named && *named) return named;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test) {
        // "Case/Galera", or "Case/Galera_..." for a table of engines and more.
        const CString name = CString(test->name()) + "_";
        if (name.Find("/Galera_") >= 0) return "Galera";
    }
    return CString();
}

// While it lives, this process and the children it starts reach the Galera cluster's node 2 or 3 (given 1, node
// 1), named by kServerEngineVariable; on the single server it changes nothing.
class ScopedClusterNode {
public:
    explicit ScopedClusterNode(int node) : m_galera(CurrentServerChoice().Left(6) == "Galera") {
        const char* before = getenv(kServerEngineVariable);
        m_had = before != nullptr;
        if (before) m_before = before;
        if (!m_galera) return;
        CString choice = "Galera";
        if (node > 1) choice.AppendFormat("%d", node);
        setenv(kServerEngineVariable, choice, 1);
    }
    ~ScopedClusterNode() {
        if (!m_galera) return;
        if (m_had) setenv(kServerEngineVariable, m_before, 1);
        else unsetenv(kServerEngineVariable);
    }
    ScopedClusterNode(const ScopedClusterNode&) = delete;
    ScopedClusterNode& operator=(const ScopedClusterNode&) = delete;

private:
    bool m_galera, m_had = false;
    CString m_before;
};

struct MariaDbServer {
    CString host, port, user, password;
    bool Available() const { return !host.IsEmpty() && !port.IsEmpty(); }
    // The server of the running test (see CurrentServerChoice).
    static MariaDbServer FromEnvironment() {
        const int node = ClusterNodeOfChoice();
        return node ? Node(node) : Single();
    }
    // The cluster node of the running test or child (1 to 3), 0 on the single server.
    static int ClusterNodeOfChoice() {
        const CString choice = CurrentServerChoice();
        if (choice.Left(6) != "Galera") return 0;
        const int node = atoi(choice.Mid(6));
        return node >= 2 && node <= 3 ? node : 1;
    }
    // The single server of the test run.
    static MariaDbServer Single() {
        return {Get("TVLO_MARIADB_HOST"), Get("TVLO_MARIADB_PORT"), Get("TVLO_MARIADB_USER"),
                Get("TVLO_MARIADB_PASSWORD")};
    }
    // Node 1, 2 or 3 of the Galera cluster.
    static MariaDbServer Node(int node) {
        CString port = "TVLO_GALERA_PORT";
        if (node > 1) port.AppendFormat("%d", node);
        return {Get("TVLO_GALERA_HOST"), Get(port), Get("TVLO_GALERA_USER"), Get("TVLO_GALERA_PASSWORD")};
    }
    // The server a second program of the test reaches: node 2 of the cluster, or the same single server.
    MariaDbServer Second() const {
        return CurrentServerChoice().Left(6) == "Galera" ? Node(2) : *this;
    }
    static CString Get(const char* name) {
        const char* v = getenv(name);
        return CString(v ? v : "");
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

// Why a test of a server engine cannot run here.
inline const char* MissingServerText() {
    return CurrentServerChoice().IsEmpty()
               ? "TVLO_MARIADB_HOST/TVLO_MARIADB_PORT are not set: the MariaDB server of scripts/test.sh is not running"
               : "TVLO_GALERA_HOST/TVLO_GALERA_PORT are not set: the Galera cluster of scripts/test.sh is not running";
}

#define SKIP_WITHOUT_MARIADB(engine)                                                 \
    do {                                                                             \
        if (IsServer(engine) && !MariaDbServer::FromEnvironment().Available())       \
            GTEST_SKIP() << MissingServerText();                                     \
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
