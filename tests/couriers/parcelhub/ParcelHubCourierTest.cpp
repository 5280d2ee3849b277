// The ParcelHub courier against a fake ParcelHub on 127.0.0.1 over TLS: sign-in,
// services query, booking with its label, service-list refresh, cancel, the
// settings it reads, and every kind of broken reply.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "CourierSite.h"
#include "../framework/CourierTestFiles.h"
#include "FakeParcelHub.h"
#include "TestCourierLists.h"
#include "WeightPromptRecorder.h"
#include "core/CourierLists.h"
#include "core/ImageOperations.h"
#include "core/ImportTypes.h"
#include "core/LabelImagePaths.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/CourierRequestCounter.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/parcelhub/ParcelHubCourier.h"
#include "couriers/parcelhub/ParcelHubSettings.h"

namespace {

// The usual order in a test is a FakeParcelHub, UseHub to store its address and account, MakeOrder
// for the site and order 1, then Courier and Book. The hub has to come first because its host is
// known once it has started. Each test runs once for each database engine.
class ParcelHubCourierTest : public CourierSiteTest {
protected:
    void SetUp() override {
        CourierSiteTest::SetUp();
        // Makes the fake's certificate acceptable to the client. Without it the TLS connection
        // fails and no request reaches the hub.
        NetSetCaBundle(CWebPeer::CertificateFile());
        // Registers the maker through which CreateCourier builds this courier; TearDown takes it
        // out again.
        InstallParcelHubCourier();
        // Rotation copies the label (the image kit is the window layer's).
        ImageOperations images;
        // The copy is not turned, so the "R.PNG" checks in the tests show that the rotation was
        // asked for, not what it drew.
        images.rotateImageFile = [](const CString& source, const CString& target, double, bool) {
            return CopyFile(source, target, FALSE) != FALSE;
        };
        SetImageOperations(&images);
    }
    // The hooks, the courier maker and the certificate bundle outlive a single test, so they are
    // reset here before the base closes its site.
    void TearDown() override {
        SetImageOperations(nullptr);
        RegisterCourierMaker(kParcelHubCourierId, nullptr);
        NetSetCaBundle("");
        CourierSiteTest::TearDown();
    }
    void UseHub(const FakeParcelHub& hub, const char* user = "alice", const char* password = "secret1") {
        WriteParcelHubAccount(hub, user, password);
    }
    // The site, its company and order 1 for ParcelHub service 140 ("[7][DPD-NEXT]").
    void OpenSiteWithFolder() {
        OpenSite();
        UseCourierSiteFolder(Home());
    }
    // The code names the provider and then the service: "[7][DPD-NEXT]" is service DPD-NEXT of
    // provider 7. Tests pass another code to get an order that the hub's services do not match.
    void MakeOrder(const char* code = "[7][DPD-NEXT]") {
        OpenSiteWithFolder();
        InsertCompany();
        CourierTestOrder o;
        o.courier = kParcelHubCourierId;
        InsertOrder(o);
        // Ties the order to list entry 140 below, whose code is the one the courier looks for in
        // the services reply.
        Insert("UPDATE TOrder SET nService = 140 WHERE nOrderSeq = 1", {});
        // Entry 140 is the known service; 141 and 142 carry "NS" and are free to take services
        // that a reply brings in.
        InstallTestCourierLists({{kParcelHubCourierId, "ParcelHub"}},
                                {{140, kParcelHubCourierId, "DPD Next Day", true, code},
                                 {141, kParcelHubCourierId, "ParcelHub service 2", true, "NS"},
                                 {142, kParcelHubCourierId, "ParcelHub service 3", true, "NS"}});
    }
    std::unique_ptr<CParcelHubCourier> Courier(const char* orders = "1") {
        CDatabaseConnection conn;
        // The cast is right because MakeOrder gives order 1 the ParcelHub id and SetUp installs
        // that maker. A null result stays null, which the ASSERT_TRUE after the call catches.
        return std::unique_ptr<CParcelHubCourier>(static_cast<CParcelHubCourier*>(CreateCourier(&conn, orders)));
    }
    struct Booking {
        CString tracking, reference, label, error;
    };
    // SendOrders returns the tracking number and fills the other three. A failed booking shows as
    // an empty reference and tracking number, with the reason in error.
    Booking Book(CParcelHubCourier& courier) {
        Booking b;
        b.tracking = courier.SendOrders(b.reference, b.label, b.error);
        return b;
    }
    static std::string LogFile() { return ReadWholeFile(GetProgramFilePath("VantorelLog.txt")); }
};

TEST_P(ParcelHubCourierTest, BooksTheOrderAndWritesItsLabel) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    UseHub(hub);
    MakeOrder();
    // Read before Courier(), because building the object is what raises the counter.
    const int counted = GetCourierRequestCounter();
    auto courier = Courier();
    ASSERT_TRUE(courier);
    EXPECT_EQ(GetCourierRequestCounter(), counted + 1) << "each courier object adds one to the shared counter";
    EXPECT_EQ(courier->GetServiceCode(), "[7][DPD-NEXT]");
    EXPECT_EQ(courier->GetCourierName(), "ParcelHub");
    Booking b = Book(*courier);
    EXPECT_EQ(b.tracking, "DPD15501234");
    EXPECT_EQ(b.reference, "PHS-1001");
    EXPECT_EQ(b.error, "") << LogFile();
    EXPECT_EQ(courier->GetTrackingID(), "DPD15501234");
    // The comparison stops after the ten characters of "[PHS-1001|", as the test does not fix what
    // follows the bar.
    EXPECT_EQ(courier->GetCourierCode().Left(10), "[PHS-1001|");
    ASSERT_FALSE(b.label.IsEmpty());
    // The label is the decoded PNG, with its turned copy beside it; the received name is gone.
    CString labelPath = GetLabelImagePath(b.label, 1);
    // The expected string is built with an explicit length because a PNG contains zero bytes, at
    // which a plain C string would end.
    EXPECT_EQ(ReadWholeFile(labelPath),
              std::string(CStandInCourier::SmallPng().GetString(), CStandInCourier::SmallPng().GetLength()));
    // Taking off the four characters of ".PNG" and adding "R.PNG" gives the turned copy's name,
    // for example X.PNG and XR.PNG.
    EXPECT_TRUE(PathFileExists(labelPath.Left(labelPath.GetLength() - 4) + "R.PNG"));
    EXPECT_FALSE(PathFileExists(labelPath.Left(labelPath.ReverseFind('/') + 1) + "NDPHUB.PNG"));
    EXPECT_TRUE(PathIsDirectory(GetProgramFilePath("CRIMG")));
    EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), 1);

    // One sign-in, one services query, one booking with the label request.
    std::vector<PeerRequest> requests = hub.Requests();
    // An ASSERT, because the lines below index the requests up to number 2.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/1.0/token");
    EXPECT_EQ(requests[0].body, "grant_type=password&username=alice&password=secret1");
    EXPECT_EQ(requests[0].soapAction, "\"urn:Action\"");
    EXPECT_EQ(requests[1].path, "/1.0/Service");
    EXPECT_EQ(requests[1].username, "alice");
    // The query goes out before a service is chosen, so it carries no service block; the booking
    // does.
    EXPECT_EQ(requests[1].body.find("<ServiceInfo>"), std::string::npos);
    EXPECT_EQ(requests[2].path, "/1.0/Shipment");
    EXPECT_EQ(hub.bookingQuery, "6/PNG");
    // The order's code holds just 7 and DPD-NEXT, so UID-7-NEXT can come from nowhere but the
    // services reply. This shows that the courier picked the second service of that reply and not
    // simply the first.
    EXPECT_NE(requests[2].body.find("<ServiceId>DPD-NEXT</ServiceId>\r\n<ServiceProviderId>7</ServiceProviderId>\r\n"
                                    "<ServiceCustomerUID>UID-7-NEXT</ServiceCustomerUID>"),
              std::string::npos);
    // The delivery name went through the base's transliteration and encoding.
    EXPECT_NE(requests[2].body.find("<ContactName>Zoe Muller</ContactName>"), std::string::npos);
    EXPECT_EQ(hub.Bookings("S-1"), 1);

    // The first booking of the day stores the new services in the free "NS" entries, in order.
    std::string user = ReadWholeFile(GetSiteFilePath("QW_CourierUsrFields.ini"));
    EXPECT_NE(user.find("Code=[7][DPD-SAT]"), std::string::npos) << user;
    // The stored name is the provider's name, a colon, the service name, a space and the
    // description.
    EXPECT_NE(user.find("Name=DPD:Saturday Before noon"), std::string::npos) << user;
    EXPECT_EQ(user.find("[7][DPD-NEXT]"), std::string::npos) << "a known service is not stored again";
    // Entry 140 is in use, so the first free one is 141. If its section were missing, find would
    // return npos, larger than any real position, and the check would fail too.
    EXPECT_LT(user.find("[Service141]"), user.find("DPD-SAT"));
}

