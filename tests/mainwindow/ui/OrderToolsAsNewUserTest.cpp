// QW_TVLO offscreen on the demo site, in a child process, tried as a new user
// would: a part refund from the Edit menu, a repeat order from the row menu, a
// cell edited with F2, a stock valuation previewed and printed, "&Advanced"
// run and its results opened from the banner, Click & Drop tracking retrieved
// for the ticked and the exported orders from Click & Drop Desktop's result
// files in the default watch folder, "&Diagnose" shown, the end-of-day manifest
// pages opened and "&Sell Products" shown.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "commands/ui/OrderRefundDlg.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderRowData.h"
#include "database/ViewField.h"
#include "email/ui/MarketingExportDlg.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "orders/ui/AddOrderWizard.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/OrderRefundResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/FieldValueEditor.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {

using OrderToolsAsNewUserTest = UiTest;

// The user's home, with blanks, holding Click & Drop Desktop's default watch folder.
CString UserHome(const CString& home) { return home + "user home"; }
CString WatchFolder(const CString& home) { return UserHome(home) + "/Documents/Click & Drop Desktop/Watch"; }

CString Text(CDatabaseConnection& db, const char* sql, const CDBParams& params = {}) {
    CString value;
    QueryBound(db, sql, params, value);
    return value;
}

int RowOfOrder(CListCtrl& list, const char* salesNumber) {
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int column = 0; column < 8; ++column)
            if (list.GetItemText(row, column) == salesNumber) return row;
    return -1;
}

