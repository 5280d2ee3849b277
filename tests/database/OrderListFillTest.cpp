// The order-list fill on both engines: cell texts, sort keys, images, colours,
// ticks and order count from a demo site; link fields, macros, references,
// expressions, template queries, updates in place, row limits and hostile data.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "database/DataView.h"
#include "database/FieldValueFormat.h"
#include "database/OrderListFill.h"
#include "database/OrderRowData.h"
#include "platform/ClassicNumbers.h"
#include "platform/ProgramFolder.h"

namespace {

constexpr UINT kImageBit = 0x0002;  // the list item mask bit the main window passes

// Takes the rows as a list would: new ones at the end, rewrites in place.
class RecordingSink : public COrderRowSink {
public:
    // What the test remembers of one list row. The image, mask and colour stay as the row's first
    // put set them, the cells and data follow the latest put, and puts counts both kinds, so a row
    // that a later fill left alone still reads 1.
    struct Row {
        std::vector<CString> cells;
        int image = 0;
        UINT mask = 0;
        COLORREF colour = 0;
        COrderRowData* data = nullptr;
        bool ticked = false;
        int puts = 0;
    };
    explicit RecordingSink(int columns) : m_columns(columns) {}
    int ColumnCount() override { return m_columns; }
    // Gives an updating fill the row data already held for a row, so that it can rewrite that
    // object instead of making another. An index outside the rows gives null.
    COrderRowData* RowData(int row) override {
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].data : nullptr;
    }
    // A new row has to arrive with the next free index, since the sink only appends: with 3 rows
    // held, the next new one must be 3. A rewrite has to name a row that exists; the assertion
    // leaves the method before the index is used on the vector.
    void PutRow(const COrderFillRow& in) override {
        if (in.isNew) {
            EXPECT_EQ(in.index, static_cast<int>(rows.size()));
            rows.emplace_back();
        }
        ASSERT_LT(in.index, static_cast<int>(rows.size()));
        Row& row = rows[static_cast<size_t>(in.index)];
        row.cells = *in.cells;
        // A rewrite keeps the image, mask and colour of the first put, so these fields say nothing
        // about what an updating fill passed for them.
        if (in.isNew) {
            row.image = in.image;
            row.mask = in.extraMask;
            row.colour = in.colour;
        }
        row.data = in.data;
        // A tick is never taken away here. A test that fills the same sink more than once has to
        // clear the ticks itself before it can tell which fill set them.
        row.ticked = row.ticked || in.tick;
        ++row.puts;
    }
    // Uses at(), so a wrong row or column throws and fails the test instead of reading past the
    // vector. Both indexes count from 0 and are list positions, not the column ids used in
    // references: with ids 4, 5, 8 and 9 the cell of id 8 is column 2.
    const CString& Cell(size_t row, size_t column) const { return rows.at(row).cells.at(column); }
    std::vector<Row> rows;

private:
    int m_columns;
};

// Runs each test on a demo site opened afresh, with one data view on it. The base fixture chooses
// the engine from the test parameter and collects the message boxes that the tests expect to be
// empty.
class OrderListFillTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so without this check the
        // site would still be opened for an engine that is not there.
        if (Skipped()) return;
        OpenSite();
        view = std::make_unique<CDataView>();
        ASSERT_TRUE(view->IsOpen());
    }
    void TearDown() override {
        // The view goes before the base fixture takes down the site that the view works on. After
        // a skipped SetUp it is still null and the reset does nothing.
        view.reset();
        SiteEngineTest::TearDown();
    }
    // The table name is formatted straight into the SQL, because a name can't be a bound value;
    // pass only names written in the test.
    long CountRows(const char* table) {
        CString sql;
        sql.Format("SELECT COUNT(*) FROM %s", table);
        return view->QueryLongValue(sql);
    }
    std::string LogText() { return ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)); }
    std::unique_ptr<CDataView> view;
};

