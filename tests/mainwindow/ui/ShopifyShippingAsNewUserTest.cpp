// The main program as a new user ships a Shopify order, in a child process
// offscreen: a Shopify source added in the Import Orders dialog against a fake
// shop on loopback and imported, one order opened from the list, a tracking
// number and courier typed into its read-only shipping page and "Ship &Order"
// pressed: the typed values are saved, the shop gets the order's fulfilment with
// the tracking number and the courier's link, the "Shipped" view lists the order,
// and shipping it again sends nothing.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "ShopifyPeer.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderShippingPage.h"
#include "platform/Registry.h"
#include "platform/net/NetTransfer.h"
#include "resources/tvlo/ImportResource.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/OrderListDialogsResource.h"
#include "resources/tvlo/OrderShippingResource.h"
#include "resources/tvlo/Resource.h"
#include "resources/tvlo/ShopifyOptionsResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The parent stores the settings and judges the child by its exit code; the child runs the fake
// shop and the program together. The modal hook first adds and imports the shop through nested
// dialogs, then the main window's branch opens the same order twice. The first time the sheet's
// branch types the shipping values and ships, the second time it only presses the button. Counters
// and texts captured by reference carry what the sheet showed back to the main window's branch,
// which compares them with the database and with the requests the shop recorded.
class ShopifyShippingAsNewUserTest : public UiTest {};

const UINT kShopifyOrderType = 1857;
const UINT kImportOrdersCommand = 32782;
const char kShopifyName[] = "My Shopify shop";

// Gives the first row in which one of the leading columns equals the whole text, or -1. Looking
// for "#S2" would therefore not stop at "#S20".
int RowOf(CListCtrl& list, const char* text, int columns) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        for (int column = 0; column < columns; ++column)
            if (list.GetItemText(i, column) == text) return i;
    return -1;
}

