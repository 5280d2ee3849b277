// The main window's control states in a child process: the processing buttons by the ticked rows, the current
// row and the feature masks, the search box refreshing them, the toolbar and menu commands by the feature masks,
// the filter controls by the filter mode; and the column widths the user gave kept from one start to the next.
#include <gtest/gtest.h>

#include <functional>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/OrderRowData.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class MainWindowStatesTest : public UiTest {
protected:
    void RunChild(const char* test, const char* role) {
        HANDLE child = StartChild(test, role, Home(), "mainwindow_ui_tests");
        EXPECT_EQ(FinishChild(child, 120000), 0u) << role << ": the child's failures are in the output above";
    }
};

int RowOf(CListCtrl& list, const char* salesNumber) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == salesNumber) return i;
    return -1;
}

bool Shown(CPellorisDlg& window, int id) { return window.GetDlgItem(id)->IsWindowVisible() != FALSE; }
bool Enabled(CPellorisDlg& window, int id) { return window.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

TEST_F(MainWindowStatesTest, ButtonsAndCommandsFollowTheRowsAndTheFeatureMasks) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    // Every feature of the defaults but products, packing lists and the colour setup; no import in the second mask.
    reg.WriteInt(REG_PRODUCT_TVLO, "", "FeaturesAvailable", 7307262 & ~(2 | 0x400000 | 0x4000));
    reg.WriteInt(REG_PRODUCT_TVLO, "", "FeaturesAvailable2", 63 & ~16);
    for (const char* upgrade : {"FeatureUpgrade1", "FeatureUpgrade2", "FeatureUpgrade6"})
        reg.WriteInt(REG_PRODUCT_TVLO, "", upgrade, 1);
    CloseRegistryStore();
    // The user hid the picking list button.
    ASSERT_TRUE(WriteFileText(Home() + "QW_TarvelloDialogText.ini", "[ID1020]\r\nHide=1\r\n"));
    RunChild("MainWindowStatesTest.ChildChecksTheStates", "states");
}