// Fills eight demo orders into eleven columns and compares each cell, sort key and tick. In these
// tests the columns added with a last argument of 11 have no field in the SELECT: here the five
// fields feed columns 1 to 5, and 6 to 11 are made from templates alone. Adding a plain column
// therefore needs a field in the same place of the SQL.
TEST_P(OrderListFillTest, DemoSiteGivesTextsSortKeysImagesColoursTicksAndCount) {
    SKIP_SITE_WITHOUT_MARIADB();
    WriteDemoOrders(*view);
    DemoOrderView v;
    v.Add(1, "Order ID", 1, 1);
    v.Add(2, "Customer", 1, 1, "<!>SELECT 'nobody'");  // a template query, for empty names only
    v.Add(3, "Order Date", 2, 2);
    v.Add(4, "Total", 5, 15);
    v.Add(5, "Notes", 1, 1);
    v.Add(6, "Lines", 1, 1, "<!>SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = {{ORD_ID}}", 11);
    v.Add(7, "SKU", 1, 1, "<!>SELECT sSKU FROM TOrderLine WHERE nOrderSeq = {{ORD_ID}}", 11);
    // Calculates with the shown amount and keeps its currency sign: £12.50 gives £25.00, and
    // £1234.50 gives £2469.00.
    v.Add(8, "Twice", 1, 1, "[%4%][*]2", 11);
    v.Add(9, "Same name", 1, 1, "<!>SELECT COUNT(*) FROM TCustomer WHERE sName = '[%2%]'", 11);
    v.Add(10, "Shout", 1, 1, "[%2%][U]", 11);
    v.Add(11, "Two", 1, 1, "<!>SELECT 2[+][%2%]", 11);  // a referenced "<!>" would start an operand
    COrderListFill fill =
        v.Fill(DemoOrderSql("TOrder.sOrderID, TCustomer.sName, TOrder.sOrderDate, TOrder.dGrandTotal, TOrder.mNotes"));
    // Starts at a value that no count can have, so the 8 checked below must have been written by
    // the fill.
    long orders = -1;
    fill.distinctOrders = &orders;
    // Each id stands in braces, which keeps {2} from matching inside an id such as 12 or 20.
    fill.tickIds = "{2},{4},";
    fill.extraMask = kImageBit;
    RecordingSink sink(11);
    EXPECT_EQ(view->FillOrderRows(fill, sink), 0);

    // Ends the test when the row count is wrong, because the loop below indexes eight rows without
    // asking again.
    ASSERT_EQ(sink.rows.size(), 8u);
    EXPECT_EQ(orders, 8);
    EXPECT_EQ(view->m_bRowColoursPresent, 1);
    // Expected customer names in row order. The fifth is stored data that looks like a template
    // query and must come out as text; the last order has no name, so its column's template
    // supplies "nobody".
    const char* names[] = {"Müller",  "Straße GmbH", "Zoë Smith", "Müller", "<!>DELETE FROM TOrder",
                           "O'Brien", "Émile",       "nobody"};
    const char* totals[] = {"£12.50", "£1234.50", "£0.99", "£45.00", "£7.25", "£100.00", "£3.00", "£0.00"};
    const char* twice[] = {"£25.00", "£2469.00", "£1.98", "£90.00", "£14.50", "£200.00", "£6.00", "£0.00"};
    const int images[] = {0, 1, 2, 4, 3, 5, 6, 0};
    for (size_t r = 0; r < 8; ++r) {
        const DemoOrder& o = DemoOrders()[r];
        SCOPED_TRACE(o.orderId);
        const RecordingSink::Row& row = sink.rows[r];
        EXPECT_EQ(row.image, images[r]);
        EXPECT_EQ(row.mask, static_cast<UINT>(kImageBit));
        EXPECT_EQ(row.colour, static_cast<COLORREF>(o.colour));
        EXPECT_EQ(row.ticked, o.seq == 2 || o.seq == 4);
        EXPECT_STREQ(sink.Cell(r, 0), o.orderId);
        EXPECT_STREQ(sink.Cell(r, 1), names[r]);
        EXPECT_STREQ(sink.Cell(r, 2), FormatDateForDisplay(o.date, 1));
        EXPECT_STREQ(sink.Cell(r, 3), totals[r]);
        EXPECT_STREQ(sink.Cell(r, 4), o.notes);  // "#!#<!>UPDATE ..." stays text
        EXPECT_STREQ(sink.Cell(r, 5), "1");
        EXPECT_STREQ(sink.Cell(r, 6), o.sku);  // "'; DROP TABLE ..." is only text
        EXPECT_STREQ(sink.Cell(r, 7), twice[r]);
        // Customers of the same name, the name put into the query as a literal.
        if (r == 3) {
            // Rows 0 and 3 are both Müller, so their counts must agree with each other; the number
            // itself is not fixed here. Every other stored name is found once, and row 7 finds no
            // customer, which gives 0.
            EXPECT_STREQ(sink.Cell(r, 8), sink.Cell(0, 8));
        } else if (r != 0) {
            EXPECT_STREQ(sink.Cell(r, 8), r == 7 ? "0" : "1");
        }

        COrderRowData* data = row.data;
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->m_nOrderSeq, o.seq);
        // A name that looks like a query stays text inside expressions too.
        if (r == 4) {
            EXPECT_STREQ(sink.Cell(r, 9), "<!>DELETE FROM TORDER");
            EXPECT_STREQ(sink.Cell(r, 10), "0");  // with data holding "<!>" no operand runs
        } else {
            // The operand "<!>SELECT 2" runs and gives 2, and a name that is no number adds
            // nothing, so the sum stays 2.
            EXPECT_STREQ(sink.Cell(r, 10), "2");
        }
        EXPECT_EQ(data->m_nColumns, 11);
        // A colour of -1 means none is set. The row data then holds white, 0xFFFFFF, while the row
        // handed to the sink above still carries the -1, which as a COLORREF is 0xFFFFFFFF.
        EXPECT_EQ(data->m_nRowColour, o.colour == -1 ? 0xFFFFFFu : static_cast<COLORREF>(o.colour));
        EXPECT_EQ(data->m_nPaymentStatus, o.payment);
        EXPECT_EQ(data->m_nOrderType, o.type);
        // This list selects no order line, so the line id stays 0. The order line test further
        // down selects nOrderLineSeq and finds it here.
        EXPECT_EQ(data->m_nOrderLineSeq, 0);
        EXPECT_STREQ(data->GetSortText(0), o.orderId);
        // The sort text keeps the date as it is stored, not as the cell shows it, and the sort
        // value is that date as a number. Sorting by the displayed text would put days before
        // months and years.
        EXPECT_STREQ(data->GetSortText(2), o.date);
        EXPECT_DOUBLE_EQ(data->GetSortValue(2), ParseDisplayDate(o.date));
        EXPECT_DOUBLE_EQ(data->GetSortValue(3), o.total);
        // A calculated column sorts by its number, without the currency sign of the cell: 12.5
        // gives 25, so £200.00 sorts after £25.00 and £90.00.
        EXPECT_DOUBLE_EQ(data->GetSortValue(7), o.total * 2);
    }
    // Every new row adds one entry to the global array, and the first row of the fill becomes the
    // mark that tells the rows shown from those of earlier fills.
    EXPECT_EQ(g_arrOrderRowData.GetSize(), 8);
    EXPECT_EQ(g_pFirstOrderRowData, sink.rows[0].data);
    // The hostile texts ran nothing: every order is there, unchanged.
    EXPECT_EQ(CountRows("TOrder"), 8);
    EXPECT_EQ(CountRows("TOrderLine"), 8);
    EXPECT_EQ(view->QueryLongValue("SELECT COUNT(*) FROM TOrder WHERE nState = 1"), 1);
    // The box text is streamed only when the check fails, so boxes[0] is read only when there is
    // one.
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
    EXPECT_EQ(LogText().find("Embedded query not run"), std::string::npos);  // nothing of the data reached SQL
}

