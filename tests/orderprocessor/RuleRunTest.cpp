// The rule run on a real site of each engine: selection through the joined tables,
// the six action forms, statement rules, date and order bounds, and notes.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/Log.h"
#include "database/SqlQuoting.h"
#include "orderprocessor/OrdersSet.h"
#include "orderprocessor/RuleRun.h"
#include "orderprocessor/RuleValue.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"

namespace {

class RuleRunTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        db = std::make_unique<CDatabaseConnection>();
        ASSERT_TRUE(db->IsOpen());
        // Orders 12 and 112 open with three and one lines, 7 closed, 20 open without lines;
        // 30 shares 12's sOrderID and 31 has none.
        struct {
            long seq;
            const char* id;
            const char* date;
            int state;
        } orders[] = {{12, "A-12", "2024/03/01", 0}, {112, "A-112", "2024/03/05", 0}, {7, "A-7", "2024/03/02", 1},
                      {20, "A-20", "2024/03/09", 0}, {30, "A-12", "2024/03/10", 0},   {31, "", "2024/03/11", 0}};
        for (auto& o : orders) {
            CString sql;
            sql.Format(
                "INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesNum, sOrderDate, nState, nColourSeq, "
                "nInvoiceSeq, nDeliverySeq, sSalesSource, mNotes) VALUES (%ld, '%s', 'S%ld', '%s', %d, 0, %ld, "
                "%ld, 'shop', '')",
                o.seq, o.id, o.seq, o.date, o.state, o.seq * 10 + 1, o.seq * 10 + 2);
            ASSERT_TRUE(db->ExecuteSQL(sql));
            for (long c = 1; c <= 2; ++c) {
                sql.Format("INSERT INTO TCustomer (nCustSeq, sCompany, sCountry) VALUES (%ld, 'old', '%s')",
                           o.seq * 10 + c, o.seq == 112 ? "FR" : "UK");
                ASSERT_TRUE(db->ExecuteSQL(sql));
            }
        }
        long line = 1;
        for (long seq : {12L, 12L, 12L, 112L, 7L, 30L, 31L}) {
            CString sql;
            sql.Format(
                "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nShipped, sMessage) VALUES (%ld, %ld, "
                "'%s', 0, '')",
                seq, line, line == 2 ? "MUG" : "TEA", line);
            ++line;
            ASSERT_TRUE(db->ExecuteSQL(sql));
        }
        lists = ReadRuleFile(GetResourceFolder() + "QW_OrderStatus.ini");
        options.site = "Test Site";
        options.pauseAfterCustomRows = 0;
        theLog.SetBufferOnly(true);
    }
    void TearDown() override {
        db.reset();
        SiteEngineTest::TearDown();
    }
    static DeliveryRuleRecord Rule(int test, const char* value, int action, const char* actionValue) {
        DeliveryRuleRecord r;
        r.Name = "rule";
        r.Test = test;
        r.Value = value;
        r.DelAction = action;
        r.DelActionValue = actionValue;
        r.DeliveryCheck = false;
        return r;
    }
    void Run(const std::vector<DeliveryRuleRecord>& rules) { RunDeliveryRules(*db, rules, lists, options); }
    // The run's lines in short: each order handled, its result, and any database error.
    CString LoggedEvents(const std::vector<DeliveryRuleRecord>& rules) {
        CMemoryListBox box;
        theLog.SetListBox(box.GetSafeHwnd());
        const bool quiet = theLog.SetQuiet(true);
        theLog.ClearBufferedLines();
        Run(rules);
        theLog.SetQuiet(quiet);
        theLog.SetListBox(nullptr);
        CString events;
        for (CString line : theLog.GetBufferedLines()) {
            line.Trim();
            const struct {
                const char* starts;
                const char* shown;
            } kinds[] = {{"Processing : ", "P:"},
                         {"Processed successfully:", "ok:"},
                         {"Error processing : ", "error:"},
                         {"Unable to run the SQL", "sql error"}};
            for (const auto& kind : kinds) {
                const int length = static_cast<int>(strlen(kind.starts));
                if (line.Left(length) != kind.starts) continue;
                CString id = line.Mid(length);
                id.TrimLeft();
                events += CString(kind.shown) + (kind.shown[0] == 's' ? CString() : id.SpanExcluding(" ")) + " ";
            }
        }
        return events;
    }
    CString Column(const char* sql) {
        CString value;
        db->QueryString(sql, value, TRUE);
        return value;
    }
    // nOrderSeq=value pairs of a column over the orders, in order number order.
    CString OrderColumn(const char* column) {
        CStringArray values;
        CString sql;
        sql.Format("SELECT %s FROM TOrder ORDER BY nOrderSeq", column);
        db->QueryStringList(sql, values);
        CString all;
        for (int i = 0; i < values.GetSize(); ++i) all += (i ? "," : "") + values[i];
        return all;
    }
    std::unique_ptr<CDatabaseConnection> db;
    RuleFileLists lists;
    RuleRunOptions options;
};

