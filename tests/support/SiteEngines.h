// A current site on each engine for the database tests: an SQLite site file
// in the program folder, or a database on the test MariaDB server, each with
// its data source made the way the program makes it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "ProgramStateTest.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SchemaVersion.h"
#include "database/SiteSchema.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "platform/Window.h"

// Makes the program's sites server sites on the test MariaDB server (or cluster node).
inline void UseMariaDbServer(const MariaDbServer& server) {
    SetMySqlSetting(TRUE);
    g_bRemoteDatabase = 1;
    g_strDbServer = server.host;
    g_nDbPort = atoi(server.port);
    g_strDbUser = server.user;
    g_strDbPassword = server.password;
}

// The server site in the database of that name, through this process's server
// (MariaDbServer::FromEnvironment()). A process on a cluster node of its own (a
// child that StartChild put there, or under ScopedClusterNode) writes the
// site's data source, naming that node, into a data-source file of its own (a
// copy of the one it had), so its parent's and the other processes' stay as
// they are; any other process reads the data source its parent wrote.
inline void UseServerSite(const CString& database) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    UseMariaDbServer(server);
    MakeSiteDatabaseName(database, "", "VN", 30);
    const int node = MariaDbServer::ClusterNodeOfChoice();
    if (node < 2) return;
    const char* home = getenv("TVLO_HOME");
    const char* ini = getenv("ODBCINI");
    const CString had = ini && *ini ? CString(ini) : CString(home ? home : "/tmp") + "/odbc.ini";
    CString own;
    own.Format(".node%d.%d", node, static_cast<int>(getpid()));
    if (had.Right(own.GetLength()) != own) {
        own = had + own;
        std::ifstream from(had.GetString(), std::ios::binary);
        std::ofstream to(own.GetString(), std::ios::binary | std::ios::trunc);
        if (from) to << from.rdbuf();
        setenv("ODBCINI", own, 1);
    }
    ASSERT_TRUE(CreateMySqlDsn(MakeSiteDsnName(database, "", 30, FALSE, "VN"), server.host, database,
                               atol(server.port), server.user, server.password));
}

// The server as the Change Site dialog keeps it, with the given login.
inline SiteServerOptions SiteServerOptionsOf(const MariaDbServer& server, const CString& user,
                                             const CString& password) {
    SiteServerOptions options;
    options.server = server.host;
    options.port = atoi(server.port);
    options.user = user;
    options.password = password;
    return options;
}

// The server kept as the Change Site dialog keeps it, for a program that reads it on its own (the automation).
inline void StoreMariaDbServerChoice(const MariaDbServer& server) {
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "", "MySQLDatabase", 1);
    WriteSiteServerOptions(SiteServerOptionsOf(server, server.user, server.password));
}

class SiteEngineTest : public ProgramStateTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        RecordMessageBoxes(boxes);
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        ProgramStateTest::TearDown();
    }
    bool Skipped() const { return IsServer(GetParam()) && !MariaDbServer::FromEnvironment().Available(); }
    // Makes the site current and its data source; with schema set, creates
    // the current schema in it.
    void OpenSite(bool schema = true) {
        if (GetParam() == Engine::Sqlite) {
            CString folder = Home() + "websites/Test Site";
            ASSERT_TRUE(MakeFolders(folder));
            WriteWholeFile(folder + "/QW_Orders.mdb", "");
            ASSERT_TRUE(CreateSiteDsn("Test Site", "", 30, "websites\\Test Site\\QW_Orders.mdb"));
            MakeSiteDatabaseName("Test Site", "", "VN", 30);
        } else {
            MariaDbServer server = MariaDbServer::FromEnvironment();
            m_schema = server.CreateDatabase();
            UseMariaDbServer(server);
            ASSERT_TRUE(CreateSiteDsn(m_schema, "", 30, ""));
            MakeSiteDatabaseName(m_schema, "", "VN", 30);
        }
        if (schema) {
            CDatabaseConnection conn;
            ASSERT_TRUE(conn.IsOpen()) << (boxes.empty() ? "" : boxes[0].GetString());
            ASSERT_TRUE(CreateSiteSchema(conn)) << (boxes.empty() ? "" : boxes[0].GetString());
        }
    }
    // On MariaDB, the server as the settings keep it.
    void StoreServerChoice() {
        if (IsServer(GetParam())) StoreMariaDbServerChoice(MariaDbServer::FromEnvironment());
    }
    std::vector<CString> boxes;
    CString m_schema;
};

#define SKIP_SITE_WITHOUT_MARIADB()                          \
    do {                                                     \
        if (Skipped()) GTEST_SKIP() << MissingServerText();  \
    } while (0)