TEST_P(ParcelHubCourierTest, LogsHideTheCredentialsAndAreOwnerOnly) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    // Characters with a meaning in a form body: an unescaped "&" or "=" in the password would
    // split it into further fields. "p&ss=w rd" has to become p%26ss%3Dw%20rd, with the space as
    // %20.
    UseHub(hub, "shop@example.com", "p&ss=w rd");
    MakeOrder();
    auto courier = Courier();
    ASSERT_TRUE(courier);
    Booking b = Book(*courier);
    EXPECT_EQ(b.reference, "PHS-1001") << b.error;
    // Credentials are form-encoded.
    EXPECT_EQ(hub.Requests()[0].body, "grant_type=password&username=shop%40example.com&password=p%26ss%3Dw%20rd");
    for (const char* name : {"ParcelHubSent.xml", "ParcelHubReceived.xml"}) {
        CString path = GetProgramFilePath(name);
        std::string log = ReadWholeFile(path);
        // Checked first, because the searches below would all succeed on an empty log. The
        // password is looked for both as encoded in the request and as typed.
        EXPECT_FALSE(log.empty()) << name;
        EXPECT_EQ(log.find("p%26ss"), std::string::npos) << name;
        EXPECT_EQ(log.find("p&ss"), std::string::npos) << name;
        EXPECT_EQ(log.find(hub.tokenValue), std::string::npos) << name;
        struct stat st {};
        ASSERT_EQ(stat(path, &st), 0);
        // The mask drops the file type bits from st_mode; 0600 lets the owner read and write and
        // gives nobody else access.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    std::string log = LogFile();
    EXPECT_EQ(log.find(hub.tokenValue), std::string::npos);
    EXPECT_EQ(log.find("p&ss"), std::string::npos);
}