TEST_F(MainWindowStatesTest, ChildChecksTheStates) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    RunMainWindow([](CPellorisDlg& window) {
        CListCtrl& list = window.m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);

        // The window's log keeps 5000 lines, not the 500 of other programs.
        theLog.SetListBox(window.GetDlgItem(IDC_WINDOW_LOG)->m_hWnd);
        for (int i = 0; i < 600; ++i) theLog.AppendLogLine("a line", false, false);
        EXPECT_EQ(::SendMessage(window.GetDlgItem(IDC_WINDOW_LOG)->m_hWnd, LB_GETCOUNT, 0, 0), 600);
        theLog.SetListBox(nullptr);

        // The toolbar and the menu: the commands of features switched off are disabled, the others not.
        struct CommandState {
            UINT command;
            bool enabled;
        };
        for (const CommandState& c : {CommandState{32842, false},
                                      {32782, false},
                                      {32783, true},
                                      {32794, true},
                                      {32793, true},
                                      {32879, true},
                                      {32862, true},
                                      {IDC_REFRESH_ORDERS, true}}) {
            EXPECT_EQ(window.m_toolBar.IsButtonEnabled(c.command) != FALSE, c.enabled) << c.command;
            EXPECT_EQ(window.IsCommandEnabled(c.command), c.enabled) << c.command;
        }
        EXPECT_FALSE(ChooseMenuBarCommand(&window, 32842)) << "Products / Manage... is greyed";
        EXPECT_FALSE(window.m_toolBar.PressButton(32782));
        EXPECT_TRUE(ChooseMenuBarCommand(&window, 32819)) << "View / Refresh";
        PumpMessages(50);

        // Nothing ticked: the processing buttons are off, the date pickers out of sight.
        for (int id : {IDC_PRINT_INVOICE, IDC_SHIP_ORDERS, IDC_MARK_PAID, IDC_ADVANCED, IDC_SEND_EMAIL})
            EXPECT_FALSE(Enabled(window, id)) << id;
        EXPECT_TRUE(Enabled(window, IDC_ADVANCED_SETUP));
        EXPECT_FALSE(Shown(window, IDC_SHIP_DATE));
        EXPECT_FALSE(Shown(window, IDC_PRINT_PICKING_LIST)) << "hidden by the user";
        EXPECT_FALSE(Shown(window, IDC_HIGHLIGHT_SETUP)) << "its feature is off";

        // A row ticked without the list telling: the search box's next change brings the buttons up to date.
        const int paid = RowOf(list, "A-1001"), shipped = RowOf(list, "A-1002");
        ASSERT_GE(paid, 0);
        ASSERT_GE(shipped, 0);
        window.m_bTicking = true;
        list.SetCheck(paid, TRUE);
        window.m_bTicking = false;
        window.m_nCurrentRow = paid;
        EXPECT_FALSE(Enabled(window, IDC_PRINT_INVOICE));
        TypeDlgItemText(&window, IDC_SEARCH_TEXT, "A-");
        EXPECT_TRUE(Enabled(window, IDC_PRINT_INVOICE));
        EXPECT_FALSE(Enabled(window, IDC_PRINT_PACKING_LIST)) << "packing lists are switched off";
        EXPECT_TRUE(Enabled(window, IDC_SHIP_ORDERS));
        EXPECT_TRUE(Enabled(window, IDC_ADVANCED));

        // Captions and date pickers by the current row: a paid order can be unpaid, a shipped one unshipped.
        EXPECT_EQ(window.GetDlgItemTextString(IDC_MARK_PAID), "&Mark as UnPaid");
        EXPECT_FALSE(Shown(window, IDC_PAID_DATE));
        EXPECT_EQ(window.GetDlgItemTextString(IDC_SHIP_ORDERS), "&Ship Orders");
        EXPECT_TRUE(Shown(window, IDC_SHIP_DATE));
        EXPECT_FALSE(Enabled(window, IDC_SHIP_DATE)) << "until its check box is ticked";
        window.CheckDlgButton(IDC_USE_SHIP_DATE, 1);
        SelectListItem(&window, IDC_ORDER_LIST, shipped);
        EXPECT_EQ(window.m_nCurrentRow, shipped);
        EXPECT_EQ(window.GetDlgItemTextString(IDC_SHIP_ORDERS), "Unshi&p Orders");
        EXPECT_EQ(window.GetDlgItemTextString(IDC_MARK_PAID), "&Mark as Paid");
        EXPECT_FALSE(Shown(window, IDC_SHIP_DATE));
        EXPECT_TRUE(Shown(window, IDC_PAID_DATE));
        SelectListItem(&window, IDC_ORDER_LIST, paid);
        EXPECT_TRUE(Enabled(window, IDC_SHIP_DATE));
        SaveWindowImage(&window, CString(TVLO_TEST_OUTPUT_DIR) + "/main-window-button-states.png");
        ExpectSoundLayout(window, "main window", "with the date pickers");

        // The stored filters replace the standard ones on screen; without a stored filter only New is offered.
        window.ShowFilterHint(true);
        window.UpdateButtonTexts();
        for (int id : {IDC_STORED_FILTER_COMBO, IDC_NEW_FILTER, IDC_EDIT_FILTER, IDC_DELETE_FILTER})
            EXPECT_TRUE(Shown(window, id)) << id;
        EXPECT_TRUE(Enabled(window, IDC_NEW_FILTER));
        EXPECT_FALSE(Enabled(window, IDC_STORED_FILTER_COMBO));
        EXPECT_FALSE(Enabled(window, IDC_DELETE_FILTER));
        for (int id : {IDC_STATUS_COMBO, IDC_HIGHLIGHT_COMBO, IDC_DATE_CHOICE_COMBO, IDC_SHOP_COMBO})
            EXPECT_FALSE(Shown(window, id)) << id;
        SaveWindowImage(&window, CString(TVLO_TEST_OUTPUT_DIR) + "/main-window-stored-filters.png");
        window.ShowFilterHint(false);
        window.UpdateButtonTexts();
        EXPECT_FALSE(Shown(window, IDC_STORED_FILTER_COMBO));
        EXPECT_TRUE(Shown(window, IDC_STATUS_COMBO));
    });
    EXPECT_EQ(boxes.GetSize(), 0) << boxes[0];
}

TEST_F(MainWindowStatesTest, ColumnWidthsOfEachViewAreKeptFromOneStartToTheNext) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    RunChild("MainWindowStatesTest.ChildResizesColumns", "resize");
    RunChild("MainWindowStatesTest.ChildResizesColumns", "reopen");
}

