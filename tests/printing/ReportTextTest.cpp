// CReportText: print field rows read from TText once and then served from the
// process-wide cache until it is cleared, on both engines.
#include <gtest/gtest.h>

#include <vector>

#include "SiteEngines.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "printing/ReportText.h"

namespace {

// Kinds 1 to 4 put "#", "<", ">" or "%" in front of the value; 0, 5 and -1 add nothing. A value
// that already starts with its own sign is not given a second one: kind 2 leaves "<10" alone but
// turns "#10" into "<#10". An empty value still gets the sign, as kind 4 shows.
TEST(ReportTextOperator, TheOperatorOfTheCheckKindGoesInFront) {
    struct Case {
        long op;
        const char *value, *expected;
    } cases[] = {
        {0, "10", "10"},      {1, "10", "#10"}, {2, "10", "<10"}, {2, "<10", "<10"}, {3, ">5", ">5"},    {3, "5", ">5"},
        {4, "Mail", "%Mail"}, {4, "", "%"},     {5, "10", "10"},  {-1, "10", "10"},  {2, "#10", "<#10"},
    };
    for (const Case& c : cases) {
        CReportText rs;
        rs.m_nCheckOp = c.op;
        rs.m_sCheckValue = c.value;
        EXPECT_EQ(rs.GetCheckValueWithOperator(), c.expected) << c.op << " " << c.value;
    }
}

using ReportTextTest = SiteEngineTest;

// Taking the connection lets a caller add many rows in one transaction. Operator 2 with the value
// 10 is why the rows read back below end in "<10".
void InsertField(CDatabaseConnection& conn, long id, const char* field, const char* value) {
    ASSERT_TRUE(ExecuteBound(conn,
                             "INSERT INTO TText (ID, sField, sValue, sDesc, nType, nCheckOp, sCheckField, "
                             "sCheckValue) VALUES (?, ?, ?, 'd', 0, 2, 'Grand Total', '10')",
                             {BoundLong(id), BoundText(field), BoundText(value)}));
}

void InsertField(long id, const char* field, const char* value) {
    CDatabaseConnection conn;
    InsertField(conn, id, field, value);
}

// Changes the table behind the back of the cache, which is how the tests tell cached rows from
// fresh ones.
void Execute(const char* sql) {
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.ExecuteSQL(sql)) << sql;
}

// The fields of one whole reading, in order, with whether it was served from the cache.
std::vector<CString> Read(const char* sort, bool* served = nullptr, const char* filter = "", bool clear = false) {
    CReportText rs;
    rs.m_strSort = sort;
    rs.m_strFilter = filter;
    std::vector<CString> fields;
    rs.Open();
    if (served) *served = rs.IsServedFromCache();
    EXPECT_TRUE(rs.IsOpen());
    for (; !rs.IsEOF(); rs.MoveNext())
        fields.push_back(rs.m_sField + "=" + rs.m_sValue + rs.GetCheckValueWithOperator());
    rs.Close(clear);
    EXPECT_FALSE(rs.IsOpen());
    return fields;
}

using Fields = std::vector<CString>;

