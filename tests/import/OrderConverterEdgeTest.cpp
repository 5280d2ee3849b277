// Edge cases of the converter base on both engines: the duplicate and update
// rules of the writers, numbering, customers, totals, products, components,
// stock and tax.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "import/OrderConverter.h"
#include "platform/Utf8.h"
#include "products/ProductRecord.h"

namespace {

// ProcessFile reads nothing, so the tests skip the file step: they fill the inherited field arrays
// by hand and call the writers directly.
class CPlainConverter : public COrderConverter {
public:
    using COrderConverter::COrderConverter;
    bool ProcessFile() override { return true; }
};

// The tests talk to the converter through its field arrays, which keep their values between calls.
// NewOrder clears the order fields and WriteLine clears line fields 0 to 23, but neither touches
// the customer fields. A value set by an earlier step can therefore reach a later write, and
// several tests rely on that.
class OrderConverterEdgeTest : public HelperSiteTest {
protected:
    // On a skipped engine this returns before the converter exists, so a test must run
    // SKIP_HELPER_SITE before it uses the converter.
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        CImportSettingsRecord settings;
        settings.nConverterType = 4;
        settings.pConnection = conn.get();
        settings.bVerbose = true;
        converter = std::make_unique<CPlainConverter>(settings);
        logToFile = std::make_unique<CLogToFileScope>(theLog);
    }
    // The converter was given the raw connection pointer, and destroying it with an order still
    // open rolls that order back. It therefore has to go before the base class tears the site
    // down. After a skipped set-up both resets act on null pointers and do nothing.
    void TearDown() override {
        logToFile.reset();
        converter.reset();
        HelperSiteTest::TearDown();
    }
    CString Text(const CString& sql, const CDBParams& params = {}) {
        CString value;
        QueryBound(*conn, sql, params, value);
        return value;
    }
    // atol turns an empty text into 0. Flags stored as true read as -1 on SQLite and 1 on a
    // server, so the flag checks that use this compare with 0 rather than with 1.
    long Number(const CString& sql, const CDBParams& params = {}) { return atol(Text(sql, params)); }
    // A new order with the sales number (and shop connection) and one line of SKU "L1".
    long NewOrder(const CString& salesNum, const CString& connection = CString()) {
        // The subtotal in field 28 equals the total of the one line, 12.50, so a fresh order
        // already balances. The sales number must be new to the site, since a stored one would be
        // ignored and fail the check on the flag. Customer fields set beforehand go into the order
        // as they are.
        CStringArray& o = converter->m_arrOrderFields;
        for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
        o[1] = salesNum;
        o[7] = "Card";
        o[26] = "10";
        o[27] = "0";
        o[28] = "12.50";
        o[46] = "2";
        o[42] = connection;
        bool ignored = false;
        long seq = converter->WriteOrder(ignored);
        EXPECT_FALSE(ignored);
        WriteLine(seq, "L1", "1", "12.50");
        return seq;
    }
    // Clearing stops at field 23, so fields 24 and up carry over from the call before. Field 10
    // ties the line to its order, and the number of the new line is returned.
    long WriteLine(long orderSeq, const CString& sku, const CString& qty, const CString& total) {
        CStringArray& l = converter->m_arrLineFields;
        for (int i = 0; i < 24; ++i) l[i].Empty();
        l[1] = "Title " + sku;
        l[2] = sku;
        l[3] = qty;
        l[4] = total;
        l[9] = total;
        l[10].Format("%ld", orderSeq);
        return converter->WriteOrderLine();
    }
    // Writes the main row and one minor row under the same id. The components and qtys lists run
    // in parallel: "[2][3]" with "[2][1]" means two of product 2 and one of product 3. The site
    // argument is stored as nSiteStock.
    void AddProduct(long id, const CString& sku, long stock, long site = 0, const CString& components = "",
                    const CString& qtys = "", int onOrder = 0, int fromComponents = 0) {
        // The fixed cost price of 4.5 here and the VAT rate of 17.5 in the minor row are what the
        // look-up tests expect back.
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, sEAN, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize, bLogStock, sComponentID, sComponentQty, bComponentsOnOrder, bUpdateFromComponents, "
            "dCostPrice, sEbay) VALUES (?, ?, ?, 0, 1, ?, 0, 1, 1, ?, ?, ?, ?, 4.5, '')",
            {BoundLong(id), BoundText(sku), BoundText("EAN" + sku), BoundLong(stock), BoundText(components),
             BoundText(qtys), BoundLong(onOrder), BoundLong(fromComponents)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState, dVATRate) "
            "VALUES (?, ?, ?, 0, ?, 0, 17.5)",
            {BoundLong(id), BoundLong(id), BoundText("Product " + sku), BoundLong(site)});
    }
    // Held by pointer so that a test can destroy the converter halfway and look at what is left in
    // the database.
    std::unique_ptr<CPlainConverter> converter;
    std::unique_ptr<CLogToFileScope> logToFile;  // the verbose lines reach the log file
};

