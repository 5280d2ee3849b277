// The eBid and eDirectory converters on both engines: files written in the
// exports' layouts (UTF-8 and Windows-1252, a folder with blanks), the tax split
// in whole hundredths, grouping, the format checks and a refused line.
#include <gtest/gtest.h>

#include <memory>

#include "../database/HelperSite.h"
#include "ShopFileFixture.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "import/EbidImport.h"
#include "import/EdirectoryImport.h"

namespace {
using namespace shopfile;

// The eBid columns in another order than the reader's, with one it does not read.
const std::vector<std::string> kEbidColumns = {"BUYER", "ID#",   "TITLE", "DATE",  "QUANTITY", "UNIT PRICE",
                                               "Extra", "SHIPPING PRICE",   "SKU", "NAME",     "ADDRESS",
                                               "ADDRESS2", "CITY", "STATE", "ZIP", "COUNTRY",  "EMAIL",
                                               "I",     "P",     "S",     "FL",    "FR"};

// Builds one eBid sale keyed by column title: three mugs at 10.00 and 3.60 for shipping, paid (P)
// but not shipped (S). Columns it doesn't set, such as ADDRESS2, STATE and Extra, are left to
// FileText, which lays the row out in the order of kEbidColumns.
Row Sale(const std::string& id, const Row& extra = {}) {
    Row r = {{"ID#", id},
             {"TITLE", "Mug \"Big\" 'Blue'"},
             {"BUYER", "zoe_m"},
             {"DATE", "2026-02-14 19:58:06"},
             {"QUANTITY", "3"},
             {"UNIT PRICE", "10.00"},
             {"SHIPPING PRICE", "3.60"},
             {"SKU", "MUG-1"},
             {"NAME", kName},
             {"ADDRESS", kStreet},
             {"CITY", "Leeds"},
             {"ZIP", "LS1 1AA"},
             {"COUNTRY", "United Kingdom"},
             {"EMAIL", "zoe@example.com"},
             {"I", "Y"},
             {"P", "Y"},
             {"S", "N"}};
    // The test's values go in after the defaults, so a key present in both takes the test's value:
    // {"S", "Y"} replaces the "N" above.
    for (const auto& [k, v] : extra) r[k] = v;
    return r;
}

// The header and column order of the eDirectory files. The order's own columns repeat on each
// product row, which is why Product fills in addresses and totals for every line.
const std::vector<std::string> kEdirColumns = {
    "OrderNo",         "OrderDate",     "OrderCurrency",  "OrderPaymentMethod", "OrderShippingMethod", "OrderStatus",
    "DeliveryName",    "DeliveryCompany", "DeliveryStreetAddress", "DeliverySuburb", "DeliveryCity",
    "DeliveryPostcode", "DeliveryState", "DeliveryCountry", "DeliveryEmail",    "BillingName",  "BillingCompany",
    "BillingStreetAddress", "BillingSuburb", "BillingCity", "BillingPostcode",  "BillingState", "BillingCountry",
    "BillingEmail",    "Subtotal",      "Tax",            "Shipping",           "Total",        "Discount",
    "ProductRef",      "ProductModel",  "ProductName",    "ProductPrice",       "ProductTax",   "ProductQty"};

// Builds one product line of an eDirectory order. The ref gives both the product reference and the
// SKU, so "A" becomes SKU-A. Subtotal and Total are 30.00, which fits an order of three such lines
// at 10.00; a test with other amounts passes its own totals. The product name carries a comma, an
// HTML blank, double quotes and an apostrophe on purpose.
Row Product(const std::string& orderNo, const std::string& ref, const Row& extra = {}) {
    Row r = {{"OrderNo", orderNo},
             {"OrderDate", "2026-02-14 19:58:06"},
             {"OrderCurrency", "GBP"},
             {"OrderPaymentMethod", "PayPal"},
             {"OrderShippingMethod", "Royal Mail"},
             {"OrderStatus", "Processing"},
             {"DeliveryName", kName},
             {"DeliveryStreetAddress", kStreet},
             {"DeliveryCity", "Leeds"},
             {"BillingName", kName},
             {"BillingStreetAddress", kStreet},
             {"BillingEmail", "zoe@example.com"},
             {"Subtotal", "30.00"},
             {"Tax", "0"},
             {"Shipping", "0"},
             {"Total", "30.00"},
             {"Discount", "0"},
             {"ProductRef", ref},
             {"ProductModel", "SKU-" + ref},
             {"ProductName", "Tea,&nbsp;\"Earl\" O'Grey"},
             {"ProductPrice", "10.00"},
             {"ProductTax", "0"},
             {"ProductQty", "1"}};
    // As in Sale, later values win, so a test can change one column of one line and leave the rest
    // of the order alike.
    for (const auto& [k, v] : extra) r[k] = v;
    return r;
}

// Runs a converter over a file written for the test and then reads the site's tables. Ebid and
// Edir are the short way in; a test that needs other settings or ProcessFile's result calls Import
// itself.
class ShopFileImportTest : public ShopFileSiteTest {
protected:
    // Each call writes to the same path, so a test that imports several times replaces the file
    // each time, and MakeFolders must also succeed when the folder is already there. Both the
    // folder and the file name hold a blank.
    CString WriteFile(const std::string& text) {
        const CString folder = Home() + "shop exports/";
        EXPECT_TRUE(MakeFolders(folder));
        const CString path = folder + "sales file.txt";
        WriteWholeFile(path, text);
        return path;
    }
    // The record borrows the fixture's connection as a raw pointer, and conn remains its owner.
    // The paidOnly argument sets bConfirmEachOrder, the setting under which unpaid and pending
    // sales are left out.
    CImportSettingsRecord Settings(double vat = 0, bool paidOnly = false) {
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        settings.dVatRate = vat;
        settings.bConfirmEachOrder = paidOnly;
        return settings;
    }
    // The orders a converter of the file wrote; result: what ProcessFile gave.
    template <class Converter>
    long Import(const std::string& text, CImportSettingsRecord settings, bool* result = nullptr) {
        // The file has to exist before the converter runs, so it is written while the
        // constructor's arguments are evaluated.
        Converter converter(WriteFile(text), settings);
        // The order count is read after ProcessFile, as it is that run which fills it. Without a
        // result pointer a false return fails the test; with one, the caller judges the value
        // itself.
        const bool ok = converter.ProcessFile();
        if (result) *result = ok;
        else EXPECT_TRUE(ok);
        return converter.GetOrderCount();
    }
    // eBid files are tab-separated and eDirectory files comma-separated. The default rate of 0
    // leaves prices unsplit.
    long Ebid(const std::vector<Row>& rows, double vat = 0, bool paidOnly = false, bool windows1252 = false) {
        return Import<CEbidImport>(FileText(kEbidColumns, rows, '\t', false, windows1252), Settings(vat, paidOnly));
    }
    long Edir(const std::vector<Row>& rows, double vat = 0, bool paidOnly = false, bool windows1252 = false) {
        return Import<CEdirectoryImport>(FileText(kEdirColumns, rows, ',', true, windows1252), Settings(vat, paidOnly));
    }
    // Looks beside the program for anything whose name starts with _dwd. Call it after the last
    // import of a test, so that it covers all of that test's runs.
    void ExpectNoWorkCopies() {
        CStringArray left;
        ListFolder(GetProgramFilePath("") + "_dwd*", left, true, false, true);
        EXPECT_EQ(left.GetSize(), 0);
    }
    // The site refuses the rows of the table whose column holds the value.
    void RefuseRows(const char* table, const char* column, const char* value) {
        // SQLite takes the condition in a WHEN clause ahead of the body, while MariaDB needs an IF
        // inside it, which the THEN and END IF below complete. Table and column names can't be
        // bound as parameters, so the statement is put together from the test's own constants.
        const CString when = CString(table) + (GetParam() == Engine::Sqlite ? " WHEN NEW." : " FOR EACH ROW IF NEW.") +
                             column + " = '" + value + "'";
        // Both branches make the INSERT itself fail, so the converter sees an ordinary database
        // error. The trigger has the same name each time and must be dropped before the next
        // RefuseRows.
        if (GetParam() == Engine::Sqlite)
            Exec("CREATE TRIGGER refuse BEFORE INSERT ON " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        else
            Exec("CREATE TRIGGER refuse BEFORE INSERT ON " + when +
                 " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    }
};

// Imports the same sale once per encoding, and each time a second time, to check the split
// amounts, the texts and that a known sale is not added again.
TEST_P(ShopFileImportTest, EbidSaleSplitsTaxInHundredthsAndKeepsItsTexts) {
    SKIP_HELPER_SITE();
    for (bool windows1252 : {false, true}) {
        SCOPED_TRACE(windows1252 ? "Windows-1252" : "UTF-8");
        // Each encoding needs its own sale number; with the same one the second pass would count
        // as a repeated sale and import nothing.
        const std::string id = windows1252 ? "E2" : "E1";
        CImportSettingsRecord settings = Settings(20);
        // With this set, the shipping price is split at the same rate: 3.60 / 1.2 gives 3.00 net
        // and 0.60 tax, the dPnP and dPnPTax expected below.
        settings.bAdjustShippingVat = true;
        const std::string text = FileText(kEbidColumns, {Sale(id)}, '\t', false, windows1252);
        EXPECT_EQ(Import<CEbidImport>(text, settings), 1);
        // The line's net total must come from the order and not from its unit price: 30.00 / 1.2
        // is 25, while 3 x 8.34 would give 25.02.
        const CDBParams seq = BySales(id.c_str());
        // 3 x 10.00 at 20%: the unit price takes the whole difference (834); the totals
        // check at the end puts the order's item tax and net total on its only line.
        EXPECT_STREQ(Rows("SELECT sItemTitle, sSKU, nQty, dPrice, dTax, dVAT, dPnP, dPnPTax, dTotal FROM TOrderLine "
                          "WHERE nOrderSeq = ?",
                          seq),
                     "Mug \"Big\" 'Blue'|MUG-1|3|8.34|5|20|3|0.6|25;");
        // The grand total is the sum of the four amounts before it, 25 + 5 + 3 + 0.6 = 33.6, which
        // is again the file's 30.00 plus 3.60.
        EXPECT_STREQ(Rows("SELECT dSubTotal, dSubTotalTax, dTotalPnP, dTotalPnPTax, dGrandTotal, nPaymentStatus, "
                          "nTotalItems FROM TOrder WHERE nOrderSeq = ?",
                          seq),
                     "25|5|3|0.6|33.6|10|3;");
        // The expected name and street are the same for both encodings, so Windows-1252 text has
        // to arrive in the table just as UTF-8 text does.
        EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, c.sBuyerID FROM TOrder o, TCustomer c WHERE c.nCustSeq = "
                          "o.nInvoiceSeq AND o.nOrderSeq = ?",
                          seq),
                     CString(kName) + "|" + kStreet + "|zoe_m;");
        // A second import adds nothing.
        const long orders = Count("TOrder"), customers = Count("TCustomer"), lines = Count("TOrderLine");
        // Import is called without a result pointer, so ProcessFile must still return true here: a
        // file with nothing new in it is no failure.
        EXPECT_EQ(Import<CEbidImport>(text, settings), 0);
        EXPECT_EQ(Count("TOrder"), orders);
        EXPECT_EQ(Count("TCustomer"), customers);
        EXPECT_EQ(Count("TOrderLine"), lines);
    }
    ExpectNoWorkCopies();
}

// Puts four unusual sales in one file with paid sales only, then one sale without a rate. Having
// them together also shows that one row's empty or odd columns don't affect its neighbours.
TEST_P(ShopFileImportTest, EbidLargeTotalsEmptyItemColumnsAndFlags) {
    SKIP_HELPER_SITE();
    const std::vector<Row> rows = {
        // Above 2147.48: I x 10000 does not fit in 32 bits.
        Sale("BIG", {{"QUANTITY", "1"}, {"UNIT PRICE", "3000.00"}, {"SHIPPING PRICE", "0"}}),
        // An empty shipping price keeps its own slot: the SKU stays the SKU.
        Sale("EMPTY", {{"SHIPPING PRICE", ""}, {"BUYER", ""}, {"S", "y"}}),
        Sale("SHIP", {{"S", "Y"}, {"I", "N"}}),
        Sale("UNPAID", {{"P", "n"}})};
    // Four rows give three orders, because the "n" in P marks UNPAID as not paid.
    EXPECT_EQ(Ebid(rows, 20, true), 3);
    // 3000.00 is 300000 hundredths, and times 10000 that is 3000000000, over the 2147483647 a
    // signed 32-bit number can hold. The right split is 3000 / 1.2 = 2500 net and 500 tax.
    EXPECT_STREQ(Rows("SELECT dSubTotal, dSubTotalTax, dGrandTotal FROM TOrder WHERE nOrderSeq = ?", BySales("BIG")),
                 "2500|500|3000;");
    // This sale has a small "y" in S, and that does not count as shipped; the capital "Y" of SHIP
    // does.
    EXPECT_STREQ(Rows("SELECT sSKU, dPnP, nShipped FROM TOrderLine WHERE nOrderSeq = ?", BySales("EMPTY")),
                 "MUG-1|0|0;");
    // BUYER is empty in this sale, so the customer's name stands in as the buyer ID. The join goes
    // through nInvoiceSeq, the order's invoice customer.
    EXPECT_STREQ(Rows("SELECT c.sBuyerID, o.nShippedStatus FROM TOrder o, TCustomer c WHERE c.nCustSeq = "
                      "o.nInvoiceSeq AND o.nOrderSeq = ?",
                      BySales("EMPTY")),
                 CString(kName) + "|0;");
    EXPECT_STREQ(Rows("SELECT nShippedStatus, sInvoiceDate FROM TOrder WHERE nOrderSeq = ?", BySales("SHIP")), "1|;");
    // The order holds a shipped status of 1, but the line holds the number of pieces shipped, here
    // the whole quantity of 3.
    EXPECT_STREQ(Value("SELECT nShipped FROM TOrderLine WHERE nOrderSeq = ?", BySales("SHIP")), "3");
    // Looks for the order itself, since the count returned above would not show which sale was
    // left out.
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrder WHERE sSalesNum = 'UNPAID'"), "0");
    // Without a rate the amounts stay whole and dVAT empty.
    EXPECT_EQ(Ebid({Sale("NOVAT")}), 1);
    EXPECT_STREQ(Rows("SELECT dPrice, dTax, dVAT FROM TOrderLine WHERE nOrderSeq = ?", BySales("NOVAT")), "10|0|0;");
}

// Gives the eBid reader files that are empty, lack a column or break off. In every case
// ProcessFile must return true, and what was found is told in the log.
TEST_P(ShopFileImportTest, FilesOfOddShapesSayWhatTheyLack) {
    SKIP_HELPER_SITE();
    // The name is for the trace, result is what ProcessFile must return, and logged is a piece of
    // text the log must contain.
    struct Case {
        const char* name;
        std::string text;
        bool result;
        const char* logged;
    };
    std::vector<std::string> shortHeader = kEbidColumns;
    // TITLE is at index 2, after BUYER and ID#. The sale still has a title value, but the file has
    // no column to put it in.
    shortHeader.erase(shortHeader.begin() + 2);  // no TITLE
    std::string cut = FileText(kEbidColumns, {Sale("C1"), Sale("C2")}, '\t', false, false);
    // Taking 40 bytes off the end removes the last line break and the end of C2's line. C2 must
    // still count as a sale, hence the 2 items expected.
    cut.resize(cut.size() - 40);
    const std::vector<Case> cases = {
        {"empty", "", true, "0 items successfully processed. 0 lines removed"},
        {"blank lines only", "\r\n\r\n\r\n", true, "0 items successfully processed. 0 lines removed"},
        {"header one short", FileText(shortHeader, {Sale("S1")}, '\t', false, false), true,
         "The file has no column [TITLE]"},
        {"header with one more", FileText(kEbidColumns, {Sale("X1", {{"Extra", "x"}})}, '\t', false, false), true,
         "1 items successfully processed"},
        {"cut last line", cut, true, "2 items successfully processed"},
    };
    // The tables are not cleared between cases, so each case uses its own sale numbers, and the
    // check after the loop sees the orders of all of them together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool result = false;
        // Passing a result pointer keeps Import from making its own check, so the comparison with
        // c.result decides.
        Import<CEbidImport>(c.text, Settings(), &result);
        EXPECT_EQ(result, c.result);
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << LogText();
    }
    ExpectNoWorkCopies();
    // Nothing of the empty files; the sale without a title column has an empty title.
    EXPECT_STREQ(Rows("SELECT sSalesNum FROM TOrder ORDER BY sSalesNum"), "C1;C2;S1;X1;");
    // The sale number is also stored as the line's item ID, which is how the line is found here.
    EXPECT_STREQ(Value("SELECT sItemTitle FROM TOrderLine WHERE sItemID = 'S1'"), "");
}

// Orders are made from neighbouring rows with the same order number. The test covers that
// grouping, totals worked out from other columns, a discount and the pending filter.
TEST_P(ShopFileImportTest, EdirectoryGroupsLinesDerivesTotalsAndLogsARepeatedOrder) {
    SKIP_HELPER_SITE();
    for (bool windows1252 : {false, true}) {
        SCOPED_TRACE(windows1252 ? "Windows-1252" : "UTF-8");
        const std::string no = windows1252 ? "W" : "U";
        // Three rows of order 1, one of order 2, and then a row of order 1 again. B names another
        // recipient, to show that the address comes from the order's first row.
        const std::vector<Row> rows = {Product(no + "1", "A"),
                                       Product(no + "1", "B", {{"DeliveryName", "Someone Else"}}),
                                       Product(no + "1", "C"),
                                       Product(no + "2", "D"),
                                       Product(no + "1", "E")};
        // Five rows give two orders; the late row E opens no third one.
        EXPECT_EQ(Edir(rows, 0, false, windows1252), 2);
        const CDBParams seq = BySales((no + "1").c_str());
        // E is missing from the lines, so a row that comes back after another order isn't added to
        // the stored one. The &nbsp; in the title reads back as a blank.
        EXPECT_STREQ(Rows("SELECT sItemID, sSKU, sItemTitle FROM TOrderLine WHERE nOrderSeq = ? ORDER BY sItemID", seq),
                     "A|SKU-A|Tea, \"Earl\" O'Grey;B|SKU-B|Tea, \"Earl\" O'Grey;C|SKU-C|Tea, \"Earl\" O'Grey;");
        // Three lines of 10.00 make the 30 of the subtotal, and the recipient is that of row A,
        // not the "Someone Else" of row B.
        EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, o.nTotalItems, o.dSubTotal FROM TOrder o, TCustomer c WHERE "
                          "c.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                          seq),
                     CString(kName) + "|" + kStreet + "|3|30;");
        // The skipped row must leave a trace in the log, because the order count alone would not
        // show it.
        EXPECT_NE(LogText().find("Order " + no + "1 appears again after another order"), std::string::npos);
    }
    // Derived totals: Subtotal 0, Total 24, Shipping 4, ProductTax 20.
    EXPECT_EQ(Edir({Product("DER", "A",
                            {{"Subtotal", "0.00"},
                             {"Total", "24.00"},
                             {"Shipping", "4.00"},
                             {"ProductTax", "20"},
                             {"ProductPrice", "20.00"}})}),
              1);
    // The price of 20.00 includes its tax: 20 / 1.2 is 16.67 when rounded, and the other 3.33 is
    // tax, so the two still add up to 20.00.
    EXPECT_STREQ(Rows("SELECT dPrice, dTax FROM TOrderLine WHERE nOrderSeq = ?", BySales("DER")), "16.67|3.33;");
    // The tax covers the shipping too: 24.00 at 20% holds 24 x 20 / 120 = 4, of which the product
    // line has 3.33.
    EXPECT_STREQ(Rows("SELECT dGrandTotal, dTotalTax FROM TOrder WHERE nOrderSeq = ?", BySales("DER")), "24|4;");
    // A discount with no rate; pending orders are left out when only paid ones are taken.
    EXPECT_EQ(Edir({Product("DIS", "A", {{"Discount", "5.00"}, {"Total", "25.00"}}),
                    Product("PEN", "A", {{"OrderStatus", "awaiting pEnding"}})},
                   0, true),
              1);
    // The discount becomes a line of its own with the SKU DSCNT and a negative price, so the lines
    // add up to the order's total: 30 - 5 = 25.
    EXPECT_STREQ(Rows("SELECT dPrice, dTax, dVAT, nLineType FROM TOrderLine WHERE nOrderSeq = ? AND sSKU = 'DSCNT'",
                      BySales("DIS")),
                 "-5|0|0|2;");
    // The word pending counts in any position and in mixed capitals, as in "awaiting pEnding". The
    // order with "Processing" was taken.
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrder WHERE sSalesNum = 'PEN'"), "0");
    ExpectNoWorkCopies();
}

