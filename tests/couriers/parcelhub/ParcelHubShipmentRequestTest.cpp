// The ParcelHub Shipment document, byte for byte: the services query, the
// booking with its service, setup mode, the declared value marker, the cuts
// and the texts that must stay well-formed XML.
#include <gtest/gtest.h>

#include "couriers/framework/CourierBase.h"
#include "couriers/parcelhub/ParcelHubShipmentRequest.h"

namespace {

// Texts as the courier base leaves them: entity-encoded, e-mails and codes not.
ShipmentDetails SampleShipment() {
    // The fixture behind each expected document in these tests: kAddresses, kDelivery and Tail
    // spell out the output for exactly these values, so a change here must be carried into them.
    ShipmentDetails d;
    // The expected CollectionDate is the day of this instant.
    d.collectionTime = 1720000000;  // 2024-07-03 09:46:40 UTC
    // The county and the country's full name never reach the document: the expected Country
    // element holds the code GB, and no element carries "West Yorkshire".
    d.collectionAddress = {"Tarvello Ltd.",  "Unit 1",  "Mill Road",      "",   "Bradford",
                           "West Yorkshire", "BD1 1AA", "United Kingdom", "GB", ""};
    d.collectionContact = {"Ann O&#39;Brien", "0113 496 0000", "", "", "", "ann@tarvello.example"};
    // Company and second address line are blank on purpose. The expected text still has
    // `<CompanyName></CompanyName>` and `<Address2></Address2>`, so empty values give empty
    // elements, not missing ones.
    d.deliveryAddress = {"", "1 High St", "", "", "Leeds", "", "LS1 1AA", "United Kingdom", "GB", ""};
    d.deliveryContact = {"Zoe Muller", "0700", "", "", "", "zoe.m@example.com"};
    d.description = "Mug";
    d.reference = "S-1";
    // Weight is written with four decimals: 1.5 becomes 1.5000.
    d.weight = 1.5;
    // Sizes lose their fraction and are not rounded: width 20.9 gives 20, and depth 10.99 gives
    // 10, which goes out as Length.
    d.width = 20.9;
    d.height = 30;
    d.depth = 10.99;
    d.orderValue = 10;
    return d;
}

// Stops just after the opening DeliveryAddress tag, so a test can append either kDelivery or the
// sender's own lines. The comparison is by bytes, so the CRLF ends and the single space before
// `</CollectionDetails>` count too.
const char kAddresses[] =
    "<Shipment xmlns=\"http://api.parcelhub.example/schemas/api/parcelhub-api-v0.4.xsd\">\r\n"
    "<CollectionDetails>\r\n"
    "<CollectionDate>2024-07-03</CollectionDate>\r\n"
    "<CollectionReadyTime>10:00:00</CollectionReadyTime>\r\n"
    "<LocationCloseTime>19:00:00</LocationCloseTime>\r\n"
    " </CollectionDetails>\r\n"
    "<CollectionAddress>\r\n"
    "<ContactName>Ann O&#39;Brien</ContactName>\r\n"
    "<CompanyName>Tarvello Ltd.</CompanyName>\r\n"
    "<Email>ann@tarvello.example</Email>\r\n"
    "<Phone>0113 496 0000</Phone>\r\n"
    "<Address1>Unit 1</Address1>\r\n"
    "<Address2>Mill Road</Address2>\r\n"
    "<City>Bradford</City>\r\n"
    "<Postcode>BD1 1AA</Postcode>\r\n"
    "<Country>GB</Country>\r\n"
    "</CollectionAddress>\r\n"
    "<DeliveryAddress>\r\n";

const char kDelivery[] =
    "<ContactName>Zoe Muller</ContactName>\r\n"
    "<CompanyName></CompanyName>\r\n"
    "<Email>zoe.m@example.com</Email>\r\n"
    "<Phone>0700</Phone>\r\n"
    "<Address1>1 High St</Address1>\r\n"
    "<Address2></Address2>\r\n"
    "<City>Leeds</City>\r\n"
    "<Postcode>LS1 1AA</Postcode>\r\n"
    "<Country>GB</Country>\r\n";

// Builds everything after the delivery lines but leaves Shipment open, because a booking puts its
// ServiceInfo block before the closing tag. The description is inserted twice, as
// ContentsDescription and as Contents; the sizes and weight are fixed to those of SampleShipment.
std::string Tail(const char* reference, const char* description, const char* value) {
    return std::string("</DeliveryAddress>\r\n<Reference1>") + reference + "</Reference1>\r\n<ContentsDescription>" +
           description +
           "</ContentsDescription>\r\n<Packages>\r\n<Package>\r\n<PackageType>Parcel</PackageType>\r\n"
           "<Dimensions>\r\n<Length>10</Length>\r\n<Width>20</Width>\r\n<Height>30</Height>\r\n</Dimensions>\r\n"
           "<Weight>1.5000</Weight>\r\n<Value Currency=\"GBP\">" +
           value + "</Value>\r\n<Contents>" + description +
           "</Contents>\r\n</Package>\r\n</Packages>\r\n<Enhancements />\r\n<ShipmentTags />\r\n";
}

// The same shipment is built twice. With an empty service and customer id the document ends after
// ShipmentTags; with both given, the only difference is the added ServiceInfo block.
TEST(ParcelHubShipmentRequestTest, ServicesQueryAndBookingByteForByte) {
    ShipmentDetails d = SampleShipment();
    std::string query = BuildParcelHubShipment(d, "", "", false);
    EXPECT_EQ(query, std::string(kAddresses) + kDelivery + Tail("S-1", "Mug", "10.00") + "</Shipment>\r\n");

    // The service text holds two bracketed parts, provider first: "[7][DPD-NEXT]" gives
    // ServiceProviderId 7 and ServiceId DPD-NEXT. The document writes them in the opposite order.
    std::string booking = BuildParcelHubShipment(d, "[7][DPD-NEXT]", "UID-1", false);
    EXPECT_EQ(booking,
              std::string(kAddresses) + kDelivery + Tail("S-1", "Mug", "10.00") +
                  "<ServiceInfo>\r\n<ServiceId>DPD-NEXT</ServiceId>\r\n<ServiceProviderId>7</ServiceProviderId>"
                  "\r\n<ServiceCustomerUID>UID-1</ServiceCustomerUID>\r\n</ServiceInfo>\r\n</Shipment>\r\n");
}

TEST(ParcelHubShipmentRequestTest, SetupSendsTheSenderAsDeliveryWithGoodsAnd1234) {
    ShipmentDetails d = SampleShipment();
    // This marker would declare 99 in an ordinary request. Setup mode must ignore it along with
    // the text: the value stays at the order's 10.00, the contents are "goods" and the reference
    // is "1234", not "S-1".
    d.description = "TOTAL=&#123;99&#125;Ignored";
    std::string setup = BuildParcelHubShipment(d, "", "", true);
    std::string sender(kAddresses);
    // Cuts the sender's lines out of kAddresses, from ContactName up to the closing
    // CollectionAddress tag, CRLFs included. Setup mode has to repeat exactly these bytes inside
    // DeliveryAddress, so the expectation follows any change to the sender.
    std::string senderLines = sender.substr(sender.find("<ContactName>"));
    senderLines = senderLines.substr(0, senderLines.find("</CollectionAddress>"));
    EXPECT_EQ(setup, std::string(kAddresses) + senderLines + Tail("1234", "goods", "10.00") + "</Shipment>\r\n");
}

TEST(ParcelHubShipmentRequestTest, DescriptionReferenceAndValueCases) {
    // Each row gives the three inputs and the text wanted for each in the XML. Limits are 20
    // characters for the description and 10 for the reference, and an entity such as &#38; counts
    // as one. "AB&#38;CDEFGHIJ" is 11 characters, so only the J goes; nineteen digits plus &#8364;
    // make exactly 20 and stay whole. In the last row 21 two-byte characters become 20, that is 40
    // bytes and not 20.
    struct Case {
        const char* description;
        const char* reference;
        double orderValue;
        const char* wantDescription;
        const char* wantReference;
        const char* wantValue;
    } cases[] = {
        // The marker gives the declared value and leaves the description.
        {"TOTAL=&#123;25&#125;Books", "S-1", 10, "Books", "S-1", "25.00"},
        // A marker of 0 or without its end: the order value; the text unchanged.
        {"TOTAL=&#123;0&#125;Books", "S-1", 10, "Books", "S-1", "10.00"},
        {"TOTAL=&#123;25 Books", "S-1", 10, "TOTAL=&#123;25 Books", "S-1", "10.00"},
        // 30 characters: the first 20; a reference of 12: the first 10.
        {"abcdefghijklmnopqrstuvwxyz0123", "ABCDEFGHIJKL", 10, "abcdefghijklmnopqrst", "ABCDEFGHIJ", "10.00"},
        // An entity counts as one character and is never cut.
        {"Tea &#38; Coffee Mugs, boxed", "AB&#38;CDEFGHIJ", 7.5, "Tea &#38; Coffee Mugs, b", "AB&#38;CDEFGHI", "7.50"},
        {"1234567890123456789&#8364;", "123456789&#163;", 7.5, "1234567890123456789&#8364;", "123456789&#163;", "7.50"},
        // UTF-8 that the base left (no transliteration) is cut by characters.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "S", 1,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "S", "1.00"},
    };
    for (const Case& c : cases) {
        // A fresh sample for each row keeps one row's texts out of the next.
        ShipmentDetails d = SampleShipment();
        d.description = c.description;
        d.reference = c.reference;
        d.orderValue = c.orderValue;
        // Setup mode must be off here, since it would replace the description and reference under
        // test with fixed texts.
        std::string xml = BuildParcelHubShipment(d, "", "", false);
        EXPECT_NE(xml.find(std::string("<ContentsDescription>") + c.wantDescription + "</ContentsDescription>"),
                  std::string::npos)
            << c.description << "\n"
            << xml;
        // The description is written in two places, and both must carry the same cut text without
        // the marker.
        EXPECT_NE(xml.find(std::string("<Contents>") + c.wantDescription + "</Contents>"), std::string::npos)
            << c.description;
        EXPECT_NE(xml.find(std::string("<Reference1>") + c.wantReference + "</Reference1>"), std::string::npos)
            << c.reference;
        EXPECT_NE(xml.find(std::string("<Value Currency=\"GBP\">") + c.wantValue + "</Value>"), std::string::npos)
            << c.description;
    }
}

// Covers both kinds of input in one document: text that already holds entities must pass
// unchanged, while bare markup characters must be escaped, or the XML would not parse.
TEST(ParcelHubShipmentRequestTest, TextsTheBaseDidNotEncodeAreEscapedOnce) {
    ShipmentDetails d = SampleShipment();
    // Encoded by the base: stays as it is.
    d.collectionAddress.company = "Smith &#38; Sons &#60;UK&#62;";
    // Not encoded by the base (e-mail, codes, a service customer id).
    d.deliveryContact.email = "a&b<c>@example.com";
    d.deliveryAddress.countryCode = "G&B";
    // The customer id mixes both kinds: in "U&ID&amp;" the first ampersand is bare and becomes
    // &amp;, while the second already starts an entity and is kept, giving "U&amp;ID&amp;".
    std::string xml = BuildParcelHubShipment(d, "[P&1][S<2]", "U&ID&amp;", false);
    EXPECT_NE(xml.find("<CompanyName>Smith &#38; Sons &#60;UK&#62;</CompanyName>"), std::string::npos);
    EXPECT_NE(xml.find("<Email>a&amp;b&lt;c&gt;@example.com</Email>"), std::string::npos);
    EXPECT_NE(xml.find("<Country>G&amp;B</Country>"), std::string::npos);
    EXPECT_NE(xml.find("<ServiceId>S&lt;2</ServiceId>"), std::string::npos);
    EXPECT_NE(xml.find("<ServiceProviderId>P&amp;1</ServiceProviderId>"), std::string::npos);
    EXPECT_NE(xml.find("<ServiceCustomerUID>U&amp;ID&amp;</ServiceCustomerUID>"), std::string::npos);
    // Escaping a numeric entity a second time would turn &#38; into &amp;#38;, so this sequence
    // must not occur anywhere in the document, the contact name O&#39;Brien included.
    EXPECT_EQ(xml.find("&amp;#"), std::string::npos);
}

}  // namespace
