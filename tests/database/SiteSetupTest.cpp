// The site set-up script "TVLOMSQL.SQL" run on the current site.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "database/SchemaUpgrade.h"
#include "database/SiteSetup.h"

namespace {

// Runs SetupMySqlSite against scripts that are mixed, absent or as seeded, and judges it by the
// message boxes raised and the rows left in the site. The sites are opened without tables, so
// whatever is found afterwards came from the script.
class SiteSetupTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        SetSchemaUpgradeWaits(false);
    }
};

TEST_P(SiteSetupTest, RunsEachLineAndGoesOnAfterAFailingOneWithoutSendingBlankLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(false);
    WriteWholeFile(GetProgramFilePath(MYSQL_SETUP_SCRIPT),
                   "CREATE TABLE TSetupA (n INT, s VARCHAR(20))\r\n"
                   "INSERT INTO TSetupMissing (n) VALUES (1)\r\n"
                   "   \r\n"
                   "INSERT INTO TSetupA (n, s) VALUES (1, 'caf\xC3\xA9')\r\n"
                   "\r\n");
    SetupMySqlSite();
    // Five lines give one box: the insert into the absent table raises it, and the two blank lines
    // raise none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("TSetupMissing"), -1) << boxes[0];
    CDatabaseConnection conn;
    // This row comes from the line after the failing one, so finding it proves that the run went
    // on.
    EXPECT_EQ(conn.QueryLong("SELECT count(*) FROM TSetupA WHERE n = 1"), 1);
}

TEST_P(SiteSetupTest, AMissingScriptDoesNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(false);
    // The script has to be removed first, since opening a site leaves one in place, as the next
    // test relies on.
    DeleteFile(GetProgramFilePath(MYSQL_SETUP_SCRIPT));
    SetupMySqlSite();
    EXPECT_TRUE(boxes.empty());
}

TEST_P(SiteSetupTest, TheSeededScriptMakesAServerSiteOfVersion62) {
    if (!IsServer(GetParam())) GTEST_SKIP() << "the script is for server sites";
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(false);
    SetupMySqlSite();
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER WHERE VNProduct = 'TVLO'"), 62);
    EXPECT_EQ(conn.QueryLong("SELECT count(*) FROM TOrder"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteSetupTest, ALL_ENGINES, EngineName);

}  // namespace
