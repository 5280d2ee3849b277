// The NetDespatch couriers on a site of each engine against the fake service:
// bookings and their labels, the reply forms the service sends, broken and
// endless replies (never a second booking), label retries, cancellations,
// the live and test hosts, and the weight and size settings.
#include "couriers/netdespatch/NetDespatchCourier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "CourierSite.h"
#include "CupsServer.h"
#include "FakeNetDespatch.h"
#include "TestEngines.h"
#include "WeightPromptRecorder.h"
#include "core/CourierEntryPoints.h"
#include "core/FileHelpers.h"
#include "core/ImageOperations.h"
#include "core/ImportTypes.h"
#include "core/LabelImagePaths.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/ZipArchive.h"
#include "core/ui/ImageOperationsInstall.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/LabelCounts.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/File.h"
#include "platform/net/NetTransfer.h"
#include "platform/ui/ImageObject.h"
#include "platform/ui/UiApp.h"

namespace {

// Replaces the first occurrence alone, and returns the text unchanged when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Runs once per database engine. A test calls Prepare first, then sets the fake's reply, inserts
// orders and sends them; it judges the result by what the courier returns, what the fake counted,
// and what the registry and log files hold.
class NetDespatchCourierTest : public CourierSiteTest {
protected:
    void SetUp() override {
        CourierSiteTest::SetUp();
        // The fake uses its own certificate, so the transfers must accept it as an authority or no
        // TLS connection to the fake would succeed. TearDown takes the setting back.
        NetSetCaBundle(CWebPeer::CertificateFile());
        // Has to come before the application is created, because Qt chooses its platform plugin at
        // that moment. Without it the tests would need a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        EnsureUiApplication();
        InstallImageOperations();
        InstallNetDespatchCouriers();
    }
    void TearDown() override {
        // The installed operations and the certificate bundle are shared by the process, so they
        // are undone here to keep them from reaching tests that run later.
        SetImageOperations(nullptr);
        NetSetCaBundle("");
        CourierSiteTest::TearDown();
    }
    // A site with the company row, live accounts of every courier and the fake started.
    void Prepare(long exchangeSeconds = 3) {
        OpenSite();
        UseSiteFolder();
        MakeFolders(GetSiteFilePath(""));
        InsertCompany();
        // Must run before a test calls fake.LabelUrl, which builds its address from the host that
        // Start returns.
        fake.Start(exchangeSeconds);
        WriteNetDespatchAccounts();
        // The text entry comes before the picture, so the courier has to pick the label by what it
        // is and not by its place in the archive.
        labelZip = MakeZip({{"label.txt", "text"}, {"label.png", ""}});
        fake.labelBody = labelZip;
    }
    std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
        return MakeLabelZip(Home() + "zipsource", entries);
    }
    CourierTestOrder Order(long seq, long courier) {
        CourierTestOrder o;
        o.seq = seq;
        o.courier = courier;
        o.salesNum.Format("S-%ld", seq);
        return o;
    }
    std::unique_ptr<CCourierBase> Make(long seq) {
        CDatabaseConnection conn;
        CString text;
        text.Format("%ld", seq);
        return std::unique_ptr<CCourierBase>(CreateCourier(&conn, text));
    }
    struct Sent {
        CString tracking, reference, label, error;
    };
    Sent Send(CCourierBase& courier) {
        Sent s;
        // SendOrders returns the tracking number and fills the other three by reference. Sent
        // keeps the four together so that a test can check partial results, such as a tracking
        // number along with an error.
        s.tracking = courier.SendOrders(s.reference, s.label, s.error);
        return s;
    }
    Sent SendOrder(long seq, long courier) {
        InsertOrder(Order(seq, courier));
        auto c = Make(seq);
        EXPECT_TRUE(c);
        // A courier that could not be made is reported by the expectation above, and an empty
        // result lets the test go on without using a null pointer.
        return c ? Send(*c) : Sent();
    }
    static std::string Log() { return ReadWholeFile(GetProgramFilePath("VantorelLog.txt")); }
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        // The search goes on one character after each hit, so overlapping hits count as well: "aa"
        // is found twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    CFakeNetDespatch fake;
    std::string labelZip;
};