// Makes the database refuse one row in the middle of an order and checks that nothing of that
// order remains, while the orders before and after it are imported.
TEST_P(ShopFileImportTest, ARefusedLineOrOrderRowLeavesNoHalfOrder) {
    SKIP_HELPER_SITE();
    // A line, or the order's row once its lines are written.
    struct Case {
        const char* table;
        const char* column;
        const char* value;
    };
    // In the first case B1's line A is already written when its line BAD is refused; in the second
    // both lines are in when the order's row fails. Either way, what was written before has to go
    // again.
    for (const Case& c : {Case{"TOrderLine", "sSKU", "SKU-BAD"}, Case{"TOrder", "sSalesNum", "B1"}}) {
        SCOPED_TRACE(c.table);
        // Without emptying the tables, the second case would find G1 and G2 already imported and
        // add nothing.
        for (const char* table : {"TOrder", "TOrderLine", "TCustomer"}) Exec(CString("DELETE FROM ") + table);
        RefuseRows(c.table, c.column, c.value);
        // Both cases expect the same closing message, so the search starts where the log ended
        // before this import; otherwise the first case's message would satisfy the second.
        const size_t logFrom = LogText().size();
        // Four rows make three orders, of which G1 and G2 remain. G2 comes after the refused
        // order, so the import has to carry on past it.
        EXPECT_EQ(Edir({Product("G1", "A"), Product("B1", "A"), Product("B1", "BAD"), Product("G2", "A")}), 2);
        EXPECT_STREQ(Rows("SELECT sSalesNum FROM TOrder ORDER BY sSalesNum"), "G1;G2;");
        EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine"), "2");
        // Lines left behind by B1 would name an order that isn't in TOrder, and this count would
        // find them.
        EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"),
                     "0");
        // Two customers for each written order only.
        EXPECT_EQ(Count("TCustomer") <= 4, true);
        EXPECT_NE(LogText().find("2 items successfully processed. 1 line removed", logFrom), std::string::npos);
        // The next case creates a trigger of the same name, which would fail while this one
        // exists.
        Exec("DROP TRIGGER refuse");
    }
}

// Runs each test above once per engine; parameterised tests are not run at all without this line.
INSTANTIATE_TEST_SUITE_P(Engines, ShopFileImportTest, ALL_ENGINES, EngineName);

}  // namespace
