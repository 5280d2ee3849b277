// Mark as Paid and Ship Orders in the main window, in a child process
// offscreen: the direction by the button's caption, the paid date of the
// picker, and the selling-channel question against a fake Shopify shop (Cancel
// changes nothing, No ships without sending, Yes ships what the shop took, a
// second Ship sends nothing).
#include <gtest/gtest.h>

#include <vector>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "ShopifyPeer.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/OrderRowData.h"
#include "database/OrderStatements.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "platform/Registry.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/MainWindowResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class StatusCommandsTest : public UiTest {
protected:
    static CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }
};

// Ticks the listed rows of the orders and only those; the first becomes the current row.
void TickOrders(CPellorisDlg& w, const std::vector<long>& orders) {
    int first = -1;
    for (int i = 0; i < w.m_lstOrders.GetItemCount(); ++i) {
        const auto* row = reinterpret_cast<const COrderRowData*>(w.m_lstOrders.GetItemData(i));
        bool in = false;
        for (long seq : orders) in = in || (row && row->m_nOrderSeq == seq);
        w.m_lstOrders.SetCheck(i, in ? TRUE : FALSE);
        if (in && first < 0) first = i;
    }
    ASSERT_GE(first, 0);
    w.m_nCurrentRow = first;
    w.UpdateButtonTexts();
}

// The first three live orders of the demo site.
std::vector<long> TheThreeOrders() {
    CDatabaseConnection conn;
    std::vector<CStringArray> rows;
    QueryBoundRows(conn, "SELECT nOrderSeq FROM TOrder WHERE nState = 0 ORDER BY nOrderSeq", {}, rows, 3);
    std::vector<long> orders;
    for (const CStringArray& row : rows) orders.push_back(atol(row[0]));
    return orders;
}

CString Ids(const std::vector<long>& orders) {
    CString ids;
    for (long seq : orders) {
        CString one;
        one.Format(ids.IsEmpty() ? "%ld" : ",%ld", seq);
        ids += one;
    }
    return ids;
}

// "status|date" of each order, in order.
CString States(const char* columns, const std::vector<long>& orders) {
    CDatabaseConnection conn;
    std::vector<CStringArray> rows;
    QueryBoundRows(conn,
                   WithIdList(CString("SELECT ") + columns + " FROM TOrder WHERE nOrderSeq IN (%s) ORDER BY nOrderSeq",
                              Ids(orders)),
                   {}, rows);
    CString out;
    for (const CStringArray& row : rows) {
        for (int i = 0; i < row.GetSize(); ++i) out += row[i] + (i + 1 < row.GetSize() ? "|" : ";");
    }
    return out;
}

