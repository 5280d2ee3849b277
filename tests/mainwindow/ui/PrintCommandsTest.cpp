// The main window's invoice and packing-list commands in a child process offscreen: the ticked orders print
// through the converter and lp and are marked, a preview opens its file and marks nothing, no tick prints
// nothing; the picking list for a supplier chosen in the supplier manager; and the batch run of the filter's
// documents through the real converter, read back with pdftotext.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "BatchProgramRun.h"
#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/CustomerManager.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "printing/ui/EnterSupplierDlg.h"
#include "resources/tvlo/CustomerManagerResource.h"
#include "resources/tvlo/EnterSupplierResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using PrintCommandsTest = UiTest;

// A match is searched for again one character after the last one, so overlapping matches count
// too: "aa" is found twice in "aaa". The marks counted here, such as "{I:" and "<JOB>", cannot
// overlap themselves, so each one written counts once.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

// Collects what the command writes to its standard output until the pipe ends. A pipe that cannot
// be opened gives an empty string and the exit status is dropped, so a failing command shows up
// only as text the caller does not find.
std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST_F(PrintCommandsTest, TickedOrdersPrintAndPreviewFromTheWindow) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    // The two placeholders become the arguments $1 and $2 of the fake converter below, which
    // copies the one to the other. The "PDF" is therefore still the HTML text, and the marks of
    // the templates can be searched for in it.
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\I.html");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportTemplate", "Templates\\P.html");
    // Each document leaves one mark holding its order number, {I:...} for an invoice and {P:...}
    // for a packing list, so counting the marks counts the documents of each kind.
    WriteWholeFile(GetProgramFilePath("Templates/I.html"), "<p>{I:[%ORD_NUM%]}</p>");
    WriteWholeFile(GetProgramFilePath("Templates/P.html"), "<p>{P:[%ORD_NUM%]}</p>");
    CloseRegistryStore();
    CFakeTools tools;
    ScopedEnv jobs("JOBS", Home() + "jobs.txt");
    tools.Add("fakepdf", "cp \"$1\" \"$2\"\n");
    tools.Add("lpstat", "echo Office\n");
    // The document is the fourth argument of lp. Its text is appended and followed by one <JOB>,
    // so the file keeps the documents of all jobs in order and tells two documents in one job from
    // two jobs.
    tools.Add("lp", "cat \"$4\" >> \"$JOBS\"; echo '<JOB>' >> \"$JOBS\"\n");
    // Written with ">" to a file of its own: it holds the last opened document only, and never
    // mixes with the printed ones.
    tools.Add("xdg-open", "cat \"$1\" > \"$JOBS.open\"\n");
    HANDLE child = StartChild("PrintCommandsTest.ChildPrints", "print", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(PrintCommandsTest, ChildPrints) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    const std::string jobsFile = std::string(home) + "jobs.txt";
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    // The main window runs as a modal dialog inside InitInstance, so the whole test happens in
    // this hook. The flag is set before any command runs, because a dialog opened by a command
    // would enter the hook again.
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        window->m_bPrintInvoiceAndPackList = false;
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        CDatabaseConnection db;
        // Gives the sequence numbers from 1 to 20 whose column is 1. A column name cannot be bound
        // as a parameter, so it is joined into the SQL; the callers pass fixed names. The copies
        // made further down start at 1001 and stay outside this range.
        auto marked = [&](const char* column) {
            std::set<long> seqs;
            CString ids;
            for (long seq = 1; seq <= 20; ++seq)
                if (QueryBoundLong(db,
                                   CString("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq = ? AND ") + column + " = 1",
                                   {BoundLong(seq)}) > 0)
                    seqs.insert(seq);
            return seqs;
        };
        // The item data of a row is a pointer to its order data. The sequence numbers are copied
        // out of it below, and later steps find the orders by number, not by a kept pointer or
        // row.
        auto row = [&](int i) { return reinterpret_cast<COrderRowData*>(list.GetItemData(i)); };

        // Nothing ticked: the window asks for an order and prints nothing.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, FALSE);
        window->RunCommand(1013);
        ASSERT_EQ(boxes.GetSize(), 1);
        EXPECT_STREQ(boxes[0], "Please select an order first");
        // The fake lp creates this file with its first job, so a missing file means that nothing
        // was printed.
        EXPECT_FALSE(PathFileExists(jobsFile.c_str()));

        // Two ticked orders: one job of their invoices, both marked and no other.
        const long first = row(0)->m_nOrderSeq, third = row(2)->m_nOrderSeq;
        CString firstNum, thirdNum;
        QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(first)}, firstNum);
        QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(third)}, thirdNum);
        list.SetCheck(0, TRUE);
        list.SetCheck(2, TRUE);
        window->RunCommand(1013);
        std::string printed = PathFileExists(jobsFile.c_str()) ? ReadWholeFile(jobsFile.c_str()) : std::string();
        // One <JOB> with two invoice marks: both orders went to the printer in a single call of
        // lp.
        EXPECT_EQ(Count(printed, "<JOB>"), 1) << printed;
        EXPECT_EQ(Count(printed, "{I:"), 2) << printed;
        EXPECT_NE(printed.find("{I:" + std::string(firstNum) + "}"), std::string::npos) << printed;
        EXPECT_NE(printed.find("{I:" + std::string(thirdNum) + "}"), std::string::npos) << printed;
        EXPECT_EQ(Count(printed, "{P:"), 0) << printed;
        EXPECT_EQ(marked("nInvoiceStatus"), (std::set<long>{first, third}));
        EXPECT_TRUE(marked("nPackingListStatus").empty());

        // Preview of their packing lists: the file is opened, not printed, and nothing is marked.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetCheck(i, row(i)->m_nOrderSeq == first || row(i)->m_nOrderSeq == third);
        window->RunCommand(32802);
        // The jobs file is compared as a whole with the text read after the printing, so even an
        // empty extra job would be noticed by its <JOB>.
        EXPECT_EQ(ReadWholeFile(jobsFile.c_str()), printed) << "a preview sends nothing to the printer";
        const std::string opened =
            PathFileExists((jobsFile + ".open").c_str()) ? ReadWholeFile((jobsFile + ".open").c_str()) : "";
        EXPECT_EQ(Count(opened, "{P:"), 2) << opened;
        EXPECT_TRUE(marked("nPackingListStatus").empty());

        // Printing both documents at once: the packing lists print and are marked too.
        window->m_bPrintInvoiceAndPackList = true;
        window->RunCommand(1015);
        printed = ReadWholeFile(jobsFile.c_str());
        // The jobs file is never emptied, so the counts are totals: 0 + 2 packing lists, and 2 + 2
        // invoices, as the invoices of the same two orders are printed a second time.
        EXPECT_EQ(Count(printed, "{P:"), 2) << printed;
        EXPECT_EQ(Count(printed, "{I:"), 4) << printed;
        EXPECT_EQ(marked("nPackingListStatus"), (std::set<long>{first, third}));
        // The list of boxes has not been cleared since the start. Its one entry is still the
        // request to select an order, so none of the later commands showed a message.
        EXPECT_EQ(boxes.GetSize(), 1) << boxes[boxes.GetSize() - 1].GetString();

        // More than 10,000 ticked orders: printing and previewing refuse them; 10,000 preview.
        // Copies of a listed order, numbered on.
        CString copy;
        copy.Format("CREATE TABLE TCopy AS SELECT * FROM TOrder WHERE nOrderSeq = %ld", first);
        ASSERT_TRUE(db.ExecuteSQL(copy));
        // Each pass doubles the table: 1 row becomes 2 to the power of 14, or 16384, which is more
        // than the 9995 kept by the next step.
        for (int i = 0; i < 14; ++i) ASSERT_TRUE(db.ExecuteSQL("INSERT INTO TCopy SELECT * FROM TCopy"));
        // The order of the statements matters. The copies are cut to rowids 1 to 9995, then
        // numbered from them (rowid 1 becomes order 1001 and "N1"), and only then inserted. ID is
        // cleared because every copy carries the same one.
        for (const char* sql :
             {"DELETE FROM TCopy WHERE rowid > 9995",
              "UPDATE TCopy SET ID = NULL, nOrderSeq = rowid + 1000, sSalesNum = 'N' || rowid, sOrderID = 'N' "
              "|| rowid, nInvoiceStatus = 0, nPackingListStatus = 0",
              "INSERT INTO TOrder SELECT * FROM TCopy", "DROP TABLE TCopy"})
            ASSERT_TRUE(db.ExecuteSQL(sql)) << sql;
        // The copies were written straight to the database, so the list has to be read again. The
        // 9995 copies and the 6 demo orders listed make 10001, one more than the limit.
        window->QueryOrderList();
        ASSERT_EQ(list.GetItemCount(), 10001);
        window->TickAllOrders();
        boxes.RemoveAll();
        const std::string jobsBefore = ReadWholeFile(jobsFile.c_str());
        // Removes the file of the earlier preview, so that finding one after the refused commands
        // would prove a new preview.
        unlink((jobsFile + ".open").c_str());
        for (UINT command : {1013u, 32801u}) window->RunCommand(command);
        ASSERT_EQ(boxes.GetSize(), 2);
        for (const CString& box : boxes)
            EXPECT_STREQ(box, "You have too many orders selected. The maximum that can be processed at once is 10000");
        EXPECT_EQ(ReadWholeFile(jobsFile.c_str()), jobsBefore);
        EXPECT_FALSE(PathFileExists((jobsFile + ".open").c_str()));
        // One tick less leaves 10000, the largest number still accepted; with the combined
        // printing off, the preview is expected to hold one invoice for each.
        list.SetCheck(0, FALSE);
        window->m_bPrintInvoiceAndPackList = false;
        window->RunCommand(32801);
        EXPECT_EQ(boxes.GetSize(), 2);
        EXPECT_EQ(Count(ReadWholeFile((jobsFile + ".open").c_str()), "{I:"), 10000);
        // Closing the window ends its modal run and lets InitInstance return to the test.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    // Without this check the test would pass if the main window never opened, since all the other
    // checks sit in the hook.
    EXPECT_TRUE(driven);
}

