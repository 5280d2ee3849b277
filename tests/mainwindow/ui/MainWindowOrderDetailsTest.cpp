// The order details sheet from the main window, in a child process on a site
// with orders: a double-click on a row opens it, the memo is changed after
// "&Edit order details", OK saves it and the list is read again; "&Order"
// opens the selected row on the page the last sheet ended on. The Selected Orders dialog opens
// its orders through the window while the window is open. A refund's sheet reads "Refund".
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderMemoPage.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderListDialogResources.h"
#include "views/ui/SelectedOrders.h"

namespace {

// Drives the order sheet through the modal dialog hook in child processes, while parent tests
// prepare the site and judge the exit code and, where a memo was saved, the stored text. One hook
// serves nested dialogs: the main window's branch opens a sheet or a Selected Orders list, and
// that dialog comes back into the same hook and takes its own branch. Flags and pointers outside
// the lambda carry what the inner calls saw to the checks in the outer ones. A child with a failed
// check leaves with code 1, which its parent reports.
class MainWindowOrderDetailsTest : public UiTest {};

// Compares the first column, which holds the sales number in the default view. The result is -1
// when no row matches, so callers check it before they click.
int RowOfOrder(CListCtrl& list, const char* salesNumber) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == salesNumber) return i;
    return -1;
}

TEST_F(MainWindowOrderDetailsTest, DoubleClickOpensTheOrderAndOkSavesTheMemo) {
    MakeSiteWithOrders(Home());
    // Written before the child starts; the check below expects the memo to hold the typed text and
    // nothing more.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "IncludeNameAndTime", false);
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowOrderDetailsTest.ChildOpensAnOrder", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    CString notes;
    // Order 6 is the one listed as A-1006, which the child edits.
    ASSERT_TRUE(QueryBound(conn, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(6)}, notes));
    EXPECT_EQ(notes, "Ring twice – O'Brien's gate");
}

TEST_F(MainWindowOrderDetailsTest, ChildOpensAnOrder) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false, sheetShown = false, secondShown = false;
    // The sheet's branch is met twice in this run: `sheetShown` tells the editing visit from the
    // second one, which only looks.
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            COrderMemoPage* page = sheet->GetMemoPage();
            if (sheetShown) {
                secondShown = true;
                // No page is chosen in this visit, so the sheet itself must have come back to the
                // memo page.
                EXPECT_EQ(sheet->GetActivePage(), page);
                EXPECT_EQ(page->m_strMemo, "Ring twice – O'Brien's gate");
                return;  // Cancel
            }
            sheetShown = true;
            EXPECT_EQ(sheet->GetWindowTextString(), "Order : A-1006");
            sheet->SetActivePage(page);
            EXPECT_EQ(page->GetDlgItemTextString(IDC_ORDER_MEMO), "Leave at the back\\door");
            // The page has to be unlocked before the memo is typed; the check that follows proves
            // that the button did it.
            ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
            EXPECT_TRUE(page->IsUnlocked());
            TypeDlgItemText(page, IDC_ORDER_MEMO, "Ring twice – O'Brien's gate");
            ClickDlgButton(sheet, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // The window may reach the hook again; `driven` keeps the steps below to one run.
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        const int row = RowOfOrder(list, "A-1006");
        ASSERT_GE(row, 0);
        DoubleClickListItem(window, IDC_ORDER_LIST, row);
        // Gives posted messages time to run, so the sheet has opened and closed before its flag is
        // read.
        PumpMessages(50);
        EXPECT_TRUE(sheetShown);
        // The list was read again after OK and must hold the same 6 rows, neither emptied nor
        // filled twice.
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());

        // "&Order" opens the selected row again, on the memo page.
        const int again = RowOfOrder(list, "A-1006");
        list.SetItemState(again, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(ChooseMenuBarCommand(window, ID_OPEN_ORDER));
        PumpMessages(50);
        EXPECT_TRUE(secondShown);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // _exit ends the process at once with code 1, without running static destructors; the parent
    // accepts only 0.
    if (::testing::Test::HasFailure()) _exit(1);
}

TEST_F(MainWindowOrderDetailsTest, SelectedOrdersOpenThroughTheWindow) {
    MakeSiteWithOrders(Home());
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "IncludeNameAndTime", false);
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowOrderDetailsTest.ChildOpensFromSelectedOrders", "selected", Home(),
                              "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    CString notes;
    ASSERT_TRUE(QueryBound(conn, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(6)}, notes));
    EXPECT_EQ(notes, "From the selected orders");
}

