// The order list's SELECT run on both engines: the filter choices, shop names
// with quotes, stored filters, line views, colour counts and refused text.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "SiteEngines.h"
#include "core/Log.h"
#include "database/SqlQuoting.h"
#include "database/ViewField.h"
#include "mainwindow/OrderListSql.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewColumnOrder.h"
#include "mainwindow/ViewLookupQuery.h"
#include "platform/Window.h"
#include "platform/odbc/ReadOnlyQuery.h"

namespace {

// A small site database is filled before each test, and the order list's SQL is built from a
// COrderListQueryInput and really run against it. Most tests go through Ids, which turns the
// selected rows into a comma-separated text, so one string shows both which orders were chosen and
// in what sequence. MakeView must come first, because the builders read the columns, sort and
// column filters from views. Refusals are checked through the return value, the empty SQL and the
// buffered log.
class OrderListSqlTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // Leaving the base SetUp does not leave this one, so without the check a skipped engine
        // would go on to open a site.
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        ASSERT_TRUE(conn->IsOpen());
        Exec("INSERT INTO TCustomer (nCustSeq, sName) VALUES (1, 'Ann')");
        // order, sales name, paid, shipped, state, type, colour
        struct Order {
            // The rows are chosen so that each filter gives a different set: 1 and 4 are paid and
            // shipped, 5 is the only one with state 1, 6 the only one with type 1, and 4 differs
            // from 1 and 2 by one extra quote in its shop name.
            int id;
            const char* salesName;
            int paid, shipped, state, type;
            long colour;
        } orders[] = {
            {1, "O'Neil's", 10, 1, 0, 0, 255},    {2, "O'Neil's", 0, 0, 0, 0, 255}, {3, "Other", 10, 0, 0, 0, 0},
            {4, "O''Neil's", 10, 1, 0, 0, 65280}, {5, "Other", 0, 0, 1, 0, 0},      {6, "Other", 10, 0, 0, 1, 0},
        };
        for (const auto& o : orders) {
            CString sql;
            // EscapeSqlQuotes doubles each quote for the literal, so the database holds the names
            // exactly as the table above gives them, including the two quotes in a row of order 4.
            sql.Format(
                "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, sSalesName, nPaymentStatus, "
                "nShippedStatus, nState, nOrderType, nColourSeq) VALUES (%d, 1, 1, 'S%d', '%s', %d, %d, %d, %d, "
                "%ld)",
                o.id, o.id, EscapeSqlQuotes(o.salesName).GetString(), o.paid, o.shipped, o.state, o.type, o.colour);
            Exec(sql);
        }
        // Order 1 gets two lines and order 3 one. The others have none, which is why a line view
        // does not show them.
        Exec("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sSKU) VALUES (11, 1, 'A')");
        Exec("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sSKU) VALUES (12, 1, 'B')");
        Exec("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sSKU) VALUES (31, 3, 'C')");
        theLog.SetListBox(logBox.GetSafeHwnd());
        theLog.SetBufferOnly(true);
    }
    void TearDown() override {
        // The log outlives the fixture, so it must let go of logBox before that member is
        // destroyed.
        theLog.SetListBox(nullptr);
        views.reset();
        conn.reset();
        SiteEngineTest::TearDown();
    }
    // A failed assertion here only leaves this helper. The test is marked as failed but goes on.
    void Exec(const CString& sql) { ASSERT_TRUE(conn->ExecuteSQL(sql)) << sql; }
    long Count(const char* sql) { return conn->QueryLong(sql); }
    // The order is the column's place in view 0, counted from 1; 0 keeps the field known but not
    // shown.
    void AddField(const char* sql, long fieldClass, long order) {
        auto* f = new CViewField(views->m_arrFields.GetSize() + 1, sql, 1, 100, sql, 1, TRUE, fieldClass, order, FALSE,
                                 FALSE, 100, TRUE, TRUE, 0);
        f->m_nOrder[0] = order;
        f->m_sCaption[0] = sql;
        views->m_arrFields.Add(f);
    }
    // An order view (order number, buyer) or a line view (with the SKU).
    void MakeView(bool lines) {
        views = std::make_unique<COrderViews>();
        views->m_list.m_views.resize(1);
        AddField("TOrder.sSalesNum", 1, 1);
        AddField("Invoice.sName", 1, 2);
        AddField("TOrderLine.sSKU", 10, lines ? 3 : 0);
        AddField("", 11, 0);
        // Both calls work on the finished field list, so they follow the last AddField.
        // HasLineColumns and the column order depend on it.
        views->UpdateClassFlags(0);
        CheckViewColumnOrder(*views, 0);
    }
    // The order ids the query selects, sorted as the list sorts them.
    std::string Ids(const COrderListQueryInput& in) {
        // The builder returns the sort apart from the SELECT, so it is added here; without one the
        // order number makes the result predictable. An order appears once for each row, an empty
        // text means no rows, and refused means that no SQL was built.
        COrderListSql out;
        if (!BuildOrderListSql(*views, 0, in, out)) return "refused";
        CStringArray ids;
        CString sql = out.sql;
        if (!out.sortColumn.IsEmpty()) sql += " ORDER BY " + out.sortColumn + out.sortDirection;
        else sql += " ORDER BY TOrder.nOrderSeq";
        EXPECT_TRUE(conn->QueryStringList(sql, ids)) << sql.GetString();
        std::string text;
        for (int i = 0; i < ids.GetSize(); ++i) text += (i ? "," : "") + std::string(ids[i].GetString());
        return text;
    }
    bool Logged(const char* part) {
        for (const CString& line : theLog.GetBufferedLines())
            if (line.Find(part) >= 0) return true;
        return false;
    }
    std::unique_ptr<CDatabaseConnection> conn;
    std::unique_ptr<COrderViews> views;
    CMemoryListBox logBox;
};

