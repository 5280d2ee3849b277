// The main window's courier label commands in a child process offscreen on the
// demo site, as a user would: an order with a label (the stand-in courier),
// "Print &Labels" asked and answered, the label on the test CUPS server's label
// queue, the order stamped and its results shown; answered No nothing prints;
// the label dialog (Ctrl+Shift+L) prints the label chosen in it; and an
// import's print step prints the newest label of its orders.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "CupsServer.h"
#include "LabelImageFile.h"
#include "MainWindowSite.h"
#include "StandInCourier.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/LabelImagePaths.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ImageOperationsInstall.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/ui/LabelPreviewDlg.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "import/AfterImportProcessing.h"
#include "mainwindow/ui/CurrentSiteOpening.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/ImageObject.h"
#include "resources/tvlo/LabelPreviewResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using CourierLabelCommandsTest = UiTest;

constexpr int kStandIn = 17;

// The demo site with the stand-in courier's orders 1 (two labels) and 2 (none).
void MakeLabelSite(const CString& home) {
    MakeSiteWithOrders(home);
    {
        // Order 1 goes with the stand-in courier and has two labels; order 2 has a courier and none.
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db,
                                 "UPDATE TOrder SET nCourier = ?, sTrackingID = 'T1,T2', sTrackingIDAct = "
                                 "'[JOB1|202602030905|][JOB2|202602041010|]', sTrackingImage = '[one.png][two.png]' "
                                 "WHERE nOrderSeq = 1",
                                 {BoundLong(kStandIn)}));
        ASSERT_TRUE(ExecuteBound(db, "UPDATE TOrder SET nCourier = ? WHERE nOrderSeq = 2", {BoundLong(kStandIn)}));
    }
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\CourierLabel17", "ReportPrinter", TVLO_CUPS_LABEL_QUEUE);
    CloseRegistryStore();
}

// The label images of the site, each its own width so the printed one shows.
void WriteLabelImages() {
    for (const auto& [name, width] : {std::pair{"one.png", 500}, {"two.png", 520}})
        ASSERT_TRUE(WriteLabelImage(name, width, 300, RGB(90, 90, 90)));
}

