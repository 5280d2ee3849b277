// Royal Mail and ParcelHub through the main window offscreen, in a child
// process with QW_TVLO's start-up, against a fake NetDespatch and a fake
// ParcelHub on 127.0.0.1: the courier rules give three ticked orders their
// couriers, "Send to &Courier" books them, the label dialog shows a label,
// "Print &Labels" prints them to the test CUPS server's label queue, and
// "Cancel Labels" cancels the ParcelHub one. The ParcelHub account is written
// by the test and its services fetched as its settings page does on saving.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "CourierWindowSite.h"
#include "CupsServer.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/LabelImagePaths.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ImageOperationsInstall.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/ui/LabelPreviewDlg.h"
#include "couriers/framework/ui/OrderWeightDlg.h"
#include "couriers/netdespatch/NetDespatchCourier.h"
#include "couriers/parcelhub/ParcelHubCourier.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/ui/ImageObject.h"
#include "resources/tvlo/LabelPreviewResource.h"
#include "tests/couriers/netdespatch/FakeNetDespatch.h"
#include "tests/couriers/parcelhub/FakeParcelHub.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using CourierBookingAsNewUserTest = UiTest;

constexpr UINT kRunCourierRules = 32903;
constexpr UINT kPrintLabels = 32922;
constexpr UINT kLabelDialog = 32923;
constexpr UINT kCancelLabels = 32921;

TEST_F(CourierBookingAsNewUserTest, RoyalMailAndParcelHubBookedPrintedAndOneCancelled) {
    SKIP_WITHOUT_CUPS();
    // Orders 1, 2 and 6 with no courier yet: the rules give them theirs.
    MakeCourierDemoSite(Home(), 0, "1,2,6");
    // The user's rules: big orders with ParcelHub's next-day service (filled by its set-up), the rest Royal Mail.
    WriteWholeFile(GetProgramFilePath("QW_CourierRules.ini"),
                   "[Rule1]\r\nID=1\r\nName=Big orders\r\nCourier=14\r\nService=141\r\nAndOr=AND\r\nField1=20\r\n"
                   "Test1=Greater than\r\nValue1=100\r\n[Rule2]\r\nID=2\r\nName=Everything else\r\nCourier=1\r\n"
                   "Service=1\r\n");
    WriteNetDespatchAccounts();
    CRegistryKey reg;
    for (int id : {static_cast<int>(COURIER_ROYAL_MAIL), kParcelHubCourierId}) {
        reg.WriteString(REG_PRODUCT_TVLO, CourierLabelSection(id), "ReportPrinter", TVLO_CUPS_LABEL_QUEUE);
        reg.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(id), "WeightOption", 1);
    }
    CloseRegistryStore();
    HANDLE child =
        StartChild("CourierBookingAsNewUserTest.ChildBooksPrintsAndCancels", "book", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 240000), 0u) << "the child's failures are in the output above";
    EXPECT_EQ(OrderColumn(1, "nCourier"), "1");
    EXPECT_EQ(OrderColumn(1, "sTrackingID"), "RM1001GB");
    EXPECT_EQ(OrderColumn(2, "nCourier"), "14");
    EXPECT_EQ(OrderColumn(2, "sTrackingID"), "");
    const CString notes = OrderColumn(2, "mNotes");
    EXPECT_NE(notes.Find("Couriers::Sent to ParcelHub : Tracking ID : DPDA-1002 (PHS-A-1002))"), -1) << notes;
    EXPECT_NE(notes.Find("Couriers::Cancelled with ParcelHub"), -1) << notes;
}

