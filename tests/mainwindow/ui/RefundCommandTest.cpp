// "&Issue Refund" of the main window in a child process offscreen: the refund dialog over the current row's order,
// pictured and grown, a part refund written as a refund order and listed unselected, a whole one opened at once; a
// refund is not refunded again, and a refund that cannot be marked is not kept.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "CourierWindowSite.h"
#include "DialogPictures.h"
#include "MainWindowSite.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "commands/ui/OrderRefundDlg.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "resources/tvlo/OrderRefundResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the refund command end to end over two processes. The two site tests differ in the
// database they build and then share RunChildAndCheck, which starts ChildRefunds in a second
// process and afterwards reads the rows it left in TOrder. The child plays its scenario from
// inside the modal dialog hook, because the main window runs modally within InitInstance. The
// amounts and order numbers the parent expects come from what the child types and clicks, so the
// two must be changed together.
class RefundCommandTest : public UiTest {
protected:
    // m_schema stays empty unless the MariaDB test got as far as creating a database, so the other
    // run and a skipped run drop nothing.
    void TearDown() override {
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    void RunChildAndCheck();
    CString m_schema;
};

// Gives the dialog known texts to show: order A-1006 gets the invoice number "A-1006", and GBP
// makes its total read "£100.00".
void SetInvoiceNumbers(CDatabaseConnection& conn) {
    conn.ExecuteSQL("UPDATE TOrder SET sInvoiceNumber = sOrderID, sCurrency = 'GBP'");
}

TEST_F(RefundCommandTest, RefundsFromTheEditMenu) {
    MakeSiteWithOrders(Home());
    {
        // The inner scope ends this connection before the child process opens the same site.
        CDatabaseConnection conn;
        SetInvoiceNumbers(conn);
    }
    RunChildAndCheck();
}

TEST_F(RefundCommandTest, RefundsOnAMariaDbSite) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    // Kept in the member before the site is filled, so TearDown drops the database even when
    // filling it fails.
    m_schema = server.CreateDatabase();
    MakeServerSiteWithOrders(Home(), server, m_schema, SetInvoiceNumbers);
    RunChildAndCheck();
}

