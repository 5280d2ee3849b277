// The program's start-up in a child process on a site with orders: the main
// window opens on the site and is driven as a user would (filter, sort, keys,
// a command not built yet, Enter, close), with pictures on the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/AssistantMessage.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/ui/AssistantMessageDlg.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/StartupTips.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "programs/startup/ProgramStartup.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Tests come in pairs: a parent test writes a site with orders and settings, closes the registry
// store and starts one child test by name in another process, and the child runs CPellorisApp on
// that site. A child test skips itself unless it was started that way. InitInstance returns only
// after the window has closed, so the driving code sits in a modal dialog hook set beforehand,
// which works on the window's members and ends it with WM_CLOSE. Failed expectations in a child
// reach the parent through the exit code, and a driven flag shows that the hook met the main
// window at all.
class MainWindowStartupTest : public UiTest {
protected:
    static CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }
    // Joins one column from top to bottom with a space after each text, the last one too: two rows
    // give "A-1001 A-1002 ". Expected strings need that trailing space, and Find gives -1 for a
    // text that no row holds.
    static CString Column(CListCtrl& list, int column) {
        CString all;
        for (int i = 0; i < list.GetItemCount(); ++i) all += list.GetItemText(i, column) + " ";
        return all;
    }
};

TEST_F(MainWindowStartupTest, ProgramOpensTheSiteAndShowsItsOrders) {
    MakeSiteWithOrders(Home());
    // The child reads this setting at its start, so it has to be written, and the store closed,
    // before StartChild.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowStartupTest.ChildDrivesTheWindow", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_TRUE(PathFileExists(Picture("main-window.png")));
    EXPECT_TRUE(PathFileExists(Picture("main-window-sorted-searched.png")));
}

