// The courier base: the factory's makers, the shipment data read from the
// order, the company and the label section, and the text shaping for services.
#include <gtest/gtest.h>

#include "CourierSite.h"
#include "StandInCourier.h"
#include "core/FileHelpers.h"
#include "core/ImageOperations.h"
#include "core/ImportTypes.h"
#include "core/LabelImagePaths.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/CourierOrderRecord.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/framework/LabelText.h"
#include "couriers/framework/NetDespatchDate.h"
#include "printing/OrderRecord.h"

namespace {

int CountLines(const CString& text) {
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i) n += text[i] == '[';
    return n;
}

class CourierBaseTest : public CourierSiteTest {
protected:
    void SetUp() override {
        CourierSiteTest::SetUp();
        UseSiteFolder();
        script = InstallStandInCourier(kStandInId);
    }
    // Makers survive a program state reset, so they have to be removed by hand. Id 16 is removed
    // too, although only some tests install it: a test that stops early at an ASSERT would
    // otherwise leave its maker to the next one.
    void TearDown() override {
        RemoveStandInCourier(kStandInId);
        RemoveStandInCourier(16);
        CourierSiteTest::TearDown();
    }
    // Gives null when the factory builds nothing, so callers assert the result before using it.
    // The cast holds only because the makers installed in this fixture build a CStandInCourier.
    // The connection ends with this call, while the courier lives on.
    std::unique_ptr<CStandInCourier> Make(long order) {
        CDatabaseConnection conn;
        CString text;
        text.Format("%ld", order);
        return std::unique_ptr<CStandInCourier>(static_cast<CStandInCourier*>(CreateCourier(&conn, text)));
    }
    std::unique_ptr<CStandInCourier> MakeOrder(CourierTestOrder o) {
        o.courier = o.courier ? o.courier : kStandInId;
        InsertOrder(o);
        return Make(o.seq);
    }
    static constexpr int kStandInId = 17;
    std::shared_ptr<StandInCourierScript> script;
};

