// The product and customer housekeeping commands of the main window's menus in a child process offscreen: the
// ticked orders' lines linked to the products again with their weights, customers without orders removed (a
// supplier and a delivery-only customer kept), deleted products purged only after Yes, reorder levels and the
// product file import reached.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "CourierWindowSite.h"
#include "MainWindowSite.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "products/ui/ExportProductsDlg.h"
#include "products/ui/ImportProductsDlgs.h"
#include "resources/tvlo/ProductExchangeResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Two tests prepare the same data on different databases and share one child run and one set of
// checks. The schema name stays empty unless the MariaDB test made one, so the other test, and the
// child with its own fixture object, drop nothing.
class HousekeepingCommandsTest : public UiTest {
protected:
    void TearDown() override {
        // Dropped here, not at the end of the test, so that a failed assertion does not leave the
        // schema on the server.
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    void RunChildAndCheck();
    CString m_schema;
};

// Gives each command something to change and something to leave alone. It runs on an open
// connection, so the file site calls it directly and the server site takes it as a callback.
void AddProductsAndCustomers(CDatabaseConnection& conn) {
    {
        // A-1001's line is of the mug; A-1006's line stays unlinked (not ticked).
        conn.ExecuteSQL("INSERT INTO TProductMain (nID, sSKU, nState, dWeight) VALUES (901, 'MUG-1', 0, 0.75)");
        // State 1 marks the product as deleted: the purge must take 902 and leave 901, whose state
        // is 0.
        conn.ExecuteSQL("INSERT INTO TProductMain (nID, sSKU, nState, dWeight) VALUES (902, 'JUG-6', 1, 2)");
        // Each product gets one minor row with ten times its number as sub-number, 9010 for 901
        // and 9020 for 902.
        for (int id : {901, 902}) {
            CString sql;
            sql.Format(
                "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (%d, %d, "
                "'P%d', 0, 0)",
                id, id * 10, id);
            conn.ExecuteSQL(sql);
        }
        // Ties customer 100 to an order by delivery alone, so a removal that looked only at the
        // ordering customer would wrongly take it.
        conn.ExecuteSQL("UPDATE TOrder SET nDeliverySeq = 100 WHERE nOrderSeq = 6");
        // Customers 101 and 102 have no order and are to be removed; 100 is kept by order 6 and
        // 103 by its type 2, a supplier.
        for (int c = 100; c <= 103; ++c) {
            CString sql;
            sql.Format("INSERT INTO TCustomer (nCustSeq, sName, nType, nState) VALUES (%d, 'C%d', %d, 0)", c, c,
                       c == 103 ? 2 : 0);
            conn.ExecuteSQL(sql);
        }
    }
}

TEST_F(HousekeepingCommandsTest, ProductAndCustomerCommandsFromTheMenus) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        AddProductsAndCustomers(conn);
    }
    RunChildAndCheck();
}

TEST_F(HousekeepingCommandsTest, ProductAndCustomerCommandsOnAMariaDbSite) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    // Kept in the member before the site is filled, so TearDown knows the schema even when a later
    // step fails.
    m_schema = server.CreateDatabase();
    MakeServerSiteWithOrders(Home(), server, m_schema, AddProductsAndCustomers);
    RunChildAndCheck();
}

// Runs the child on whichever site the calling test made, then checks the database through a new
// connection, so what counts is what was stored and not what the window shows.
void HousekeepingCommandsTest::RunChildAndCheck() {
    // Switched off so that 902 is still there when the child gives its No, and goes through the
    // menu command alone.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherAutoPurgeProducts", false);
    CloseRegistryStore();
    HANDLE child =
        StartChild("HousekeepingCommandsTest.ChildRunsCommands", "housekeeping", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    EXPECT_EQ(QueryBoundLong(conn, "SELECT nProductSeq FROM TOrderLine WHERE nOrderSeq = 1", {}), 901);
    // The 0.75 is the weight of product 901, carried to the order when its line was linked.
    EXPECT_DOUBLE_EQ(QueryScalarDouble(conn, "SELECT dWeight FROM TOrder WHERE nOrderSeq = 1"), 0.75);
    // Order 6 was not ticked, so its line must not have been linked to 902.
    EXPECT_NE(QueryBoundLong(conn, "SELECT nProductSeq FROM TOrderLine WHERE nOrderSeq = 6", {}), 902);
    CStringArray left;
    // Numbers from 100 up are the four added customers; of 100 to 103 the first and last remain.
    // The demo site's own eight are counted separately below.
    conn.QueryStringList("SELECT nCustSeq FROM TCustomer WHERE nCustSeq >= 100 ORDER BY nCustSeq", left);
    ASSERT_EQ(left.GetSize(), 2);
    EXPECT_STREQ(left[0], "100") << "the delivery customer of an order";
    EXPECT_STREQ(left[1], "103") << "a supplier";
    EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TCustomer WHERE nCustSeq <= 8", {}), 8);
    EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TProductMain WHERE nID = 902", {}), 0);
    // The file import's choices are kept for the next run.
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "ProductImportFilename", ""), Home() + "mug product.txt");
    // The default of -1 tells a choice that was never stored from a stored one.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "ProductImportOverwrite", -1), 1);
}