TEST_F(CourierBookingAsNewUserTest, ChildBooksPrintsAndCancels) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    // QW_TVLO's start-up of the couriers and their windows.
    InstallCourierFunctions();
    InstallNetDespatchCouriers();
    SetNetDespatchWaitFunction([](int milliseconds) { PumpMessages(milliseconds); });
    InstallHiddenImportWindow();
    InstallLabelPreviewDialog();
    InstallOrderWeightPrompt();
    InstallParcelHubCourier();
    InstallImageOperations();

    NetSetCaBundle(CWebPeer::CertificateFile());
    CFakeNetDespatch netDespatch;
    netDespatch.Start();
    netDespatch.jobReply = JobReply("RM-JOB-1", "<consignment number=\"RM1001GB\"/>", netDespatch.LabelUrl("RM-JOB-1"));
    netDespatch.labelBody = MakeLabelZip(home + "zip", {{"label.txt", "x"}, {"label.png", ""}});
    FakeParcelHub hub;
    hub.numberedShipments = true;
    {
        // A label one can see in the label dialog's picture.
        CImageObject label;
        label.CreateBlank(400, 600, RGB(255, 255, 255));
        ImageTextStyle style;
        style.height = 40;
        label.DrawString(30, 60, "ParcelHub DPD", style, false);
        label.DrawString(30, 120, "DPDA-1002", style, false);
        for (int x = 30; x < 370; ++x)
            for (int y = 200; y < 320; ++y)
                if ((x / 6) % 2) label.SetPixelColour(x, y, RGB(0, 0, 0));
        const CString file = home + "parcelhub-label.png";
        ASSERT_TRUE(label.Save(file, IMAGE_FORMAT_PNG));
        const std::string png = ReadWholeFile(file);
        hub.labelBase64 = Base64Encode(reinterpret_cast<const unsigned char*>(png.data()), png.size());
    }
    WriteParcelHubAccount(hub);

    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });
    CStringArray lines;
    std::vector<CString> captions;
    int previewLabels = -1;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (dynamic_cast<CAssistantMessage*>(&dialog)) return ClickDlgButton(&dialog, IDOK);
        if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
            captions.push_back(shown->GetWindowTextString());
            if (shown->m_pLines) lines.Append(*shown->m_pLines);
            return ClickDlgButton(shown, IDOK);
        }
        if (auto* preview = dynamic_cast<CLabelPreviewDlg*>(&dialog)) {
            previewLabels = preview->GetLabelCount();
            EXPECT_TRUE(SaveWindowImage(preview, TVLO_TEST_OUTPUT_DIR "/courier-booking-label.png"));
            return ClickDlgButton(preview, IDC_LP_CLOSE);
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        auto has = [&](const char* text) {
            for (int i = 0; i < lines.GetSize(); ++i)
                if (lines[i].Find(text) >= 0) return true;
            return false;
        };
        // The account is written; its services arrive as the ParcelHub page's save fetches them.
        CString error;
        ASSERT_TRUE(RunParcelHubSetup(error)) << error;

        CListCtrl& list = window->m_lstOrders;
        auto tick = [&](std::initializer_list<const char*> orders) {
            window->UntickAllOrders();
            for (const char* order : orders) {
                const int row = RowOfOrder(list, order);
                ASSERT_GE(row, 0) << order;
                list.SetCheck(row, TRUE);
            }
            window->UpdateButtonTexts();
        };
        tick({"A-1001", "A-1002", "A-1006"});
        EXPECT_TRUE(window->RunCommand(kRunCourierRules));
        PumpMessages(50);
        EXPECT_TRUE(has("Courier set to:Royal Mail : Service set to Tracked 24[A-1001]"));
        EXPECT_TRUE(has("Courier set to:ParcelHub : Service set to DPD:Next Day By 17:00[A-1002]"));

        // Send to Courier: two Royal Mail jobs, one ParcelHub shipment, each with its label.
        lines.RemoveAll();
        tick({"A-1001", "A-1002", "A-1006"});
        ClickDlgButton(window, IDC_SEND_TO_COURIER);
        PumpMessages(50);
        EXPECT_EQ(netDespatch.Posts(), 2);
        EXPECT_EQ(hub.Bookings("A-1002"), 1);
        EXPECT_EQ(hub.TotalBookings(), 1);
        EXPECT_TRUE(has("A-1002::Couriers::Sent to ParcelHub : Tracking ID : DPDA-1002 (PHS-A-1002))"));
        EXPECT_TRUE(has("A-1006::Couriers::Sent to Royal Mail : Tracking ID : RM1001GB (RM-JOB-1))"));
        EXPECT_TRUE(has("3 orders were sent to couriers"));
        for (long seq : {1L, 2L, 6L}) {
            const CString images = OrderColumn(seq, "sTrackingImage");
            EXPECT_TRUE(PathFileExists(GetLabelImagePath(images, 1))) << seq << " " << images.GetString();
        }
        EXPECT_EQ(OrderColumn(2, "sTrackingID"), "DPDA-1002");

        // The label dialog shows the ParcelHub order's label (pictured among the tests' screenshots).
        tick({"A-1002"});
        window->RunCommand(kLabelDialog);
        PumpMessages(50);
        EXPECT_EQ(previewLabels, 1);

        // Print Labels: one page each on the label queue, the orders stamped.
        {
            CCupsUser user;
            lines.RemoveAll();
            tick({"A-1001", "A-1002", "A-1006"});
            window->RunCommand(kPrintLabels);
            const std::vector<CCupsJob> jobs = user.Jobs(3);
            ASSERT_EQ(jobs.size(), 3u);
            for (const CCupsJob& job : jobs) {
                EXPECT_EQ(job.queue, TVLO_CUPS_LABEL_QUEUE);
                EXPECT_EQ(CCupsUser::Pages(job), 1);
            }
            EXPECT_TRUE(has("A-1002::Couriers::ParcelHub Label Printed)"));
            EXPECT_TRUE(has("A-1001::Couriers::Royal Mail Label Printed)"));
            EXPECT_TRUE(has("3 orders were printed"));
            for (long seq : {1L, 2L, 6L}) EXPECT_EQ(OrderColumn(seq, "nLabelStatus"), "1") << seq;
        }

        // Cancel Labels on the ParcelHub order.
        lines.RemoveAll();
        tick({"A-1002"});
        EXPECT_TRUE(window->RunCommand(kCancelLabels));
        PumpMessages(50);
        const std::vector<PeerRequest> requests = hub.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().method, "DELETE");
        EXPECT_EQ(requests.back().path, "/1.0/Shipment/PHS-A-1002");
        EXPECT_TRUE(has("1 order was cancelled"));
        EXPECT_EQ(OrderColumn(2, "sTrackingImage"), "");
        EXPECT_EQ(OrderColumn(1, "sTrackingID"), "RM1001GB");
        EXPECT_EQ(netDespatch.Posts(), 2);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    NetSetCaBundle("");
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