TEST_F(MainWindowStartupTest, ChildDrivesTheWindow) {
    SKIP_UNLESS_CHILD();
    const CString home = getenv("TVLO_TEST_ARG");
    // The folder came from the parent as StartChild's argument. The environment is set before the
    // program state is reset and the application made, so that what they read comes from this
    // site. No separator is added before odbc.ini, so the folder's name must end with one.
    setenv("TVLO_HOME", home, 1);
    setenv("ODBCINI", home + "odbc.ini", 1);
    CloseRegistryStore();
    ResetProgramState();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    // The hook can be called for other dialogs and more than once. The flag is set before the
    // driving begins, so a later call returns at once. A failed ASSERT in here leaves only the
    // lambda, not the test.
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders) << "every demo order is listed";
        EXPECT_NE(Column(list, 2).Find("O'Brien"), -1);
        EXPECT_GT(GetMenuBarHeight(window), 0);
        EXPECT_NE(GetWindowIcon(window, TRUE), nullptr) << "the program's icon";
        EXPECT_EQ(GetWindowIcon(window, FALSE), GetWindowIcon(window, TRUE));
        EXPECT_EQ(window->m_toolBar.GetButtonCount(), 9);
        // One picture per button, and the nine state images of the rows.
        EXPECT_EQ(window->m_toolImages.GetImageCount(), 9);
        EXPECT_EQ(window->m_toolDisabledImages.GetImageCount(), 9);
        EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &window->m_rowImages);
        EXPECT_EQ(window->m_rowImages.GetImageCount(), 9);
        SaveWindowImage(window, Picture("main-window.png"));
        // The designed size is kept so that the window can be put back after the grown layout is
        // checked; the steps below run at the original size.
        CRect designed;
        window->GetClientRect(&designed);
        ExpectSoundLayout(*window, "main window", "as designed");
        ResizeWindowClient(window, designed.Width() + 200, designed.Height() + 150);
        ExpectSoundLayout(*window, "main window", "grown");
        SaveWindowImage(window, Picture("main-window-grown.png"));
        ResizeWindowClient(window, designed.Width(), designed.Height());

        // The "Filtered by" row: empty and disabled without column filters, shown only with the standard filters.
        CListCtrl& filters = window->m_lstFilters;
        // The row is a list with one item that stays in place: without a description its text is
        // empty, it is not removed.
        ASSERT_EQ(filters.GetItemCount(), 1);
        EXPECT_EQ(filters.GetItemText(0, 0), "");
        EXPECT_TRUE(filters.IsWindowVisible());
        EXPECT_FALSE(filters.IsWindowEnabled());
        // Setting the member changes nothing on screen by itself; UpdateButtonTexts carries it
        // over to the row's text, its enabled state and its visibility.
        window->m_strFilterDescription = "Invoice Name = O'Brien";
        window->UpdateButtonTexts();
        EXPECT_EQ(filters.GetItemText(0, 0), "Filtered by : Invoice Name = O'Brien");
        EXPECT_TRUE(filters.IsWindowEnabled());
        EXPECT_EQ(filters.GetNextItem(-1, LVNI_SELECTED), -1);
        SaveWindowImage(window, Picture("main-window-filtered-by.png"));
        window->m_nUseStoredFilters = 1;
        window->UpdateButtonTexts();
        EXPECT_FALSE(filters.IsWindowVisible());
        // Both members go back to their first values, so the filters below start from the standard
        // mode without a column filter.
        window->m_nUseStoredFilters = 0;
        window->m_strFilterDescription.Empty();
        window->UpdateButtonTexts();
        EXPECT_TRUE(filters.IsWindowVisible());

        // The status filter: only shipped orders (order 2 is one, order 1 is not).
        window->m_cmbStatus.SetCurSel(3);
        window->OnStatusChange();
        EXPECT_GT(list.GetItemCount(), 0);
        EXPECT_NE(Column(list, 0).Find("A-1002"), -1);
        EXPECT_EQ(Column(list, 0).Find("A-1001"), -1);
        // Entry 6 lists every order again, which the row counts and positions in the later steps
        // rely on.
        window->m_cmbStatus.SetCurSel(6);
        window->OnStatusChange();
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);

        // Header sort on the total, then the other way round.
        ClickListHeader(window, IDC_ORDER_LIST, 6);
        EXPECT_EQ(list.GetItemText(0, 0), "A-1008");
        EXPECT_EQ(list.GetItemText(kListedDemoOrders - 1, 0), "A-1002");
        ClickListHeader(window, IDC_ORDER_LIST, 6);
        EXPECT_EQ(list.GetItemText(0, 0), "A-1002");

        // F5 reads the list again and keeps the sort and the selected row.
        list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        PressKey(&list, VK_F5);
        // Messages are pumped before the list is checked, so that work the key has posted can run
        // first.
        PumpMessages(50);
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_EQ(list.GetItemText(0, 0), "A-1002");
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
        // The selection made for the F5 check is taken back, so the search below starts with no
        // row selected.
        list.SetItemState(2, 0, LVIS_SELECTED);

        // F3 finds and ticks the order; Ctrl+A in the list ticks every row, Ctrl+Shift+A none.
        TypeDlgItemText(window, IDC_SEARCH_TEXT, "o'brien");
        PressKey(window->GetDlgItem(IDC_SEARCH_TEXT), VK_F3);
        CString ticked;
        EXPECT_TRUE(window->GetTickedOrderIds(&ticked, false));
        EXPECT_EQ(ticked, "6");
        EXPECT_TRUE(window->GetDlgItem(IDC_PRINT_INVOICE)->IsWindowEnabled());
        SaveWindowImage(window, Picture("main-window-sorted-searched.png"));
        // A search without a match says so in the info bar for three ticks of the timer.
        TypeDlgItemText(window, IDC_SEARCH_TEXT, "no such order");
        PressKey(window->GetDlgItem(IDC_SEARCH_TEXT), VK_RETURN);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_INFO_BAR), "No orders were found");
        // The timer message is sent by hand, so the test need not wait. The text must still be
        // there before the first, second and third tick, and be gone after the third.
        for (int tick = 0; tick < 3; ++tick) {
            EXPECT_NE(window->GetDlgItemTextString(IDC_INFO_BAR), "") << tick;
            window->SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
        }
        EXPECT_EQ(window->GetDlgItemTextString(IDC_INFO_BAR), "");
        EXPECT_TRUE(window->IsRunningModal()) << "Enter in the search box searches; it does not end the window";
        PressKey(&list, 'A', true);
        ticked.Empty();
        window->GetTickedOrderIds(&ticked, false);
        // The ids are separated by commas, so their number is one more than the commas: "1,3,5"
        // has two commas and three ids.
        EXPECT_EQ(std::count(ticked.GetString(), ticked.GetString() + ticked.GetLength(), ',') + 1, kListedDemoOrders);
        PressKey(&list, 'A', true, true);
        // Only the answer whether a row is ticked matters here, so no string is passed to be
        // filled.
        EXPECT_FALSE(window->GetTickedOrderIds(nullptr, false));
        EXPECT_FALSE(window->GetDlgItem(IDC_PRINT_INVOICE)->IsWindowEnabled());

        // A command greyed without ticked orders does not run; the toolbar's refresh reads the list again.
        EXPECT_FALSE(ChooseMenuBarCommand(window, 32857));
        PumpMessages(50);
        EXPECT_TRUE(window->m_toolBar.PressButton(IDC_REFRESH_ORDERS));
        PumpMessages(50);
        ClickDlgButton(window, IDC_MARK_PAID);  // disabled: nothing ticked
        // The command goes straight to the window, past the state of its button. It is the one
        // step so far that puts up a message box; the greyed menu command and the disabled button
        // before it must add none.
        window->SendMessage(WM_COMMAND, MAKELONG(IDC_SEND_EMAIL, BN_CLICKED), 0);
        ASSERT_EQ(boxes.GetSize(), 1);
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);

        // Enter (OK) and Escape leave the window open; only closing ends it.
        window->SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
        window->SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
        EXPECT_TRUE(window->IsRunningModal());
        // SendMessage returns only after the message is handled, so the end of the modal state can
        // be checked on the next line.
        window->SendMessage(WM_CLOSE);
        EXPECT_FALSE(window->IsRunningModal());
    });
    CPellorisApp app;
    CStringArray args;
    // False is the expected result once the window has closed. Without the check of driven, a
    // start that never reached the window would pass too.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