TEST_P(OrderListSqlTest, FilterChoicesSelectTheirOrders) {
    SKIP_SITE_WITHOUT_MARIADB();
    MakeView(false);
    COrderListQueryInput in;
    // Orders 1 and 4 drop out as both paid and shipped, and 5 because of its state.
    EXPECT_EQ(Ids(in), "2,3,6");  // no status chosen: not paid or not shipped
    in.statusItemData = 0;
    EXPECT_EQ(Ids(in), "1,2,3,4,6");
    in.displayOrderRefunds = false;
    // Order 6 has type 1, which counts as a refund.
    EXPECT_EQ(Ids(in), "1,2,3,4");
    in.displayDeletedOptions = 2;
    EXPECT_EQ(Ids(in), "5");
    in.displayDeletedOptions = 1;
    in.statusItemData = 4;
    // This status wants orders that are both paid and shipped. Order 6 is paid but would be
    // missing even with refunds shown, as it is not shipped.
    EXPECT_EQ(Ids(in), "1,4");
    in.statusItemData = 0;
    in.shopTypeCriteria = true;
    in.shopName = "O'Neil's";
    EXPECT_EQ(Ids(in), "1,2");
    // The name is taken literally: two quotes mean two quotes and are not read as an already
    // escaped one, so only order 4 matches.
    in.shopName = "O''Neil's";
    EXPECT_EQ(Ids(in), "4");
    in.shopName = "All";
    in.colourFilter = true;
    in.colourRgb = 255;
    EXPECT_EQ(Ids(in), "1,2");
    in.colourFilter = false;
    in.keptOrderIds = "5";  // added to the selection
    // Order 5 comes in although its state would exclude it, while refund 6 stays out, since
    // refunds are still switched off.
    EXPECT_EQ(Ids(in), "1,2,3,4,5");
    in.tickedOnly = true;  // or the only ones
    in.keptOrderIds = "2,3";
    EXPECT_EQ(Ids(in), "2,3");
}