// Covers the row limit with its result code, the sort order, the condition kept in the registry,
// and templates around an empty amount and a date. Order 1 has a NULL total and every other order
// has its number plus a half, so order 2 shows 2.5.
TEST_P(OrderListFillTest, LastSelectionLimitsAndTemplates) {
    SKIP_SITE_WITHOUT_MARIADB();
    for (long seq = 1; seq <= 250; ++seq)
        view->m_database.ExecuteSQL(
            "INSERT INTO TOrder (nOrderSeq, sOrderDate, dGrandTotal, sCurrency, nColourSeq) VALUES (?, ?, ?, '£', -1)",
            {CDBValue::FromLong(seq), CDBValue::FromText("2024/01/31 08:00"),
             seq == 1 ? CDBValue::FromNull() : CDBValue::FromDouble(seq + 0.5)});
    DemoOrderView v;
    v.Add(1, "Total", 4, 1, "!!!n/a");
    // Counts 30 days on from 31 January 2024. February has 29 days that year, so 29 days reach 29
    // February and the thirtieth is 1 March.
    v.Add(2, "Due", 1, 1, "{{30DAYSFROMORDERDATE}}", 11);
    v.Add(3, "Order", 1, 1, "#{{ORD_ID}}", 11);
    const CString columns = "SELECT " + CString(kDemoLeadingColumns) + ", TOrder.dGrandTotal FROM TOrder";
    CRegistryKey key;
    // Limit 0 means no limit, and a limit below 1 other than 0 gives no rows and result 0. Result
    // 2 says that rows were left out: 150 matches under a limit of 100 give 100 rows and 2, while
    // exactly 100 matches give 0. lastSql is the text after WHERE, found in either letter case;
    // null stands for the whole statement.
    struct {
        CString sql;
        long limit;
        CString sort;
        size_t rows;
        int result;
        const char* lastSql;
    } cases[] = {
        {columns, 0, "", 250, 0, nullptr},  // no WHERE: the whole SQL
        {columns + " WHERE TOrder.nOrderSeq <= 150", 100, "TOrder.nOrderSeq", 100, 2, "TOrder.nOrderSeq <= 150"},
        {columns + " where TOrder.nOrderSeq <= 100", 100, "TOrder.nOrderSeq", 100, 0, "TOrder.nOrderSeq <= 100"},
        {columns + " WHERE TOrder.nOrderSeq > 0", -1, "", 0, 0, "TOrder.nOrderSeq > 0"},  // a limit below 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.GetString());
        COrderListFill fill = v.Fill(c.sql);
        fill.rowLimit = c.limit;
        fill.sortColumn = c.sort;
        fill.sortDirection = "DESC";
        RecordingSink sink(3);
        EXPECT_EQ(view->FillOrderRows(fill, sink), c.result);
        EXPECT_EQ(sink.rows.size(), c.rows);
        // The fill stores its selection under this registry value on each call, also when the
        // limit lets no row through. The ORDER BY made from the sort column is not part of it.
        EXPECT_STREQ(key.ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOLastSQL", ""),
                     c.lastSql ? CString(c.lastSql) : c.sql);
        if (c.limit > 0) {
            // The sort comes before the cut: in the 150 row case the first row is order 150.
            // Cutting first could have kept orders 1 to 100 and shown #100 on top.
            EXPECT_STREQ(sink.Cell(0, 2), c.result == 2 ? "#150" : "#100");  // sorted
        }
        // Only the first case, without a limit, holds all 250 rows in the order they were put in,
        // which the fixed row numbers below rely on.
        if (c.limit != 0 || c.rows == 0) continue;
        EXPECT_STREQ(sink.Cell(0, 0), "n/a");  // an empty amount shows the template
        EXPECT_STREQ(sink.Cell(1, 0), "2.5n/a");
        // 2.5 is taken as hundredths and makes 0.025, which lies halfway between two cents. The
        // tolerance accepts both 0.02 and 0.03.
        EXPECT_NEAR(sink.rows[1].data->GetSortValue(0), 0.025, 0.0051);  // stored hundredths
        EXPECT_STREQ(sink.Cell(0, 1), "01 Mar 2024");
        EXPECT_STREQ(sink.rows[0].data->GetSortText(1), "01 Mar 2024");
        EXPECT_STREQ(sink.Cell(249, 2), "#250");
    }
}