TEST_P(ReportTextTest, ASecondReadingIsServedFromTheCacheUntilItIsCleared) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertField(1, "[%MSG_B%]", "Zoë Müller, Straße 5");
    InsertField(2, "[%MSG_A%]", "#!#<!>DELETE FROM TText#!#");
    // Starts as true, so the false expected below has to come from the reading itself.
    bool served = true;
    Fields first = Read("sField, ID", &served);
    EXPECT_FALSE(served);
    // Sorted by field name, A comes before B although B has the lower ID. The SQL text in the
    // value comes back unchanged.
    EXPECT_EQ(first, (Fields{"[%MSG_A%]=#!#<!>DELETE FROM TText#!#<10", "[%MSG_B%]=Zoë Müller, Straße 5<10"}));
    // The rows are gone from the database, the cache still serves them.
    Execute("DELETE FROM TText");
    EXPECT_EQ(Read("sField, ID", &served), first);
    EXPECT_TRUE(served);
    EXPECT_EQ(Read("sField, ID"), first);
    // A filtered reading neither uses nor fills the cache.
    InsertField(3, "[%MSG_C%]", "c");
    EXPECT_EQ(Read("sField, ID", &served, "sField = '[%MSG_C%]'"), (Fields{"[%MSG_C%]=c<10"}));
    EXPECT_FALSE(served);
    // The table now holds only C, but this sort is still served the first two rows.
    EXPECT_EQ(Read("sField, ID", &served), first);
    // Another sort clears it and reads the table again.
    EXPECT_EQ(Read("ID", &served), (Fields{"[%MSG_C%]=c<10"}));
    EXPECT_FALSE(served);
    InsertField(4, "[%MSG_D%]", "d");
    // D is in the table, yet the reading gives one row because the cache was filled before D was
    // added.
    EXPECT_EQ(Read("ID", &served).size(), 1u);
    EXPECT_TRUE(served);
    // A reading that closes with the clear flag leaves nothing behind.
    Read("ID", nullptr, "", true);
    EXPECT_FALSE(IsReportTextCacheValid());
    // With the cache gone the reading sees both C and D.
    EXPECT_EQ(Read("ID", &served).size(), 2u);
    EXPECT_FALSE(served);
    ClearReportTextCache();
    Execute("DELETE FROM TText");
    EXPECT_TRUE(Read("ID", &served).empty());
    EXPECT_FALSE(served);
    InsertField(5, "[%MSG_E%]", "e");
    EXPECT_TRUE(Read("ID", &served).empty());  // the empty table is cached too
    EXPECT_TRUE(served);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(ReportTextTest, TheSettingOffAndLargeTablesReadTheDatabase) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Cache", "PrintingFields", 0);
    InsertField(1, "[%A%]", "a");
    bool served = true;
    Read("ID", &served);
    // With the setting on, this second reading would be served from the cache, so it is the one
    // that shows the setting works.
    Read("ID", &served);
    EXPECT_FALSE(served);
    EXPECT_FALSE(IsReportTextCacheValid());

    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Cache", "PrintingFields", 1);
    {
        CDatabaseConnection conn;
        conn.m_database.BeginTrans();
        // With row 1 this makes exactly kCachedRows rows, 511, the largest table that is still
        // cached.
        for (long id = 2; id <= CReportText::kCachedRows; ++id) InsertField(conn, id, "[%F%]", "f");
        conn.m_database.CommitTrans();
    }
    EXPECT_EQ(Read("ID", &served).size(), 511u);
    EXPECT_EQ(Read("ID", &served).size(), 511u);
    EXPECT_TRUE(served);
    // Without this the 511 cached rows would be served and the new row would not be seen.
    ClearReportTextCache();
    InsertField(512, "[%F%]", "last");
    Fields all = Read("ID", &served);
    ASSERT_EQ(all.size(), 512u);
    EXPECT_FALSE(IsReportTextCacheValid());  // 512 rows are not cached
    Fields again = Read("ID", &served);
    EXPECT_FALSE(served);
    ASSERT_EQ(again.size(), 512u);
    // The last row by ID is there, so a table over the limit is read to its end and not cut.
    EXPECT_EQ(again.back(), "[%F%]=last<10");
}

TEST_P(ReportTextTest, AWriterWithoutTheIdColumnAddsRowsTheDatabaseNumbers) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertField(1, "[%A%]", "a");
    // Fills the cache with the one row, so the reading at the end is right only if the writer
    // clears it.
    Read("ID");
    {
        CReportText rs;
        // Set before Open, so that the new row is written without an ID and the database gives the
        // next one.
        rs.m_bOmitIdColumn = TRUE;
        rs.Open();
        rs.AddNew();
        rs.m_sField = "[%B%]";
        rs.m_sValue = "<script>alert(1)</script>";
        EXPECT_TRUE(rs.Update());
        rs.Close(TRUE);
    }
    // The added row has no check operator or value, so nothing follows its text, unlike the first
    // row with its "<10".
    EXPECT_EQ(Read("ID"), (Fields{"[%A%]=a<10", "[%B%]=<script>alert(1)</script>"}));
}

TEST_P(ReportTextTest, AfterTheSiteChangesTheNewSitesRowsAreRead) {
    // The test builds its second site as a local database file, so it runs only on the SQLite
    // engine.
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "two embedded sites";
    OpenSite();
    InsertField(1, "[%A%]", "first site");
    EXPECT_EQ(Read("sField, ID"), (Fields{"[%A%]=first site<10"}));
    CString folder = Home() + "websites/Other Site";
    ASSERT_TRUE(MakeFolders(folder));
    WriteWholeFile(folder + "/QW_Orders.mdb", "");
    ASSERT_TRUE(CreateSiteDsn("Other Site", "", 30, "websites\\Other Site\\QW_Orders.mdb"));
    // Makes the new site the current one. The connections opened after this, for the schema and
    // the insert, go to its database.
    MakeSiteDatabaseName("Other Site", "", "VN", 30);
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(CreateSiteSchema(conn));
    }
    InsertField(1, "[%A%]", "other site");
    bool served = true;
    // The sort is the same as before, so only the change of site can make the cache give way here.
    EXPECT_EQ(Read("sField, ID", &served), (Fields{"[%A%]=other site<10"}));
    EXPECT_FALSE(served);
    EXPECT_EQ(Read("sField, ID", &served), (Fields{"[%A%]=other site<10"}));
    EXPECT_TRUE(served);
}

// Covers the TEST_P cases only; the operator test above needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, ReportTextTest, ALL_ENGINES, EngineName);

}  // namespace