TEST_P(NetDespatchCourierTest, BooksOnceAndPreparesTheLabel) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    // The reference holds slashes and dots, which matter in a file name, and a semicolon and a
    // bracket, which could be mistaken for the marks around a stamp. It must come back unchanged,
    // and in the stamp too.
    fake.jobReply = JobReply("U/1..\\;]", "<consignment number=\"AB123GB\"/>", fake.LabelUrl("U1"));
    InsertOrder(Order(1, COURIER_ROYAL_MAIL));
    auto courier = Make(1);
    ASSERT_TRUE(courier);
    EXPECT_STREQ("Royal Mail", courier->GetCourierName().GetString());
    const Sent s = Send(*courier);
    EXPECT_STREQ("AB123GB", s.tracking.GetString());
    EXPECT_STREQ("U/1..\\;]", s.reference.GetString());
    EXPECT_STREQ("", s.error.GetString());
    EXPECT_EQ(0, s.label.Find("_cf")) << s.label.GetString();
    const CString folder = NetDespatchLabelFolder();
    EXPECT_TRUE(PathFileExists(folder + s.label));
    // The second picture takes the label's name without its four-character extension, plus
    // "R.PNG": a label _cfX.PNG goes with _cfXR.PNG.
    EXPECT_TRUE(PathFileExists(folder + s.label.Left(s.label.GetLength() - 4) + "R.PNG"));
    EXPECT_FALSE(PathFileExists(folder + "label.txt"));
    // The downloaded archive is named after the reference and must be gone once the label has been
    // taken out of it.
    EXPECT_FALSE(PathFileExists(NetDespatchArchivePath("U/1..\\;]")));
    EXPECT_EQ(1, ReadCourierLabelCount(COURIER_ROYAL_MAIL));
    EXPECT_EQ("AB123GB", courier->GetShipmentDetails().trackingNumbers);
    EXPECT_EQ(0u, courier->GetShipmentDetails().stamps.find("[U/1..\\;]|"));
    ASSERT_EQ(1, fake.Posts());
    const std::string request = fake.Post(0);
    EXPECT_NE(std::string::npos, request.find("function=\"createNewJob\""));
    EXPECT_NE(std::string::npos, request.find("responseType=\"labelURL\""));
    EXPECT_NE(std::string::npos, request.find("<identity>seller</identity>"));
    ASSERT_EQ(1u, fake.LabelQueries().size());
    // The reply wrote the address with "&amp;", and the request must carry a plain "&". The
    // courier adds the picture format and the resolution itself.
    EXPECT_EQ("/label?job=U1&kind=zip&labelFormat=png&dpi=600", fake.LabelQueries()[0]);
    // The default of -1 shows that the value 1 really is stored after the booking, and not merely
    // assumed when missing.
    EXPECT_EQ(1, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\Live", "NetDespatch", -1));
    EXPECT_EQ(std::string::npos, ReadWholeFile(GetProgramFilePath("NetDespatchSent.log")).find("pa<ss>"));
}

