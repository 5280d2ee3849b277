// An order changed on several pages from the main window, in a child process,
// as a new user would: double-click, "&Edit order details", the invoice name,
// the delivery address, a line, the memo and a custom value, OK; the row shows
// the new name and every change is stored.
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
#include "orders/ui/OrderCustomValuesPage.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderLinesPage.h"
#include "orders/ui/OrderMemoPage.h"
#include "platform/Registry.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/OrderLinesResource.h"
#include "resources/tvlo/ViewsWindowsResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderItemEdit.h"

namespace {

// Edits one order across the pages of its sheet in a child process and checks the result twice:
// the child reads the row in the main window's list, the parent reads the stored values from the
// database. The hook is entered at three depths: the window opens the sheet, the sheet's lines
// page opens the item dialog, and each returns before the outer one goes on. Nothing is checked in
// the database until the child has ended with code 0.
class MainWindowOrderEditTest : public UiTest {};

// Gives -1 when the sales number is not in the first column of any row.
int RowOfOrder(CListCtrl& list, const char* salesNumber) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == salesNumber) return i;
    return -1;
}

TEST_F(MainWindowOrderEditTest, EveryPageChangedAndTheRowShowsIt) {
    MakeSiteWithOrders(Home());
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "IncludeNameAndTime", false);
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowOrderEditTest.ChildEditsAnOrder", "edit", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    CString value;
    ASSERT_TRUE(QueryBound(conn, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(6)}, value));
    // The quote and the SQL words must arrive as plain text; the later queries on TOrder also show
    // that the table is still there.
    EXPECT_EQ(value, "'; DROP TABLE TOrder; --");
    // C2 belongs to the second custom value field, the one the child reaches with an offset of 1.
    ASSERT_TRUE(QueryBound(conn, "SELECT C2 FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(6)}, value));
    EXPECT_EQ(value, "€ 5");
    // The name is read through the invoice customer and the address below through the delivery
    // customer. The site starts with both ids equal, so the two queries follow the order's links
    // rather than fixed customer numbers.
    ASSERT_TRUE(QueryBound(conn,
                           "SELECT TCustomer.sName FROM TOrder INNER JOIN TCustomer ON TOrder.nInvoiceSeq = "
                           "TCustomer.nCustSeq WHERE TOrder.nOrderSeq = ?",
                           {BoundLong(6)}, value));
    EXPECT_EQ(value, "Zoë Müller");
    ASSERT_TRUE(QueryBound(conn,
                           "SELECT TCustomer.sAddress1 FROM TOrder INNER JOIN TCustomer ON TOrder.nDeliverySeq = "
                           "TCustomer.nCustSeq WHERE TOrder.nOrderSeq = ?",
                           {BoundLong(6)}, value));
    EXPECT_EQ(value, "Straße 5");
    ASSERT_TRUE(QueryBound(conn, "SELECT sItemTitle FROM TOrderLine WHERE nOrderLineSeq = ?", {BoundLong(60)}, value));
    EXPECT_EQ(value, "Jug 'large'");
    EXPECT_EQ(conn.QueryLong("SELECT nQty FROM TOrderLine WHERE nOrderLineSeq = 60"), 3);
    // The child never types this figure: it has to follow from the line's new quantity, 3.
    EXPECT_EQ(conn.QueryLong("SELECT nTotalItems FROM TOrder WHERE nOrderSeq = 6"), 3);
}

TEST_F(MainWindowOrderEditTest, ChildEditsAnOrder) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    bool driven = false, sheetShown = false;
    SetModalDialogHook([&](CDialog& dialog) {
        // Entered from within the sheet's branch below, when the double-click on a line opens the
        // item dialog.
        if (dynamic_cast<COrderItemEdit*>(&dialog)) {
            TypeDlgItemText(&dialog, IDC_ITEM_TITLE, "Jug 'large'");
            TypeDlgItemText(&dialog, IDC_ITEM_QUANTITY, "3");
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            sheetShown = true;
            COrderCustomerPage* customer = sheet->GetCustomerPage();
            sheet->SetActivePage(customer);
            // One click unlocks the whole sheet: the lines, memo and custom value pages are
            // changed below without another.
            ClickDlgButton(customer, IDC_EDIT_ORDER_DETAILS);
            TypeDlgItemText(customer, IDC_INV_NAME, "Zoë Müller");
            TypeDlgItemText(customer, IDC_DEL_ADDRESS1, "Straße 5");
            COrderLinesPage* lines = sheet->GetLinesPage();
            sheet->SetActivePage(lines);
            DoubleClickListItem(lines, IDC_OL_LIST, 0);
            // The item dialog was closed with OK inside the double-click, so the list must already
            // show the new title.
            EXPECT_EQ(static_cast<CListCtrl*>(lines->GetDlgItem(IDC_OL_LIST))->GetItemText(0, 2), "Jug 'large'");
            COrderMemoPage* memo = sheet->GetMemoPage();
            sheet->SetActivePage(memo);
            TypeDlgItemText(memo, IDC_ORDER_MEMO, "'; DROP TABLE TOrder; --");
            COrderCustomValuesPage* custom = sheet->GetCustomValuesPage();
            sheet->SetActivePage(custom);
            TypeDlgItemText(custom, IDC_CUSTOM_VALUE_FIRST + 1, "€ 5");
            // A single OK stores the changes of the four pages together.
            ClickDlgButton(sheet, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        const int row = RowOfOrder(list, "A-1006");
        ASSERT_GE(row, 0);
        DoubleClickListItem(window, IDC_ORDER_LIST, row);
        PumpMessages(50);
        EXPECT_TRUE(sheetShown);
        // The default view's third column is the invoice customer.
        const int again = RowOfOrder(list, "A-1006");
        ASSERT_GE(again, 0);
        EXPECT_EQ(list.GetItemText(again, 2), "Zoë Müller");
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // InitInstance returns false once the window has closed, which tells the framework not to
    // start a message loop.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // Turns a failed check into exit code 1, the only sign of it that the parent tests for.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
