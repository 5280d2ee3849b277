// The NetDespatch requests byte for byte: the createNewJob request of each of
// the five couriers, their conditions (tariff notes, "BEST", the EU test,
// values marked in the description, millimetres, "NONE"), test mode, the
// cancelJob request and the dates of winter and summer.
#include <gtest/gtest.h>

#include <clocale>

#include "CourierSite.h"
#include "ProgramStateTest.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierRequestCounter.h"
#include "couriers/netdespatch/NetDespatchRequests.h"

namespace {

// The shipment as the courier base leaves it: its texts entity-encoded, the
// e-mails, codes and currency as they were.
ShipmentDetails Shipment(time_t collection) {
    ShipmentDetails s;
    s.collectionTime = collection;
    s.description = "Mug &amp; Saucer";
    s.reference = "S-1";
    s.deliveryInstructions = "Leave in porch";
    s.nonDeliveryInstruction = "RETURN";
    s.pieces = 1;
    s.weight = 1.25;
    // The fractions are chosen to show how sizes are converted: 30.25 becomes 302 where a courier
    // wants millimetres, so the half is cut and not rounded up, while Yodel gets 30.25 as it
    // stands.
    s.width = 20.5;
    s.height = 10;
    s.depth = 30.25;
    // Values go in by position: company, building, street, locality, town, county, postcode,
    // country name, country code and VAT number. Changing the order of the struct's members would
    // move them into the wrong elements without a compile error.
    s.collectionAddress = {"Tarvello Ltd.",  "Unit 1",  "Mill Road",      "",   "Bradford",
                           "West Yorkshire", "BD1 1AA", "United Kingdom", "GB", "GB123"};
    s.collectionContact = {"Ann O&#39;Brien", "0113 496 0000", "",
                           "0113 496 0000",   "0113 496 0001", "ann&co@tarvello.example"};
    // No company and several empty lines, so the expected address shows empty elements being sent,
    // not left out. The country code FR also makes this an EU delivery for the export type rule.
    s.deliveryAddress = {"", "1 Rue Haute", "", "", "Paris", "", "75001", "France", "FR", "FR99"};
    s.deliveryContact = {"Zoe Muller", "0700", "", "0700", "", "zoe.m@example.com"};
    s.orderValue = 12.5;
    s.shippingCost = 2.75;
    s.currency = "EUR";
    return s;
}

// The values hold each of the five characters that XML escapes. They are given raw here and must
// appear escaped in kHead and in the account element.
NetDespatchAccount LiveAccount() {
    NetDespatchAccount a;
    a.sIdentity = "acme<1>";
    a.sPassword = "p&ss\"w'd";
    a.sAccountId = "A&1";
    return a;
}

// The cost centre holds punctuation and a backslash that must pass through unchanged. The two
// flags differ, so a mix-up shows: where a courier sends alertEmail, the collection segment
// expects TRUE from this set and the delivery segment FALSE.
NetDespatchJobOptions Options(const char* tariff) {
    NetDespatchJobOptions o;
    o.sServiceCode = tariff;
    o.sCostCentre = "CC;]\\";
    o.sConfirmEmail = "c@x.example";
    o.sPODEmail = "p@x.example";
    o.bConfirmEmail = true;
    o.bPODEmail = false;
    return o;
}

// The opening shared by createNewJob and cancelJob requests when the live account is used, with
// the values of LiveAccount in escaped form.
const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE ndxml PUBLIC \"-//NETDESPATCH//ENTITIES/Latin\" \"ndentity.ent\">\n"
    "<ndxml version=\"2.0\">\n"
    "<credentials>\n"
    "<identity>acme&lt;1&gt;</identity>\n"
    "<password>p&amp;ss&quot;w&apos;d</password>\n"
    "<language name=\"\" modifier=\"en\"/>\n"
    "</credentials>\n";

// The end of a date element without its name, so the same text can close both pickupDateTime and
// orderDateTime. It matches the fixture's January moment.
const char kWinter[] = "date=\"2024-01-14\" time=\"09:05:30\"/>\n";

// Kept as a std::string because the expected texts add literals to it, and two plain character
// arrays cannot be joined with a plus sign.
const std::string kOrderDate = std::string("<orderDateTime ") + kWinter;

// The VAT number of the address is not part of this element; only the country code goes along, as
// an attribute of the country.
const char kCollectionAddress[] =
    "<address>\n"
    "<company>Tarvello Ltd.</company>\n"
    "<building>Unit 1</building>\n"
    "<street>Mill Road</street>\n"
    "<locality></locality>\n"
    "<town>Bradford</town>\n"
    "<county>West Yorkshire</county>\n"
    "<zip>BD1 1AA</zip>\n"
    "<country ISOCode=\"GB\">United Kingdom</country>\n"
    "</address>\n";

const char kDeliveryAddress[] =
    "<address>\n"
    "<company></company>\n"
    "<building>1 Rue Haute</building>\n"
    "<street></street>\n"
    "<locality></locality>\n"
    "<town>Paris</town>\n"
    "<county></county>\n"
    "<zip>75001</zip>\n"
    "<country ISOCode=\"FR\">France</country>\n"
    "</address>\n";

// The long form, which the two Royal Mail couriers send. The order fax, email, mobile matters
// because whole requests are compared.
const char kCollectionContactFull[] =
    "<contact>\n"
    "<name>Ann O&#39;Brien</name>\n"
    "<telephone ext=\"\">0113 496 0000</telephone>\n"
    "<fax>0113 496 0001</fax>\n"
    "<email>ann&amp;co@tarvello.example</email>\n"
    "<mobile>0113 496 0000</mobile>\n"
    "</contact>\n";

// The short collection form for UK Mail and both Yodel couriers. Unlike the short delivery form it
// has no e-mail.
const char kCollectionContactShort[] =
    "<contact>\n"
    "<name>Ann O&#39;Brien</name>\n"
    "<telephone ext=\"\">0113 496 0000</telephone>\n"
    "</contact>\n";

const char kDeliveryContactFull[] =
    "<contact>\n"
    "<name>Zoe Muller</name>\n"
    "<telephone ext=\"\">0700</telephone>\n"
    "<fax></fax>\n"
    "<email>zoe.m@example.com</email>\n"
    "<mobile>0700</mobile>\n"
    "</contact>\n";

// Sent by UK Mail and Yodel. Yodel International has a delivery contact of its own, with the
// mobile number in place of the telephone and ahead of the e-mail, so its test spells that out.
const char kDeliveryContactShort[] =
    "<contact>\n"
    "<name>Zoe Muller</name>\n"
    "<telephone ext=\"\">0700</telephone>\n"
    "<email>zoe.m@example.com</email>\n"
    "</contact>\n";

// There is no line break after the closing ndxml tag, and the comparison would fail if one were
// sent.
const char kTail[] = "</job>\n</request>\n</ndxml>";

class NetDespatchRequestsTest : public ProgramStateTest {
protected:
    // The zone must stay declared above the two moments. Members are initialised in the order of
    // declaration, and LocalMoment turns clock time into a time_t by the zone in force, so moving
    // it down would shift both moments on a machine set to another zone.
    ZoneForTest zone{"Europe/London"};
    time_t january = LocalMoment(2024, 1, 14, 9, 5, 30);
    time_t july = LocalMoment(2024, 7, 14, 9, 5, 30);
    // Left at its defaults. It does not matter while the live account is out of test mode, and in
    // test mode it stands for test values that could not be found.
    NetDespatchTestAccount noTestAccount;

