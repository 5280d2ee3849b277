// CPrintFieldStore on both engines: the standard rows made once for an empty
// TText, rows read in ID order, a save that rewrites TText in the given order
// in one transaction (kept whole on failure), and a site with too many rows.
#include <gtest/gtest.h>

#include <vector>

#include "SiteEngines.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "printing/PrintFieldStore.h"
#include "printing/ReportText.h"

namespace {

using PrintFieldStoreTest = SiteEngineTest;

// sField of every TText row in ID order.
std::vector<CString> StoredFields() {
    // Reads the table through CReportText and not through the store under test, so a fault in Load
    // can't hide one in Save. If the recordset doesn't open, the list is empty and the size checks
    // of the callers fail.
    std::vector<CString> fields;
    CDatabaseConnection conn;
    CReportText rs(&conn.m_database);
    if (!rs.Open()) return fields;
    for (; !rs.IsEOF(); rs.MoveNext()) fields.push_back(rs.m_sField);
    // TRUE drops the process-wide row cache. Without it a later call could be served the rows from
    // before a save.
    rs.Close(TRUE);
    return fields;
}

TEST_P(PrintFieldStoreTest, AnEmptySiteGetsTheStandardRowsOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CPrintFieldStore store;
    // Load both writes the standard rows to the empty table and reads them back, so they are
    // compared with StandardRows field by field and in order.
    ASSERT_TRUE(store.Load());
    ASSERT_EQ(store.m_rows.size(), 17u);
    const std::vector<CPrintFieldRow> standard = CPrintFieldStore::StandardRows();
    for (size_t i = 0; i < standard.size(); ++i) {
        EXPECT_EQ(store.m_rows[i].sField, standard[i].sField) << i;
        EXPECT_EQ(store.m_rows[i].sValue, standard[i].sValue) << i;
        EXPECT_EQ(store.m_rows[i].nType, standard[i].nType) << i;
    }
    EXPECT_EQ(store.m_rows[0].sField, "[%INV_LABEL_TEXT%]");
    EXPECT_EQ(store.m_rows[16].sField, "[%ORDER_LINE_SEPARATOR%]");
    // This value is a path worked out on the running machine, so the test builds it the same way
    // instead of using fixed text.
    EXPECT_EQ(store.m_rows[5].sValue, GetProgramFilePath("blank.gif"));
    // The codes inside a value are stored as they are; they are not filled in by Load.
    EXPECT_NE(store.m_rows[3].sValue.Find("| Email:[%COMPANY_EMAIL%]|VAT No:"), -1);
    // A second load makes none.
    CPrintFieldStore again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.m_rows.size(), 17u);
    // Counts the table itself: 17 and not 34 rows after two loads.
    EXPECT_EQ(StoredFields().size(), 17u);
}

TEST_P(PrintFieldStoreTest, RowsOfASiteAreKeptAndSavedInTheGivenOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        // No ID is given, so the database numbers the rows in the order of insertion: A, B, C.
        for (const char* field : {"[%A%]", "[%B%]", "[%C%]"})
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, "
                                     "nCheckOp) VALUES (?, 'v', 'd', 0, '', '', 0)",
                                     {BoundText(field)}));
    }
    CPrintFieldStore store;
    ASSERT_TRUE(store.Load());
    ASSERT_EQ(store.m_rows.size(), 3u) << "no standard rows for a site that has its own";
    // Moved, deleted, one added with quotes and backslashes.
    std::vector<CPrintFieldRow> rows = {store.m_rows[2], store.m_rows[0]};
    // The values follow the insert above: field, value, description, type, check field, check
    // value, operator. Each is read back below through a fresh store.
    rows.push_back({"[%LOGO%]", "C:\\Logos\\o'k \"x\".gif", "It's \\ mine", 1, "Postal Service", "Royal Mail", 1});
    ASSERT_TRUE(store.Save(rows));
    // C had the highest ID and now comes first, while B is gone. The ID order therefore follows
    // the vector given to Save, not the old numbering.
    EXPECT_EQ(StoredFields(), (std::vector<CString>{"[%C%]", "[%A%]", "[%LOGO%]"}));
    CPrintFieldStore back;
    ASSERT_TRUE(back.Load());
    ASSERT_EQ(back.m_rows.size(), 3u);
    EXPECT_EQ(back.m_rows[0].sField, "[%C%]");
    EXPECT_EQ(back.m_rows[1].sField, "[%A%]");
    EXPECT_EQ(back.m_rows[2].sValue, "C:\\Logos\\o'k \"x\".gif");
    EXPECT_EQ(back.m_rows[2].sDesc, "It's \\ mine");
    EXPECT_EQ(back.m_rows[2].nType, 1);
    EXPECT_EQ(back.m_rows[2].sCheckField, "Postal Service");
    EXPECT_EQ(back.m_rows[2].sCheckValue, "Royal Mail");
    EXPECT_EQ(back.m_rows[2].nCheckOp, 1);
}

