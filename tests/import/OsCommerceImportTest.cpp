// The osCommerce order reader on both engines: fixture files written in the
// export's layout (UTF-8 and Windows-1252, paths with blanks), the paid filter,
// the tax models, the discount line and a second import that adds nothing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../database/HelperSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/OsCommerceImport.h"
#include "platform/Utf8.h"

namespace {

// The export's columns, in another order than the reader's and with one it does not read.
const char* const kFileColumns[] = {"Reference",
                                    "OrderNo",
                                    "Unused",
                                    "OrderDate",
                                    "OrderCurrency",
                                    "OrderPaymentMethod",
                                    "OrderShippingMethod",
                                    "OrderStatus",
                                    "DeliveryName",
                                    "DeliveryCompany",
                                    "DeliveryStreetAddress",
                                    "DeliverySuburb",
                                    "DeliveryCity",
                                    "DeliveryPostcode",
                                    "DeliveryState",
                                    "DeliveryCountry",
                                    "DeliveryEmail",
                                    "BillingName",
                                    "BillingCompany",
                                    "BillingStreetAddress",
                                    "BillingSuburb",
                                    "BillingCity",
                                    "BillingPostcode",
                                    "BillingState",
                                    "BillingCountry",
                                    "BillingEmail",
                                    "Subtotal",
                                    "Tax",
                                    "Shipping",
                                    "Total",
                                    "Discount",
                                    "ProductRef",
                                    "ProductModel",
                                    "ProductName",
                                    "ProductPrice",
                                    "ProductTax",
                                    "ProductQty",
                                    "DeliveryTelephone",
                                    "Attributes",
                                    "Dummy"};

using Row = std::map<std::string, std::string>;

// The names are spelled as UTF-8 bytes, so the expected values do not depend on the encoding of
// the source file.
const char kName[] = "Zo\xC3\xAB M\xC3\xBCller";
// The literal is split because a hex escape takes in every hex digit after it, and the "e" would
// become part of \x9F. The apostrophe and the closing backslash would upset an SQL text built by
// pasting values together.
const char kStreet[] =
    "Stra\xC3\x9F"
    "e 1, O'Brien \\";

// One product line of an order; rows with the same orderNo belong to one order. The default
// subtotal of 60.00 fits three such lines of 2 x 10.00, so a test with another number of lines or
// other prices passes its own amounts in extra.
Row Line(const std::string& orderNo, const std::string& ref, const Row& extra = {}) {
    // The delivery name ends in the order number while the billing name does not, so a query can
    // tell which of the two was stored. The product name is a piece of SQL that must arrive as
    // plain text.
    Row r = {{"OrderNo", orderNo},
             {"OrderDate", "2026-02-14 19:58:06"},
             {"OrderCurrency", "GBP"},
             {"OrderPaymentMethod", "PayPal"},
             {"OrderShippingMethod", "Royal Mail"},
             {"OrderStatus", "Processing"},
             {"DeliveryName", std::string(kName) + " " + orderNo},
             {"DeliveryStreetAddress", kStreet},
             {"DeliveryCity", "Leeds"},
             {"DeliveryPostcode", "LS1 1AA"},
             {"DeliveryCountry", "United Kingdom"},
             {"BillingName", kName},
             {"BillingStreetAddress", kStreet},
             {"BillingPostcode", "LS1 1AA"},
             {"BillingEmail", "zoe@example.com"},
             {"Subtotal", "60.00"},
             {"Tax", "0"},
             {"Shipping", "0"},
             {"Total", "60.00"},
             {"Discount", "0"},
             {"ProductRef", ref},
             {"ProductModel", "SKU-" + ref},
             {"ProductName", "'; DROP TABLE TOrder; --"},
             {"ProductPrice", "10.00"},
             {"ProductTax", "0"},
             {"ProductQty", "2"},
             {"Reference", "TX" + orderNo}};
    // Assignment through the index replaces a default or adds a column that has none, such as
    // Attributes or DeliveryCompany.
    for (const auto& [k, v] : extra) r[k] = v;
    return r;
}

// CSV quoting: a quote inside the value is doubled, so 5" pipe is written as "5"" pipe".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The file's text: header, then one line per row; Windows-1252 when asked.
std::string FileText(const std::vector<Row>& rows, bool windows1252) {
    std::string text;
    // An empty text marks the first column, which gets no comma before it.
    for (const char* c : kFileColumns) text += (text.empty() ? "" : ",") + std::string(c);
    // The second line break leaves a blank line between header and data, which the reader has to
    // skip.
    text += "\r\n\r\n";
    for (const Row& r : rows) {
        std::string line;
        bool first = true;
        for (const char* c : kFileColumns) {
            // A column the row does not set is written as an empty quoted field, so each line
            // keeps the header's number of fields.
            auto found = r.find(c);
            line += (first ? "" : ",") + Quoted(found == r.end() ? "" : found->second);
            first = false;
        }
        text += line + "\r\n";
    }
    if (!windows1252) return text;
    std::string out;
    // Decodes one character per pass and writes its single byte. The u umlaut is C3 BC: 3 shifted
    // left by six bits is C0, with 3C added it is FC, the Windows-1252 byte. The input must hold
    // whole sequences of at most three bytes, as the fixtures do.
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0) cp = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F), n = 2;
        else cp = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F), n = 3;
        out += static_cast<char>(cp < 0x80 ? cp : static_cast<uint32_t>(Utf8CodePointToWindows1252(cp)));
        i += n;
    }
    return out;
}

