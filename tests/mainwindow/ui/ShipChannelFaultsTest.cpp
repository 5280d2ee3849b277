// Ship Orders in the main window, in a child process offscreen, against a fake
// eBay Trading API and a fake Shopify shop that answer badly (empty, cut,
// malformed, 429, 500, stalled): no hang, both orders stay
// unshipped, and the results window names them.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "ChildRole.h"
#include "EbayPeer.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "ShopifyPeer.h"
#include "UiTest.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/OrderRowData.h"
#include "platform/Registry.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {

using ShipChannelFaultsTest = UiTest;

// The first two live orders: an eBay one and a Shopify one, unshipped.
std::vector<long> TheTwoOrders() {
    CDatabaseConnection conn;
    std::vector<CStringArray> rows;
    // The sort makes the choice repeatable: parent and child each run this query and must get the
    // same two orders in the same sequence.
    QueryBoundRows(conn, "SELECT nOrderSeq FROM TOrder WHERE nState = 0 ORDER BY nOrderSeq", {}, rows, 2);
    std::vector<long> orders;
    for (const CStringArray& row : rows) orders.push_back(atol(row[0]));
    return orders;
}

CString ShippedStates(const std::vector<long>& orders) {
    CDatabaseConnection conn;
    CString out;
    for (long seq : orders) {
        CString one;
        // Each status is followed by a semicolon, so two unshipped orders read "0;0;" and a second
        // order with status 1 would give "0;1;".
        one.Format("%ld;",
                   QueryBoundLong(conn, "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}));
        out += one;
    }
    return out;
}

TEST_F(ShipChannelFaultsTest, BadAnswersLeaveTheOrdersUnshippedWithAResultsLine) {
    MakeSiteWithOrders(Home());
    const std::vector<long> orders = TheTwoOrders();
    // The channel table below has two entries and is indexed by order, so any other count must
    // stop the test here.
    ASSERT_EQ(orders.size(), 2u);
    {
        CDatabaseConnection conn;
        // Both connections must have an id before the orders are changed, because each order
        // points to its channel through nConnectID.
        const long ebay = GetConnectionId(&conn, "#[3][0][x][AgAAtoken][5][0][0][0][0]");
        const long shop = GetConnectionId(&conn, "#[shop][key][pass]");
        ASSERT_GT(ebay, 0);
        ASSERT_GT(shop, 0);
        // Matched to the orders by position: the lower sequence number becomes the eBay order, the
        // higher one the Shopify order.
        const struct {
            long connect;
            const char* source;
            const char* item;
            const char* trans;
            long type;
        } channels[] = {{ebay, "Ebay", "101", "T-101", 1}, {shop, "Shopify", "I", "77", 21}};
        for (size_t i = 0; i < orders.size(); ++i) {
            const CDBValue seq = BoundLong(orders[i]);
            // Status and dispatch date are reset whatever the demo data held, while courier and
            // tracking number are filled in so that there is something to send.
            ASSERT_TRUE(
                ExecuteBound(conn,
                             "UPDATE TOrder SET nShippedStatus = 0, sDispatchDate = '', nConnectID = ?, "
                             "sSalesSource = ?, sCourier = 'Royal Mail', sTrackingID = 'T1' WHERE nOrderSeq = ?",
                             {BoundLong(channels[i].connect), BoundText(channels[i].source), seq}));
            // The demo lines go first, which leaves each order with exactly one line, whose item
            // and transaction the fakes can be set up for.
            ASSERT_TRUE(ExecuteBound(conn, "DELETE FROM TOrderLine WHERE nOrderSeq = ?", {seq}));
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sTransID, nOrigQty, "
                                     "nOrderType2, nLineType, nQty, nShipped) VALUES (?, ?, ?, ?, 1, ?, 0, 1, 0)",
                                     {seq, BoundLong(orders[i] * 100 + 1), BoundText(channels[i].item),
                                      BoundText(channels[i].trans), BoundLong(channels[i].type)}));
        }
    }
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingRemoteEnabled", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingRemoteEnabled3", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ConfirmShipping", true);
    reg.WriteString(REG_PRODUCT_TVLO, "\\Shopify", "CourierName3", "Royal Mail");
    // Low timeouts and retry limits keep the stalled case within the 30 seconds the child allows
    // for each answer.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 2);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "TimeoutSeconds", 3);
    CloseRegistryStore();
    HANDLE child = StartChild("ShipChannelFaultsTest.ChildShips", "window", Home(), "mainwindow_ui_tests");
    // Six cases of up to 30 seconds make 180, which leaves 120 of the 300 seconds for starting and
    // closing the program.
    EXPECT_EQ(FinishChild(child, 300000), 0u) << "the child's failures are in the output above";
}