TEST_P(NetDespatchCourierTest, ReplyFormsOfTheService) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    const std::string label = fake.LabelUrl("J");
    struct ReplyCase {
        const char* name;
        long courier;
        std::string reply;
        const char* tracking;
        const char* error;
    };
    // In the "code case" row just the message-level code becomes "Error", and the job is still
    // accepted. "ERROR" in capitals is what marks a failure, so the comparison must stay
    // case-sensitive.
    const ReplyCase cases[] = {
        {"message error", COURIER_ROYAL_MAIL,
         NdxmlReply("<status code=\"ERROR\" errorCode=\"E12\">Failed</status>\n<niceError>Bad account</niceError>\n"),
         "", "Error : Bad account (E12)"},
        {"response error", COURIER_UK_MAIL,
         NdxmlReply("<status code=\"OK\">ok</status>\n<response id=\"1\" function=\"createNewJob\">\n<status "
                    "code=\"ERROR\" errorCode=\"R9\">no</status><niceError>Unknown tariff</niceError></response>\n"),
         "", "Error : Unknown tariff (R9)"},
        {"yodel error stays out of the log file", COURIER_YODEL,
         NdxmlReply("<status code=\"ERROR\" errorCode=\"Y5\">x</status>\n<niceError>Yodel says no</niceError>\n"), "",
         "Error : Yodel says no (Y5)"},
        {"yodel job number", COURIER_YODEL, JobReply("Y1", "<jobNumber>JD0001</jobNumber>\n", label), "JD0001", ""},
        {"yodel international job number", COURIER_YODEL_INTERNATIONAL,
         JobReply("Y2", "<jobNumber>JD0002</jobNumber>\n", label), "JD0002", ""},
        {"code case", COURIER_ROYAL_MAIL,
         Replaced(JobReply("C1", "<consignment number=\"CC1\"/>", label), "code=\"OK\"", "code=\"Error\""), "CC1", ""},
        {"no job", COURIER_ROYAL_MAIL,
         NdxmlReply("<status code=\"OK\">ok</status>\n<response id=\"1\" function=\"createNewJob\"></response>\n"), "",
         "NetDespatch answered without a job"},
        {"empty label data", COURIER_ROYAL_MAIL, JobReply("E1", "<consignment number=\"EL1\"/>", ""), "EL1",
         "NetDespatch gave no label address for the job"},
    };
    long seq = 1;
    for (const ReplyCase& c : cases) {
        fake.jobReply = c.reply;
        const Sent s = SendOrder(seq++, c.courier);
        EXPECT_STREQ(c.tracking, s.tracking.GetString()) << c.name;
        EXPECT_STREQ(c.error, s.error.GetString()) << c.name;
        // A label is expected exactly when no error is. The "empty label data" row shows why the
        // tracking number is checked separately: the job exists and keeps its number EL1 although
        // there is no label.
        EXPECT_EQ(c.error[0] == 0, !s.label.IsEmpty()) << c.name;
    }
    // One post for each case: a reply that reports an error must not make the courier send the
    // booking again.
    EXPECT_EQ(static_cast<int>(std::size(cases)), fake.Posts());
    // The error messages reach the log file, except Yodel's.
    EXPECT_NE(std::string::npos, Log().find("Error : Bad account (E12)"));
    EXPECT_NE(std::string::npos, Log().find("Error : Unknown tariff (R9)"));
    EXPECT_EQ(std::string::npos, Log().find("Yodel says no"));
}

TEST_P(NetDespatchCourierTest, BrokenRepliesGiveANetworkErrorAndOneBooking) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The limit of two seconds is what ends the NeverEnding reply, well inside the six seconds
    // allowed below.
    Prepare(2);
    // A complete and valid reply, so that the Truncated fault cuts a job that would otherwise have
    // been accepted.
    fake.jobReply = JobReply("B1", "<consignment number=\"B1\"/>", fake.LabelUrl("B1"));
    long seq = 1;
    for (FakeFault fault : kBrokenReplies) {
        fake.jobFault = fault;
        const auto start = std::chrono::steady_clock::now();
        const Sent s = SendOrder(seq++, COURIER_ROYAL_MAIL);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6)) << FakeFaultName(fault);
        EXPECT_STREQ("Network error", s.error.GetString()) << FakeFaultName(fault);
        EXPECT_STREQ("", s.reference.GetString()) << FakeFaultName(fault);
        EXPECT_STREQ("", s.tracking.GetString()) << FakeFaultName(fault);
    }
    // The sixes in this test are the number of entries in kBrokenReplies, and change with it.
    EXPECT_EQ(6, fake.Posts());
    EXPECT_EQ(1, fake.MostBookingsOfOneOrder());
    // After a broken reply the caller learns nothing but "Network error", while the service may
    // have made the job. The log line is what tells the user to look for it, so it is needed once
    // for each fault.
    EXPECT_EQ(6u, Count(Log(), "the job may exist at NetDespatch"));
    EXPECT_EQ(0, ReadCourierLabelCount(COURIER_ROYAL_MAIL));
}