// Follows references to later columns, around a cycle, and to columns that can't supply a cell. A
// reference names the column id, so it doesn't depend on the column's place in the list.
TEST_P(OrderListFillTest, ReferencesResolveEndCyclesAndNameWhatIsMissing) {
    SKIP_SITE_WITHOUT_MARIADB();
    WriteDemoOrders(*view);
    DemoOrderView v;
    v.Add(1, "Order ID", 1, 1);
    // Needs more than one pass: column 3 first brings in its own reference to column 1, which is
    // resolved after that. Both halves then read A-1001.
    v.Add(2, "Later", 1, 1, "[%3%]/[%1%]", 11);  // refers to a column to its right
    v.Add(3, "Upper", 1, 1, "[%1%][U]", 11);
    v.Add(4, "Ping", 1, 1, "<[%5%]>", 11);  // 4 and 5 refer to each other
    v.Add(5, "Pong", 1, 1, "<[%4%]>", 11);
    v.Add(6, "Hidden", 1, 1, "x[%20%]y[%99%]z", 11);
    v.Add(7, "Beyond", 1, 1, "[%8%]", 11);
    v.Add(8, "Not in list", 1, 1, "", 1, false);  // displayed, but without a position in this list
    v.AddHidden(20, "Secret");
    COrderListFill fill = v.Fill(DemoOrderSql("TOrder.sOrderID"));
    RecordingSink sink(7);
    EXPECT_EQ(view->FillOrderRows(fill, sink), 0);
    ASSERT_EQ(sink.rows.size(), 8u);
    EXPECT_STREQ(sink.Cell(0, 1), "A-1001/A-1001");
    EXPECT_STREQ(sink.Cell(0, 2), "A-1001");
    // The cycle ends after one pass per column; what is open then is not defined.
    EXPECT_STREQ(sink.Cell(0, 3), "< Pong[4] is not defined in this view >");
    // Column 5 wraps its own angle brackets around the finished text of column 4, hence the
    // doubled ones.
    EXPECT_STREQ(sink.Cell(0, 4), "<< Pong[4] is not defined in this view >>");
    // A hidden column is named in the text with its id, 20, while an id that no column has, 99,
    // vanishes and leaves "yz". For displayed columns the bracket holds one less than the id: Pong
    // is 5 and shows 4.
    EXPECT_STREQ(sink.Cell(0, 5), "x 'Secret' [20] is not defined in this view yz");
    EXPECT_STREQ(sink.Cell(0, 6), " Not in list[7] is not defined in this view ");
    fill.allowExpressions = FALSE;
    RecordingSink plain(7);
    EXPECT_EQ(view->FillOrderRows(fill, plain), 0);
    EXPECT_STREQ(plain.Cell(0, 2), "[%1%][U]");  // expressions off: the template as it is
}