TEST_F(OrderToolsAsNewUserTest, RefundRepeatEditReportAdvancedAndClickAndDrop) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection db;
        auto run = [&](const char* sql) { ASSERT_TRUE(ExecuteBound(db, sql, {})) << sql; };
        // Two stocked products for the valuation.
        run("INSERT INTO TProductMain (nID, sSKU, sSupplier, nCurrentStock, dCostPrice, bUseStockControl, nState, "
            "nReorderStockLvl, nOutOfStockLvl, nStockPackSize, bUpdateFromComponents) VALUES (701, 'MUG-1', '', 4, "
            "2.5, 1, 0, 0, 0, 0, 0)");
        run("INSERT INTO TProductMinor (nID, sTitle, sCurrency, nState) VALUES (701, 'Blue mug', '£', 0)");
        run("INSERT INTO TProductMain (nID, sSKU, sSupplier, nCurrentStock, dCostPrice, bUseStockControl, nState, "
            "nReorderStockLvl, nOutOfStockLvl, nStockPackSize, bUpdateFromComponents) VALUES (702, 'TEA-2', '', 10, "
            "1, 1, 0, 0, 0, 0, 0)");
        run("INSERT INTO TProductMinor (nID, sTitle, sCurrency, nState) VALUES (702, 'Green tea', '£', 0)");
        // As imported orders have them: a Buyer ID and the item count.
        run("UPDATE TCustomer SET sBuyerID = 'SG-1' WHERE nCustSeq = 2");
        run("UPDATE TOrder SET nTotalItems = 1");
        // Orders sent to Click & Drop: A-1001 ticked later, A-1007 exported and waiting.
        run("UPDATE TOrder SET nCourier = 16, sTrackingID = 'Pending' WHERE sOrderID IN ('A-1001', 'A-1007')");
    }
    WriteWholeFile(GetProgramFilePath("QW_CADOrders.blk"), "|A-1007|");
    // Click & Drop Desktop's results: a tracking number, and an error.
    ASSERT_TRUE(MakeFolders(WatchFolder(Home()) + "/Results"));
    WriteWholeFile(WatchFolder(Home()) + "/Results/results 1.csv",
                   "Order ID,Tracking ID,Error\r\nA-1001,TT123456785GB,\r\nA-1007,,Postcode not recognised\r\n");
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\Product", "ReportPrinter", "Office");
    CloseRegistryStore();
    CFakeTools tools;
    tools.AddPrinting();
    ScopedEnv jobs("JOBS", Home() + "jobs.txt");
    ScopedEnv user("HOME", UserHome(Home()));
    ScopedEnv config("XDG_CONFIG_HOME", UserHome(Home()) + "/.config");
    HANDLE child = StartChild("OrderToolsAsNewUserTest.ChildWalks", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 240000), 0u) << "the child's failures are in the output above";

    CDatabaseConnection db;
    // The part refund: a refund order of -10.00, the order it refunds as it was.
    std::vector<CStringArray> refunds;
    QueryBoundRows(db, "SELECT sOrderID, dGrandTotal FROM TOrder WHERE nOrderType = 1", {}, refunds);
    ASSERT_EQ(refunds.size(), 1u);
    EXPECT_EQ(refunds[0][0], "REF-A-1006");
    EXPECT_DOUBLE_EQ(atof(refunds[0][1]), -10);
    EXPECT_DOUBLE_EQ(atof(Text(db, "SELECT dGrandTotal FROM TOrder WHERE sOrderID = 'A-1006'")), 100);
    // The repeat of A-1002: a new order with its line and its customer.
    EXPECT_EQ(QueryBoundLong(db,
                             "SELECT COUNT(*) FROM TOrder o, TOrderLine l, TCustomer c WHERE l.nOrderSeq = o.nOrderSeq "
                             "AND c.nCustSeq = o.nInvoiceSeq AND o.nOrderSeq > 9 AND l.sSKU = 'TEA-2' AND c.sName = ?",
                             {BoundText("Straße GmbH")}),
              1);
    // The edited cell.
    EXPECT_EQ(Text(db,
                             "SELECT c.sName FROM TOrder o, TCustomer c WHERE c.nCustSeq = o.nInvoiceSeq AND "
                             "o.sOrderID = 'A-1005'",
                             {}),
              "Zoë Smith & Sons");
    // Click & Drop: the tracking number in place of "Pending", the error as a note; the result file processed.
    EXPECT_EQ(Text(db, "SELECT sTrackingID FROM TOrder WHERE sOrderID = 'A-1001'"), "TT123456785GB");
    EXPECT_FALSE(Text(db, "SELECT sTrackingIDAct FROM TOrder WHERE sOrderID = 'A-1001'").IsEmpty());
    EXPECT_EQ(Text(db, "SELECT sTrackingID FROM TOrder WHERE sOrderID = 'A-1007'"), "Error");
    EXPECT_GE(Text(db, "SELECT mNotes FROM TOrder WHERE sOrderID = 'A-1007'")
                  .Find("Postcode not recognised"),
              0);
    EXPECT_FALSE(PathFileExists(WatchFolder(Home()) + "/Results/results 1.csv"));
    EXPECT_TRUE(PathFileExists(WatchFolder(Home()) + "/Processed/results 1.csv"));
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_CADOrders.blk")), "");
}