TEST_P(NetDespatchCourierTest, LabelRetriesAndALabelThatNeverComes) {
    SKIP_SITE_WITHOUT_MARIADB();
    // With a limit of one second the NeverEnding label costs little time before the retry.
    Prepare(1);
    fake.jobReply = JobReply("L1", "<consignment number=\"L1\"/>", fake.LabelUrl("L1"));
    // Each broken label reply once, then the label.
    long seq = 1;
    for (FakeFault fault : kBrokenReplies) {
        fake.FailLabels(fault, 1);
        const size_t before = fake.LabelQueries().size();
        const Sent s = SendOrder(seq++, COURIER_ROYAL_MAIL);
        EXPECT_FALSE(s.label.IsEmpty()) << FakeFaultName(fault) << " " << s.error.GetString();
        // Two requests for each order: the broken download and the good one that follows it.
        EXPECT_EQ(before + 2, fake.LabelQueries().size()) << FakeFaultName(fault);
    }
    EXPECT_EQ(6, ReadCourierLabelCount(COURIER_ROYAL_MAIL));
    // A body that is no archive is logged as such, even with logging to file off.
    EXPECT_NE(std::string::npos, Log().find("Problem extracting label image (")) << Log();

    // The service refuses the label: ten downloads with the program's 2-second
    // pauses between them (none after the last), the job kept, nothing counted.
    fake.labelBody = "<html>Label for this job cannot be printed.</html>";
    // A count of 0 turns the faults off, so the refusal text goes out as an ordinary successful
    // download. The courier has to see from the content that it is no label.
    fake.FailLabels(FakeFault::None, 0);
    const size_t before = fake.LabelQueries().size();
    const size_t retries = Count(Log(), "Re-trying...");
    // -99 reads as the default.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "LabelRetryPauseMs", -99);
    std::vector<int> pauses;
    // The pauses are recorded and not waited for; nine of 2000 ms would add 18 seconds to each
    // engine's run.
    SetNetDespatchWaitFunction([&](int milliseconds) { pauses.push_back(milliseconds); });
    const Sent refused = SendOrder(seq++, COURIER_ROYAL_MAIL);
    // The function refers to the local vector, so it is removed before the test ends.
    SetNetDespatchWaitFunction(nullptr);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "LabelRetryPauseMs", 1);
    EXPECT_EQ(std::vector<int>(9, 2000), pauses);
    // The number and the reference are still returned without a label, because the job exists at
    // the service and could not be cancelled without its reference.
    EXPECT_STREQ("L1", refused.tracking.GetString());
    EXPECT_STREQ("L1", refused.reference.GetString());
    EXPECT_STREQ("", refused.label.GetString());
    EXPECT_EQ(0, refused.error.Find("Error : <html>Label for this job cannot be printed.</html> ("));
    EXPECT_EQ(before + 10, fake.LabelQueries().size());
    EXPECT_EQ(retries + 9, Count(Log(), "Re-trying..."));
    EXPECT_EQ(6, ReadCourierLabelCount(COURIER_ROYAL_MAIL));

    // An archive without a picture is no label either.
    fake.labelBody = MakeZip({{"notes.txt", "only text"}});
    const Sent textOnly = SendOrder(seq++, COURIER_ROYAL_MAIL);
    EXPECT_STREQ("", textOnly.label.GetString());
    EXPECT_EQ(6, ReadCourierLabelCount(COURIER_ROYAL_MAIL));
    // All the failed downloads above repeated the label request alone and never the booking.
    EXPECT_EQ(1, fake.MostBookingsOfOneOrder());
}

TEST_P(NetDespatchCourierTest, RoyalMailInternationalKeepsItsDocumentPage) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    fake.jobReply = JobReply("I1", "<consignment number=\"INT1\"/>", fake.LabelUrl("I1"));
    // Two pictures and a text: one picture becomes the label and the other the document page, and
    // the text is passed over.
    fake.labelBody = MakeZip({{"a.png", ""}, {"b.png", ""}, {"c.txt", "x"}});
    const Sent s = SendOrder(1, COURIER_ROYAL_MAIL_INTERNATIONAL);
    ASSERT_FALSE(s.label.IsEmpty()) << s.error.GetString();
    const CString label = NetDespatchLabelFolder() + s.label;
    EXPECT_TRUE(PathFileExists(label.Left(label.GetLength() - 4) + "DOC.PNG"));
    // The document page does not count as a second label.
    EXPECT_EQ(1, ReadCourierLabelCount(COURIER_ROYAL_MAIL_INTERNATIONAL));
}

