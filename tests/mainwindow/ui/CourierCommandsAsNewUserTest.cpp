// The courier commands of QW_TVLO offscreen on the demo site, in child
// processes, with the stand-in courier: ticked orders sent with "Send to
// &Courier" (tracking, stamp and label written, the results shown) and
// cancelled with "Cancel Labels"; the selected rows of the row menu; sending
// in passes with each pass's labels printed, ended by a courier's stop; and
// "QW_TVLO -B -F Open -G -Q" sending the filter's orders, asking nothing.
#include <gtest/gtest.h>

#include <vector>

#include "ChildRole.h"
#include "CourierWindowSite.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "StandInCourier.h"
#include "UiTest.h"
#include "core/CourierEntryPoints.h"
#include "core/CurrentSite.h"
#include "core/LabelImagePaths.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/ui/OrderWeightDlg.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "import/AfterImportProcessing.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "mainwindow/ui/CurrentSiteOpening.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/CompanyDetailsResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The number is also spelled out in the registry section "\\CourierLabel17" in the windowless
// test, and 18 serves there as the second courier; change them together.
constexpr int kStandIn = 17;

// The tests come in pairs. The parent prepares the site and settings, RunChild runs the matching
// Child test in its own process on the same home folder, and the parent may then check what is
// left in the database. A Child test skips itself when it is not started that way.
class CourierCommandsAsNewUserTest : public UiTest {
protected:
    // The demo site with company details and the given orders on the stand-in courier.
    void MakeCourierSite(const char* orders) { MakeCourierDemoSite(Home(), kStandIn, orders); }
    void RunChild(const char* test, const char* role) {
        // The store is closed before the child starts, so that the settings the parent has just
        // written are there for it to read.
        CloseRegistryStore();
        HANDLE child = StartChild(test, role, Home(), "mainwindow_ui_tests");
        // Waits up to 120000 ms, that is two minutes. A failing child is reported without ending
        // the parent's test, so the checks on the database still run.
        EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    }
    static CString Column(long seq, const char* column) { return OrderColumn(seq, column); }
};

// The child's program: the courier runs, the stand-in and the prompts as QW_TVLO's start-up installs them.
std::shared_ptr<StandInCourierScript> EnterCourierChild() {
    // Comes first, so that what is installed next works in the parent's program folder. The
    // returned script is shared with the courier: a test changes its fields to alter the replies
    // and reads its calls afterwards.
    EnterParentProgramFolder();
    auto script = InstallStandInCourier(kStandIn);
    InstallCourierFunctions();
    InstallOrderWeightPrompt();
    return script;
}

// Collects over all results dialogs until a test assigns a fresh Results(). A check that exactly
// one caption was seen therefore needs that reset before the command it is about.
struct Results {
    std::vector<CString> captions;
    CStringArray lines;
    // Matches part of a line, case included, so the expected text may leave out what stands before
    // or after it.
    bool Has(const char* text) const {
        for (int i = 0; i < lines.GetSize(); ++i)
            if (lines[i].Find(text) >= 0) return true;
        return false;
    }
};

// Runs the main window, answering Yes to its questions and closing its results dialogs.
void RunWindow(CStringArray& boxes, Results& results, const std::function<void(CPellorisDlg&)>& drive) {
    // The low four bits of the type hold the button set and the icon lies above them. A
    // Yes/No/Cancel question with a question icon is 0x23; 0x23 & 0xF gives 3, MB_YESNOCANCEL, and
    // so IDYES. Other button sets get IDOK.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });
    RunMainWindow(drive, [&](CDialog& dialog) {
        // Caption and lines are copied before the click, because OK ends the dialog. The line
        // pointer may be null, and then only the caption is kept. Other dialogs are left alone by
        // this hook.
        if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
            results.captions.push_back(shown->GetWindowTextString());
            if (shown->m_pLines) results.lines.Append(*shown->m_pLines);
            ClickDlgButton(shown, IDOK);
        }
    });
}

TEST_F(CourierCommandsAsNewUserTest, TickedOrdersAreSentThenTheirLabelsCancelled) {
    MakeCourierSite("1,6");
    RunChild("CourierCommandsAsNewUserTest.ChildSendsAndCancels", "send");
    // After the child: sent and cancelled again, the notes telling both.
    EXPECT_EQ(Column(6, "sTrackingID"), "");
    const CString notes = Column(6, "mNotes");
    EXPECT_EQ(notes.Find("Leave at the back\\door"), 0) << "the order's own note stays first, byte for byte";
    EXPECT_NE(notes.Find("Couriers::Sent to Stand-in Courier : Tracking ID : TRK6 (REF6))"), -1) << notes.GetString();
    EXPECT_NE(notes.Find("Couriers::Cancelled with Stand-in Courier"), -1) << notes.GetString();
}

