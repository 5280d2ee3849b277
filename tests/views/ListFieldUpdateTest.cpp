// Tests of writing order-list cells back, on both engines: each table's target and key, a custom values row made
// when missing, values bound whole (quotes, backslashes, SQL), and fields or rows without a target refused.
#include <gtest/gtest.h>

#include <memory>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "database/BoundQuery.h"
#include "database/ViewField.h"
#include "views/ListFieldUpdate.h"

namespace {

// Whole-number columns (types 18 and 19, a stock level or a quantity) take the number typed, not a choice's code.
TEST(ListFieldValueTest, EachTypeGivesItsValueKind) {
    // The choice is 0 or -1 where the typed number must win, and 4 beside the text "Shipped" where
    // the choice must win, so taking the wrong source changes the result.
    const struct {
        long type;
        const char* text;
        long choice;
        CDBValue::Kind kind;
        double number;
    } cases[] = {{18, "12", 0, CDBValue::Double, 12},
                 {19, "7", -1, CDBValue::Double, 7},
                 {9, "Shipped", 4, CDBValue::Long, 4},
                 {10, "2.5", 0, CDBValue::Double, 2.5}};
    for (const auto& c : cases) {
        // The three texts are what the cell shows, its plain number and its plain date. The last
        // two are empty here, so types 18, 19 and 10 must read the number from the shown text.
        const CDBValue value = ListFieldValue(c.type, c.text, "", "", c.choice);
        ASSERT_EQ(value.kind, c.kind) << c.type;
        // The kind decides which member holds the number: n for Long, d for Double.
        EXPECT_DOUBLE_EQ(value.kind == CDBValue::Long ? static_cast<double>(value.n) : value.d, c.number) << c.type;
    }
}

class ListFieldUpdateTest : public SiteEngineTest {
protected:
    // Only the column's SQL and the type matter to these tests; the other arguments are fixed.
    static std::unique_ptr<CViewField> Field(const char* sql, long filterType = 1) {
        return std::make_unique<CViewField>(1, "Field", 1, 100, sql, filterType, TRUE, 1, 0, FALSE, FALSE, 100, TRUE,
                                            TRUE, 0);
    }
    // Reads one value back past the code under test. The SQL must have a single ? for the key.
    static CString Text(CDatabaseConnection& db, const char* sql, long key) {
        CString value;
        QueryBound(db, sql, {BoundLong(key)}, value);
        return value;
    }
};

TEST_P(ListFieldUpdateTest, EachTableTakesItsValueUnderItsKey) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection db;
    WriteDemoOrders(db);
    struct Case {
        const char* fieldSql;
        long orderSeq, lineSeq;
        const char* table;
        long key;
        const char* value;
        const char* readBack;
    };
    const Case cases[] = {
        {"TOrder.mNotes", 6, 0, "TOrder", 6, "O'Neil \\ '; DROP TABLE TOrder; --",
         "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?"},
        {"Invoice.sName", 2, 0, "TCustomer", 2, "Zoë \"Müller\" \\", "SELECT sName FROM TCustomer WHERE nCustSeq = ?"},
        // Order 3 has no custom values yet: its row is made.
        {"TCustomValues.C1", 3, 0, "TCustomValues", 3, "%_[", "SELECT C1 FROM TCustomValues WHERE nOrderSeq = ?"},
        {"TOrderLine.sSKU", 7, 70, "TOrderLine", 70, "BOWL-7 ünd",
         "SELECT sSKU FROM TOrderLine WHERE nOrderLineSeq = ?"},
    };
    for (const Case& c : cases) {
        CListFieldTarget target;
        // Writing takes two steps: the target is found from the field and the row's numbers, and
        // only then is the value written to it.
        ASSERT_TRUE(GetListFieldTarget(db, *Field(c.fieldSql), c.orderSeq, c.lineSeq, target)) << c.fieldSql;
        EXPECT_STREQ(target.strTable, c.table);
        EXPECT_EQ(target.nKey, c.key);
        ASSERT_TRUE(WriteListField(db, target, ListFieldValue(1, c.value, "", "", 0))) << c.fieldSql;
        EXPECT_STREQ(Text(db, c.readBack, c.key), c.value) << c.fieldSql;
    }
    // All eight demo orders are still there, so the DROP TABLE in the notes was stored as text and
    // not run.
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 8);
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(3)}), 1);
    // Numbers and chosen entries are numbers; a second write of a custom value makes no second row.
    CListFieldTarget target;
    ASSERT_TRUE(GetListFieldTarget(db, *Field("TOrder.dGrandTotal", 10), 1, 0, target));
    // The plain number "12.50" is used, as the shown text with its currency sign is not a number.
    ASSERT_TRUE(WriteListField(db, target, ListFieldValue(10, "£12.50", "12.50", "", 0)));
    EXPECT_DOUBLE_EQ(QueryScalarDouble(db, "SELECT dGrandTotal FROM TOrder WHERE nOrderSeq = ?", {BoundLong(1)}), 12.5);
    ASSERT_TRUE(GetListFieldTarget(db, *Field("TOrder.nShippedStatus", 9), 1, 0, target));
    // The word "Shipped" is only what the cell shows; the choice 4 is what reaches the column.
    ASSERT_TRUE(WriteListField(db, target, ListFieldValue(9, "Shipped", "", "", 4)));
    EXPECT_EQ(QueryBoundLong(db, "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?", {BoundLong(1)}), 4);
    ASSERT_TRUE(GetListFieldTarget(db, *Field("TCustomValues.C1"), 3, 0, target));
    // The row for order 3 was made by the loop above, so this write must update it; the count
    // below stays at 1.
    ASSERT_TRUE(WriteListField(db, target, ListFieldValue(1, "again", "", "", 0)));
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(3)}), 1);
}