TEST_P(OrderListSqlTest, BackslashesAndQuotesInShopNamesRoundTrip) {
    SKIP_SITE_WITHOUT_MARIADB();
    MakeView(false);
    // The SQL literal holds plain backslashes and one doubled quote, so the stored name is
    // C:\shop\'s. Both engines must read it that way; a backslash taken as an escape would swallow
    // the quote after it.
    Exec(
        "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesName, nState) VALUES "
        "(7, 1, 1, 'C:\\shop\\''s', 0)");
    COrderListQueryInput in;
    in.statusItemData = 0;
    in.shopTypeCriteria = true;
    in.shopName = "C:\\shop\\'s";
    EXPECT_EQ(Ids(in), "7");
    // A name that ends in a backslash must not escape the closing quote of its literal. The query
    // still runs and finds nothing.
    in.shopName = "C:\\shop\\";
    EXPECT_EQ(Ids(in), "");
}

TEST_P(OrderListSqlTest, InlineFiltersSortAndPartialQueries) {
    SKIP_SITE_WITHOUT_MARIADB();
    MakeView(false);
    CViewField& number = *views->m_arrFields[0];
    number.m_bInlineFilterOn[0] = 1;
    number.m_nInlineFilterType[0] = 39;  // is one of
    number.m_sInlineFilterValue[0] = "S1,S3,S4";
    COrderListQueryInput in;
    in.statusItemData = 0;
    // The sign gives the direction and the number the shown column, counted from 1, so -1 sorts by
    // the first column descending.
    in.sortValue = -1;
    COrderListSql out;
    ASSERT_TRUE(BuildOrderListSql(*views, 0, in, out));
    EXPECT_EQ(out.filterDescription, "TOrder.sSalesNum is one of ('S1','S3','S4')");
    EXPECT_EQ(out.sortColumn, "TOrder.sSalesNum");
    EXPECT_EQ(out.sortDirection, " DESC");
    EXPECT_EQ(Ids(in), "4,3,1");
    in.sortValue = 9;  // beyond the two shown columns: the last one
    ASSERT_TRUE(BuildOrderListSql(*views, 0, in, out));
    EXPECT_EQ(out.sortValue, 2);
    EXPECT_EQ(out.sortColumn, "Invoice.sName");

    in = COrderListQueryInput();
    in.kind = OrderListQueryKind::SingleRow;
    in.singleOrderId = 5;
    // Order 5 has state 1 and is not among S1, S3 and S4, so a full query would leave it out twice
    // over.
    EXPECT_EQ(Ids(in), "5");  // no status, state or column filter in a partial query
    in.kind = OrderListQueryKind::TickedRows;
    // The trailing comma belongs to the test: the list must still give valid SQL.
    in.tickedOrderIds = "2,6,";
    EXPECT_EQ(Ids(in), "2,6");
    in.autoRefresh = true;  // a partial query becomes a full one
    ASSERT_TRUE(BuildOrderListSql(*views, 0, in, out));
    EXPECT_TRUE(out.full);
    // The default status alone gives 2, 3 and 6, and the column filter allows S1, S3 and S4, so
    // only 3 passes both.
    EXPECT_EQ(Ids(in), "3");  // the status and the column filter are back
    in.autoRefresh = false;
    in.tickedOrderIds.Empty();  // nothing ticked: condition 1, and the list keeps its rows
    ASSERT_TRUE(BuildOrderListSql(*views, 0, in, out));
    EXPECT_NE(out.sql.Find(" WHERE   1"), -1) << out.sql.GetString();
}

TEST_P(OrderListSqlTest, LineViewsGiveOneRowPerLine) {
    SKIP_SITE_WITHOUT_MARIADB();
    MakeView(true);
    ASSERT_TRUE(views->HasLineColumns());
    COrderListQueryInput in;
    in.statusItemData = 0;
    EXPECT_EQ(Ids(in), "1,1,3");
    CString columns;
    EXPECT_EQ(BuildSelectColumns(*views, 0, columns), 4);
    // The line number stands between the order type and the first view column.
    EXPECT_NE(columns.Find("nOrderType, TOrderLine.nOrderLineSeq, TOrder.sSalesNum"), -1);
    in.kind = OrderListQueryKind::SingleRow;
    in.singleOrderId = 1;
    // A single-row query is single by order, so order 1 still brings both of its lines.
    EXPECT_EQ(Ids(in), "1,1");
}

