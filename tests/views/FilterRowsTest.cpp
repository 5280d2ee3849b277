// The inline filters run against real orders on both engines: one table of filters, the same rows on SQLite and
// MariaDB (case ignored for every letter, accents kept; Jet's LIKE patterns; outside text kept as data; the
// shipped status compared as a number).
#include <gtest/gtest.h>

#include <memory>

#include "SiteEngines.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/ViewField.h"
#include "views/InlineFilter.h"

namespace {

struct OrderRow {
    long seq;
    const char* name;     // sSalesNum; nullptr for NULL
    const char* date;     // sOrderDate
    double total;         // dGrandTotal
    bool emailed;         // bEmailSent
    long shipped;         // nShippedStatus: 0 not shipped, 1 shipped, 4 on hold, 8 cancelled
    const char* number;   // sPurchaseOrderNum, a number kept as text
};

const OrderRow kRows[] = {
    {1, "m\xC3\xBCller", "2024/05/01 00:00", 12.5, true, 1, "5"},
    {2, "M\xC3\x9CLLER", "2024/05/01 23:59", 12.50, false, 0, "12"},
    {3, "Muller", "2024/05/02 00:00", 7, false, 4, "100"},
    {4, "Zo\xC3\xAB", "2024/04/30 23:59", 0, false, 8, "9"},
    {5, "O'Neil", "2024/04/01 10:00", 1, false, 0, "1"},
    {6, "100%", "2024/04/01 10:00", 1, false, 0, "1"},
    {7, "a_b", "2024/04/01 10:00", 1, false, 1, "1"},
    {8, "[x]", "2024/04/01 10:00", 1, false, 0, "1"},
    {9, "back\\", "2024/04/01 10:00", 1, false, 0, "1"},
    {10, "", "2024/04/01 10:00", 1, false, 0, "1"},
    {11, nullptr, "2024/04/01 10:00", 1, false, 0, "1"},
};

class FilterRowsTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        CDatabaseConnection db;
        for (const OrderRow& r : kRows) {
            ASSERT_TRUE(
                ExecuteBound(db,
                             "INSERT INTO TOrder (nOrderSeq, sSalesNum, sOrderDate, dGrandTotal, bEmailSent, "
                             "nShippedStatus, sPurchaseOrderNum, nState) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                             {BoundLong(r.seq), r.name ? BoundText(r.name) : CDBValue::FromNull(), BoundText(r.date),
                              BoundDouble(r.total), BoundLong(r.emailed ? (IsServer(GetParam()) ? 1 : -1) : 0),
                              BoundLong(r.shipped), BoundText(r.number)}));
        }
    }
    // The order numbers the filter keeps, joined with ",".
    CString Rows(const char* column, long fieldClass, int code, const char* value, const char* value2 = "") {
        CViewField field(5, "Field", fieldClass == 12 ? 3 : 1, 100, column, 1, TRUE, fieldClass, 1, FALSE, FALSE, 100,
                         TRUE, TRUE, 0);
        field.m_sCaption[0] = "Field";
        field.m_nInlineFilterType[0] = code;
        field.m_sInlineFilterValue[0] = value;
        field.m_sInlineFilterValue2[0] = value2;
        CString sql, words;
        BuildFieldFilterSql(&field, 0, sql, words);
        CDatabaseConnection db;
        CStringArray ids;
        if (!db.QueryStringList("SELECT nOrderSeq FROM TOrder WHERE nState = 0" + sql + " ORDER BY nOrderSeq", ids))
            return "failed: " + sql;
        CString joined;
        for (int i = 0; i < ids.GetSize(); ++i) joined += (i ? "," : "") + ids[i];
        return joined;
    }
};

