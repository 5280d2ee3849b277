// The sales-record file the eBay client writes from its orders, read back by the
// eBay order file import on both engines: line breaks and commas in values, the
// postage service's description, an amount with its currency code in front, and
// no second copy when the file is imported again.
#include <gtest/gtest.h>

#include <string>

#include "../database/HelperSite.h"
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbayShippingLookup.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "import/EbayOrderImport.h"
#include "platform/File.h"

namespace {

// Fills in what the test orders have in common. Amounts, postage service, buyer message and lines
// are left for the caller to set.
CEbayOrder Order(int number, const char* currency, const char* buyer) {
    CEbayOrder o;
    o.m_nSalesRecordNumber = number;
    o.m_sCurrency = currency;
    o.m_sBuyerUserID = buyer;
    o.m_sSellerUserID = "shop-uk";
    o.m_sPaymentMethod = "PayPal";
    o.m_tCreatedTime = 1709647629;
    o.m_tPaidTime = 1709647700;
    o.m_sCancelStatus = "NotApplicable";
    o.m_shippingAddress.m_sName = "Zo\xC3\xAB M\xC3\xBCller";
    // The literal is in two pieces because a hex escape takes in every hex digit after it: written
    // as one, the e of "e 5" would be read as part of \x9F.
    o.m_shippingAddress.m_sStreet1 =
        "Stra\xC3\x9F"
        "e 5";
    o.m_shippingAddress.m_sCityName = "Bath";
    o.m_shippingAddress.m_sPostalCode = "BA1 1AA";
    o.m_shippingAddress.m_sCountry = "United Kingdom";
    return o;
}

// The ids are derived: item 110-1 of order 9001 gets the transaction id 110-1-T and the order id
// O-9001. The order's sales record number must therefore be set before its lines are made.
CEbayTransaction Line(const char* item, const char* title, int quantity, double price, const CEbayOrder& o) {
    CEbayTransaction l;
    l.m_sOrderLineItemID = item;
    l.m_sTitle = title;
    l.m_nQuantityPurchased = quantity;
    l.m_dTransactionPrice = price;
    l.m_sTransactionID = CString(item) + "-T";
    l.m_sOrderID = CString("O-") + CString(std::to_string(o.m_nSalesRecordNumber).c_str());
    return l;
}

class EbaySalesRecordRoundTripTest : public HelperSiteTest {
protected:
    // The list of shipping services outlives the test, so the entry added there is removed here,
    // or later tests would see it.
    void TearDown() override {
        EbayShippingServices().clear();
        HelperSiteTest::TearDown();
    }
    // Imports through the fixture's own connection and returns the number of orders added. The
    // result is checked with EXPECT because an ASSERT cannot stand in a function that returns a
    // value.
    long Import(const CString& path) {
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        CEbayOrderImport converter(path, settings);
        EXPECT_TRUE(converter.ProcessFile());
        return converter.GetOrderCount();
    }
    // Turns a sales number into the order's sequence number, packed as the single parameter the
    // later queries bind.
    CDBParams BySales(const char* salesNum) {
        return {BoundLong(atol(Value("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(salesNum)})))};
    }
};

TEST_P(EbaySalesRecordRoundTripTest, TheWrittenFileImportsEachOrderOnceWithItsValues) {
    SKIP_HELPER_SITE();
    CLogToFileScope logToFile(theLog);
    // Pairs the description with the service code. The kettle's code is in the list and is
    // expected back as its description; JP_Courier is not in it and comes back unchanged.
    EbayShippingServices().push_back({"Royal Mail 1st Class", "UK_RoyalMailFirstClass"});
    CEbayApi api;
    CEbayOrder kettle = Order(9001, "GBP", "buyer-a");
    // The amounts include the tax: at 20 percent the subtotal of 30 is stored as 30 / 1.2 = 25 net
    // and 5 tax.
    kettle.m_fSalesTaxPercent = 20;
    kettle.m_dShippingServiceCost = 3.5;
    kettle.m_dSubtotal = 30;
    kettle.m_dTotal = 33.5;
    kettle.m_sShippingService = "UK_RoyalMailFirstClass";
    kettle.m_sBuyerCheckoutMessage = "Ring twice\r\nthen wait";
    // The reference expected in the notes is the part before the space, eCP:ABC123.
    kettle.m_shippingAddress.m_sStreet2 = "eCP:ABC123 Locker";
    kettle.m_lines.push_back(Line("110-1", "Kettle, \"steel\"", 2, 15, kettle));
    api.m_orders.push_back(kettle);
    CEbayOrder fans = Order(9002, "JPY", "buyer-b");
    fans.m_dShippingServiceCost = 30;
    fans.m_dSubtotal = 600;
    fans.m_dTotal = 630;
    fans.m_sShippingService = "JP_Courier";
    // The prices add up to the subtotal of 600, and with 30 postage to the total of 630.
    for (auto [item, price] : {std::pair<const char*, double>{"120", 100}, {"121", 200}, {"122", 300}})
        fans.m_lines.push_back(Line(item, "Fan", 1, price, fans));
    api.m_orders.push_back(fans);

    const CString path = Home() + "ebay orders/EbayOrders.csv";
    ASSERT_TRUE(MakeFolders(Home() + "ebay orders/"));
    ASSERT_EQ(api.WriteSalesRecordFile(path.str()), 0);
    ASSERT_EQ(api.AddSellerLine(path.str()), 0);
    // Header, one line, a summary and three lines, the seller: the line break stayed inside its field.
    const std::string text = ReadWholeFile(path);
    size_t records = 0;
    // Steps two characters on, past the pair just found. Had the buyer's message kept its line
    // break, the count would be 8.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++records;
    EXPECT_EQ(records, 7u);
    EXPECT_NE(text.find("\"JPY300.00\""), std::string::npos);

    EXPECT_EQ(Import(path), 2);
    const CDBParams one = BySales("9001");
    EXPECT_STREQ(Rows("SELECT dSubTotal, dSubTotalTax, dTotalPnP, dGrandTotal, sPostalService, sListedOn, "
                      "nTotalItems, mNotes FROM TOrder WHERE nOrderSeq = ?",
                      one),
                 "25|5|3.5|33.5|Royal Mail 1st Class|shop-uk|2|Ring twice  then wait"
                 "Click and Collect Reference # : eCP:ABC123;");
    // The comma became a space and the double quotes apostrophes, and the item id is the part
    // before the dash.
    EXPECT_STREQ(Rows("SELECT sItemID, sItemTitle, nQty, dTotal, dTax FROM TOrderLine WHERE nOrderSeq = ?", one),
                 "110|Kettle  'steel'|2|25|5;");
    const CDBParams two = BySales("9002");
    EXPECT_STREQ(Rows("SELECT dGrandTotal, dSubTotal, dTotalPnP, sPostalService FROM TOrder WHERE nOrderSeq = ?", two),
                 "630|600|30|JP_Courier;");
    // Postage is shared evenly, 30 / 3 = 10 a line; a split by price would give 5, 10 and 15.
    EXPECT_STREQ(Rows("SELECT dTotal, dPnP FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", two),
                 "100|10;200|10;300|10;");
    // Imported again, nothing is added.
    const CString counts = Value("SELECT COUNT(*) FROM TOrder") + "/" + Value("SELECT COUNT(*) FROM TOrderLine");
    ASSERT_EQ(api.WriteSalesRecordFile(path.str()), 0);
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TOrder") + "/" + Value("SELECT COUNT(*) FROM TOrderLine"), counts);
}

TEST(EbaySalesRecordWriter, AFileThatCannotBeMadeGives51AndNoFile) {
    CEbayApi api;
    const std::string path = "/nonexistent folder/EbayOrders.csv";
    EXPECT_EQ(api.WriteSalesRecordFile(path), 51);
    EXPECT_FALSE(PathFileExists(path.c_str()));
    // Each line break character becomes a space of its own, so \r\n gives two, and the closing
    // quote is followed by the field's comma.
    EXPECT_EQ(CEbayApi::QuoteSalesRecordField("two\r\nlines\n", false), "\"two  lines \",");
}

INSTANTIATE_TEST_SUITE_P(Engines, EbaySalesRecordRoundTripTest, ALL_ENGINES,
                         EngineName);

}  // namespace