TEST_P(OrderListSqlTest, StoredFiltersReplaceTheStandardFilters) {
    SKIP_SITE_WITHOUT_MARIADB();
    MakeView(false);
    COrderListQueryInput in;
    in.statusItemData = 5;
    in.displayOrderRefunds = false;
    in.useStoredFilter = true;
    in.storedFilterCondition = "TOrder.sSalesName = 'Other'";
    // Neither the status nor the refund switch takes part any more: refund 6 and order 5 with
    // state 1 are both selected.
    EXPECT_EQ(Ids(in), "3,5,6");
    EXPECT_TRUE(Logged("Filter given"));
    in.keptOrderIds = "1";
    EXPECT_EQ(Ids(in), "1,3,5,6");
}

TEST_P(OrderListSqlTest, ColourCountsFollowTheCurrentConditions) {
    SKIP_SITE_WITHOUT_MARIADB();
    MakeView(false);
    COrderListQueryInput in;
    in.statusItemData = 0;
    in.shopTypeCriteria = true;
    in.shopName = "O'Neil's";
    in.colourFilter = true;  // left out of the counts
    // Only order 4 has this colour, and its shop name differs, so applying the colour filter would
    // leave nothing to count. Without it orders 1 and 2 give colour 255 twice.
    in.colourRgb = 65280;
    in.sortValue = 1;
    const CString sql = BuildColourCountSql(*views, 0, in);
    ASSERT_FALSE(sql.IsEmpty());
    // The sort set above must not reach the count query.
    EXPECT_EQ(sql.Find("ORDER BY"), -1);
    CUIntArray colours, counts;
    ASSERT_TRUE(conn->QueryIntPairs(sql, colours, counts)) << sql.GetString();
    ASSERT_EQ(colours.GetSize(), 1);
    EXPECT_EQ(colours[0], 255u);
    EXPECT_EQ(counts[0], 2u);
}

TEST_P(OrderListSqlTest, TextThatWritesIsRefusedAndEveryRowSurvives) {
    SKIP_SITE_WITHOUT_MARIADB();
    MakeView(false);
    COrderListQueryInput in;
    in.useStoredFilter = true;
    // Two texts append a second statement, and the third ends in a comment that would hide
    // whatever the builder adds after the filter.
    for (const char* filter : {"1=1; DELETE FROM TOrder", "1=1; UPDATE TOrder SET nState = 1",
                               "nOrderSeq IN (SELECT nOrderSeq FROM TOrder) -- comment"}) {
        in.storedFilterCondition = filter;
        COrderListSql out;
        EXPECT_FALSE(BuildOrderListSql(*views, 0, in, out)) << filter;
        EXPECT_TRUE(out.refused);
        EXPECT_TRUE(out.sql.IsEmpty());
        // The colour count takes the same filter text and has no flag to report with, so its
        // refusal is an empty string.
        EXPECT_TRUE(BuildColourCountSql(*views, 0, in).IsEmpty());
    }
    EXPECT_TRUE(Logged("The order list query was not run"));
    // A number filter of a views file whose value is no number is left out, with a log line.
    in = COrderListQueryInput();
    CViewField& name = *views->m_arrFields[1];
    name.m_bInlineFilterOn[0] = 1;
    name.m_nInlineFilterType[0] = 16;
    name.m_sInlineFilterValue[0] = "0; DELETE FROM TOrder";
    // The whole condition is dropped instead of the query being refused, so the result equals that
    // of a view without filters.
    EXPECT_EQ(Ids(in), "2,3,6");
    EXPECT_TRUE(Logged("was left out"));
    // Switched off again so that the refusal below can only come from the column text.
    name.m_bInlineFilterOn[0] = 0;
    // A view column of a views file that users exchange.
    views->m_arrFields[1]->m_sFieldSQL = "1 FROM TOrder; DELETE FROM TOrder; SELECT 1";
    EXPECT_EQ(Ids(in), "refused");
    CStringArray values;
    EXPECT_FALSE(RunViewLookupQuery(*conn, "SELECT sSalesName FROM TOrder; UPDATE TOrder SET nState = 2", values));
    EXPECT_EQ(values.GetSize(), 0);
    EXPECT_TRUE(Logged("The lookup query of the view was not run"));
    EXPECT_TRUE(RunViewLookupQuery(*conn, "SELECT DISTINCT sSalesName FROM TOrder WHERE nOrderSeq < 3", values));
    // Orders 1 and 2 share one shop name, so DISTINCT leaves a single value.
    ASSERT_EQ(values.GetSize(), 1);
    EXPECT_EQ(values[0], "O'Neil's");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 6);
    // Order 5 began with state 1, so five rows at 0 show that neither update ran.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nState = 0"), 5);
}

