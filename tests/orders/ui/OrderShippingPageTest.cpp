// The order details sheet's "Shipping" page offscreen on both engines: read-only
// until the edit lock is taken, edited through its controls and saved with the
// sheet, refused once another computer took the order over, and "Ship &Order".
#include <cstdlib>
#include <memory>
#include <vector>

#include "ChildRole.h"
#include "DemoOrderSite.h"
#include "ShopifyPeer.h"
#include "SiteEngines.h"
#include "TestCourierLists.h"
#include "UiTestMain.h"
#include "core/CourierEntryPoints.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "orders/OrderChangedFlags.h"
#include "orders/OrderWeight.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderShippingPage.h"
#include "platform/File.h"
#include "platform/ui/DateTimeCtrl.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/OrderShippingResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the sheet's modal loop under test control and compares what the page shows with what
// reaches TOrder. A test seeds rows through conn, builds a sheet or wizard and installs a dialog
// hook; DoModal then calls that hook, which clicks, types and checks while the window is open. The
// stored columns are read back once DoModal has returned, and in places between two clicks.
// Message boxes never wait for a user: their texts collect in m_boxes and the questions take
// m_answer, which a hook changes just before the click it is meant for. The hook has to be
// installed before DoModal, because that call blocks until the window closes.
class OrderShippingPageTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // A skip in the base class returns only from the base SetUp, so this one has to stop by
        // itself. conn then stays null, which TearDown copes with because resetting an empty
        // unique_ptr does nothing.
        if (Skipped()) return;
        // The name this process works under. The child process that competes for the lock calls
        // itself BETA, so the two appear as different computers.
        setenv("VNNAME", "ALPHA", 1);
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteDemoOrders(*conn);
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
        // Every question answered with m_answer; every text kept.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            m_boxes.Add(text);
            // The low four bits of the type hold the button set and the higher ones the icon:
            // MB_YESNOCANCEL with a question icon is 0x23, and 0x23 & 0xF gives 3, MB_YESNOCANCEL
            // again. Boxes with any other button set get IDOK. m_answer is read when the box
            // appears, so a change between two clicks takes effect at once.
            return (type & 0xF) == MB_YESNOCANCEL || (type & 0xF) == MB_YESNO ? m_answer : IDOK;
        });
    }
    void TearDown() override {
        // Closed before the base class takes the site down. Left to the destructor, the connection
        // would still be open during the base TearDown.
        conn.reset();
        unsetenv("VNNAME");
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Builds a sheet that opens on the shipping page. It is handed the address of m_queue, a
    // fixture member, so the queue outlives the sheets that tests keep as locals. The caller owns
    // the sheet and has to keep it until DoModal has returned.
    std::unique_ptr<COrderDetailsSheet> Sheet(long order, bool unlocked) {
        auto sheet = std::make_unique<COrderDetailsSheet>(order, false, unlocked, &m_queue, nullptr,
                                                          COrderShippingPage::POSITION);
        // Site name and folder are the same that the BETA child passes to its lock. They have to
        // agree, or the two processes would not compete for the same order.
        sheet->Shared().m_strSiteName = "Shop";
        sheet->Shared().m_strDatabaseLocation = m_folder;
        return sheet;
    }
    // Reads one column of one order as text, so numbers are compared as "0" or passed through
    // atof. The column name is formatted into the statement because a placeholder can only stand
    // for a value; callers pass literals. The order number is bound.
    CString Column(const char* column, long order) {
        CString sql, value;
        sql.Format("SELECT %s FROM TOrder WHERE nOrderSeq = ?", column);
        QueryBound(*conn, sql, {BoundLong(order)}, value);
        return value;
    }
    // Looks at the edit control's own style bit, so it is meaningful for edit boxes only; the
    // weight, combos and buttons are checked with Enabled instead. Like the two helpers below it
    // dereferences the control, so the page's window must exist, which holds inside the dialog
    // hook.
    static bool ReadOnly(CWnd* page, UINT id) { return (page->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
    static bool Shown(CWnd* page, UINT id) { return page->GetDlgItem(id)->IsWindowVisible(); }
    static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(id)->IsWindowEnabled(); }
    // Empty before the first box, so a comparison with an expected text fails normally instead of
    // indexing at -1.
    CString LastBox() const { return m_boxes.GetSize() ? m_boxes[m_boxes.GetSize() - 1] : CString(); }

    std::unique_ptr<CDatabaseConnection> conn;
    CString m_folder;
    CMessageQueueFile m_queue{"LPMBK", 30, 20};
    CStringArray m_boxes;
    // Questions are answered Yes unless a test says otherwise. A value set in a hook stays for the
    // following boxes until it is set again.
    int m_answer = IDYES;
};

// Read-only, then unlocked by "&Edit order details": texts with quotes and
// backslashes typed, the sizes and weight, resized and pictured; OK writes them.
TEST_P(OrderShippingPageTest, EditedThroughItsControlsAndSavedWithTheSheet) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Each bracketed name counts as one label, so three of them have to appear as "This order has
    // 3 labels". The weight 1.5 has to appear with four decimals, as "1.5000".
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET sTrackingImage = ?, dWeight = ? WHERE nOrderSeq = ?",
                             {BoundText("[a.png][b.png][c.png]"), BoundDouble(1.5), BoundLong(3)}));
    auto sheet = Sheet(3, false);
    COrderShippingPage* page = sheet->GetShippingPage();
    // The hook runs inside DoModal while the window is open. If it returns without having closed
    // the window, the dialog ends with Cancel; tests that expect IDCANCEL without clicking it rely
    // on this.
    SetModalDialogHook([&](CDialog& d) {
        // The hook is called for other modal dialogs too, such as the assistant's hint, and those
        // must not run the page checks.
        if (&d != sheet.get()) return;
        EXPECT_TRUE(ReadOnly(page, IDC_SHIP_POSTAL_SERVICE));
        EXPECT_TRUE(ReadOnly(page, IDC_SHIP_TRACKING_ID));
        EXPECT_FALSE(Enabled(page, IDC_SHIP_WEIGHT));
        EXPECT_TRUE(Enabled(page, IDC_SHIP_ORDER));
        EXPECT_EQ("1.5000", page->GetDlgItemTextString(IDC_SHIP_WEIGHT));
        EXPECT_EQ("This order has 3 labels", page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));
        EXPECT_TRUE(Shown(page, IDC_SHIP_PRINT_LABELS));
        EXPECT_FALSE(Enabled(page, IDC_SHIP_RUN_RULES));
        EXPECT_FALSE(Shown(page, IDC_SHIP_SEND_TO_COURIER));
        EXPECT_TRUE(Shown(page, IDC_SHIP_DISPATCH_TEXT));
        EXPECT_FALSE(Shown(page, IDC_SHIP_DISPATCH_DATE));
        ExpectSoundLayout(d, "order shipping page", "read-only");

        ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
        // A failed ASSERT returns from the lambda only. The sheet then ends with Cancel, so the
        // IDOK expected after DoModal fails as well.
        ASSERT_TRUE(page->IsUnlocked());
        EXPECT_FALSE(ReadOnly(page, IDC_SHIP_POSTAL_SERVICE));
        EXPECT_FALSE(ReadOnly(page, IDC_SHIP_TRACKING_ID));
        EXPECT_TRUE(Enabled(page, IDC_SHIP_WEIGHT));
        EXPECT_FALSE(Enabled(page, IDC_EDIT_ORDER_DETAILS));
        // The texts mix apostrophes, quotes and backslashes because an apostrophe ends an SQL
        // literal and MariaDB by default reads a backslash in one as an escape. A value pasted
        // into the statement would break it or come back altered, while a bound one comes back
        // character for character.
        TypeDlgItemText(page, IDC_SHIP_POSTAL_SERVICE, "O'Brien \\ Express");
        TypeDlgItemText(page, IDC_SHIP_INSTRUCTIONS, "Leave at O'Brien's \\ back \"door\"");
        TypeDlgItemText(page, IDC_SHIP_CHANNEL_COURIER, "'; DROP TABLE TOrder; --");
        TypeDlgItemText(page, IDC_SHIP_TRACKING_ID, "Zoë-\\'1");
        TypeDlgItemText(page, IDC_SHIP_WEIGHT, "2.25");
        TypeDlgItemText(page, IDC_SHIP_DEPTH, "30");
        EXPECT_TRUE(IsOrderDetailChanged(ORDER_SHIPPING_CHANGED));
        ExpectSoundLayout(d, "order shipping page", "editing");
        ResizeWindowClient(&d, 900, 650);
        ExpectSoundLayout(d, "order shipping page", "resized");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderShippingPage.png"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_EQ("O'Brien \\ Express", Column("sPostalService", 3));
    EXPECT_EQ("Leave at O'Brien's \\ back \"door\"", Column("sShippingInstructions", 3));
    EXPECT_EQ("'; DROP TABLE TOrder; --", Column("sCourier", 3));
    EXPECT_EQ("Zoë-\\'1", Column("sTrackingID", 3));
    // Compared as numbers, since the engines may write the same value with different digits, such
    // as 30 and 30.0.
    EXPECT_DOUBLE_EQ(2.25, atof(Column("dWeight", 3)));
    EXPECT_DOUBLE_EQ(30, atof(Column("dDepth", 3)));
    // Saving also remembers the postal service in the registry; the add-order wizard offers it as
    // the method of the next new order.
    EXPECT_EQ("O'Brien \\ Express",
              CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastPostageType", ""));
    EXPECT_EQ(8, conn->QueryLong("SELECT COUNT(*) FROM TOrder"));
}

// BETA takes order 6 over while ALPHA edits it: ALPHA's save is refused and
// nothing is written; a weight the lines page added shows when the page is shown.
TEST_P(OrderShippingPageTest, SaveRefusedAfterTakeOverAndWeightFromTheLinesPage) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto sheet = Sheet(6, true);
    COrderShippingPage* page = sheet->GetShippingPage();
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        ASSERT_TRUE(page->IsUnlocked());
        // The page has to be left and shown again, because it picks up weight added elsewhere when
        // it is shown. Order 6 starts at 0, so adding 0.75 must give "0.7500".
        sheet->SetActivePage(COrderShippingPage::POSITION - 1);
        AddToOrderWeight(0.75);
        sheet->SetActivePage(COrderShippingPage::POSITION);
        EXPECT_EQ("0.7500", page->GetDlgItemTextString(IDC_SHIP_WEIGHT));
        TypeDlgItemText(page, IDC_SHIP_TRACKING_ID, "ALPHA's");
        // Runs the child test from OrderMemoPageTest.cpp by name, so a rename there has to be made
        // here too. The child exits with 0 only when it holds the lock, and it leaves its entry
        // behind on exit. FinishChild comes before the click on OK, so BETA already owns the order
        // when ALPHA saves.
        EXPECT_EQ(0u,
                  FinishChild(StartChild("OrderMemoPageChild.BetaTakesTheOrder", "beta", m_folder, "orders_ui_tests")));
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, LastBox());
    });
    EXPECT_EQ(IDCANCEL, sheet->DoModal());
    EXPECT_EQ("", Column("sTrackingID", 6));
    // The added 0.75 was only on the page. The refused save must leave the stored weight at 0,
    // just like the tracking number.
    EXPECT_DOUBLE_EQ(0, atof(Column("dWeight", 6)));
}