TEST_P(ParcelHubCourierTest, SetupFillsTheFreeServicesAndClearsTheLists) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    UseHub(hub);
    OpenSiteWithFolder();
    InsertCompany();
    // The shipped courier files: courier 14 has six free "NS" services.
    InstallCourierFunctions();
    // Unlike MakeOrder, this test installs no service list of its own, so the entries have to come
    // from the courier files.
    ClearCourierLists();
    EXPECT_TRUE(ParcelHubServicesNeedSetup());
    CString error;
    EXPECT_TRUE(RunParcelHubSetup(error)) << error;
    // Setup leaves the lists unloaded. The lookups below therefore load them again and show what
    // was stored, not what was left in memory.
    EXPECT_FALSE(IsCourierListLoaded());
    const CourierServiceEntry* first = GetCourierServiceByIndex(kParcelHubCourierId, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_strCode, "[7][DPD-SAT]");
    EXPECT_EQ(first->m_strName, "DPD:Saturday Before noon");
    // Here DPD-NEXT is stored as well, since no entry has its code yet; in the booking test entry
    // 140 already had it. The entries fill in the order of the reply.
    const CourierServiceEntry* second = GetCourierServiceByIndex(kParcelHubCourierId, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_strCode, "[7][DPD-NEXT]");
    EXPECT_FALSE(ParcelHubServicesNeedSetup());
    // One services query with the sender as delivery address; nothing booked, no label.
    std::vector<PeerRequest> requests = hub.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string& body = requests[1].body;
    EXPECT_NE(body.find("<Reference1>1234</Reference1>"), std::string::npos);
    EXPECT_NE(body.find("<ContentsDescription>goods</ContentsDescription>"), std::string::npos);
    EXPECT_NE(body.find("<DeliveryAddress>\r\n<ContactName>Ann O&#39;Brien</ContactName>"), std::string::npos) << body;
    EXPECT_EQ(hub.TotalBookings(), 0);
    EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), 0);
    SetCourierFunctions(nullptr);
}

