// QW_TVLO offscreen on the demo site, in child processes, tried as a new user would: the Click & Drop view added
// from View > Add > Couriers, moved to the top with Change View Display Order, and found first and current at the
// next start with the same columns; a shop type chosen in the list above the orders lists that type's orders.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MenuBar.h"
#include "resources/tvlo/ViewOrderResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ViewDisplayOrder.h"

namespace {

using ViewPresetsAsNewUserTest = UiTest;

// Drives the main window in two child processes that run one after the other on the same site
// folder. The parent test prepares the orders and the registry, then starts the child that adds
// and moves the view, and after it the child that opens the window afresh. What the second child
// checks reaches it on disk: the state the program stored and a file of column headings written by
// the first, so their order matters. The callbacks handed to RunMainWindow do the clicking and
// checking, one for the main window and one for the dialogs it opens.
CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }

// Has to match the program's text exactly: it is compared with the combo box, with the list in the
// order dialog and with the first view after the restart.
const char* const kClickAndDrop = "Royal Mail Click & Drop";

// Puts the bar between headings and not after the last, so two columns give "A|B" and a list
// without columns gives an empty text.
CString Headings(CListCtrl& list) {
    CString all;
    for (int c = 0; c < list.GetColumnCount(); ++c) all += (c ? "|" : "") + list.GetColumnHeading(c);
    return all;
}

// The name is appended directly, so home has to end with a path separator. Both children build the
// same path from the parent's home.
CString HeadingsFile(const CString& home) { return home + "click and drop headings.txt"; }

// Ends every name with a bar, the last one too, unlike Headings. A search for a name plus its bar
// then cannot match a longer name that merely begins the same way.
CString ViewNames(CComboBox& combo) {
    CString all;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString name;
        combo.GetLBText(i, name);
        all += name + "|";
    }
    return all;
}

