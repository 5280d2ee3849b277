// The combining commands of the main window, in a child process: two ticked
// orders merged into the one chosen in "Selected Orders" with the results
// shown, the list read again and the other computers told once; automatic
// combining of orders of different customers merges nothing, says so and
// tells nobody.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderListDialogResources.h"
#include "views/ui/SelectedOrders.h"

namespace {

// The parent test notes the combined total of two orders, starts ChildCombines in another process
// and afterwards checks the database the child has left behind. In the child one hook receives the
// main window and the dialogs its commands open, which arrive in nested calls while RunCommand is
// still at work. Variables outside the hook carry what those dialogs showed back to the main
// window's branch. That branch merges two orders first and then tries the automatic way, so the
// second half starts from the list and the change count left by the first.
class MainWindowCombineTest : public UiTest {};

// Looks for an exact match in the first four columns, so it serves both the main list and the
// Selected Orders dialog, whose columns differ. The text "1" does not match "A-1001". Gives -1
// when no row has the number.
int RowOfOrder(CListCtrl& list, const char* salesNumber) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        for (int c = 0; c < 4; ++c)
            if (list.GetItemText(i, c) == salesNumber) return i;
    return -1;
}

TEST_F(MainWindowCombineTest, TickedOrdersMergeIntoTheChosenOrder) {
    MakeSiteWithOrders(Home());
    double total = 0;
    {
        CDatabaseConnection before;
        // Read before the child runs, because the merge changes these totals. The order that
        // remains must end up with exactly this sum.
        total = QueryScalarDouble(before, "SELECT SUM(dGrandTotal) FROM TOrder WHERE nOrderSeq IN (1, 2)");
    }
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowCombineTest.ChildCombines", "combine", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    // The line of order 2 has moved to order 1: two lines there and none left behind.
    EXPECT_EQ(2, QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(1)}));
    EXPECT_EQ(0, QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(2)}));
    EXPECT_DOUBLE_EQ(total, QueryScalarDouble(conn, "SELECT dGrandTotal FROM TOrder WHERE nOrderSeq = 1"));
    // The shipped order merged away: combined, cancelled with its shipped bit.
    EXPECT_EQ(2, QueryBoundLong(conn, "SELECT nState FROM TOrder WHERE nOrderSeq = ?", {BoundLong(2)}));
    EXPECT_EQ(9, QueryBoundLong(conn, "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?", {BoundLong(2)}));
    EXPECT_EQ(0, QueryBoundLong(conn, "SELECT nState FROM TOrder WHERE nOrderSeq = ?", {BoundLong(1)}));
    CString notes;
    ASSERT_TRUE(QueryBound(conn, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(1)}, notes));
    // The notes of the remaining order must name both sales numbers, so that the merge can be
    // traced later.
    EXPECT_GE(notes.Find("A-1001"), 0) << notes.GetString();
    EXPECT_GE(notes.Find("A-1002"), 0) << notes.GetString();
    // Orders of different customers stay apart.
    EXPECT_EQ(0, QueryBoundLong(conn, "SELECT nState FROM TOrder WHERE nOrderSeq = ?", {BoundLong(4)}));
    EXPECT_EQ(1, QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(4)}));
}

TEST_F(MainWindowCombineTest, ChildCombines) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    bool driven = false, chosen = false;
    CString resultsCaption;
    CStringArray resultLines;
    std::vector<CString> hints;
    // Assistant messages come as the assistant's dialog or, without it, as a message box.
    CStringArray boxes;
    // The low four bits of the type are the button set; the icon lies above them. MB_YESNO with a
    // question icon is 0x24, and masked it gives 4, which is MB_YESNO, so the answer is Yes. Other
    // boxes get OK.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNO ? IDYES : IDOK; });
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* selected = dynamic_cast<CSelectedOrders*>(&dialog)) {
            chosen = true;
            // The dialog lists each order by its number: order 1 is A-1001.
            const int row = RowOfOrder(selected->m_list, "1");
            EXPECT_EQ(selected->m_list.GetItemCount(), 2);
            ASSERT_GE(row, 0);
            SelectListItem(selected, IDC_SO_LIST, row);
            // Lets messages still waiting after the selection be handled before OK reads the
            // choice.
            PumpMessages();
            ClickDlgButton(selected, IDOK);
            return;
        }
        if (auto* results = dynamic_cast<CResultsDlg*>(&dialog)) {
            resultsCaption = results->GetWindowTextString();
            // The lines are copied because they are checked after the results dialog has gone; the
            // pointer may be null.
            if (results->m_pLines) resultLines.Copy(*results->m_pLines);
            ClickDlgButton(results, IDOK);
            return;
        }
        if (auto* hint = dynamic_cast<CAssistantMessage*>(&dialog)) {
            hints.push_back(hint->m_strText);
            ClickDlgButton(hint, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        for (const char* order : {"A-1001", "A-1002"}) {
            const int row = RowOfOrder(list, order);
            ASSERT_GE(row, 0) << order;
            list.SetCheck(row, TRUE);
        }
        // The count is compared with its value at this point, so notices sent while the window was
        // starting do not matter. One merge must add exactly one, though two orders changed.
        const long notices = ChangeCount();
        EXPECT_TRUE(window->RunCommand(9010));
        PumpMessages(50);
        EXPECT_EQ(ChangeCount(), notices + 1);
        EXPECT_TRUE(chosen);
        EXPECT_EQ(resultsCaption, "Merge orders results");
        bool combined = false;
        for (int i = 0; i < resultLines.GetSize(); ++i)
            combined = combined || resultLines[i].Find("Orders combined") >= 0;
        EXPECT_TRUE(combined);
        // The merged-away order is no longer listed.
        EXPECT_LT(RowOfOrder(list, "A-1002"), 0);

        // Emptied so that a caption found after the second command could come only from a results
        // dialog which that command opened.
        resultsCaption.Empty();
        // Ticks left from the first merge would otherwise take part in the second attempt.
        window->UntickAllOrders();
        for (const char* order : {"A-1001", "A-1004"}) {
            const int row = RowOfOrder(list, order);
            ASSERT_GE(row, 0) << order;
            list.SetCheck(row, TRUE);
        }
        EXPECT_TRUE(window->RunCommand(9011));
        PumpMessages(50);
        // Still the one notice of the first merge.
        EXPECT_EQ(ChangeCount(), notices + 1) << "nothing combined";
        EXPECT_TRUE(resultsCaption.IsEmpty());
        // The message boxes are added after the assistant's texts, so the last entry is the last
        // box if there was one, otherwise the last assistant dialog. This makes the check below
        // work for both ways of showing a message.
        for (int i = 0; i < boxes.GetSize(); ++i) hints.push_back(boxes[i]);
        ASSERT_FALSE(hints.empty());
        EXPECT_EQ(hints.back(), "No orders were found to combine");
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // An ASSERT inside the hook leaves the hook but not this test, so failures are gathered here
    // and turned into exit code 1 for the parent.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