// "Ship &Order": Cancel at the save question ships nothing; with the tracking
// rule and no tracking number the user is told and nothing changes; a refused
// save ships nothing; Yes saves the tracking number and ships: the date shows,
// the button is disabled, and a dispatch date moved by the user is saved.
TEST_P(OrderShippingPageTest, ShipOrderSavesFirstAndFollowsTheTrackingRule) {
    SKIP_SITE_WITHOUT_MARIADB();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ShippingOnlyShipIfTrack", true);
    auto sheet = Sheet(1, true);
    COrderShippingPage* page = sheet->GetShippingPage();
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        m_answer = IDCANCEL;
        ClickDlgButton(page, IDC_SHIP_ORDER);
        // Find returning 0 means the box starts with this sentence; the rest of its text is left
        // open.
        EXPECT_EQ(0, LastBox().Find("The order details have changed."));
        m_answer = IDYES;
        // The same click answered Yes gets past the save question and is then stopped by the
        // tracking rule, so the last box is the rule's and not the question.
        ClickDlgButton(page, IDC_SHIP_ORDER);
        EXPECT_NE(-1, LastBox().Find("no tracking number"));
        EXPECT_EQ("0", Column("nShippedStatus", 1));

        TypeDlgItemText(page, IDC_SHIP_TRACKING_ID, "O'Brien-7");
        // Another program wrote a tracking number meanwhile: the save is refused and nothing ships.
        {
            CDatabaseConnection other;
            // Written over a second connection, behind the sheet's back. The stored tracking
            // number now differs from the one the sheet loaded, and the save has to notice that
            // before it writes or ships anything.
            ASSERT_TRUE(ExecuteBound(other, "UPDATE TOrder SET sTrackingID = 'theirs' WHERE nOrderSeq = 1", {}));
            ClickDlgButton(page, IDC_SHIP_ORDER);
            EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, LastBox());
            EXPECT_EQ("0", Column("nShippedStatus", 1));
            EXPECT_EQ("theirs", Column("sTrackingID", 1));
            // Puts back the value the sheet loaded, so the next save finds the order as it
            // expects. The refusal must not have cost the user's input: "O'Brien-7" is not typed
            // again, yet the next click has to store it.
            ASSERT_TRUE(ExecuteBound(other, "UPDATE TOrder SET sTrackingID = '' WHERE nOrderSeq = 1", {}));
        }
        ClickDlgButton(page, IDC_SHIP_ORDER);
        EXPECT_EQ("O'Brien-7", Column("sTrackingID", 1));
        EXPECT_EQ("1", Column("nShippedStatus", 1));
        EXPECT_FALSE(page->GetDlgItemTextString(IDC_SHIP_DISPATCH_TEXT).IsEmpty());
        EXPECT_FALSE(Enabled(page, IDC_SHIP_ORDER));
        // Shipped and editing: the pickers take the place of the date text.
        EXPECT_TRUE(Shown(page, IDC_SHIP_DISPATCH_DATE));
        EXPECT_FALSE(Shown(page, IDC_SHIP_DISPATCH_TEXT));
        // The user moves the dispatch date: the save writes it.
        for (UINT id : {IDC_SHIP_DISPATCH_DATE, IDC_SHIP_DISPATCH_TIME}) {
            auto* picker = static_cast<CDateTimeCtrl*>(page->GetDlgItem(id));
            // Both pickers get the full date and time, so the expected result is the same
            // whichever of them supplies the day and the time. The notification is sent by hand to
            // tell the page of the change in the way a user's own edit would.
            picker->SetTime(COleDateTime(2025, 6, 7, 8, 9, 0));
            NMHDR note{picker->GetSafeHwnd(), id, static_cast<UINT>(DTN_DATETIMECHANGE)};
            page->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&note));
        }
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    // Shipping marks the order's lines as well as the status on the order itself.
    EXPECT_EQ(1, conn->QueryLong("SELECT nShipped FROM TOrderLine WHERE nOrderSeq = 1"));
    EXPECT_EQ("2025/06/07 08:09", Column("sDispatchDate", 1));
}

