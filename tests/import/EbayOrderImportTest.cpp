// The eBay sales-record reader on both engines: an English export with its
// header names, information and seller lines, a one-line order's tax split, a
// several-line order with a variation, a cancellation and no second copy.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../database/HelperSite.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "import/EbayOrderImport.h"

namespace {

// The export's header, with the names an export uses where they differ.
const char kHeader[] =
    "Sales record number,User ID,Buyer Full Name,Buyer Phone Number,Buyer Email,Buyer Address 1,Buyer Address 2,"
    "Buyer City,Buyer County,Buyer Postcode,Buyer Country,Item Number,Item Title,Custom Label,Quantity,Sale Price,"
    "Included VAT Rate,Postage and Handling,Insurance,Total Price,Payment Method,Sale Date,Checkout Date,Paid on Date,"
    "Dispatch Date,Invoice date,Invoice number,Feedback left,Feedback received,Notes to yourself,Listed On,Sold On,"
    "PayPal Transaction ID,Postage Service,Transaction ID,Order ID,Private Notes,Variation Details,Product Reference "
    "ID,Click and Collect,Click and Collect Reference #,Post To Address 1,Post To Address 2,Post To City,Post To "
    "County,Post To Postcode,Post To Country,Global Shipping Programme,Global Shipping Reference "
    "ID,ShipmentTrackingNumber,eBay Plus,Post to Name,CancelStatus,eBay collected tax,eBay Collected Tax included in "
    "total,Seller collected tax,eBay reference name,eBay reference value";

using Row = std::map<int, std::string>;

std::string Line(const Row& row) {
    std::string text;
    for (int column = 1; column <= 58; ++column) {
        auto it = row.find(column);
        text += "\"" + (it == row.end() ? std::string() : it->second) + "\",";
    }
    return text + "\r\n";
}

Row Buyer(const std::string& key) {
    return {{1, key},
            {2, "buyer" + key},
            {3, "Zo\xC3\xAB M\xC3\xBCller"},
            {6,
             "1 Stra\xC3\x9F"
             "e"},
            {8, "Bath"},
            {10, "BA1 1AA"},
            {11, "United Kingdom"},
            {17, "20%"},
            {21, "PayPal"},
            {22, "05-Mar-24-14:00:00"}};
}

std::string FileText() {
    std::string text = "\"3 record(s) downloaded\"\r\n" + std::string(kHeader) + "\r\n";
    // A one-line order: 3 at 10.00 with 5.00 postage, paid.
    Row one = Buyer("101");
    one.insert({{12, "5550001"},
                {13, "Tea"},
                {14, "SKU-T"},
                {15, "3"},
                {16,
                 "\xC2\xA3"
                 "10.00"},
                {18,
                 "\xC2\xA3"
                 "5.00"},
                {19,
                 "\xC2\xA3"
                 "0.00"},
                {20,
                 "\xC2\xA3"
                 "35.00"},
                {24, "05-Mar-24-14:07:09"},
                {35, "T1"}});
    text += Line(one);
    // A several-line order: the summary, then its items; unpaid, cancelled, an insurance the total does not hold.
    Row summary = Buyer("102");
    summary.insert({{15, "2"},
                    {16,
                     "\xC2\xA3"
                     "30.00"},
                    {18,
                     "\xC2\xA3"
                     "0.00"},
                    {19,
                     "\xC2\xA3"
                     "2.00"},
                    {20,
                     "\xC2\xA3"
                     "30.00"},
                    {53, "CancelComplete"}});
    text += Line(summary);
    text += Line({{1, "102"},
                  {12, "5550002"},
                  {13, "Mug [Blue]"},
                  {14, "SKU-M"},
                  {15, "1"},
                  {16,
                   "\xC2\xA3"
                   "10.00"},
                  {35, "T2"},
                  {38, "[Colour:Red]"}});
    text += Line({{1, "102"},
                  {12, "5550003"},
                  {13, "Pot, \"large\""},
                  {14, "SKU-P"},
                  {15, "1"},
                  {16,
                   "\xC2\xA3"
                   "20.00"},
                  {35, "T3"}});
    return text + "Seller ID : tea-shop\r\n";
}

class EbayOrderImportTest : public HelperSiteTest {
protected:
    long Import() {
        const CString folder = Home() + "ebay exports/";
        EXPECT_TRUE(MakeFolders(folder));
        const CString path = folder + "sales records.csv";
        WriteWholeFile(path, FileText());
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        settings.dVatRate = 0;
        CEbayOrderImport converter(path, settings);
        EXPECT_TRUE(converter.ProcessFile());
        return converter.GetOrderCount();
    }
    CDBParams BySales(const char* salesNum) {
        return {BoundLong(atol(Value("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(salesNum)})))};
    }
};

TEST_P(EbayOrderImportTest, AnExportsOrdersWithTheirTaxLinesAndCancellationAndNoSecondCopy) {
    SKIP_HELPER_SITE();
    CLogToFileScope logToFile(theLog);
    EXPECT_EQ(Import(), 2);
    const CDBParams one = BySales("101");
    EXPECT_STREQ(Rows("SELECT dSubTotal, dSubTotalTax, dTotalPnP, dGrandTotal, nPaymentStatus, sOrderDate, "
                      "sPaymentDate, sListedOn, nTotalItems FROM TOrder WHERE nOrderSeq = ?",
                      one),
                 "25|5|5|35|10|2024/03/05 14:00|2024/03/05 14:07|tea-shop|3;");
    EXPECT_STREQ(Rows("SELECT sItemID, sSKU, nQty, dPrice, dTotal, dTax, dVAT, sTransID FROM TOrderLine WHERE "
                      "nOrderSeq = ?",
                      one),
                 "5550001|SKU-T|3|8.33|25|5|20|T1;");
    EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, c.sBuyerID FROM TOrder o, TCustomer c WHERE c.nCustSeq = "
                      "o.nInvoiceSeq AND o.nOrderSeq = ?",
                      one),
                 "Zo\xC3\xAB M\xC3\xBCller|1 Stra\xC3\x9F"
                 "e|buyer101;");
    const CDBParams two = BySales("102");
    EXPECT_STREQ(Rows("SELECT dInsurance, dGrandTotal, nPaymentStatus, nShippedStatus, nTotalItems FROM TOrder "
                      "WHERE nOrderSeq = ?",
                      two),
                 "0|30|6|8|2;");
    EXPECT_STREQ(Rows("SELECT sItemTitle, sSKU, nQty FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", two),
                 "Mug [Colour:Red]|SKU-M|1;Pot, \"large\"|SKU-P|1;");
    EXPECT_EQ(atof(Value("SELECT SUM(dTotal + dTax) FROM TOrderLine WHERE nOrderSeq = ?", two)), 30.0);
    const std::string log = LogText();
    EXPECT_NE(log.find("Cancellation found : CancelComplete"), std::string::npos);
    EXPECT_NE(log.find("2 items successfully processed. 2 lines removed"), std::string::npos);
    // A second import of the same file adds nothing.
    const CString orders = Value("SELECT COUNT(*) FROM TOrder"), lines = Value("SELECT COUNT(*) FROM TOrderLine");
    EXPECT_EQ(Import(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TOrder"), orders);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TOrderLine"), lines);
}

INSTANTIATE_TEST_SUITE_P(Engines, EbayOrderImportTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