TEST_P(CourierBaseTest, FactoryBuildsOnlyCouriersWithAMaker) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    long seq = 1;
    // Orders 1 to 5 take these ids in turn. Only 17 has a maker at first; 7, 0 and -3 get none,
    // and 16 gets one further down, which is why order 5 fails first and builds later.
    for (long courier : {static_cast<long>(kStandInId), 7L, 0L, -3L, 16L}) {
        CourierTestOrder o;
        o.seq = seq++;
        o.courier = courier;
        InsertOrder(o);
    }
    CDatabaseConnection conn;
    std::unique_ptr<CCourierBase> first(CreateCourier(&conn, "1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetCourierId(), kStandInId);
    EXPECT_EQ(first->GetCourierName(), "Stand-in Courier");
    // Orders 2 to 5 exist but have no maker yet, 99 has no row, and the rest are not plain order
    // numbers. Taken as SQL, "1 OR 1=1" would find order 1 and give a courier.
    for (const char* orders : {"2", "3", "4", "5", "99", "", "1; DELETE FROM TOrder", "1 OR 1=1"})
        EXPECT_EQ(CreateCourier(&conn, orders), nullptr) << orders;
    // A maker registered later builds its courier; the batch clearers all run.
    auto other = InstallStandInCourier(16);
    std::unique_ptr<CCourierBase> click(CreateCourier(&conn, "5"));
    ASSERT_TRUE(click);
    EXPECT_EQ(click->GetCourierId(), 16);
    ClearCourierBatchFlags();
    EXPECT_EQ(script->batchFlagClears, 1);
    EXPECT_EQ(other->batchFlagClears, 1);
    // Makers are start-up tables: a program state reset keeps them.
    ResetProgramState();
    std::unique_ptr<CCourierBase> again(CreateCourier(&conn, "1"));
    EXPECT_TRUE(again);
    // Still the five rows inserted above, so the DELETE in the order text was never run.
    EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder", {}), 5);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(CourierBaseTest, ReadsTheOrderTheCompanyAndTheLabelSection) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertCompany();
    // The section name ends in the courier's id, so these settings belong to courier 17 alone.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\CourierLabel17", "ReportPrinter", "Zebra Label");
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel17", "WeightOption", 3);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel17", "AutoSendToCourier", 1);
    CourierTestOrder o;
    o.orderId = "AMZ-1";
    o.trackingId = "T1,T2";
    o.stamps = "[R1|202401020304|][R2|202401020305|]";
    o.images = "[a.png][b.png]";
    o.labelPrinted = "2024/01/02 03:04";
    auto c = MakeOrder(o);
    ASSERT_TRUE(c);
    const ShipmentDetails& d = c->GetShipmentDetails();
    EXPECT_EQ(d.description, "Mug");
    EXPECT_EQ(d.reference, "AMZ-1");
    EXPECT_EQ(d.deliveryInstructions, "Leave in porch");
    EXPECT_DOUBLE_EQ(d.weight, 1.25);
    EXPECT_DOUBLE_EQ(d.depth, 30);
    EXPECT_DOUBLE_EQ(d.orderValue, 12.5);
    EXPECT_DOUBLE_EQ(d.shippingCost, 2.5);
    EXPECT_EQ(d.pieces, 1);
    EXPECT_EQ(d.collectionAddress.company, "Tarvello Ltd.");
    EXPECT_EQ(d.collectionAddress.town, "Bradford");
    EXPECT_EQ(d.collectionAddress.county, "West Yorkshire");
    EXPECT_EQ(d.collectionAddress.countryCode, "GB");
    EXPECT_EQ(d.collectionContact.name, "Ann O'Brien");
    EXPECT_EQ(d.collectionContact.mobile, "0113 496 0000");
    EXPECT_EQ(d.deliveryContact.name, "Zoë Müller");
    EXPECT_EQ(d.deliveryContact.mobile, "0700");
    EXPECT_EQ(d.deliveryAddress.vatNumber, "FR99");
    EXPECT_EQ(c->GetSalesNumber(), "S-1");
    EXPECT_EQ(c->GetPurchaseOrderNumber(), "PO-7");
    EXPECT_EQ(c->GetOrderSeq(), 1);
    EXPECT_TRUE(c->IsLabelPrinted());
    EXPECT_EQ(c->GetLabelPrinter(), "Zebra Label");
    EXPECT_EQ(c->GetWeightOption(), 3);
    // No size option was written to the section, so it reads as 0.
    EXPECT_EQ(c->GetSizeOption(), 0);
    EXPECT_TRUE(c->IsAutoSendToCourier());
    EXPECT_TRUE(c->HasCourierCode());
    EXPECT_EQ(c->GetTrackingID(), "T1,T2");
    // Each bracketed name in the image text counts as one label file: "[a.png][b.png]" gives 2.
    EXPECT_EQ(c->CountLabelFiles(), 2);
    // Stamps count from 1 and come back without their brackets. A position outside the list, 0 or
    // 3 here, gives an empty text and no message box.
    EXPECT_EQ(c->GetShipmentStampAt(2), "R2|202401020305|");
    EXPECT_EQ(c->GetShipmentStampAt(3), "");
    EXPECT_EQ(c->GetShipmentStampAt(0), "");
    EXPECT_FALSE(c->IsSkipped());
    EXPECT_FALSE(c->ShipAfterSending());
    EXPECT_TRUE(boxes.empty());
}