// A selling channel to tell, confirmation asked: Cancel ships nothing; No says
// the channels are skipped and ships the order here only.
TEST_P(OrderShippingPageTest, ChannelConfirmationCancelShipsNothingAndNoShipsLocally) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto sheet = Sheet(1, false);
    COrderShippingPage* page = sheet->GetShippingPage();
    // The options are set before DoModal, so the page already has them when it is first shown.
    // With both set, the button has to ask before the channel is told.
    page->Options().m_bRemoteShipping[2] = true;
    page->Options().m_bConfirmShipping = true;
    const CString confirm = "Please confirm that you want to mark your order(s) as shipped on your selling channel";
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        m_answer = IDCANCEL;
        ClickDlgButton(page, IDC_SHIP_ORDER);
        EXPECT_EQ(confirm, LastBox());
        EXPECT_EQ("0", Column("nShippedStatus", 1));
        EXPECT_TRUE(Enabled(page, IDC_SHIP_ORDER));

        m_answer = IDNO;
        ClickDlgButton(page, IDC_SHIP_ORDER);
        // The next check reads the last box but one. With fewer than two boxes its index would be
        // negative, so the test stops here instead. Answering No yields two boxes: the question,
        // then the notice that the channel is skipped.
        ASSERT_GE(m_boxes.GetSize(), 2);
        EXPECT_EQ(confirm, m_boxes[m_boxes.GetSize() - 2]);
        EXPECT_EQ("Remote shipping cancelled, please note that your order(s) will still be marked as shipped in TVLO",
                  LastBox());
        EXPECT_EQ("1", Column("nShippedStatus", 1));
        EXPECT_FALSE(Enabled(page, IDC_SHIP_ORDER));
        // "Ship &Order" has already written the shipping by itself, so closing the sheet with
        // Cancel must not take it back. The line's nShipped is still 1 afterwards.
        ClickDlgButton(&d, IDCANCEL);
    });
    sheet->DoModal();
    EXPECT_EQ(1, conn->QueryLong("SELECT nShipped FROM TOrderLine WHERE nOrderSeq = 1"));
}