TEST_F(MainWindowStartupTest, BatchWithoutQuitLeavesAWindowWithTheOrdersTicked) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    // The SQL text and the name belong together by the 0 at the end of both value names. The child
    // asks for the filter as "Open" and must get just the orders whose shipped status is 0.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL0",
                    "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 0");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName0", "Open");
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowStartupTest.ChildBatchWithoutQuit", "batch", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(MainWindowStartupTest, ChildBatchWithoutQuit) {
    SKIP_UNLESS_CHILD();
    const CString home = getenv("TVLO_TEST_ARG");
    setenv("TVLO_HOME", home, 1);
    setenv("ODBCINI", home + "odbc.ini", 1);
    CloseRegistryStore();
    ResetProgramState();
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        // Five orders pass the stored filter; A-1002 and A-1006 are among those left out. The ids
        // ticked below are those of the same five rows, so the batch part has ticked everything it
        // listed.
        EXPECT_EQ(Column(window->m_lstOrders, 0), "A-1001 A-1003 A-1005 A-1007 A-1008 ");
        CString ticked;
        EXPECT_TRUE(window->GetTickedOrderIds(&ticked, false));
        EXPECT_EQ(ticked, "1,3,5,7,8");
        // An interactive window from here on: the log has its own window again and shows errors.
        EXPECT_FALSE(RunOptions.bBatch);
        EXPECT_FALSE(theLog.IsQuiet());
        EXPECT_EQ(theLog.GetListBox(), window->GetDlgItem(IDC_WINDOW_LOG)->m_hWnd);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // The first entry stands in the program name's place, and the word after -F is the name of the
    // filter that the parent stored. With these arguments InitInstance still opens the main
    // window, which the hook then closes.
    for (const char* a : {"QW_TVLO", "-B", "-F", "Open", "-P"}) args.Add(a);
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