TEST_F(MainWindowStatesTest, ChildResizesColumns) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    const bool resize = CString(ChildRole()) == "resize";
    RunMainWindow([resize](CPellorisDlg& window) {
        CListCtrl& list = window.m_lstOrders;
        auto chooseView = [&](int view) {
            window.m_cmbView.SetCurSel(view);
            window.OnViewChange();
            ASSERT_EQ(window.m_nCurrentView, view);
        };
        ASSERT_EQ(window.m_nCurrentView, 0);
        ASSERT_GT(list.GetColumnCount(), 2);
        const int fields[] = {window.ColumnFieldIndex(0), window.ColumnFieldIndex(1)};
        if (resize) list.SetColumnWidth(0, 173);
        EXPECT_EQ(list.GetColumnWidth(0), 173);
        // Another view, and a column of a field the first view's resized columns are not.
        ASSERT_GT(window.m_cmbView.GetCount(), 1);
        chooseView(1);
        const int last = list.GetColumnCount() - 1;
        ASSERT_GT(last, 0);
        EXPECT_NE(window.ColumnFieldIndex(last), fields[0]);
        EXPECT_NE(window.ColumnFieldIndex(last), fields[1]);
        if (resize) list.SetColumnWidth(last, 61);
        EXPECT_EQ(list.GetColumnWidth(last), 61);
        // Back to the first view, where one more column is resized just before the close.
        chooseView(0);
        EXPECT_EQ(list.GetColumnWidth(0), 173);
        if (resize) list.SetColumnWidth(1, 88);
        EXPECT_EQ(list.GetColumnWidth(1), 88);
    });
}

TEST_F(MainWindowStatesTest, KeysOfTheOrderList) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteBool(REG_PRODUCT_TVLO, "", "DisplayOptionsShowTopOrdersOn", true);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DisplayOptionsShowTopOrders", 4);
    CloseRegistryStore();
    ASSERT_TRUE(WriteFileText(Home() + "search for.txt", "o'brien"));
    RunChild("MainWindowStatesTest.ChildPressesKeys", "keys");
}

TEST_F(MainWindowStatesTest, ChildPressesKeys) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int sheets = 0;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window) {
            ++sheets;  // the order's details, cancelled
            return;
        }
        if (driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        // The top-orders limit; F6 lists every order once, F5 keeps the limit again.
        ASSERT_EQ(list.GetItemCount(), 4);
        PressKey(&list, VK_F6);
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_TRUE(window->m_bDisplayOptionsShowTopOrdersOn);
        PressKey(&list, VK_F5);
        PumpMessages(50);
        EXPECT_EQ(list.GetItemCount(), 4);
        PressKey(&list, VK_F6);
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);

        // Keys of commands on ticked orders do nothing while none is ticked.
        for (UINT k : {UINT('I'), UINT('L'), UINT('P'), UINT('W')}) PressKey(&list, k, true);
        PressKey(&list, VK_DELETE);
        PumpMessages(50);
        EXPECT_EQ(boxes.GetSize(), 0);

        // "!!" and a file name searches for the file's text; F4 searches again from the top.
        TypeDlgItemText(window, IDC_SEARCH_TEXT, "!!" + home + "search for.txt");
        PressKey(window->GetDlgItem(IDC_SEARCH_TEXT), VK_F3);
        const int found = list.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_GE(found, 0);
        EXPECT_EQ(list.GetItemText(found, 0), "A-1006");
        EXPECT_TRUE(list.GetCheck(found));
        TypeDlgItemText(window, IDC_SEARCH_TEXT, "A-10");
        PressKey(&list, VK_F4);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1) << "the row after the first, where F4 starts";

        // With a row ticked: Ctrl+L reaches the label command (its question), Delete the delete command.
        PressKey(&list, 'L', true);
        PumpMessages(50);
        PressKey(&list, VK_DELETE);
        PumpMessages(50);
        ASSERT_EQ(boxes.GetSize(), 2);
        EXPECT_EQ(boxes[0], "Do you want to print the courier labels?");
        // Enter in the list opens the order of the selected row.
        PressKey(&list, VK_RETURN);
        PumpMessages(50);
        EXPECT_EQ(sheets, 1);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

TEST_F(MainWindowStatesTest, TicksAndButtonsOutliveRefreshSortAndFilterChange) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "", "FeaturesAvailable", 7307262);
    CloseRegistryStore();
    RunChild("MainWindowStatesTest.ChildTicksAndRequeries", "ticks");
}

