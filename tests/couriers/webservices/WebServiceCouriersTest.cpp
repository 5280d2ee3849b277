// The web-service couriers as registered at start-up: their names, text
// shaping, "not available yet" answers, batch flags and label answers.
#include <gtest/gtest.h>

#include <memory>

#include "CourierSite.h"
#include "core/ProgramState.h"
#include "couriers/webservices/AmazonShippingCourier.h"
#include "couriers/webservices/ClickAndDropCourier.h"
#include "couriers/webservices/MyHermesCourier.h"
#include "couriers/webservices/WebServiceCouriers.h"

namespace {

// Creates the web-service couriers through the registration used at start-up and checks the
// answers they give while sending is not available. One test stores an order per courier, builds
// the courier from it and looks at the shaped address and the replies; the other sets the shared
// batch flags and sees them cleared. Registration comes after the site folder is in use, and each
// test runs once per database engine.
class WebServiceCouriersTest : public CourierSiteTest {
protected:
    void SetUp() override {
        CourierSiteTest::SetUp();
        UseSiteFolder();
        RegisterWebServiceCouriers();
    }
};

TEST_P(WebServiceCouriersTest, EachCourierAnswersNotAvailableYet) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // The same stored company comes out three ways: courier 5 drops the accent and turns the full
    // stop into a space, 15 also escapes the ampersand, 16 keeps the text unchanged.
    struct Case {
        long id;
        const char *name, *company;
    } cases[] = {
        {5, "Amazon Shipping", "Cafe & Co "},
        {15, "Evri", "Cafe &amp; Co "},
        {16, "Royal Mail Click & Drop", "Caf\xC3\xA9 & Co."},
    };
    for (const Case& c : cases) {
        CourierTestOrder o;
        o.seq = c.id;
        o.courier = c.id;
        o.company = "Caf\xC3\xA9 & Co.";
        InsertOrder(o);
        CDatabaseConnection conn;
        CString order;
        order.Format("%ld", c.id);
        std::unique_ptr<CCourierBase> courier(CreateCourier(&conn, order));
        ASSERT_TRUE(courier) << c.id;
        EXPECT_EQ(courier->GetCourierId(), c.id);
        EXPECT_EQ(courier->GetCourierName(), c.name);
        EXPECT_EQ(courier->GetShipmentDetails().deliveryAddress.company, c.company) << c.name;
        // Filled beforehand so that the empty results below prove SendOrders clears both.
        CString reference = "old", label = "old", error;
        EXPECT_EQ(courier->SendOrders(reference, label, error), "");
        EXPECT_EQ(reference, "");
        EXPECT_EQ(label, "");
        EXPECT_EQ(error, CString("Sending to ") + c.name + " is not available yet");
        CString message;
        EXPECT_NE(courier->CancelShipment(message, "REF"), 0);
        EXPECT_EQ(message, error);
        EXPECT_TRUE(courier->CanPrintLabelsNow());
        // Starts at 4 to show that IsBatchFull leaves the caller's count alone.
        long failures = 4;
        EXPECT_FALSE(courier->IsBatchFull(failures));
        EXPECT_EQ(failures, 4);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_P(WebServiceCouriersTest, BatchFlagsClearWhenARunStarts) {
    SKIP_SITE_WITHOUT_MARIADB();
    CourierBatchFlags* flags[] = {&CAmazonShippingCourier::BatchFlags(), &CMyHermesCourier::BatchFlags(),
                                  &CClickAndDropCourier::BatchFlags()};
    for (CourierBatchFlags* f : flags) f->weightSet = f->sizeSet = true;
    ClearCourierBatchFlags();
    for (CourierBatchFlags* f : flags) EXPECT_FALSE(f->weightSet || f->sizeSet);
    for (CourierBatchFlags* f : flags) f->weightSet = true;
    // The flags are shared by reference for the whole process, so resetting the program state has
    // to clear them as well as the direct call.
    ResetProgramState();
    for (CourierBatchFlags* f : flags) EXPECT_FALSE(f->weightSet);
}

INSTANTIATE_TEST_SUITE_P(Engines, WebServiceCouriersTest, ALL_ENGINES,
                         EngineName);

}  // namespace