// A Shopify order: "Ship &Order" tells the shop with its tracking number and ships the order here only when
// the shop took it; a refusing shop leaves it unshipped, and a second ship sends nothing more.
TEST_P(OrderShippingPageTest, ShipOrderTellsTheShopAndShipsOnlyWhatItTook) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The peer answers over TLS with a certificate made for the tests, which no public authority
    // vouches for. The bundle therefore has to be in place before the page opens its first
    // connection. The setting is not tied to this test's objects, so it is changed again at the
    // end.
    NetSetCaBundle(CWebPeer::CertificateFile());
    CShopifyPeer peer;
    // Keyed by the shop's order number, which the lines of order 1 carry in sTransID. The
    // fulfillment order is still unsubmitted, so the page can ship against it.
    peer.fulfillmentOrders["77"] =
        R"([{"id":1,"request_status":"unsubmitted","line_items":[{"id":5,"fulfillment_order_id":1001}]}])";
    peer.Start();
    const long shop = GetConnectionId(conn.get(), "#[shop][key][pass]");
    ASSERT_GT(shop, 0);
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET nConnectID = ?, nDeliverySeq = nInvoiceSeq, sCourier = 'DPD' "
                                    "WHERE nOrderSeq IN (1, 3)",
                             {BoundLong(shop)}));
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrderLine SET sItemID = 'I1', sTransID = '77', nOrderType2 = 21, "
                                    "nLineType = 0, nOrigQty = 1 WHERE nOrderSeq IN (1, 3)",
                             {}));
    // Moves order 3 to shop order 78, for which the peer answers with a server error. Order 1
    // stays on 77, so one loop covers both the refusing and the accepting shop.
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrderLine SET sTransID = '78' WHERE nOrderSeq = 3", {}));
    peer.Answer("orders/78/", CShopifyPeer::Mode::ServerError);
    for (long order : {3L, 1L}) {
        auto sheet = Sheet(order, true);
        COrderShippingPage* page = sheet->GetShippingPage();
        page->Options().m_bRemoteShipping[2] = true;
        // Installed again in each round, because the lambda refers to the sheet and page of that
        // round, which are gone when the round ends.
        SetModalDialogHook([&](CDialog& d) {
            if (&d != sheet.get()) return;
            m_answer = IDYES;
            TypeDlgItemText(page, IDC_SHIP_TRACKING_ID, "TRK-9");
            ClickDlgButton(page, IDC_SHIP_ORDER);
            // For order 1 the second click comes after the shop took the shipment and must send
            // nothing. For order 3 it is a second attempt that the shop refuses again.
            ClickDlgButton(page, IDC_SHIP_ORDER);
            ClickDlgButton(&d, IDOK);
        });
        sheet->DoModal();
    }
    EXPECT_EQ("0", Column("nShippedStatus", 3));
    EXPECT_EQ("1", Column("nShippedStatus", 1));
    const auto posts = peer.Requests("POST", "fulfillments.json");
    // Four clicks lead to one POST. Order 3 fails on its orders/78/ request before a fulfillment
    // is posted, and order 1 posts on its first click only.
    ASSERT_EQ(1u, posts.size());
    EXPECT_NE(std::string::npos, posts[0].body.find("\"number\":\"TRK-9\"")) << posts[0].body;
    NetSetCaBundle("");
}