TEST_F(MainWindowStatesTest, ChildTicksAndRequeries) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    RunMainWindow([](CPellorisDlg& window) {
        CListCtrl& list = window.m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        // The sales numbers of the ticked rows, in list order.
        auto ticked = [&] {
            CString numbers;
            for (int i = 0; i < list.GetItemCount(); ++i)
                if (list.GetCheck(i)) numbers += list.GetItemText(i, 0) + " ";
            return numbers;
        };
        // The paid order's caption and the ticked orders' buttons, as the current row and the ticks say.
        auto expectButtons = [&](const char* step) {
            const bool any = list.GetCheckedCount() > 0;
            EXPECT_EQ(Enabled(window, IDC_PRINT_INVOICE), any) << step;
            EXPECT_EQ(Enabled(window, IDC_SHIP_ORDERS), any) << step;
            const auto* row = reinterpret_cast<const COrderRowData*>(list.GetItemData(window.m_nCurrentRow));
            ASSERT_NE(row, nullptr) << step;
            EXPECT_EQ(window.GetDlgItemTextString(IDC_MARK_PAID),
                      row->m_nPaymentStatus == 10 ? "&Mark as UnPaid" : "&Mark as Paid")
                << step;
        };
        const int first = RowOf(list, "A-1001"), fifth = RowOf(list, "A-1005");
        ASSERT_EQ(first, 0);
        ASSERT_GE(fifth, 0);
        // A row whose tick changes becomes the current row: the first row is chosen after the ticks.
        list.SetCheck(first, TRUE);
        list.SetCheck(fifth, TRUE);
        SelectListItem(&window, IDC_ORDER_LIST, first);
        EXPECT_EQ(ticked(), "A-1001 A-1005 ");
        expectButtons("ticked");
        EXPECT_EQ(window.GetDlgItemTextString(IDC_MARK_PAID), "&Mark as UnPaid");

        PressKey(&list, VK_F5);
        PumpMessages(50);
        EXPECT_EQ(ticked(), "A-1001 A-1005 ") << "after F5";
        expectButtons("after F5");

        // Sorted down by the sales number: the current row now holds the last order, not yet paid.
        ClickListHeader(&window, IDC_ORDER_LIST, 0);
        ClickListHeader(&window, IDC_ORDER_LIST, 0);
        PumpMessages(50);
        ASSERT_EQ(list.GetItemText(0, 0), "A-1008");
        EXPECT_EQ(ticked(), "A-1005 A-1001 ") << "after sorting";
        expectButtons("after sorting");
        EXPECT_EQ(window.GetDlgItemTextString(IDC_MARK_PAID), "&Mark as Paid");

        // Another status: the ticked orders still listed stay ticked, and so they do when the others come back.
        SelectListItem(&window, IDC_STATUS_COMBO, 0);  // "Not Shipped"
        PumpMessages(50);
        ASSERT_LT(list.GetItemCount(), kListedDemoOrders);
        EXPECT_EQ(ticked(), "A-1005 A-1001 ") << "not shipped only";
        expectButtons("not shipped only");
        SelectListItem(&window, IDC_STATUS_COMBO, 6);  // "All"
        PumpMessages(50);
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_EQ(ticked(), "A-1005 A-1001 ") << "all again";

        // Nothing ticked stays so through a refresh.
        PressKey(&list, 'A', true, true);
        EXPECT_EQ(ticked(), "");
        PressKey(&list, VK_F5);
        PumpMessages(50);
        EXPECT_EQ(ticked(), "") << "unticked, after F5";
        expectButtons("unticked, after F5");
    });
    for (int i = 0; i < boxes.GetSize(); ++i) ADD_FAILURE() << boxes[i];
}

TEST_F(MainWindowStatesTest, TheViewsInformationLinkShowsOnlyForAViewThatHasOne) {
    MakeSiteWithOrders(Home());
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CloseRegistryStore();
    RunChild("MainWindowStatesTest.ChildGivesTheViewALink", "link");
}

TEST_F(MainWindowStatesTest, ChildGivesTheViewALink) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    RunMainWindow([](CPellorisDlg& window) {
        ASSERT_TRUE(window.m_pViews);
        CViewListEntry& view = window.m_pViews->m_list.m_views.at(static_cast<size_t>(window.m_nCurrentView));
        EXPECT_FALSE(Shown(window, IDC_VIEW_LINK)) << "the default view has no link";
        const CString link = "https://help.example.invalid/views/My Orders.html";
        view.SetOption("HelpLink", link);
        window.OnRefreshOrders();
        EXPECT_TRUE(Shown(window, IDC_VIEW_LINK));
        EXPECT_EQ(window.m_lnkViewInfo.m_strLink, link);
        CString text;
        window.GetDlgItem(IDC_VIEW_LINK)->GetWindowText(text);
        EXPECT_EQ(text, "Click here for more information about this view");
        view.SetOption("HelpLink", "");
        window.OnRefreshOrders();
        EXPECT_FALSE(Shown(window, IDC_VIEW_LINK));
    });
}

}  // namespace
