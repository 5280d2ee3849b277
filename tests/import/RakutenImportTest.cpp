// The Rakuten order reader on both engines: the newer comma-separated layout
// and the older tab-separated one (UTF-8 and Windows-1252), the status list,
// tax split and rounding, fixed product slots, the address taken from the
// shipping address text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/RakutenImport.h"
#include "platform/Utf8.h"

namespace {

using Row = std::map<std::string, std::string>;
// UTF-8 bytes again, since the database is expected to return UTF-8 whichever encoding the file
// had.
const char kName[] = "Zo\xC3\xAB M\xC3\xBCller";
// Split after \x9F because the following "e" is a hex digit and would be read into the escape.
const char kStreet[] =
    "Stra\xC3\x9F"
    "e 1, O'Brien \\";

// The newer layout's own column names.
const char* const kNewerColumns[] = {"order_id",           "order_status",      "product_name",    "product_base_sku",
                                     "product_sku",        "product_price",     "order_date",      "customer_name",
                                     "recipient_name",     "address_line_1",    "address_line_2",  "town_city",
                                     "address_code",       "country",           "order_total",     "shipping_status",
                                     "shipping_method",    "products_quantity", "attribute_1",     "attribute_2",
                                     "payment_method",     "payment_date",      "recipient_phone", "shipping_address",
                                     "shipping_fee_total", "rakuten_category"};
// The older layout has hyphens in most names and one price column per currency; which of the two
// is filled decides the order's currency.
const char* const kOlderColumns[] = {"order-id",
                                     "payments-status",
                                     "item-name",
                                     "listing-id",
                                     "sku",
                                     "delivered-price-gbp",
                                     "delivered-price-euro",
                                     "purchase-date",
                                     "buyer-email",
                                     "buyer-name",
                                     "ship-address-1",
                                     "ship-address-2",
                                     "ship-city",
                                     "ship-postcode",
                                     "ship-country",
                                     "dispatched",
                                     "delivery-service",
                                     "products_quantity",
                                     "shipping_date",
                                     "shipping_fee_total"};

// Used for the comma-separated layout only; inner quotes are doubled as CSV requires.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Taking the array by reference lets the compiler deduce the number of columns, so tables of
// different length need neither a count nor an end mark.
template <size_t N>
std::string FileText(const char* const (&columns)[N], const std::vector<Row>& rows, char separator) {
    std::string text;
    for (const char* c : columns) text += (text.empty() ? "" : std::string(1, separator)) + c;
    text += "\r\n";
    for (const Row& r : rows) {
        std::string line;
        bool first = true;
        for (const char* c : columns) {
            // A column that the row leaves out becomes an empty field, so the fields after it keep
            // their places.
            auto found = r.find(c);
            const std::string value = found == r.end() ? "" : found->second;
            // Tab-separated values are written bare, so a value for the older layout must hold no
            // tab or line break.
            line += (first ? "" : std::string(1, separator)) + (separator == ',' ? Quoted(value) : value);
            first = false;
        }
        // A blank line follows each row, so the reader must not take it for a record or for the
        // end of the file.
        text += line + "\r\n\r\n";
    }
    return text;
}

// One product line in the newer layout. The total of 15.00 is 12.00 plus 3.00 postage. The
// shipping address text repeats the single address fields, so both sources agree unless a test
// changes one of them.
Row Newer(const std::string& id, const Row& extra = {}) {
    Row r = {{"order_id", id},
             {"order_status", "Paid"},
             {"product_name", "Widget"},
             {"product_base_sku", "L-" + id},
             {"product_sku", "W-" + id},
             {"product_price", "12.00"},
             {"order_date", "2026-03-01 10:00:00"},
             {"customer_name", kName},
             {"recipient_name", kName},
             {"address_line_1", kStreet},
             {"address_line_2", "Flat 2"},
             {"town_city", "Leeds"},
             {"address_code", "LS1 1AA"},
             {"country", "United Kingdom"},
             {"order_total", "15.00"},
             {"shipping_status", "N"},
             {"shipping_fee_total", "3.00"},
             {"products_quantity", "1"},
             {"shipping_address", std::string(kStreet) + " Flat 2 Leeds LS1 1AA United Kingdom"},
             {"rakuten_category", "Toys"}};
    // Values in extra win over the defaults, including an empty string, which blanks a column.
    for (const auto& [k, v] : extra) r[k] = v;
    return r;
}

// The status has no default, because the status list test depends on it. Only the pound price is
// filled; a euro order has to blank it and set the other column.
Row Older(const std::string& id, const std::string& status, const Row& extra = {}) {
    Row r = {{"order-id", id},
             {"payments-status", status},
             {"item-name", "'; DROP TABLE TOrder; --"},
             {"listing-id", "L" + id},
             {"sku", "S" + id},
             {"delivered-price-gbp", "9.50"},
             {"purchase-date", "01/03/2026"},
             {"buyer-name", kName},
             {"ship-address-1", kStreet},
             {"ship-country", "United Kingdom"},
             {"dispatched", "Y"},
             {"products_quantity", "1"}};
    for (const auto& [k, v] : extra) r[k] = v;
    return r;
}

// The same text in Windows-1252 bytes; every character of the fixtures has one.
std::string ToWindows1252(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // Utf8Next moves i past the character it returns, which is why the loop header has no step
        // of its own.
        const int byte = Utf8CodePointToWindows1252(Utf8Next(text, i));
        // ADD_FAILURE marks the test as failed but does not leave the loop.
        if (byte < 0) ADD_FAILURE() << "no Windows-1252 byte in " << text;
        out += static_cast<char>(byte);
    }
    return out;
}