// The hook sees every modal dialog, the main window included. The main window's branch runs the
// whole test, and the dialogs its commands open come back into the same hook and are answered by
// the branches before it.
TEST_F(HousekeepingCommandsTest, ChildRunsCommands) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    int answer = IDYES;
    // Reads "answer" when a box appears, so setting the variable before a command decides how its
    // question is answered.
    RecordMessageBoxTexts(boxes, [&](UINT) { return answer; });
    bool driven = false, importShown = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* exporter = dynamic_cast<CExportProducts*>(&dialog)) {
            ClickDlgButton(exporter, IDOK);
            return;
        }
        if (auto* import = dynamic_cast<CImportProducts*>(&dialog)) {
            // Once cancelled, then the mug's file overwriting by SKU.
            if (!importShown) {
                // The first opening is cancelled to show that the menu reaches the dialog; the
                // second does the import.
                importShown = true;
                ClickDlgButton(import, IDCANCEL);
                return;
            }
            import->SetDlgItemText(IDC_PX_FILE, home + "mug product.txt");
            import->CheckRadioButton(IDC_PI_DONT_IMPORT, IDC_PI_OVERWRITE_ID, IDC_PI_OVERWRITE_SKU);
            ClickDlgButton(import, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // Other dialogs pass through, and the flag keeps the test from running a second time.
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        CDatabaseConnection db;
        // The product file imported below: the mug as the product export writes it.
        ProductExportChoices exported;
        exported.strFile = home + "mug product.txt";
        // Has to come before the import, which reads this file. Any box the export shows is
        // cleared afterwards, so the counts below start at zero.
        ASSERT_TRUE(ExportProductsWithDialog(nullptr, db, {901}, exported));
        boxes.RemoveAll();

        // Nothing ticked: the command is greyed; one ticked order's lines linked after Yes.
        EXPECT_FALSE(window->IsCommandEnabled(32857));
        list.SetCheck(RowOfOrder(list, "A-1001"), TRUE);
        EXPECT_TRUE(window->IsCommandEnabled(32857));
        answer = IDNO;
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32857));
        PumpMessages(20);
        // Any number up to 0 counts as not linked, so the check does not depend on how the missing
        // link is stored.
        EXPECT_LE(QueryBoundLong(db, "SELECT nProductSeq FROM TOrderLine WHERE nOrderSeq = 1", {}), 0);
        answer = IDYES;
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32857));
        PumpMessages(20);
        // One question for the No and one for the Yes; a further message from either run would
        // make the count wrong.
        ASSERT_EQ(boxes.GetSize(), 2);
        EXPECT_NE(boxes[1].Find("Do you want to update the selected orders with the current product details?"), -1);

        // Customers without orders.
        boxes.RemoveAll();
        // The answer is still Yes from the step before.
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32864));
        PumpMessages(20);
        ASSERT_EQ(boxes.GetSize(), 1);
        EXPECT_NE(boxes[0].Find("remove the deleted Customers & Suppliers?"), -1);
        // The command must leave the order list filled and usable.
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_TRUE(list.IsWindowEnabled());

        // Deleted products: No keeps them, Yes purges.
        boxes.RemoveAll();
        answer = IDNO;
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32844));
        PumpMessages(20);
        // Checked between the two answers, since after the Yes a purge that had ignored the No
        // could no longer be noticed.
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TProductMain WHERE nID = 902", {}), 1);
        answer = IDYES;
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32844));
        PumpMessages(20);
        EXPECT_EQ(boxes.GetSize(), 2);

        // Reorder levels with no product under stock control: said, and nothing asked; the file import's dialog
        // opens.
        boxes.RemoveAll();
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32874));
        PumpMessages(20);
        // A single box means that the notice was given and no question followed it.
        ASSERT_EQ(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "No Products were found to update reorder levels for");
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32859));
        PumpMessages(20);
        EXPECT_TRUE(importShown);
        // Leaves the messages of the real import alone in the list for the search below.
        boxes.RemoveAll();
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32859));
        PumpMessages(20);
        bool asked = false;
        for (int i = 0; i < boxes.GetSize(); ++i)
            asked = asked || boxes[i].Find("Would you like to see imported products?") >= 0;
        EXPECT_TRUE(asked) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
        // Ends the modal main window; until then InitInstance below does not return.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // As usual in an MFC dialog program, InitInstance returns FALSE once the main dialog has
    // closed, so no message loop follows.
    EXPECT_FALSE(app.InitInstance(args));
    // Without this check a window that never appeared would let the child pass with nothing
    // tested.
    EXPECT_TRUE(driven);
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
