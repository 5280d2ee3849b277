// Opening the site database of a rule run: a named site, a given base name, refused names.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/CurrentSite.h"
#include "database/SiteServerOptions.h"
#include "orderprocessor/RuleDatabase.h"
#include "orderprocessor/RuleRun.h"

namespace {

class RuleDatabaseTest : public SiteEngineTest {};

TEST_P(RuleDatabaseTest, ANamedSiteIsOpenedAndLaterDefaultConnectionsReachIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
    {
        CDatabaseConnection setup;
        ASSERT_TRUE(setup.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sOrderID, mNotes) VALUES (5, 'A-5', '')"));
    }
    const CString before = GetDsnBaseName();
    if (GetParam() == Engine::MariaDb) {
        SiteServerOptions server;
        server.server = g_strDbServer;
        server.port = g_nDbPort;
        server.user = g_strDbUser;
        server.password = g_strDbPassword;
        WriteSiteServerOptions(server);
        ResetConnectionSettings();
    } else {
        SetDsnBaseName("website1");
    }
    std::unique_ptr<CDatabaseConnection> db = OpenRuleDatabase(site, "");
    ASSERT_TRUE(db && db->IsOpen());
    EXPECT_STREQ(GetCurrentSiteName(), site);
    if (GetParam() == Engine::Sqlite) {
        EXPECT_STREQ(GetDsnBaseName(), kRuleDsnBaseName);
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

INSTANTIATE_TEST_SUITE_P(Engines, RuleDatabaseTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