TEST_P(ParcelHubCourierTest, TestModeUsesTheTestHostAndTheStoredTestAccount) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub live, test;
    UseHub(live);
    // Has to follow UseHub, which points both hosts at the live fake.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "TestApiHost", "https://" + test.host);
    // The stored user id would make live mode the default, so test mode is set explicitly.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel14", "RunMode", 1);
    MakeOrder();
    // No courier value file ships: the test account is empty.
    auto courier = Courier();
    ASSERT_TRUE(courier);
    EXPECT_TRUE(courier->IsTestMode());
    Booking b = Book(*courier);
    EXPECT_EQ(b.reference, "PHS-1001") << b.error;
    // Two separate hubs let the test prove that nothing at all, not even a sign-in, went to the
    // live host.
    EXPECT_TRUE(live.Requests().empty());
    ASSERT_FALSE(test.Requests().empty());
    EXPECT_EQ(test.Requests()[0].body, "grant_type=password&username=&password=");
    EXPECT_EQ(test.Requests()[1].username, "");
}

TEST_P(ParcelHubCourierTest, ServicesThatDoNotMatch) {
    SKIP_SITE_WITHOUT_MARIADB();
    struct Case {
        const char* code;
        std::string unsuitable;
        // The reasons of the order's own provider are joined, each as "name (reason)" and a line
        // break, and " ()" ends the text. For code "[9][X]" the two entries of provider 9 appear
        // in reply order and that of provider 3 is left out. With no entries, just "address:" and
        // " ()" remain.
        const char* error;
    } cases[] = {
        // Other letter case does not match.
        {"[7][dpd-next]", "", "Error : Service not available for address: ()"},
        {"[9][X]",
         "<UnsuitableServiceProviders><UnsuitableServiceProvider><ServiceProviderId>9</ServiceProviderId>"
         "<UnsuitableServiceProviderMessage>Parcelforce</UnsuitableServiceProviderMessage><Reason>Too heavy</Reason>"
         "</UnsuitableServiceProvider><UnsuitableServiceProvider><ServiceProviderId>3</ServiceProviderId>"
         "<UnsuitableServiceProviderMessage>Other</UnsuitableServiceProviderMessage><Reason>No</Reason>"
         "</UnsuitableServiceProvider><UnsuitableServiceProvider><ServiceProviderId>9</ServiceProviderId>"
         "<UnsuitableServiceProviderMessage>Parcelforce</UnsuitableServiceProviderMessage><Reason>Postcode</Reason>"
         "</UnsuitableServiceProvider></UnsuitableServiceProviders>",
         "Error : Service not available for address:Parcelforce (Too heavy)\r\nParcelforce (Postcode)\r\n ()"},
    };
    for (const Case& c : cases) {
        FakeParcelHub hub;
        hub.servicesReply =
            "<ServiceResponse><Services><Service><ServiceId>DPD-NEXT</ServiceId><ServiceProviderId>7"
            "</ServiceProviderId></Service></Services>" +
            c.unsuitable + "</ServiceResponse>";
        UseHub(hub);
        MakeOrder(c.code);
        auto courier = Courier();
        ASSERT_TRUE(courier);
        Booking b = Book(*courier);
        EXPECT_EQ(b.reference, "");
        EXPECT_EQ(b.error, c.error);
        // The mismatch is found from the services reply, so the shipment path is not reached.
        EXPECT_EQ(hub.TotalBookings(), 0);
        // MakeOrder inserts order 1 anew for the next case, so the rows of this one have to go
        // first.
        Insert("DELETE FROM TOrder", {});
        Insert("DELETE FROM TOrderLine", {});
        Insert("DELETE FROM TCustomer", {});
    }
}