TEST_P(NetDespatchCourierTest, CancelsOnlyAStoredReference) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    InsertOrder(Order(1, COURIER_YODEL));
    // The count starts at 2 so that one successful cancellation shows as 1, and a wrong second one
    // would show as 0.
    AdjustCourierLabelCount(COURIER_YODEL, 2);
    auto courier = Make(1);
    ASSERT_TRUE(courier);
    CString message = "untouched";
    // Without a reference there is nothing to cancel: the call reports success, posts nothing and
    // leaves the message as it was.
    EXPECT_EQ(0, courier->CancelShipment(message, ""));
    EXPECT_STREQ("untouched", message.GetString());
    EXPECT_EQ(0, fake.Posts());
    EXPECT_EQ(0, courier->CancelShipment(message, "REF-9"));
    ASSERT_EQ(1, fake.Posts());
    EXPECT_NE(std::string::npos, fake.Post(0).find("<uniqueRef>REF-9</uniqueRef>"));
    EXPECT_NE(std::string::npos, fake.Post(0).find("<code>CAN</code>"));
    EXPECT_EQ(1, ReadCourierLabelCount(COURIER_YODEL));
    fake.cancelReply = NdxmlReply("<status code=\"ERROR\" errorCode=\"C4\">x</status><niceError>Too late</niceError>");
    // 46 is the result when the service answers and refuses, with its own message passed on; the
    // loop below expects 45 when no usable answer comes.
    EXPECT_EQ(46, courier->CancelShipment(message, "REF-9"));
    EXPECT_STREQ("Error : Too late (C4)", message.GetString());
    for (FakeFault fault : kBrokenReplies) {
        fake.cancelFault = fault;
        EXPECT_EQ(45, courier->CancelShipment(message, "REF-9")) << FakeFaultName(fault);
        EXPECT_STREQ("Network error", message.GetString());
    }
    // The refused and the broken cancellations leave the count alone: 2 - 1 = 1 from the one that
    // succeeded.
    EXPECT_EQ(1, ReadCourierLabelCount(COURIER_YODEL));
}

TEST_P(NetDespatchCourierTest, LiveSwitchAndTestModeChooseTheTestHost) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    fake.jobReply = JobReply("T1", "<consignment number=\"T1\"/>", fake.LabelUrl("T1"));
    // The live host goes nowhere; only the test host reaches the fake.
    NetDespatchHostSettings hosts;
    hosts.Load();
    // Only the live port is changed; the test port still leads to the fake, so a booking that
    // reaches the fake shows that the test host was chosen.
    hosts.livePort = 9;
    hosts.Save();
    CRegistryKey key;
    // First way to the test host: the courier's own run mode. It is set back to 0 below so that
    // the second order depends on the Live value alone.
    key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_ROYAL_MAIL), "DMORunMode", 1);
    EXPECT_STREQ("T1", SendOrder(1, COURIER_ROYAL_MAIL).tracking.GetString());
    key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_ROYAL_MAIL), "DMORunMode", 0);
    key.WriteInt(REG_PRODUCT_TVLO, "\\Live", "NetDespatch", 2);
    EXPECT_STREQ("T1", SendOrder(2, COURIER_ROYAL_MAIL).tracking.GetString());
    // Sending with the value 2 went to the test host and left 0 in the registry.
    EXPECT_EQ(0, key.ReadInt(REG_PRODUCT_TVLO, "\\Live", "NetDespatch", -1));
    key.WriteInt(REG_PRODUCT_TVLO, "\\Live", "NetDespatch", 1);
    // With the value 1 the booking goes to the live host, where it cannot connect, so the fake
    // still counts two posts.
    EXPECT_STREQ("Network error", SendOrder(3, COURIER_ROYAL_MAIL).error.GetString());
    EXPECT_EQ(2, fake.Posts());
}