// A courier table as the courier framework would install it: "~~" and services
// not in use are not listed; a send reloads the labels, the results window
// shows its lines and the reporter is back after; three labels preview first,
// a preview closed without a choice prints nothing; a cancel leaves 0 labels.
TEST_P(OrderShippingPageTest, CourierCommandsThroughTheCourierTable) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(
        ExecuteBound(*conn, "UPDATE TOrder SET nCourier = 3, nService = 12 WHERE nOrderSeq = ?", {BoundLong(4)}));
    int sends = 0, prints = 0, previews = 0;
    CourierFunctions table;
    // Couriers are id, name and in use; services are id, courier id, name and in use. Leaving out
    // "Gone" makes two couriers. Courier 3 has the services 10, 11 and 12, and dropping "Retired"
    // leaves two; "First" belongs to courier 1. The order's ids 3 and 12 therefore select "Parcel
    // O'Brien" and "Saturday".
    AddTestCourierLists(table, {{1, "Royal Post"}, {2, "Gone", false}, {3, "Parcel O'Brien"}},
                        {{5, 1, "First"}, {10, 3, "Next day"}, {11, 3, "Retired", false}, {12, 3, "Saturday"}});
    // Stands in for a booking: it logs one line and stores three labels and a tracking number. The
    // page can only learn of them by loading the order again, which is what the checks after the
    // click rely on.
    table.sendOrdersToCouriers = [&](const CString& orders, CDatabaseConnection* db, bool&, bool&, bool, bool) {
        ++sends;
        EXPECT_EQ("4", orders);
        theLog.AppendLogLine("Booked with Parcel O'Brien", false, false);
        return ExecuteBound(*db, "UPDATE TOrder SET sTrackingImage = ?, sTrackingID = ? WHERE nOrderSeq = 4",
                            {BoundText("[a.png][b.png][c.png]"), BoundText("PO-1")});
    };
    // An empty result means the preview was closed without a choice, so printCourierLabels must
    // not be called.
    table.showLabelPreview = [&](const CString&, CDatabaseConnection*, int) {
        ++previews;
        return CString();
    };
    table.printCourierLabels = [&](const CString&, CDatabaseConnection*, int) {
        ++prints;
        return TRUE;
    };
    table.cancelCourierOrders = [&](const CString&, CDatabaseConnection*, bool) {
        CDatabaseConnection other;
        return ExecuteBound(other, "UPDATE TOrder SET sTrackingImage = '', sTrackingID = '' WHERE nOrderSeq = 4", {});
    };
    // The table is installed by address, so it has to outlive the sheet. It is declared before the
    // sheet, so it is destroyed after it.
    SetCourierFunctions(&table);
    auto sheet = Sheet(4, false);
    COrderShippingPage* page = sheet->GetShippingPage();
    CStringArray results;
    SetModalDialogHook([&](CDialog& d) {
        // The results window opens inside the click on "Send to &Courier", so the hook is entered
        // again while its call for the sheet is still running. Returning lets that window end, and
        // the click then goes on.
        if (auto* shown = dynamic_cast<CResultsDlg*>(&d)) {
            results.Add(shown->GetWindowTextString());
            return;
        }
        if (&d != sheet.get()) return;
        auto* courier = static_cast<CComboBox*>(page->GetDlgItem(IDC_SHIP_COURIER));
        auto* service = static_cast<CComboBox*>(page->GetDlgItem(IDC_SHIP_SERVICE));
        ASSERT_EQ(2, courier->GetCount());
        CString text;
        courier->GetLBText(courier->GetCurSel(), text);
        EXPECT_EQ("Parcel O'Brien", text);
        ASSERT_EQ(2, service->GetCount());
        service->GetLBText(service->GetCurSel(), text);
        EXPECT_EQ("Saturday", text);
        EXPECT_TRUE(Shown(page, IDC_SHIP_SEND_TO_COURIER));
        EXPECT_EQ("This order has 0 labels", page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));

        ClickDlgButton(page, IDC_SHIP_SEND_TO_COURIER);
        EXPECT_EQ(1, sends);
        // During a send the log's lines go to the results window. Were the log left quiet
        // afterwards, later messages would no longer reach the user. The same check follows the
        // cancel below.
        EXPECT_FALSE(theLog.IsQuiet());
        EXPECT_EQ("This order has 3 labels", page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));
        EXPECT_EQ("PO-1", page->GetDlgItemTextString(IDC_SHIP_TRACKING_ID));
        EXPECT_FALSE(Shown(page, IDC_SHIP_SEND_TO_COURIER));
        EXPECT_FALSE(Enabled(page, IDC_SHIP_COURIER));
        EXPECT_TRUE(Shown(page, IDC_SHIP_PRINT_LABELS));
        ExpectSoundLayout(d, "order shipping page", "labels");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderShippingPageLabels.png"));

        ClickDlgButton(page, IDC_SHIP_PRINT_LABELS);
        EXPECT_EQ(1, previews);
        EXPECT_EQ(0, prints);

        ClickDlgButton(page, IDC_SHIP_CANCEL_SHIPMENT);
        EXPECT_EQ("This order has 0 labels", page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));
        EXPECT_FALSE(Shown(page, IDC_SHIP_PRINT_LABELS));
        EXPECT_FALSE(theLog.IsQuiet());
    });
    EXPECT_EQ(IDCANCEL, sheet->DoModal());
    // Only the send opens a results window; cancelling the shipment adds none.
    ASSERT_EQ(1, results.GetSize());
    EXPECT_EQ("Send to courier results", results[0]);
    EXPECT_EQ("3", Column("nCourier", 4));
}