TEST_P(CourierBaseTest, DefaultsWithoutCompanyAndClickAndDropReference) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    auto click = InstallStandInCourier(16);
    CourierTestOrder o;
    o.courier = 16;
    // The order id is set so that the two possible references differ: courier 17 takes "AMZ-1"
    // from the same field in the test above, while 16 passes it over.
    o.orderId = "AMZ-1";
    o.stamps = "R1";
    auto c = MakeOrder(o);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetShipmentDetails().reference, "S-1");  // Click & Drop: always the sales number
    EXPECT_EQ(c->GetShipmentDetails().collectionAddress.company, "");
    // Neither a company nor a label section was stored, so the values here are the base's own
    // defaults.
    EXPECT_EQ(c->GetLabelPrinter(), "No Printer - Do not print");
    EXPECT_EQ(c->GetWeightOption(), 1);
    EXPECT_FALSE(c->IsAutoSendToCourier());
    EXPECT_FALSE(c->IsLabelPrinted());
    // A stamp text without brackets is one stamp, at position 1.
    EXPECT_EQ(c->GetShipmentStampAt(1), "R1");
    EXPECT_EQ(c->GetShipmentStampAt(2), "");
    EXPECT_EQ(c->CountLabelFiles(), 0);
    long failures = 3;
    CCourierBase* base = c.get();
    EXPECT_TRUE(base->CCourierBase::CanPrintLabelsNow());
    EXPECT_FALSE(base->CCourierBase::IsBatchFull(failures));
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(CourierBaseTest, DeliveryTownCountyAndCountry) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    struct Case {
        const char *line3, *line4, *county, *country;
        const char *town, *countyOut, *countryName, *code;
    } cases[] = {
        {"", "", "Kent", "UK", "Kent", "Kent", "united kingdom", "GB"},
        {"Leeds", "Leeds", "W Yorks", "UK", "Leeds", "W Yorks", "united kingdom", "GB"},
        {"Leeds", "Leeds", "", "UK", "Leeds", "", "united kingdom", "GB"},
        {"Leeds", "", "W Yorks", "France", "Leeds", "W Yorks", "france", "FR"},
        {"Paris", "Ile", "", "FR", "Paris", "Ile", "france", "FR"},
        // Unknown: a short name is emptied, a long one kept, no code.
        {"X", "", "", "ZZ", "X", "", "", ""},
        {"X", "", "", "Narnia", "X", "", "Narnia", ""},
    };
    long seq = 1;
    for (const Case& k : cases) {
        CourierTestOrder o;
        o.seq = seq++;
        o.line3 = k.line3;
        o.line4 = k.line4;
        o.county = k.county;
        o.country = k.country;
        auto c = MakeOrder(o);
        ASSERT_TRUE(c);
        const ShipmentAddress& a = c->GetShipmentDetails().deliveryAddress;
        EXPECT_EQ(a.town, k.town) << k.line3 << "/" << k.line4 << "/" << k.county;
        EXPECT_EQ(a.county, k.countyOut) << k.line3 << "/" << k.line4 << "/" << k.county;
        EXPECT_EQ(a.countryName, k.countryName) << k.country;
        EXPECT_EQ(a.countryCode, k.code) << k.country;
        EXPECT_EQ(a.locality, "");
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_P(CourierBaseTest, CurrencyFromSymbolCodeAndAmazonMarketplace) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // An Amazon marketplace address with a currency of its own wins over the order's text: "£"
    // from amazon.de gives EUR, and upper case matches too. Otherwise leading spaces are skipped,
    // a known symbol or a three-letter code counts, and a text that is neither, such as "EURO" or
    // nothing, falls back to GBP.
    struct Case {
        const char *currency, *email, *expected;
    } cases[] = {
        {"£", "a@example.com", "GBP"},
        {"  €", "a@example.com", "EUR"},
        {"$", "a@example.com", "USD"},
        {"", "a@example.com", "GBP"},
        {"EUR", "a@example.com", "EUR"},  // a three-letter code is kept
        {"usd", "a@example.com", "USD"},
        {"EURO", "a@example.com", "GBP"},
        {"£", "x@marketplace.amazon.co.jp", "JPY"},
        {"£", "x@marketplace.amazon.com.mx", "MXN"},  // not taken as .com
        {"£", "x@marketplace.amazon.com.au", "AUD"},
        {"£", "x@marketplace.amazon.com", "USD"},
        {"£", "x@marketplace.amazon.de", "EUR"},
        {"€", "x@marketplace.amazon.nl", "EUR"},  // no currency of its own: the order's
        {"£", "x@marketplace.amazon.nl", "GBP"},
        {"£", "X@MARKETPLACE.AMAZON.CA", "CAD"},
    };
    long seq = 1;
    for (const Case& k : cases) {
        CourierTestOrder o;
        o.seq = seq++;
        o.currency = k.currency;
        o.invoiceEmail = k.email;
        auto c = MakeOrder(o);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->GetShipmentDetails().currency, k.expected) << k.currency << " " << k.email;
    }
}

