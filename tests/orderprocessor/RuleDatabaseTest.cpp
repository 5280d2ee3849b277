// Opening the site database of a rule run: a named site, a given base name, refused names.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/CurrentSite.h"
#include "database/SiteSchema.h"
#include "database/SiteServerOptions.h"
#include "orderprocessor/RuleDatabase.h"
#include "orderprocessor/RuleRun.h"

namespace {

class RuleDatabaseTest : public SiteEngineTest {
protected:
    void TearDown() override {
        for (const CString& schema : m_others) MariaDbServer::FromEnvironment().DropDatabase(schema);
        SiteEngineTest::TearDown();
    }
    // The server of the open site as the Change Site dialog keeps it, where a rule run reads it.
    static void KeepServerOfSite() {
        SiteServerOptions server;
        server.server = g_strDbServer;
        server.port = g_nDbPort;
        server.user = g_strDbUser;
        server.password = g_strDbPassword;
        WriteSiteServerOptions(server);
    }
    std::vector<CString> m_others;
};

TEST_P(RuleDatabaseTest, ANamedSiteIsOpenedAndLaterDefaultConnectionsReachIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
    {
        CDatabaseConnection setup;
        ASSERT_TRUE(setup.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sOrderID, mNotes) VALUES (5, 'A-5', '')"));
    }
    const CString before = GetDsnBaseName();
    if (IsServer(GetParam())) {
        KeepServerOfSite();
        ResetConnectionSettings();
    } else {
        SetDsnBaseName("website1");
    }
    std::unique_ptr<CDatabaseConnection> db = OpenRuleDatabase(site, "");
    ASSERT_TRUE(db && db->IsOpen());
    EXPECT_STREQ(GetCurrentSiteName(), site);
    if (GetParam() == Engine::Sqlite) {
        EXPECT_STREQ(GetDsnBaseName(), CString(kRuleDsnBaseName) + "_TestSite");
    }
    EXPECT_EQ(db->QueryLong("SELECT COUNT(*) FROM TOrder"), 1);
    AddOrderNote(5, "noted");
    CString notes;
    db->QueryString("SELECT mNotes FROM TOrder WHERE nOrderSeq = 5", notes);
    EXPECT_NE(notes.Find("noted\r\n"), -1);

    // A given base name (the one the site was made with) is used as it stands.
    db = OpenRuleDatabase("", before);
    ASSERT_TRUE(db && db->IsOpen());
    EXPECT_STREQ(GetDsnBaseName(), before);
}

// Two runs on two named sites, each process with its own data source name: the
// second run's data source does not move the first run's connections.
TEST_P(RuleDatabaseTest, RunsOnTwoSitesDoNotCross) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CString first = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema, second = "Second Site";
    if (GetParam() == Engine::Sqlite) {
        ASSERT_TRUE(MakeFolders(Home() + "websites/Second Site"));
        WriteWholeFile(Home() + "websites/Second Site/QW_Orders.mdb", "");
    } else {
        second = MariaDbServer::FromEnvironment().CreateDatabase();
        m_others.push_back(second);
        KeepServerOfSite();
    }
    std::unique_ptr<CDatabaseConnection> db = OpenRuleDatabase(first, "");
    ASSERT_TRUE(db && db->IsOpen());
    const CString firstBase = GetDsnBaseName();
    ASSERT_TRUE(db->ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sOrderID, mNotes) VALUES (7, 'First', '')"));
    db.reset();
    // The other run, in a process of its own.
    db = OpenRuleDatabase(second, "");
    ASSERT_TRUE(db && db->IsOpen());
    ASSERT_TRUE(CreateSiteSchema(*db));
    EXPECT_STRNE(GetDsnBaseName(), firstBase);
    db.reset();
    // The first run goes on with its own data source.
    SetCurrentSiteName(first);
    SetDsnBaseName(firstBase);
    CDatabaseConnection later;
    EXPECT_EQ(later.QueryLong("SELECT nOrderSeq FROM TOrder WHERE sOrderID = 'First'"), 7);
}

TEST_P(RuleDatabaseTest, NamesThatCouldLeaveTheSitesOrTheDataSourceAreRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    theLog.SetBufferOnly(true);
    const CString before = GetDsnBaseName();
    for (const char* site : {"../Test Site", "a/b", "x;DRIVER=y", ".hidden"})
        EXPECT_EQ(OpenRuleDatabase(site, ""), nullptr) << site;
    for (const char* base : {"x;DRIVER=y", "a=b", "{x}"}) EXPECT_EQ(OpenRuleDatabase("", base), nullptr) << base;
    EXPECT_STREQ(GetDsnBaseName(), before);
    // A well-formed name without its site folder makes no data source.
    if (GetParam() == Engine::Sqlite) {
        EXPECT_EQ(OpenRuleDatabase("No Such Site", ""), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RuleDatabaseTest, ALL_ENGINES, EngineName);

}  // namespace
