// A new server site on a MariaDB server whose own defaults are latin1, as a
// server without a configuration file has them: the site database gets the
// site's character set and the whole schema.
#include <gtest/gtest.h>

#include "PrivateMariaDbServer.h"
#include "SiteEngines.h"
#include "database/SchemaUpgrade.h"
#include "database/SiteServers.h"

namespace {

class ServerSiteTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        SetSchemaUpgradeWaits(false);
        RecordMessageBoxes(boxes);
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    // The latin1 server, and the server site name made current on it.
    void StartLatin1Server() {
        CString reason;
        ASSERT_TRUE(latin1.Start({"--character-set-server=latin1", "--collation-server=latin1_swedish_ci"}, reason))
            << reason;
        const MariaDbServer server = latin1.Server();
        options = SiteServerOptionsOf(server, server.user, server.password);
    }
    void OpenSite(const CString& name) {
        UseMariaDbServer(latin1.Server());
        ASSERT_TRUE(CreateSiteDsn(name, "", 30, ""));
        MakeSiteDatabaseName(name, "", "VN", 30);
    }
    CString AllBoxes() const {
        CString all;
        for (const CString& b : boxes) all += b + "\n";
        return all;
    }
    std::vector<CString> boxes;
    CPrivateMariaDbServer latin1;
    SiteServerOptions options;
};

TEST_F(ServerSiteTest, ANewSiteOnALatin1ServerIsMadeWholeInUtf8mb4) {
    StartLatin1Server();
    ASSERT_EQ(CreateMySqlSiteDatabase(options, "Latin Shop"), CreateSiteDatabaseResult::Created);
    OpenSite("Latin Shop");
    UpgradeDatabase();
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TCustomValues"), 0);
    CString charset, collation;
    conn.QueryString(
        "SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = DATABASE()", charset);
    conn.QueryString("SELECT DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = DATABASE()",
                     collation);
    EXPECT_STREQ(charset, "utf8mb4");
    EXPECT_STREQ(collation, "utf8mb4_general_ci");
    // Text beyond latin1 is kept as it was written.
    ASSERT_TRUE(
        conn.ExecuteSQL("INSERT INTO TCustomValues (nOrderSeq, C1) VALUES (1, '\xE2\x82\xAC \xC5\x81\xC3\xB3"
                        "d\xC5\xBA')"));
    CString text;
    conn.QueryString("SELECT C1 FROM TCustomValues WHERE nOrderSeq = 1", text);
    EXPECT_STREQ(text,
                 "\xE2\x82\xAC \xC5\x81\xC3\xB3"
                 "d\xC5\xBA");
}

// A database made beforehand in latin1 (as a hosting panel makes it) keeps its
// character set, and its set-up stops part-way: the site is not recorded as
// made, every opening says what it lacks, and once the database is mended the
// next opening makes the site whole.
TEST_F(ServerSiteTest, ASetUpThatStopsPartWayIsNotRecordedAsDone) {
    StartLatin1Server();
    ASSERT_TRUE(latin1.Admin("CREATE DATABASE `Old Latin` CHARACTER SET latin1"));
    ASSERT_EQ(CreateMySqlSiteDatabase(options, "Old Latin"), CreateSiteDatabaseResult::Created);
    OpenSite("Old Latin");
    for (int opening = 0; opening < 2; ++opening) {
        boxes.clear();
        UpgradeDatabase();
        EXPECT_NE(AllBoxes().Find("lacks TCustomValues"), -1) << AllBoxes();
        CDatabaseConnection conn;
        EXPECT_LT(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), 62);
    }
    ASSERT_TRUE(latin1.Admin("ALTER DATABASE `Old Latin` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    boxes.clear();
    UpgradeDatabase();
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TCustomValues"), 0);
}

}  // namespace
