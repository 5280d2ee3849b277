// Tests of the eBay client's set-up from a connection text, its request
// bodies (escaped values, feedback and tracking rules) and its UTC times.
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbayDefinition.h"
#include "connectors/ebay/EbaySettings.h"

#include "EbayPeer.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"

namespace {

using EbayRequestsTest = WebServiceTest;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Writes both sets so that a test can tell which one a client loaded: false stores the production
// set and true the sandbox one. They differ in application id, certificate and the last value but
// share "dev-guid". The hosts go in as separate registry values. Call this before making the
// client, since the tests expect host and credentials to be in place once the constructor returns.
void SaveBothCredentialSets(const CString& productionHost, const CString& sandboxHost) {
    SaveEbayCredentials(false, {"TarvelloO-prod-1234-5678-9abc-def012345678", "dev-guid", "prod-cert", "Ru-Prod"});
    SaveEbayCredentials(true, {"TarvelloO-sbox-1234-5678-9abc-def012345678", "dev-guid", "sbox-cert", "Ru-Sbox"});
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", productionHost);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "SandboxApiHost", sandboxHost);
}

}  // namespace

TEST_F(EbayRequestsTest, TheConnectionTextChoosesTheCredentialSetAndHost) {
    SaveBothCredentialSets("prod.test:1", "sbox.test:2");
    for (int sandbox : {0, 1}) {
        CString text;
        // The fields are told apart by position alone. The first comes back as site 77, the fourth
        // as the token with its blank and ampersand unchanged, and the fifth as order status 10.
        // The seventh is the one the loop varies: 0 must give "prod.test:1" and "prod-cert", 1
        // must give "sbox.test:2" and "sbox-cert".
        text.Format("#[77][4][2028-06-01][AgAA tok&en][10][1][%d][1][0]", sandbox);
        CEbayApi api(text, false, 1, false);
        EXPECT_EQ(77, api.m_nSiteId);
        EXPECT_EQ("AgAA tok&en", api.m_sToken);
        EXPECT_EQ(sandbox == 1, api.m_bSandbox);
        EXPECT_TRUE(api.m_bOverwriteOrders);
        EXPECT_FALSE(api.m_bSellingManagerUpdates);
        EXPECT_EQ(10, api.m_nOrderStatus);
        EXPECT_EQ(1, api.m_nCustomSkuToUse);
        EXPECT_EQ(sandbox ? "sbox.test:2" : "prod.test:1", api.m_strHost);
        EXPECT_EQ(sandbox ? "sbox-cert" : "prod-cert", api.m_sCertId);
        EXPECT_EQ(sandbox ? "TarvelloO-sbox-1234-5678-9abc-def012345678" : "TarvelloO-prod-1234-5678-9abc-def012345678",
                  api.m_sAppId);
    }
    // A text with missing fields still gives a client, with site 0 and no token.
    CEbayApi empty(CString("#[x]"), false, 1, false);
    EXPECT_EQ(0, empty.m_nSiteId);
    EXPECT_TRUE(empty.m_sToken.IsEmpty());
    EXPECT_FALSE(empty.m_bSandbox);
}