TEST_P(CourierBaseTest, TransliteratesBeforeEncodingAndKeepsEmails) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CourierTestOrder o;
    o.company = "Caf\xC3\xA9 & Co.";
    auto c = MakeOrder(o);
    ASSERT_TRUE(c);
    // Set on the loaded details directly, since the order's own email is not the subject here.
    c->Details().deliveryContact.email = "zo\xC3\xAB.m@example.com";
    // The first flag transliterates, the second encodes. With both, "Café & Co." first becomes
    // "Cafe & Co ", its full stop turned into a space, and then the ampersand becomes "&amp;".
    c->PrepareTexts(true, true);
    const ShipmentDetails& d = c->GetShipmentDetails();
    EXPECT_EQ(d.deliveryAddress.company, "Cafe &amp; Co ");
    EXPECT_EQ(d.deliveryContact.name, "Zoe Muller");
    EXPECT_EQ(d.deliveryContact.email, "zoe.m@example.com");  // accents gone, dots kept, not encoded
    EXPECT_EQ(d.deliveryAddress.vatNumber, "FR99");

    // PrepareTexts changes the details in place, so each further pair of flags needs a courier
    // freshly built from order 1.
    auto plain = Make(1);
    plain->PrepareTexts(true, false);
    EXPECT_EQ(plain->GetShipmentDetails().deliveryAddress.company, "Cafe & Co ");
    auto untouched = Make(1);
    untouched->PrepareTexts(false, false);
    EXPECT_EQ(untouched->GetShipmentDetails().deliveryAddress.company, "Caf\xC3\xA9 & Co.");
    // With encoding alone the full stop of "Co." stays; only transliteration turns it into a
    // space.
    auto encoded = Make(1);
    encoded->PrepareTexts(false, true);
    EXPECT_EQ(encoded->GetShipmentDetails().deliveryAddress.company, "Cafe &amp; Co.");  // the encoder cleans letters
}

TEST_P(CourierBaseTest, CollectionAndCloseTimesFollowTheClock) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // Fixes the zone whatever the machine's own is. London is on UTC in January and one hour ahead
    // in July, so the cases cover both offsets.
    ZoneForTest zone("Europe/London");
    // The close hour is the one after the present hour, but at least 18 and at most 23: 9:05 gives
    // 18, 21:30 gives 22, and 23:30 stays at 23.
    struct Case {
        int month, hour, minute, closeHour;
    } cases[] = {
        {1, 17, 10, 18}, {1, 21, 30, 22}, {1, 22, 10, 23}, {1, 23, 30, 23},
        {7, 9, 5, 18},   {7, 17, 10, 18}, {7, 23, 30, 23},
    };
    long seq = 1;
    for (const Case& k : cases) {
        time_t now = LocalMoment(2024, k.month, 15, k.hour, k.minute, 42);
        // The moment is captured by value because the clock outlives this pass of the loop. It is
        // set before the courier is made, so that the times loaded for the order come from it.
        SetCourierClock([now] { return now; });
        CourierTestOrder o;
        o.seq = seq++;
        auto c = MakeOrder(o);
        ASSERT_TRUE(c);
        const ShipmentDetails& d = c->GetShipmentDetails();
        // Seventy minutes from now, seconds dropped, in either season.
        EXPECT_EQ(d.collectionTime, LocalMoment(2024, k.month, 15, k.hour, k.minute, 0) + 4200) << k.hour;
        EXPECT_EQ(d.collectionCloseTime, LocalMoment(2024, k.month, 15, k.closeHour, 0, 0)) << k.hour;
    }
}

TEST_P(CourierBaseTest, TheWireShowsTheLocalClockPlusSeventyMinutesInBothSeasons) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    ZoneForTest zone("Europe/London");
    long seq = 1;
    for (int month : {1, 7}) {
        time_t now = LocalMoment(2024, month, 15, 10, 15, 30);
        SetCourierClock([now] { return now; });
        CourierTestOrder o;
        o.seq = seq++;
        auto c = MakeOrder(o);
        ASSERT_TRUE(c);
        CString expected;
        // 10:15:30 drops its seconds and gains seventy minutes, hence 11:25:00. The Z does not
        // make it UTC: in July that would read 10:25, but the local clock is what is shown.
        expected.Format("2024-%02d-15T11:25:00Z", month);
        EXPECT_EQ(FormatNetDespatchDate(c->GetShipmentDetails().collectionTime, false, true), expected.str());
        CString close;
        close.Format("15-%02d-2024 18:00", month);
        EXPECT_EQ(FormatNetDespatchDate(c->GetShipmentDetails().collectionCloseTime, true, true), close.str());
    }
}