// One window session takes the orders through a send, a refused repeat, a cancel and a send from
// the row menu. Each step starts from the tracking state the one before it left, so their order
// matters.
TEST_F(CourierCommandsAsNewUserTest, ChildSendsAndCancels) {
    SKIP_UNLESS_CHILD();
    auto script = EnterCourierChild();
    CStringArray boxes;
    Results results;
    RunWindow(boxes, results, [&](CPellorisDlg& window) {
        CListCtrl& list = window.m_lstOrders;
        for (const char* order : {"A-1001", "A-1006"}) {
            const int row = RowOfOrder(list, order);
            ASSERT_GE(row, 0) << order;
            list.SetCheck(row, TRUE);
        }
        // The rows were ticked by code, so the buttons are refreshed before the next check asks
        // whether the send button is enabled.
        window.UpdateButtonTexts();
        ASSERT_TRUE(window.GetDlgItem(IDC_SEND_TO_COURIER)->IsWindowEnabled());
        ClickDlgButton(&window, IDC_SEND_TO_COURIER);
        PumpMessages(50);
        // The courier is called once for an order, so two ticked orders make two calls.
        EXPECT_EQ(script->CountCalls("SendOrders"), 2);
        // An ASSERT, since the next line reads the first caption and must not do so on an empty
        // vector.
        ASSERT_EQ(results.captions.size(), 1u);
        EXPECT_EQ(results.captions[0], "Send to Courier Results");
        EXPECT_TRUE(results.Has("A-1006::Couriers::Sent to Stand-in Courier : Tracking ID : TRK6 (REF6))"));
        EXPECT_TRUE(results.Has("2 orders were sent to couriers"));
        for (long seq : {1L, 6L}) {
            CString tracking;
            tracking.Format("TRK%ld", seq);
            EXPECT_EQ(Column(seq, "sTrackingID"), tracking);
            EXPECT_EQ(Column(seq, "sTrackingIDAct").Left(4), "[REF") << seq;
            const CString images = Column(seq, "sTrackingImage");
            EXPECT_TRUE(PathFileExists(GetLabelImagePath(images, 1))) << images.GetString();
        }
        EXPECT_EQ(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Do you want to send the orders to the couriers?");
        // Sent again without repeats allowed: said, nothing booked.
        ClickDlgButton(&window, IDC_SEND_TO_COURIER);
        PumpMessages(50);
        EXPECT_EQ(script->CountCalls("SendOrders"), 2);
        EXPECT_TRUE(results.Has("A-1001::Couriers::Already sent to Stand-in Courier"));
        // "Cancel Labels" over the same ticked orders.
        results = Results();
        EXPECT_TRUE(window.RunCommand(32921));
        PumpMessages(50);
        // The boxes are never cleared in this test, so the cancel question is looked for at the
        // end of the list.
        EXPECT_EQ(boxes[boxes.GetSize() - 1], "Do you want to cancel the labels?");
        EXPECT_EQ(script->CountCalls("CancelShipment"), 2);
        ASSERT_EQ(results.captions.size(), 1u);
        EXPECT_EQ(results.captions[0], "Cancel label results");
        EXPECT_TRUE(results.Has("2 orders were cancelled"));
        EXPECT_EQ(Column(1, "sTrackingIDAct"), "");
        EXPECT_EQ(Column(1, "sTrackingImage"), "");
        // The row menu's command sends the selected rows, not the ticked ones.
        window.UntickAllOrders();
        const int row = RowOfOrder(list, "A-1001");
        // Selects the one row and deselects the rest. The mask limits the change to the selected
        // state, so the tick boxes are not touched. Order 1 can be sent again because the cancel
        // above cleared its tracking.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        EXPECT_TRUE(window.RunCommand(32776));
        PumpMessages(50);
        EXPECT_EQ(script->CountCalls("SendOrders"), 3);
        EXPECT_EQ(script->calls.back().orderSeq, 1);
    });
}

TEST_F(CourierCommandsAsNewUserTest, SendingInPassesPrintsEachPassAndAStopEndsThePasses) {
    MakeCourierSite("1,2,4,5,6,8");
    CRegistryKey reg;
    // The pass size is stored as a string, not a number. With six orders and a size of 2 the child
    // expects three passes.
    reg.WriteString(REG_PRODUCT_TVLO, "", "LbPrintInBatchesNum", "2");
    reg.WriteBool(REG_PRODUCT_TVLO, "", "PrintLabelAfterCourierSubmit", true);
    // Without the confirmation question the child can require that no message box appears at all.
    // This parent checks nothing itself afterwards; the child's exit code decides.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ConfirmAllCourierActions", false);
    RunChild("CourierCommandsAsNewUserTest.ChildSendsInPasses", "passes");
}

TEST_F(CourierCommandsAsNewUserTest, ChildSendsInPasses) {
    SKIP_UNLESS_CHILD();
    auto script = EnterCourierChild();
    // The label run is another part's: here it only says which orders each pass gave it.
    std::vector<CString> printed;
    CourierFunctions functions;
    // The table is filled first and the print entry replaced afterwards, so the other entries stay
    // as QW_TVLO has them and the fill cannot overwrite the replacement.
    FillCourierFunctions(functions);
    functions.printCourierLabels = [&](const CString& orders, CDatabaseConnection*, int labelIndex) {
        EXPECT_EQ(labelIndex, -2);
        printed.push_back(orders);
        return TRUE;
    };
    // Has to follow EnterCourierChild, which installs the usual functions and would otherwise put
    // the real label run back.
    SetCourierFunctions(&functions);
    CStringArray boxes;
    Results results;
    RunWindow(boxes, results, [&](CPellorisDlg& window) {
        window.TickAllOrders();
        CString ticked;
        window.GetTickedOrderIds(&ticked, false);
        // Six one-digit numbers and five commas make 11 characters; the sum holds only while the
        // order numbers stay below 10.
        EXPECT_EQ(ticked.GetLength(), 11) << ticked.GetString();  // six orders
        EXPECT_TRUE(window.RunCommand(32902));
        PumpMessages(50);
        EXPECT_EQ(printed.size(), 3u);
        // Two orders at most in a pass; together with the three passes and the six sends this
        // accounts for all the ticked orders.
        for (const CString& pass : printed) EXPECT_LE(CountCommaItems(pass), 2) << pass.GetString();
        EXPECT_EQ(script->CountCalls("SendOrders"), 6);
        // The stand-in's batch clearer runs for the first pass only.
        EXPECT_EQ(script->batchFlagClears, 1);
        EXPECT_TRUE(boxes.IsEmpty()) << "ConfirmAllCourierActions is off";
        // A failing courier that says its batch is full stops the passes after the first.
        window.UntickAllOrders();
        {
            CDatabaseConnection conn;
            // The first run left tracking on the orders. It is wiped so that the second run treats
            // them as unsent and really reaches the courier.
            ExecuteBound(conn, "UPDATE TOrder SET sTrackingID = '', sTrackingIDAct = '', sTrackingImage = ''", {});
        }
        window.TickAllOrders();
        // The installed courier shares this script, so changing the fields is enough to make it
        // refuse; nothing is installed again.
        script->reference = "";
        script->errorText = "Refused";
        script->batchFull = true;
        printed.clear();
        // The script keeps counting over both runs, so the second one is measured as a difference.
        const int before = script->CountCalls("SendOrders");
        results = Results();
        EXPECT_TRUE(window.RunCommand(32902));
        PumpMessages(50);
        // Six orders are ticked and a pass holds two, yet only one call is made: the stop takes
        // effect after the first refused order, before the second order of the same pass. Nothing
        // was sent, so no labels are printed either.
        EXPECT_EQ(script->CountCalls("SendOrders") - before, 1);
        EXPECT_TRUE(printed.empty());
        EXPECT_TRUE(results.Has("Major failure in processing orders"));
    });
}

TEST_F(CourierCommandsAsNewUserTest, BatchSwitchGSendsTheFiltersOrdersAsksNothingAndEnds) {
    MakeCourierSite("1,3,5,7,8");
    {
        CDatabaseConnection conn;
        // Order 8 is made to look sent before, with a tracking number and a stamp, so that the
        // batch run meets one repeat among four new orders.
        ExecuteBound(conn,
                     "UPDATE TOrder SET sTrackingID = 'T0', sTrackingIDAct = '[OLD|202401020304|]' WHERE nOrderSeq = 8",
                     {});
    }
    CRegistryKey reg;
    // The SQL and the name belong together through the 7 at the end of both value names. The name
    // written next, "Open", is the one the child passes after -F.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL7",
                    "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 0");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName7", "Open");
    // Allows orders already sent to be sent again; order 8 depends on it.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "AdhocCourierLabels", true);
    RunChild("CourierCommandsAsNewUserTest.ChildBatchSends", "batch");
    for (long seq : {1L, 3L, 5L, 7L}) {
        CString tracking;
        tracking.Format("TRK%ld", seq);
        EXPECT_EQ(Column(seq, "sTrackingID"), tracking);
    }
    // A repeat in batch: sent again without the note prompt.
    EXPECT_EQ(Column(8, "sTrackingID"), "T0,TRK8");
    // The old stamp is 19 characters long, so 21 take in the whole of it and the "[R" that opens
    // the new one. The new stamp goes behind the old.
    EXPECT_EQ(Column(8, "sTrackingIDAct").Left(21), "[OLD|202401020304|][R");
}