TEST_F(OrderToolsAsNewUserTest, ChildWalks) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    const std::string printedFile = std::string(getenv("JOBS")), openedFile = printedFile + ".open";
    auto printed = [&] { return PathFileExists(printedFile.c_str()) ? ReadWholeFile(printedFile.c_str()) : ""; };
    auto opened = [&] { return PathFileExists(openedFile.c_str()) ? ReadWholeFile(openedFile.c_str()) : ""; };
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNO ? IDNO : IDOK; });
    std::vector<CString> hints;
    CString resultsCaption;
    CStringArray resultLines;
    int refundDialogs = 0, wizards = 0, marketingDialogs = 0;
    CString editorShown;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            CListCtrl& list = w.m_lstOrders;
            ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
            auto menu = [&](UINT id) {
                EXPECT_TRUE(ChooseMenuBarCommand(&w, id)) << id;
                PumpMessages(50);
            };

            // Edit > Issue Refund on A-1006: 10.00 of it.
            ClickListCell(&w, IDC_ORDER_LIST, RowOfOrder(list, "A-1006"), 0);
            menu(32832);
            EXPECT_EQ(refundDialogs, 1);
            ASSERT_EQ(list.GetItemCount(), kListedDemoOrders + 1);
            EXPECT_GE(RowOfOrder(list, "REF-A-1006"), 0);

            // The row menu's "Generate Repeat Order" on A-1002: the wizard on a copy, finished as it comes.
            SetPopupMenuHook([](const CMenu&) { return static_cast<UINT>(ID_ROW_REPEAT_ORDER); });
            RightClickListCell(&w, IDC_ORDER_LIST, RowOfOrder(list, "A-1002"), 0);
            PumpMessages(50);
            SetPopupMenuHook(nullptr);
            EXPECT_EQ(wizards, 1);
            for (int i = 0; i < boxes.GetSize(); ++i) ADD_FAILURE() << boxes[i].GetString();
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders + 2);

            // A click on A-1005's customer, F2, a new name typed.
            int column = -1;
            for (int c = 0; c < list.GetColumnCount() && column < 0; ++c) {
                const CViewField* f = w.ColumnField(c);
                if (f && f->m_sFieldSQL == "Invoice.sName") column = c;
            }
            ASSERT_GE(column, 0);
            const int row = RowOfOrder(list, "A-1005");
            ASSERT_GE(row, 0);
            ClickListCell(&w, IDC_ORDER_LIST, row, column);
            PressKey(&list, VK_F2);
            EXPECT_EQ(editorShown, "<!>DELETE FROM TOrder");
            EXPECT_EQ(list.GetItemText(RowOfOrder(list, "A-1005"), column), "Zoë Smith & Sons");

            // Reports > Stock > Stock Valuation: previewed, then printed; no supplier asked for.
            boxes.RemoveAll();
            menu(32854);
            ASSERT_GE(boxes.GetSize(), 1);
            EXPECT_EQ(boxes[0], "Do you want to produce a report for a specific supplier?");
            const std::string shown = opened();
            EXPECT_NE(shown.find("Stock valuation"), std::string::npos) << shown;
            EXPECT_NE(shown.find("Blue mug"), std::string::npos) << shown;
            EXPECT_NE(shown.find("&#163;20.00"), std::string::npos) << "4 at 2.50 and 10 at 1.00";
            menu(32853);
            EXPECT_EQ(printed().rfind("%PDF", 0), 0u) << "the report printed as a PDF";

            // "&Advanced" over two ticked orders, the run watched to its end, its results opened from the banner.
            list.SetCheck(0, TRUE);
            list.SetCheck(1, TRUE);
            ClickDlgButton(&w, IDC_ADVANCED);
            EXPECT_TRUE(w.m_bAdvancedRunning);
            EXPECT_EQ(w.GetDlgItemTextString(IDC_BANNER_TEXT), "Advanced Processing is running...");
            for (int waited = 0; w.m_bAdvancedRunning && waited < 60000; waited += 50) {
                PumpMessages(50);
                w.SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
            }
            EXPECT_FALSE(w.m_bAdvancedRunning);
            EXPECT_EQ(w.GetDlgItemTextString(IDC_BANNER_TEXT), "Click to see Advanced Processing results");
            ClickDlgItem(&w, IDC_BANNER_TEXT);
            PumpMessages(20);
            EXPECT_EQ(resultsCaption, "Messages");
            CString all;
            for (int i = 0; i < resultLines.GetSize(); ++i) all += resultLines[i] + "\n";
            EXPECT_GE(all.Find("Run Complete!"), 0) << all.GetString();
            for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, FALSE);

            // Click & Drop: the ticked A-1001, then the exported orders.
            list.SetCheck(RowOfOrder(list, "A-1001"), TRUE);
            menu(32975);
            menu(32974);
            EXPECT_EQ(w.GetDlgItemTextString(IDC_BANNER_TEXT), "Click to see Click and Drop Errors");
            resultLines.RemoveAll();
            ClickDlgItem(&w, IDC_BANNER_TEXT);
            PumpMessages(20);
            all.Empty();
            for (int i = 0; i < resultLines.GetSize(); ++i) all += resultLines[i] + "\n";
            EXPECT_GE(all.Find("[A-1007][Postcode not recognised]"), 0) << all.GetString();

            // Couriers > Royal Mail Click & Drop > Diagnose.
            resultLines.RemoveAll();
            menu(32977);
            EXPECT_EQ(resultsCaption, "Click and Drop Information");
            all.Empty();
            for (int i = 0; i < resultLines.GetSize(); ++i) all += resultLines[i] + "\n";
            EXPECT_GE(all.Find("Location : " + WatchFolder(home)), 0) << all.GetString();
            EXPECT_GE(all.Find("results 1.csv"), 0) << all.GetString();

            // The end-of-day manifest pages of Click & Drop and NetDespatch, each opened as one address;
            // "&Sell Products" shows the mailing-list export.
            CStringArray pages;
            SetShellOpenHook([&](const CString& target) {
                pages.Add(target);
                return TRUE;
            });
            menu(32976);
            menu(32911);
            SetShellOpenHook(nullptr);
            ASSERT_EQ(pages.GetSize(), 2);
            EXPECT_EQ(pages[0], "https://business.parcel.royalmail.com/orders/");
            EXPECT_EQ(pages[1], "https://www.netdespatch.com/");
            menu(32925);
            EXPECT_EQ(marketingDialogs, 1);
        },
        [&](CDialog& dialog) {
            if (auto* refund = dynamic_cast<COrderRefundDlg*>(&dialog)) {
                ++refundDialogs;
                EXPECT_EQ(refund->GetDlgItem(IDC_REFUND_TOTAL)->GetWindowTextString(), "£100.00");
                ClickDlgButton(refund, IDC_REFUND_PART);
                TypeDlgItemText(refund, IDC_REFUND_AMOUNT, "10");
                refund->CheckDlgButton(IDC_REFUND_SHOW, BST_UNCHECKED);
                ClickDlgButton(refund, IDOK);
            } else if (auto* wizard = dynamic_cast<CAddOrderWizard*>(&dialog)) {
                ++wizards;
                // The copy's customer, as the order had it.
                EXPECT_EQ(wizard->GetCustomerPage()->GetDlgItemTextString(IDC_INV_NAME), "Straße GmbH");
                ClickDlgButton(wizard, ID_WIZNEXT);
                ClickDlgButton(wizard, ID_WIZNEXT);
                ClickDlgButton(wizard, ID_WIZFINISH);
            } else if (auto* editor = dynamic_cast<CFieldValueEditor*>(&dialog)) {
                for (int i = 0; i < 50 && !editor->IsPlaced(); ++i) PumpMessages(5);
                editorShown = editor->GetDlgItem(IDC_VALUE_EDITOR_EDIT)->GetWindowTextString();
                TypeDlgItemText(editor, IDC_VALUE_EDITOR_EDIT, "Zoë Smith & Sons");
                editor->SendMessage(WM_COMMAND, MAKELONG(IDC_VALUE_EDITOR_EDIT, EN_KILLFOCUS), 0);
                PumpMessages(5);
            } else if (auto* marketing = dynamic_cast<CMarketingExportDlg*>(&dialog)) {
                ++marketingDialogs;
                ClickDlgButton(marketing, IDCANCEL);
            } else if (auto* results = dynamic_cast<CResultsDlg*>(&dialog)) {
                resultsCaption = results->GetWindowTextString();
                if (results->m_pLines) resultLines.Copy(*results->m_pLines);
                ClickDlgButton(results, IDOK);
            } else if (auto* hint = dynamic_cast<CAssistantMessage*>(&dialog)) {
                hints.push_back(hint->m_strText);
                ClickDlgButton(hint, IDOK);
            } else if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
                ADD_FAILURE() << "an order opened";
                ClickDlgButton(sheet, IDCANCEL);
            }
        });
    for (const CString& h : hints) ADD_FAILURE() << "hint: " << h.GetString();
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