TEST_P(OrderConverterEdgeTest, NumbersStartAtZeroAndFollowTheLargestWithoutACounter) {
    SKIP_HELPER_SITE();
    EXPECT_EQ(NewOrder("A-1"), 0);
    EXPECT_EQ(NewOrder("A-2"), 1);
    Exec("UPDATE TOrder SET nOrderSeq = 40 WHERE sSalesNum = 'A-2'");
    // With the counter at 0 the next number comes from the table: the largest stored is 40, so the
    // new order gets 41.
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "\\OrderImport", "nOrderSeq", 0);
    EXPECT_EQ(NewOrder("A-3"), 41);
    // The counter skips numbers taken by another writer.
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "\\OrderImport", "nOrderSeq", 39);
    // Orders 0, 40 and 41 are stored. Counting on from 39 meets 40 and 41, both in use, and ends
    // at 42.
    EXPECT_EQ(NewOrder("A-4"), 42);
}

TEST_P(OrderConverterEdgeTest, ExistingOrdersAreIgnoredOverwrittenOrUpdatedFromTheirNonEmptyFields) {
    SKIP_HELPER_SITE();
    // The apostrophe would end a quoted SQL text early, so it shows that the look-up by sales
    // number copes with one. The order fields keep this number after NewOrder, which makes the
    // next WriteOrder a repeat of the same order.
    long seq = NewOrder("B'1");
    bool ignored = false;
    // Ignored: the lines stay.
    EXPECT_EQ(converter->WriteOrder(ignored), seq);
    EXPECT_TRUE(ignored);
    EXPECT_EQ(Number("SELECT count(*) FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(seq)}), 1);
    EXPECT_NE(LogText().find("Order B'1 ignored as already exists"), std::string::npos);
    // Update only: a new sales number writes nothing.
    converter->m_bUpdateOnly = true;
    converter->m_arrOrderFields[1] = "B-new";
    EXPECT_EQ(converter->WriteOrder(ignored), -1);
    EXPECT_EQ(Number("SELECT count(*) FROM TOrder"), 1);
    EXPECT_NE(LogText().find("Order 'B-new' does not exist"), std::string::npos);
    // Update only, every field empty but the key: nothing changes, the number comes back.
    CStringArray& o = converter->m_arrOrderFields;
    for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
    o[1] = "B'1";
    // The whole row is kept as text, so a change to any column would show, not just to the few
    // columns checked elsewhere.
    const CString before = Rows("SELECT * FROM TOrder");
    EXPECT_EQ(converter->WriteOrder(ignored), seq);
    EXPECT_STREQ(Rows("SELECT * FROM TOrder"), before);
    // Courier 0 leaves nCourier; 3 writes it; the other fields and the lines stay.
    o[46] = "0";
    o[7] = "Cheque";
    EXPECT_EQ(converter->WriteOrder(ignored), seq);
    // Courier 2 and subtotal 12.5 still come from NewOrder, because field 46 is "0" and field 28
    // is empty. Only the payment method was given a new value.
    EXPECT_STREQ(Rows("SELECT nCourier, sPaymentMethod, dSubTotal FROM TOrder"), "2|Cheque|12.5;");
    o[46] = "3";
    EXPECT_EQ(converter->WriteOrder(ignored), seq);
    EXPECT_EQ(Number("SELECT nCourier FROM TOrder"), 3);
    EXPECT_EQ(Number("SELECT count(*) FROM TOrderLine"), 1);
    // Overwrite: a full update, the old lines go; with the caller's number they stay.
    converter->m_bUpdateOnly = false;
    converter->m_bOverwrite = true;
    o[28] = "9.99";
    EXPECT_EQ(converter->WriteOrder(ignored), seq);
    EXPECT_EQ(Number("SELECT count(*) FROM TOrderLine"), 0);
    WriteLine(seq, "L2", "1", "9.99");
    // Passing the number marks this as a further write of an order already in hand. Without it,
    // Overwrite would delete the L2 line just written, as it deleted L1 above.
    EXPECT_EQ(converter->WriteOrder(ignored, seq), seq);
    EXPECT_EQ(Number("SELECT count(*) FROM TOrderLine"), 1);
    EXPECT_STREQ(Rows("SELECT dSubTotal, sPaymentMethod FROM TOrder"), "9.99|Cheque;");
}

TEST_P(OrderConverterEdgeTest, LinesCustomersAndPersonalDataFlags) {
    SKIP_HELPER_SITE();
    CStringArray& c = converter->m_arrCustomerFields;
    // Equal address lines 1 to 3 (all empty): no personal data.
    long seq = NewOrder("C-1");
    EXPECT_EQ(Number("SELECT bPII FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}), 0);
    // Makes one of the compared address lines differ from the others. NewOrder leaves the customer
    // fields alone, so the value reaches the next order.
    c[4] = "Street";
    long other = NewOrder("C-2");
    EXPECT_NE(Number("SELECT bPII FROM TOrder WHERE nOrderSeq = ?", {BoundLong(other)}), 0);
    // nOrigQty: field 21 of 0 takes the quantity.
    converter->m_arrLineFields[21] = "0";
    long line = WriteLine(seq, "Q", "2", "1.00");
    EXPECT_EQ(Number("SELECT nOrigQty FROM TOrderLine WHERE nOrderLineSeq = ?", {BoundLong(line)}), 2);
    EXPECT_STREQ(converter->m_arrLineFields[25], "0");
    // Imported customers with one buyer id: two rows.
    for (int i = 0; i < kCustomerFieldCount; ++i) c[i].Empty();
    c[0] = "Zo\xC3\xAB";
    c[11] = "buyer";
    // WriteCustomer does not look for an existing buyer id, so the same fields written twice give
    // two customer numbers. AddOrUpdateCustomer below does look and returns the stored one.
    long first = converter->WriteCustomer(0), second = converter->WriteCustomer(0);
    EXPECT_NE(first, second);
    EXPECT_EQ(Number("SELECT count(*) FROM TCustomer WHERE sBuyerID = 'buyer'"), 2);
    // The customer manager's customers: one row, changed only with Overwrite.
    auto add = [&](const char* name) {
        return converter->AddOrUpdateCustomer(0, "1 Road", "", "", "", "mgr", "", "UK", "", "e@x", "", name, "", "", "",
                                              "", "", true, false);
    };
    long managed = add("First");
    // Turned off explicitly, so that the second call finds the buyer id, returns the stored number
    // and leaves the name "First" in place.
    converter->m_bOverwrite = false;
    EXPECT_EQ(add("Second"), managed);
    EXPECT_STREQ(Text("SELECT sName FROM TCustomer WHERE sBuyerID = 'mgr'"), "First");
    converter->m_bOverwrite = true;
    EXPECT_EQ(add("Third"), managed);
    EXPECT_STREQ(Rows("SELECT sName, bWholesale, bIncMailings FROM TCustomer WHERE sBuyerID = 'mgr'"),
                 GetParam() == Engine::Sqlite ? "Third|-1|0;" : "Third|1|0;");
}

TEST_P(OrderConverterEdgeTest, ScrambledFieldsAreScrambledOnceInTheStoredCopyOnly) {
    SKIP_HELPER_SITE();
    converter->m_bEncryptOnImport = true;
    long seq = NewOrder("Secret-1");
    // The array has to stay plain because later writes read it again. If it were scrambled in
    // place, the second WriteOrder would scramble it twice and miss the stored order.
    EXPECT_STREQ(converter->m_arrOrderFields[1], "Secret-1");
    CString once("Secret-1");
    // EncryptField changes its argument in place. Comparing the stored text with one pass of it
    // shows that the writer did not scramble the number twice.
    COrderValueConversions::EncryptField(once);
    EXPECT_STREQ(Text("SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}), once);
    // The same order again finds itself by its scrambled number.
    bool ignored = false;
    EXPECT_EQ(converter->WriteOrder(ignored), seq);
    EXPECT_TRUE(ignored);
}

TEST_P(OrderConverterEdgeTest, TotalsMoveTheirDifferenceToTheLastLine) {
    SKIP_HELPER_SITE();
    // The first order on an empty site gets number 0, which is why the queries below can name
    // nOrderSeq = 0 directly.
    long even = NewOrder("T-1");
    long odd = NewOrder("T-2");
    WriteLine(odd, "L2", "1", "0.00");
    // The lines of this order add up to 12.50 + 0.00 against a subtotal of 12.51. The missing 0.01
    // goes to the last line, L2, and as its quantity is 1 the price becomes 0.01 as well.
    Exec("UPDATE TOrder SET dSubTotal = 12.51 WHERE nOrderSeq = ?", {BoundLong(odd)});
    const CString evenLines = Rows("SELECT * FROM TOrderLine WHERE nOrderSeq = 0");
    // Empty items and a trailing comma in the list are passed over.
    CString list;
    list.Format(",%ld,,%ld,", even, odd);
    converter->FixOrderTotals(list);
    EXPECT_STREQ(Rows("SELECT * FROM TOrderLine WHERE nOrderSeq = 0"), evenLines);
    EXPECT_STREQ(Rows("SELECT sSKU, dTotal, dPrice FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                      {BoundLong(odd)}),
                 "L1|12.5|12.5;L2|0.01|0.01;");
    // A deleted order between live ones is left as it is; the live one after it is put right.
    long deleted = NewOrder("T-3");
    long later = NewOrder("T-4");
    // Both orders now miss 7.50 against their single line of 12.50. Only the live one is
    // corrected, to 20, while the deleted one keeps 12.5.
    for (long seq : {deleted, later}) Exec("UPDATE TOrder SET dSubTotal = 20 WHERE nOrderSeq = ?", {BoundLong(seq)});
    Exec("UPDATE TOrder SET nState = 1 WHERE nOrderSeq = ?", {BoundLong(deleted)});
    list.Format("%ld,%ld,%ld", even, deleted, later);
    converter->FixOrderTotals(list);
    CString expected;
    expected.Format("%ld|12.5;%ld|20;", deleted, later);
    EXPECT_STREQ(Rows("SELECT nOrderSeq, dTotal FROM TOrderLine WHERE nOrderSeq IN (?, ?) ORDER BY nOrderSeq",
                      {BoundLong(deleted), BoundLong(later)}),
                 expected);
    EXPECT_STREQ(Rows("SELECT * FROM TOrderLine WHERE nOrderSeq = 0"), evenLines);
    // Postage goes onto the first line only.
    converter->SpreadPostageOverLines(odd, 4.0, 0.8, 2);
    EXPECT_STREQ(
        Rows("SELECT dPnP, dPnPTax FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", {BoundLong(odd)}),
        "2|0.4;0|0;");
}

TEST_P(OrderConverterEdgeTest, PlatformSkusMapToTheProductWithItsPackSizeAndCostPrice) {
    SKIP_HELPER_SITE();
    AddProduct(7, "MAIN-7", 20);
    // The platform SKUs sit in one column as a bracketed list. EB-2 is the second entry, so the
    // match has to work past the start of the list.
    Exec("UPDATE TProductMain SET sEbay = '[EB-1][EB-2]', nSellPackSize = 6 WHERE nID = 7");
    converter->m_nSourceCode = 0;  // eBay
    CStringArray& l = converter->m_arrLineFields;
    l[2] = "EB-2";
    l[3] = "2";
    l[11].Empty();
    // The line sold 2 packs of 6, so its quantity becomes 12, while fields 21 and 22 keep the
    // original quantity and SKU. With a cost argument of -1 the line takes the product's own cost
    // price, 4.50.
    converter->LookupProduct(-1, 0);
    EXPECT_STREQ(l[2], "MAIN-7");
    EXPECT_STREQ(l[3], "12");
    EXPECT_STREQ(l[11], "7");
    EXPECT_STREQ(l[21], "2");
    EXPECT_STREQ(l[22], "EB-2");
    EXPECT_STREQ(l[26], "4.50");
    EXPECT_NE(LogText().find("SKU EB-2 mapped to MAIN-7"), std::string::npos);
    // No product: the line keeps what the converter set.
    l[2] = "NOTHING";
    l[11] = "-5";
    converter->LookupProduct(0, 0);
    EXPECT_STREQ(l[2], "NOTHING");
    EXPECT_STREQ(l[11], "-5");
    // The product's VAT rate, only with "Use Product VAT".
    double rate = 0;
    // Without the option the method returns false but still fills in the rate it was passed, so
    // rate goes from 0 to 20.
    EXPECT_FALSE(converter->GetProductVatRate(20, "MAIN-7", rate));
    EXPECT_EQ(rate, 20);
    converter->m_bUseProductVat = true;
    EXPECT_TRUE(converter->GetProductVatRate(20, "EB-2", rate) || converter->GetProductVatRate(20, "MAIN-7", rate));
    EXPECT_DOUBLE_EQ(rate, 17.5);
}

TEST_P(OrderConverterEdgeTest, ComponentLinesFollowTheTreeAndStopAtASelfReference) {
    SKIP_HELPER_SITE();
    // One A holds two B and one C, and one B holds three D. Two A therefore need 4 B, 4 * 3 = 12 D
    // and 2 C. The lines are written depth first, so D comes between B and C, and they carry a
    // total of 0.
    AddProduct(1, "A", 0, 0, "[2][3]", "[2][1]", 1);
    AddProduct(2, "B", 0, 0, "[4]", "[3]", 1);
    AddProduct(3, "C", 0);
    AddProduct(4, "D", 0);
    long seq = NewOrder("K-1");
    CStringArray& l = converter->m_arrLineFields;
    // Field 11 names the product to expand and field 3 its quantity. Field 10 still holds the
    // number of order K-1 from NewOrder's line, so the component lines join that order.
    l[11] = "1";
    l[3] = "2";
    converter->ExpandLineComponents();
    EXPECT_STREQ(Rows("SELECT sSKU, nQty, nLineType, dTotal FROM TOrderLine WHERE nOrderSeq = ? AND sSKU <> 'L1' "
                      "ORDER BY nOrderLineSeq",
                      {BoundLong(seq)}),
                 "B|4|1|0;D|12|1|0;C|2|1|0;");
    Exec("UPDATE TProductMain SET sComponentID = '[5]', sComponentQty = '[1]' WHERE nID = 4");
    AddProduct(5, "E", 0, 0, "[2]", "[1]", 1);
    // Closes the loop: B leads to D, D to E and E back to B. Expansion starts from B here, and the
    // log names B as the product that is met again.
    Exec("UPDATE TProductMain SET bComponentsOnOrder = 1 WHERE nID = 4");
    l[11] = "2";
    l[3] = "1";
    converter->ExpandLineComponents();
    EXPECT_NE(LogText().find("ERROR! : Product with SKU B (Product B) contains components that reference itself"),
              std::string::npos);
}

TEST_P(OrderConverterEdgeTest, StockMovesOnlyAsTheOptionsAllow) {
    SKIP_HELPER_SITE();
    // Set so that a stock movement also leaves a row in TStockLog, which the last check reads.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    AddProduct(1, "S", 10);
    converter->m_bUpdateStock = true;
    // NewOrder stores each order as "10" and "0"; the status and shipped values are changed in the
    // array afterwards, where AdjustStockForLine finds them. The sales number includes the
    // arguments, and the "d" keeps the deferred order apart from the plain sale with the same two
    // values, which would otherwise be a repeat of it.
    auto sell = [&](const char* status, const char* shipped, bool deferred) {
        long seq = NewOrder(CString("S-") + status + shipped + (deferred ? "d" : ""));
        converter->m_arrOrderFields[26] = status;
        converter->m_arrOrderFields[27] = shipped;
        CStringArray& l = converter->m_arrLineFields;
        l[2] = "S";
        l[3] = "3";
        l[11] = "1";
        converter->AdjustStockForLine(deferred, seq);
        return seq;
    };
    converter->m_bStockOnlyPaid = true;
    sell("6", "0", false);
    EXPECT_EQ(Number("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"), 10);
    converter->m_bStockOnlyUnshipped = true;
    // A deferred order moves no stock yet; its number goes on a list instead. The stock is still
    // 10 after this sale and the shipped one that follows.
    long deferred = sell("10", "0", true);
    EXPECT_STREQ(converter->GetDeferredStockOrders(), CString(std::to_string(deferred)));
    sell("10", "1", false);
    EXPECT_EQ(Number("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"), 10);
    // Paid, unshipped and not deferred, so it passes both options: 10 - 3 leaves 7. This is also
    // the only sale with a row in the stock log.
    sell("10", "0", false);
    EXPECT_EQ(Number("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"), 7);
    EXPECT_STREQ(Rows("SELECT nChangeCode, nStockChange, nCurrentStock, sMsg FROM TStockLog"),
                 "4|3|7|Order Received from " + ReadImportTypes(COrderConverter::PlatformOfSource(4)) + ":S-100;");
}

// gtest pairs a suite with its engines when the program starts, so the tests further down are
// covered too. A second instantiation would run every test of the suite again.
INSTANTIATE_TEST_SUITE_P(Engines, OrderConverterEdgeTest, ALL_ENGINES,
                         EngineName);

}  // namespace

namespace {

TEST_P(OrderConverterEdgeTest, ListsTaxAndFormatGuesses) {
    SKIP_HELPER_SITE();
    // The checks below give the same result on every engine, so one run is enough.
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "no database work";
    converter->AddImportedOrder(5);
    converter->AddImportedOrder(7);
    // Taking the list also empties it, as the next check shows; GetImportedOrders only reads it.
    EXPECT_STREQ(converter->TakeImportedOrders(), "5,7");
    EXPECT_STREQ(converter->GetImportedOrders(), "");
    EXPECT_STREQ(converter->DescribeFormatByColumnCount(27), "");
    EXPECT_STREQ(converter->DescribeFormatByColumnCount(26), "This looks like a " + ReadImportTypes(2) + " file");
    // No line has been written in this test, so the value does not come from WriteOrderLine.
    // WriteLine stops clearing at field 23 and leaves it in place.
    EXPECT_STREQ(converter->m_arrLineFields[24], "6");
    double amount = 12.0, tax = 0;
    // With false the amount includes the tax: 12 / 1.2 leaves 10 and the tax is 2. With true the
    // amount is net, and 20% of 10 is again 2.
    COrderConverter::SplitTaxFromAmount(amount, tax, 20, false);
    EXPECT_DOUBLE_EQ(amount, 10.0);
    EXPECT_DOUBLE_EQ(tax, 2.0);
    amount = 10, tax = 0;
    COrderConverter::SplitTaxFromAmount(amount, tax, 20, true);
    EXPECT_DOUBLE_EQ(tax, 2.0);
    CStringArray& c = converter->m_arrCustomerFields;
    // With the VAT flag set, tax is split only for a listed country, whatever its letter case.
    // With the no-split flag set, a listed location stops the split. It can match through the
    // county or through the postcode area, gy for GUERNSEY and je for JERSEY, in small letters and
    // after a leading blank. JERSEY alone does not stop a gy postcode.
    const struct {
        long vatFlag;
        const char* vatCountries;
        long noSplitFlag;
        const char* noSplit;
        const char* country;
        const char* county;
        const char* postcode;
        bool split;
    } cases[] = {
        {0, "", 0, "", "France", "", "", true},
        {1, "UNITED KINGDOM", 0, "", "France", "", "", false},
        {1, "united kingdom", 0, "", "United Kingdom", "", "", true},
        {0, "", 1, "GUERNSEY", "United Kingdom", "", " gy1 1aa", false},
        {0, "", 1, "JERSEY", "United Kingdom", "", "je2 3bb", false},
        {0, "", 1, "JERSEY", "United Kingdom", "", "gy1 1aa", true},
        {0, "", 1, "Isle of Wight,GUERNSEY", "United Kingdom", "Isle of Wight", "PO30", false},
    };
    for (const auto& k : cases) {
        // Cleared for each case, so that a county or postcode from the case before cannot decide
        // this one.
        for (int i = 0; i < kCustomerFieldCount; ++i) c[i].Empty();
        converter->m_nVatCountryFlag = k.vatFlag;
        converter->m_strVatCountries = k.vatCountries;
        converter->m_nNoSplitFlag = k.noSplitFlag;
        converter->m_strNoSplitLocations = k.noSplit;
        c[9] = k.country;
        c[7] = k.county;
        c[8] = k.postcode;
        EXPECT_EQ(converter->ShouldSplitTax(0), k.split) << k.country << " " << k.postcode << " " << k.noSplit;
    }
}

TEST_P(OrderConverterEdgeTest, TheHeaderCheckRewritesTheFileInTheExpectedOrder) {
    SKIP_HELPER_SITE();
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "no database work";
    const CString file = Home() + "orders file.csv";
    WriteWholeFile(file,
                   "Order,Extra,Name,Postage and Packing\r\n"
                   "1,x,Zo\xC3\xAB,3\r\n"
                   ",y,Carried,4\r\n"
                   "2,z,\"M\xC3\xBCller, Hans\",5\r\n");
    converter->m_bVerbose = true;
    CString result =
        converter->ReportColumnMapping(file, "Name,Order,Missing", "Order", '"', false, ',', true, false, false);
    EXPECT_STREQ(result, file + "RM");
    // The columns come out in the order asked for, and Missing keeps its place as an empty last
    // value. The record without an Order value is left out.
    EXPECT_EQ(ReadWholeFile(result), "Name,Order,Missing\r\nZo\xC3\xAB,1,\r\nM\xC3\xBCller, Hans,2,\r\n");
    std::string log = LogText();
    // The closing bracket right after Extra matters: Postage and Packing was not asked for either,
    // yet this message does not list it.
    EXPECT_NE(log.find("The following fields appear in the file but are not read in: [Extra]"), std::string::npos);
    EXPECT_NE(log.find("Line removed - does not have a valid main field ID (required field(s) Order) [,y,Carried,4]"),
              std::string::npos);
    EXPECT_NE(log.find("Fields not found in file are [Missing]"), std::string::npos);
    // Carried: the record without its main value takes the one before.
    result = converter->ReportColumnMapping(file, "Order,Name", "Order", '"', false, ',', true, false, true);
    // The last argument is now true, so the record with an empty Order takes 1 from the record
    // above it instead of being removed.
    EXPECT_EQ(ReadWholeFile(result), "Order,Name\r\n1,Zo\xC3\xAB\r\n1,Carried\r\n2,M\xC3\xBCller, Hans\r\n");
    // A quote left open is no rewritten file: the line where its field began is named.
    WriteWholeFile(file, "Order,Name\r\n1,a\r\n2,\"open\r\n3,b\r\n");
    EXPECT_TRUE(
        converter->ReportColumnMapping(file, "Order,Name", "Order", '"', false, ',', true, false, false).IsEmpty());
    EXPECT_NE(LogText().find("Line 3 of " + file.str() + ": a quoted field begins here and is not closed"),
              std::string::npos);
}

}  // namespace

namespace {

TEST_P(OrderConverterEdgeTest, ImportedProductDetailsCreateTheProductOnceWithTheStockDefaults) {
    SKIP_HELPER_SITE();
    // These stored defaults reappear in the new product's row as reorder level 4 and stock control
    // 1.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockReorderLevel", "4");
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "\\ProductDetails", "StockUseStockControl", 1);
    converter->m_bImportProductDetails = true;
    converter->m_arrOrderFields[1] = "P-1";
    converter->m_arrOrderFields[21] = "GBP";
    CStringArray& l = converter->m_arrLineFields;
    auto lookup = [&](const CString& sku) {
        for (int i = 0; i < 24; ++i) l[i].Empty();
        l[0] = "ITEM9";
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // final "e" would be read as part of \xA9.
        l[1] =
            "Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
            "e";
        l[2] = sku;
        l[3] = "1";
        l[4] = "2.50";
        l[5] = "20";
        converter->LookupProduct(1.25, 0);
    };
    lookup("NEW'SKU\\");
    // The product's own SKU loses its apostrophes; the map keeps the line's SKU.
    EXPECT_STREQ(l[2], "NEWSKU\\");
    EXPECT_STREQ(l[11], "1");
    EXPECT_STREQ(Rows("SELECT nID, sSKU, bUseStockControl, nReorderStockLvl, dCostPrice FROM TProductMain"),
                 "1|NEWSKU\\|1|4|1.25;");
    EXPECT_STREQ(Rows("SELECT sTitle, dPrice, dVATRate, sCurrency FROM TProductMinor"),
                 "Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
                 "e|2.5|20|GBP;");
    EXPECT_STREQ(Rows("SELECT nProductID, sSKU, nSellingPlatform FROM TProductMap"), "1|NEW'SKU\\|6;");
    // The fields are filled afresh, so the product has to be found again from the line's SKU. That
    // SKU still has its apostrophe and no longer equals the stored sSKU, but it does match the row
    // in TProductMap.
    lookup("NEW'SKU\\");
    EXPECT_STREQ(l[11], "1");
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMain"), "1");
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMap"), "1");
    // The list begins with a comma and can repeat an id: two look-ups of product 1 leave it there
    // twice.
    EXPECT_STREQ(converter->GetChangedProducts(), ",1,1");
}

}  // namespace

namespace {

TEST_P(OrderConverterEdgeTest, ALineProductKeptInsideABatchGoesWithARolledBackOrder) {
    SKIP_HELPER_SITE();
    converter->m_bVerbose = false;
    converter->m_bImportProductDetails = true;
    converter->EnableOrderBatches(true);
    converter->m_arrOrderFields[1] = "P-2";
    CStringArray& l = converter->m_arrLineFields;
    // Returns the product id that the look-up put into field 11, so that the steps below can
    // compare ids.
    auto lookup = [&](const CString& sku) {
        for (int i = 0; i < 24; ++i) l[i].Empty();
        l[1] = "Mug";
        l[2] = sku;
        l[3] = "1";
        converter->LookupProduct(-1, 0);
        return l[11];
    };
    // The product made inside an order that rolls back is made again by the next one.
    ASSERT_TRUE(converter->BeginImportedOrder());
    const CString made = lookup("KEPT");
    EXPECT_STREQ(lookup("KEPT"), made);
    EXPECT_FALSE(converter->FinishImportedOrder(false));
    ASSERT_TRUE(converter->BeginImportedOrder());
    // The roll-back removed the product, so anything remembered about it must be forgotten too.
    // Otherwise the next line would be given the id of a product that is not in the table.
    EXPECT_EQ(Number("SELECT count(*) FROM TProductMain"), 0);
    const CString again = lookup("KEPT");
    EXPECT_EQ(Number("SELECT count(*) FROM TProductMain WHERE sSKU = 'KEPT'"), 1);
    EXPECT_STREQ(lookup("KEPT"), again);
    // A second product written in the batch leaves the first one's look-up right.
    const CString other = lookup("OTHER");
    EXPECT_STRNE(other, again);
    EXPECT_STREQ(lookup("KEPT"), again);
    EXPECT_TRUE(converter->FinishImportedOrder(true));
    EXPECT_TRUE(converter->CommitOrderBatch());
    EXPECT_EQ(Number("SELECT count(*) FROM TProductMain"), 2);
    EXPECT_EQ(Number("SELECT count(*) FROM TProductMap"), 2);
}

// A batch keeps the lines' look-ups of the batches before it while no other
// connection wrote to the site; a server site reads them again for each order.
TEST_P(OrderConverterEdgeTest, LineLookUpsOutliveTheirBatchUntilAnotherConnectionWrites) {
    SKIP_HELPER_SITE();
    converter->m_bVerbose = false;
    converter->m_bImportProductDetails = true;
    converter->EnableOrderBatches(true);
    converter->m_arrOrderFields[1] = "P-3";
    AddProduct(7, "COST", 0);
    CStringArray& l = converter->m_arrLineFields;
    // Each call runs one order in a batch of its own. It clears fields up to 26, further than the
    // other helpers, so the returned cost price cannot be left over from the call before.
    auto cost = [&] {
        EXPECT_TRUE(converter->BeginImportedOrder());
        for (int i = 0; i < 27; ++i) l[i].Empty();
        l[1] = "Mug";
        l[2] = "COST";
        l[3] = "1";
        converter->LookupProduct(-1, 0);
        EXPECT_STREQ(l[11], "7");
        EXPECT_TRUE(converter->FinishImportedOrder(true));
        EXPECT_TRUE(converter->CommitOrderBatch());
        return l[26];
    };
    EXPECT_STREQ(cost(), "4.50");
    // The import's own connection writes nothing but products between its batches.
    Exec("UPDATE TProductMain SET dCostPrice = 5.25 WHERE nID = 7");
    // This update went through the import's own connection, so SQLite still gives the remembered
    // 4.50, while a server site reads the new 5.25.
    EXPECT_STREQ(cost(), GetParam() == Engine::Sqlite ? "4.50" : "5.25");
    CDatabaseConnection other;
    ASSERT_TRUE(other.IsOpen());
    // A write from a second connection ends the remembered look-up on both engines, so the next
    // batch reads 6.75.
    other.m_database.ExecuteSQL("UPDATE TProductMain SET dCostPrice = 6.75 WHERE nID = 7");
    EXPECT_STREQ(cost(), "6.75");
    EXPECT_STREQ(cost(), "6.75");
}

TEST_P(OrderConverterEdgeTest, ARolledBackOrderTakesItsConnectionIdsAndListsWithIt) {
    SKIP_HELPER_SITE();
    ASSERT_TRUE(converter->BeginImportedOrder());
    long seq = NewOrder("R-1", "#[shop][1]");
    converter->AddImportedOrder(seq);
    EXPECT_EQ(Number("SELECT count(*) FROM TConnect"), 1);
    EXPECT_FALSE(converter->FinishImportedOrder(false));
    EXPECT_EQ(Number("SELECT count(*) FROM TOrder"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM TConnect"), 0);
    EXPECT_STREQ(converter->GetImportedOrders(), "");
    // The id handed out inside the order is not remembered: the text gets a stored id again.
    long id = GetConnectionId(conn.get(), "#[shop][1]");
    EXPECT_GT(id, 0);
    EXPECT_EQ(Number("SELECT nConnectID FROM TConnect"), id);
    // Custom values: an update with every value empty sends nothing; an order left open rolls back.
    ASSERT_TRUE(converter->BeginImportedOrder());
    seq = NewOrder("R-2");
    CStringArray& v = converter->m_arrCustomValues;
    for (int i = 0; i < kCustomValueCount; ++i) v[i].Empty();
    // Value 0 carries the order number and value 3 goes to column C3. The later update-only write
    // has value 3 empty and so leaves "three" in the column.
    v[0].Format("%ld", seq);
    v[3] = "three";
    EXPECT_EQ(converter->WriteCustomValues(), seq);
    EXPECT_TRUE(converter->FinishImportedOrder(true));
    converter->m_bUpdateOnly = true;
    v[3].Empty();
    EXPECT_EQ(converter->WriteCustomValues(), seq);
    EXPECT_STREQ(Text("SELECT C3 FROM TCustomValues"), "three");
    // Has to be off again, because an update-only converter writes no new order and R-3 would
    // never be stored.
    converter->m_bUpdateOnly = false;
    ASSERT_TRUE(converter->BeginImportedOrder());
    NewOrder("R-3");
    // Destroying the converter while R-3 is still open rolls that order back, which leaves R-2 as
    // the only order.
    converter.reset();
    EXPECT_EQ(Number("SELECT count(*) FROM TOrder"), 1);
}

}  // namespace

namespace {

TEST_P(OrderConverterEdgeTest, CutsCountCharactersAndALongSalesNumberStillFindsItsOrder) {
    SKIP_HELPER_SITE();
    CString longNumber;
    for (int i = 0; i < 60; ++i) longNumber += "\xC3\xA9";  // 60 characters of two bytes
    long seq = NewOrder(longNumber);
    CString stored = Text("SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)});
    // GetLength counts bytes: the cut keeps 50 characters of two bytes each, 100 in all, out of
    // the 120 bytes given.
    EXPECT_EQ(stored.GetLength(), 100);
    EXPECT_TRUE(IsValidUtf8(stored.str()));
    bool ignored = false;
    converter->m_arrOrderFields[1] = longNumber;
    // The full number has to be cut in the same way before the look-up. Compared uncut it would
    // not match the stored 50 characters, and a second order would be written.
    EXPECT_EQ(converter->WriteOrder(ignored), seq);
    EXPECT_TRUE(ignored);
    CString title;
    for (int i = 0; i < 1030; ++i) title += "\xE2\x82\xAC";  // euro signs, three bytes each
    CStringArray& l = converter->m_arrLineFields;
    // Fills the other line fields, including the order number. The long title then replaces field
    // 1, and the line is written a second time.
    WriteLine(seq, "T", "1", "1.00");
    l[1] = title;
    long line = converter->WriteOrderLine();
    CString storedTitle = Text("SELECT sItemTitle FROM TOrderLine WHERE nOrderLineSeq = ?", {BoundLong(line)});
    // The title has 1030 characters and 1024 are kept, 3072 bytes. The UTF-8 check that follows
    // would fail if the cut fell inside a three-byte character.
    EXPECT_EQ(storedTitle.GetLength(), 3 * 1024);
    EXPECT_TRUE(IsValidUtf8(storedTitle.str()));
}

}  // namespace