// Orders by number: 7, 12, 20, 30, 31, 112.
TEST_P(RuleRunTest, ColourRuleChangesTheSelectedOpenOrdersOnly) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Rule3: sOrderID IN (list); Action2: colour.
    Run({Rule(2, "A-12,A-112,A-7", 1, "255")});
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,255,0,255,0,255");
    // Every found order got one custom-values row.
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TCustomValues"), "3");
    Run({Rule(2, "A-12,A-112,A-7", 1, "255")});
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TCustomValues"), "3");

    // A missing test selects every open order; the date bounds and the order list narrow it.
    options.fromDate = "2024/03/05";
    options.toDate = "2024/03/10";
    options.orderList = "12,20,30,112";
    Run({Rule(99, "", 1, "7")});
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,255,7,7,0,7");
    // A list that is not numbers selects nothing.
    options.orderList = "12) OR (1=1";
    Run({Rule(99, "", 1, "8")});
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,255,7,7,0,7");
}

TEST_P(RuleRunTest, EachActionFormUpdatesItsTable) {
    SKIP_SITE_WITHOUT_MARIADB();
    options.orderList = "12,112";
    Run({Rule(0, "0", 2, "O'Brien \\"), Rule(0, "0", 3, "per line"), Rule(0, "0", 4, "Deliv"), Rule(0, "0", 5, "Inv")});
    EXPECT_STREQ(Column("SELECT C1 FROM TCustomValues WHERE nOrderSeq = 12"), "O'Brien \\");
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TOrderLine WHERE sMessage = 'per line'"), "4");
    EXPECT_STREQ(Column("SELECT sCompany FROM TCustomer WHERE nCustSeq = 122"), "Deliv");
    EXPECT_STREQ(Column("SELECT sCompany FROM TCustomer WHERE nCustSeq = 121"), "Inv");
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TCustomer WHERE sCompany = 'old'"), "8");  // two of each order
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TOrderLine WHERE sMessage = ''"), "3");

    // A test naming TOrderLine2 handles each line: Action9 sets the shipped count of the found line.
    Run({Rule(3, "MUG", 8, "5"), Rule(6, "TOrderLine2.sSKU = 'TEA'", 8, "3")});
    EXPECT_STREQ(Column("SELECT nShipped FROM TOrderLine WHERE nOrderLineSeq = 2"), "5");
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TOrderLine WHERE nShipped = 3"), "3");
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TOrderLine WHERE nShipped = 0"), "3");

    // Delivery and custom-value tests.
    options.orderList.Empty();
    Run({Rule(5, "O'Brien \\", 1, "45"), Rule(4, "FR", 1, "44")});
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,45,0,0,0,44");
}