TEST_P(ParcelHubCourierTest, CancelDeletesTheShipment) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Result 0 means cancelled, 46 that ParcelHub refused or answered with an error status, and 45
    // that no complete reply came. A null message is not compared.
    struct Case {
        PeerFault fault;
        int result;
        const char* message;
    } cases[] = {
        {PeerFault::None, 0, ""},
        {PeerFault::Empty, 0, ""},
        {PeerFault::NotFound, 46, "Error : Consignment Not found ()"},
        {PeerFault::Unauthorized, 46, "Error : Authorization has been denied for this request. ()"},
        {PeerFault::ServerError, 46, "Error : ParcelHub replied with HTTP status 500 ()"},
        {PeerFault::TooMany, 46, "Error : ParcelHub replied with HTTP status 429 ()"},
        {PeerFault::Malformed, 46, nullptr},
        {PeerFault::Truncated, 45, "Network error"},
        {PeerFault::NeverEnding, 45, "Network error"},
    };
    MakeOrder();
    for (const Case& c : cases) {
        FakeParcelHub hub;
        hub.cancel = c.fault;
        if (c.fault == PeerFault::Malformed) hub.cancelReply = "<Error><Message>Bad id</Message>";
        UseHub(hub);
        // Gives the counter a label to take away, so that a cancel which lowers it can be told
        // from one which leaves it alone. The value is read after this step.
        AdjustCourierLabelCount(kParcelHubCourierId, 1);
        long before = ReadCourierLabelCount(kParcelHubCourierId);
        auto courier = Courier();
        ASSERT_TRUE(courier);
        CString message;
        auto start = std::chrono::steady_clock::now();
        // The space and the slash need escaping in a URL. The path that the hub records is already
        // decoded, so finding "PHS 1/2" in it shows that the whole id arrived.
        int result = courier->CancelShipment(message, "PHS 1/2");
        // The account's limits are two seconds each, so this fails if a reply that keeps sending
        // can hold the courier beyond them.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
        EXPECT_EQ(result, c.fault == PeerFault::Malformed ? 0 : c.result) << static_cast<int>(c.fault);
        if (c.message) {
            EXPECT_EQ(message, c.message) << static_cast<int>(c.fault);
        }
        // The count goes down by one for a cancelled shipment and must stay as it was when the
        // cancel failed, because the label is then still valid.
        EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), result == 0 ? before - 1 : before);
        std::vector<PeerRequest> requests = hub.Requests();
        // One sign-in and one DELETE: each courier object signs in for itself, and a failed cancel
        // is not sent again.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].method, "DELETE");
        EXPECT_EQ(requests[1].path, "/1.0/Shipment/PHS 1/2");
        if (result != 0) {
            EXPECT_NE(LogFile().find(message.GetString()), std::string::npos) << message;
        }
    }
    // Nothing to cancel: no request.
    FakeParcelHub hub;
    UseHub(hub);
    auto courier = Courier();
    CString message;
    EXPECT_EQ(courier->CancelShipment(message, ""), 0);
    EXPECT_TRUE(hub.Requests().empty());
    // A failed sign-in.
    hub.token = PeerFault::Unauthorized;
    EXPECT_EQ(courier->CancelShipment(message, "PHS-1"), 46);
    EXPECT_EQ(message, "Error : Login failed. Are the login details correct? ()");
}

// Every path with every broken reply: nothing hangs, nothing is booked twice,
// the failure is reported and logged.
TEST_P(ParcelHubCourierTest, BrokenRepliesFailClearly) {
    SKIP_SITE_WITHOUT_MARIADB();
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "the replies do not depend on the engine";
    const PeerFault faults[] = {PeerFault::Empty,   PeerFault::Truncated,   PeerFault::Malformed,
                                PeerFault::TooMany, PeerFault::ServerError, PeerFault::NeverEnding};
    // One order serves all eighteen runs, since a failed booking leaves it free to be sent again.
    // Each run has its own hub, whose counts start at zero.
    MakeOrder();
    // The step chooses the reply to break: 0 the token, 1 the services, 2 the shipment. The paths
    // before it answer normally, so the courier really gets as far as the broken one.
    for (int step = 0; step < 3; ++step) {
        for (PeerFault fault : faults) {
            SCOPED_TRACE(testing::Message() << "step " << step << " fault " << static_cast<int>(fault));
            FakeParcelHub hub;
            (step == 0 ? hub.token : step == 1 ? hub.services : hub.shipment) = fault;
            UseHub(hub);
            auto courier = Courier();
            ASSERT_TRUE(courier);
            auto start = std::chrono::steady_clock::now();
            Booking b = Book(*courier);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
            EXPECT_EQ(b.reference, "");
            EXPECT_EQ(b.tracking, "");
            EXPECT_FALSE(b.error.IsEmpty());
            // The text shown to the user must also be in the log, while the token, which the
            // courier holds from step 1 on, must not.
            EXPECT_NE(LogFile().find(b.error.GetString()), std::string::npos) << b.error;
            EXPECT_EQ(LogFile().find(hub.tokenValue), std::string::npos);
            EXPECT_LE(hub.Bookings("S-1"), 1);
            // The hub counts a booking before it spoils the reply, so step 2 expects exactly 1:
            // sent once and not repeated after the failure. Steps 0 and 1 must stop before the
            // shipment path.
            EXPECT_EQ(hub.Bookings("S-1"), step == 2 ? 1 : 0);
            EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), 0);
            // At sign-in, even status 429 or 500 is reported as a failed login. A cut or endless
            // reply is a network failure, whose text is not fixed here.
            if (step == 0 && fault != PeerFault::Truncated && fault != PeerFault::NeverEnding) {
                EXPECT_EQ(b.error, "Error : Login failed. Are the login details correct? ()");
            }
            // When the connection fails during a booking, ParcelHub may have accepted the shipment
            // without the courier learning its id. The log has to say so, because a second attempt
            // could book the parcel twice.
            if (step == 2 && (fault == PeerFault::Truncated || fault == PeerFault::NeverEnding)) {
                EXPECT_NE(LogFile().find("the shipment may exist there"), std::string::npos);
            }
        }
    }
}