TEST_F(StatusCommandsTest, PaidAndShippedByCaptionWithTheChannelQuestion) {
    MakeSiteWithOrders(Home());
    // Orders a (taken by the shop), b (refused with a 500) and c (of no shop), unpaid and unshipped.
    const std::vector<long> orders = TheThreeOrders();
    ASSERT_EQ(orders.size(), 3u);
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        const long connect = GetConnectionId(&conn, "#[shop][key][pass]");
        ASSERT_GT(connect, 0);
        const char* trans[] = {"77", "78", ""};
        for (size_t i = 0; i < orders.size(); ++i) {
            const CDBValue seq = BoundLong(orders[i]);
            ASSERT_TRUE(ExecuteBound(conn,
                                     "UPDATE TOrder SET nPaymentStatus = 6, sPaymentDate = '', dTotalPaid = 0, "
                                     "nShippedStatus = 0, sDispatchDate = '', nConnectID = ?, sSalesSource = ?, "
                                     "sCourier = 'Royal Mail', sTrackingID = 'T1' WHERE nOrderSeq = ?",
                                     {BoundLong(i < 2 ? connect : 0), BoundText(i < 2 ? "Shopify" : ""), seq}));
            ASSERT_TRUE(ExecuteBound(conn, "DELETE FROM TOrderLine WHERE nOrderSeq = ?", {seq}));
            ASSERT_TRUE(
                ExecuteBound(conn,
                             "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sTransID, nOrigQty, "
                             "nOrderType2, nLineType, nQty, nShipped) VALUES (?, ?, 'I', ?, 1, ?, 0, 1, 0)",
                             {seq, BoundLong(orders[i] * 100 + 1), BoundText(trans[i]), BoundLong(i < 2 ? 21 : 0)}));
        }
        // Order a's line is of a stock product listed on the shop: paying it sends the new stock there.
        ASSERT_TRUE(ExecuteBound(conn,
                                 "INSERT INTO TProductMain (nID, sSKU, nCurrentStock, nDisplayStockLevel, "
                                 "bUseStockControl, bLogStock, nState) VALUES (900, 'SKU-W', 10, 100, 1, 1, 0)",
                                 {}));
        ASSERT_TRUE(ExecuteBound(conn,
                                 "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, "
                                 "nState) VALUES (900, 900, 'Widget', 0, 0, 0)",
                                 {}));
        ASSERT_TRUE(ExecuteBound(conn,
                                 "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, "
                                 "sSKU, sName) VALUES (1, 900, ?, 21, '5001', 'SW', '')",
                                 {BoundLong(connect)}));
        ASSERT_TRUE(
            ExecuteBound(conn, "UPDATE TOrderLine SET nProductSeq = 900 WHERE nOrderSeq = ?", {BoundLong(orders[0])}));
    }
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsUpdateStockOnPaid", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockShopify", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStock", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStockRemote", true);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CloseRegistryStore();
    HANDLE child = StartChild("StatusCommandsTest.ChildMarksAndShips", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

TEST_F(StatusCommandsTest, ChildMarksAndShips) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CShopifyPeer shop;
    shop.fulfillmentOrders["77"] =
        R"([{"id":1,"request_status":"unsubmitted","line_items":[{"id":5,"fulfillment_order_id":1001}]}])";
    shop.Answer("orders/78/", CShopifyPeer::Mode::ServerError);
    shop.locations = {{"55", "Main"}};
    shop.variants["5001"] = R"({"id":5001,"title":"T","inventory_item_id":9001})";
    ASSERT_FALSE(shop.Start().IsEmpty());
    NetSetCaBundle(CWebPeer::CertificateFile());
    CRegistryKey key;
    key.WriteString(REG_PRODUCT_TVLO, "\\Shopify", "CourierName3", "Royal Mail");
    key.WriteBool(REG_PRODUCT_TVLO, "", "ShippingRemoteEnabled3", true);
    key.WriteBool(REG_PRODUCT_TVLO, "", "ConfirmShipping", true);
    std::vector<CString> asked;
    std::vector<int> answers;
    int tips = 0;
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT type) {
        // The features tip comes with each command; it is counted apart.
        if (CString(text).Find("To allow only certain features") == 0) return ++tips, IDOK;
        asked.push_back(text);
        if ((type & 0xF) != MB_YESNOCANCEL) return IDOK;
        if (answers.empty()) return IDCANCEL;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    RunMainWindow([&](CPellorisDlg& w) {
        const std::vector<long> orders = TheThreeOrders();
        ASSERT_EQ(orders.size(), 3u);
        const std::vector<long> ab{orders[0], orders[1]};
        // Paid on the picker's day: the box ticked, the day chosen.
        TickOrders(w, ab);
        EXPECT_EQ(w.GetDlgItemTextString(IDC_MARK_PAID), "&Mark as Paid");
        CString count;
        count.Format(" %d Orders : 2 Selected", w.m_lstOrders.GetItemCount());
        EXPECT_EQ(w.GetDlgItemTextString(IDC_ORDER_COUNT), count);
        ClickDlgButton(&w, IDC_USE_PAID_DATE);
        static_cast<CDateTimeCtrl*>(w.GetDlgItem(IDC_PAID_DATE))->SetTime(COleDateTime(2025, 5, 6, 15, 30, 0));
        EXPECT_TRUE(w.GetDlgItem(IDC_PAID_DATE)->IsWindowEnabled());
        EXPECT_TRUE(SaveWindowImage(&w, Picture("StatusCommandsPaidDate.png")));
        w.RunCommand(IDC_MARK_PAID);
        EXPECT_EQ(States("nPaymentStatus, sPaymentDate", ab), "10|2025/05/06 00:00;10|2025/05/06 00:00;");
        auto levels = [&] {
            std::string bodies;
            for (const auto& r : shop.Requests("POST", "inventory_levels/set.json")) bodies += r.body;
            return bodies;
        };
        EXPECT_EQ(levels(), "{\"available\":9,\"inventory_item_id\":\"9001\",\"location_id\":\"55\"}\n");
        // The caption follows the paid row; a second Mark as Paid changes nothing.
        TickOrders(w, ab);
        EXPECT_EQ(w.GetDlgItemTextString(IDC_MARK_PAID), "&Mark as UnPaid");
        w.SetDlgItemText(IDC_MARK_PAID, "&Mark as Paid");
        ClickDlgButton(&w, IDC_USE_PAID_DATE);
        w.RunCommand(IDC_MARK_PAID);
        EXPECT_EQ(States("nPaymentStatus, sPaymentDate", ab), "10|2025/05/06 00:00;10|2025/05/06 00:00;");
        TickOrders(w, ab);
        w.RunCommand(IDC_MARK_PAID);
        EXPECT_EQ(States("nPaymentStatus, sPaymentDate, dTotalPaid", ab), "6||0.0;6||0.0;");
        // Unpaid gives the stock back, and the shop hears of it.
        EXPECT_NE(levels().find("\"available\":10,"), std::string::npos) << levels();

        // Ship: Cancel changes nothing and sends nothing.
        TickOrders(w, orders);
        EXPECT_EQ(w.GetDlgItemTextString(IDC_SHIP_ORDERS), "&Ship Orders");
        asked.clear();
        answers = {IDCANCEL};
        w.RunCommand(IDC_SHIP_ORDERS);
        EXPECT_EQ(States("nShippedStatus", orders), "0;0;0;");
        EXPECT_TRUE(shop.Requests("POST", "fulfillments.json").empty());
        ASSERT_EQ(asked.size(), 1u) << asked.front().GetString() << " | " << asked.back().GetString();
        // No: shipped here without a word to the shop.
        answers = {IDNO};
        w.RunCommand(IDC_SHIP_ORDERS);
        EXPECT_EQ(States("nShippedStatus", orders), "1;1;1;");
        EXPECT_TRUE(shop.Requests("POST", "fulfillments.json").empty());
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[2].Find("Remote shipping cancelled"), 0) << asked[2].GetString();
        // Unshipped by the caption, then Yes: the shop takes a, refuses b; c has no shop.
        TickOrders(w, orders);
        EXPECT_EQ(w.GetDlgItemTextString(IDC_SHIP_ORDERS), "Unshi&p Orders");
        w.RunCommand(IDC_SHIP_ORDERS);
        EXPECT_EQ(States("nShippedStatus, sDispatchDate", orders), "0|;0|;0|;");
        TickOrders(w, orders);
        answers = {IDYES};
        w.RunCommand(IDC_SHIP_ORDERS);
        EXPECT_EQ(States("nShippedStatus", orders), "1;0;1;");
        EXPECT_EQ(shop.Requests("POST", "fulfillments.json").size(), 1u);
        // Again over all three: a is never sent twice; only b, still unshipped, goes (and fails again).
        TickOrders(w, orders);
        w.SetDlgItemText(IDC_SHIP_ORDERS, "&Ship Orders");
        answers = {IDYES};
        w.RunCommand(IDC_SHIP_ORDERS);
        EXPECT_EQ(States("nShippedStatus", orders), "1;0;1;");
        EXPECT_EQ(shop.Requests("POST", "fulfillments.json").size(), 1u);
        EXPECT_GT(tips, 0);

        // The list click: on a check box, the clicked row alone stays selected.
        CListCtrl& list = w.m_lstOrders;
        ASSERT_GE(list.GetItemCount(), 4);
        auto selected = [&] {
            CString rows;
            for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
                rows += CString(rows.IsEmpty() ? "" : ",") + CString(std::to_string(i).c_str());
            return rows;
        };
        auto clickAt = [&](int row, int x, const std::vector<int>& keepSelected = {}) {
            CRect cell;
            ASSERT_TRUE(list.GetSubItemRect(row, 0, LVIR_BOUNDS, cell));
            POINT at{cell.left + x, (cell.top + cell.bottom) / 2};
            list.ClientToScreen(&at);
            SetCursorPos(at.x, at.y);
            ClickListCell(&w, IDC_ORDER_LIST, row, 0);
            // The rows a Ctrl click would have left selected, before the posted commands run.
            for (int i : keepSelected) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            PumpMessages(50);
        };
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, FALSE);
        for (int i : {0, 1, 2}) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        clickAt(1, 6);
        EXPECT_EQ(selected(), "1");
        // "SetCheckWhenSelect": a click on the text ticks the row, and the other selected rows follow.
        w.m_bSetCheckWhenSelect = true;
        clickAt(2, 60, {2, 3});
        EXPECT_TRUE(list.GetCheck(2));
        EXPECT_TRUE(list.GetCheck(3));
        EXPECT_FALSE(list.GetCheck(0));
        clickAt(2, 60, {2, 3});
        EXPECT_FALSE(list.GetCheck(2));
        EXPECT_FALSE(list.GetCheck(3));
        w.m_bSetCheckWhenSelect = false;
        ResizeWindowClient(&w, 900, 560);
        EXPECT_TRUE(SaveWindowImage(&w, Picture("StatusCommandsShipped.png")));
    });
    SetMessageBoxBackend(nullptr);
}

}  // namespace