TEST_P(NetDespatchCourierTest, AverageWeightForEveryCourierAndYodelInternationalSizes) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    fake.jobReply = JobReply("W1", "<consignment number=\"W1\"/>", fake.LabelUrl("W1"));
    for (int id : {COURIER_UK_MAIL, COURIER_YODEL_INTERNATIONAL})
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(id), "WeightOption", 4);
    for (long seq : {1L, 2L}) InsertOrder(Order(seq, COURIER_UK_MAIL));
    InsertOrder(Order(3, COURIER_ROYAL_MAIL));
    Insert("UPDATE TOrder SET dWeight = 3.5 WHERE nOrderSeq = 2", {});
    // The Royal Mail order is in the run list but must not enter the average. If it did, the
    // weight would be (1.25 + 3.5 + 20) / 3 = 8.25.
    Insert("UPDATE TOrder SET dWeight = 20 WHERE nOrderSeq = 3", {});
    auto courier = Make(1);
    ASSERT_TRUE(courier);
    // The list ends with a comma here and has none further down; both forms must be understood.
    courier->SetRunOrderList("1,2,3,");
    Send(*courier);
    // (1.25 + 3.5) / 2 of the two UK Mail orders.
    EXPECT_NE(std::string::npos, fake.Post(0).find("<weight>2.3750</weight>")) << fake.Post(0);
    // What was worked out for the whole run is cleared, so that the Yodel International order
    // starts a run of its own.
    ClearCourierBatchFlags();

    CRegistryKey key;
    key.WriteString(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_YODEL_INTERNATIONAL), "YODELWidth", "12.5");
    key.WriteString(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_YODEL_INTERNATIONAL), "YODELHeight", "20");
    key.WriteString(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_YODEL_INTERNATIONAL), "YODELDepth", "7");
    InsertOrder(Order(4, COURIER_YODEL_INTERNATIONAL));
    auto yodel = Make(4);
    ASSERT_TRUE(yodel);
    yodel->SetRunOrderList("4");
    Send(*yodel);
    const std::string request = fake.Post(1);
    // The average over a single order is that order's own 1.25.
    EXPECT_NE(std::string::npos, request.find("<weight>1.2500</weight>")) << request;
    // The sizes are sent as ten times the setting: 12.5 becomes 125, 20 becomes 200, and the depth
    // of 7 becomes the length 70.
    EXPECT_NE(std::string::npos, request.find("length=\"70\" width=\"125\" height=\"200\"")) << request;
}