TEST_P(RuleRunTest, RulesReadingNoLineSelectAsWithTheLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Order 12's lines are 1-3 (2 is the MUG), 112's line 4, 30's 6 and 31's 7; 20 has none.
    const struct {
        const char* condition;
        int action;
        const char* colours;  // of 7, 12, 20, 30, 31, 112
        long shippedLines;    // lines given 4 by the found-line action
        bool embeddedOnly = false;
    } cases[] = {
        {"sSKU = 'MUG'", 1, "0,4,0,0,0,0", 0},                           // a bare line column
        {"[TOrderLine].[sSKU] = 'TEA'", 1, "0,4,0,4,4,4", 0},            // the lines by their table
        {"\"TOrderLine\".\"sSKU\" = 'MUG'", 1, "0,4,0,0,0,0", 0, true},  // a server site reads "..." as a value
        {"TOrder.sOrderID = 'A-12' OR TOrder.sSalesNum = 'TOrderLine.sSKU'", 1, "0,4,0,4,0,0", 0},
        {"[Delivery].[sCountry] = 'FR' OR TOrder.nOrderSeq IN (20)", 1, "0,0,4,0,0,4", 0},
        {"dWeight IS NULL OR dWeight IS NOT NULL", 1, "0,0,0,0,0,0", 0},  // in TOrder and TOrderLine: ambiguous
        {"TOrder.nOrderSeq > 0", 8, "0,0,0,0,0,0", 4},                    // the found line of each order with lines
    };
    for (const auto& c : cases) {
        if (c.embeddedOnly && IsServer(GetParam())) continue;
        ASSERT_TRUE(db->ExecuteSQL("UPDATE TOrder SET nColourSeq = 0"));
        ASSERT_TRUE(db->ExecuteSQL("UPDATE TOrderLine SET nShipped = 0"));
        Run({Rule(6, c.condition, c.action, "4")});
        EXPECT_STREQ(OrderColumn("nColourSeq"), c.colours) << c.condition;
        CString shipped;
        shipped.Format("%ld", c.shippedLines);
        EXPECT_STREQ(Column("SELECT COUNT(*) FROM TOrderLine WHERE nShipped = 4"), shipped) << c.condition;
    }
}

TEST_P(RuleRunTest, RawActionsStatementRulesAndOrdersWithoutOrWithSharedIds) {
    SKIP_SITE_WITHOUT_MARIADB();
    // "<!>" runs its text with the placeholders filled, whatever it names.
    options.orderList = "20";
    Run({Rule(0, "0", 7,
              "UPDATE TOrder SET sSalesSource = '[%SITE_NAME%] [%ORD_NUM%]' WHERE nOrderSeq = "
              "[%ORD_NUM%]")});
    EXPECT_STREQ(Column("SELECT sSalesSource FROM TOrder WHERE nOrderSeq = 20"), "Test Site 20");
    // A statement rule runs its value and nothing else; the indent is as before.
    options.orderList.Empty();
    const int indent = theLog.GetIndent();
    Run({Rule(6, "  update TOrder SET sSalesNum = 'stmt' WHERE nOrderSeq = 7", 1, "99")});
    EXPECT_EQ(theLog.GetIndent(), indent);
    EXPECT_STREQ(OrderColumn("sSalesNum"), "stmt,S12,S20,S30,S31,S112");
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,0,0,0,0,0");
    // Orders 12 and 30 share an sOrderID and 31 has none: each is handled.
    Run({Rule(1, "shop", 1, "9")});
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,9,0,9,9,9");  // 20 left the shop above
    // Kinds: a delivery-check rule runs only with its flag and its check.
    DeliveryRuleRecord check = Rule(1, "shop", 1, "10");
    check.DeliveryCheck = true;
    std::vector<long> asked;
    options.deliveryCheck = [&](const DeliveryRuleRecord&, COrdersSet& order, bool& stop) {
        asked.push_back(order.m_nOrderSeq);
        stop = asked.size() == 2;
        return true;
    };
    options.runDeliveryRules = false;
    Run({check});
    EXPECT_TRUE(asked.empty());
    options.runDeliveryRules = true;
    Run({check, Rule(1, "shop", 1, "11")});
    EXPECT_EQ(asked.size(), 2u);  // the stop ends the run
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TOrder WHERE nColourSeq = 10"), "2");
    EXPECT_STREQ(Column("SELECT COUNT(*) FROM TOrder WHERE nColourSeq = 11"), "0");
}

TEST_P(RuleRunTest, AddOrderNoteAppendsAStampedLine) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddOrderNote(12, "first 'quoted' \\");
    AddOrderNote(12, "second");
    CString notes = Column("SELECT mNotes FROM TOrder WHERE nOrderSeq = 12");
    EXPECT_NE(notes.Find("first 'quoted' \\\r\n"), -1) << notes;
    EXPECT_GT(notes.Find("second\r\n"), notes.Find("first"));
    EXPECT_STREQ(Column("SELECT mNotes FROM TOrder WHERE nOrderSeq = 112"), "");
}