TEST_F(CourierLabelCommandsTest, PrintLabelsAndTheLabelDialogPrintToTheLabelQueue) {
    SKIP_WITHOUT_CUPS();
    MakeLabelSite(Home());
    HANDLE child = StartChild("CourierLabelCommandsTest.ChildPrintsLabels", "labels", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

TEST_F(CourierLabelCommandsTest, ChildPrintsLabels) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    // QW_TVLO's start-up of the courier runs and their windows.
    InstallImageOperations();
    InstallHiddenImportWindow();
    InstallCourierFunctions();
    InstallLabelPreviewDialog();
    auto script = InstallStandInCourier(kStandIn);
    CStringArray boxes;
    int answer = IDYES;
    RecordMessageBoxTexts(boxes, [&](UINT) { return answer; });
    CStringArray results;
    CString resultsCaption;
    int labelPick = 1;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (dynamic_cast<CAssistantMessage*>(&dialog)) return ClickDlgButton(&dialog, IDOK);
        if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
            resultsCaption = shown->GetWindowTextString();
            for (int i = 0; i < shown->m_list.GetCount(); ++i) {
                CString line;
                shown->m_list.GetText(i, line);
                results.Add(line);
            }
            return ClickDlgButton(&dialog, IDOK);
        }
        if (auto* preview = dynamic_cast<CLabelPreviewDlg*>(&dialog)) {
            if (preview->GetLabelCount() == 0) return ClickDlgButton(preview, IDC_LP_CLOSE);
            EXPECT_EQ(preview->GetLabelCount(), 2);
            for (int i = 0; i < labelPick; ++i) ClickDlgButton(preview, IDC_LP_NEXT);
            return ClickDlgButton(preview, IDC_LP_PRINT_LABEL);
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        WriteLabelImages();
        CListCtrl& list = window->m_lstOrders;
        auto tick = [&](long seq) {
            for (int i = 0; i < list.GetItemCount(); ++i)
                list.SetCheck(i, reinterpret_cast<COrderRowData*>(list.GetItemData(i))->m_nOrderSeq == seq);
        };
        CDatabaseConnection db;
        auto status = [&] { return QueryBoundLong(db, "SELECT nLabelStatus FROM TOrder WHERE nOrderSeq = 1", {}); };
        // Answered No: nothing prints.
        {
            CCupsUser user;
            tick(1);
            answer = IDNO;
            window->RunCommand(1019);
            ASSERT_EQ(boxes.GetSize(), 1);
            EXPECT_STREQ(boxes[0], "Do you want to print the courier labels?");
            EXPECT_NE(status(), 1);
            EXPECT_TRUE(results.IsEmpty());
            answer = IDYES;
        }
        // Yes: both labels print, one page each, the order is stamped and the run's lines are shown.
        {
            CCupsUser user;
            window->RunCommand(32922);
            const std::vector<CCupsJob> jobs = user.Jobs(2);
            ASSERT_EQ(jobs.size(), 2u);
            for (const CCupsJob& job : jobs) {
                EXPECT_EQ(job.queue, TVLO_CUPS_LABEL_QUEUE);
                EXPECT_EQ(CCupsUser::Pages(job), 1);
            }
            EXPECT_EQ(status(), 1);
            EXPECT_EQ(resultsCaption, "Print Courier Label Results");
            CString all;
            for (const CString& line : results) all += line + "\n";
            EXPECT_NE(all.Find("A-1001::Couriers::Stand-in Courier Label Printed)"), -1) << all.GetString();
            EXPECT_NE(all.Find("2 orders were printed"), -1) << all.GetString();
            EXPECT_NE(all.Find("Untick 'Show detailed processing information'"), -1) << all.GetString();
            EXPECT_EQ(window->GetDlgItem(1153)->SendMessage(LB_GETCOUNT), 0) << "the window's log is emptied after";
        }
        // The label dialog: the second label chosen, only it prints.
        {
            CCupsUser user;
            results.RemoveAll();
            window->RunCommand(32923);
            const std::vector<CCupsJob> jobs = user.Jobs(1);
            ASSERT_EQ(jobs.size(), 1u);
            const std::string images = CCupsUser::Output(Args({"pdfimages", "-list", jobs[0].file.c_str()}));
            EXPECT_NE(images.find(" 520 "), std::string::npos) << "the second label: " << images;
            CString all;
            for (const CString& line : results) all += line + "\n";
            EXPECT_NE(all.Find("1 order was printed"), -1) << all.GetString();
        }
        // An order without labels: the dialog offers none, nothing prints.
        {
            CCupsUser user;
            tick(2);
            results.RemoveAll();
            window->RunCommand(32906);
            EXPECT_TRUE(user.Jobs(0).empty());
        }
        // An import's print step in the window over its ticked batch: the newest label, asked nothing.
        {
            CCupsUser user;
            tick(1);
            const int before = boxes.GetSize();
            ImportProcessingCommands steps;
            AddWindowCommandSteps(*window, steps, [] { return CString("1"); });
            ASSERT_TRUE(steps.printLabels);
            steps.printLabels();
            const std::vector<CCupsJob> jobs = user.Jobs(1);
            ASSERT_EQ(jobs.size(), 1u);
            const std::string images = CCupsUser::Output(Args({"pdfimages", "-list", jobs[0].file.c_str()}));
            EXPECT_NE(images.find(" 520 "), std::string::npos) << "the newest label: " << images;
            EXPECT_EQ(boxes.GetSize(), before);
            EXPECT_FALSE(window->m_bBatchRun);
        }
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    RemoveStandInCourier(kStandIn);
}

// The print step of an automatic import without a window: the unseen main window prints the newest label of
// the batch's orders, asks nothing and shows nothing.
TEST_F(CourierLabelCommandsTest, WindowlessImportStepPrintsTheNewestLabels) {
    SKIP_WITHOUT_CUPS();
    MakeLabelSite(Home());
    HANDLE child = StartChild("CourierLabelCommandsTest.WindowlessChild", "windowless", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(CourierLabelCommandsTest, WindowlessChild) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    SetProductGeneration(30, true);
    SetSiteLocations(GetProgramFilePath(""), "");
    SetCurrentSiteName("Website1");
    ASSERT_TRUE(OpenCurrentSiteDataSource());
    InstallImageOperations();
    InstallCourierFunctions();
    auto script = InstallStandInCourier(kStandIn);
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int dialogs = 0;
    SetModalDialogHook([&](CDialog&) { ++dialogs; });
    WriteLabelImages();
    InstallHiddenImportWindow();
    const ImportProcessingCommands table = GetImportProcessingCommands();
    ASSERT_TRUE(table.begin && table.selectOrders && table.printLabels && table.end);
    CCupsUser user;
    table.begin();
    ASSERT_NE(HiddenImportWindow(), nullptr);
    table.selectOrders("1,2");
    table.printLabels();
    table.end("1,2");
    const std::vector<CCupsJob> jobs = user.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, TVLO_CUPS_LABEL_QUEUE);
    const std::string images = CCupsUser::Output(Args({"pdfimages", "-list", jobs[0].file.c_str()}));
    EXPECT_NE(images.find(" 520 "), std::string::npos) << "the newest label: " << images;
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT nLabelStatus FROM TOrder WHERE nOrderSeq = 1", {}), 1);
    EXPECT_EQ(boxes.GetSize(), 0) << (boxes.GetSize() ? boxes[0].GetString() : "");
    EXPECT_EQ(dialogs, 0);
    SetImportProcessingCommands(ImportProcessingCommands());
    RemoveStandInCourier(kStandIn);
}

}  // namespace