TEST_P(PrintFieldStoreTest, AFailedSaveKeepsTheRowsAndTooManyRowsAreNeverSaved) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CPrintFieldStore store;
    ASSERT_TRUE(store.Load());
    ASSERT_EQ(store.m_rows.size(), 17u);
    // Text that is not UTF-8 is refused by the database layer half way through.
    std::vector<CPrintFieldRow> rows = {store.m_rows[0], {"[%BAD%]", "\xff\xfe", "", 0, "", "", 0}};
    boxes.clear();
    EXPECT_FALSE(store.Save(rows));
    EXPECT_FALSE(boxes.empty());
    EXPECT_EQ(StoredFields().size(), 17u) << "the delete was rolled back";

    {
        CDatabaseConnection conn;
        // These rows join the 17 already there, so the table holds 17 more than Load will keep.
        for (int i = 0; i < CPrintFieldStore::kMaxRows; ++i)
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, "
                                     "nCheckOp) VALUES ('[%X%]', 'v', 'd', 0, '', '', 0)",
                                     {}));
    }
    CPrintFieldStore big;
    ASSERT_TRUE(big.Load());
    EXPECT_TRUE(big.m_bTooManyRows);
    EXPECT_EQ(big.m_rows.size(), static_cast<size_t>(CPrintFieldStore::kMaxRows));
    // Empties the list of the message from the failed save, so the count of 1 below belongs to
    // this save.
    boxes.clear();
    // Save replaces the whole table with the rows in memory. Here 17 rows were never loaded and
    // would be lost, so it refuses and tells the user.
    EXPECT_FALSE(big.Save());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(TVLO_TOO_MANY_PRINT_FIELDS_TEXT), -1) << boxes[0];
    EXPECT_EQ(StoredFields().size(), 17u + CPrintFieldStore::kMaxRows);
}

// A load on a given connection opens no other: with the site's own data source gone, it reads and reports nothing.
TEST_P(PrintFieldStoreTest, ALoadOnAGivenConnectionOpensNoOther) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // Opened while the name is still right, so this connection stays on the real site after the
    // name changes below. Any connection opened by name during the load would fail.
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    const CString dsnBase = GetDsnBaseName();
    SetDsnBaseName("nosuchsite");
    boxes.clear();
    g_bErrorFlag = 0;
    CPrintFieldStore store;
    const bool loaded = store.Load(&conn);
    // Put back before the checks, so the name is right again whatever they find.
    SetDsnBaseName(dsnBase);
    EXPECT_TRUE(loaded);
    // The table was empty, so the standard rows were also written on the given connection, not
    // just read.
    EXPECT_EQ(store.m_rows.size(), 17u);
    // The text after << is evaluated only when the check fails, so boxes[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(g_bErrorFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintFieldStoreTest, ALL_ENGINES, EngineName);

}  // namespace