TEST_F(MainWindowOrderDetailsTest, ChildOpensFromSelectedOrders) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false, listShown = false;
    // Both pointers are only compared, never followed, because the sheet is gone by the time of
    // the check.
    CWnd* sheetParent = nullptr;
    CSelectedOrders* shownList = nullptr;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            // Noted while the sheet is open and compared once the list dialog has returned.
            sheetParent = sheet->GetDefaultParent();
            EXPECT_EQ(sheet->GetWindowTextString(), "Order : A-1006");
            COrderMemoPage* page = sheet->GetMemoPage();
            sheet->SetActivePage(page);
            ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
            TypeDlgItemText(page, IDC_ORDER_MEMO, "From the selected orders");
            ClickDlgButton(sheet, IDOK);
            return;
        }
        if (auto* list = dynamic_cast<CSelectedOrders*>(&dialog)) {
            listShown = true;
            shownList = list;
            // The condition picks a single order, so row 0 is certain to be A-1006.
            ASSERT_EQ(list->m_list.GetItemCount(), 1);
            DoubleClickListItem(list, IDC_SO_LIST, 0);
            PumpMessages(50);
            ClickDlgButton(list, IDCANCEL);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CDatabaseConnection conn;
        // Passing the window ties the list to it: this is what lets a double-click open the sheet.
        // The connection is declared first, because the dialog works on its database until DoModal
        // returns.
        CSelectedOrders selected("", "[TOrder].[nOrderSeq] = 6", &conn.m_database, false, window);
        selected.DoModal();
        EXPECT_TRUE(listShown);
        EXPECT_EQ(sheetParent, shownList) << "the sheet opens over the Selected Orders dialog";
        // An empty array here also makes the count of one at the end of this test meaningful.
        EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);

    // The closed window no longer opens orders.
    SetModalDialogHook([&](CDialog& dialog) {
        auto* list = dynamic_cast<CSelectedOrders*>(&dialog);
        if (!list) return;
        DoubleClickListItem(list, IDC_SO_LIST, 0);
        ClickDlgButton(list, IDCANCEL);
    });
    CDatabaseConnection conn;
    // No window is passed this time, and the program's own has closed.
    CSelectedOrders after("", "[TOrder].[nOrderSeq] = 6", &conn.m_database, false);
    after.DoModal();
    // Nothing was recorded in the first half, so this message comes from the double-click just
    // made.
    ASSERT_EQ(boxes.GetSize(), 1);
    EXPECT_EQ(boxes[0], "The order details are not available yet.");
    if (::testing::Test::HasFailure()) _exit(1);
}

TEST_F(MainWindowOrderDetailsTest, ARefundOpensAsARefund) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        // As the refund command marks a refund, and as older data may hold it.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET nOrderType = 1 WHERE nOrderSeq = 2"));
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET nOrderType = -1 WHERE nOrderSeq = 6"));
    }
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowOrderDetailsTest.ChildOpensRefunds", "refunds", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(MainWindowOrderDetailsTest, ChildOpensRefunds) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    CStringArray captions;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            // The page shown later sets the same caption.
            sheet->SetActivePage(sheet->GetMemoPage());
            // Captions are gathered in opening order and compared as a list after the program has
            // ended.
            captions.Add(sheet->GetWindowTextString());
            return;  // Cancel
        }
        if (auto* list = dynamic_cast<CSelectedOrders*>(&dialog)) {
            DoubleClickListItem(list, IDC_SO_LIST, 0);
            PumpMessages(50);
            ClickDlgButton(list, IDCANCEL);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        // Two refunds come first and two plain orders after them, so a caption that stuck from an
        // earlier sheet would show.
        for (const char* order : {"A-1006", "A-1002", "A-1001", "A-1004"}) {
            const int row = RowOfOrder(list, order);
            ASSERT_GE(row, 0) << order;
            DoubleClickListItem(window, IDC_ORDER_LIST, row);
            PumpMessages(50);
        }
        // The Selected Orders dialog does not know the refund flag: the order's type decides.
        for (const char* condition : {"[TOrder].[nOrderSeq] = 6", "[TOrder].[nOrderSeq] = 1"}) {
            // A fresh connection for each pass, alive until that pass's dialog has returned.
            CDatabaseConnection conn;
            CSelectedOrders selected("", condition, &conn.m_database, false, window);
            selected.DoModal();
        }
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    const char* expected[] = {"Refund : A-1006", "Refund : A-1002", "Order : A-1001",
                              "Order : A-1004",  "Refund : A-1006", "Order : A-1001"};
    // Must stop the test on a wrong count, since the loop below reads six entries by index.
    ASSERT_EQ(captions.GetSize(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(captions[i], expected[i]) << i;
    EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
