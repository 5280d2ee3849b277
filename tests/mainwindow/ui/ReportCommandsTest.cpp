// The "&Reports" menu and the purchase-order commands in a child process on a site with orders: the stock
// reports previewed and printed (for one supplier through the Enter Supplier dialog), the profit report's
// enabling and "PrintPreview", a preview then a print of the picking list, and purchase orders previewed and
// printed in batches of the options page's size.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/MessageWindow.h"
#include "database/BoundQuery.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/ui/MenuBar.h"
#include "printing/ui/EnterSupplierDlg.h"
#include "resources/tvlo/EnterSupplierResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using ReportCommandsTest = UiTest;

// The search resumes one character after each match, so overlapping matches would count too. The
// markers counted here, "<JOB>" and "{PO:", cannot overlap themselves.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

TEST_F(ReportCommandsTest, ReportsFromTheMenu) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection db;
        // An ASSERT inside a lambda leaves just the lambda, so a failed statement is recorded and
        // the ones after it still run.
        auto run = [&](const char* sql, const CDBParams& params = {}) {
            ASSERT_TRUE(ExecuteBound(db, sql, params)) << sql;
        };
        run("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, nType, nState) VALUES (30, 'SUP-1', 'Supplies', 2, 0)");
        // Lines the picking list takes: priced and shipped.
        run("UPDATE TOrderLine SET dPrice = 1, nShipped = 1");
        // The numbers feed the child's checks: STK-ONE has 5 in stock at the cost price of 2
        // inserted below, which gives the valuation's 10.00, and STK-TWO with 0 is the product for
        // the out-of-stock report. Their different suppliers let the report for SUP-1 be told from
        // the full one.
        const struct {
            long id;
            const char* sku;
            const char* supplier;
            long stock;
        } products[] = {{501, "STK-ONE", "SUP-1", 5}, {502, "STK-TWO", "SUP-2", 0}};
        for (const auto& p : products) {
            run("INSERT INTO TProductMain (nID, sSKU, sSupplier, nCurrentStock, dCostPrice, bUseStockControl, nState, "
                "nReorderStockLvl, nOutOfStockLvl, nStockPackSize, bUpdateFromComponents) VALUES (?, ?, ?, ?, 2, 1, "
                "0, 3, 0, 0, 0)",
                {BoundLong(p.id), BoundText(p.sku), BoundText(p.supplier), BoundLong(p.stock)});
            run("INSERT INTO TProductMinor (nID, sTitle, sCurrency, nState) VALUES (?, 'Boxed', '£', 0)",
                {BoundLong(p.id)});
        }
    }
    CFileFind find;
    for (BOOL more = find.FindFile(GetResourceFolder() + "Templates/*.html"); more;) {
        // FindNextFile moves to the found file and returns whether another follows, so it has to
        // run before the name and path are read, and its result decides the next round.
        more = find.FindNextFile();
        WriteWholeFile(GetProgramFilePath("Templates/" + find.GetFileName()), ReadWholeFile(find.GetFilePath()));
    }
    // Written after the copy so that it replaces any template of the same name. Each purchase
    // order made from it carries one "{PO:" marker, which the child counts.
    WriteWholeFile(GetProgramFilePath("Templates/PO.html"), "<p>{PO:[%ORD_NUM%]}</p>");
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Purchase Order Options", "ReportTemplate", "Templates\\PO.html");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Product", "ReportPrinter", "Office");
    CloseRegistryStore();
    CFakeTools tools;
    // Set before the child starts, since a child process takes its environment from its parent at
    // that moment. The child looks for the same jobs.txt under the home folder.
    ScopedEnv jobs("JOBS", Home() + "jobs.txt");
    tools.AddPrinting();
    HANDLE child = StartChild("ReportCommandsTest.ChildReports", "reports", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(ReportCommandsTest, ChildReports) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    // Prints are looked for in jobs.txt and previews in jobs.txt.open. Both files grow through the
    // run, so the checks below use running totals or the text after a remembered length.
    const std::string printedFile = std::string(home) + "jobs.txt", openedFile = printedFile + ".open";
    auto printed = [&] { return PathFileExists(printedFile.c_str()) ? ReadWholeFile(printedFile.c_str()) : ""; };
    auto opened = [&] { return PathFileExists(openedFile.c_str()) ? ReadWholeFile(openedFile.c_str()) : ""; };
    CStringArray boxes;
    bool yes = false;
    // The waiting texts shown while a question is asked.
    std::vector<CString> waiting;
    // Looks for waiting windows at the moment a box is asked, because their texts can no longer be
    // seen once the command has finished. Yes/no questions follow the yes flag; other boxes get
    // OK.
    RecordMessageBoxTexts(boxes, [&](UINT type) {
        for (HWND h : GetTopLevelWindows())
            if (auto* w = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(h)); w && w->IsWindowVisible())
                waiting.push_back(w->m_strText);
        return (type & MB_YESNO) == MB_YESNO ? (yes ? IDYES : IDNO) : IDOK;
    });
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (dynamic_cast<CAssistantMessage*>(&dialog)) return ClickDlgButton(&dialog, IDOK);
        if (dynamic_cast<CEnterSupplier*>(&dialog)) {
            TypeDlgItemText(&dialog, IDC_ES_SUPPLIER, "SUP-1");
            return ClickDlgButton(&dialog, IDOK);
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CRegistryKey reg;
        auto menu = [&](UINT id) {
            EXPECT_TRUE(ChooseMenuBarCommand(window, id)) << id;
            PumpMessages(50);
        };
        CListCtrl& list = window->m_lstOrders;
        // Clears the ticks the list may start with, so the profit commands are tested from a known
        // state.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, FALSE);
        // The profit report needs a ticked order.
        EXPECT_FALSE(window->IsCommandEnabled(32855));
        EXPECT_FALSE(window->IsCommandEnabled(32856));
        EXPECT_TRUE(window->IsCommandEnabled(32853));

        // Stock valuation: a preview of every product, then a print for the supplier entered.
        menu(32854);
        ASSERT_GE(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[boxes.GetSize() - 1], "Do you want to produce a report for a specific supplier?");
        std::string shown = opened();
        EXPECT_NE(shown.find("Stock valuation"), std::string::npos) << shown;
        EXPECT_NE(shown.find("STK-ONE"), std::string::npos);
        EXPECT_NE(shown.find("STK-TWO"), std::string::npos);
        // Five in stock at a cost of 2 is 10.00, with the pound sign written as an HTML entity.
        EXPECT_NE(shown.find("&#163;10.00"), std::string::npos) << shown;
        // Yes leads to the supplier dialog, where the hook enters SUP-1. The flag is put back
        // straight after, so later questions get No again.
        yes = true;
        menu(32853);
        yes = false;
        std::string sent = printed();
        EXPECT_EQ(Count(sent, "<JOB>"), 1);
        EXPECT_NE(sent.find("STK-ONE"), std::string::npos) << sent;
        EXPECT_EQ(sent.find("STK-TWO"), std::string::npos) << sent;
        // Out of stock: the product without stock only.
        menu(32850);
        // shown still holds all of the preview text so far, so its length is where the new report
        // begins.
        shown = opened().substr(shown.size());
        EXPECT_NE(shown.find("Products out of stock"), std::string::npos) << shown;
        EXPECT_NE(shown.find("STK-TWO"), std::string::npos);
        EXPECT_EQ(shown.find("STK-ONE"), std::string::npos);

        // Profit: a preview, then a print that writes "PrintPreview" false again.
        list.SetCheck(0, TRUE);
        list.SetCheck(1, TRUE);
        EXPECT_TRUE(window->IsCommandEnabled(32855));
        const size_t before = opened().size();
        menu(32856);
        EXPECT_NE(opened().find("Profit report", before), std::string::npos);
        // The default is the opposite of the expected value here and after the print, so a setting
        // that was not written fails both checks.
        EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "\\Profit", "PrintPreview", false));
        menu(32855);
        EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "\\Profit", "PrintPreview", true));
        // One job from the stock valuation and one from this print; the previews added none.
        EXPECT_EQ(Count(printed(), "<JOB>"), 2);
        EXPECT_NE(printed().find("Profit report"), std::string::npos);
        // The picking list: the later print wins over the preview before it. Sorted by supplier, it asks for
        // one under its waiting text.
        reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 5);
        window->m_bPickingListSelectSupplier = true;
        // The stock questions above were asked with no waiting window visible. This has to hold
        // for the next check to show that the single text came from the picking list.
        EXPECT_TRUE(waiting.empty());
        menu(32837);
        EXPECT_EQ(waiting, std::vector<CString>{"Please wait while the picking list is created"});
        EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "\\PickingList", "PrintPreview", false));
        menu(32836);
        EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "\\PickingList", "PrintPreview", true));
        EXPECT_EQ(Count(printed(), "<JOB>"), 3);

        // Purchase orders: no invoice or packing list; printed in one batch, then in batches of one.
        window->m_bPrintInvoiceAndPackList = true;
        // Marks where the purchase order previews begin, for both preview checks below.
        const size_t openedBefore = opened().size();
        menu(32868);
        shown = opened().substr(openedBefore);
        EXPECT_EQ(Count(shown, "{PO:"), 2) << shown;
        menu(32866);
        // Both purchase orders go out in one job, which takes the total from 3 to 4.
        EXPECT_EQ(Count(printed(), "<JOB>"), 4);
        reg.WriteBool(REG_PRODUCT_TVLO, "\\Purchase Order Options", "ReportsOutputToPrinterEnabled", true);
        // With a batch size of 1 the two orders become two jobs: 4 + 2 = 6 jobs, and 2 + 2 = 4
        // purchase orders printed in all.
        reg.WriteInt(REG_PRODUCT_TVLO, "\\Purchase Order Options", "ReportsOutputToPrinter", 1);
        menu(32869);
        sent = printed();
        EXPECT_EQ(Count(sent, "<JOB>"), 6);
        EXPECT_EQ(Count(sent, "{PO:"), 4) << sent;
        menu(32867);
        // Two orders from the first preview and two from this one, counted from the same starting
        // point.
        EXPECT_EQ(Count(opened().substr(openedBefore), "{PO:"), 4);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