// Adds the file log, the import call and the query helpers to the site fixture. The database keeps
// its orders between imports of one test, which the checks for a second copy rely on.
class RakutenImportTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        // The base SetUp may have returned early after a skip or a fatal failure; the log is then
        // not opened.
        if (Skipped() || HasFatalFailure()) return;
        logToFile = std::make_unique<CLogToFileScope>(theLog);
    }
    void TearDown() override {
        // Closed first, while what the base class set up still exists.
        logToFile.reset();
        HelperSiteTest::TearDown();
    }
    // Takes the finished file text, so the caller chooses layout and encoding. Returns the number
    // of orders added, which is 0 for a repeated file. newer may be null when the layout does not
    // matter.
    long Import(const std::string& text, double vat = 0, long taxModel = 0, bool paidOnly = false,
                bool* newer = nullptr) {
        const CString folder = Home() + "rakuten files/";
        EXPECT_TRUE(MakeFolders(folder));
        const CString path = folder + "orders today.txt";
        WriteWholeFile(path, text);
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        settings.dVatRate = vat;
        settings.nTaxModel = taxModel;
        settings.bConfirmEachOrder = paidOnly;
        CRakutenImport converter(path, settings);
        // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
        EXPECT_TRUE(converter.ProcessFile());
        EXPECT_TRUE(converter.FormatRecognised());
        // The layout is asked for after ProcessFile, once the file has been read.
        if (newer) *newer = converter.IsNewerLayout();
        return converter.GetOrderCount();
    }
    CDBParams BySales(const char* salesNum) {
        // The key comes back as a ready parameter list for the queries on the order and its lines.
        return {BoundLong(atol(Value("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(salesNum)})))};
    }
    long Count(const char* table) { return atol(Value(CString("SELECT count(*) FROM ") + table)); }
    std::unique_ptr<CLogToFileScope> logToFile;
};

TEST_P(RakutenImportTest, NewerLayoutWithAttributesSlotsAndNoSecondCopy) {
    SKIP_HELPER_SITE();
    // Both rows share the order number and make one order of two lines. The first has a quantity
    // of 0, which is expected to be stored as 1.
    const std::vector<Row> rows = {
        Newer("R1", {{"attribute_1", "Red"}, {"attribute_2", "XL"}, {"products_quantity", "0"}}),
        // A second product without a SKU: the slots after it stay in place.
        Newer("R1", {{"product_name", "Gadget"}, {"product_sku", ""}, {"product_price", "3.00"}})};
    const std::string text = FileText(kNewerColumns, rows, ',');
    bool newer = false;
    EXPECT_EQ(Import(text, 0, 0, false, &newer), 1);
    EXPECT_TRUE(newer);
    const CDBParams r1 = BySales("R1");
    // Attributes are joined to the title with " : ". The Gadget keeps its empty SKU and its own
    // price of 3; if the empty value were left out, later values would move up into its place.
    EXPECT_STREQ(Rows("SELECT sItemTitle, sItemID, sSKU, nQty, dPrice FROM TOrderLine WHERE nOrderSeq = ? ORDER BY "
                      "nOrderLineSeq",
                      r1),
                 "Widget : Red : XL|L-R1|W-R1|1|12;Gadget|L-R1||1|3;");
    EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, o.sListedOn, o.sCurrency, o.nPaymentStatus FROM TOrder o, "
                      "TCustomer c WHERE c.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                      r1),
                 CString(kName) + "|" + kStreet + "|Rakuten|\xC2\xA3|10;");
    const long orders = Count("TOrder"), customers = Count("TCustomer"), lines = Count("TOrderLine");
    // The same text again: no new order, and the three tables keep their row counts.
    EXPECT_EQ(Import(text), 0);
    EXPECT_EQ(Count("TOrder"), orders);
    EXPECT_EQ(Count("TCustomer"), customers);
    EXPECT_EQ(Count("TOrderLine"), lines);
    EXPECT_NE(LogText().find("Rakuten order import file found"), std::string::npos);
}

TEST_P(RakutenImportTest, BothLayoutsInUtf8OrWindows1252KeepNamesAndAddNoSecondCopy) {
    SKIP_HELPER_SITE();
    const char kTitle[] = "Gift card 5\xE2\x82\xAC";
    const char kEuro[] = "\xE2\x82\xAC";
    // The older layout carries a euro price: the sign before the amount, the order in euros.
    const struct {
        const char* id;
        bool newer;
        bool windows1252;
        const char* lines;
        const char* currency;
    } cases[] = {
        {"N8", true, false, "|12|1;", "\xC2\xA3"},
        {"N1", true, true, "|12|1;", "\xC2\xA3"},
        {"O8", false, false, "|9.5|1;", kEuro},
        {"O1", false, true, "|9.5|1;", kEuro},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string text = c.newer ? FileText(kNewerColumns, {Newer(c.id, {{"product_name", kTitle}})}, ',')
                                   : FileText(kOlderColumns,
                                              {Older(c.id, "Sold",
                                                     {{"item-name", kTitle},
                                                      {"delivered-price-gbp", ""},
                                                      {"delivered-price-euro", std::string(kEuro) + "9.50"}})},
                                              '\t');
        if (c.windows1252) {
            text = ToWindows1252(text);
            // Checks the fixture itself: without these bytes the file would still be UTF-8 and the
            // case would prove nothing about Windows-1252. The euro sign is the single byte 80
            // there.
            EXPECT_NE(text.find("Zo\xEB M\xFCller"), std::string::npos);
            EXPECT_NE(text.find("Stra\xDF"
                                "e"),
                      std::string::npos);
            EXPECT_NE(text.find("5\x80"), std::string::npos);
        }
        // Starts with the wrong answer, so the check below fails if Import does not set it.
        bool newer = !c.newer;
        EXPECT_EQ(Import(text, 0, 0, false, &newer), 1);
        EXPECT_EQ(newer, c.newer);
        const CDBParams seq = BySales(c.id);
        const CString customer = CString(kName) + "|" + kStreet + "|United Kingdom;";
        // The IN list fetches the invoice and the delivery customer, so two rows come back, and
        // both must hold the same name, street and country. The older layout has only the buyer's
        // name to fill them.
        EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, c.sCountry FROM TOrder o, TCustomer c WHERE c.nCustSeq IN "
                          "(o.nInvoiceSeq, o.nDeliverySeq) AND o.nOrderSeq = ? ORDER BY c.nType",
                          seq),
                     customer + customer);
        // The expected end of the row begins with a bar, so the title joins on to "|12|1;" or
        // "|9.5|1;". For the euro orders the sign before 9.50 must not spoil the number.
        EXPECT_STREQ(Rows("SELECT sItemTitle, dPrice, nQty FROM TOrderLine WHERE nOrderSeq = ?", seq),
                     CString(kTitle) + c.lines);
        EXPECT_STREQ(Value("SELECT sCurrency FROM TOrder WHERE nOrderSeq = ?", seq), c.currency);
        const long orders = Count("TOrder"), customers = Count("TCustomer"), lines = Count("TOrderLine");
        EXPECT_EQ(Import(text), 0);
        EXPECT_EQ(Count("TOrder"), orders);
        EXPECT_EQ(Count("TCustomer"), customers);
        EXPECT_EQ(Count("TOrderLine"), lines);
    }
    // The name has to appear in the log as UTF-8.
    EXPECT_NE(LogText().find(std::string("Order added for: ") + kName), std::string::npos);
}