TEST_F(MainWindowStartupTest, HintsShowInTheAssistantDialogAfterTheProgramsStart) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowStartupTest.ChildShowsAHint", "hint", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(MainWindowStartupTest, ChildShowsAHint) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    // As QW_TVLO's main() starts.
    StartProgram(ProgramKind::Desktop);
    CStringArray hints;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        // This branch comes before the driven check because the hint opens while the main window
        // is being driven: the right click below makes the hook run again, inside its own first
        // call.
        if (auto* hint = dynamic_cast<CAssistantMessage*>(&dialog)) {
            hints.Add(hint->m_strText);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        // Stored filters are switched on just for this click, since the hint is the answer to
        // column filtering in that mode.
        window->m_nUseStoredFilters = 1;
        RightClickListHeader(window, IDC_ORDER_LIST, 1);
        window->m_nUseStoredFilters = 0;
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // Exactly one hint also means that the start itself showed no tip; the tips test below has to
    // call MarkStartupTipsSeen(false) to get them.
    ASSERT_EQ(hints.GetSize(), 1);
    EXPECT_EQ(hints[0], "Advanced filtering is not available when you are using stored filters");
    // The streamed text is evaluated only when the expectation fails, so boxes[0] is read only if
    // there is a box.
    EXPECT_EQ(boxes.GetSize(), 0) << boxes[0];
}

TEST_F(MainWindowStartupTest, OneNewTipPerStartThenTheGdprNote) {
    MakeSiteWithOrders(Home());
    MarkStartupTipsSeen(false);
    CloseRegistryStore();
    // The three starts share one site and build on each other, so their order matters. The store
    // is closed after each child as well, before the parent writes the setting for the next start.
    auto start = [&](const char* role) {
        HANDLE child = StartChild("MainWindowStartupTest.ChildCollectsTheTips", role, Home(), "mainwindow_ui_tests");
        EXPECT_EQ(FinishChild(child, 120000), 0u) << role << ": the child's failures are in the output above";
        CloseRegistryStore();
    };
    start("first");
    // The first tip dismissed for good: the next start offers the second.
    CRegistryKey().WriteString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey(StartupTips()[0]),
                               CString(TVLO_ASSISTANT_SUPPRESSED) + StartupTips()[0]);
    CloseRegistryStore();
    start("second");
    // The first start on a site: its first-run questions take the tips' place; the note still comes.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeWebsite1", true);
    CloseRegistryStore();
    start("site");
}

TEST_F(MainWindowStartupTest, ChildCollectsTheTips) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDNO; });
    StartProgram(ProgramKind::Desktop);
    CStringArray hints;
    int questions = 0;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* hint = dynamic_cast<CAssistantMessage*>(&dialog)) {
            // The first-run questions, answered No, apart from the tips.
            if (!hint->m_bQuestion) hints.Add(hint->m_strText);
            else ++questions, ClickDlgButton(hint, IDOK);  // "&No"
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    const CString role = ChildRole();
    if (role == "site") {
        EXPECT_GT(questions, 0);
        ASSERT_EQ(hints.GetSize(), 1);
    } else {
        EXPECT_EQ(questions, 0);
        // The size is asserted because the lines below index the array. A normal start gives the
        // tip at 0 and the note at 1; the site start has the note alone, so the last entry is the
        // note in both cases.
        ASSERT_EQ(hints.GetSize(), 2);
        EXPECT_EQ(hints[0], StartupTips()[role == "first" ? 0 : 1]);
    }
    EXPECT_EQ(hints[hints.GetSize() - 1], kGdprStartupMessage);
    EXPECT_EQ(boxes.GetSize(), 0) << boxes[0];
}

}  // namespace