TEST_F(CourierCommandsAsNewUserTest, ChildBatchSends) {
    SKIP_UNLESS_CHILD();
    auto script = EnterCourierChild();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int dialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        // The main window may itself pass through this hook, so it is left out of the count;
        // anything else would be a prompt or a results dialog.
        if (!dynamic_cast<CPellorisDlg*>(&dialog)) ++dialogs;
    });
    CPellorisApp app;
    CStringArray args;
    // The program name comes first, as on a real command line, with the switches after it.
    for (const char* a : {"QW_TVLO", "-B", "-F", "Open", "-G", "-Q"}) args.Add(a);
    // The whole batch run takes place inside InitInstance. FALSE means that no message loop is to
    // follow, so the sends can be counted straight away.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_EQ(script->CountCalls("SendOrders"), 5);
    EXPECT_EQ(dialogs, 0) << "nothing asked, no results shown";
    // The streamed text is evaluated only when the check fails, so boxes[0] is not read while the
    // list is empty.
    EXPECT_EQ(boxes.GetSize(), 0) << boxes[0].GetString();
}

TEST_F(CourierCommandsAsNewUserTest, MissingCompanyDetailsAreEnteredInTheOptionsSheetAndTheSendGoesOn) {
    MakeCourierSite("1");
    {
        CDatabaseConnection conn;
        // Blanks exactly the two fields that the child's message box is expected to name,
        // "Phone,Email".
        ExecuteBound(conn, "UPDATE TCompany SET sPhone = '', sEmail = ''", {});
    }
    // With the send confirmation off, the question about the missing details is the only box the
    // child should see.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ConfirmAllCourierActions", false);
    RunChild("CourierCommandsAsNewUserTest.ChildEntersCompanyDetails", "company");
    EXPECT_EQ(Column(1, "sTrackingID"), "TRK1");
    CDatabaseConnection conn;
    CString phone;
    QueryBound(conn, "SELECT sPhone FROM TCompany", {}, phone);
    // The quotes and the backslash typed in the child must come back unchanged from the table.
    EXPECT_EQ(phone, "0113 'x' \\");
    // The courier ships its orders once sent: the window's ship command marked it.
    EXPECT_EQ(Column(1, "nShippedStatus"), "1");
    // Only the length is checked, since the date depends on when the test runs.
    EXPECT_EQ(Column(1, "sDispatchDate").GetLength(), 16);
}