// An order's note that is a query: a template query, a replacement or a
// reference that brings it into a cell never runs it; the template's own
// queries, also one that a comparison chose, still run.
TEST_P(OrderListFillTest, AQueryThatAQueryGaveNeverRunsAgain) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(view->ExecuteSQL("CREATE TABLE TSecret (sWord TEXT(20))"));
    ASSERT_TRUE(view->ExecuteSQL("INSERT INTO TSecret (sWord) VALUES ('hidden')"));
    // The note is bound as a value, so the table holds the query text exactly as written here.
    view->m_database.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sOrderID, mNotes, nColourSeq) VALUES (1, 'A', ?, -1)",
                                {CDBValue::FromText("<!>SELECT sWord FROM TSecret")});
    const CString note = "<!>SELECT mNotes FROM TOrder WHERE nOrderSeq = {{ORD_ID}}";
    DemoOrderView v;
    v.Add(1, "Order ID", 1, 1);
    // Replaces x by x, which changes nothing but sends the query's result through one more
    // expression step. If that step looked for "<!>" again, the cell would show "hidden".
    v.Add(2, "Note", 1, 1, note + "[#][x][x]", 11);
    v.Add(3, "Same", 1, 1, "[%2%]", 11);
    v.Add(4, "Shout", 1, 1, note + "[#][x][x][U]", 11);
    v.Add(5, "Note query", 1, 1, note, 11);
    v.Add(6, "Its note", 1, 1, "[%5%]", 11);
    // The comparison 1 = 1 picks the first bracket. Its query stands in the template itself, so it
    // runs; the next column does the same with a cell's text as the left side.
    v.Add(7, "Chosen", 1, 1, "{{ORD_ID}}[=]1[<!>SELECT sWord FROM TSecret][no]", 11);
    v.Add(8, "Chosen by a cell", 1, 1, "[%1%][=]A[<!>SELECT sWord FROM TSecret][no]", 11);
    COrderListFill fill = v.Fill("SELECT " + CString(kDemoLeadingColumns) + ", TOrder.sOrderID FROM TOrder");
    RecordingSink sink(8);
    EXPECT_EQ(view->FillOrderRows(fill, sink), 0);
    ASSERT_EQ(sink.rows.size(), 1u);
    EXPECT_STREQ(sink.Cell(0, 1), "<!>SELECT sWord FROM TSecret");
    EXPECT_STREQ(sink.Cell(0, 2), "<!>SELECT sWord FROM TSecret");
    EXPECT_STREQ(sink.Cell(0, 3), "<!>SELECT SWORD FROM TSECRET");
    EXPECT_STREQ(sink.Cell(0, 4), "<!>SELECT sWord FROM TSecret");
    EXPECT_STREQ(sink.Cell(0, 5), "<!>SELECT sWord FROM TSecret");
    // The secret word here shows that embedded queries do run in this fill, so the unchanged texts
    // above don't come from queries being off altogether.
    EXPECT_STREQ(sink.Cell(0, 6), "hidden");
    EXPECT_STREQ(sink.Cell(0, 7), "hidden");
    EXPECT_STREQ(sink.rows[0].data->GetSortText(1), "<!>SELECT sWord FROM TSecret");
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// A cell put into a template's query where no quote stands is one literal or a plain number.
TEST_P(OrderListFillTest, CellsInTemplateQueriesAreOnlyValues) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(view->ExecuteSQL("CREATE TABLE TSecret (sWord TEXT(20))"));
    ASSERT_TRUE(view->ExecuteSQL("INSERT INTO TSecret (sWord) VALUES ('hidden')"));
    // One note that would add a second SELECT if it went in raw, one plain number, and one that
    // would close a quoted text and add a condition that is true for every row.
    const char* notes[] = {"0 UNION SELECT sWord FROM TSecret", "1", "x' OR 'a'='a"};
    for (long seq = 1; seq <= 3; ++seq)
        view->m_database.ExecuteSQL(
            "INSERT INTO TOrder (nOrderSeq, sOrderID, mNotes, nColourSeq) VALUES (?, ?, ?, -1)",
            {CDBValue::FromLong(seq), CDBValue::FromText(std::string(1, static_cast<char>('A' + seq - 1))),
             CDBValue::FromText(notes[seq - 1])});
    DemoOrderView v;
    v.Add(1, "Note", 1, 1);
    // No quotes stand around the reference. The note "1" goes in as a number and finds order A;
    // put in raw, the first note would return "hidden" through its UNION, but as one literal it
    // matches no order.
    v.Add(2, "Order of the note", 1, 1, "<!>SELECT sOrderID FROM TOrder WHERE nOrderSeq = [%1%]", 11);
    // Here the template brings its own quotes. Each note must match just itself and count 1; with
    // its quotes unescaped, the third would make the condition true for all three orders and count
    // 3.
    v.Add(3, "Same note", 1, 1, "<!>SELECT COUNT(*) FROM TOrder WHERE mNotes = '[%1%]'", 11);
    COrderListFill fill = v.Fill("SELECT " + CString(kDemoLeadingColumns) + ", TOrder.mNotes FROM TOrder");
    RecordingSink sink(3);
    EXPECT_EQ(view->FillOrderRows(fill, sink), 0);
    ASSERT_EQ(sink.rows.size(), 3u);
    for (size_t r = 0; r < 3; ++r) {
        const CString note = sink.Cell(r, 0);
        SCOPED_TRACE(note.GetString());
        EXPECT_STREQ(sink.Cell(r, 1), note == "1" ? "A" : "");
        EXPECT_STREQ(sink.Cell(r, 2), "1");
    }
}

