// The X-Cart converter on both engines: classic files of each layout (no
// header, continuation lines), an X-Cart 5 file, prefixes from the file's name
// (and the chooser when none matches), tax bands and gift custom values.
#include <gtest/gtest.h>

#include <memory>

#include "../database/HelperSite.h"
#include "ShopFileFixture.h"
#include "connectors/shopfiles/XCartOptionsSettings.h"
#include "connectors/shopfiles/XCartPrefixChooser.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "import/XCartImport.h"

namespace {
using namespace shopfile;

// A classic file has no header, so a value is known only by its position. The order of these 54
// names is therefore part of the format; moving one shifts all the values after it.
const char* const kTarget[] = {
    "orderid", "productid", "productcode", "product", "product_options", "price", "amount", "login", "total",
    "discount", "coupon", "coupon_discount", "shippingid", "shipping_method", "tracking", "shipping_cost", "tax",
    "date", "status", "payment_method", "flag", "notes", "details", "notes2", "blank", "customer_title",
    "customer_firstname", "customer_lastname", "b_company", "b_title", "b_firstname", "b_lastname", "b_address1",
    "b_address2", "b_city", "b_state", "b_country", "b_zipcode", "s_title", "s_firstname", "s_lastname",
    "s_address1", "s_address2", "s_city", "s_state", "s_country", "s_zipcode", "phone", "fax", "url", "email",
    "notes3", "wcode", "costprice"};

// The classic columns of a layout, in file order.
std::vector<std::string> Classic(long layout) {
    // Layout 1 keeps all 54 names. Layout 0 leaves out seven and is cut from 47 to 46, layout 2
    // leaves out one and is cut from 53 to 50, and layout 4 gains one and is cut from 55 to 52.
    // The converter tells the layouts apart by these counts, so they must agree with
    // LayoutOfFieldCount.
    std::vector<std::string> c;
    for (const char* n : kTarget) {
        const std::string name = n;
        if (layout == 0 && (name == "blank" || name == "b_title" || name == "b_firstname" || name == "b_lastname" ||
                            name == "s_title" || name == "s_firstname" || name == "s_lastname"))
            continue;
        if (layout == 2 && name == "blank") continue;
        c.push_back(name);
        // The extra column sits right after the billing postcode and moves all the delivery
        // columns one place on.
        if (layout == 4 && name == "b_zipcode") c.push_back("b_phone");
    }
    // The exports' lines end before the layout's last names.
    c.resize(layout == 0 ? 46 : layout == 2 ? 50 : layout == 4 ? 52 : 54);
    return c;
}

// Gives one row of an export, which is one item; rows with the same id make up one order. A value
// whose column the chosen layout lacks, such as b_firstname in layout 0, is simply not written by
// ClassicFile.
Row Item(const std::string& id, const std::string& product, const Row& extra = {}) {
    Row r = {{"orderid", id},
             {"productid", "P-" + product},
             {"productcode", "SKU-" + product},
             {"product", product},
             {"price", "12.00"},
             {"amount", "1"},
             {"total", "12.00"},
             {"date", "1771099086"},
             {"status", "P"},
             {"payment_method", "Card"},
             {"notes", "Ring twice; O'Neil"},
             {"b_firstname", "Zo\xC3\xAB"},
             {"b_lastname", "M\xC3\xBCller"},
             {"b_address1", kStreet},
             {"b_country", "GB"},
             {"b_zipcode", "LS1 1AA"},
             {"s_firstname", "Zo\xC3\xAB"},
             {"s_lastname", "M\xC3\xBCller"},
             {"s_address1", kStreet},
             {"s_country", "GB"},
             {"s_zipcode", "LS1 1AA"},
             {"email", "zoe@example.com"}};
    // Assigning by key lets extra replace a default, such as the amount, as well as add a column,
    // such as product_options.
    for (const auto& [k, v] : extra) r[k] = v;
    return r;
}

// A classic file: no header line, values quoted where they hold a comma or a quote.
std::string ClassicFile(long layout, const std::vector<Row>& rows) {
    std::string text;
    for (const Row& r : rows) {
        std::string line;
        bool first = true;
        const std::vector<std::string> columns = Classic(layout);
        for (const std::string& c : columns) {
            auto found = r.find(c);
            // A column the row does not name is still written as an empty field, because a missing
            // field would shift the rest and change the field count.
            std::string v = found == r.end() ? "" : found->second;
            // The exports end their lines with a value (an empty last one is not counted).
            if (v.empty() && c == columns.back()) v = "0";
            // A quote is needed only where a comma or a quote would otherwise split or end the
            // field. The semicolon in the notes stays unquoted.
            line += (first ? "" : ",") + (v.find_first_of(",\"") == std::string::npos ? v : Quoted(v));
            first = false;
        }
        text += line + "\r\n";
    }
    return text;
}

// The answer ChooseForTest gives. The chooser is a plain function without state of its own, so a
// test sets this before it calls Import.
CString g_chosen;
CString ChooseForTest(long, const CString&) { return g_chosen; }

class XCartImportTest : public ShopFileSiteTest {
protected:
    // The chooser is set outside the fixture and would outlive it, so it is taken away here, even
    // after a failed test.
    void TearDown() override {
        SetXCartPrefixChooser(nullptr);
        ShopFileSiteTest::TearDown();
    }
    // Writes the text to a file, runs the converter on it and returns the number of orders it
    // imported. The file name counts as input, since the prefix is found from it, and vat is the
    // rate for files without a tax column.
    long Import(const std::string& text, const char* fileName = "orders1 march.csv", double vat = 0,
                bool prompt = true, long* layout = nullptr) {
        // The folder's name holds a space, so each import also runs on a path with one.
        const CString folder = Home() + "x cart/";
        EXPECT_TRUE(MakeFolders(folder));
        const CString path = folder + fileName;
        WriteWholeFile(path, text);
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        settings.dVatRate = vat;
        CXCartImport converter(path, settings);
        // False stands for a run without windows, where the chooser may not be asked.
        converter.SetPromptAllowed(prompt);
        converter.ProcessFile();
        // Read only after ProcessFile, since the layout is worked out from the file's content.
        if (layout) *layout = converter.Layout();
        return converter.GetOrderCount();
    }
    // Stores the options the next Import runs with, so call it first. They are loaded before they
    // are changed, which keeps the stored values of the options not set here.
    void Options(bool mapping, bool gifts = false, int firstGift = 10) {
        CXCartOptionsSettings options;
        options.Load(0);
        options.bUseMapping = mapping;
        options.bUseGifts = gifts;
        options.nGiftsCustom = firstGift;
        options.Save(0);
    }
};

TEST(XCartLayoutTest, FieldCountsAndRepair) {
    // 41 and 46 are the ends of layout 0: one field less or more, 40 or 47, already gives layout
    // 1.
    for (long fields : {41L, 46L}) EXPECT_EQ(CXCartImport::LayoutOfFieldCount(fields), 0);
    for (long fields : {40L, 47L, 54L}) EXPECT_EQ(CXCartImport::LayoutOfFieldCount(fields), 1);
    EXPECT_EQ(CXCartImport::LayoutOfFieldCount(50), 2);
    EXPECT_EQ(CXCartImport::LayoutOfFieldCount(52), 4);
    struct Case {
        std::string in, out;
    };
    // A line feed with two spaces starts a continuation and becomes a quote, and so does the line
    // feed that ends it. An &quot; next to such a break merges with it into a single quote. In the
    // last case the second line feed already closes the first continuation, so the two spaces
    // before c stay.
    const Case cases[] = {
        {"1,a\n  b\n2,c\n", "1,a\"b\"2,c\n"},
        {"1,x&quot;\n2,y\n  &quot;z\n", "1,x\"2,y\"z\n"},
        // A continuation without a following line feed stays as it was.
        {"1,a\n  b", "1,a\n  b"},
        {"1,a\n  b\n  c\n", "1,a\"b\"  c\n"},
    };
    for (const Case& c : cases) {
        // RepairText changes its argument, so it gets a copy and the input stays whole for the
        // failure message.
        std::string text = c.in;
        CXCartImport::RepairText(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
    // One pass: a long file of continuations is repaired at once.
    std::string big;
    // Each repeat turns into 1,a"b" and loses both of its line feeds, so none may be left in
    // 800,000 characters. Moving the rest of the text at each repair would make the time grow with
    // the square of the length.
    for (int i = 0; i < 100000; ++i) big += "1,a\n  b\n";
    CXCartImport::RepairText(big);
    EXPECT_EQ(big.find('\n'), std::string::npos);
}

TEST_P(XCartImportTest, ClassicLayoutsPrefixesTaxAndTitles) {
    SKIP_HELPER_SITE();
    Options(true);
    // Layout 5 is the X-Cart 5 file, which has a test of its own.
    for (long layout : {0L, 1L, 2L, 4L}) {
        SCOPED_TRACE(layout);
        // All the layouts import into the same database, so each needs its own order number: 100,
        // 101, 102 and 104.
        const std::string id = "10" + std::to_string(layout);
        // Starts at a value no layout has, so a layout that was never set cannot pass as 0.
        long found = -1;
        // Two rows with one id must give one order. Both carry the total of the whole order, 2 x
        // 12 + 12 = 36. The capitals in the file name must not keep the prefix from being found.
        EXPECT_EQ(Import(ClassicFile(layout, {Item(id, "Shirt", {{"product_options", "Red"}, {"amount", "2"},
                                                                 {"total", "36.00"}}),
                                              Item(id, "Mug", {{"total", "36.00"}})}),
                         "ORDERS1 March.csv", 20, true, &found),
                  1);
        EXPECT_EQ(found, layout);
        // The sales number is the prefix followed by the id, for example ORD1100 for layout 0.
        const CDBParams seq = BySales(("ORD1" + id).c_str());
        // No tax column: the prices hold 20% of tax.
        EXPECT_STREQ(Rows("SELECT sItemTitle, sSKU, nQty, dPrice, dVAT FROM TOrderLine WHERE nOrderSeq = ? ORDER BY "
                          "nOrderLineSeq",
                          seq),
                     "Shirt-Red|SKU-Shirt|2|10|20;Mug|SKU-Mug|1|10|20;");
        // The country code GB is stored as the country's full name, and the prefix is kept in
        // sListedOn after a colon.
        EXPECT_STREQ(Rows("SELECT o.sListedOn, o.mNotes, c.sAddress1, c.sCountry FROM TOrder o, TCustomer c WHERE "
                          "c.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                          seq),
                     CString("X-Cart Version 4 or 5:ORD1|Ring twice; O'Neil|") + kStreet + "|United Kingdom;");
    }
    // The tax column gives the rate and net prices; status C is shipped and unpaid.
    EXPECT_EQ(Import(ClassicFile(1, {Item("200", "Tea", {{"tax", "2.00"}, {"price", "10.00"}, {"status", "c"}})})),
              1);
    // No rate is passed to this import, so the 20 can only come from the file: 2.00 of tax on
    // 10.00. The price is already net and stays at 10.
    EXPECT_STREQ(Rows("SELECT dPrice, dVAT FROM TOrderLine WHERE nOrderSeq = ?", BySales("ORD1200")), "10|20;");
    // The file has a small "c", so the status is read without regard to case.
    EXPECT_STREQ(Rows("SELECT nPaymentStatus, nShippedStatus, dTotalTax FROM TOrder WHERE nOrderSeq = ?",
                      BySales("ORD1200")),
                 "6|1|2;");
    // Without prefixes the bare id.
    Options(false);
    // With the mapping off, the file's name plays no part, and a name without a prefix row does
    // not stop the import.
    EXPECT_EQ(Import(ClassicFile(1, {Item("300", "Tea")}), "anything.csv"), 1);
    EXPECT_STREQ(Value("SELECT sListedOn FROM TOrder WHERE sSalesNum = '300'"), "X-Cart Version 4 or 5");
}

TEST_P(XCartImportTest, PostageGoesOnTheFirstLineAndTheLastTakesTheRest) {
    SKIP_HELPER_SITE();
    Options(false);
    // 5.00 postage holding 20% of tax, shared over the discount line and the two lines
    // of at least one item; the line of no items counts for nothing.
    const Row order = {{"discount", "1.00"}, {"shipping_cost", "5.00"}, {"total", "40.00"}};
    // Each is a copy of its own, so the amounts set below do not affect the other rows. The fourth
    // keeps Item's amount of 1.
    Row second = order, third = order, fourth = order;
    second["amount"] = "2";
    third["amount"] = "0";
    EXPECT_EQ(Import(ClassicFile(1, {Item("500", "Shirt", second), Item("500", "Mug", third),
                                     Item("500", "Tea", fourth)}),
                     "orders.csv", 20),
              1);
    // 5.00 / 1.2 is 4.17 net with 0.83 tax. A third of each, rounded, is 1.39 and 0.28, which goes
    // on the discount line. The last line takes what is left, 4.17 - 1.39 = 2.78 and 0.83 - 0.28 =
    // 0.55, so that the lines add up to the order's totals in spite of the rounding.
    EXPECT_STREQ(Rows("SELECT sSKU, dPnP, dPnPTax FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                      BySales("500")),
                 "DSCNT|1.39|0.28;SKU-Shirt|0|0;SKU-Mug|0|0;SKU-Tea|2.78|0.55;");
    EXPECT_STREQ(Rows("SELECT dTotalPnP, dTotalPnPTax FROM TOrder WHERE sSalesNum = '500'"), "4.17|0.83;");
    // An order without postage leaves every line's at 0.
    EXPECT_EQ(Import(ClassicFile(1, {Item("501", "Tea", {{"shipping_cost", "0"}})}), "orders.csv", 20), 1);
    EXPECT_STREQ(Rows("SELECT dPnP, dPnPTax FROM TOrderLine WHERE nOrderSeq = ?", BySales("501")), "0|0;");
}

TEST_P(XCartImportTest, NoMatchingPrefixAsksTheChooserOrSaysSo) {
    SKIP_HELPER_SITE();
    Options(true);
    // The same text is used for all the imports below, so only the prompt setting and the
    // chooser's answer make the difference.
    const std::string text = ClassicFile(1, {Item("400", "Tea")});
    // Windowless: the log says why and nothing is written.
    EXPECT_EQ(Import(text, "unknown file.csv", 0, false), 0);
    EXPECT_NE(LogText().find("No X-Cart prefix row matches the file name unknown file.csv"), std::string::npos);
    SetXCartPrefixChooser(ChooseForTest);
    g_chosen = "";
    EXPECT_EQ(Import(text, "unknown file.csv"), 0);
    // The answer is put before the id exactly as given, with its dash: SHOP2-400.
    g_chosen = "SHOP2-";
    EXPECT_EQ(Import(text, "unknown file.csv"), 1);
    // A count of the whole table, which also shows that the earlier attempts left no order behind.
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrder"), "1");
    EXPECT_STREQ(Value("SELECT sListedOn FROM TOrder WHERE sSalesNum = 'SHOP2-400'"), "X-Cart Version 4 or 5:SHOP2-");
}

TEST_P(XCartImportTest, XCart5FileAndGiftsUpToC50) {
    SKIP_HELPER_SITE();
    // Gifts start at C44 and take two values each, the note and its code: C44 and C45, C46 and
    // C47, C48 and C49. A fourth pair would need C50 and C51.
    Options(false, true, 44);
    const std::vector<std::string> columns = {"orderNumber", "customerEmail", "customerFirstnameShippingAddressField",
                                              "customerStreetShippingAddressField", "itemName", "itemSKU",
                                              "itemPrice", "itemQuantity", "paymentStatus", "shippingStatus",
                                              "currency", "date", "notes3", "wcode", "total"};
    std::vector<Row> rows;
    // Five rows with one order number make one order of five items, each with a gift note and code
    // of its own.
    for (int i = 1; i <= 5; ++i)
        rows.push_back({{"orderNumber", "X5"},
                        {"customerEmail", "zoe@example.com"},
                        {"customerFirstnameShippingAddressField", kName},
                        {"customerStreetShippingAddressField", kStreet},
                        {"itemName", "Card " + std::to_string(i)},
                        {"itemSKU", "C" + std::to_string(i)},
                        {"itemPrice", "1.00"},
                        {"itemQuantity", "1"},
                        {"paymentStatus", "Paid"},
                        {"shippingStatus", "WND"},
                        {"currency", "GBP"},
                        {"date", "2026-02-14 19:58:06"},
                        {"notes3", "To 'Ann' " + std::to_string(i)},
                        {"wcode", "W" + std::to_string(i)},
                        {"total", "5.00"}});
    // The second round sends the same rows in the other encoding. They need a new order number,
    // because an order already imported is not added again.
    for (bool windows1252 : {false, true}) {
        SCOPED_TRACE(windows1252 ? "Windows-1252" : "UTF-8");
        if (windows1252)
            for (Row& r : rows) r["orderNumber"] = "X6";
        const std::string text = FileText(columns, rows, ',', true, windows1252);
        long layout = -1;
        EXPECT_EQ(Import(text, "orders1.csv", 0, true, &layout), 1);
        EXPECT_EQ(layout, 5);
        const CDBParams seq = BySales(windows1252 ? "X6" : "X5");
        // "Paid" is stored as payment status 10 and "WND" as shipped.
        EXPECT_STREQ(Rows("SELECT nPaymentStatus, nShippedStatus, nTotalItems FROM TOrder WHERE nOrderSeq = ?", seq),
                     "10|1|5;");
        // The same name is expected from both encodings, so the Windows-1252 bytes have to be
        // converted before they are stored.
        EXPECT_STREQ(Value("SELECT c.sName FROM TOrder o, TCustomer c WHERE c.nCustSeq = o.nDeliverySeq AND "
                           "o.nOrderSeq = ?",
                           seq),
                     kName);
        // From C44: three pairs fit, C50 would be passed by the fourth.
        EXPECT_STREQ(Rows("SELECT C44, C45, C48, C49, C50 FROM TCustomValues WHERE nOrderSeq = ?", seq),
                     "To 'Ann' 1|W1|To 'Ann' 3|W3|;");
        // A second import adds nothing.
        EXPECT_EQ(Import(text, "orders1.csv"), 0);
    }
    // Gifts that do not fit are left out with a line in the log, and the order itself is still
    // imported.
    EXPECT_NE(LogText().find("gift details past C50 are not kept"), std::string::npos);
}

// Runs the TEST_P cases once for each engine. The layout test above is a plain TEST without a
// database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, XCartImportTest, ALL_ENGINES, EngineName);

}  // namespace