TEST_F(CourierCommandsAsNewUserTest, ChildEntersCompanyDetails) {
    SKIP_UNLESS_CHILD();
    auto script = EnterCourierChild();
    // Makes the courier ask for its orders to be shipped once sent; the parent looks for the
    // result in nShippedStatus and sDispatchDate.
    script->shipAfterSending = true;
    CStringArray boxes;
    Results results;
    int sheets = 0;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });
    RunMainWindow(
        [&](CPellorisDlg& window) {
            window.m_lstOrders.SetCheck(RowOfOrder(window.m_lstOrders, "A-1001"), TRUE);
            EXPECT_TRUE(window.RunCommand(IDC_SEND_TO_COURIER));
            PumpMessages(50);
        },
        [&](CDialog& dialog) {
            // The results dialog is dealt with first and returns, so that whatever else opens has
            // to be the options sheet, as the ASSERT below demands.
            if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
                if (shown->m_pLines) results.lines.Append(*shown->m_pLines);
                ClickDlgButton(shown, IDOK);
                return;
            }
            auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
            ASSERT_NE(sheet, nullptr);
            ++sheets;
            EXPECT_EQ(sheet->GetWindowTextString(), "Options");
            // No page is chosen here: the sheet must already have opened on the company page, or
            // the cast below fails.
            CPropertyPage* page = sheet->GetActivePage();
            ASSERT_NE(dynamic_cast<CCompanyDetails*>(page), nullptr);
            TypeDlgItemText(page, IDC_CD_PHONE, "0113 'x' \\");
            TypeDlgItemText(page, IDC_CD_EMAIL, "ann@tarvello.example");
            // OK saves the details and lets the interrupted send go on; the single SendOrders call
            // is checked after the window has closed.
            ClickDlgButton(sheet, IDOK);
        });
    EXPECT_EQ(sheets, 1);
    ASSERT_EQ(boxes.GetSize(), 1);
    EXPECT_EQ(
        boxes[0],
        "You need to fill in the following Company details\nPhone,Email\nDo you want to enter these details now?");
    EXPECT_EQ(script->CountCalls("SendOrders"), 1);
    EXPECT_TRUE(results.Has("A-1001::Couriers::Sent to Stand-in Courier"));
}