TEST_P(ListFieldUpdateTest, FieldsWithoutATargetAreRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection db;
    WriteDemoOrders(db);
    CListFieldTarget target;
    // No delivery customer, no line in an order view, no product on the line, expressions and unknown tables.
    EXPECT_FALSE(GetListFieldTarget(db, *Field("Delivery.sName"), 2, 0, target));
    EXPECT_FALSE(GetListFieldTarget(db, *Field("TOrderLine.sSKU"), 2, 0, target));
    EXPECT_FALSE(GetListFieldTarget(db, *Field("TProductMain.sTitle"), 2, 20, target));
    // The field's SQL must be a plain table and column. Anything more is refused even when it
    // starts with a known table, because this text becomes part of the UPDATE and can't be bound
    // like a value.
    EXPECT_FALSE(GetListFieldTarget(db, *Field("TOrder.sNotes = '' OR 1=1"), 2, 0, target));
    EXPECT_FALSE(GetListFieldTarget(db, *Field("IIf(TOrder.nState = 1, 'a', 'b')"), 2, 0, target));
    EXPECT_FALSE(GetListFieldTarget(db, *Field("TCompany.sName"), 2, 0, target));
    EXPECT_FALSE(GetListFieldTarget(db, *Field("TOrder.mNotes"), 0, 0, target));
    // An order deleted since it was listed takes nothing.
    ASSERT_TRUE(GetListFieldTarget(db, *Field("TOrder.mNotes"), 99, 0, target));
    // The target is found without looking for the order, so the missing row only shows here, where
    // the write must report false.
    EXPECT_FALSE(WriteListField(db, target, ListFieldValue(1, "gone", "", "", 0)));
    // No order row may be made for the missing key, unlike a custom values row.
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder WHERE nOrderSeq = ?", {BoundLong(99)}), 0);
}

TEST(ListFieldValueTest, TheFormFollowsTheFieldType) {
    // The date comes from the plain text, not the shown one, and is rewritten for the database
    // with dashes and seconds: 10:30 becomes 10:30:00.
    const CDBValue date = ListFieldValue(2, "05 Mar 2024 10:30", "", "2024/03/05 10:30", 0);
    EXPECT_EQ(date.kind, CDBValue::Timestamp);
    EXPECT_EQ(date.s, "2024-03-05 10:30:00");
    // An emptied date cell is stored as NULL, not as an empty text.
    EXPECT_EQ(ListFieldValue(2, "", "", "", 0).kind, CDBValue::Null);
    EXPECT_EQ(ListFieldValue(24, "Royal Mail", "", "", 7).n, 7);
    // The shown "1,5" has a decimal comma; the plain "1.5" beside it gives the value whatever the
    // user's number format.
    EXPECT_DOUBLE_EQ(ListFieldValue(3, "1,5", "1.5", "", 0).d, 1.5);
    // A text column keeps "12.50" as typed; read as a number it would lose its last zero.
    EXPECT_EQ(ListFieldValue(1, "12.50", "", "", 0).s, "12.50");
}

// Only the fixture with a database runs once for each engine; the ListFieldValueTest cases need
// none and run once.
INSTANTIATE_TEST_SUITE_P(Engines, ListFieldUpdateTest, ALL_ENGINES, EngineName);

}  // namespace