TEST_F(EbayRequestsTest, EveryValueIsEscapedAndPlainValuesStayAsTheyAre) {
    CEbayApi api;
    api.m_sAppId = "app<&>";
    api.m_sToken = "tok\"'";
    CEbayWorkItem item;
    item.ItemId = "110<1>";
    item.TransactionId = "0";
    item.Carrier = "Royal Mail & Co";
    // The number holds a closing tag of its own element. Written unescaped, it would end the
    // element early and leave the request malformed.
    item.TrackingNumber = "AB\"12'</ns1:ShipmentTrackingNumber>";
    item.BuyerId = "buyer&1";
    // The last argument chooses the kind of body: false builds the shipment form, true the
    // feedback form of the same CompleteSale request.
    const std::string sale = api.BuildCompleteSaleRequest(item, "", false);
    // Matching one long run of text also fixes the order of the elements and their line breaks. A
    // transaction id of "0" is a real value here and must be written, not treated as missing.
    EXPECT_TRUE(Has(sale,
                    "<ns1:ItemID>110&lt;1&gt;</ns1:ItemID>\n<ns1:TransactionID>0</ns1:TransactionID>\n"
                    "<ns1:Shipment>\n<ns1:ShipmentTrackingDetails>\n"
                    "<ns1:ShippingCarrierUsed>Royal Mail &amp; Co</ns1:ShippingCarrierUsed>\n"
                    "<ns1:ShipmentTrackingNumber>AB&quot;12&apos;&lt;/ns1:ShipmentTrackingNumber&gt;"
                    "</ns1:ShipmentTrackingNumber>\n</ns1:ShipmentTrackingDetails>\n</ns1:Shipment>\n"
                    "<ns1:Shipped>true</ns1:Shipped>\n</ns1:CompleteSaleRequest>\n"))
        << sale;
    EXPECT_TRUE(Has(sale, "<ns1:AppId>app&lt;&amp;&gt;</ns1:AppId>"));
    EXPECT_TRUE(Has(sale, "<ns1:eBayAuthToken>tok&quot;&apos;</ns1:eBayAuthToken>"));
    // Blanks only: no Shipment lines, still Shipped.
    item.TrackingNumber = "   ";
    const std::string untracked = api.BuildCompleteSaleRequest(item, "", false);
    EXPECT_FALSE(Has(untracked, "Shipment>"));
    EXPECT_TRUE(Has(untracked, "<ns1:Shipped>true</ns1:Shipped>"));
    // Feedback with a comment; without one only the ids.
    const std::string feedback = api.BuildCompleteSaleRequest(item, "Great <buyer>", true);
    EXPECT_TRUE(Has(feedback,
                    "<ns1:FeedbackInfo>\n<ns1:CommentText>Great &lt;buyer&gt;</ns1:CommentText>\n"
                    "<ns1:CommentType>Positive</ns1:CommentType>\n"
                    "<ns1:TargetUser>buyer&amp;1</ns1:TargetUser>\n</ns1:FeedbackInfo>\n"));
    // The two forms do not mix: a feedback body must not mark the item as shipped as well.
    EXPECT_FALSE(Has(feedback, "Shipped"));
    const std::string bare = api.BuildCompleteSaleRequest(item, "", true);
    // The closing tag directly after the transaction id shows that no empty FeedbackInfo block is
    // left behind when there is no comment.
    EXPECT_TRUE(Has(bare, "<ns1:TransactionID>0</ns1:TransactionID>\n</ns1:CompleteSaleRequest>"));

    CEbayWorkItem stock;
    stock.ItemId = "2001";
    stock.StockQty = 7;
    stock.Sku = "MUG & \"CUP\"";
    // The first flag controls the item id and the second the SKU. Below, false for the first drops
    // ItemID, and an empty SKU is left out even though its flag is still true.
    EXPECT_TRUE(Has(api.BuildReviseInventoryStatusRequest(stock, true, true),
                    "<ns1:InventoryStatus>\n<ns1:ItemID>2001</ns1:ItemID>\n<ns1:Quantity>7</ns1:Quantity>\n"
                    "<ns1:SKU>MUG &amp; &quot;CUP&quot;</ns1:SKU>\n</ns1:InventoryStatus>\n"));
    const std::string skuOnly = api.BuildReviseInventoryStatusRequest(stock, false, true);
    EXPECT_FALSE(Has(skuOnly, "ItemID"));
    stock.Sku.clear();
    EXPECT_FALSE(Has(api.BuildReviseInventoryStatusRequest(stock, true, true), "SKU"));
    // Each bracketed part of the list becomes an SKU element of its own and is escaped separately,
    // so "[A&B][C]" gives "A&amp;B" and then "C".
    EXPECT_TRUE(Has(api.BuildGetSellerListRequest(2, true, "[A&B][C]"),
                    "<ns1:SKUArray>\n<ns1:SKU>A&amp;B</ns1:SKU>\n<ns1:SKU>C</ns1:SKU>\n</ns1:SKUArray>\n"));
    EXPECT_TRUE(Has(api.BuildGetSellingManagerSaleRecordRequest("1-2&3"), "<ns1:OrderID>1-2&amp;3</ns1:OrderID>"));
    EXPECT_TRUE(Has(api.BuildGetItemRequest("99"),
                    "<ns1:ItemID>99</ns1:ItemID>\n"
                    "<ns1:IncludeItemSpecifics>true</ns1:IncludeItemSpecifics>\n"));
    EXPECT_TRUE(Has(api.BuildGeteBayDetailsRequest(),
                    "<ns1:DetailName>ShippingCarrierDetails</ns1:DetailName>\n"
                    "<ns1:DetailName>ShippingServiceDetails</ns1:DetailName>\n</ns1:GeteBayDetailsRequest>\n"));
    EXPECT_EQ("plain text 123", EscapeXmlEntities("plain text 123"));
}