// Adds to the site fixture a log written to file, a way to import rows, and short queries. Orders
// of earlier imports stay in the database for the rest of a test, so each new case needs its own
// order number.
class OsCommerceImportTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before anything else is set up.
        if (Skipped() || HasFatalFailure()) return;
        logToFile = std::make_unique<CLogToFileScope>(theLog);
    }
    void TearDown() override {
        // The log scope ends before the base class takes down what SetUp built, the reverse of the
        // order in which they were made.
        logToFile.reset();
        HelperSiteTest::TearDown();
    }
    // Imports the rows from a file in a folder with blanks; the orders written.
    long Import(const std::vector<Row>& rows, bool paidOnly = false, double vat = 0, bool windows1252 = false) {
        // Each call writes to the same path, replacing the file of the call before. The blanks in
        // folder and file name are part of the test.
        const CString folder = Home() + "shop exports/";
        EXPECT_TRUE(MakeFolders(folder));
        const CString path = folder + "orders export.csv";
        WriteWholeFile(path, FileText(rows, windows1252));
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        // The paid filter is switched on through bConfirmEachOrder; with it off, the status does
        // not keep an order out in these tests.
        settings.bConfirmEachOrder = paidOnly;
        settings.dVatRate = vat;
        COsCommerceImport converter(path, settings);
        // ASSERT macros cannot be used here, as they return without a value and this function
        // returns a long. A failed check is therefore recorded and the import count is still
        // returned.
        EXPECT_TRUE(converter.ProcessFile());
        EXPECT_TRUE(converter.FormatRecognised());
        return converter.GetOrderCount();
    }
    // A table name cannot be a bound parameter, so it is joined to the text; callers pass
    // literals.
    long Count(const char* table) { return atol(Value(CString("SELECT count(*) FROM ") + table)); }
    // Turns a sales number into the order's key, wrapped as the parameter list that Rows and Value
    // take, so one lookup serves several queries.
    CDBParams BySales(const char* salesNum) {
        return {BoundLong(atol(Value("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(salesNum)})))};
    }
    std::unique_ptr<CLogToFileScope> logToFile;
};

TEST_P(OsCommerceImportTest, OrderOfThreeLinesWithItsTextsAndNoSecondCopy) {
    SKIP_HELPER_SITE();
    for (bool windows1252 : {false, true}) {
        SCOPED_TRACE(windows1252 ? "Windows-1252" : "UTF-8");
        // Each encoding gets its own order number; with a shared one the second pass would count
        // as a repeat and import nothing.
        const std::string no = windows1252 ? "2002" : "1001";
        const std::vector<Row> rows = {Line(no, "A", {{"Attributes", "Red"}}), Line(no, "B"), Line(no, "C")};
        EXPECT_EQ(Import(rows, false, 0, windows1252), 1);
        const CDBParams seq = BySales(no.c_str());
        // Rows joins columns with a bar and ends each row with a semicolon. The attribute is added
        // to the title after a dash, which gives the three dashes before Red. Each total is 2 x
        // 10.
        EXPECT_STREQ(Rows("SELECT sItemID, sSKU, sItemTitle, nQty, dPrice, dTotal FROM TOrderLine WHERE nOrderSeq = ? "
                          "ORDER BY nOrderLineSeq",
                          seq),
                     "A|SKU-A|'; DROP TABLE TOrder; ---Red|2|10|20;B|SKU-B|'; DROP TABLE TOrder; --|2|10|20;"
                     "C|SKU-C|'; DROP TABLE TOrder; --|2|10|20;");
        // Joined through nInvoiceSeq, so the name is the billing one without the order number. GBP
        // has become the pound sign, the seconds are gone, and the item count is 3 lines x 2.
        EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, o.sOrderDate, o.sCurrency, o.sTransactionID, o.nTotalItems "
                          "FROM TOrder o, TCustomer c WHERE c.nCustSeq = o.nInvoiceSeq AND o.nOrderSeq = ?",
                          seq),
                     CString(kName) + "|" + kStreet + "|2026/02/14 19:58|\xC2\xA3|TX" + no.c_str() + "|6;");
        // A second import of the same file adds nothing.
        const long orders = Count("TOrder"), customers = Count("TCustomer"), lines = Count("TOrderLine");
        // A return value of 0 alone would not show stray rows, so the three tables are counted
        // before and after.
        EXPECT_EQ(Import(rows, false, 0, windows1252), 0);
        EXPECT_EQ(Count("TOrder"), orders);
        EXPECT_EQ(Count("TCustomer"), customers);
        EXPECT_EQ(Count("TOrderLine"), lines);
    }
    EXPECT_NE(LogText().find("1 items successfully processed. 0 lines removed"), std::string::npos);
    // The working copies are gone.
    CStringArray left;
    ListFolder(GetProgramFilePath("") + "_dwd*", left, true, false, true);
    EXPECT_EQ(left.GetSize(), 0);
}

TEST_P(OsCommerceImportTest, PaidFilterTaxModelsAndDiscountLine) {
    SKIP_HELPER_SITE();
    // The filter is expected to ignore case, as P2 has "processing" in small letters, and to drop
    // Pending and a status that begins with Cancelled.
    const std::vector<Row> statuses = {
        Line("P1", "A", {{"OrderStatus", "Pending"}}), Line("P2", "A", {{"OrderStatus", "processing"}}),
        Line("P3", "A", {{"OrderStatus", "Delivered"}}), Line("P4", "A", {{"OrderStatus", "Cancelled by customer"}})};
    EXPECT_EQ(Import(statuses, true), 2);
    EXPECT_STREQ(Rows("SELECT sSalesNum FROM TOrder ORDER BY sSalesNum"), "P2;P3;");

    // A discount of 5.00 at the type's 20 per cent; prices with tax inside.
    EXPECT_EQ(Import({Line("D1", "A",
                           {{"Discount", "5.00"},
                            {"Subtotal", "7.00"},
                            {"Tax", "2.00"},
                            {"Total", "11.00"},
                            {"Shipping", "4.00"},
                            {"ProductPrice", "12.00"},
                            {"ProductQty", "1"}})},
                     false, 20),
              1);
    const CDBParams d1 = BySales("D1");
    // The discount is stored as a negative line: 5.00 net at 20 per cent gives -1 tax, and dTotal
    // stays at the net -5.
    EXPECT_STREQ(Rows("SELECT sSKU, dPrice, dTax, dTotal, nLineType FROM TOrderLine WHERE nOrderSeq = ? AND sSKU = "
                      "'DSCNT'",
                      d1),
                 "DSCNT|-5|-1|-5|2;");
    // 12.00 includes the tax, so the stored price is 12.00 / 1.2 = 10.
    EXPECT_STREQ(Rows("SELECT dPrice, dVAT FROM TOrderLine WHERE nOrderSeq = ? AND sSKU = 'SKU-A'", d1), "10|20;");
    // The net subtotal is 7.00 - 2.00 = 5, which is also the product's 10 less the discount of 5.
    // With 2 tax and 4 postage it makes 11.
    EXPECT_STREQ(Rows("SELECT dGrandTotal, dTotalPnP, dSubTotal FROM TOrder WHERE nOrderSeq = ?", d1), "11|4|5;");
    // No discount, no discount line.
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE sSKU = 'DSCNT'"), "1");

    // Without a VAT rate of the type, the discount takes the first product's rate.
    EXPECT_EQ(Import({Line("D2", "A",
                           {{"Discount", "5.00"},
                            {"ProductTax", "20"},
                            {"Subtotal", "7.00"},
                            {"Tax", "2.00"},
                            {"Total", "11.00"},
                            {"Shipping", "4.00"},
                            {"ProductPrice", "12.00"},
                            {"ProductQty", "1"}})}),
              1);
    // Same amounts as D1, but the 20 per cent now comes from ProductTax, as Import was called
    // without a rate.
    EXPECT_STREQ(
        Rows("SELECT dPrice, dTax, dVAT FROM TOrderLine WHERE nOrderSeq = ? AND sSKU = 'DSCNT'", BySales("D2")),
        "-5|-1|20;");

    // Tax model 2 takes subtotal and tax from the total even when the subtotal is filled.
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "\\OsCommerce", "TaxModel", 2);
    // The registry value is set only now, so D1 and D2 above ran without it. The subtotal of 99.00
    // fits nothing else in the row and would show up in the result if it were used.
    EXPECT_EQ(Import({Line("M2", "A",
                           {{"Subtotal", "99.00"},
                            {"Total", "24.00"},
                            {"ProductTax", "20"},
                            {"ProductQty", "1"},
                            {"ProductPrice", "20.00"}})}),
              1);
    const CDBParams m2 = BySales("M2");
    // The product price is net here, unlike in D1 and D2: 20.00 stays 20 and its tax is 4.
    EXPECT_STREQ(Rows("SELECT dPrice, dTax FROM TOrderLine WHERE nOrderSeq = ?", m2), "20|4;");
    // 24.00 / 1.2 = 20 net, which leaves 4 tax.
    EXPECT_STREQ(Rows("SELECT dGrandTotal, dSubTotalTax, dSubTotal FROM TOrder WHERE nOrderSeq = ?", m2), "24|4|20;");
}