TEST_P(CourierBaseTest, LabelPathsByPageAndStoredValues) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CourierTestOrder two;
    // The stored folder plays no part; only the file name is looked up, under the site's own label
    // path.
    two.images = "[C:\\old\\a 1.png][b.png]";
    auto c = MakeOrder(two);
    ASSERT_TRUE(c);
    const CString a = GetLabelImagePath("a 1.png", 1), b = GetLabelImagePath("b.png", 1);
    ASSERT_FALSE(a.IsEmpty());
    // Pages count from 1, and 0 also means the first label.
    EXPECT_EQ(c->GetLabelFilePath(0, false), a);
    EXPECT_EQ(c->GetLabelFilePath(1, false), a);
    EXPECT_EQ(c->GetLabelFilePath(2, false), b);
    // Two labels make page 3 the first one past the end. With the flag true it stands for a
    // document page, which is given only if its file exists.
    EXPECT_EQ(c->GetLabelFilePath(3, true), "");  // no document page
    CreateFolderPath(b, true);
    // The document page lies beside the last label and is named after it: "b.png" without its
    // four-character ending becomes "bDOC.PNG".
    WriteFileText(b.Left(b.GetLength() - 4) + "DOC.PNG", "doc");
    EXPECT_EQ(c->GetLabelFilePath(3, true), b.Left(b.GetLength() - 4) + "DOC.PNG");
    EXPECT_EQ(c->GetLabelFilePath(4, false), "");
    CourierTestOrder one;
    one.seq = 2;
    one.images = "one.png";
    auto single = MakeOrder(one);
    EXPECT_EQ(single->GetLabelFilePath(1, false), GetLabelImagePath("one.png", 1));
    EXPECT_EQ(single->GetLabelFilePath(2, false), "");

    // No value file ships: every value reads empty, and a file that comes later is read.
    EXPECT_EQ(c->ReadGwcValue(0), "");
    EXPECT_EQ(c->ReadGwcValue(15), "");
    CString file;
    // Each value is stored scrambled twice, and ReadGwcValue has to undo both passes to give the
    // plain text back. The second value has a bracket, a quote and a backslash that must survive
    // this.
    for (const char* value : {"user@test", "pass;]\\'", "acct"}) {
        CString once, twice;
        ScrambleText(value, once);
        ScrambleText(once, twice);
        CString section;
        // The sections must be numbered from 0 without a gap. The number is the count of '['
        // written so far: 0 for the empty file, then 1, then 2.
        section.Format("[CGW%d]\r\nID=%s\r\n", file.IsEmpty() ? 0 : CountLines(file), twice.GetString());
        file += section;
    }
    file += "[CGW4]\r\nID=ignored\r\n";
    CreateFolderPath(GetSiteFilePath("QW_TarvelloGwc.ini"), true);
    ASSERT_TRUE(WriteFileText(GetSiteFilePath("QW_TarvelloGwc.ini"), file));
    EXPECT_EQ(c->ReadGwcValue(1), "pass;]\\'");
    EXPECT_EQ(c->ReadGwcValue(0), "user@test");
    EXPECT_EQ(c->ReadGwcValue(3), "");  // the list ends at the first missing section
    EXPECT_EQ(c->ReadGwcValue(-1), "");
}

TEST_P(CourierBaseTest, LabelTextGoesOntoACopyOfTheImage) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    auto c = MakeOrder(CourierTestOrder());
    ASSERT_TRUE(c);
    const CString image = GetLabelImagePath("label 1.png", 1);
    // Without the image operations the text cannot be drawn: the image itself is used.
    EXPECT_EQ(c->AddLabelText(image, "Fragile", 130, 3225, 65, 50, 2120), image);
    CString drawn;
    ImageOperations operations;
    // Records its arguments in one line for comparison and fails only for "bad.png".
    operations.addTextToImage = [&](const CString& source, const CString& target, const CString& text, int x, int y,
                                    int type, int height, int length, int width) {
        drawn.Format("%s>%s:%s@%d,%d t%d h%d l%d w%d", source.GetString(), target.GetString(), text.GetString(), x, y,
                     type, height, length, width);
        return source != "bad.png";
    };
    SetImageOperations(&operations);
    // The text goes onto a second file, "label 1N.PNG", so the label as the courier sent it stays
    // unmarked.
    const CString copy = image.Left(image.GetLength() - 4) + "N.PNG";
    EXPECT_EQ(c->AddLabelText(image, "O'Brien \\ ;]", 130, 3225, 65, 50, 2120), copy);
    // The caller passes no type: AddLabelText supplies the 4 itself. The other numbers are x, y,
    // height, length and width, in that order.
    EXPECT_EQ(drawn, image + ">" + copy + ":O'Brien \\ ;]@130,3225 t4 h65 l50 w2120");
    // When drawing fails, the caller gets the image it passed in, so a label can still be printed.
    EXPECT_EQ(c->AddLabelText("bad.png", "x", 1, 2, 3, 4, 5), "bad.png");
    // The operations are a local object held by address, so they must be taken out before this
    // test returns.
    SetImageOperations(nullptr);
}