// With "AdhocCourierLabels" an order that has a label may get another, each one
// confirmed first (No and Cancel book nothing); one label prints at once, two
// go through the preview's choice.
TEST_P(OrderShippingPageTest, AnotherLabelIsConfirmedAndOneLabelPrintsAtOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(ExecuteBound(*conn,
                             "UPDATE TOrder SET nCourier = 3, nService = 12, sTrackingImage = ?, sTrackingID = ? "
                             "WHERE nOrderSeq = ?",
                             {BoundText("[a.png]"), BoundText("PO-1"), BoundLong(4)}));
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "AdhocCourierLabels", true);
    int sends = 0, previews = 0;
    std::vector<int> printed;
    CourierFunctions table;
    AddTestCourierLists(table, {{3, "Parcel O'Brien"}}, {{12, 3, "Saturday"}});
    table.sendOrdersToCouriers = [&](const CString&, CDatabaseConnection* db, bool&, bool&, bool, bool) {
        ++sends;
        return ExecuteBound(*db, "UPDATE TOrder SET sTrackingImage = ? WHERE nOrderSeq = 4",
                            {BoundText("[a.png][b.png]")});
    };
    table.showLabelPreview = [&](const CString&, CDatabaseConnection*, int) {
        ++previews;
        // The preview's choice comes back as text and has to reach printCourierLabels as the index
        // 2.
        return CString("2");
    };
    table.printCourierLabels = [&](const CString&, CDatabaseConnection*, int index) {
        printed.push_back(index);
        return TRUE;
    };
    SetCourierFunctions(&table);
    auto sheet = Sheet(4, false);
    COrderShippingPage* page = sheet->GetShippingPage();
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        EXPECT_EQ("This order has 1 label", page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));
        EXPECT_TRUE(Shown(page, IDC_SHIP_SEND_TO_COURIER));
        // Both refusals have to leave the order alone. The label count is checked each time,
        // because the stub would raise it to 2 if it were called.
        for (int answer : {IDNO, IDCANCEL}) {
            m_answer = answer;
            ClickDlgButton(page, IDC_SHIP_SEND_TO_COURIER);
            EXPECT_EQ("Do you want to create an additional label?", LastBox());
            EXPECT_EQ(0, sends) << answer;
            EXPECT_EQ("This order has 1 label", page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));
        }

        ClickDlgButton(page, IDC_SHIP_PRINT_LABELS);
        EXPECT_EQ(0, previews);
        // A single label skips the preview and is printed with -1 as its index, meaning that no
        // particular label was picked.
        EXPECT_EQ(std::vector<int>{-1}, printed);

        // The print marked the order changed: the send saves it first, then asks.
        m_answer = IDYES;
        const int boxes = m_boxes.GetSize();
        ClickDlgButton(page, IDC_SHIP_SEND_TO_COURIER);
        EXPECT_EQ(boxes + 2, m_boxes.GetSize());
        EXPECT_EQ("Do you want to create an additional label?", LastBox());
        EXPECT_EQ(1, sends);
        EXPECT_EQ("This order has 2 labels", page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));
        // With this setting the button stays visible although labels exist. In the courier table
        // test above, which does not set it, the button disappears after the send.
        EXPECT_TRUE(Shown(page, IDC_SHIP_SEND_TO_COURIER));

        ClickDlgButton(page, IDC_SHIP_PRINT_LABELS);
        EXPECT_EQ(1, previews);
        EXPECT_EQ((std::vector<int>{-1, 2}), printed);
        ClickDlgButton(&d, IDCANCEL);
    });
    sheet->DoModal();
    EXPECT_EQ("[a.png][b.png]", Column("sTrackingImage", 4));
}