TEST_F(EbayRequestsTest, SellerListBodiesCarryTheirSelectorsAndTheUtcWindow) {
    CEbayApi api;
    // The setting has to be written before the body is built, because the length of the time
    // window checked below depends on it.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayDaysToRetrieve", 0);
    const std::string stock = api.BuildGetSellerListRequest(3, true, "");
    EXPECT_TRUE(Has(stock,
                    "<ns1:GetSellerListRequest>\n<ns1:DetailLevel>ItemReturnDescription</ns1:DetailLevel>\n"
                    "<ns1:GranularityLevel>Fine</ns1:GranularityLevel>\n"
                    "<ns1:OutputSelector>ItemArray.Item.ItemID</ns1:OutputSelector>\n"));
    // ErrorLanguage straight after the Quantity selector shows that Quantity is the last selector
    // of the stock form.
    EXPECT_TRUE(Has(stock,
                    "<ns1:OutputSelector>ItemArray.Item.Quantity</ns1:OutputSelector>\n"
                    "<ns1:ErrorLanguage>en_US</ns1:ErrorLanguage>\n"));
    EXPECT_TRUE(Has(stock,
                    "<ns1:IncludeVariations>true</ns1:IncludeVariations>\n<ns1:Pagination>\n"
                    "<ns1:EntriesPerPage>100</ns1:EntriesPerPage>\n<ns1:PageNumber>3</ns1:PageNumber>\n"));
    // An empty SKU list must leave out the whole array, not send an empty one.
    EXPECT_FALSE(Has(stock, "SKUArray"));
    // The window is read back out of the finished body, so this checks the times as they are sent.
    // One day is 24 * 60 * 60 = 86400 seconds.
    const time_t from = CEbayApi::ParseEbayTime(CEbayPeer::FirstValue(stock, "EndTimeFrom").c_str());
    const time_t to = CEbayApi::ParseEbayTime(CEbayPeer::FirstValue(stock, "EndTimeTo").c_str());
    EXPECT_EQ(86400, to - from);  // below 2 days counts as 1
    // The window starts at the present and runs forward, as it selects listings by when they end.
    // The builder and the test read the clock separately, hence the few seconds of slack.
    EXPECT_LE(std::abs(from - time(nullptr)), 5);
    const std::string full = api.BuildGetSellerListRequest(1, false, "");
    // With false as the second argument the body asks for full listings: no DetailLevel, but
    // selectors for the item's and the seller's site.
    EXPECT_FALSE(Has(full, "DetailLevel"));
    EXPECT_TRUE(Has(full,
                    "<ns1:OutputSelector>ItemArray.Item.Site</ns1:OutputSelector>\n"
                    "<ns1:OutputSelector>Seller.Site</ns1:OutputSelector>\n"));
}

TEST_F(EbayRequestsTest, TimesAreWrittenAndReadAsUtcWhateverTheZone) {
    const char* savedZone = getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid after the setenv
    // calls below.
    const std::string saved = savedZone ? savedZone : "";
    for (const char* zone : {"UTC", "Europe/London", "America/New_York", "Asia/Tokyo"}) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value. A conversion that wrongly used local time
        // would then show: in Tokyo it would be nine hours, or 32400 seconds, out.
        tzset();
        // 2024-07-05T14:07:09Z, in summer time where there is one.
        EXPECT_EQ(1720188429, CEbayApi::ParseEbayTime("2024-07-05T14:07:09.000Z")) << zone;
        EXPECT_EQ(1720188429, CEbayApi::ParseEbayTime("2024-07-05T14:07:09Z")) << zone;
        EXPECT_EQ("2024-07-05T14:07:09Z", CEbayApi::FormatEbayTime(1720188429)) << zone;
        EXPECT_EQ("1970-01-01T00:00:00Z", CEbayApi::FormatEbayTime(0)) << zone;
    }
    // The zone belongs to the whole process, so it is put back for the tests that follow. A
    // variable that was not set is removed again, not set to an empty text.
    if (savedZone) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // Empty text reads as 0, the same number as 1970-01-01T00:00:00Z, so a caller can't tell the
    // two apart by the result.
    EXPECT_EQ(0, CEbayApi::ParseEbayTime(""));
    EXPECT_EQ("", CEbayApi::FormatEbayTime(-1));
}