TEST_P(RakutenImportTest, TaxSplitRoundingAndAddressFromShippingText) {
    SKIP_HELPER_SITE();
    // 12.00 at 20 per cent with 3.00 postage, under either rounding choice: the order's totals are the lines'.
    const struct {
        long taxModel;
        const char* id;
    } cases[] = {{0, "T0"}, {1, "T1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The total of 15.10 is deliberately 0.10 more than 12.00 + 3.00, and address_line_1
        // contradicts the shipping address text, so the results show which source was used.
        const Row row = Newer(c.id, {{"order_total", "15.10"},
                                     {"shipping_address", "1 High Street Leeds AB1 2CD United Kingdom"},
                                     {"address_line_1", "elsewhere"}});
        EXPECT_EQ(Import(FileText(kNewerColumns, {row}, ','), 20, c.taxModel), 1);
        const CDBParams seq = BySales(c.id);
        // 12.00 includes 20 per cent tax: 12.00 / 1.2 = 10 net and 2 tax.
        EXPECT_STREQ(Rows("SELECT dPrice, dTax FROM TOrderLine WHERE nOrderSeq = ?", seq), "10|2;");
        // 10 + 2 + 3 = 15, the sum of the parts and not the 15.10 from the file.
        EXPECT_STREQ(
            Rows("SELECT dSubTotal, dSubTotalTax, dTotalPnP, dGrandTotal FROM TOrder WHERE nOrderSeq = ?", seq),
            "10|2|3|15;");
        // The address comes from the shipping text: postcode and country are taken off its end,
        // and the rest is spread over three lines as "1", "High" and "Street Leeds". Neither
        // "elsewhere" nor the default postcode LS1 1AA remains.
        EXPECT_STREQ(Rows("SELECT c.sAddress1, c.sAddress2, c.sAddress3, c.sPostCode, c.sCountry FROM TOrder o, "
                          "TCustomer c WHERE c.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                          seq),
                     "1|High|Street Leeds|AB1 2CD|United Kingdom;");
    }
}

TEST_P(RakutenImportTest, OlderLayoutAndTheStatusList) {
    SKIP_HELPER_SITE();
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "PlayTradeStatusOverride", true);
    // The list is separated by # and replaces the built-in choice once the override is on. Entries
    // match without regard to case and as a whole: "sold" lets SOLD in, but "Not Shipped" does not
    // let Shipped in.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "PlayTradeStatus", "Not Shipped#sold");
    const std::vector<Row> rows = {Older("P1", "Not Shipped"), Older("P2", "Shipped"), Older("P3", "SOLD"),
                                   Older("P4", "Cancelled")};
    bool newer = true;
    // The list is tested with paidOnly set; P1 and P3 pass, P2 and P4 are left out.
    EXPECT_EQ(Import(FileText(kOlderColumns, rows, '\t'), 0, 0, true, &newer), 2);
    EXPECT_FALSE(newer);
    // Orders of the older layout are listed under Play.com, those of the newer one under Rakuten.
    // P1 has the status "Not Shipped" and still gets nShippedStatus 1; its dispatched column holds
    // Y.
    EXPECT_STREQ(Rows("SELECT sSalesNum, sListedOn, nShippedStatus FROM TOrder ORDER BY sSalesNum"),
                 "P1|Play.com|1;P3|Play.com|1;");
    EXPECT_STREQ(Rows("SELECT sItemTitle, dPrice, nShipped FROM TOrderLine WHERE nOrderSeq = ?", BySales("P1")),
                 "'; DROP TABLE TOrder; --|9.5|1;");
}

TEST_P(RakutenImportTest, AnOrderOfManyLinesKeepsEveryProductGroup) {
    SKIP_HELPER_SITE();
    std::vector<Row> rows;
    // The rows differ only in product_sku. 300 x 12.00 + 3.00 = 3603.00, so the postage repeated
    // in each row counts once for the order.
    for (int i = 1; i <= 300; ++i)
        rows.push_back(Newer("R300", {{"product_sku", "M-" + std::to_string(i)}, {"order_total", "3603.00"}}));
    EXPECT_EQ(Import(FileText(kNewerColumns, rows, ',')), 1);
    const CDBParams seq = BySales("R300");
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq = ? AND sSKU LIKE 'M-%'", seq), "300");
    // The count above would not show which lines arrived, so the last SKU is looked up by itself
    // and must occur exactly once.
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq = ? AND sSKU = 'M-300'", seq), "1");
}

// Runs each TEST_P of the class against every engine in the list.
INSTANTIATE_TEST_SUITE_P(Engines, RakutenImportTest, ALL_ENGINES, EngineName);

}  // namespace
