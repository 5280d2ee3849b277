// The courier framework's send, print and cancel runs through ParcelHub on each
// engine, against the fake ParcelHub: tracking, stamps, label files, counts and
// notes; a second run books nothing; the weight and size settings with their
// prompts, asked once per run where the settings say so.
#include <gtest/gtest.h>

#include <iterator>

#include "../../framework/CourierTestFiles.h"
#include "../FakeParcelHub.h"
#include "CourierSite.h"
#include "CupsServer.h"
#include "WeightPromptRecorder.h"
#include "core/CourierLists.h"
#include "core/ImageOperations.h"
#include "core/LabelImagePaths.h"
#include "core/RegistryKey.h"
#include "core/ui/ImageOperationsInstall.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/parcelhub/ParcelHubCourier.h"
#include "tests/support/UiTestMain.h"

namespace {

// The ParcelHub service SETUP puts second into the shipped free entries: "[7][DPD-NEXT]".
constexpr long kNextDayService = 141;

class ParcelHubRunsTest : public UiTestOn<CourierSiteTest> {
protected:
    void SetUp() override {
        UiTestOn<CourierSiteTest>::SetUp();
        NetSetCaBundle(CWebPeer::CertificateFile());
        InstallImageOperations();
        InstallParcelHubCourier();
    }
    void TearDown() override {
        SetImageOperations(nullptr);
        SetCourierFunctions(nullptr);
        RegisterCourierMaker(kParcelHubCourierId, nullptr);
        NetSetCaBundle("");
        UiTestOn<CourierSiteTest>::TearDown();
    }
    // The site with its company, the shipped courier files and the services SETUP fills.
    void Prepare() {
        hub.numberedShipments = true;
        WriteParcelHubAccount(hub);
        OpenSite();
        UseCourierSiteFolder(Home());
        InsertCompany();
        InstallCourierFunctions();
        ClearCourierLists();
        CString error;
        ASSERT_TRUE(RunParcelHubSetup(error)) << error;
        const CourierServiceEntry* next = GetCourierServiceByIndex(kParcelHubCourierId, 1);
        ASSERT_TRUE(next);
        ASSERT_EQ(next->m_strCode, "[7][DPD-NEXT]");
    }
    void AddOrder(long seq, const CString& salesNum, double weight = 1.25) {
        CourierTestOrder o;
        o.seq = seq;
        o.courier = kParcelHubCourierId;
        o.salesNum = salesNum;
        InsertOrder(o);
        Insert("UPDATE TOrder SET nService = ?, dWeight = ? WHERE nOrderSeq = ?",
               {BoundLong(kNextDayService), BoundDouble(weight), BoundLong(seq)});
    }
    static CString Column(long seq, const char* column) {
        CDatabaseConnection conn;
        CString value;
        QueryBound(conn, CString("SELECT ") + column + " FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, value);
        return value;
    }
    bool SendRun(const CString& orders, bool& notSent) {
        bool majorFailure = false;
        notSent = false;
        const bool sent = SendOrdersToCouriers(orders, nullptr, notSent, majorFailure, true, false);
        EXPECT_FALSE(majorFailure);
        return sent;
    }
    // The booking requests' bodies, in order.
    std::vector<std::string> Bookings() {
        std::vector<std::string> bodies;
        for (const PeerRequest& r : hub.Requests())
            if (r.method == "POST" && r.path == "/1.0/Shipment") bodies.push_back(r.body);
        return bodies;
    }

    FakeParcelHub hub;
};

TEST_P(ParcelHubRunsTest, SendPrintAndCancelRuns) {
    SKIP_SITE_WITHOUT_MARIADB();
    SKIP_WITHOUT_CUPS();
    Prepare();
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, CourierLabelSection(kParcelHubCourierId), "ReportPrinter",
                               TVLO_CUPS_LABEL_QUEUE);
    const CString sales[] = {"S-1", "O-2 \\;x"};
    AddOrder(1, sales[0]);
    AddOrder(2, sales[1]);
    bool notSent = false;
    EXPECT_TRUE(SendRun("1,2", notSent));
    EXPECT_FALSE(notSent);
    ASSERT_EQ(Bookings().size(), 2u);
    for (long seq : {1L, 2L}) {
        SCOPED_TRACE(seq);
        const std::string ref = sales[seq - 1].GetString();
        EXPECT_EQ(hub.Bookings(ref), 1);
        EXPECT_EQ(Column(seq, "sTrackingID"), ("DPD" + ref).c_str());
        EXPECT_EQ(Column(seq, "sTrackingIDAct").Find(("[PHS-" + ref + "|").c_str()), 0)
            << Column(seq, "sTrackingIDAct");
        const CString image = Column(seq, "sTrackingImage");
        const CString path = GetLabelImagePath(image, 1);
        EXPECT_TRUE(PathFileExists(path)) << image;
        EXPECT_TRUE(PathFileExists(path.Left(path.GetLength() - 4) + "R.PNG")) << image;
        EXPECT_NE(Column(seq, "mNotes")
                      .Find(("Couriers::Sent to ParcelHub : Tracking ID : DPD" + ref + " (PHS-" + ref + "))").c_str()),
                  -1)
            << Column(seq, "mNotes");
    }
    EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), 2);

    // Sent already, and repeats are off: a second run books nothing.
    EXPECT_TRUE(SendRun("1,2", notSent));
    EXPECT_EQ(Bookings().size(), 2u);
    EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), 2);

    // The print run: one label page each on the courier's label queue, the orders stamped.
    {
        CCupsUser user;
        EXPECT_TRUE(PrintCourierLabels("1,2", nullptr, -2));
        const std::vector<CCupsJob> jobs = user.Jobs(2);
        ASSERT_EQ(jobs.size(), 2u);
        for (const CCupsJob& job : jobs) {
            EXPECT_EQ(job.queue, TVLO_CUPS_LABEL_QUEUE);
            EXPECT_EQ(CCupsUser::Pages(job), 1);
        }
        for (long seq : {1L, 2L}) {
            EXPECT_EQ(Column(seq, "nLabelStatus"), "1") << seq;
            EXPECT_NE(Column(seq, "mNotes").Find("Couriers::ParcelHub Label Printed)"), -1) << seq;
        }
    }

    // The cancel run deletes the second order's shipment and takes it out of the order.
    EXPECT_TRUE(CancelCourierOrders("2", nullptr, false));
    const PeerRequest last = hub.Requests().back();
    EXPECT_EQ(last.method, "DELETE");
    EXPECT_EQ(last.path, ("/1.0/Shipment/PHS-" + std::string(sales[1].GetString())).c_str());
    EXPECT_EQ(Column(2, "sTrackingID"), "");
    EXPECT_EQ(Column(2, "sTrackingIDAct"), "");
    EXPECT_EQ(Column(2, "sTrackingImage"), "");
    EXPECT_NE(Column(2, "mNotes").Find("Couriers::Cancelled with ParcelHub"), -1);
    EXPECT_EQ(Column(1, "sTrackingID"), "DPDS-1");
    EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), 1);
}

