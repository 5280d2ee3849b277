// "&Order\tCtrl+N" and "Generate &Repeat Order" of the main window, in a child
// process on a site with orders: the add-order wizard opens, blank or on a copy
// of the clicked row's order, its order is written with its stock, listed and
// selected; an order the site refuses shows the captured lines instead of
// message boxes and leaves no half order.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "CourierWindowSite.h"
#include "MainWindowSite.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierFramework.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderRowData.h"
#include "database/SqlDialect.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/AddOrderWizard.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderLinesPage.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/UiApp.h"
#include "products/ui/ProductManagerDlg.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/OrderLinesResource.h"
#include "resources/tvlo/ViewsWindowsResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderItemEdit.h"

namespace {

// Two parent tests, one on the default database and one on MariaDB, prepare the same products and
// refusal trigger and then share one routine that starts the child and checks the tables. The
// child makes three attempts in order: a refused order, a new order that uses up the stock, and a
// repeat of an existing order. One dialog hook serves all of them; before each attempt the script
// sets the SKU and buyer that the hook will type. Later counts build on earlier attempts, so the
// order can't be changed alone.
const char kHostile[] = "O'Neil \\";

class NewOrderCommandTest : public UiTest {
protected:
    // The schema name is set only by the MariaDB test, so the other test has nothing to drop.
    void TearDown() override {
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    void RunChildAndCheck();
    CString m_schema;
};

// Lines of the SKU "REFUSED" refused by the site; the one stock-controlled mug.
void PrepareSite(CDatabaseConnection& conn) {
    // Each dialect has its own way to fail an insert from a trigger. In SQLite, ABORT undoes just
    // the failing statement and keeps earlier ones of the transaction, so a customer or order row
    // already written disappears only if the program rolls it back.
    ASSERT_TRUE(ExecuteBound(conn,
                             IsMySqlMode() ? "CREATE TRIGGER RefuseLine BEFORE INSERT ON TOrderLine FOR EACH ROW BEGIN "
                                             "IF NEW.sSKU = 'REFUSED' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                             "'refused'; END IF; END"
                                           : "CREATE TRIGGER RefuseLine BEFORE INSERT ON TOrderLine WHEN NEW.sSKU = "
                                             "'REFUSED' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                             {}));
    {
        // The order takes the last mug.
        ASSERT_TRUE(ExecuteBound(conn,
                                 "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, "
                                 "nOutOfStockLvl, nSellPackSize) VALUES (901, 'MUG', 0, 1, 1, 0, 1)",
                                 {}));
        ASSERT_TRUE(
            ExecuteBound(conn,
                         "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState, "
                         "dPrice, dVATRate) VALUES (901, 9010, 'Mug', 0, 0, 0, 9.99, 20)",
                         {}));
    }
}

// The connection's inner scope ends before the child is started, so the parent holds no connection
// of its own while the child writes.
TEST_F(NewOrderCommandTest, WizardOrderIsWrittenListedAndSelected) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        PrepareSite(conn);
    }
    RunChildAndCheck();
}

TEST_F(NewOrderCommandTest, WizardOrderOnAMariaDbSite) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    // Kept in the member before the site is built, so that TearDown drops the schema even when a
    // later step fails.
    m_schema = server.CreateDatabase();
    MakeServerSiteWithOrders(Home(), server, m_schema, PrepareSite);
    RunChildAndCheck();
}

void NewOrderCommandTest::RunChildAndCheck() {
    // The first order written is expected to carry N-0001; the N- prefix is how the checks below
    // tell new orders from the demo ones.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", "N-0001");
    // The courier rules run over the new order: one rule for every order.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "AutoRunCRulesOnImport", true);
    // The message check after each order: a refused loopback port, no message.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\TVLO", "MessageServiceAddress", "http://127.0.0.1:9/news/?m=");
    // The rule has no condition, and its courier 3 and service 30 are the values looked for in the
    // new orders at the end.
    WriteWholeFile(GetProgramFilePath("QW_CourierRules.ini"),
                   "[Rule1]\r\nID=1\r\nName=All\r\nCourier=3\r\nService=30\r\n");
    CloseRegistryStore();
    HANDLE child = StartChild("NewOrderCommandTest.ChildAddsOrders", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    // Three attempts are made but the refused one must leave no order, hence 2.
    EXPECT_EQ(2, conn.QueryLong("SELECT COUNT(*) FROM TOrder WHERE sSalesNum LIKE 'N-%'"));
    // The repeat of A-1002: its line copied, the new one beside it.
    EXPECT_EQ(1, conn.QueryLong("SELECT COUNT(*) FROM TOrderLine a, TOrderLine b WHERE a.nOrderSeq = b.nOrderSeq AND "
                                "a.sSKU = 'TEA-2' AND b.sSKU = 'REPEAT-1' AND a.nOrderSeq > 8"));
    CString row;
    ASSERT_TRUE(QueryBound(conn,
                           "SELECT c.sName FROM TOrder o, TCustomer c WHERE c.nCustSeq = o.nInvoiceSeq AND o.sSalesNum "
                           "LIKE 'N-%'",
                           {}, row));
    // The quote would end an SQL string literal, and MySQL by default reads a backslash as an
    // escape, so the name comes back unchanged only if it was passed on properly.
    EXPECT_EQ(kHostile, row);
    EXPECT_EQ(0, conn.QueryLong("SELECT COUNT(*) FROM TOrderLine WHERE sSKU = 'REFUSED'"));
    // This buyer is typed on the wizard's first page, so a customer saved ahead of the refused
    // line would show up here.
    EXPECT_EQ(0, conn.QueryLong("SELECT COUNT(*) FROM TCustomer WHERE sBuyerID = 'REFUSED-BUYER'"));
    EXPECT_EQ(0, conn.QueryLong("SELECT nCurrentStock FROM TProductMain WHERE nID = 901"));
    EXPECT_EQ(2, conn.QueryLong("SELECT COUNT(*) FROM TOrder WHERE sSalesNum LIKE 'N-%' AND nCourier = 3 AND "
                                "nService = 30 AND sCourierAct = 'Yodel'"));
    // The rules may touch only the new orders: no demo order may have been moved to courier 3.
    EXPECT_EQ(0, conn.QueryLong("SELECT COUNT(*) FROM TOrder WHERE sSalesNum NOT LIKE 'N-%' AND nCourier = 3"));
}

TEST_F(NewOrderCommandTest, ChildAddsOrders) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    InstallCourierFunctions();
    CStringArray boxes;
    // Yes to seeing the products that went out of stock.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNO ? IDYES : IDOK; });
    bool driven = false;
    int wizards = 0;
    CString outOfStockShown, managerShown;
    // Captured by reference: the script sets them before each command, and the hook reads them
    // when the wizard and item dialogs open.
    CString sku, buyer;
    CStringArray results;
    SetModalDialogHook([&](CDialog& dialog) {
        // Opens from within the wizard's add-item click, so this branch runs nested inside the
        // wizard's branch below.
        if (auto* item = dynamic_cast<COrderItemEdit*>(&dialog)) {
            TypeDlgItemText(item, IDC_ITEM_SKU, sku);
            TypeDlgItemText(item, IDC_ITEM_CODE, sku);
            TypeDlgItemText(item, IDC_ITEM_TITLE, kHostile);
            TypeDlgItemText(item, IDC_ITEM_QUANTITY, "1");
            TypeDlgItemText(item, IDC_ITEM_PRICE, "9.99");
            ClickDlgButton(item, IDOK);
            return;
        }
        // The add-item click returns once the item dialog has closed, so the line is already in
        // place when Next is clicked.
        if (auto* wizard = dynamic_cast<CAddOrderWizard*>(&dialog)) {
            ++wizards;
            TypeDlgItemText(wizard->GetCustomerPage(), IDC_INV_BUYER_ID, buyer);
            TypeDlgItemText(wizard->GetCustomerPage(), IDC_INV_NAME, kHostile);
            ClickDlgButton(wizard, ID_WIZNEXT);
            ClickDlgButton(wizard->GetLinesPage(), IDC_OL_ADD_ITEM);
            ClickDlgButton(wizard, ID_WIZNEXT);
            ClickDlgButton(wizard, ID_WIZFINISH);
            return;
        }
        if (auto* manager = dynamic_cast<CProductManagerDlg*>(&dialog)) {
            // The same dialog class serves two purposes, and the mode separates them: the list
            // offered after stock ran out, and the full manager opened from the menu.
            CString& shown = manager->GetMode() == kProductListMode ? outOfStockShown : managerShown;
            for (int i = 0; i < manager->m_list.GetItemCount(); ++i) shown += manager->m_list.GetItemText(i, 0) + ";";
            ClickDlgButton(manager, IDOK);
            return;
        }
        if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
            // Copy replaces the earlier content, so results holds the lines of the latest results
            // window only.
            if (shown->m_pLines) results.Copy(*shown->m_pLines);
            ClickDlgButton(shown, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        // A line the site refuses: the captured lines, no box, nothing written, the list as it was.
        sku = "REFUSED";
        buyer = "REFUSED-BUYER";
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32778));
        PumpMessages(50);
        EXPECT_EQ(1, wizards);
        EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
        bool said = false;
        for (int i = 0; i < results.GetSize(); ++i)
            said = said || results[i].Find("There was a problem adding items ordered details") >= 0;
        EXPECT_TRUE(said);
        EXPECT_EQ(kListedDemoOrders, list.GetItemCount());

        // Ctrl+N: the order is written, listed and the only selected row.
        sku = "MUG";
        buyer = "ON-1";
        PressKey(&list, 'N', true);
        PumpMessages(50);
        EXPECT_EQ(2, wizards);
        ASSERT_EQ(kListedDemoOrders + 1, list.GetItemCount());
        // The search from -1 finds the topmost selected row, so a second search from there
        // returning -1 proves that no other row is selected.
        const int selected = list.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_GE(selected, 0);
        EXPECT_EQ(-1, list.GetNextItem(selected, LVNI_SELECTED));
        // The row's item data is a pointer to its order data; it is used here at once, before
        // another command can fill the list again.
        const auto* data = reinterpret_cast<const COrderRowData*>(list.GetItemData(selected));
        ASSERT_NE(nullptr, data);
        CDatabaseConnection conn;
        CString sales;
        ASSERT_TRUE(QueryBound(conn, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(data->m_nOrderSeq)},
                               sales));
        EXPECT_EQ("N-0001", sales);
        // The last mug went: asked once, after the order was written.
        ASSERT_EQ(1, boxes.GetSize());
        EXPECT_NE(-1, boxes[0].Find("Some of the products are now out stock."));
        // Equality means exactly one row was listed, as each row adds its SKU and a semicolon.
        EXPECT_EQ(outOfStockShown, "MUG;");
        // Products > Manage...: every product.
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32842));
        PumpMessages(50);
        // A search this time, because other products may be listed beside the mug.
        EXPECT_NE(managerShown.Find("MUG;"), -1);

        // "Generate &Repeat Order" on A-1002's row: the wizard on a copy of that order, one line added.
        sku = "REPEAT-1";
        buyer = "ON-2";
        // Cleared because the refusal's lines would otherwise remain and fail the check for no
        // messages below.
        results.RemoveAll();
        // Stands in for the user's choice in the row's popup menu, and is removed right after the
        // click so that later menus are unaffected.
        SetPopupMenuHook([](const CMenu&) { return static_cast<UINT>(ID_ROW_REPEAT_ORDER); });
        RightClickListCell(window, IDC_ORDER_LIST, RowOfOrder(list, "A-1002"), 0);
        PumpMessages(50);
        SetPopupMenuHook(nullptr);
        EXPECT_EQ(3, wizards);
        EXPECT_EQ(kListedDemoOrders + 2, list.GetItemCount());
        EXPECT_EQ(0, results.GetSize()) << "no message waiting";

        // Either order-editing feature off greys "&Order".
        const int features = window->m_nFeaturesAvailable;
        EXPECT_TRUE(window->IsCommandEnabled(32778));
        for (int bit : {0x800, 0x1000}) {
            // Each pass starts from the saved mask, so just one bit is missing at a time: 0x800
            // first, then 0x1000 with 0x800 back in place.
            window->m_nFeaturesAvailable = features & ~bit;
            EXPECT_FALSE(window->IsCommandEnabled(32778)) << bit;
        }
        window->m_nFeaturesAvailable = features;
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // The parent sees only the exit code, so failures recorded inside the hook must become a
    // non-zero one.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