// The picking list for one supplier: the main window gives the Enter Supplier dialog's Find the supplier
// manager, in which the user chooses among the live suppliers matching the typed text.
TEST_F(PrintCommandsTest, PickingListSupplierIsChosenInTheSupplierManager) {
    MakeSiteWithOrders(Home());
    {
        // The block closes this connection before the child starts on the same database.
        CDatabaseConnection db;
        long seq = 20;
        // All three names match the typed "SUP", so only the state can keep SUP-OLD out of the
        // supplier manager. The first element names std::pair and the braces after it take their
        // type from it.
        for (const auto& [id, state] : {std::pair{"SUP-1", 0L}, {"SUP-2", 0L}, {"SUP-OLD", 1L}})
            ASSERT_TRUE(ExecuteBound(db,
                                     "INSERT INTO TCustomer (nCustSeq, sBuyerID, nType, nState) VALUES (?, ?, 2, ?)",
                                     {BoundLong(seq++), BoundText(id), BoundLong(state)}));
    }
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 5);
    CloseRegistryStore();
    CFakeTools tools;
    // Opening the finished list succeeds without starting a viewer.
    tools.Add("xdg-open", "true\n");
    HANDLE child = StartChild("PrintCommandsTest.ChildChoosesASupplier", "supplier", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(PrintCommandsTest, ChildChoosesASupplier) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    // MB_YESNO is 4, and the icon bits do not disturb the test: a question box with Yes and No has
    // type 0x24, and 0x24 & 4 is 4, which answers Yes.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & MB_YESNO) == MB_YESNO ? IDYES : IDOK; });
    bool driven = false;
    CStringArray listed;
    // The calls of this hook nest: the command run for the main window opens the Enter Supplier
    // dialog, whose Find button opens the supplier manager. Each inner dialog is answered and
    // closed before the click that opened it returns.
    SetModalDialogHook([&](CDialog& dialog) {
        if (dynamic_cast<CAssistantMessage*>(&dialog)) return ClickDlgButton(&dialog, IDOK);
        if (auto* manager = dynamic_cast<CCustomerManager*>(&dialog)) {
            // The names are only gathered here and compared after the program has ended.
            for (int i = 0; i < manager->m_list.GetItemCount(); ++i) listed.Add(manager->m_list.GetItemText(i, 0));
            for (int i = 0; i < manager->m_list.GetItemCount(); ++i)
                if (manager->m_list.GetItemText(i, 0) == "SUP-2") SelectListItem(manager, IDC_CM_LIST, i);
            PumpMessages();
            return ClickDlgButton(manager, IDOK);
        }
        if (dynamic_cast<CEnterSupplier*>(&dialog)) {
            TypeDlgItemText(&dialog, IDC_ES_SUPPLIER, "SUP");
            ClickDlgButton(&dialog, IDC_ES_FIND);
            // The click on Find returns after the manager has closed, so the field must already
            // hold the chosen supplier in place of the typed "SUP".
            EXPECT_EQ(dialog.GetDlgItemTextString(IDC_ES_SUPPLIER), "SUP-2");
            return ClickDlgButton(&dialog, IDOK);
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        window->m_bPickingListSelectSupplier = true;
        for (int i = 0; i < window->m_lstOrders.GetItemCount(); ++i) window->m_lstOrders.SetCheck(i, i == 0);
        window->RunCommand(32837);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    ASSERT_GE(boxes.GetSize(), 1);
    EXPECT_EQ(boxes[0], "Do you want to produce a Picking List for a specific supplier?");
    ASSERT_EQ(listed.GetSize(), 2);
    EXPECT_NE(listed[0], listed[1]);
    // The order of the rows is left open: two different names, each either SUP-1 or SUP-2, mean
    // that both are listed once and SUP-OLD is not.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(listed[i] == "SUP-1" || listed[i] == "SUP-2") << listed[i].GetString();
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLO", "LastSupplier", ""), "SUP-2");
}

// The batch run's documents through the shipped templates and the real converter: the PDF on lp holds the
// accented names, the pound total and every SKU of an 80-line order on its invoice and its packing list.
TEST_F(PrintCommandsTest, BatchRunPrintsRealPdfsOfTheShippedTemplates) {
    if (!PathFileExists("/usr/bin/wkhtmltopdf") || !PathFileExists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "wkhtmltopdf or poppler-utils is not installed";
    EnableCrossProcessWindows();
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        // A statement that fails is named by its text; the ASSERT leaves the lambda only, not the
        // test.
        auto run = [&](const char* sql, const CDBParams& params = {}) {
            ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
        };
        // With the demo orders gone, B-1 is the only order the filter can find, and the count at
        // the end must be exactly 1.
        run("DELETE FROM TOrderLine");
        run("DELETE FROM TOrder");
        // The cells both documents share. Each adds its own last cells and closes the row: the
        // invoice a price and a total, the packing list the quantity again, so no amount comes
        // from its lines.
        const char* lines = "<tr><td>[%ITEM_QTY%]</td><td>[%ITEM_ID%]</td><td>[%ITEM_SKU%]</td><td>[%ITEM_TITLE%]</td>";
        run("INSERT INTO TText (ID, sField, sValue, sDesc, nType, nCheckOp, sCheckField, sCheckValue) VALUES (1001, "
            "'[%INVOICE_ORDER_LINES%]', ?, 'd', 0, 0, '', '')",
            {BoundText(CString(lines) +
                       "<td align=right>[%ITEM_PRICE%]</td><td align=right>[%ITEM_TOTAL%]</td></tr>")});
        run("INSERT INTO TText (ID, sField, sValue, sDesc, nType, nCheckOp, sCheckField, sCheckValue) VALUES (1002, "
            "'[%PACKING_LIST_ORDER_LINES%]', ?, 'd', 0, 0, '', '')",
            {BoundText(CString(lines) + "<td>[%ITEM_QTY%]</td></tr>")});
        run("INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sCountry) VALUES (90, ?, ?, 'Germany')",
            {BoundText("Zoë Müller"), BoundText("Straße 5")});
        // Customer 90 is both the invoice and the delivery address, so the accented name is
        // expected on both documents. The total of 400 is 80 lines at 5 each.
        run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, dGrandTotal, dSubTotal, "
            "nShippedStatus, nState) VALUES (1, 'B-1', 90, 90, '£', 400, 400, 0, 0)");
        for (long n = 1; n <= 80; ++n) {
            CString sku;
            // Three digits keep any SKU from being part of another: a search for "SKU-1" would
            // also succeed on "SKU-10", while "SKU-001" matches only itself.
            sku.Format("SKU-%03ld", n);
            run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped, "
                "nLineType) VALUES (1, ?, ?, 'Boxed item', 1, 5, 5, 1, 0)",
                {BoundLong(n), BoundText(sku)});
        }
    }
    for (const char* name : {"Templates/InvoiceStandard.html", "Templates/PackingListStandard.html",
                             "tarvelloprint.css", "tarvelloextra.css", "blank.gif"})
        WriteWholeFile(GetProgramFilePath(name), ReadWholeFile(GetResourceFolder() + name));
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL7",
                    "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 0");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName7", "Open");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "wkhtmltopdf -q <FileName> <OutputFileName>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\InvoiceStandard.html");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportTemplate",
                    "Templates\\PackingListStandard.html");
    CFakeTools tools;
    const CString kept = CString(TVLO_TEST_OUTPUT_DIR) + "/BatchPrintedDocuments";
    ScopedEnv keep("KEPT", kept);
    // wkhtmltopdf is built on Qt, which with this setting needs no display.
    ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    // The fake lp numbers its jobs by whether "-1.pdf" exists, so a file left by an earlier run
    // would turn the first job into "-2.pdf".
    unlink(kept + "-1.pdf");
    unlink(kept + "-2.pdf");
    tools.Add("lpstat", "echo Office\n");
    tools.Add("lp", "n=1; [ -f \"$KEPT-1.pdf\" ] && n=2; cp \"$4\" \"$KEPT-$n.pdf\"\n");
    CMemoryListBox box;
    EXPECT_EQ(RunBatchProgram(box.GetSafeHwnd(), {"-F", "Open", "-P", "-D", "-Q"}), 0u);
    for (const char* job : {"-1.pdf", "-2.pdf"}) {
        ASSERT_TRUE(PathFileExists(kept + job)) << job;
        // The "-" sends the text to standard output, where CommandOutput reads it; UTF-8 matches
        // the encoding of the names compared below.
        const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + std::string(kept) + job + "' -");
        for (const char* expected : {"Zoë Müller", "Straße 5", "B-1"})
            EXPECT_NE(text.find(expected), std::string::npos) << job << ": " << expected;
        // The invoice comes first and shows the total; the packing list shows no prices.
        EXPECT_EQ(text.find("£400.00") != std::string::npos, job == std::string("-1.pdf")) << job;
        // Looking for every SKU, not just the first and last, shows that no line is lost where the
        // table runs over to a new page.
        for (long n = 1; n <= 80; ++n) {
            char sku[16];
            snprintf(sku, sizeof sku, "SKU-%03ld", n);
            EXPECT_NE(text.find(sku), std::string::npos) << job << ": " << sku;
        }
        // Draws the first page as a picture beside the PDF, its name taken without the 4
        // characters of ".pdf". The tool is optional, and the text checks do not depend on it.
        if (PathFileExists("/usr/bin/pdftoppm")) {
            const std::string pdf = std::string(kept) + job;
            const std::string picture =
                "pdftoppm -png -r 50 -f 1 -l 1 '" + pdf + "' '" + pdf.substr(0, pdf.size() - 4) + "'";
            EXPECT_EQ(system(picture.c_str()), 0);
        }
    }
    CDatabaseConnection conn;
    EXPECT_EQ(
        QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder WHERE nInvoiceStatus = 1 AND nPackingListStatus = 1", {}), 1);
}

}  // namespace
