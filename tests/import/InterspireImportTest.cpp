// The Bigcommerce/Interspire converter on both engines: files written in the
// export's layout, "(inc tax)" headers, doubled quotes, the price bases,
// the rounding choices, unpaid orders and the exchange rate.
#include <gtest/gtest.h>

#include <memory>

#include "../database/HelperSite.h"
#include "ShopFileFixture.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "import/InterspireImport.h"

namespace {
using namespace shopfile;

// Writes shop order rows to a file, runs the converter on it and compares the database rows with
// figures worked out by hand. Columns gives the header, while Product and Order build a row that
// each test changes through its extra fields. Import writes the rows, converts them and returns
// the converter's order count. The imports of one test share a database, so a sales number used
// twice counts as an order already there, and each new case needs its own.
std::vector<std::string> Columns(bool incTax) {
    std::vector<std::string> c = {
        "Order ID", "Customer ID", "Order Date", "Order Status", "Subtotal", "Tax Total", "Tax Rate", "Tax Name",
        "Total Includes Tax", "Shipping Cost", "Ship Method", "Handling Cost", "Order Total", "Payment Method",
        "Total Quantity", "Total Shipped", "Date Shipped", "Tracking No", "Order Currency Code", "Exchange Rate",
        "Order Notes", "Customer Message", "Billing First Name", "Billing Last Name", "Billing Company",
        "Billing Street 1", "Billing Street 2", "Billing Suburb", "Billing State", "Billing Zip", "Billing Country",
        "Billing Phone", "Billing Email", "Shipping First Name", "Shipping Last Name", "Shipping Company",
        "Shipping Street 1", "Shipping Street 2", "Shipping Suburb", "Shipping State", "Shipping Zip",
        "Shipping Country", "Shipping Phone", "Shipping Email", "Product Details", "Subtotal (ex tax)",
        "Customer Name", "Customer Email", "Customer Phone"};
    // The whole name is compared, so "Subtotal (ex tax)" stays as it is and only these four
    // headers gain the suffix.
    if (incTax)
        for (std::string& name : c)
            if (name == "Subtotal" || name == "Shipping Cost" || name == "Handling Cost" || name == "Order Total")
                name += " (inc tax)";
    return c;
}

// The default name holds a comma, which is also what separates the labels, so a reader that cuts
// at commas would lose "large". The quantity is fixed at 2, which the expected line tax and totals
// build on. An empty variation leaves its label out altogether.
std::string Product(const std::string& id, const std::string& price, const std::string& name = "Mug, large",
                    const std::string& variation = "") {
    std::string p = "Product ID: " + id + ", Product Qty: 2, Product SKU: SKU-" + id + ", Product Name: " + name;
    if (!variation.empty()) p += ", Product Variation Details: " + variation;
    return p + ", Product Unit Price: " + price + ", Product Total Price: 0, Product Weight: 0.5";
}

// The defaults agree with each other: 2 mugs at 1.20 with tax make the 2.40 of both Subtotal and
// Order Total, with no shipping.
Row Order(const std::string& id, const Row& extra = {}) {
    Row r = {{"Order ID", id},
             {"Order Date", "2026-02-14 19:58:06"},
             {"Order Status", "Completed"},
             {"Subtotal", "2.40"},
             {"Tax Rate", "20"},
             {"Total Includes Tax", "1"},
             {"Shipping Cost", "0"},
             {"Order Total", "2.40"},
             {"Payment Method", "Card"},
             {"Order Currency Code", "GBP"},
             {"Exchange Rate", "1.0"},
             {"Customer Message", "Leave at \"back\" door; O'Neil"},
             {"Billing First Name", "Zo\xC3\xAB"},
             {"Billing Last Name", "M\xC3\xBCller"},
             {"Billing Street 1", kStreet},
             {"Billing Email", "zoe@example.com"},
             {"Billing Country", "United Kingdom"},
             {"Shipping First Name", "Zo\xC3\xAB"},
             {"Shipping Last Name", "M\xC3\xBCller"},
             {"Shipping Street 1", kStreet},
             {"Shipping Country", "United Kingdom"},
             {"Product Details", Product("7", "1.20", "Mug, large \"Blue\"", "Red")}};
    // The extra fields are written last, so they replace defaults, even the "Order ID" set from
    // the id argument.
    for (const auto& [k, v] : extra) r[k] = v;
    return r;
}

class InterspireImportTest : public ShopFileSiteTest {
protected:
    // The flags map onto converter settings: paidOnly becomes bConfirmEachOrder and rounding
    // becomes nTaxModel. The connection is lent by the fixture, which goes on owning it.
    long Import(const std::vector<Row>& rows, bool paidOnly = false, long rounding = 0, bool incTax = false,
                bool windows1252 = false) {
        const CString folder = Home() + "shop exports/";
        EXPECT_TRUE(MakeFolders(folder));
        const CString path = folder + "orders export.csv";
        // The rows are copied because the tax-inclusive names are added to them below. Only a
        // value the row has is copied: the count check keeps r[name] from creating an empty
        // "Handling Cost" in a row without one.
        std::vector<Row> named = rows;
        if (incTax)
            for (Row& r : named)
                for (const char* name : {"Subtotal", "Shipping Cost", "Handling Cost", "Order Total"})
                    if (r.count(name)) r[std::string(name) + " (inc tax)"] = r[name];
        WriteWholeFile(path, FileText(Columns(incTax), named, ',', true, windows1252));
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        settings.bConfirmEachOrder = paidOnly;
        settings.nTaxModel = rounding;
        // Differs from the pound of the GBP orders, so a test can tell whether the stored currency
        // came from the file or from the settings.
        settings.strCurrency = "$";
        CInterspireImport converter(path, settings);
        EXPECT_TRUE(converter.ProcessFile());
        EXPECT_TRUE(converter.FormatRecognised());
        return converter.GetOrderCount();
    }
};

TEST_P(InterspireImportTest, OrderWithIncTaxHeadersBackticksAndNamesIntact) {
    SKIP_HELPER_SITE();
    for (bool windows1252 : {false, true}) {
        SCOPED_TRACE(windows1252 ? "Windows-1252" : "UTF-8");
        // Both passes write to the same database, so with one id the second pass would import
        // nothing.
        const std::string id = windows1252 ? "I2" : "I1";
        EXPECT_EQ(Import({Order(id)}, false, 0, true, windows1252), 1);
        const CDBParams seq = BySales(id.c_str());
        // Rate 20, prices with tax: 1.20 is 1.00 and 0.20 (the totals check leaves the line's tax for both).
        EXPECT_STREQ(Rows("SELECT sItemID, sSKU, sItemTitle, nQty, dPrice, dTax, dVAT, dWeight FROM TOrderLine WHERE "
                          "nOrderSeq = ?",
                          seq),
                     "7|SKU-7|Mug, large ``Blue`` - Red|2|1|0.4|20|0.5;");
        // Double quotes in the message become backticks while the apostrophe is kept, and GBP is
        // stored as the pound sign in UTF-8 whichever encoding the file had.
        EXPECT_STREQ(Rows("SELECT o.mNotes, o.sCurrency, o.nPaymentStatus, c.sName, c.sAddress1 FROM TOrder o, "
                          "TCustomer c WHERE c.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                          seq),
                     CString("Leave at ``back`` door; O'Neil|\xC2\xA3|10|") + kName + "|" + kStreet + ";");
        // The totals are taken after the first import, so the repeat must leave orders and lines
        // alike unchanged, besides reporting 0.
        const long orders = Count("TOrder"), lines = Count("TOrderLine");
        EXPECT_EQ(Import({Order(id)}, false, 0, true, windows1252), 0);
        EXPECT_EQ(Count("TOrder"), orders);
        EXPECT_EQ(Count("TOrderLine"), lines);
    }
}

TEST_P(InterspireImportTest, PriceBasesRoundingUnpaidAndExchangeRate) {
    SKIP_HELPER_SITE();
    // Prices without tax: 9.99 at 20% is 1.99 of tax; the total is 0.01 above the lines.
    const Row exclusive = {{"Total Includes Tax", "0"},
                           {"Subtotal", "9.99"},
                           {"Order Total", "11.99"},
                           {"Product Details", Product("9", "9.99") + "|" + Product("10", "0.00", "Free, gift")}};
    // The copy is not const, so its product list can be cut down to one product without touching
    // the row used for T2.
    auto exact = exclusive;
    exact["Product Details"] = Product("9", "9.99");
    {
        Row r = exact;
        r["Order ID"] = "R0";
        // Two units make 2 x 9.99 = 19.98 and 2 x 1.99 = 3.98 of tax, together 23.96, so a total
        // of 23.97 leaves 0.01 to be placed.
        r["Order Total"] = "23.97";
        EXPECT_EQ(Import({Order("R0", r)}, false, 0), 1);
        EXPECT_STREQ(Rows("SELECT dPrice, dTax FROM TOrderLine WHERE nOrderSeq = ?", BySales("R0")), "9.99|3.98;");
        // Rounding on the order total: the sub-total takes the 0.01.
        EXPECT_STREQ(Rows("SELECT dSubTotal, dSubTotalTax, dTotalTax FROM TOrder WHERE nOrderSeq = ?", BySales("R0")),
                     "19.99|3.98|3.98;");
        // Order lets the extra fields win, so without this the row would still carry R0 and be
        // taken for the order already imported.
        r["Order ID"] = "R1";
        // With rounding 1 the 0.01 goes to the tax instead: 19.98 + 3.99 = 23.97.
        EXPECT_EQ(Import({Order("R1", r)}, false, 1), 1);
        EXPECT_STREQ(Rows("SELECT dSubTotal, dSubTotalTax, dTotalTax FROM TOrder WHERE nOrderSeq = ?", BySales("R1")),
                     "19.98|3.99|3.99;");
    }
    // Two products, the second without a variation; unpaid and other currencies.
    EXPECT_EQ(Import({Order("T2", exclusive), Order("AW", {{"Order Status", "aWaiting Payment"}}),
                      Order("FX", {{"Exchange Rate", "1.25"}})}),
                 3);
    // The bar parts the products while commas stay inside the names. The line priced 0.00 is
    // stored too, and with no variation the title gets no " - " ending.
    EXPECT_STREQ(Rows("SELECT sItemTitle FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", BySales("T2")),
                 "Mug, large;Free, gift;");
    // The status is written "aWaiting Payment", so it has to be matched whatever its case. Such an
    // order has no payment date.
    EXPECT_STREQ(Rows("SELECT nPaymentStatus, sPaymentDate FROM TOrder WHERE nOrderSeq = ?", BySales("AW")), "6|;");
    // The row still says GBP, but with a rate of 1.25 instead of 1.0 the currency of the settings
    // is stored.
    EXPECT_STREQ(Value("SELECT sCurrency FROM TOrder WHERE nOrderSeq = ?", BySales("FX")), "$");
    // Only paid orders: the unpaid one is left out.
    EXPECT_EQ(Import({Order("AW2", {{"Order Status", "Awaiting Payment"}}), Order("OK2")}, true), 1);
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrder WHERE sSalesNum = 'AW2'"), "0");
}

// A value may hold ", " itself, so cutting at the first comma would give "Tea" for the name. The
// last label has no follower and runs to the end of the text, and a label that is not there gives
// an empty text.
TEST(InterspireProductValueTest, LabelsRunToTheNextProductLabel) {
    const CString product = "Product ID: 5, Product Name: Tea, Earl Grey, Product Unit Price: 2.00";
    EXPECT_STREQ(CInterspireImport::ExtractProductValue(product, "Product Name: "), "Tea, Earl Grey");
    EXPECT_STREQ(CInterspireImport::ExtractProductValue(product, "Product Unit Price: "), "2.00");
    EXPECT_STREQ(CInterspireImport::ExtractProductValue(product, "Product Variation Details: "), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, InterspireImportTest, ALL_ENGINES,
                         EngineName);

}  // namespace