TEST_F(ShopifyShippingAsNewUserTest, ImportedOrderShipsWithTheTypedTrackingNumberOnce) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    // "Update Shopify when orders are shipped", as the shipping options set it.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingRemoteEnabled3", true);
    CloseRegistryStore();
    HANDLE child = StartChild("ShopifyShippingAsNewUserTest.ChildWalks", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

TEST_F(ShopifyShippingAsNewUserTest, ChildWalks) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CShopifyPeer shopify;
    // Three orders are imported but only the second is shipped. The other two show that neither
    // the shop calls nor the "Shipped" view spill over to them.
    shopify.orders = {CShopifyPeer::SampleOrder(1), CShopifyPeer::SampleOrder(2), CShopifyPeer::SampleOrder(3)};
    shopify.locations = {{"7001", "Warehouse"}};
    // Each fulfilment order's id is the shop's order id with a 1 added at the end: 2000 gives
    // 20001. The request body can then be told apart from one that sends the order id.
    for (const char* id : {"1000", "2000", "3000"})
        shopify.fulfillmentOrders[id] = std::string("[{\"id\":") + id +
                                        "1,\"request_status\":\"unsubmitted\","
                                        "\"line_items\":[{\"id\":5,\"fulfillment_order_id\":" +
                                        id + "1}]}]";
    ASSERT_FALSE(shopify.Start().IsEmpty());
    NetSetCaBundle(CWebPeer::CertificateFile());
    CStringArray boxes;
    // The user says yes to saving before the ship.
    RecordMessageBoxTexts(boxes, [](UINT type) {
        // The low four bits of a message box type hold the button set. A yes/no box with a
        // question icon is 0x24, and the mask leaves 4, which is MB_YESNO.
        const UINT buttons = type & 0xF;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    });

    CString result;
    int sheets = 0;
    bool shipEnabled = false, driven = false;
    CString shownTracking;
    // The space, slash and quotes are there on purpose: the value has to survive the edit box, the
    // database and the JSON body unchanged.
    CString tracking = "TRK 42/\"A\"";
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            import->m_import.m_dwWaitAfterFile = 0;
            auto* list = static_cast<CListCtrl*>(import->GetDlgItem(IDC_IO_TYPE_LIST));
            // The type choice, the site page and the options are answered by this same hook during
            // the click, so the new source can be looked up on the next line and not before.
            ClickDlgButton(import, IDC_IO_ADD);
            const int row = RowOf(*list, kShopifyName, 1);
            EXPECT_GE(row, 0);
            SelectListItem(import, IDC_IO_TYPE_LIST, row);
            ClickDlgButton(import, IDC_IO_IMPORT);
            // Read before OK is pressed, while the dialog and its result field still exist.
            result = import->GetDlgItemTextString(IDC_IO_RESULT);
            ClickDlgButton(import, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            ++sheets;
            COrderShippingPage* page = sheet->GetShippingPage();
            sheet->SetActivePage(page);
            // Taken before the button is pressed, so it tells whether the order could be shipped
            // when the sheet opened.
            shipEnabled = page->GetDlgItem(IDC_SHIP_ORDER)->IsWindowEnabled();
            // On the second opening nothing is typed, so the courier and number on the page must
            // come from what the first ship saved.
            if (sheets == 1) {
                TypeDlgItemText(page, IDC_SHIP_CHANNEL_COURIER, "RoyalMail");
                TypeDlgItemText(page, IDC_SHIP_TRACKING_ID, tracking);
            }
            // Pressed on both openings. The second time the button is expected to be disabled, and
            // the request count must stay as it was.
            ClickDlgButton(page, IDC_SHIP_ORDER);
            // Read after shipping but before OK closes the sheet, to show that the ship did not
            // blank or restore the field.
            shownTracking = page->GetDlgItemTextString(IDC_SHIP_TRACKING_ID);
            ClickDlgButton(sheet, IDOK);
            return;
        }
        switch (dialog.GetTemplateId()) {
        case IDD_SELECT_ORDER_TYPE:
            ClickDlgButton(&dialog, kShopifyOrderType);
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_SHOPIFY_SITE_PAGE:
            TypeDlgItemText(&dialog, IDC_SITE_NAME, kShopifyName);
            ClickDlgButton(&dialog, IDC_SITE_FROM_WEBSITE);
            TypeDlgItemText(&dialog, IDC_SHOPIFY_WEBSITE, "my-shop");
            TypeDlgItemText(&dialog, IDC_SHOPIFY_API_KEY, "key-1");
            TypeDlgItemText(&dialog, IDC_SHOPIFY_PASSWORD, "shppa_secret");
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_SHOPIFY_OPTIONS: ClickDlgButton(&dialog, IDOK); return;
        default: break;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // The walk runs once, for the main window only. Dialogs not handled above simply pass
        // through.
        if (!window || driven) return;
        driven = true;
        window->RunCommand(kImportOrdersCommand);
        EXPECT_EQ(result, "3 Orders Imported");
        CListCtrl& list = window->m_lstOrders;
        CDatabaseConnection db;
        const int shown = RowOf(list, "#S2", 4);
        ASSERT_GE(shown, 0) << "the list shows the imported order";
        // The sequence number is copied out of the row's data here, so the later queries do not
        // depend on a pointer held by a list that shipping may change.
        const long seq = reinterpret_cast<COrderRowData*>(list.GetItemData(shown))->m_nOrderSeq;
        ASSERT_GT(seq, 0);
        size_t requestsAfterShip = 0;
        for (int walk = 1; walk <= 2; ++walk) {
            SCOPED_TRACE(walk);
            // Looked up again on each walk, because the first row index need not hold once the
            // order has been shipped.
            const int row = RowOf(list, "#S2", 4);
            ASSERT_GE(row, 0) << "the list shows the imported order";
            DoubleClickListItem(window, IDC_ORDER_LIST, row);
            PumpMessages(50);
            // Ensures the sheet really opened this time. Without it the captured values could be
            // those of the walk before.
            ASSERT_EQ(sheets, walk);
            EXPECT_EQ(shipEnabled, walk == 1);
            // The typed courier and tracking number are saved with the ship, not lost to the edit lock.
            EXPECT_EQ(shownTracking, tracking);
            CStringArray stored;
            ASSERT_TRUE(QueryBoundRow(db,
                                      "SELECT nShippedStatus, sCourier, sTrackingID FROM TOrder WHERE nOrderSeq = ?",
                                      {BoundLong(seq)}, stored));
            // Status 1 is expected after both walks, so the second press must neither ship again
            // nor undo the first.
            EXPECT_EQ(stored[0], "1");
            EXPECT_EQ(stored[1], "RoyalMail");
            EXPECT_EQ(stored[2], tracking);
            for (int i = 0; i < boxes.GetSize(); ++i)
                EXPECT_EQ(boxes[i].Find("Someone else"), -1) << boxes[i].GetString();
            // Shipping the shipped order again asks the shop nothing.
            if (walk == 1) requestsAfterShip = shopify.Requests().size();
            else EXPECT_EQ(shopify.Requests().size(), requestsAfterShip);
            // The shop got the order's one fulfilment, with the typed number and the courier's link.
            EXPECT_EQ(shopify.Requests("GET", "/orders/2000/fulfillment_orders.json").size(), 1u);
            // The narrower count above matches order 2000 and this one matches any order. Both
            // being 1 means that no other order was asked about.
            EXPECT_EQ(shopify.Requests("GET", "fulfillment_orders.json").size(), 1u);
            const auto posts = shopify.Requests("POST", "fulfillments.json");
            // Exactly one post must exist before the first is read. It also holds on the second
            // walk, as the recorded requests are not cleared.
            ASSERT_EQ(posts.size(), 1u);
            const std::string& body = posts[0].body;
            // The typed number as JSON writes it.
            const std::string number = "TRK 42/\\\"A\\\"";
            // First and last position agree only if the name occurs no more than once, so a single
            // fulfilment order was sent. The next check proves that it is there.
            EXPECT_EQ(body.find("fulfillment_order_id"), body.rfind("fulfillment_order_id")) << body;
            // The id is the one the shop answered with, 20001, and it is sent as a JSON string,
            // not as a number.
            EXPECT_NE(body.find("\"fulfillment_order_id\":\"20001\""), std::string::npos) << body;
            EXPECT_NE(body.find("\"company\":\"RoyalMail\""), std::string::npos) << body;
            EXPECT_NE(body.find("\"number\":\"" + number + "\""), std::string::npos) << body;
            // The link ends with the number just as it was typed, with only the JSON escapes
            // before the quotes.
            EXPECT_NE(body.find("\"url\":\"http://www.royalmail.com/portal/rm/track?trackNumber=" + number + "\""),
                      std::string::npos)
                << body;
        }
        // The "Shipped" view holds the shipped order and none of the others.
        auto* status = static_cast<CComboBox*>(window->GetDlgItem(IDC_STATUS_COMBO));
        // Searching from -1 starts at the top of the combo box, and a missing entry gives a
        // negative index, caught before it is selected.
        const int shippedChoice = status->FindStringExact(-1, "Shipped");
        ASSERT_GE(shippedChoice, 0);
        SelectListItem(window, IDC_STATUS_COMBO, shippedChoice);
        PumpMessages(50);
        // The import brought in all three orders, so finding #S2 without #S1 and #S3 shows that
        // the view filters by shipped status.
        EXPECT_GE(RowOf(list, "#S2", 4), 0);
        EXPECT_LT(RowOf(list, "#S1", 4), 0);
        EXPECT_LT(RowOf(list, "#S3", 4), 0);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    NetSetCaBundle("");
    // Checked after the program has ended, so it covers the boxes of the import and of both ship
    // attempts.
    for (int i = 0; i < boxes.GetSize(); ++i) EXPECT_EQ(boxes[i].Find("Shopify"), -1) << boxes[i].GetString();
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