TEST_P(ParcelHubCourierTest, ABookingWithoutShipmentIdNamesItsTrackingNumber) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    // A reply with a tracking number and a label but no ParcelhubShipmentId, the value that a
    // booking returns as its reference.
    hub.shipmentReply =
        "<ShipmentResponse><ShippingInfo><CourierTrackingNumber>DPD999</CourierTrackingNumber>"
        "</ShippingInfo><LabelData>" +
        FakeParcelHub::PngBase64() + "</LabelData></ShipmentResponse>";
    UseHub(hub);
    MakeOrder();
    auto courier = Courier();
    Booking b = Book(*courier);
    EXPECT_EQ(b.reference, "");
    EXPECT_EQ(b.tracking, "");
    // The booking counts as failed and returns no tracking number, yet the shipment was made at
    // the hub. The number in the error text is what lets a user find it there. Find returns -1
    // when the text is absent.
    EXPECT_NE(b.error.Find("DPD999"), -1) << b.error;
    EXPECT_EQ(hub.Bookings("S-1"), 1);
    std::string log = LogFile();
    EXPECT_NE(log.find("DPD999"), std::string::npos);
    EXPECT_NE(log.find("<CourierTrackingNumber>DPD999"), std::string::npos) << "the reply is logged";
    EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), 0);
}

TEST_P(ParcelHubCourierTest, AnUntrustedCertificateIsRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    UseHub(hub);
    MakeOrder();
    // Undoes the setting from SetUp, so the fake's certificate is no longer accepted.
    NetSetCaBundle("");
    auto courier = Courier();
    Booking b = Book(*courier);
    EXPECT_EQ(b.reference, "");
    EXPECT_EQ(b.error, "Error : Login failed. Are the login details correct? ()");
    // The TLS handshake fails before any HTTP is sent, so the hub records nothing and the
    // credentials do not leave the client. To the user it looks like a failed login.
    EXPECT_TRUE(hub.Requests().empty());
    // A plain-HTTP host setting is refused without a request.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "LiveApiHost", "http://" + hub.host);
    NetSetCaBundle(CWebPeer::CertificateFile());
    auto plain = Courier();
    b = Book(*plain);
    EXPECT_EQ(b.reference, "");
    EXPECT_TRUE(hub.Requests().empty());
}

TEST_P(ParcelHubCourierTest, ALabelThatCannotBeWrittenKeepsTheBookingAndSaysWhy) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    UseHub(hub);
    MakeOrder();
    // A file where the site's label folder should be.
    CString crimg = GetSiteFilePath("CRIMG");
    // The site path may contain backslashes; the test writes the file itself and needs a path with
    // forward slashes.
    crimg.Replace("\\", "/");
    // With a plain file under that name the folder cannot be created, so saving the label fails
    // after the booking has succeeded.
    WriteWholeFile(crimg, "not a folder");
    auto courier = Courier();
    Booking b = Book(*courier);
    // The shipment exists at ParcelHub whatever happens to the label, so its id and tracking
    // number must be returned; without the id it could not be cancelled.
    EXPECT_EQ(b.reference, "PHS-1001");
    EXPECT_EQ(b.tracking, "DPD15501234");
    EXPECT_EQ(b.label, "");
    EXPECT_EQ(b.error.Find("Problem extracting label image ("), 0) << b.error;
    // An error number of 0 would say that nothing went wrong, so the message must carry the real
    // cause.
    EXPECT_EQ(b.error.Find("(0)"), -1) << b.error;
    // The counter follows labels that were saved, not bookings, so it stays at 0 here.
    EXPECT_EQ(ReadCourierLabelCount(kParcelHubCourierId), 0);
}

