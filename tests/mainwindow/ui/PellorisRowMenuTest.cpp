// The order list's row menu in a child process offscreen: a right-click on a row builds the menu for its cell
// (totals, the cell editor, the value filters), and its commands copy, tick, filter, colour or give the ticked
// orders' average weight.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderRowData.h"
#include "database/ViewField.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/System.h"
#include "platform/Time.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using PellorisRowMenuTest = UiTest;

// Checks the order list's row menu by what each command does to the clipboard, the ticks, the
// database and the listed rows. The first test seeds the colours, stores the settings and starts
// the second one as a child process, where a modal dialog hook drives the main window once. A
// popup menu hook stands in for the user: it records the menu as text and returns the command held
// in a shared variable, which has to be set before each right-click. The steps build on one
// another, since ticks, selection and filters carry over from step to step.
TEST_F(PellorisRowMenuTest, RightClickOnARowOffersItsCellsCommands) {
    MakeSiteWithOrders(Home());
    {
        // The connection lives in its own block, so it is closed before the child opens the same
        // site.
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        // These three rows are the three entries the child expects in the window's colour list.
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (0, -1, '')"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (1, 13434828, '')"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (2, 16764108, 'Rose')"));
    }
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CloseRegistryStore();
    HANDLE child = StartChild("PellorisRowMenuTest.ChildRightClicks", "rows", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(PellorisRowMenuTest, ChildRightClicks) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        int nameColumn = -1;
        for (int c = 0; c < list.GetColumnCount() && nameColumn < 0; ++c) {
            const CViewField* f = window->ColumnField(c);
            if (f && f->m_sFieldSQL == "Invoice.sName") nameColumn = c;
        }
        ASSERT_GE(nameColumn, 0);
        // The position is fixed here, so the next check makes sure that a numeric column really
        // stands there before its totals are tested.
        constexpr int totalColumn = 6;
        ASSERT_TRUE(window->IsColumnNumeric(totalColumn));
        ASSERT_FALSE(window->IsColumnNumeric(nameColumn));
        // Rows are found by order number, whatever the sort order. Both indexes are reused to the
        // end, so the full list has to be back each time before they are used again.
        int brien = -1, muller = -1;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            if (list.GetItemText(r, 0) == "A-1006") brien = r;
            if (list.GetItemText(r, 0) == "A-1001") muller = r;
        }
        ASSERT_GE(brien, 0);
        ASSERT_GE(muller, 0);
        std::string shown;
        UINT answer = 0;
        int menus = 0;
        // Called while the menu would be open; the returned id is carried out as the chosen
        // command. The picture is taken of the first menu alone.
        SetPopupMenuHook([&](const CMenu& menu) {
            if (menus++ == 0) SaveMenuImage(menu, CString(TVLO_TEST_OUTPUT_DIR) + "/main-window-row-menu.png");
            shown = DescribeMenu(menu);
            return answer;
        });
        // Entries are described as caption followed by the id in brackets, so a search for
        // "(33035)" finds a command whatever its caption.
        auto has = [&](const std::string& entry) { return shown.find(entry) != std::string::npos; };

        // A text cell: copy the item, the cell editor enabled, an equal filter only; nothing ticked or selected.
        answer = ID_ROW_COPY_ITEM;
        RightClickListCell(window, IDC_ORDER_LIST, brien, nameColumn);
        EXPECT_EQ(window->m_nCurrentRow, brien);
        EXPECT_EQ(window->m_nCurrentColumn, nameColumn);
        EXPECT_EQ(GetClipboardText(), "O'Brien");
        EXPECT_TRUE(has("Generate &Repeat Order(35002)")) << shown;
        EXPECT_TRUE(has("&Edit item (F2)(32845)")) << shown;
        EXPECT_TRUE(has("&Filter Order List on Items Equal to This Value(33038)")) << shown;
        EXPECT_FALSE(has("(33035)")) << "no 'less than' on text: " << shown;
        // Nothing is ticked or selected yet, so the commands for ticked and selected rows and the
        // totals must be missing.
        EXPECT_FALSE(has("(33036)") || has("(33033)") || has("Total of")) << shown;
        EXPECT_TRUE(has("Show Order &Details(32775)")) << shown;
        EXPECT_TRUE(has("Highlight Colour(0)[None(8000)")) << shown;
        EXPECT_EQ(boxes.GetSize(), 0);

        // The total column: its total over the listed rows, and the ticked rows' total and average.
        window->m_bGetSelectedItemsTotal = true;
        list.SetCheck(brien, TRUE);
        list.SetCheck(muller, TRUE);
        answer = ID_ROW_COPY_LINE;
        RightClickListCell(window, IDC_ORDER_LIST, muller, totalColumn);
        const CString heading = list.GetColumnHeading(totalColumn);
        // The first total covers the whole list, the other two the ticked pair: £112.50 over 2
        // orders gives the average of £56.25.
        EXPECT_TRUE(has("Total of '" + std::string(heading.GetString()) + "' = £1399.25(0)")) << shown;
        EXPECT_TRUE(has("2 Ticked Orders Total is £112.50(0)")) << shown;
        EXPECT_TRUE(has("2 Ticked Orders Average is £56.25(0)")) << shown;
        EXPECT_TRUE(has("&Select all ticked o&rders(33033)")) << shown;
        EXPECT_TRUE(has("Combine Tic&ked Orders(9010)")) << shown;
        EXPECT_TRUE(has("(33035)") && has("(33039)")) << "a number filters up to and from: " << shown;
        // The line's columns, one a line.
        const CString line = GetClipboardText();
        EXPECT_EQ(line.Left(8), "A-1001\r\n");
        // Counting starts at one because line breaks stand between the values and none follows the
        // last: three columns give two breaks and three lines. The search goes on two characters
        // later to step over the break just found.
        int lines = 1;
        for (int at = line.Find("\r\n"); at >= 0; at = line.Find("\r\n", at + 2)) ++lines;
        EXPECT_EQ(lines, list.GetColumnCount());

        // Selecting the ticked rows, then ticking the selected ones off.
        answer = ID_ROW_SELECT_TICKED;
        RightClickListCell(window, IDC_ORDER_LIST, 0, 0);
        EXPECT_EQ(list.GetSelectedCount(), 2);
        answer = ID_ROW_UNCHECK_SELECTED;
        RightClickListCell(window, IDC_ORDER_LIST, 0, 0);
        EXPECT_TRUE(has("&Check all selected orders(33036)")) << shown;
        // Returns false when no order is ticked, which shows that unchecking reached both rows.
        EXPECT_FALSE(window->GetTickedOrderIds(nullptr, false));

        // A highlight colour for the selected orders is stored and shown after the list is read again.
        CDatabaseConnection db;
        ASSERT_EQ(window->m_colours.GetCount(), 3);
        list.SetCheck(muller, TRUE);
        // Colour commands are numbered from 8000, the id of "None", so 8002 picks entry 2 of the
        // window's colours.
        answer = 8002;
        RightClickListCell(window, IDC_ORDER_LIST, brien, 0);
        // In spite of its name, the order's nColourSeq is expected to hold the colour's m_nRGB
        // value, not the entry number 2.
        EXPECT_EQ(QueryBoundLong(db, "SELECT nColourSeq FROM TOrder WHERE nOrderSeq = 6", {}),
                  window->m_colours.Entry(2).m_nRGB);
        EXPECT_EQ(QueryBoundLong(db, "SELECT nColourSeq FROM TOrder WHERE nOrderSeq = 1", {}),
                  window->m_colours.Entry(2).m_nRGB);
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder WHERE nColourSeq = ?",
                                 {BoundLong(window->m_colours.Entry(2).m_nRGB)}),
                  3)
            << "orders 1 and 6, and order 4 that had it already";
        // The changed orders are stamped, the others not; the ticked row is still ticked and the timer runs.
        const CString today = COleDateTime::GetCurrentTime().Format("%Y/%m/%d");
        // The stamp begins with the day, so the pattern with "%" matches any time of today. Two
        // orders were changed, and the third one of that colour must not be stamped.
        EXPECT_EQ(
            QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder WHERE sOrderChangeDate LIKE ?", {BoundText(today + "%")}),
            2);
        CString ticked;
        EXPECT_TRUE(window->GetTickedOrderIds(&ticked, false));
        // The ids come back as bare order numbers; a single "1" shows that the tick survived the
        // reading of the list and that no other row gained one.
        EXPECT_EQ(ticked, "1");
        EXPECT_TRUE(window->m_bTimerStepsEnabled);
        EXPECT_NE(window->m_nTimerId, 0u);
        // An order a command changed stays listed under a filter that leaves it out, kept by its bare id.
        window->m_cmbStatus.SetCurSel(3);  // shipped orders
        window->OnStatusChange();
        auto listed = [&](const char* order) {
            for (int r = 0; r < list.GetItemCount(); ++r)
                if (list.GetItemText(r, 0) == order) return true;
            return false;
        };
        EXPECT_FALSE(listed("A-1001"));
        // Stopping the refresh disables the list as well, and the refresh that follows has to
        // enable it again.
        window->StopAutoRefresh();
        EXPECT_FALSE(window->GetDlgItem(IDC_ORDER_LIST)->IsWindowEnabled());
        // The "1" names the order to keep. A-1001 doesn't pass the status filter, yet it must be
        // listed next to A-1002, which does.
        window->RefreshOrderList(true, "1", true);
        EXPECT_TRUE(listed("A-1001"));
        EXPECT_TRUE(listed("A-1002"));
        EXPECT_TRUE(window->GetDlgItem(IDC_ORDER_LIST)->IsWindowEnabled());
        // Entry 6 lists all orders again, which makes the row indexes found at the start valid for
        // the next steps.
        window->m_cmbStatus.SetCurSel(6);
        window->OnStatusChange();
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);

        // The ticked orders' average weight, trailing zeros cut; nothing ticked asks nothing.
        for (int r = 0; r < list.GetItemCount(); ++r) list.SetItemState(r, 0, LVIS_SELECTED), list.SetCheck(r, FALSE);
        auto seqOf = [&](int r) { return reinterpret_cast<COrderRowData*>(list.GetItemData(r))->m_nOrderSeq; };
        // Each case is the sum over two orders: (1.25 + 1.75) / 2 is 1.5, and (2 + 2) / 2 shows as
        // "2" without decimals. In the last one 0.123456 / 2 is 0.061728, shown rounded as
        // 0.06173; the order of weight 0 still counts in the divisor.
        const struct {
            double brienWeight, mullerWeight;
            const char* shown;
        } weights[] = {{1.25, 1.75, "1.5"}, {2, 2, "2"}, {0.123456, 0, "0.06173"}};
        for (const auto& w : weights) {
            ExecuteBound(db, "UPDATE TOrder SET dWeight = ? WHERE nOrderSeq = ?",
                         {BoundDouble(w.brienWeight), BoundLong(seqOf(brien))});
            ExecuteBound(db, "UPDATE TOrder SET dWeight = ? WHERE nOrderSeq = ?",
                         {BoundDouble(w.mullerWeight), BoundLong(seqOf(muller))});
            list.SetCheck(brien, TRUE);
            list.SetCheck(muller, TRUE);
            boxes.RemoveAll();
            answer = ID_ROW_AVERAGE_WEIGHT;
            RightClickListCell(window, IDC_ORDER_LIST, brien, nameColumn);
            EXPECT_TRUE(has("Calculate Ticked Orders A&verage Weight(32846)")) << shown;
            ASSERT_EQ(boxes.GetSize(), 1);
            EXPECT_EQ(boxes[0], CString("The average order weight for the ticked orders is ") + w.shown);
        }
        list.SetCheck(brien, FALSE);
        list.SetCheck(muller, FALSE);
        boxes.RemoveAll();
        // Run directly, because no menu is needed to show that the command stays silent without
        // ticked orders.
        window->RunCommand(ID_ROW_AVERAGE_WEIGHT);
        EXPECT_EQ(boxes.GetSize(), 0);
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);

        // Filtering on the clicked value: a name with a quote lists its order alone, the column marked.
        answer = ID_ROW_FILTER_EQUAL;
        RightClickListCell(window, IDC_ORDER_LIST, brien, nameColumn);
        ASSERT_EQ(list.GetItemCount(), 1);
        EXPECT_EQ(list.GetItemText(0, 0), "A-1006");
        EXPECT_EQ(list.GetColumnHeading(nameColumn).Left(2), "* ");
        // The filter narrows the list and leaves the stored orders alone.
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 8);
        // The "Filtered by" row's menu removes every column filter.
        answer = ID_HEADER_REMOVE_ALL_FILTERS;
        RightClickListCell(window, IDC_FILTER_LIST, 0, 0);
        EXPECT_EQ(shown, "&Remove all filters(340) &Save as Stored Filter(1808)");
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_NE(list.GetColumnHeading(nameColumn).Left(1), "*");

        // The hook refers to variables of this function, so it is removed before they go out of
        // scope.
        SetPopupMenuHook(nullptr);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // Checked here because a failed assertion in the hook returns from the hook alone; the flag
    // shows that the window was driven at all.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