TEST_F(ShipChannelFaultsTest, ChildShips) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    InstallResultsWindow();  // as the program's start-up does
    CEbayPeer ebay;
    ebay.SetStallMs(2500);
    // The fake's address has to be in the settings before the main window runs, so that the eBay
    // calls go to it.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebay.Start());
    CShopifyPeer shop;
    // The key 77 is the transaction id the parent wrote into the Shopify order's line. The shop
    // offers one open fulfilment order for it.
    shop.fulfillmentOrders["77"] =
        R"([{"id":1,"request_status":"unsubmitted","line_items":[{"id":5,"fulfillment_order_id":1001}]}])";
    ASSERT_FALSE(shop.Start().IsEmpty());
    // The fake servers' own certificate serves as the CA bundle, since HTTPS calls to them could
    // not be verified otherwise. The setting is undone at the end.
    NetSetCaBundle(CWebPeer::CertificateFile());
    // Yes to the channel question, OK to the rest.
    SetMessageBoxBackend(
        [&](HWND, const char*, const char*, UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });
    CString results;
    int shown = 0;
    // Receives the dialogs other than the main window. The lines are copied while the results
    // window is open, because they are checked after it has gone.
    auto others = [&](CDialog& dialog) {
        if (auto* r = dynamic_cast<CResultsDlg*>(&dialog)) {
            ++shown;
            for (int i = 0; i < r->m_pLines->GetSize(); ++i) results += (*r->m_pLines)[i] + "\n";
        }
    };
    using S = CShopifyPeer::Mode;
    // Pairs the same kind of bad answer for both channels, so one press of the ship button meets
    // it twice.
    const struct {
        EbayPeerAnswer ebay;
        S shopify;
        const char* name;
    } cases[] = {
        {EbayPeerAnswer::Empty, S::Empty, "empty"},
        {EbayPeerAnswer::Cut, S::Cut, "cut"},
        {EbayPeerAnswer::Malformed, S::Malformed, "malformed"},
        {EbayPeerAnswer::TooMany, S::Throttled, "429"},
        {EbayPeerAnswer::ServerError, S::ServerError, "500"},
        // A reply that never comes to its end (paging answers nothing here: shipping calls are not paged).
        {EbayPeerAnswer::Stall, S::Stalled, "stalled"},
    };
    RunMainWindow(
        [&](CPellorisDlg& w) {
            const std::vector<long> orders = TheTwoOrders();
            ASSERT_EQ(orders.size(), 2u);
            // The results lines are searched for the order's sOrderID text, not for the sequence
            // number used in the queries.
            CString numbers[2];
            {
                CDatabaseConnection conn;
                for (int i = 0; i < 2; ++i)
                    QueryBound(conn, "SELECT sOrderID FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orders[i])},
                               numbers[i]);
            }
            // Runs on through all cases, as the fake's count is not reset between them: the third
            // case expects 3 and the stalled one 6. A repeated call within a run would make the
            // count one too high.
            int calls = 0;
            for (const auto& c : cases) {
                ebay.SetAnswer("CompleteSale", c.ebay);
                shop.Answer("orders/77/", c.shopify);
                for (int i = 0; i < w.m_lstOrders.GetItemCount(); ++i) {
                    const auto* row = reinterpret_cast<const COrderRowData*>(w.m_lstOrders.GetItemData(i));
                    // Sets every row's tick anew, so exactly the two orders are selected whatever
                    // the last case left. A row without data is unticked before its pointer is
                    // used.
                    w.m_lstOrders.SetCheck(i, row && (row->m_nOrderSeq == orders[0] || row->m_nOrderSeq == orders[1]));
                }
                w.SetDlgItemText(IDC_SHIP_ORDERS, "&Ship Orders");
                results.Empty();
                // Both captures start afresh for each case. Without this the second case would
                // count two windows and could find the order numbers in old lines.
                shown = 0;
                const time_t started = time(nullptr);
                w.RunCommand(IDC_SHIP_ORDERS);
                EXPECT_LT(time(nullptr) - started, 30) << c.name;
                // Read from the database and not from the list, so it shows what was really stored
                // after the failed calls.
                EXPECT_EQ(ShippedStates(orders), "0;0;") << c.name;
                EXPECT_EQ(shown, 1) << c.name;
                EXPECT_NE(results.Find(numbers[0]), -1) << c.name << ": " << results.GetString();
                EXPECT_NE(results.Find(numbers[1]), -1) << c.name << ": " << results.GetString();
                // Each sale was offered to eBay, and not again within the same run.
                EXPECT_EQ(ebay.Count("CompleteSale"), ++calls) << c.name;
            }
        },
        others);
    // The backend's lambda and the CA bundle are set for the whole process, so both are put back
    // before the test ends.
    SetMessageBoxBackend(nullptr);
    NetSetCaBundle("");
}

}  // namespace