TEST_F(ViewPresetsAsNewUserTest, ClickAndDropViewAddedMovedFirstAndKeptAtTheNextStart) {
    MakeSiteWithOrders(Home());
    {
        // The inner block ends the connection's life before a child process opens the same site.
        CDatabaseConnection conn;
        // Exactly two orders get this source; the first child later expects two rows when it
        // chooses the shop type.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sSalesSource = 'Ebay' WHERE nOrderSeq IN (2, 5)"));
    }
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    // Comes after the last registry write here and before the first child reads the same store.
    CloseRegistryStore();
    HANDLE child =
        StartChild("ViewPresetsAsNewUserTest.ChildAddsAndMovesTheView", "add", Home(), "mainwindow_ui_tests");
    // An assertion rather than an expectation: the second child compares with what the first one
    // left, so it is not started after a failure.
    ASSERT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
    child = StartChild("ViewPresetsAsNewUserTest.ChildStartsAgain", "again", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

TEST_F(ViewPresetsAsNewUserTest, ChildAddsAndMovesTheView) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    // Counted up in the dialog callback and read in the window callback; 1 proves that the order
    // dialog opened, and opened once.
    int orderShown = 0;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            CListCtrl& list = w.m_lstOrders;
            ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
            const int views = w.m_cmbView.GetCount();
            // With at least two views already there, the added one starts at index 2 or later and
            // really has to travel to reach the top.
            ASSERT_GE(views, 2);

            // View > Add > Couriers > Royal Mail Click & Drop: the new view is the current one, last in the list.
            ASSERT_TRUE(ChooseMenuBarCommand(&w, 32942));
            PumpMessages(50);
            // The streamed part is evaluated only when the check fails, so boxes[0] is not touched
            // while the array is empty.
            EXPECT_EQ(boxes.GetSize(), 0) << boxes[0].GetString();
            ASSERT_EQ(w.m_cmbView.GetCount(), views + 1);
            // Indexes count from 0, so the old count is the new entry's index: with 2 views
            // before, the count becomes 3 and the selection 2.
            EXPECT_EQ(w.m_cmbView.GetCurSel(), views);
            CString name;
            w.m_cmbView.GetLBText(views, name);
            EXPECT_EQ(name, kClickAndDrop);
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
            const CString headings = Headings(list);
            // The 26 characters are 15 for the first heading, 9 for the second and two bars. The
            // second bar is there only if a third column follows.
            EXPECT_EQ(headings.Left(26), "Order reference|Full Name|") << headings.GetString();
            SaveWindowImage(&w, Picture("walk-click-and-drop-view.png"));

            // View > Change View Display Order: the new view chosen there and moved up to the top.
            ASSERT_TRUE(ChooseMenuBarCommand(&w, 32871));
            PumpMessages(50);
            EXPECT_EQ(orderShown, 1);
            // Position 0 means that the first entry is this whole name.
            EXPECT_EQ(ViewNames(w.m_cmbView).Find(CString(kClickAndDrop) + "|"), 0)
                << ViewNames(w.m_cmbView).GetString();
            EXPECT_EQ(w.m_cmbView.GetCurSel(), 0);
            // The window's own view number has to follow the view to its new place along with the
            // combo box's selection.
            EXPECT_EQ(w.m_nCurrentView, 0);
            // Unchanged headings show that index 0 now brings the moved view's columns, not those
            // of the view that stood there before.
            EXPECT_EQ(Headings(list), headings);
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
            WriteWholeFile(HeadingsFile(home), headings.GetString());

            // Shop type "Ebay" in the list above the orders lists the Ebay orders only.
            CComboBox& shops = w.m_cmbShop;
            // A start of -1 searches from the first entry. The shop type is expected at 1, because
            // entry 0 is used below to list all orders again.
            const int ebay = shops.FindStringExact(-1, ReadImportTypes(1));
            ASSERT_EQ(ebay, 1);
            SelectListItem(&w, IDC_SHOP_COMBO, ebay);
            ASSERT_TRUE(ChooseMenuBarCommand(&w, 32819));  // View > Refresh
            PumpMessages(50);
            EXPECT_EQ(list.GetItemCount(), 2);
            SelectListItem(&w, IDC_SHOP_COMBO, 0);
            ASSERT_TRUE(ChooseMenuBarCommand(&w, 32819));  // View > Refresh
            PumpMessages(50);
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        },
        [&](CDialog& d) {
            // The callback can be given other dialogs as well; the cast yields null for them and
            // they are left alone.
            if (!dynamic_cast<CViewDisplayOrder*>(&d)) return;
            ++orderShown;
            auto* names = static_cast<CListBox*>(d.GetDlgItem(IDC_VIEW_ORDER_LIST));
            ASSERT_NE(names, nullptr);
            const int last = names->GetCount() - 1;
            CString text;
            names->GetText(last, text);
            EXPECT_EQ(text, kClickAndDrop);
            EXPECT_EQ(names->GetCurSel(), last) << "the current view is chosen";
            // Each click moves the entry up one place, so an entry at index last needs last
            // clicks: two for a list of three.
            for (int i = 0; i < last; ++i) ClickDlgButton(&d, IDC_VIEW_ORDER_MOVE_UP);
            names->GetText(0, text);
            EXPECT_EQ(text, kClickAndDrop);
            SaveWindowImage(&d, Picture("walk-view-display-order.png"));
            // Closes the dialog with the new order accepted, which lets the menu command in the
            // window callback return.
            ClickDlgButton(&d, IDOK);
        });
}

TEST_F(ViewPresetsAsNewUserTest, ChildStartsAgain) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    RunMainWindow([&](CPellorisDlg& w) {
        CString name;
        ASSERT_GT(w.m_cmbView.GetCount(), 1);
        w.m_cmbView.GetLBText(0, name);
        EXPECT_EQ(name, kClickAndDrop);
        EXPECT_EQ(w.m_cmbView.GetCurSel(), 0);
        EXPECT_EQ(w.m_nCurrentView, 0);
        // The file was written by the other child, so equal text means that the columns came
        // through the restart.
        EXPECT_EQ(Headings(w.m_lstOrders), ReadFileText(HeadingsFile(home)));
        EXPECT_EQ(w.m_lstOrders.GetItemCount(), kListedDemoOrders);
        EXPECT_EQ(boxes.GetSize(), 0) << boxes[0].GetString();
    });
}

}  // namespace