// Without a site location the label goes where the label runs look for it: the
// program folder's CRIMG, never one in the working folder under a name another
// courier's label already has.
TEST_P(ParcelHubCourierTest, WithoutASiteLocationTheLabelIsInTheProgramFolder) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    UseHub(hub);
    MakeOrder();
    // Done after MakeOrder, which opens the site and needs its location. The check below makes
    // sure that site paths really are empty now.
    SetSiteLocations("", "");
    ASSERT_EQ(GetSiteFilePath(""), "");
    // A new, empty folder: a CRIMG found in it at the end could have been made by this booking
    // alone.
    const CString working = Home() + "working folder/";
    MakeFolders(working);
    char previous[4096];
    ASSERT_TRUE(getcwd(previous, sizeof previous));
    ASSERT_EQ(chdir(working), 0);
    auto courier = Courier();
    Booking b = Book(*courier);
    // The working folder belongs to the whole process, so it is restored before the checks; an
    // ASSERT that fails leaves the test at once and would keep later tests in the wrong folder.
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(b.reference, "PHS-1001") << b.error;
    ASSERT_FALSE(b.label.IsEmpty()) << b.error;
    const CString label = GetLabelImagePath(b.label, 1);
    EXPECT_EQ(label, GetProgramFilePath(("CRIMG/" + b.label).GetString()));
    EXPECT_EQ(ReadWholeFile(label),
              std::string(CStandInCourier::SmallPng().GetString(), CStandInCourier::SmallPng().GetLength()));
    EXPECT_TRUE(PathFileExists(label.Left(label.GetLength() - 4) + "R.PNG"));
    EXPECT_FALSE(PathIsDirectory(working + "CRIMG"));
}

TEST_P(ParcelHubCourierTest, SettingsRecordDefaultsAndRoundTrip) {
    SKIP_SITE_WITHOUT_MARIADB();
    CParcelHubSettings s;
    s.Load();
    EXPECT_EQ(s.userId, "");
    // With no user id stored, the courier starts in test mode, which is 1; live mode is 0.
    EXPECT_EQ(s.runMode, 1);
    EXPECT_EQ(s.trackingIdForWebsites, "[%TRACKING_ID%]");
    EXPECT_EQ(s.weight1, "0.1000");
    EXPECT_EQ(s.weight2, "1.0000");
    // The three texts are joined, not added up: width 20, height 30 and depth 10.
    EXPECT_EQ(s.width + s.height + s.depth, "203010");
    EXPECT_EQ(s.weightOption, 1);
    EXPECT_EQ(s.sizeOption, 0);
    EXPECT_TRUE(s.enableCourier);
    // The limits in normal use, in seconds. WriteParcelHubAccount replaces them with short ones
    // for the tests that talk to a hub.
    EXPECT_EQ(s.connectTimeoutSeconds, 30);
    EXPECT_EQ(s.exchangeTimeoutSeconds, 120);
    // A stored user id makes live mode the default.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "UserID", "bob");
    s.Load();
    // Nothing but UserID was written between the two loads, so the change from 1 to 0 comes from
    // it.
    EXPECT_EQ(s.runMode, 0);
    s.userId = "bob";
    // Backslash, quotes, semicolon and bracket are characters that a settings store or a scrambler
    // could easily damage, so all of them have to survive Save and Load.
    s.password = "pa\\ss'\"w;rd]";
    s.description = "Gift [%SALES_NUM%]";
    s.Save();
    CString stored = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\ParcelHub", "Password", "");
    // The start of the password must not be readable in the stored value.
    EXPECT_EQ(stored.Find("pa\\ss"), -1);
    // A second object, so the values compared below can come from the store alone and not from
    // fields still set in s.
    CParcelHubSettings again;
    again.Load();
    EXPECT_EQ(again.password, "pa\\ss'\"w;rd]");
    EXPECT_EQ(again.description, "Gift [%SALES_NUM%]");
}