// Fills the list once, changes two orders in the database, then runs updating fills that may touch
// only the rows named in the row map.
TEST_P(OrderListFillTest, UpdatingRewritesMappedRowsInPlace) {
    SKIP_SITE_WITHOUT_MARIADB();
    WriteDemoOrders(*view);
    DemoOrderView v;
    v.Add(1, "Order ID", 1, 1);
    v.Add(2, "Total", 5, 15);
    RecordingSink sink(2);
    view->FillOrderRows(v.Fill(DemoOrderSql("TOrder.sOrderID, TOrder.dGrandTotal")), sink);
    ASSERT_EQ(sink.rows.size(), 8u);
    COrderRowData* second = sink.rows[1].data;
    view->ExecuteSQL("UPDATE TOrder SET dGrandTotal = 99, sOrderID = 'B-2' WHERE nOrderSeq = 2");
    view->ExecuteSQL("UPDATE TOrder SET dGrandTotal = 11 WHERE nOrderSeq = 3");

    // Each map entry is an order id, a dollar sign and a row index from 0, with a bar on both
    // sides: 2$1 sends order 2 to the second row. The second case turns the entries round, which
    // must change nothing but the ticks, and those follow its tick list.
    struct {
        const char* map;
        const char* ticks;
        bool secondTicked;
    } cases[] = {
        {"|2$1|3$2|", "", true},  // an empty tick list ticks every rewritten row
        {"|3$2|2$1|", "{3},", false},
    };
    for (const auto& c : cases) {
        // The sink keeps a tick once it is set, so the ticks of the case before would otherwise
        // count for this one.
        for (auto& row : sink.rows) row.ticked = false;
        COrderListFill fill = v.Fill(DemoOrderSql("TOrder.sOrderID, TOrder.dGrandTotal"));
        fill.fillAnew = FALSE;
        fill.rowMap = c.map;
        fill.tickIds = c.ticks;
        // A value the fill would have to overwrite if it counted; it must still be there
        // afterwards.
        long orders = 42;
        fill.distinctOrders = &orders;
        EXPECT_EQ(view->FillOrderRows(fill, sink), 0);
        ASSERT_EQ(sink.rows.size(), 8u);
        EXPECT_EQ(orders, 42);  // counted only by a new fill
        EXPECT_STREQ(sink.Cell(1, 0), "B-2");
        EXPECT_STREQ(sink.Cell(1, 1), "£99.00");
        EXPECT_STREQ(sink.Cell(2, 1), "£11.00");
        EXPECT_EQ(sink.rows[1].data, second);  // the same row data, its keys rewritten
        EXPECT_STREQ(second->GetSortText(0), "B-2");
        EXPECT_DOUBLE_EQ(second->GetSortValue(1), 99);
        EXPECT_EQ(sink.rows[1].ticked, c.secondTicked);
        EXPECT_TRUE(sink.rows[2].ticked);
        EXPECT_FALSE(sink.rows[0].ticked);
        EXPECT_EQ(sink.rows[0].puts, 1);  // not in the map: left alone
    }
    EXPECT_EQ(g_arrOrderRowData.GetSize(), 8);  // no row data made for rewrites
    // A map entry without its closing bar counts as absent.
    COrderListFill fill = v.Fill(DemoOrderSql("TOrder.sOrderID, TOrder.dGrandTotal"));
    fill.fillAnew = FALSE;
    // The entry for order 1 ends without a bar, so row 0 is not rewritten and its put count stays
    // at the 1 of the first fill.
    fill.rowMap = "|1$0";
    view->FillOrderRows(fill, sink);
    EXPECT_EQ(sink.rows[0].puts, 1);
    // Empties the global array and clears the mark. The data pointers kept in the sink must not be
    // used after this.
    FreeOrderRowData();
    EXPECT_EQ(g_arrOrderRowData.GetSize(), 0);
    EXPECT_EQ(g_pFirstOrderRowData, nullptr);
}