TEST_P(NetDespatchCourierTest, WeightAndSizePromptsOncePerRunOrPerOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    fake.jobReply = JobReply("P1", "<consignment number=\"P1\"/>", fake.LabelUrl("P1"));
    // The answers given to the prompts: 2.5 is the weight and 11 the width, as the requests
    // checked below show.
    WeightPromptRecorder prompts({"2.5", "11", "22", "33", ""});
    struct PromptCase {
        const char* name;
        long courier;
        // As the rows use them, weight option 2 asks for each order and 3 once a run; size option
        // 1 asks for each order, 2 once a run and 0 not at all.
        int weightOption, sizeOption;
        std::vector<long> askedOrders;  // one run of two orders
        const char* size;               // the asked width as the request writes it, empty when not asked
    };
    // An entry of -1 stands for a prompt for the whole run. Other entries count from the first
    // order of the row, so in the fifth row orders 9 and 10 appear as 1 and 2.
    const PromptCase cases[] = {
        {"Royal Mail asks each order", COURIER_ROYAL_MAIL, 2, 0, {1, 2}, ""},
        {"Royal Mail asks once", COURIER_ROYAL_MAIL, 3, 0, {-1}, ""},
        {"UK Mail asks once", COURIER_UK_MAIL, 3, 0, {-1}, ""},
        {"Yodel weight and size once", COURIER_YODEL, 3, 2, {-1}, "width=\"11.00\""},
        {"International size once, weight each order",
         COURIER_ROYAL_MAIL_INTERNATIONAL,
         2,
         2,
         {-1, 1, 2},
         "width=\"110\""},
        {"Yodel International weight and size each order", COURIER_YODEL_INTERNATIONAL, 2, 1, {1, 2}, "width=\"110\""},
    };
    long seq = 1;
    for (const PromptCase& c : cases) {
        CRegistryKey key;
        key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(c.courier), "WeightOption", c.weightOption);
        key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(c.courier), "SizeOption", c.sizeOption);
        // An answer given once is kept for the run, so without this the next row would reuse it
        // and not ask.
        ClearCourierBatchFlags();
        prompts.asked.clear();
        const int postsBefore = fake.Posts();
        const long first = seq;
        for (int i = 0; i < 2; ++i) {
            InsertOrder(Order(seq, c.courier));
            auto courier = Make(seq++);
            ASSERT_TRUE(courier);
            Send(*courier);
        }
        EXPECT_EQ(c.askedOrders, prompts.AskedOrders(first)) << c.name;
        EXPECT_EQ(c.size[0] != 0, prompts.AskedSize()) << c.name;
        ASSERT_EQ(postsBefore + 2, fake.Posts()) << c.name;
        // The second order's request is the one checked, since it shows that an answer asked for
        // once also reaches the orders after the first.
        const std::string request = fake.Post(postsBefore + 1);
        EXPECT_NE(std::string::npos, request.find("<weight>2.5000</weight>")) << c.name << request;
        if (c.size[0]) {
            EXPECT_NE(std::string::npos, request.find(c.size)) << c.name << request;
        }
    }
    // A prompt not answered OK sends nothing.
    prompts.confirm = false;
    // Royal Mail still has weight option 3 from the second row, so after the flags are cleared it
    // has to ask again, and this time is refused.
    ClearCourierBatchFlags();
    const int posts = fake.Posts();
    const Sent cancelled = SendOrder(seq++, COURIER_ROYAL_MAIL);
    EXPECT_STREQ("", cancelled.reference.GetString());
    // A refused prompt is the user's choice and not a failure, so the error stays empty too.
    EXPECT_STREQ("", cancelled.error.GetString());
    EXPECT_EQ(posts, fake.Posts());
}

TEST_P(NetDespatchCourierTest, SettingsRenderedForTheOrderAndDefaultWeights) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    fake.jobReply = JobReply("R1", "<consignment number=\"R1\"/>", fake.LabelUrl("R1"));
    CRegistryKey key;
    key.WriteString(REG_PRODUCT_TVLO, "\\RMDMO", "DMOReference", "Order [%ORDER_ID%]");
    key.WriteString(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_ROYAL_MAIL), "DMOWeight1", "0.1000");
    key.WriteString(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_ROYAL_MAIL), "DMOWeight2", "1.0000");
    key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_ROYAL_MAIL), "WeightOption", 0);
    CourierTestOrder o = Order(1, COURIER_ROYAL_MAIL);
    o.orderId = "AMZ-77";
    InsertOrder(o);
    auto courier = Make(1);
    ASSERT_TRUE(courier);
    // The placeholder in the reference setting is filled from the order, and the shipment details
    // hold the result before anything is sent.
    EXPECT_EQ("Order AMZ-77", courier->GetShipmentDetails().reference);
    EXPECT_NEAR(1.35, courier->GetShipmentDetails().weight, 1e-9);  // 0.1 + the order's 1.25
    // Option 0 adds the first default weight to the order's own; option 1 takes the second
    // default, 1.0, and ignores the order's weight.
    key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_ROYAL_MAIL), "WeightOption", 1);
    // A new courier is made so that the changed option takes effect.
    auto second = Make(1);
    EXPECT_NEAR(1.0, second->GetShipmentDetails().weight, 1e-9);
    // The delivery instructions setting is empty: the order's own stay.
    EXPECT_EQ("Leave in porch", second->GetShipmentDetails().deliveryInstructions);
}