TEST_P(RuleRunTest, ValuesFromFilesAndOrdersHandledOncePerRule) {
    SKIP_SITE_WITHOUT_MARIADB();
    // "!!" reads a list of order ids from a file (its line ends become commas).
    CString list = Home() + "id list.txt";
    WriteWholeFile(list, "A-112\r\nA-20\n");
    Run({Rule(2, "!!" + list, 1, "21")});
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,0,21,0,0,21");
    // "#=#" puts a file's text into the SQL value.
    CString part = Home() + "part of value.sql";
    WriteWholeFile(part, "TOrder.nColourSeq = 21");
    Run({Rule(6, "#=#" + part + "#=# AND TOrder.nOrderSeq = 20", 1, "22")});
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,0,22,0,0,21");

    // Order 12 has three lines: it is handled once by each rule, or once per line with TOrderLine2.
    ASSERT_TRUE(db->ExecuteSQL("UPDATE TOrder SET nTotalItems = 0"));
    options.orderList = "12";
    const char* count = "UPDATE TOrder SET nTotalItems = nTotalItems + 1 WHERE nOrderSeq = [%ORD_NUM%]";
    Run({Rule(99, "", 7, count), Rule(99, "", 7, count)});
    EXPECT_STREQ(Column("SELECT nTotalItems FROM TOrder WHERE nOrderSeq = 12"), "2");
    Run({Rule(6, "TOrderLine2.nOrderLineSeq > 0", 7, count)});
    EXPECT_STREQ(Column("SELECT nTotalItems FROM TOrder WHERE nOrderSeq = 12"), "5");
    EXPECT_STREQ(OrderColumn("nTotalItems"), "0,5,0,0,0,0");
    Run({Rule(99, "", 6, "")});
    CString date = Column("SELECT sDispatchDate FROM TOrder WHERE nOrderSeq = 12");
    EXPECT_EQ(date.GetLength(), 16) << date;  // {{TODAY}} as yyyy/mm/dd hh:mm
}

TEST_P(RuleRunTest, ActionsAreLoggedInDateOrderWithEachFailureAtItsOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Order 112 cannot take order 20's sales number; the other orders change nothing and succeed.
    ASSERT_TRUE(db->ExecuteSQL("CREATE UNIQUE INDEX TestSalesNum ON TOrder (sSalesNum)"));
    options.orderList = "31,20,112,12";
    CString events = LoggedEvents(
        {Rule(99, "", 7, "UPDATE TOrder SET sSalesNum = 'S20' WHERE nOrderSeq = [%ORD_NUM%] AND nOrderSeq = 112")});
    // In date order: 12, 112, 20, then 31 without an sOrderID; 112's error stands with it.
    EXPECT_STREQ(events, "P:A-12 ok:A-12 P:A-112 sql error error:A-112 P:A-20 ok:A-20 P:[Run ok: ");
    EXPECT_STREQ(OrderColumn("sSalesNum"), "S7,S12,S20,S30,S31,S112");
}

TEST_P(RuleRunTest, OneOrderRefusingAnActionLeavesTheOthersDone) {
    SKIP_SITE_WITHOUT_MARIADB();
    if (IsServer(GetParam())) GTEST_SKIP() << "the refusing trigger is written for SQLite";
    ASSERT_TRUE(
        db->ExecuteSQL("CREATE TRIGGER TestRefuse BEFORE UPDATE OF nColourSeq ON TOrder WHEN NEW.nOrderSeq = 112 BEGIN "
                       "SELECT RAISE(ABORT, 'no colour for 112'); END"));
    options.orderList = "20,112,12";
    CString events = LoggedEvents({Rule(99, "", 1, "5")});
    EXPECT_STREQ(events, "P:A-12 ok:A-12 P:A-112 sql error error:A-112 P:A-20 ok:A-20 ");
    EXPECT_STREQ(OrderColumn("nColourSeq"), "0,5,5,0,0,0");
}

INSTANTIATE_TEST_SUITE_P(Engines, RuleRunTest, ALL_ENGINES, EngineName);

TEST(RuleSqlValue, TestTemplatesGetTheValueAsText) {
    EXPECT_STREQ(MakeRuleSqlValue("%s", "TOrder.sOrderID = 'x'"), "TOrder.sOrderID = 'x'");
    EXPECT_STREQ(MakeRuleSqlValue("%s", "O'Neil"), "O''Neil");
    EXPECT_STREQ(MakeRuleSqlValue("a IN (%s)", "a,b"), "'a','b'");
    EXPECT_STREQ(FillRuleTemplate("a IN (%s) AND b LIKE '%d%s'", "'%s'"), "a IN ('%s') AND b LIKE '%d%s'");
}

}  // namespace