// Lists order lines instead of orders, and gives two columns templates that try to write. Those
// cells stay empty, the log names the refusal, and the orders keep their number and state.
TEST_P(OrderListFillTest, OrderLineViewsTickByLineAndRefuseWritingQueries) {
    SKIP_SITE_WITHOUT_MARIADB();
    WriteDemoOrders(*view);
    DemoOrderView v;
    v.Add(1, "SKU", 1, 1);
    v.Add(2, "Line", 1, 1, "{{ORD_ITEM_ID}}", 11);
    v.Add(3, "Write", 1, 1, "<!>UPDATE TOrder SET nState = 1", 11);
    v.Add(4, "Two", 1, 1, "<!>SELECT 1; DELETE FROM TOrder", 11);
    CString sql;
    sql.Format(
        "SELECT %s, TOrderLine.nOrderLineSeq, TOrderLine.sSKU FROM TOrder INNER JOIN TOrderLine ON "
        "TOrderLine.nOrderSeq = TOrder.nOrderSeq ORDER BY TOrderLine.nOrderLineSeq",
        kDemoLeadingColumns);
    COrderListFill fill = v.Fill(sql);
    fill.checkByLineId = TRUE;
    // With checkByLineId the ids are those of lines: 20 ticks the second row. The 3 is an order's
    // id, not its line's, and must tick nothing.
    fill.tickIds = "{20},{3},";
    RecordingSink sink(4);
    EXPECT_EQ(view->FillOrderRows(fill, sink), 0);
    ASSERT_EQ(sink.rows.size(), 8u);
    EXPECT_STREQ(sink.Cell(4, 0), "'; DROP TABLE TOrder; --");
    EXPECT_STREQ(sink.Cell(1, 1), "20");
    EXPECT_EQ(sink.rows[1].data->m_nOrderLineSeq, 20);
    EXPECT_TRUE(sink.rows[1].ticked);
    EXPECT_FALSE(sink.rows[2].ticked);  // order 3's line is 30
    for (size_t r = 0; r < 8; ++r) {
        EXPECT_STREQ(sink.Cell(r, 2), "");
        EXPECT_STREQ(sink.Cell(r, 3), "");
    }
    EXPECT_NE(LogText().find("Embedded query not run"), std::string::npos);
    EXPECT_EQ(CountRows("TOrder"), 8);
    // One demo order has state 1 from the start. Had the UPDATE run for even one row, all eight
    // would have it.
    EXPECT_EQ(view->QueryLongValue("SELECT COUNT(*) FROM TOrder WHERE nState = 1"), 1);
}