// The courier framework's send, print (when the tests' CUPS server runs) and cancel runs through Royal Mail.
TEST_P(NetDespatchCourierTest, SendPrintAndCancelRunsThroughRoyalMail) {
    SKIP_SITE_WITHOUT_MARIADB();
    Prepare();
    InstallCourierFunctions();
    fake.jobReply = JobReply("RUN-1", "<consignment number=\"RM100GB\"/>", fake.LabelUrl("RUN-1"));
    for (long seq : {1L, 2L}) InsertOrder(Order(seq, COURIER_ROYAL_MAIL));
    // Text from before the run, which the run must clear: afterwards the log holds the two
    // requests of this run and nothing older.
    WriteWholeFile(GetProgramFilePath("NetDespatchSent.log"), "an earlier run");
    bool notSent = false, majorFailure = false;
    EXPECT_TRUE(SendOrdersToCouriers("1,2", nullptr, notSent, majorFailure, true, false));
    EXPECT_FALSE(notSent);
    EXPECT_FALSE(majorFailure);
    EXPECT_EQ(2, fake.Posts());
    auto column = [&](long seq, const char* name) {
        CDatabaseConnection conn;
        CString value;
        // The column name cannot be a bound parameter, so it is joined into the statement; it
        // comes from literals in this test. The order number is bound.
        QueryBound(conn, CString("SELECT ") + name + " FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, value);
        return value;
    };
    for (long seq : {1L, 2L}) {
        EXPECT_EQ("RM100GB", column(seq, "sTrackingID"));
        EXPECT_EQ(0, column(seq, "sTrackingIDAct").Find("[RUN-1|"));
        const CString image = column(seq, "sTrackingImage");
        EXPECT_TRUE(PathFileExists(GetLabelImagePath(image, 1))) << image.GetString();
    }
    EXPECT_EQ(2, ReadCourierLabelCount(COURIER_ROYAL_MAIL));
    const std::string sent = ReadWholeFile(GetProgramFilePath("NetDespatchSent.log"));
    EXPECT_EQ(std::string::npos, sent.find("an earlier run"));
    EXPECT_EQ(2u, Count(sent, "function=\"createNewJob\""));

    // Sent already, and repeats are off: a second run books nothing.
    EXPECT_TRUE(SendOrdersToCouriers("1,2", nullptr, notSent, majorFailure, true, false));
    EXPECT_EQ(2, fake.Posts());
    EXPECT_EQ(1, fake.MostBookingsOfOneOrder());

    // The print run: the labels on the courier's label queue, one page each, the orders stamped.
    if (CCupsUser::Available()) {
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_ROYAL_MAIL), "ReportPrinter",
                                   TVLO_CUPS_LABEL_QUEUE);
        CCupsUser user;
        EXPECT_TRUE(PrintCourierLabels("1,2", nullptr, -2));
        const std::vector<CCupsJob> jobs = user.Jobs(2);
        // Stops here if the number is wrong, before the jobs are looked at one by one.
        ASSERT_EQ(2u, jobs.size());
        for (const CCupsJob& job : jobs) {
            EXPECT_EQ(TVLO_CUPS_LABEL_QUEUE, job.queue);
            EXPECT_EQ(1, CCupsUser::Pages(job));
        }
        for (long seq : {1L, 2L}) {
            EXPECT_EQ("1", column(seq, "nLabelStatus")) << seq;
            EXPECT_NE(-1, column(seq, "mNotes").Find("Couriers::Royal Mail Label Printed)")) << seq;
        }
    }

    // The cancel run takes the shipment out of the order.
    EXPECT_TRUE(CancelCourierOrders("1", nullptr, false));
    EXPECT_EQ(3, fake.Posts());
    // The third post, counted from 0, is the cancellation after the two bookings.
    EXPECT_NE(std::string::npos, fake.Post(2).find("<uniqueRef>RUN-1</uniqueRef>"));
    EXPECT_EQ("", column(1, "sTrackingID"));
    EXPECT_EQ("", column(1, "sTrackingImage"));
    // The fake gave both orders the same number and reference, so this shows that the cancel run
    // clears the order it was given and not the orders that share its shipment number.
    EXPECT_EQ("RM100GB", column(2, "sTrackingID"));
    EXPECT_EQ(1, ReadCourierLabelCount(COURIER_ROYAL_MAIL));
}

INSTANTIATE_TEST_SUITE_P(Engines, NetDespatchCourierTest, ALL_ENGINES,
                         EngineName);

}  // namespace