TEST_F(CourierCommandsAsNewUserTest, AWindowlessImportStepSendsOnlyAutomaticCouriersAndAsksNothing) {
    MakeCourierSite("1,6");
    CRegistryKey reg;
    // Switched on for courier 17 only, through the number in the section name. Courier 18 gets no
    // such setting, which is what keeps order 2 from being sent.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel17", "AutoSendToCourier", 1);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "AdhocCourierLabels", true);
    {
        CDatabaseConnection conn;
        // Order 2 with a courier that does not send on import; order 6 sent before (a repeat would ask for a note).
        ExecuteBound(conn, "UPDATE TOrder SET nCourier = 18 WHERE nOrderSeq = 2", {});
        ExecuteBound(conn, "UPDATE TOrder SET sTrackingIDAct = '[OLD|202401020304|]' WHERE nOrderSeq = 6", {});
    }
    RunChild("CourierCommandsAsNewUserTest.ChildWindowlessStep", "windowless");
    EXPECT_EQ(Column(1, "sTrackingID"), "TRK1");
    EXPECT_EQ(Column(2, "sTrackingID"), "");
    // 19 characters of old stamp and the four of "[REF" make 23: the repeat was sent and its stamp
    // added behind the old one.
    EXPECT_EQ(Column(6, "sTrackingIDAct").Left(23), "[OLD|202401020304|][REF");
}

TEST_F(CourierCommandsAsNewUserTest, ChildWindowlessStep) {
    SKIP_UNLESS_CHILD();
    auto script = EnterCourierChild();
    // A second courier with a script of its own, so that its calls can be counted apart from those
    // of courier 17.
    auto manual = InstallStandInCourier(18);
    // As the automation program runs: the site named, no window.
    SetProductGeneration(30, true);
    // The locations and the site name have to be set before the data source is opened, because
    // there is no main window to choose a site.
    SetSiteLocations(GetProgramFilePath(""), "");
    SetCurrentSiteName("Website1");
    ASSERT_TRUE(OpenCurrentSiteDataSource());
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int dialogs = 0;
    // Counts any dialog, without the exception for the main window that the batch test makes, as
    // no window should come up here.
    SetModalDialogHook([&](CDialog&) { ++dialogs; });
    InstallHiddenImportWindow();
    const ImportProcessingCommands table = GetImportProcessingCommands();
    // The entries are called through the table, so a missing one must end the test here. The calls
    // then follow the order of an import step: begin, select, send, end.
    ASSERT_TRUE(table.begin && table.selectOrders && table.sendToCouriers && table.end);
    table.begin();
    ASSERT_NE(HiddenImportWindow(), nullptr);
    table.selectOrders("1,2,6");
    // Of the three selected orders only 1 and 6 are on the automatic courier, hence two calls on
    // its script and none on the other.
    EXPECT_TRUE(table.sendToCouriers(true));
    table.end("1,2,6");
    EXPECT_EQ(script->CountCalls("SendOrders"), 2);
    EXPECT_EQ(manual->CountCalls("SendOrders"), 0);
    EXPECT_EQ(script->batchFlagClears, 1);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(boxes.GetSize(), 0) << boxes[0].GetString();
    // Prompts are kept quiet only between begin and end; if that outlasted the step, later sends
    // in the same process would no longer ask.
    EXPECT_TRUE(CourierPromptsAllowed()) << "the quiet scope ends with the step";
}

}  // namespace