    // Builds with the live account and the fixed request id 1001 that the expected texts contain.
    // Tests that need test mode or another id call the builder directly.
    std::string Build(int courier, const ShipmentDetails& s, const NetDespatchJobOptions& o, bool labelURL = true) {
        return BuildNetDespatchCreateJobRequest(courier, s, LiveAccount(), noTestAccount, o, labelURL, 1001);
    }
};

TEST_F(NetDespatchRequestsTest, RoyalMail) {
    // TPN01P is one of the tariffs that carry the delivery instructions as notes, so a notes
    // element is expected here. The weight of 1.25 is written with four decimals in both segments.
    const std::string expected =
        std::string(kHead) +
        "<request id=\"1001\" function=\"createNewJob\" styleTag=\"ROYALMAIL\" responseType=\"labelURL\">\n"
        "<job jobType=\"HT\">\n"
        "<tariff code=\"TPN01P\"/>\n"
        "<service code=\"ON\"/>\n"
        "<account id=\"A&amp;1\"/>\n"
        "<pickupDateTime " +
        kWinter +
        "<reference>S-1</reference>\n"
        "<costcentre>CC;]\\</costcentre>\n"
        "<notes>Leave in porch</notes>\n"
        "<options>\n"
        "<confirmEmail>c@x.example</confirmEmail>\n"
        "<PODEmail>p@x.example</PODEmail>\n"
        "</options>\n"
        "<segment number=\"1\" type=\"P\">\n" +
        kOrderDate + "<description>Mug &amp; Saucer</description>\n" + kCollectionAddress + kCollectionContactFull +
        "<pieces>1</pieces>\n"
        "<weight>1.2500</weight>\n"
        "<alertEmail value=\"TRUE\"/>\n"
        "</segment>\n"
        "<segment number=\"2\" type=\"D\">\n" +
        kOrderDate + "<description>Mug &amp; Saucer</description>\n" + kDeliveryAddress + kDeliveryContactFull +
        "<pieces>1</pieces>\n"
        "<weight>1.2500</weight>\n"
        "<alertEmail value=\"FALSE\"/>\n"
        "</segment>\n" +
        kTail;
    EXPECT_EQ(Build(1, Shipment(january), Options("TPN01P")), expected);
}

TEST_F(NetDespatchRequestsTest, RoyalMailInternationalWithMarkedValues) {
    ShipmentDetails s = Shipment(january);
    // The entities &#123; and &#125; are the braces around each marked value, in the encoded form
    // the shipment has by now. Taking out the three markers leaves the space that stood before
    // each, which is why the expected description is "Vase" followed by three spaces.
    s.description = "Vase SIGNATURE=&#123;Jo Bloggs&#125; QTY=&#123;4&#125; TOTAL=&#123;20&#125;";
    // With a quantity of 4 the weight divides evenly into 0.5000 for each unit, and the marked
    // total of 20 gives a unit value of 5.00. The total replaces the order value of 12.5.
    s.weight = 2.0;
    NetDespatchJobOptions o = Options("IE1");
    // The delivery goes to FR, so this export type must not appear in the request. It still makes
    // nonDocs "true". Notes are missing too, since IE1 is not one of the tariffs that send them.
    o.sExportType = "Merchandise";
    const std::string expected =
        std::string(kHead) +
        "<request id=\"1001\" function=\"createNewJob\" styleTag=\"VCTYInt\" responseType=\"labelURL\">\n"
        "<job jobType=\"HT\">\n"
        "<tariff code=\"IE1\"/>\n"
        "<service code=\"IN\"/>\n"
        "<account id=\"A&amp;1\"/>\n"
        "<pickupDateTime " +
        kWinter +
        "<reference>S-1</reference>\n"
        "<costcentre>CC;]\\</costcentre>\n"
        "<options>\n"
        "<confirmEmail>c@x.example</confirmEmail>\n"
        "<PODEmail>p@x.example</PODEmail>\n"
        "</options>\n"
        "<international>\n"
        "<nonDeliveryInstruction>RETURN</nonDeliveryInstruction>\n"
        "<bookedFor>Jo Bloggs</bookedFor>\n"
        "<parcels count=\"1\"\n"
        "><parcel numParcels=\"1\" length=\"302\" width=\"205\" height=\"100\"  weight=\"2.0000\">\n"
        "<parcelContent productDes=\"Vase   \" HSTariff=\"\" origin=\"GB\" unitQty=\"4\" unitValue=\"5.00\" "
        "unitWeight=\"0.5000\" unitCurrency=\"EUR\"/>\n"
        "</parcel>\n"
        "</parcels>\n"
        "</international>\n"
        "<segment number=\"1\" type=\"P\">\n" +
        kOrderDate + "<description>Vase   </description>\n" + kCollectionAddress + kCollectionContactFull +
        "<pieces>1</pieces>\n"
        "<weight>2.0000</weight>\n"
        "<dimensions x=\"205\" y=\"100\" z=\"302\"/>\n"
        "<nonDocs value=\"true\"/>\n"
        "<alertEmail value=\"TRUE\"/>\n"
        "</segment>\n"
        "<segment number=\"2\" type=\"D\">\n" +
        kOrderDate + "<description>Vase   </description>\n" + kDeliveryAddress + kDeliveryContactFull +
        "<pieces>1</pieces>\n"
        "<weight>2.0000</weight>\n"
        "<dimensions x=\"205\" y=\"100\" z=\"302\"/>\n"
        "<nonDocs value=\"true\"/>\n"
        "<alertEmail value=\"FALSE\"/>\n"
        "</segment>\n" +
        kTail;
    EXPECT_EQ(Build(2, s, o), expected);
}

TEST_F(NetDespatchRequestsTest, UKMail) {
    NetDespatchJobOptions o = Options("ND16");
    // An empty cost centre drops the whole costcentre element; it is not sent empty.
    o.sCostCentre.clear();
    // The pickup time replaces only the clock part of pickupDateTime and gets ":00" for seconds.
    // The date still comes from the collection time, and orderDateTime keeps 09:05:30.
    o.sPickupTime = "16:30";
    // The options hold the confirmation address alone although a POD address is set, no alertEmail
    // is sent, and the description appears in the collection segment only.
    const std::string expected =
        std::string(kHead) +
        "<request id=\"1001\" function=\"createNewJob\" styleTag=\"Amtrak\" responseType=\"labelURL\">\n"
        "<job jobType=\"HT\">\n"
        "<tariff code=\"ND16\"/>\n"
        "<service code=\"ON\"/>\n"
        "<account id=\"A&amp;1\"/>\n"
        "<pickupDateTime date=\"2024-01-14\" time=\"16:30:00\"/>\n"
        "<reference>S-1</reference>\n"
        "<notes>Leave in porch</notes>\n"
        "<options>\n"
        "<confirmEmail>c@x.example</confirmEmail>\n"
        "</options>\n"
        "<segment number=\"1\" type=\"P\">\n" +
        kOrderDate + "<description>Mug &amp; Saucer</description>\n" + kCollectionAddress + kCollectionContactShort +
        "<pieces>1</pieces>\n"
        "<weight>1.2500</weight>\n"
        "</segment>\n"
        "<segment number=\"2\" type=\"D\">\n" +
        kOrderDate + kDeliveryAddress + kDeliveryContactShort +
        "<pieces>1</pieces>\n"
        "<weight>1.2500</weight>\n"
        "</segment>\n" +
        kTail;
    EXPECT_EQ(Build(13, Shipment(january), o), expected);
}

TEST_F(NetDespatchRequestsTest, YodelInternational) {
    NetDespatchJobOptions o = Options("YI48");
    // Yodel International does not pass this value on: the request says "DAP Permanent Export"
    // whatever is expected of the other couriers for "Merchandise".
    o.sExportType = "Merchandise";
    // Turned on here, so the delivery segment must say TRUE, where the other requests show FALSE
    // from the default set.
    o.bPODEmail = true;
    // This courier is named by a style attribute, not a styleTag. Its notes element is sent empty
    // despite the delivery instructions, and there is no options element although both addresses
    // are set.
    const std::string expected =
        std::string(kHead) +
        "<request id=\"1001\" function=\"createNewJob\" style=\"998\" responseType=\"labelURL\">\n"
        "<job jobType=\"HT\">\n"
        "<tariff code=\"YI48\"/>\n"
        "<service code=\"IN\"/>\n"
        "<account id=\"A&amp;1\"/>\n"
        "<pickupDateTime " +
        kWinter +
        "<reference>S-1</reference>\n"
        "<costcentre>CC;]\\</costcentre>\n"
        "<notes></notes>\n"
        "<international>\n"
        "<exportType>DAP Permanent Export</exportType>\n"
        "<consigneeVATNumber>FR99</consigneeVATNumber>\n"
        "<parcels count=\"1\"\n"
        "><parcel numParcels=\"1\" length=\"302\" width=\"205\" height=\"100\"  weight=\"1.2500\">\n"
        "<parcelContent productDes=\"Mug &amp; Saucer\" HSTariff=\"\" origin=\"GB\" unitQty=\"1\" "
        "unitValue=\"12.50\" unitWeight=\"1.2500\" unitCurrency=\"EUR\"/>\n"
        "</parcel>\n"
        "</parcels>\n"
        "</international>\n"
        "<segment number=\"1\" type=\"P\">\n" +
        kOrderDate + kCollectionAddress + kCollectionContactShort +
        "<pieces>1</pieces>\n"
        "<weight>1.2500</weight>\n"
        "<nonDocs value=\"true\"/>\n"
        "</segment>\n"
        "<segment number=\"2\" type=\"D\">\n" +
        kOrderDate + kDeliveryAddress +
        "<contact>\n"
        "<name>Zoe Muller</name>\n"
        "<mobile>0700</mobile>\n"
        "<email>zoe.m@example.com</email>\n"
        "</contact>\n"
        "<pieces>1</pieces>\n"
        "<weight>1.2500</weight>\n"
        "<nonDocs value=\"true\"/>\n"
        "<alertEmail value=\"TRUE\"/>\n"
        "</segment>\n" +
        kTail;
    EXPECT_EQ(Build(4, Shipment(january), o), expected);
}

TEST_F(NetDespatchRequestsTest, Yodel) {
    // "BEST" shows up in two places of the request: the tariff goes out as STD, and the issue with
    // id 65536 carries 1.
    NetDespatchJobOptions o = Options("BEST");
    o.sExportType = "Sales";
    // The tariff number and the depot text both hold characters that need escaping, so they must
    // arrive as "6912&amp;00" and "Depot &lt;7&gt;". The customer notes travel as lastMileDepot,
    // not as notes.
    o.sHSTariff = "6912&00";
    o.sCustomerNotes = "Depot <7>";
    // The shipping cost of 2.75 is sent as 2 and marked GBP, while the parcel content keeps the
    // shipment's EUR. The sizes keep two decimals, and the parcels element has no count, unlike in
    // the international requests of the other two couriers.
    const std::string expected =
        std::string(kHead) +
        "<request id=\"1001\" function=\"createNewJob\" style=\"11\" responseType=\"labelURL\">\n"
        "<job jobType=\"HT\">\n"
        "<tariff code=\"STD\"/>\n"
        "<service code=\"ON\"/>\n"
        "<account id=\"A&amp;1\"/>\n"
        "<pickupDateTime " +
        kWinter +
        "<reference>S-1</reference>\n"
        "<costcentre>CC;]\\</costcentre>\n"
        "<notes>Leave in porch</notes>\n"
        "<international>\n"
        "<exportType>Sales</exportType>\n"
        "<parcels>\n"
        "<parcel numParcels=\"1\" length=\"30.25\" width=\"20.50\" height=\"10.00\"  weight=\"1.2500\">\n"
        "<parcelContent productDes=\"Mug &amp; Saucer\" HSTariff=\"6912&amp;00\" origin=\"GB\" unitQty=\"1\" "
        "unitValue=\"12.50\" unitWeight=\"1.2500\" unitCurrency=\"EUR\"/>\n"
        "</parcel>\n"
        "</parcels>\n"
        "<receiverShippingCost currency=\"GBP\">2</receiverShippingCost>\n"
        "</international>\n"
        "<options>\n"
        "<confirmEmail>c@x.example</confirmEmail>\n"
        "</options>\n"
        "<segment number=\"1\" type=\"P\">\n" +
        kOrderDate + "<description>Mug &amp; Saucer</description>\n" + kCollectionAddress + kCollectionContactShort +
        "<pieces>1</pieces>\n"
        "<weight>1.2500</weight>\n"
        "</segment>\n"
        "<segment number=\"2\" type=\"D\">\n" +
        kOrderDate + kDeliveryAddress + kDeliveryContactShort +
        "<pieces>1</pieces>\n"
        "<weight>1.2500</weight>\n"
        "<alertEmail value=\"FALSE\"/>\n"
        "<lastMileDepot>Depot &lt;7&gt;</lastMileDepot>\n"
        "</segment>\n"
        "<issues>\n"
        "<issue id=\"65536\">1</issue>\n"
        "</issues>\n" +
        kTail;
    EXPECT_EQ(Build(3, Shipment(january), o), expected);
}

TEST_F(NetDespatchRequestsTest, TariffNotesAndBest) {
    const ShipmentDetails s = Shipment(january);
    const char* notes = "<notes>Leave in porch</notes>\n";
    // Couriers 1 and 2 share the rule that the tariff decides whether notes are sent.
    for (int courier : {1, 2}) {
        for (const char* tariff : {"TPN01P", "TPS01P", "TPH01P"})
            EXPECT_NE(Build(courier, s, Options(tariff)).find(notes), std::string::npos) << courier << tariff;
        // The tariff must match exactly: lower case, a code cut short, another code and an empty
        // one all leave the notes out.
        for (const char* tariff : {"tpn01p", "TPN01", "CRL1", ""}) {
            const std::string request = Build(courier, s, Options(tariff));
            EXPECT_EQ(request.find("<notes>"), std::string::npos) << courier << tariff;
        }
    }
    // Only Yodel sends "BEST" as "STD"; "best" goes as it is.
    const std::string best = Build(3, s, Options("best"));
    EXPECT_NE(best.find("<tariff code=\"best\"/>\n"), std::string::npos);
    // The issue value follows the exact "BEST" as well, so the lower-case form gives 0.
    EXPECT_NE(best.find("<issue id=\"65536\">0</issue>\n"), std::string::npos);
    for (int courier : {1, 2, 4, 13})
        EXPECT_NE(Build(courier, s, Options("BEST")).find("<tariff code=\"BEST\"/>\n"), std::string::npos) << courier;
}

TEST_F(NetDespatchRequestsTest, RoyalMailInternationalExportTypeAndMarkers) {
    // Each row gives a country and an export type, and says whether the type is sent and which
    // nonDocs value goes with it. FR and UK suppress the type, while GB, an empty code and
    // lower-case "fr" do not, so codes are compared exactly as written. "Documents" gives nonDocs
    // "false"; the other types give "true", even where the type itself is held back.
    struct Case {
        const char *country, *exportType;
        bool exportTypeSent;
        const char* nonDocs;
    } cases[] = {
        {"FR", "Merchandise", false, "true"}, {"US", "Merchandise", true, "true"}, {"", "Merchandise", true, "true"},
        {"GB", "Documents", true, "false"},   {"UK", "Documents", false, "false"}, {"fr", "Gift", true, "true"},
    };
    for (const Case& c : cases) {
        ShipmentDetails s = Shipment(january);
        s.deliveryAddress.countryCode = c.country;
        NetDespatchJobOptions o = Options("IE1");
        o.sExportType = c.exportType;
        const std::string request = Build(2, s, o);
        const std::string exportType = std::string("<exportType>") + c.exportType + "</exportType>\n";
        // Checks both directions in one line: the element must be there when the row says so and
        // absent when it does not.
        EXPECT_EQ(request.find(exportType) != std::string::npos, c.exportTypeSent) << c.country;
        const std::string nonDocs = std::string("<nonDocs value=\"") + c.nonDocs + "\"/>\n";
        const size_t first = request.find(nonDocs);
        ASSERT_NE(first, std::string::npos) << c.country;
        // Searching on from just past the first match proves a second one, as both the collection
        // and the delivery segment carry the marker.
        EXPECT_NE(request.find(nonDocs, first + 1), std::string::npos) << c.country;
    }
    // Without a quantity: one piece of the whole weight, at the marked total or the order's value.
    struct Marked {
        // The content is a piece of the parcelContent element, and the weight is the one expected
        // for the parcel and both segments. For QTY 3 the unit weight is 1.25 / 3 = 0.4167, and 3
        // times that is 1.2501, not 1.2500; the unit value is 12.50 / 3 = 4.17. A quantity that is
        // not a number, or is negative, counts as 1. Without a signature, or with an empty one,
        // bookedFor falls back to the collection contact's name.
        const char *description, *content, *weight, *bookedFor;
    } marked[] = {
        {"Lamp HSTARIF=&#123;9405&#125; TOTAL=&#123;30.5&#125;",
         "productDes=\"Lamp  \" HSTariff=\"9405\" origin=\"GB\" unitQty=\"1\" unitValue=\"30.50\" "
         "unitWeight=\"1.2500\"",
         "1.2500", "Ann O&#39;Brien"},
        {"Lamp",
         "productDes=\"Lamp\" HSTariff=\"\" origin=\"GB\" unitQty=\"1\" unitValue=\"12.50\" unitWeight=\"1.2500\"",
         "1.2500", "Ann O&#39;Brien"},
        {"Lamp QTY=&#123;x&#125;", "unitQty=\"1\" unitValue=\"12.50\" unitWeight=\"1.2500\"", "1.2500",
         "Ann O&#39;Brien"},
        {"Lamp QTY=&#123;-2&#125;", "unitQty=\"1\" unitValue=\"12.50\" unitWeight=\"1.2500\"", "1.2500",
         "Ann O&#39;Brien"},
        // The unit weight is rounded to four decimals and the weight made from it.
        {"Lamp QTY=&#123;3&#125; SIGNATURE=&#123;&#125;", "unitQty=\"3\" unitValue=\"4.17\" unitWeight=\"0.4167\"",
         "1.2501", "Ann O&#39;Brien"},
        {"SIGNATURE=&#123;Bo &amp; Co&#125;Lamp", "productDes=\"Lamp\"", "1.2500", "Bo &amp; Co"},
        // A marker written without its closing brace stays in the description.
        {"Lamp QTY=&#123;2", "productDes=\"Lamp QTY=&#123;2\" HSTariff=\"\" origin=\"GB\" unitQty=\"1\"", "1.2500",
         "Ann O&#39;Brien"},
    };
    for (const Marked& m : marked) {
        ShipmentDetails s = Shipment(january);
        s.description = m.description;
        const std::string request = Build(2, s, Options("IE1"));
        EXPECT_NE(request.find(m.content), std::string::npos) << m.description << "\n" << request;
        const std::string weight = std::string("<weight>") + m.weight + "</weight>\n";
        const size_t first = request.find(weight);
        EXPECT_NE(first, std::string::npos) << m.description;
        EXPECT_NE(request.find(weight, first + 1), std::string::npos) << m.description;
        // The closing bracket in the searched text ties it to the parcel element, since the unit
        // weight is followed by the currency and not by the end of its tag.
        EXPECT_NE(request.find(std::string("weight=\"") + m.weight + "\">"), std::string::npos) << m.description;
        EXPECT_NE(request.find(std::string("<bookedFor>") + m.bookedFor + "</bookedFor>"), std::string::npos)
            << m.description;
    }
}

TEST_F(NetDespatchRequestsTest, YodelInternationalWithoutVatNumberAndSizes) {
    ShipmentDetails s = Shipment(january);
    // An empty VAT number must be sent as the word NONE, not as an empty element.
    s.deliveryAddress.vatNumber.clear();
    // These sizes show that millimetres are cut, not rounded: 19.99 gives 199.9 and is sent as
    // 199, and 0.05 gives 0.5 and is sent as 0.
    s.width = 19.99;
    s.height = 0;
    s.depth = 0.05;
    const std::string request = Build(4, s, Options("YI48"));
    EXPECT_NE(request.find("<consigneeVATNumber>NONE</consigneeVATNumber>\n"), std::string::npos);
    EXPECT_NE(request.find("length=\"0\" width=\"199\" height=\"0\"  weight"), std::string::npos);
    s.deliveryAddress.vatNumber = "IE<9>";
    EXPECT_NE(Build(4, s, Options("YI48")).find("<consigneeVATNumber>IE&lt;9&gt;</consigneeVATNumber>"),
              std::string::npos);
    // Yodel: centimetres with two decimals and the shipping cost cut to whole pounds.
    s.shippingCost = 9.99;
    const std::string yodel = Build(3, s, Options("STD"));
    EXPECT_NE(yodel.find("length=\"0.05\" width=\"19.99\" height=\"0.00\"  weight"), std::string::npos);
    // Rounding would have given 10 here.
    EXPECT_NE(yodel.find("<receiverShippingCost currency=\"GBP\">9</receiverShippingCost>"), std::string::npos);
}

TEST_F(NetDespatchRequestsTest, WithoutLabelUrlAndInSummer) {
    // The last argument asks for no label URL, which drops the responseType attribute but keeps
    // the space before the closing bracket. The comparison includes that space.
    const std::string request = Build(1, Shipment(july), Options("CRL1"), false);
    EXPECT_NE(request.find("<request id=\"1001\" function=\"createNewJob\" styleTag=\"ROYALMAIL\" >\n"),
              std::string::npos);
    EXPECT_EQ(request.find("responseType"), std::string::npos);
    // The summer-time clock, not UTC.
    EXPECT_NE(request.find("<pickupDateTime date=\"2024-07-14\" time=\"09:05:30\"/>\n"), std::string::npos);
    EXPECT_NE(request.find("<orderDateTime date=\"2024-07-14\" time=\"09:05:30\"/>\n"), std::string::npos);
    NetDespatchJobOptions ukMail = Options("ND16");
    ukMail.sPickupTime = "08:00";
    const std::string uk = Build(13, Shipment(july), ukMail, false);
    EXPECT_NE(uk.find("<request id=\"1001\" function=\"createNewJob\" styleTag=\"Amtrak\" >\n"), std::string::npos);
    // A pickup time given in the options is already clock time, so summer time must not move it,
    // and the date stays that of the collection.
    EXPECT_NE(uk.find("<pickupDateTime date=\"2024-07-14\" time=\"08:00:00\"/>\n"), std::string::npos);
    // Just before midnight in summer: the date is the UK date.
    const std::string late = Build(3, Shipment(LocalMoment(2024, 7, 14, 23, 30, 0)), Options("STD"));
    EXPECT_NE(late.find("<pickupDateTime date=\"2024-07-14\" time=\"23:30:00\"/>\n"), std::string::npos);
}

TEST_F(NetDespatchRequestsTest, TestModeSendsTheTestAccountOnly) {
    NetDespatchAccount account = LiveAccount();
    // The live values stay in the account on purpose, so the test can prove that none of them
    // reaches the request once this flag is set.
    account.bTestMode = true;
    NetDespatchTestAccount test{"tester", "t&st", "T1"};
    // The two arrays run side by side: each courier's test index is three above that of the one
    // before it, and courier 13 follows courier 4 directly with 12.
    const int courierIds[] = {1, 2, 3, 4, 13};
    const int testIndexes[] = {0, 3, 6, 9, 12};
    for (size_t i = 0; i < std::size(courierIds); ++i) {
        EXPECT_EQ(NetDespatchTestAccountIndex(courierIds[i]), testIndexes[i]);
        const std::string request =
            BuildNetDespatchCreateJobRequest(courierIds[i], Shipment(january), account, test, Options("X"), true, 7);
        EXPECT_NE(request.find("<identity>tester</identity>\n<password>t&amp;st</password>\n"), std::string::npos);
        EXPECT_NE(request.find("<account id=\"T1\"/>\n"), std::string::npos);
        EXPECT_NE(request.find("<request id=\"7\" "), std::string::npos);
        // The live values are searched for in escaped form where they need it, because that is how
        // they would appear in a request.
        for (const char* live : {"acme", "p&amp;ss", "A&amp;1"}) EXPECT_EQ(request.find(live), std::string::npos);
        // Without a courier value file test mode sends empty credentials.
        const std::string empty = BuildNetDespatchCreateJobRequest(courierIds[i], Shipment(january), account,
                                                                   noTestAccount, Options("X"), true, 7);
        EXPECT_NE(empty.find("<identity></identity>\n<password></password>\n"), std::string::npos);
        EXPECT_NE(empty.find("<account id=\"\"/>\n"), std::string::npos);
    }
    // A courier number outside the five has no test index and gets an empty request, even with
    // usable accounts and options.
    EXPECT_EQ(NetDespatchTestAccountIndex(14), -1);
    EXPECT_EQ(BuildNetDespatchCreateJobRequest(14, Shipment(january), account, test, Options("X"), true, 7), "");
}

TEST_F(NetDespatchRequestsTest, CancelJobInWinterAndSummer) {
    // The expected id depends on this starting value: raising the counter from 1000 must give the
    // 1001 written in the body below.
    EXPECT_EQ(GetCourierRequestCounter(), 1000);
    const int id = RaiseCourierRequestCounter();
    // This is a format string whose %s takes the date, so a literal percent sign added to it would
    // have to be doubled.
    const char* body =
        "<request id=\"1001\" function=\"cancelJob\">\n"
        "<trackingUpdate><uniqueRef>R&lt;1&gt;&amp;2</uniqueRef>\n"
        "<code>CAN</code>\n"
        "<detail>Duplicate</detail>\n"
        "<trackingDateTime date=\"%s\" time=\"09:05:30\" />\n"
        "<carrierCode/>\n"
        "</trackingUpdate>\n"
        "</request>\n"
        "</ndxml>";
    // One moment lies before the clocks change and one after. Both are 09:05:30 by the UK clock,
    // and that is the time expected in each request.
    struct Case {
        time_t moment;
        const char* date;
    } cases[] = {{LocalMoment(2024, 3, 14, 9, 5, 30), "2024-03-14"},
                 {LocalMoment(2024, 6, 14, 9, 5, 30), "2024-06-14"}};
    for (const Case& c : cases) {
        CString tail;
        tail.Format(body, c.date);
        // The unique reference is passed raw as "R<1>&2" and must come out escaped. The head is
        // the same one the job requests start with.
        EXPECT_EQ(
            BuildNetDespatchCancelJobRequest(LiveAccount(), noTestAccount, id, "R<1>&2", "CAN", "Duplicate", c.moment),
            std::string(kHead) + tail.GetString());
    }
}

}  // namespace

namespace {

TEST_F(NetDespatchRequestsTest, SameBytesUnderACommaDecimalLocale) {
    ShipmentDetails s = Shipment(january);
    s.description = "Vase QTY=&#123;3&#125; TOTAL=&#123;20.5&#125;";
    // Holds the requests built before the locale changes, in the order of the couriers array, as
    // the reference for the second round.
    std::string before[5];
    const int couriers[] = {1, 2, 3, 4, 13};
    for (int i = 0; i < 5; ++i) before[i] = Build(couriers[i], s, Options("X"));
    // When setlocale fails it returns null and leaves the locale as it was, so skipping here needs
    // no clean-up.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    // EXPECT and not ASSERT: an ASSERT would leave the test at the first difference, before the
    // locale is set back, and later tests in the same process would run with decimal commas.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Build(couriers[i], s, Options("X")), before[i]) << couriers[i];
    std::setlocale(LC_ALL, "C");
    // Index 1 is courier 2, which reads the markers: 20.5 / 3 = 6.83 and 1.25 / 3 = 0.4167.
    // Without this check the comparison would also pass if both rounds wrote commas.
    EXPECT_NE(before[1].find("unitValue=\"6.83\" unitWeight=\"0.4167\""), std::string::npos);
}

}  // namespace