TEST_P(ParcelHubRunsTest, WeightAndSizeSettingsThroughTheSendRun) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    WeightPromptRecorder prompts({"2.5", "11", "22", "33", ""});
    // Each case is one run of two orders weighing 1.25 and 3.5; the settings' own weights are 0.1 and 1,
    // their size 20 x 30 x 10.
    const struct {
        const char* name;
        int weightOption, sizeOption;
        std::vector<long> asked;  // the orders asked (1 or 2 of the run, -1 once for the run)
        const char* weights[2];   // of the two bookings
        const char* size;         // of the second booking
    } cases[] = {
        {"settings weight plus the order's",
         0,
         0,
         {},
         {"1.3500", "3.6000"},
         "<Width>20</Width>\r\n<Height>30</Height>"},
        {"the settings' second weight", 1, 0, {}, {"1.0000", "1.0000"}, "<Width>20</Width>\r\n<Height>30</Height>"},
        {"weight and size for each order",
         2,
         1,
         {1, 2},
         {"2.5000", "2.5000"},
         "<Width>11</Width>\r\n<Height>22</Height>"},
        {"weight and size once", 3, 2, {-1}, {"2.5000", "2.5000"}, "<Width>11</Width>\r\n<Height>22</Height>"},
        {"size once, weight each order", 2, 2, {-1, 1, 2}, {"2.5000", "2.5000"}, "<Width>11</Width>"},
        {"the run's average weight", 4, 0, {}, {"2.3750", "2.3750"}, "<Width>20</Width>"},
    };
    long seq = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRegistryKey key;
        key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(kParcelHubCourierId), "WeightOption", c.weightOption);
        key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(kParcelHubCourierId), "SizeOption", c.sizeOption);
        const long first = seq;
        AddOrder(seq, CString("W-") + std::to_string(seq).c_str(), 1.25);
        ++seq;
        AddOrder(seq, CString("W-") + std::to_string(seq).c_str(), 3.5);
        ++seq;
        prompts.asked.clear();
        bool notSent = false;
        EXPECT_TRUE(SendRun(CString(std::to_string(first).c_str()) + "," + std::to_string(first + 1).c_str(), notSent));
        EXPECT_FALSE(notSent);
        EXPECT_EQ(prompts.AskedOrders(first), c.asked);
        const std::vector<std::string> bodies = Bookings();
        ASSERT_GE(bodies.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const std::string& body = bodies[bodies.size() - 2 + i];
            EXPECT_NE(body.find(std::string("<Weight>") + c.weights[i] + "</Weight>"), std::string::npos) << i << body;
        }
        EXPECT_NE(bodies.back().find(c.size), std::string::npos) << bodies.back();
    }
    // A prompt not confirmed: nothing booked, the order counted as not sent.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(kParcelHubCourierId), "WeightOption", 3);
    prompts.confirm = false;
    const size_t before = Bookings().size();
    AddOrder(seq, "W-last");
    bool notSent = false;
    SendRun(std::to_string(seq).c_str(), notSent);
    EXPECT_TRUE(notSent);
    EXPECT_EQ(Bookings().size(), before);
    EXPECT_EQ(Column(seq, "sTrackingID"), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, ParcelHubRunsTest, ALL_ENGINES, EngineName);

}  // namespace