// Runs the fill while the C library writes and reads decimals with a comma. Reading "1234.50" by
// that locale would stop at the point and give 1234, so the doubled amount would be 2468 instead
// of 2469.
TEST_P(OrderListFillTest, AmountsKeepTheirPointUnderACommaLocale) {
    SKIP_SITE_WITHOUT_MARIADB();
    WriteDemoOrders(*view);
    DemoOrderView v;
    v.Add(4, "Total", 5, 15);
    v.Add(5, "Stored", 4, 1);
    v.Add(8, "Twice", 1, 1, "[%4%][*]2", 11);
    v.Add(9, "Half", 1, 1, "[%5%][/]2", 11);
    COrderListFill fill = v.Fill(DemoOrderSql("TOrder.dGrandTotal, TOrder.dGrandTotal"));
    RecordingSink sink(4);
    // A failed setlocale returns null and leaves the locale as it was, so the skip needs no reset.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    view->FillOrderRows(fill, sink);
    // The locale belongs to the whole process. It is set back before the first assertion, since a
    // failing ASSERT returns at once and would leave the comma to later tests.
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(sink.rows.size(), 8u);
    EXPECT_STREQ(sink.Cell(1, 0), "£1234.50");
    EXPECT_STREQ(sink.Cell(1, 2), "£2469.00");
    EXPECT_STREQ(sink.Cell(1, 3), "617.250000");
    EXPECT_DOUBLE_EQ(sink.rows[1].data->GetSortValue(0), 1234.5);
    // 1234.5 hundredths are 12.345, kept as 12.35 in the sort value.
    EXPECT_DOUBLE_EQ(sink.rows[1].data->GetSortValue(1), 12.35);  // stored hundredths, rounded
    EXPECT_DOUBLE_EQ(sink.rows[1].data->GetSortValue(2), 2469);
}

// The message window functions of a test: what was shown, over which window, and what is still open.
struct WaitWindowLog {
    static inline std::vector<CString> texts;
    static inline HWND parent = nullptr;
    static inline int open = 0;
    static CWnd* Show(HWND over, UINT templateId, const char* text, BOOL, const char* caption) {
        texts.push_back(FormatClassic("%u %s / %s", templateId, caption, text));
        parent = over;
        ++open;
        // Any pointer that isn't null will do as the window: the functions here get it back and
        // never look into it.
        return reinterpret_cast<CWnd*>(&open);
    }
    static void Hide(CWnd*) {}
    // Only destroying a window counts it as gone; one that is merely hidden still counts as open.
    static void Destroy(CWnd*) { --open; }
    static void Progress(CWnd*, int, UINT) {}
};

// Checks the threshold from both sides: 301 new rows show no window, 302 show it once. An updating
// fill over the same 302 orders shows none, as it adds no rows.
TEST_P(OrderListFillTest, WaitWindowShowsAfterThreeHundredNewRows) {
    SKIP_SITE_WITHOUT_MARIADB();
    view->m_database.BeginTrans();
    for (long seq = 1; seq <= 302; ++seq)
        view->m_database.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sOrderID) VALUES (?, 'X')",
                                    {CDBValue::FromLong(seq)});
    view->m_database.CommitTrans();
    static const MessageWindowFunctions kFunctions = {WaitWindowLog::Show, WaitWindowLog::Hide, WaitWindowLog::Destroy,
                                                      WaitWindowLog::Progress, WaitWindowLog::Progress};
    // Remembers the functions set before and puts them back however the test ends, also when an
    // ASSERT returns early. It must be created before the new ones are set, or it would remember
    // those.
    struct Installed {
        const MessageWindowFunctions* before = GetMessageWindowFunctions();
        ~Installed() { SetMessageWindowFunctions(before); }
    } installed;
    SetMessageWindowFunctions(&kFunctions);
    DemoOrderView v;
    v.Add(1, "Order ID", 1, 1);
    struct {
        const char* where;
        BOOL anew;
        size_t shown;
    } cases[] = {{" WHERE TOrder.nOrderSeq <= 301", TRUE, 0}, {"", TRUE, 1}, {"", FALSE, 0}};
    for (const auto& c : cases) {
        WaitWindowLog::texts.clear();
        COrderListFill fill =
            v.Fill("SELECT " + CString(kDemoLeadingColumns) + ", TOrder.sOrderID FROM TOrder" + c.where);
        fill.fillAnew = c.anew;
        fill.rowMap = "|1$0|";
        RecordingSink sink(1);
        // An updating fill adds no rows, so row 0, the target of the map entry, has to be there
        // beforehand. It carries no row data.
        if (!c.anew) sink.rows.resize(1);
        view->FillOrderRows(fill, sink);
        ASSERT_EQ(WaitWindowLog::texts.size(), c.shown) << c.where;
        if (c.shown) {
            EXPECT_STREQ(WaitWindowLog::texts[0],
                         "158 Tarvello Order Processing / Please wait while the orders are displayed");
        }
        EXPECT_EQ(WaitWindowLog::open, 0);  // gone when the fill ends
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderListFillTest, ALL_ENGINES, EngineName);

}  // namespace