void RefundCommandTest::RunChildAndCheck() {
    CloseRegistryStore();
    HANDLE child = StartChild("RefundCommandTest.ChildRefunds", "refund", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    std::vector<CStringArray> refunds;
    // The site starts with eight orders, so a sequence above 8 marks a row the child made. Sorting
    // by it puts the refund of A-1006, made first, in front.
    QueryBoundRows(conn, "SELECT sOrderID, dGrandTotal, nOrderType FROM TOrder WHERE nOrderSeq > 8 ORDER BY nOrderSeq",
                   {}, refunds);
    // Two rows also show that the refused refund of A-1001 left nothing behind. The check must
    // stop here on failure, as both rows are indexed below.
    ASSERT_EQ(refunds.size(), 2u);
    EXPECT_STREQ(refunds[0][0] + "|" + refunds[0][2], "REF-A-1006|1");
    EXPECT_DOUBLE_EQ(atof(refunds[0][1]), -10);
    EXPECT_STREQ(refunds[1][0] + "|" + refunds[1][2], "REF-A-1002|1");
    EXPECT_DOUBLE_EQ(atof(refunds[1][1]), -1234.5);
    // The last refund was a whole one and leaves 0. The default of -1 tells a stored 0 from a
    // value that was not written.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\RefundOptions", "RefundAmount", -1), 0);
}

TEST_F(RefundCommandTest, ChildRefunds) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    std::vector<CString> hints;
    // Hints come as the assistant's dialog or, where it is not installed, as a plain box.
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [&](UINT) { return IDOK; });
    // Hints must match the text exactly, while a plain box need only contain it. Neither list is
    // cleared between steps, so each text looked for has to be one that no earlier step could have
    // produced.
    auto said = [&](const char* text) {
        for (const CString& h : hints)
            if (h == text) return true;
        for (int i = 0; i < boxes.GetSize(); ++i)
            if (boxes[i].Find(text) >= 0) return true;
        return false;
    };
    int dialogs = 0;
    long opened = -1;
    // Replaced before each step that expects the refund dialog; the hook calls whichever version
    // is current.
    std::function<void(COrderRefundDlg&)> onRefund;
    bool driven = false;
    // The hook is re-entered: the main window branch below chooses commands whose dialogs come
    // back through this same function while that branch is still running. driven keeps the
    // scenario to a single run.
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* refund = dynamic_cast<COrderRefundDlg*>(&dialog)) {
            ++dialogs;
            if (onRefund) onRefund(*refund);
            return;
        }
        if (auto* hint = dynamic_cast<CAssistantMessage*>(&dialog)) {
            hints.push_back(hint->m_strText);
            ClickDlgButton(hint, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            opened = sheet->Shared().m_nOrderSeq;
            EXPECT_TRUE(sheet->Shared().m_bRefund);
            ClickDlgButton(sheet, IDCANCEL);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        CDatabaseConnection db;

        // A part refund: the order's details shown, the amount only for a part, restock only for the whole order.
        onRefund = [&](COrderRefundDlg& d) {
            EXPECT_EQ(d.GetDlgItem(IDC_REFUND_INVOICE)->GetWindowTextString(), "A-1006");
            EXPECT_EQ(d.GetDlgItem(IDC_REFUND_TOTAL)->GetWindowTextString(), "£100.00");
            EXPECT_EQ(d.GetDlgItem(IDC_REFUND_CUSTOMER)->GetWindowTextString(), "O'Brien");
            EXPECT_EQ(d.GetDlgItem(IDC_REFUND_AMOUNT)->GetWindowTextString().Left(3), "100");
            EXPECT_FALSE(d.GetDlgItem(IDC_REFUND_AMOUNT)->IsWindowEnabled());
            EXPECT_TRUE(d.GetDlgItem(IDC_REFUND_RESTOCK)->IsWindowEnabled());
            PictureAndResize(&d, "order-refund");
            CRect ok, client;
            // Here ok holds the Cancel button's rectangle, moved from screen to client coordinates
            // so that its right edge can be compared with the client area's.
            d.GetDlgItem(IDCANCEL)->GetWindowRect(&ok);
            d.ScreenToClient(&ok);
            d.GetClientRect(&client);
            EXPECT_LT(client.right - ok.right, 20) << "the buttons follow the grown edge";
            // Choosing a part refund swaps the two controls: the amount opens for typing and
            // restocking is switched off. It must come before the amount is typed.
            ClickDlgButton(&d, IDC_REFUND_PART);
            EXPECT_TRUE(d.GetDlgItem(IDC_REFUND_AMOUNT)->IsWindowEnabled());
            EXPECT_FALSE(d.GetDlgItem(IDC_REFUND_RESTOCK)->IsWindowEnabled());
            TypeDlgItemText(&d, IDC_REFUND_AMOUNT, "10");
            // With this box clear no details sheet opens, which is why opened is still -1 after
            // the step.
            d.CheckDlgButton(IDC_REFUND_SHOW, BST_UNCHECKED);
            ClickDlgButton(&d, IDOK);
        };
        ClickListCell(window, IDC_ORDER_LIST, RowOfOrder(list, "A-1006"), 0);
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32832));
        PumpMessages(20);
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(hints.empty() && boxes.IsEmpty());
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders + 1);
        const int refundRow = RowOfOrder(list, "REF-A-1006");
        ASSERT_GE(refundRow, 0);
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            EXPECT_NE(i, refundRow) << "not opened, so not selected";
        EXPECT_EQ(opened, -1);

        // The refund itself: said, no dialog.
        ClickListCell(window, IDC_ORDER_LIST, refundRow, 0);
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32832));
        PumpMessages(20);
        // The count stays at 1 from the first step, so the command was turned down before a dialog
        // was made.
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(said("You can not refund a refund. You should amend or delete the refund."));

        // The site refuses the mark: said, and nothing of the refund kept.
        ExecuteBound(db,
                     IsMySqlMode() ? "CREATE TRIGGER RefuseMark BEFORE UPDATE ON TOrder FOR EACH ROW BEGIN IF "
                                     "NEW.nOrderType = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
                                     "END IF; END"
                                   : "CREATE TRIGGER RefuseMark BEFORE UPDATE ON TOrder WHEN NEW.nOrderType = 1 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                     {});
        onRefund = [&](COrderRefundDlg& d) {
            ClickDlgButton(&d, IDC_REFUND_ALL);
            ClickDlgButton(&d, IDOK);
        };
        ClickListCell(window, IDC_ORDER_LIST, RowOfOrder(list, "A-1001"), 0);
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32832));
        PumpMessages(20);
        EXPECT_TRUE(said("There was a problem defining this order as a refund"));
        // The trigger rejects updates that set the type to 1 but lets inserts through, so a refund
        // row can be written and then fail to be marked. Nine is the eight original orders plus
        // the refund of A-1006.
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 9);
        // The trigger has to go before the next step, or marking the refund of A-1002 would be
        // refused as well.
        ExecuteBound(db, "DROP TRIGGER RefuseMark", {});

        // A whole refund shown after it is made: selected and opened at once.
        onRefund = [&](COrderRefundDlg& d) {
            d.CheckDlgButton(IDC_REFUND_SHOW, BST_CHECKED);
            ClickDlgButton(&d, IDOK);
        };
        ClickListCell(window, IDC_ORDER_LIST, RowOfOrder(list, "A-1002"), 0);
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32832));
        PumpMessages(20);
        const long whole = QueryBoundLong(db, "SELECT nOrderSeq FROM TOrder WHERE sOrderID = 'REF-A-1002'", {});
        EXPECT_GT(whole, 8);
        EXPECT_EQ(opened, whole);
        const int selected = list.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_GE(selected, 0);
        EXPECT_EQ(selected, RowOfOrder(list, "REF-A-1002"));
        // Ends the main window's modal run, which lets InitInstance return below.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // The exit code is how the parent learns of failed checks; it expects 0 from FinishChild.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