TEST_P(ParcelHubCourierTest, WeightAndSizePromptsOncePerRunAndAverage) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    UseHub(hub);
    MakeOrder();
    // The answers the recorder gives: a weight of 2.5, then the sizes 11.9, 22 and 33.
    WeightPromptRecorder prompts({"2.5", "11.9", "22", "33", ""});
    std::vector<AskedWeight>& asked = prompts.asked;
    // Reads the newest request, which is the booking once Book has succeeded. The hub must have
    // had a request before this is called.
    auto lastBody = [&hub] { return hub.Requests().back().body; };

    // Weight and size once per run: one prompt for the run, the answers kept for the next order.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel14", "WeightOption", 3);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel14", "SizeOption", 2);
    // Starts a new run. The flags and answers live outside the courier objects: the loop builds a
    // new courier for each pass and still gets one prompt.
    ClearCourierBatchFlags();
    for (int i = 0; i < 2; ++i) {
        auto courier = Courier();
        Booking b = Book(*courier);
        EXPECT_EQ(b.reference, "PHS-1001") << b.error;
        // Sizes are cut to whole numbers, not rounded, so 11.9 is sent as 11; the weight keeps
        // four decimals, so 2.5 is sent as 2.5000.
        EXPECT_NE(lastBody().find("<Width>11</Width>\r\n<Height>22</Height>"), std::string::npos);
        EXPECT_NE(lastBody().find("<Weight>2.5000</Weight>"), std::string::npos);
    }
    ASSERT_EQ(asked.size(), 1u);
    // Order -1 marks a prompt for the whole run and not for a single order.
    EXPECT_EQ(asked[0].order, -1);
    EXPECT_TRUE(asked[0].weight && asked[0].size);

    // A new run asks again; a cancelled prompt sends nothing and gives no error text.
    ClearCourierBatchFlags();
    prompts.confirm = false;
    // Taken before the cancelled attempt, so the comparison below shows that not even a sign-in
    // was sent.
    size_t requests = hub.Requests().size();
    auto cancelled = Courier();
    Booking b = Book(*cancelled);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(b.reference, "");
    EXPECT_EQ(b.error, "");
    EXPECT_EQ(hub.Requests().size(), requests);

    // The run's average weight, worked out once; no weights at all give 0.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel14", "WeightOption", 4);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel14", "SizeOption", 0);
    ClearCourierBatchFlags();
    auto average = Courier();
    // The average is taken over the orders in this list. With order 1 alone it is that order's own
    // weight, 1.2500.
    average->SetRunOrderList("1,");
    b = Book(*average);
    EXPECT_EQ(b.reference, "PHS-1001") << b.error;
    EXPECT_NE(lastBody().find("<Weight>1.2500</Weight>"), std::string::npos);
    // The average is kept for the class as a whole, so later couriers of the same run use it
    // again.
    EXPECT_EQ(CParcelHubCourier::GetBatchWeight(), "1.2500");
    // With no weight in any row there is nothing to average, and the booking still goes out, with
    // 0.0000.
    Insert("UPDATE TOrder SET dWeight = NULL", {});
    // Without this the courier would use the 1.2500 kept from the run before and not look at the
    // changed rows.
    ClearCourierBatchFlags();
    auto none = Courier();
    none->SetRunOrderList("1,");
    b = Book(*none);
    EXPECT_EQ(CParcelHubCourier::GetBatchWeight(), "0.0000");
    EXPECT_NE(lastBody().find("<Weight>0.0000</Weight>"), std::string::npos);
    // Still the two prompts from before: neither averaging nor size option 0 asks the user.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_P(ParcelHubCourierTest, AUserIdCannotAddHeaderLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    FakeParcelHub hub;
    // The user id is also sent as the "username" header, where a line break would end that line
    // and turn the rest into a header of its own, X-Injected.
    UseHub(hub, "bob\r\nX-Injected: 1");
    MakeOrder();
    auto courier = Courier();
    Booking b = Book(*courier);
    EXPECT_EQ(b.reference, "PHS-1001") << b.error;
    std::vector<PeerRequest> requests = hub.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // In the form body the line break is harmless once encoded, so it is kept there as %0D%0A.
    EXPECT_EQ(requests[0].body, "grant_type=password&username=bob%0D%0AX-Injected%3A%201&password=secret1");
    for (const PeerRequest& r : requests) EXPECT_FALSE(r.injected) << r.path;
    // For the header the carriage return and line feed are dropped and the rest is kept, so the
    // text stays inside one value.
    EXPECT_EQ(requests[1].username, "bobX-Injected: 1");
}

// Runs every test above once for each engine, with EngineName supplying the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, ParcelHubCourierTest, ALL_ENGINES, EngineName);

}  // namespace
