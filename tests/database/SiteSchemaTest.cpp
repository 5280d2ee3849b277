// The version-63 schema on both engines, and the schema version.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/Log.h"
#include "platform/odbc/Recordset.h"

namespace {

using SiteSchemaTest = SiteEngineTest;

TEST_P(SiteSchemaTest, CreatesEveryTableColumnAndIndex) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    struct Expect {
        const char* table;
        int columns;
        const char* last;
    };
    const Expect expected[] = {
        {"TOrder", 81, "bPII"},          {"TOrderLine", 36, "dPCostPrice"}, {"TCustomer", 23, "bIncMailings"},
        {"TCompany", 19, "sProductID"},  {"TCustomValues", 53, "C50"},      {"TText", 8, "nCheckOp"},
        {"TColour", 4, "sName"},         {"VN_PROD_VER", 2, "VNVersion"},   {"TProductMain", 55, "sHarmonCode"},
        {"TProductMinor", 49, "nState"}, {"TProductMap", 7, "sName"},       {"TConnect", 3, "sConnect"},
        {"TStockLog", 8, "nAutoID"},
    };
    CDatabaseConnection conn;
    for (const Expect& e : expected) {
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, CString("SELECT * FROM ") + e.table);
        EXPECT_EQ(rs.GetODBCFieldCount(), e.columns) << e.table;
    }
    CString indexCount =
        GetParam() == Engine::Sqlite
            ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'VN[_]%' OR name LIKE 'IDX%'"
            : "SELECT COUNT(DISTINCT INDEX_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
              "DATABASE() AND (INDEX_NAME LIKE 'VN[_]%' OR INDEX_NAME LIKE 'IDX%')";
    EXPECT_EQ(conn.QueryLong(indexCount), static_cast<long>(GetSiteIndexes().size()));
    EXPECT_EQ(
        conn.QueryLong("SELECT COUNT(*) FROM TCompany WHERE sInvoiceID = '00000001' AND sProductID = 'SKU000001'"), 1);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TText"), 0);
    // Text columns compare without regard to case, as Jet's do.
    EXPECT_TRUE(conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum, mNotes) VALUES (1, 'ABC-1', 'x')"));
    EXPECT_EQ(conn.QueryLong("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = 'abc-1'"), 1);
    // The row number is given by the database.
    EXPECT_TRUE(conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq) VALUES (2)"));
    EXPECT_GT(conn.QueryLong("SELECT ID FROM TOrder WHERE nOrderSeq = 2"),
              conn.QueryLong("SELECT ID FROM TOrder WHERE nOrderSeq = 1"));
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

TEST_P(SiteSchemaTest, VersionIsCachedUntilReset) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CSchemaVersion v;
        EXPECT_EQ(v.GetVersion("TVLO", -1), 63);
        v.SetVersion("TVLO", 47);
        EXPECT_EQ(v.GetVersion("TVLO", -1), 47);
    }
    {
        CDatabaseConnection conn;
        conn.ExecuteSQL("DELETE FROM VN_PROD_VER");
    }
    ResetDatabaseModeFlags();
    CSchemaVersion v;
    EXPECT_EQ(v.GetVersion("TVLO", 50), 50);
    EXPECT_EQ(v.GetVersion("TVLO", -1), 50);  // the default stays cached
    v.SetVersion("TVLO", 63);                 // an UPDATE of no row
    EXPECT_EQ(v.GetVersion("TVLO", -1), -1);
    v.SetVersion("TVLO", 63);  // now an INSERT
    EXPECT_EQ(v.GetVersion("TVLO", -1), 63);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(SiteSchemaTest, MissingVersionTableGivesTheDefaultQuietly) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(false);
    CSchemaVersion v;
    EXPECT_EQ(v.GetVersion("TVLO", -1), -1);
    v.SetVersion("TVLO", 63);
    EXPECT_EQ(v.GetVersion("TVLO", -1), -1);
    EXPECT_TRUE(boxes.empty());
    theLog.CloseFile();
    EXPECT_NE(ReadWholeFile(Home() + TVLO_LOG_FILE_NAME).find("VN_PROD_VER"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteSchemaTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