TEST_P(OsCommerceImportTest, AnOrderOfManyLinesKeepsEveryProductGroup) {
    SKIP_HELPER_SITE();
    std::vector<Row> rows;
    // 300 lines of 2 x 10.00 make the 6000.00 given as subtotal and total, so the amounts agree
    // with the lines.
    for (int i = 1; i <= 300; ++i)
        rows.push_back(Line("3003", "P" + std::to_string(i), {{"Subtotal", "6000.00"}, {"Total", "6000.00"}}));
    EXPECT_EQ(Import(rows), 1);
    const CDBParams seq = BySales("3003");
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq = ? AND sSKU LIKE 'SKU-P%'", seq), "300");
    // The last product is checked by both ItemID and SKU, so a list cut short or values slipped
    // between products would be noticed.
    EXPECT_STREQ(Value("SELECT sItemID FROM TOrderLine WHERE nOrderSeq = ? AND sSKU = 'SKU-P300'", seq), "P300");
    EXPECT_STREQ(Value("SELECT nTotalItems FROM TOrder WHERE nOrderSeq = ?", seq), "600");
}

// Each TEST_P above runs once for every entry of ALL_ENGINES, and EngineName supplies the suffix
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, OsCommerceImportTest, ALL_ENGINES, EngineName);

}  // namespace