// The usual "YYYY-MM-DDTHH:MM:SS.sssZ" is read on a short road; it must give what
// the pieces give (a "Z" straight after the seconds takes the long road).
TEST_F(EbayRequestsTest, UsualTimesReadAsTheirPieces) {
    // Many of these are out of range on purpose, as timegm carries the excess over. Day 31 January
    // at 99:99:99 becomes 4 February 04:40:39, 29 February 2100 becomes 1 March, and month 00 of
    // 2024 is December 2023. In the last one, atoi stops at the "x" and gives 9 seconds.
    for (const char* time : {"2024-07-05T14:07:09", "0000-01-01T00:00:00", "1969-12-31T23:59:59",
                             "1970-01-01T00:00:00", "2024-02-29T12:00:00", "2100-02-29T00:00:00",
                             "2000-02-29T23:59:60", "2024-01-00T00:00:00", "2024-01-31T99:99:99",
                             "2024-00-10T01:02:03", "2024-13-01T01:02:03", "2024-12-31T24:00:00",
                             "1600-03-01T00:00:00", "9999-12-31T23:59:59", "2024-07-05T14:07:9x"}) {
        const std::string text = time;
        struct tm pieces {};
        // struct tm counts years from 1900 and months from 0, so "2024-07" is stored as 124 and 6.
        pieces.tm_year = atoi(text.substr(0, 4).c_str()) - 1900;
        pieces.tm_mon = atoi(text.substr(5, 2).c_str()) - 1;
        pieces.tm_mday = atoi(text.substr(8, 2).c_str());
        pieces.tm_hour = atoi(text.substr(11, 2).c_str());
        pieces.tm_min = atoi(text.substr(14, 2).c_str());
        pieces.tm_sec = atoi(text.substr(17, 2).c_str());
        const time_t expected = timegm(&pieces);
        EXPECT_EQ(expected, CEbayApi::ParseEbayTime((text + ".000Z").c_str())) << text;
        EXPECT_EQ(expected, CEbayApi::ParseEbayTime(text.c_str())) << text;
        EXPECT_EQ(expected, CEbayApi::ParseEbayTime((text + "Z").c_str())) << text;
    }
}

TEST_F(EbayRequestsTest, CredentialsStayOutOfTheCallLogs) {
    CEbayPeer peer;
    SaveBothCredentialSets(peer.Start(), "sbox.test:2");
    CEbayApi api(CString("#[3][0][x][AgAAAA**secret-token**][5][0][0][0][0]"), false, 0, false);
    std::string reply;
    // These two checks stop the test on failure, because taking the first recorded call below
    // would read past the end of an empty list.
    ASSERT_TRUE(api.SendCall("GeteBayDetails", api.BuildGeteBayDetailsRequest(), reply));
    ASSERT_EQ(1, peer.Count("GeteBayDetails"));
    const CEbayPeer::Call call = peer.Calls()[0];
    EXPECT_EQ("3", call.siteId);
    EXPECT_EQ("\"\"", call.soapAction);
    // The token must really have been sent; otherwise its absence from the logs would prove
    // nothing.
    EXPECT_TRUE(Has(call.body, "AgAAAA**secret-token**"));
    // The log is closed before it is read back. An entry not yet written out would let the checks
    // for absent text pass for the wrong reason.
    theLog.CloseFile();
    for (const char* file : {"EbaySent.xml", "EbayReceived.xml", "VantorelLog.txt"}) {
        const std::string text = ProgramFile(file);
        for (const char* secret : {"secret-token", "prod-cert", "TarvelloO-prod", "dev-guid"})
            EXPECT_FALSE(Has(text, secret)) << file << " holds " << secret;
    }
    // Shows that the request was logged, so the secrets are not missing merely because the file is
    // empty.
    EXPECT_TRUE(Has(ProgramFile("EbaySent.xml"), "<ns1:GeteBayDetailsRequest>"));
    // A second client starts the logs afresh.
    CEbayApi second(CString("#[3][0][x][t][5][0][0][0][0]"), false, 0, false);
    // Making the client is enough for this; no call is sent through it before the check.
    EXPECT_FALSE(WaitForFile(GetProgramFilePath("EbaySent.xml"), 1, 0));
}

TEST_F(EbayRequestsTest, AnUntrustedCertificateIsRefused) {
    CEbayPeer peer;
    SaveBothCredentialSets(peer.Start(), "sbox.test:2");
    NetSetCaBundle("");
    CEbayApi api(CString("#[3][0][x][t][5][0][0][0][0]"), false, 0, false);
    std::string reply;
    EXPECT_FALSE(api.SendCall("GeteBayDetails", api.BuildGeteBayDetailsRequest(), reply));
    // The refusal has to come before the request goes out: the peer has recorded no call, so no
    // token reached it.
    EXPECT_EQ(0, peer.Count("GeteBayDetails"));
    EXPECT_TRUE(Has(reply, "12175")) << reply;
    theLog.CloseFile();
    const std::string log = ProgramFile("VantorelLog.txt");
    EXPECT_TRUE(Has(log, "Can't connect to Ebay"));
    // The failure path writes its own log lines, and these must leave out the application id too.
    EXPECT_FALSE(Has(log, "TarvelloO-prod")) << log;
}
