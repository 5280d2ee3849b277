// The main program as a new user makes products and suppliers, in a child
// process offscreen: two orders ticked, "From &Selected Orders" makes their
// lines' products and links the lines; "&Generate Suppliers from SKUs" adds a
// supplier per SKU prefix and sets it on the products.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/ui/AssistantMessageDlg.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "products/ui/GenerateSuppliersDlg.h"
#include "products/ui/ImportProductsDlgs.h"
#include "resources/tvlo/ProductExchangeResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Two halves of one run share a fixture: the first test builds the site, starts the second by name
// in a child process, waits for its exit code and then reads the database it left. The child does
// all its work in one modal dialog hook, which is entered for the main window and again, nested,
// for each dialog the menu commands open. The halves meet only in the home folder and the exit
// code.
const UINT kFromSelectedOrders = 32858;
const UINT kGenerateSuppliers = 32873;

// Compares the text of the first eight columns exactly, so the caller need not know which column
// shows the sales number; gives -1 when no row has it.
int RowOfOrder(CListCtrl& list, const char* salesNumber) {
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int column = 0; column < 8; ++column)
            if (list.GetItemText(row, column) == salesNumber) return row;
    return -1;
}

class ProductsAndSuppliersAsNewUserTest : public UiTest {};

TEST_F(ProductsAndSuppliersAsNewUserTest, TickedOrdersMakeProductsAndTheirSkusMakeSuppliers) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    // The child test is picked by its full suite and test name, so a rename there must be made
    // here too.
    HANDLE child = StartChild("ProductsAndSuppliersAsNewUserTest.ChildMakesProductsAndSuppliers", "window", Home(),
                              "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TProductMain"), 2) << "only the ticked orders' lines";
    // The join asks for both the product's ID and the same SKU, so a line linked to the wrong
    // product counts 0.
    for (long line : {10L, 20L})
        EXPECT_EQ(QueryBoundLong(conn,
                                 "SELECT COUNT(*) FROM TOrderLine L INNER JOIN TProductMain P ON L.nProductSeq = P.nID "
                                 "AND L.sSKU = P.sSKU WHERE L.nOrderLineSeq = ?",
                                 {BoundLong(line)}),
                  1)
            << line;
    EXPECT_EQ(QueryBoundLong(conn, "SELECT nProductSeq FROM TOrderLine WHERE nOrderLineSeq = 30", {}), -1)
        << "an order not ticked keeps its line";
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TCustomer WHERE nType = 2 AND sBuyerID IN ('MUG', 'TEA')"), 2);
    CString supplier;
    ASSERT_TRUE(QueryBound(conn, "SELECT sSupplier FROM TProductMain WHERE sSKU = 'TEA-2'", {}, supplier));
    EXPECT_EQ(supplier, "TEA");
}

TEST_F(ProductsAndSuppliersAsNewUserTest, ChildMakesProductsAndSuppliers) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    std::vector<CString> hints;
    bool driven = false;
    int fromOrders = 0, generate = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (dynamic_cast<CImportProductsFromOrders*>(&dialog)) {
            ++fromOrders;
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (dynamic_cast<CGenerateSuppliers*>(&dialog)) {
            ++generate;
            // Three characters cut "TEA-2" to "TEA"; with "MUG" that makes the two suppliers
            // counted below.
            dialog.SetDlgItemText(IDC_GS_CHARS, "3");
            ClickDlgButton(&dialog, IDC_GS_PREVIEW);
            EXPECT_EQ(dialog.GetDlgItemTextString(IDC_GS_COUNT), "2 Suppliers found");
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* hint = dynamic_cast<CAssistantMessage*>(&dialog)) {
            hints.push_back(hint->m_strText);
            ClickDlgButton(hint, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // Set before any command runs, so a later call for the main window does not repeat the
        // steps.
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        for (const char* order : {"A-1001", "A-1002"}) {
            const int row = RowOfOrder(list, order);
            ASSERT_GE(row, 0) << order;
            list.SetCheck(row, TRUE);
        }
        EXPECT_TRUE(ChooseMenuBarCommand(window, kFromSelectedOrders));
        // Lets pending messages run before the next command, which needs the products made by this
        // one.
        PumpMessages(50);
        EXPECT_TRUE(ChooseMenuBarCommand(window, kGenerateSuppliers));
        PumpMessages(50);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    EXPECT_EQ(fromOrders, 1);
    EXPECT_EQ(generate, 1);
    // Message boxes join the hints, so an unexpected box breaks the count of two.
    for (int i = 0; i < boxes.GetSize(); ++i) hints.push_back(boxes[i]);
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0], "The products have been imported (or updated) from the orders");
    EXPECT_EQ(hints[1], "Suppliers have been added and products updated");
    // The parent sees only the exit code; _exit ends the process at once, without static
    // destructors.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