TEST_P(CourierBaseTest, TheStandInBooksLikeACourier) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    time_t now = LocalMoment(2025, 6, 1, 12, 0, 0);
    SetCourierClock([now] { return now; });
    auto c = MakeOrder(CourierTestOrder());
    ASSERT_TRUE(c);
    c->SetRunOrderList("1,2");
    CString reference, label, error;
    EXPECT_EQ(c->SendOrders(reference, label, error), "TRK1");
    EXPECT_EQ(reference, "REF1");
    EXPECT_TRUE(PathFileExists(GetLabelImagePath(label, 1))) << label;
    // A second booking adds to the order instead of replacing the first, so the tracking numbers
    // join with a comma and the stamps stand bracket after bracket.
    EXPECT_EQ(c->SendOrders(reference, label, error), "TRK1");
    EXPECT_EQ(c->GetTrackingID(), "TRK1,TRK1");
    // A stamp holds the reference and the clock's minute: 12:00 on 1 June 2025 is 202506011200.
    EXPECT_EQ(c->GetCourierCode(), "[REF1|202506011200|][REF1|202506011200|]");
    EXPECT_EQ(ReadCourierLabelCount(17), 2);
    CString message;
    // 0 means the shipment was cancelled, and the courier's label count drops by one with it.
    EXPECT_EQ(c->CancelShipment(message, "REF1"), 0);
    EXPECT_EQ(ReadCourierLabelCount(17), 1);
    script->reference = "";
    script->errorText = "Refused";
    EXPECT_EQ(c->SendOrders(reference, label, error), "");
    EXPECT_EQ(error, "Refused");
    // Two bookings, the cancel and the refused booking; the refused one is recorded as well.
    ASSERT_EQ(script->calls.size(), 4u);
    EXPECT_EQ(script->calls[0].argument, "1,2");
    EXPECT_EQ(script->calls[2].argument, "REF1");
    EXPECT_EQ(script->CountCalls("SendOrders"), 3);
}

TEST_P(CourierBaseTest, HostileTextsComeBackThroughTheOrderRecordByteForByte) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CString note;
    // Each round is ten characters but eleven bytes, as the ë takes two in UTF-8, so the note is
    // 330 bytes long.
    for (int i = 0; i < 30; ++i) note += "Zo\xC3\xAB;]'\\ 12";  // 300 characters
    CourierTestOrder o;
    o.name = "O'Brien \\";
    o.company = "Zo\xC3\xAB";
    o.salesNum = "O'Brien \\ ;]";
    o.notes = note;
    InsertOrder(o);
    COrderRecord record;
    ASSERT_TRUE(LoadCourierOrderRecord(1, record));
    EXPECT_EQ(record.DEL_CUST_NAME, "O'Brien \\");
    EXPECT_EQ(record.DEL_COMPANY, "Zo\xC3\xAB");
    EXPECT_EQ(record.ORD_NUM, "O'Brien \\ ;]");
    EXPECT_EQ(record.NOTES, note);
    // The values go into the text as they are: their quotes, backslashes and brackets are neither
    // escaped nor dropped.
    EXPECT_EQ(RenderLabelText("[%DEL_CUST_NAME%]|[%DEL_COMPANY%]|[%ORD_NUM%]|[%NOTES%]", record),
              "O'Brien \\|Zo\xC3\xAB|O'Brien \\ ;]|" + note);
    EXPECT_EQ(RenderLabelText("No placeholders; [x] \\", record), "No placeholders; [x] \\");
    // An unknown token stays in the text as written instead of becoming empty.
    EXPECT_EQ(RenderLabelText("[%NOT_A_TOKEN%]", record), "[%NOT_A_TOKEN%]");
    COrderRecord missing;
    EXPECT_FALSE(LoadCourierOrderRecord(99, missing));
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CourierBaseTest, ALL_ENGINES, EngineName);

}  // namespace
