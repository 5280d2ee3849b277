// Combining orders on both engines: unshipped orders grouped by their delivery
// fields, and a list of orders merged into one in one transaction.
#include "orders/OrderCombining.h"

#include "database/BoundQuery.h"
#include "tests/database/HelperSite.h"

namespace {

class OrderCombiningTest : public HelperSiteTest {
protected:
    // An order delivered to a customer of its own (none when name is null).
    void AddOrder(long seq, const char* name, const char* postcode, const char* country = "United Kingdom",
                  long shipped = 0, const char* company = "") {
        Exec(
            "INSERT INTO TOrder (nOrderSeq, sSalesNum, nDeliverySeq, nInvoiceSeq, nShippedStatus, nState) VALUES "
            "(?, ?, ?, ?, ?, 0)",
            {BoundLong(seq), BoundText("S" + Number(seq)), BoundLong(name ? seq : 0), BoundLong(name ? seq : 0),
             BoundLong(shipped)});
        if (name)
            Exec(
                "INSERT INTO TCustomer (nCustSeq, sName, sCompany, sAddress1, sAddress2, sPostCode, sCountry) VALUES "
                "(?, ?, ?, '1 High St', '', ?, ?)",
                {BoundLong(seq), BoundText(name), BoundText(company), BoundText(postcode), BoundText(country)});
    }
    static CString Number(long n) {
        CString text;
        text.Format("%ld", n);
        return text;
    }
    CString Group(int fields, const char* orders, const char* countries = "United Kingdom,Ireland") {
        CAutoCombineSettings settings;
        settings.m_nFields = fields;
        settings.m_strCountries = countries;
        CStringArray groups;
        const CString others = CombineUnshippedOrders(settings, *conn, orders, groups);
        CString all;
        for (int i = 0; i < groups.GetSize(); ++i) all += groups[i] + ";";
        return all + "=" + others;
    }
};

TEST_P(OrderCombiningTest, UnshippedOrdersGroupByTheirChosenDeliveryFields) {
    SKIP_HELPER_SITE();
    AddOrder(1, "Zoë Smith", "AB1 2CD");
    AddOrder(2, "ZOë SMITH", "AB1 2CD", "Ireland");
    AddOrder(3, "Zoë Smith", "AB1 2CD", "france");
    AddOrder(4, "Zoë Smith", "AB1 2CD", "United Kingdom", 1);  // shipped
    AddOrder(5, "Zoë Smith ", "AB1 2CD");                      // trailing blank
    AddOrder(6, "O'Brien", "AB1 2CD", "Kingdom");
    AddOrder(7, "", "", "");
    AddOrder(8, "", "", "");
    AddOrder(9, nullptr, "");
    AddOrder(10, nullptr, "");
    const int nameAndPostcode = COMBINE_NAME | COMBINE_POSTCODE;
    const struct {
        int fields;
        const char* orders;
        const char* countries;
        const char* expected;
    } cases[] = {
        // Case does not count, a trailing blank does; the shipped order is never considered.
        {nameAndPostcode, "1,2,3,4,5", "", "1,2,3;=2,3"},
        {nameAndPostcode | COMBINE_COMPANY, "1,3,4", "", "1,3;=3"},
        {COMBINE_POSTCODE, "1,3,5,6", "", "1,3,5,6;=3,5,6"},
        // Whole list items without case: Ireland and "united kingdom", not France, not "Kingdom".
        {COMBINE_POSTCODE | COMBINE_COUNTRY, "1,2,3,5,6", "united kingdom, Ireland", "1,2,5;=2,5"},
        // No field but the country: orders with a country still never group on empty keys.
        {COMBINE_COUNTRY, "1,2,5", "United Kingdom,Ireland", "="},
        // Empty delivery fields and orders without a delivery customer never match.
        {nameAndPostcode, "7,8,9,10", "", "="},
        {nameAndPostcode, "1", "", "="},
        {nameAndPostcode, "1,6", "", "="},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, Group(c.fields, c.orders, c.countries)) << c.orders;
}

class OrderMergeTest : public OrderCombiningTest {
protected:
    void SetUp() override {
        OrderCombiningTest::SetUp();
        if (Skipped()) return;
        // 21 main, 22 paid with two lines and a note, 23 with the same sales number as 22 and shipped.
        Order(21, "S-21", 10, 2, 12, 0, 1, 1, 0, "");
        Order(22, "S-22", 20, 4, 24, 24, 2, 3, 0, "Leave it with O'Brien");
        Order(23, "S-22", 5, 1, 6, 0, 1, 1, 1, "");
        Line(21, 211, "A", 1);
        Line(22, 221, "B", 2);
        Line(22, 222, "C", 1);
        Line(23, 231, "D", 1);
    }
    void Order(long seq, const char* sales, double sub, double tax, double grand, double paid, long lines, long items,
               long shipped, const char* notes) {
        Exec(
            "INSERT INTO TOrder (nOrderSeq, sSalesNum, dSubTotal, dSubTotalTax, dTotalTax, dGrandTotal, dTotalPaid, "
            "nTotalLines, nTotalItems, nShippedStatus, nState, mNotes, dWeight, nColourSeq) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, 0, ?, 0.5, -1)",
            {BoundLong(seq), BoundText(sales), BoundDouble(sub), BoundDouble(tax), BoundDouble(tax), BoundDouble(grand),
             BoundDouble(paid), BoundLong(lines), BoundLong(items), BoundLong(shipped), BoundText(notes)});
    }
    void Line(long order, long seq, const char* sku, long qty) {
        Exec("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty) VALUES (?, ?, ?, ?)",
             {BoundLong(order), BoundLong(seq), BoundText(sku), BoundLong(qty)});
    }
    CString Orders() {
        return Rows(
            "SELECT nOrderSeq, nState, nShippedStatus, dSubTotal, dGrandTotal, dTotalPaid, nTotalLines, "
            "nTotalItems, dWeight, nColourSeq FROM TOrder ORDER BY nOrderSeq");
    }
    CString LineOrders() { return Rows("SELECT nOrderLineSeq, nOrderSeq FROM TOrderLine ORDER BY nOrderLineSeq"); }
};

// Lines, totals, amounts paid and notes end on the main order; the others are
// combined away (state 2, cancelled keeping their shipped bit). Two orders of
// one sales number both combine. The sums match before and after.
TEST_P(OrderMergeTest, OrdersMergeIntoTheMainOrder) {
    SKIP_HELPER_SITE();
    const CString sums = Value("SELECT SUM(dGrandTotal), SUM(dTotalPaid), SUM(nTotalItems) FROM TOrder");
    ASSERT_TRUE(CombineOrders(*conn, -1, "21,22,23", true, true, 5));
    EXPECT_EQ("211|21;221|21;222|21;231|21;", LineOrders());
    EXPECT_EQ("21|0|0|35|42|24|4|5|1.5|5;22|2|8|20|24|24|2|3|0.5|5;23|2|9|5|6|0|1|1|0.5|5;", Orders());
    EXPECT_EQ(sums, Value("SELECT dGrandTotal, dTotalPaid, nTotalItems FROM TOrder WHERE nOrderSeq = 21"));
    const CString notes = Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 21");
    EXPECT_NE(-1, notes.Find("Leave it with O'Brien"));
    EXPECT_NE(-1, notes.Find("Orders S-21,S-22,S-22 have been combined"));
}

TEST_P(OrderMergeTest, AmazonShippingOrderBecomesTheMainOrder) {
    SKIP_HELPER_SITE();
    Exec("UPDATE TOrder SET nCourier = 5 WHERE nOrderSeq = 22");
    ASSERT_TRUE(CombineOrders(*conn, -1, "21,22", false, true, -1));
    EXPECT_EQ("211|22;221|22;222|22;231|23;", LineOrders());
    EXPECT_EQ("2", Value("SELECT nState FROM TOrder WHERE nOrderSeq = 21"));
}

// All totals zero, or a statement refused: the lines move back, nothing is closed.
TEST_P(OrderMergeTest, ZeroTotalsOrARefusedStatementLeaveEveryOrderAsItWas) {
    SKIP_HELPER_SITE();
    Order(31, "S-31", 0, 0, 0, 0, 0, 0, 0, "");
    Order(32, "S-32", 0, 0, 0, 0, 0, 0, 0, "");
    Exec("UPDATE TOrder SET dWeight = 0 WHERE nOrderSeq IN (31, 32)");
    Line(32, 321, "Z", 0);
    const CString orders = Orders(), lines = LineOrders();
    theLog.SetLogToFile(1);
    EXPECT_FALSE(CombineOrders(*conn, 31, "31,32", true, true, 5));
    EXPECT_EQ(orders, Orders());
    EXPECT_EQ(lines, LineOrders());
    EXPECT_NE(std::string::npos, LogText().find("Order totals are all zero"));

    if (GetParam() == Engine::Sqlite)
        Exec(
            "CREATE TRIGGER refuse BEFORE UPDATE OF nState ON TOrder WHEN NEW.nOrderSeq = 23 BEGIN SELECT "
            "RAISE(ABORT, 'refused'); END");
    else
        Exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON TOrder FOR EACH ROW IF NEW.nOrderSeq = 23 AND NEW.nState = 2 "
            "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    EXPECT_FALSE(CombineOrders(*conn, 21, "21,22,23", true, true, -1));
    EXPECT_EQ(orders, Orders());
    EXPECT_EQ(lines, LineOrders());
    EXPECT_EQ("", Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 21"));
}

TEST_P(OrderMergeTest, ColourOnlyMarksTheOrdersThatCanBeCombined) {
    SKIP_HELPER_SITE();
    ASSERT_TRUE(CombineOrders(*conn, -1, "21,22", true, false, 7));
    EXPECT_EQ("211|21;221|22;222|22;231|23;", LineOrders());
    EXPECT_EQ("7;7;-1;", Rows("SELECT nColourSeq FROM TOrder ORDER BY nOrderSeq"));
    EXPECT_EQ("0;0;0;", Rows("SELECT nState FROM TOrder ORDER BY nOrderSeq"));
    EXPECT_NE(-1, Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 22")
                      .Find("Orders S-21,S-22 can be combined into a single order"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderCombiningTest, ALL_ENGINES, EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, OrderMergeTest, ALL_ENGINES, EngineName);

}  // namespace