// A new order, the last page of the add-order wizard: no lock, every shipping
// edit writable, "Ship &Order", the rules and sending off, the channel texts
// from the main window's defaults and the method from "LastPostageType";
// Finish replaces an invoice number another order uses and stays open, then
// finishes with the new number. Nothing is written to any order.
TEST_P(OrderShippingPageTest, NewOrderInTheWizard) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET sInvoiceNumber = ? WHERE nOrderSeq = ?",
                             {BoundText("1001"), BoundLong(1)}));
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastPostageType", "Zoë's Express");
    const long orders = conn->QueryLong("SELECT COUNT(*) FROM TOrder");
    // The page gets the address of this string and replaces the number in place. The objects are
    // declared in order of use, invoice, options, shared data, page and then wizard, so none is
    // destroyed before the one that points to it.
    CString invoice = "1001";
    COrderShippingOptions options;
    options.m_bNewOrder = true;
    options.m_strDefaultCourier = "Royal Post";
    options.m_strDefaultCourierInfo = "First";
    options.m_strDefaultCourierNum = "RP-1";
    options.m_pNewInvoiceNumber = &invoice;
    // The order number -1 stands for an order that is not stored yet.
    COrderDetailsShared shared(-1, false, false);
    shared.m_strSiteName = "Shop";
    shared.m_strDatabaseLocation = m_folder;
    COrderShippingPage page(&shared, options);
    CPropertySheet wizard("Add order");
    wizard.SetWizardMode();
    wizard.AddPage(&page);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &wizard) return;
        EXPECT_FALSE(Shown(&page, IDC_EDIT_ORDER_DETAILS));
        for (UINT id : {IDC_SHIP_POSTAL_SERVICE, IDC_SHIP_INSTRUCTIONS, IDC_SHIP_TRACKING_ID, IDC_SHIP_CHANNEL_COURIER})
            EXPECT_FALSE(ReadOnly(&page, id)) << id;
        EXPECT_TRUE(Enabled(&page, IDC_SHIP_WEIGHT));
        // Shipping, rules and sending work on a stored order, which a new one does not have yet.
        EXPECT_FALSE(Enabled(&page, IDC_SHIP_ORDER));
        EXPECT_FALSE(Enabled(&page, IDC_SHIP_RUN_RULES));
        EXPECT_FALSE(Shown(&page, IDC_SHIP_SEND_TO_COURIER));
        EXPECT_EQ("Royal Post", page.GetDlgItemTextString(IDC_SHIP_CHANNEL_COURIER));
        EXPECT_EQ("First", page.GetDlgItemTextString(IDC_SHIP_CHANNEL_SERVICE));
        EXPECT_EQ("RP-1", page.GetDlgItemTextString(IDC_SHIP_TRACKING_ID));
        EXPECT_EQ("Zoë's Express", page.GetDlgItemTextString(IDC_SHIP_POSTAL_SERVICE));
        EXPECT_EQ("This order has 0 labels", page.GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));
        ExpectSoundLayout(d, "order shipping page, new order", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderShippingPageNewOrder.png"));

        TypeDlgItemText(&page, IDC_SHIP_POSTAL_SERVICE, "O'Brien Freight");
        // Called directly instead of clicking Finish, so that its result can be checked: FALSE
        // keeps a wizard open. "1001" belongs to order 1, so the first call puts a new number into
        // invoice and stays. That number is free, so the second call leaves it alone and returns
        // TRUE.
        EXPECT_FALSE(page.OnWizardFinish());
        EXPECT_FALSE(invoice.IsEmpty());
        EXPECT_NE("1001", invoice);
        // -1 means that no row matched. The new number must be unused both as an invoice number
        // and as a sales number.
        EXPECT_EQ(-1, QueryBoundLong(*conn, "SELECT nOrderSeq FROM TOrder WHERE sInvoiceNumber = ? OR sSalesNum = ?",
                                     {BoundText(invoice), BoundText(invoice)}));
        const CString replaced = invoice;
        EXPECT_TRUE(page.OnWizardFinish());
        EXPECT_EQ(replaced, invoice);
        ClickDlgButton(&d, IDCANCEL);
    });
    wizard.DoModal();
    // Remembered by the successful OnWizardFinish, although the wizard itself is then closed with
    // Cancel.
    EXPECT_EQ("O'Brien Freight",
              CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastPostageType", ""));
    EXPECT_EQ(orders, conn->QueryLong("SELECT COUNT(*) FROM TOrder"));
    EXPECT_EQ("1001", Column("sInvoiceNumber", 1));
}