// Filters and lookup queries of views files that users exchange call only
// plain functions, and a lookup gives no more rows than its bound.
TEST_P(OrderListSqlTest, FiltersAndLookupsCallOnlyPlainFunctionsWithinTheirBounds) {
    SKIP_SITE_WITHOUT_MARIADB();
    MakeView(false);
    COrderListQueryInput in;
    in.useStoredFilter = true;
    // These calls would delay the query, take a lock or read a file. The filter is refused while
    // it is being built, before the database sees it.
    for (const char* filter : {"nOrderSeq = SLEEP(2)", "nOrderSeq IN (SELECT GET_LOCK('tvlo_probe', 0))",
                               "sSalesName = LOAD_FILE('/etc/hostname')", "BENCHMARK(20000000, 1) = 0"}) {
        in.storedFilterCondition = filter;
        COrderListSql out;
        EXPECT_FALSE(BuildOrderListSql(*views, 0, in, out)) << filter;
        EXPECT_TRUE(out.sql.IsEmpty());
    }
    in.storedFilterCondition = "UCase(sSalesName) = 'OTHER' AND Len(Trim(sSalesNum)) = 2";
    // Plain text functions pass and run on both engines. Orders 3, 5 and 6 belong to Other, and
    // their numbers are two characters long.
    EXPECT_EQ(Ids(in), "3,5,6");
    CStringArray values;
    EXPECT_FALSE(RunViewLookupQuery(*conn, "SELECT LOAD_FILE('/etc/hostname') FROM TOrder", values));
    EXPECT_FALSE(RunViewLookupQuery(*conn, "SELECT sSalesName FROM TOrder WHERE SLEEP(2) = 0", values));
    EXPECT_EQ(values.GetSize(), 0);
    CReadOnlyQueryBounds bounds;
    bounds.rows = 5;
    SetReadOnlyQueryBounds(bounds);
    // Six orders exceed the bound of 5. The lookup fails as a whole and leaves the list empty, so
    // a cut list is never taken for a complete one.
    EXPECT_FALSE(RunViewLookupQuery(*conn, "SELECT sSalesNum FROM TOrder", values));
    EXPECT_EQ(values.GetSize(), 0);
    EXPECT_TRUE(Logged("The lookup query of the view was not run: Refused: the query gives more than 5 rows"));
    EXPECT_TRUE(
        RunViewLookupQuery(*conn, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq > 1 ORDER BY nOrderSeq", values));
    // Orders 2 to 6 are exactly five rows, which the bound still allows.
    ASSERT_EQ(values.GetSize(), 5);
    EXPECT_EQ(values[4], "S6");
    if (IsServer(GetParam())) {
        // A free lock shows that the GET_LOCK in the filter above was never run. Only the server
        // engines have this function.
        EXPECT_EQ(Count("SELECT IS_FREE_LOCK('tvlo_probe')"), 1);
    }
}

// Every TEST_P above runs once for each engine in the list, so an expected text must hold for all
// of them.
INSTANTIATE_TEST_SUITE_P(Engines, OrderListSqlTest, ALL_ENGINES, EngineName);

}  // namespace