TEST_P(FilterRowsTest, EveryFilterKeepsTheSameRowsOnBothEngines) {
    SKIP_SITE_WITHOUT_MARIADB();
    const char* const all = "1,2,3,4,5,6,7,8,9,10,11";
    const struct {
        const char* column;
        long fieldClass;
        int code;
        const char* value;
        const char* value2;
        const char* rows;
    } cases[] = {
        // Case ignored for every letter, accents kept.
        {"sSalesNum", 1, 0, "m\xC3\xBCller", "", "1,2"},
        {"sSalesNum", 1, 3, "M\xC3\x9CLLER", "", "1,2"},
        {"sSalesNum", 1, 3, "muller", "", "3"},
        {"sSalesNum", 1, 1, "MU", "", "3"},
        {"sSalesNum", 1, 0, "zo\xC3\xAB", "", "4"},
        {"sSalesNum", 1, 0, "zoe", "", ""},
        {"sSalesNum", 1, 20, "muller", "", "1,2,4,5,6,7,8,9,10"},
        {"sSalesNum", 1, 39, "zo\xC3\xAB,o'neil", "", "4,5"},
        {"sSalesNum", 1, 46, "zo\xC3\xAB,o'neil", "", "1,2,3,6,7,8,9,10"},
        {"sSalesNum", 1, 47, "LLER", "", "4,5,6,7,8,9,10"},
        // Quotes, Jet's LIKE patterns and backslashes stay data.
        {"sSalesNum", 1, 3, "O'Neil", "", "5"},
        {"sSalesNum", 1, 0, "%", "", "1,2,3,4,5,6,7,8,9,10"},
        {"sSalesNum", 1, 0, "[%]", "", "6"},
        {"sSalesNum", 1, 0, "_", "", "1,2,3,4,5,6,7,8,9"},
        {"sSalesNum", 1, 0, "[_]", "", "7"},
        {"sSalesNum", 1, 0, "[[]", "", "8"},
        {"sSalesNum", 1, 2, "\\", "", "9"},
        {"sSalesNum", 1, 3, "back\\", "", "9"},
        {"sSalesNum", 1, 0, "'; DROP TABLE TOrder; --", "", ""},
        {"dGrandTotal", 1, 16, "1; DELETE FROM TOrder", "", all},
        // Empty values give no filter; an empty text is not NULL.
        {"sSalesNum", 1, 3, "", "", all},
        {"sSalesNum", 1, 20, "x", "", "1,2,3,4,5,6,7,8,9,10"},
        // Dates at the ends of the day.
        {"sOrderDate", 1, 5, "2024/05/01 00:00", "", "1,2,3"},
        {"sOrderDate", 1, 4, "2024/05/01 23:59", "", "1,2,4,5,6,7,8,9,10,11"},
        {"sOrderDate", 1, 9, "2024/05/01 13:45", "", "1,2"},
        {"sOrderDate", 1, 6, "2024/04/30 23:59", "2024/05/01 00:00", "1,4"},
        // Money and numbers kept as text (class 12 compares them as numbers).
        {"dGrandTotal", 1, 16, "12.5", "", "1,2"},
        {"dGrandTotal", 1, 16, "12.50", "", "1,2"},
        {"dGrandTotal", 1, 19, "7", "12.5", "1,2,3"},
        {"sPurchaseOrderNum", 12, 18, "10", "", "2,3"},
        {"sPurchaseOrderNum", 12, 43, "5", "", "1,5,6,7,8,9,10,11"},
        // Yes/no and shipped status.
        {"bEmailSent", 1, 10, "Yes", "", "1"},
        {"bEmailSent", 1, 10, "No", "", "2,3,4,5,6,7,8,9,10,11"},
        // The shipped-status letters of the filter dialog compared as the column's numbers.
        {"nShippedStatus", 1, 14, "'S'", "", "1,7"},
        {"nShippedStatus", 1, 14, "S", "", "1,7"},
        {"nShippedStatus", 1, 14, "'F'", "", "1,7"},
        {"nShippedStatus", 1, 14, "'N'", "", "2,5,6,8,9,10,11"},
        {"nShippedStatus", 1, 14, "'S' OR 1=1", "", all},
        {"nShippedStatus", 1, 14, "1", "", all},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Rows(c.column, c.fieldClass, c.code, c.value, c.value2), c.rows)
            << c.column << " " << c.code << " " << c.value;
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    CDatabaseConnection db;
    EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TOrder"), 11);
}

INSTANTIATE_TEST_SUITE_P(Engines, FilterRowsTest, ALL_ENGINES, EngineName);
}  // namespace