// "Send to &Courier" saves first: a save refused because another program
// changed the order books nothing; answered No, nothing is saved or booked.
TEST_P(OrderShippingPageTest, SendToCourierBooksNothingWhenItsSaveIsRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(
        ExecuteBound(*conn, "UPDATE TOrder SET nCourier = 3, nService = 12 WHERE nOrderSeq = ?", {BoundLong(4)}));
    int sends = 0;
    CourierFunctions table;
    AddTestCourierLists(table, {{3, "Parcel O'Brien"}}, {{12, 3, "Saturday"}});
    table.sendOrdersToCouriers = [&](const CString&, CDatabaseConnection*, bool&, bool&, bool, bool) {
        ++sends;
        return TRUE;
    };
    SetCourierFunctions(&table);
    auto sheet = Sheet(4, true);
    COrderShippingPage* page = sheet->GetShippingPage();
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        TypeDlgItemText(page, IDC_SHIP_TRACKING_ID, "mine");
        m_answer = IDNO;
        ClickDlgButton(page, IDC_SHIP_SEND_TO_COURIER);
        // No at this question ends the whole command, so nothing is saved and nothing is sent. At
        // the channel confirmation No means something else: there the order is still shipped
        // locally.
        EXPECT_EQ(0, LastBox().Find("The order details have changed."));
        EXPECT_EQ(0, sends);
        EXPECT_EQ("", Column("sTrackingID", 4));

        m_answer = IDYES;
        CDatabaseConnection other;
        // Changes the column the sheet has loaded, so the save that Yes asks for is refused. The
        // send must depend on that save, or the courier would get an order that differs from what
        // the user sees.
        ASSERT_TRUE(ExecuteBound(other, "UPDATE TOrder SET sTrackingID = 'theirs' WHERE nOrderSeq = 4", {}));
        ClickDlgButton(page, IDC_SHIP_SEND_TO_COURIER);
        EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, LastBox());
        EXPECT_EQ(0, sends);
        EXPECT_EQ("theirs", Column("sTrackingID", 4));
        ClickDlgButton(&d, IDCANCEL);
    });
    sheet->DoModal();
    EXPECT_EQ(0, sends);
}

// Without a courier table the commands say so and change nothing.
TEST_P(OrderShippingPageTest, WithoutCouriersTheCommandsSaySoAndChangeNothing) {
    // No courier table is installed here, so the test needs that none from an earlier test is
    // still in place.
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(
        ExecuteBound(*conn, "UPDATE TOrder SET nCourier = 3, nService = 12 WHERE nOrderSeq = ?", {BoundLong(4)}));
    auto sheet = Sheet(4, false);
    COrderShippingPage* page = sheet->GetShippingPage();
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        EXPECT_TRUE(Shown(page, IDC_SHIP_SEND_TO_COURIER));
        ClickDlgButton(page, IDC_SHIP_SEND_TO_COURIER);
        EXPECT_EQ(TVLO_NO_COURIER_TEXT, LastBox());
        EXPECT_FALSE(theLog.IsQuiet());
        EXPECT_EQ("This order has 0 labels", page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT));
        // The stored ids stay although no courier list names them.
        ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
        // Gives the save something to write. It then runs with the courier and service not found
        // in any list, and must not replace the stored 3 and 12 with an empty choice.
        TypeDlgItemText(page, IDC_SHIP_WEIGHT, "1");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_EQ("3", Column("nCourier", 4));
    EXPECT_EQ("12", Column("nService", 4));
    EXPECT_DOUBLE_EQ(1, atof(Column("dWeight", 4)));
}

// Weight the lines page adds before the shipping page was ever shown: saved
// with the sheet whether or not the page is shown afterwards.
TEST_P(OrderShippingPageTest, WeightAddedBeforeThePageWasShownIsKept) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET dWeight = 1.5 WHERE nOrderSeq IN (2, 3)", {}));
    for (bool visit : {false, true}) {
        // Each round has its own order, so the second starts from 1.5 again and not from the
        // weight the first one saved.
        const long order = visit ? 3 : 2;
        // Built here and not with Sheet(), which would open on the shipping page. A property page
        // gets its window when it is first shown, so starting at position 1 leaves the shipping
        // page without one.
        auto sheet = std::make_unique<COrderDetailsSheet>(order, false, true, &m_queue, nullptr, 1);
        sheet->Shared().m_strSiteName = "Shop";
        sheet->Shared().m_strDatabaseLocation = m_folder;
        SetModalDialogHook([&](CDialog& d) {
            if (&d != sheet.get()) return;
            ASSERT_FALSE(sheet->GetShippingPage()->m_hWnd);
            // Has to be kept although no control exists yet to hold it. 1.5 + 0.5 gives 2.0 in
            // both rounds: the unvisited page must not lose the addition, and showing the page
            // must not add it twice.
            AddToOrderWeight(0.5);
            if (visit) {
                sheet->SetActivePage(COrderShippingPage::POSITION);
                EXPECT_EQ("2.0000", sheet->GetShippingPage()->GetDlgItemTextString(IDC_SHIP_WEIGHT));
            }
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(IDOK, sheet->DoModal());
        EXPECT_DOUBLE_EQ(2.0, atof(Column("dWeight", order))) << visit;
    }
}

// Runs the tests above once for each entry in ALL_ENGINES, with EngineName supplying the suffix
// that tells the runs apart in the results.
INSTANTIATE_TEST_SUITE_P(Engines, OrderShippingPageTest, ALL_ENGINES,
                         EngineName);

}  // namespace
