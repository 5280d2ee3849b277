// ProduceReport on both engines with a stand-in converter and printer: copies
// in rounds, batches sent every n documents, label sheets, refunds, previews,
// margins, printed marks that follow the print, and no printer at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeTools.h"
#include "SiteEngines.h"
#include "commands/MailingListReport.h"
#include "commands/ProduceReport.h"
#include "core/AssistantMessage.h"
#include "core/BrowserPageSetup.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "email/MailingListPrinting.h"
#include "platform/ClassicNumbers.h"
#include "platform/File.h"

namespace {

class ProduceReportTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        m_printed = m_tools.File("printed.txt");
        setenv("PRINTED", m_printed.GetString(), 1);
        // The converter keeps the HTML as the "PDF"; lp appends each job to one file.
        m_tools.Add("fakepdf", "cp \"$1\" \"$2\"\n");
        Printers("echo Office\n");
        m_tools.Add("lp", "cat \"$4\" >> \"$PRINTED\"; echo '<JOB>' >> \"$PRINTED\"\n");
        m_tools.Add("xdg-open", "echo \"$1\" >> \"$PRINTED.open\"\n");
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
        SetAssistantBatchMode(true);
    }
    void TearDown() override {
        unsetenv("PRINTED");
        SiteEngineTest::TearDown();
    }
    void Printers(const char* body) { m_tools.Add("lpstat", body); }
    void Run(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    // Orders 1 to count ("A1" ...), each with a customer and one line; order type 1 is a refund.
    void SetUpOrders(int count, long refundSeq = 0) {
        OpenSite();
        Run("INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sCountry) VALUES (1, 'Zoë Müller', 'Straße 5', "
            "'UK')");
        for (long n = 1; n <= count; ++n) {
            CString number;
            number.Format("A%ld", n);
            Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, nOrderType, "
                "nInvoiceStatus, nPackingListStatus) VALUES (?, ?, 1, 1, '£', ?, 0, 0)",
                {BoundLong(n), BoundText(number), BoundLong(n == refundSeq ? 1 : 0)});
            Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped) "
                "VALUES (?, ?, 'MUG-1', 'Mug', 1, 5, 5, 1)",
                {BoundLong(n), BoundLong(n)});
        }
    }
    // A template of the program folder used by a document's options.
    void Template(const char* section, const char* text, const char* name) {
        WriteWholeFile(GetProgramFilePath(CString("Templates/") + name), text);
        m_reg.WriteString(REG_PRODUCT_TVLO, section, "ReportTemplate", CString("Templates\\") + name);
    }
    // The printed jobs, each as the document markers it holds ("I:A1 P:A1 ...").
    std::vector<std::string> Jobs() {
        std::string all = PathFileExists(m_printed) ? ReadWholeFile(m_printed) : std::string();
        std::vector<std::string> jobs;
        for (size_t start = 0, end; (end = all.find("<JOB>", start)) != std::string::npos; start = end + 6) {
            std::string job = all.substr(start, end - start), markers;
            for (size_t p = job.find('{'); p != std::string::npos; p = job.find('{', p + 1))
                markers += (markers.empty() ? "" : " ") + job.substr(p + 1, job.find('}', p) - p - 1);
            jobs.push_back(markers);
        }
        return jobs;
    }
    long Status(long seq, const char* column) {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, CString("SELECT ") + column + " FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)});
    }
    CString PrintDate(long seq) {
        CDatabaseConnection conn;
        CString value;
        QueryBound(conn, "SELECT sInvoicePrintDate FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, value);
        return value;
    }
    CReportOutcome Produce(const char* ids, bool invoice, bool packing, long kind = 1) {
        CReportRequest request;
        request.kind = kind;
        request.orderIds = ids;
        request.invoice = invoice;
        request.packingList = packing;
        request.batchRun = true;
        return ProduceReport(request);
    }
    // A line of order 1; with a product, the product of its supplier.
    void SupplierLine(long line, const CString& sku, long product, const char* supplier) {
        Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped, "
            "nProductSeq) VALUES (1, ?, ?, 'Item', 1, 1, 1, 1, ?)",
            {BoundLong(line), BoundText(sku), BoundLong(product)});
        if (product)
            Run("INSERT INTO TProductMain (nID, sSKU, sSupplier, nState) VALUES (?, ?, ?, 0)",
                {BoundLong(product), BoundText(sku), BoundText(supplier)});
    }
    // Order 1's purchase orders, one for each supplier of its lines.
    CReportOutcome ProducePurchaseOrdersBySupplier() {
        Template("\\Purchase Order Options", "<p>{[%ORD_NUM%] [%ITEM_SKU1%] [%ITEM_SKU2%]}</p>", "PO.html");
        m_reg.WriteBool(REG_PRODUCT_TVLO, "\\Purchase Order Options", "ReportsUseSuppliers", true);
        CReportRequest request;
        request.orderIds = "1";
        request.purchaseOrder = true;
        request.batchRun = true;
        return ProduceReport(request);
    }
    CFakeTools m_tools;
    CRegistryKey m_reg;
    CString m_printed;
};

TEST_P(ProduceReportTest, CopiesComeInRoundsAndMarksFollowThePrint) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(3, 2);
    Template("\\Invoice Options", "<p>{I:[%ORD_NUM%]}</p>", "I.html");
    Template("\\Packing List Options", "<p>{P:[%ORD_NUM%]}</p>", "P.html");
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsCopiesToPrint", 2);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportsCopiesToPrint", 2);
    CReportOutcome outcome = Produce("3, 1", true, true);
    EXPECT_TRUE(outcome.found);
    EXPECT_TRUE(outcome.printed);
    EXPECT_TRUE(outcome.changed);
    // In the selection's order; the refund's invoice says Refund.
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"P:A3 I:A3 P:A3 I:A3 P:A1 I:A1 P:A1 I:A1"}))
        << ReadWholeFile(m_printed);
    EXPECT_EQ(Status(1, "nInvoiceStatus"), 1);
    EXPECT_EQ(Status(3, "nPackingListStatus"), 1);
    EXPECT_EQ(Status(2, "nInvoiceStatus"), 0);
    EXPECT_EQ(PrintDate(1).GetLength(), 16) << PrintDate(1).GetString();

    // Reverse order and "only print if not already printed" on the invoice options.
    DeleteFile(m_printed);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsCopiesToPrint", 1);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsReversePrint", true);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\Invoice Options", "PrintIfNotPrinted", true);
    Produce("1,2,3", true, false);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"I:A2"}));
    // Nothing left to print.
    DeleteFile(m_printed);
    EXPECT_FALSE(Produce("1,2,3", true, false).found);
    EXPECT_TRUE(Jobs().empty());
    EXPECT_FALSE(Produce("", true, false).found);
    EXPECT_FALSE(Produce("1; DELETE FROM TOrder", true, false).found);
    EXPECT_EQ(Status(3, "nInvoiceStatus"), 1);
}

TEST_P(ProduceReportTest, BatchesLabelSheetsAndRefunds) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(5, 4);
    Template("\\Invoice Options", "<p>{[%ORD_NUM%] Invoice}</p>", "I.html");
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsOutputToPrinterEnabled", true);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsOutputToPrinter", 2);
    CReportOutcome outcome = Produce("1,2,3,4,5", true, false);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"A1 Invoice A2 Invoice", "A3 Invoice A4 Refund", "A5 Invoice"}));
    EXPECT_EQ(outcome.outputFile.Right(8), "002.html") << outcome.outputFile.GetString();
    for (long n = 1; n <= 5; ++n) EXPECT_EQ(Status(n, "nInvoiceStatus"), 1) << n;

    // Three labels a sheet: the second sheet's unused label is removed.
    DeleteFile(m_printed);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsOutputToPrinterEnabled", false);
    Template("\\Invoice Options",
             "#NX#3#<tr><td>{[%ORD_NUM#1#%]}</td><td>{[%ORD_NUM#2#%]}</td><td>{[%ORD_NUM#3#%]}x</td></tr>", "L.html");
    Produce("1,2,3,4,5", true, false);
    ASSERT_EQ(Jobs(), (std::vector<std::string>{"A1 A2 A3 A4 A5 "}));
    std::string job = ReadWholeFile(m_printed);
    EXPECT_NE(job.find("<td>{A4}</td><td>{A5}</td><td>{}x</td>"), std::string::npos) << job;
    EXPECT_EQ(job.find("#NX#"), std::string::npos);
    EXPECT_EQ(job.find("#%]"), std::string::npos);
}

TEST_P(ProduceReportTest, PreviewsAndFailedPrintsMarkNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(2);
    Template("\\Invoice Options", "<p>{[%ORD_NUM%]}</p>", "I.html");
    CReportOutcome preview = Produce("1,2", true, false, 2);
    EXPECT_TRUE(preview.printed);
    EXPECT_TRUE(Jobs().empty());
    EXPECT_EQ(ReadWholeFile(m_printed + ".open"), std::string(preview.outputFile) + "\n");
    EXPECT_EQ(Status(1, "nInvoiceStatus"), 0);

    // No printer: the log says so (a batch run shows no box) and no order is marked.
    theLog.SetLogToFile(1);
    Printers("exit 0\n");
    const size_t shown = boxes.size();
    CReportOutcome none = Produce("1,2", true, false);
    EXPECT_TRUE(none.found);
    EXPECT_FALSE(none.printed);
    EXPECT_FALSE(none.changed);
    EXPECT_EQ(boxes.size(), shown) << boxes.back().GetString();
    EXPECT_NE(
        ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)).find("There is no printer set up on this computer."),
        std::string::npos);
    EXPECT_EQ(Status(1, "nInvoiceStatus"), 0);
    EXPECT_EQ(Status(2, "nInvoiceStatus"), 0);
    // A converter that fails: the same.
    Printers("echo Office\n");
    m_tools.Add("fakepdf", "exit 1\n");
    EXPECT_FALSE(Produce("1,2", true, false).printed);
    EXPECT_EQ(Status(1, "nInvoiceStatus"), 0);
    EXPECT_TRUE(Jobs().empty());
}

TEST_P(ProduceReportTest, MarginsOfTheDocumentReachTheConverterOnly) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(1);
    CPageSetupValues setup;
    setup.m_strUser[PAGE_SETUP_MARGIN_TOP] = "0.750000";
    SwapBrowserPageSetup(setup);
    setenv("ARGS", m_tools.File("args.txt").GetString(), 1);
    m_tools.Add("wkhtmltopdf",
                "printf '%s\\n' \"$@\" > \"$ARGS\"; for a; do last2=$last; last=$a; done; cp \"$last2\" \"$last\"\n");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "wkhtmltopdf <FileName> <OutputFileName>");
    Template("\\Invoice Options", "#CM#10#12.5#5#5#<p>{[%ORD_NUM%]}</p>", "I.html");
    EXPECT_TRUE(Produce("1", true, false).printed);
    std::string args = ReadWholeFile(m_tools.File("args.txt"));
    EXPECT_EQ(
        args.find("--margin-top\n10.00mm\n--margin-bottom\n12.50mm\n--margin-left\n5.00mm\n--margin-right\n5.00mm\n"),
        0u)
        << args;
    EXPECT_EQ(ReadWholeFile(m_printed).find("#CM#"), std::string::npos);
    // The user's page setup is back after the print.
    EXPECT_EQ(ReadBrowserPageSetup().m_strUser[PAGE_SETUP_MARGIN_TOP], "0.750000");
    unsetenv("ARGS");
}

TEST_P(ProduceReportTest, PurchaseOrdersOnePerSupplierOfTheLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(1);
    Run("DELETE FROM TOrderLine");
    const struct {
        long line;
        const char* sku;
        long product;
        const char* supplier;
    } lines[] = {
        {1, "MUG-1", 1, "Acme"}, {2, "TEA-1", 2, "O'Brien \\ Co"}, {3, "MUG-2", 3, "Acme"}, {4, "BOX-1", 0, ""}};
    for (const auto& l : lines) SupplierLine(l.line, l.sku, l.product, l.supplier);
    EXPECT_TRUE(ProducePurchaseOrdersBySupplier().printed);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"A1 MUG-1 MUG-2 A1 TEA-1  A1 BOX-1 "})) << ReadWholeFile(m_printed);
    EXPECT_EQ(Status(1, "nPurchaseOrderStatus"), 1);
}

// Supplier names with quotes, backslashes and ";" are data: each purchase
// order holds exactly the lines of its own supplier.
TEST_P(ProduceReportTest, PurchaseOrderSupplierNamesSelectOnlyTheirOwnLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(1);
    Run("DELETE FROM TOrderLine");
    const char* suppliers[] = {"O'Brien \\'; DELETE FROM TOrderLine; --", "O'Brien \\", "O\\'Brien", "O''Brien",
                               "a\\\\b;\"c\"", "Who? Me?", "#1/2/2024# %s [x]", "{fn x}"};
    std::string expected;
    for (long n = 1; n <= 8; ++n) {
        const CString sku = FormatClassic("SKU-%ld", n);
        SupplierLine(n, sku, n, suppliers[n - 1]);
        expected += (n > 1 ? " A1 " : "A1 ") + sku.str() + " ";
    }
    EXPECT_TRUE(ProducePurchaseOrdersBySupplier().printed);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{expected})) << ReadWholeFile(m_printed);
    CDatabaseConnection conn;
    EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrderLine", {}), 8);
}

TEST_P(ProduceReportTest, MailingListLabelsOnAveryPaperPrintOneByOne) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(2);
    Template("\\Mailing List Options", "#PT#<p>{[%INV_CUST_NAME%]}</p>", "Avery.html");
    CReportOutcome outcome = Produce("1,2", false, false, 11);
    // Avery paper sends every label at once; mailing-list entries are never marked.
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Zoë Müller", "Zoë Müller"}));
    EXPECT_EQ(ReadWholeFile(m_printed).find("#PT#"), std::string::npos);
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(Status(1, "nInvoiceStatus"), 0);
}

TEST_P(ProduceReportTest, LineModeFollowsTheTickedLinesOfTheList) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(3);
    Run("DELETE FROM TOrderLine");
    const struct {
        long order, line;
        const char* sku;
    } lines[] = {{1, 11, "A-1"}, {1, 12, "A-2"}, {2, 21, "B-1"}, {3, 31, "C-1"}, {3, 32, "C-2"}};
    for (const auto& l : lines)
        Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped) "
            "VALUES (?, ?, ?, 'Item', 1, 1, 1, 1)",
            {BoundLong(l.order), BoundLong(l.line), BoundText(l.sku)});
    Template("\\Packing List Options", "<p>{P:[%ORD_NUM%] [%ITEM_SKU1%] [%ITEM_SKU2%]}</p>", "P.html");
    Template("\\Invoice Options", "<p>{I:[%ORD_NUM%] [%ITEM_SKU1%] [%ITEM_SKU2%]}</p>", "I.html");
    CReportRequest request;
    request.orderIds = "1,3,2";    // the orders as the list first shows them
    request.lineIds = "32,12,21";  // sorted by SKU descending, C-2 first; A-1 and C-1 not ticked
    request.packingList = true;
    request.batchRun = true;
    EXPECT_TRUE(ProduceReport(request).printed);
    // Packing lists show the ticked lines only, in the order of each order's first ticked line.
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"P:A3 C-2  P:A1 A-2  P:A2 B-1 "})) << ReadWholeFile(m_printed);
    {
        // The lines carry the numbering, the unticked ones 0.
        CDatabaseConnection conn;
        const long expected[][2] = {{32, 1}, {12, 2}, {21, 3}, {11, 0}, {31, 0}};
        for (const auto& e : expected)
            EXPECT_EQ(
                QueryBoundLong(conn, "SELECT nPrintOrder FROM TOrderLine WHERE nOrderLineSeq = ?", {BoundLong(e[0])}),
                e[1])
                << e[0];
    }
    // Reversed, the last ticked line leads; an invoice always shows every line.
    DeleteFile(m_printed);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsReversePrint", true);
    request.packingList = false;
    request.invoice = true;
    request.lineIds = "32,12,31,21";
    EXPECT_TRUE(ProduceReport(request).printed);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"I:A2 B-1  I:A3 C-1 C-2 I:A1 A-1 A-2"})) << ReadWholeFile(m_printed);
    // Line ids that are not whole numbers print nothing.
    DeleteFile(m_printed);
    request.lineIds = "32) OR (1=1";
    EXPECT_FALSE(ProduceReport(request).found);
    EXPECT_TRUE(Jobs().empty());
}

// The mailing-list print dialog's report: its own template, printed for a printer text (on the printer stored
// for the template, else the first) and opened for none; a condition of another form produces nothing.
TEST_P(ProduceReportTest, MailingListDialogReportTakesItsTemplateAndPrinter) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(3);
    Template("\\Mailing List Options", "<p>{options [%INV_CUST_NAME%]}</p>", "Avery.html");
    const CString own = GetProgramFilePath("Templates/ML_Envelope.html");
    WriteWholeFile(own, "<p>{envelope [%ORD_NUM%]}</p>");
    m_tools.Add("lp",
                "echo \"$2\" >> \"$PRINTED.printers\"; cat \"$4\" >> \"$PRINTED\"; echo '<JOB>' >> \"$PRINTED\"\n");
    InstallMailingListReport();

    EXPECT_TRUE(ProduceMailingListReport(" TOrder.nOrderSeq IN (1,3)", own, "Use Default Printer and Settings"));
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"envelope A1 envelope A3"}));
    EXPECT_EQ(ReadWholeFile(m_printed + ".printers"), "Office\n");
    EXPECT_FALSE(PathFileExists(m_printed + ".open"));

    // Pre&view: the output is opened, nothing printed.
    EXPECT_TRUE(ProduceMailingListReport(" TOrder.nOrderSeq IN (2)", own, ""));
    EXPECT_EQ(Jobs().size(), 1u);
    ASSERT_TRUE(PathFileExists(m_printed + ".open"));
    const std::string opened = ReadWholeFile(m_printed + ".open");
    EXPECT_NE(ReadWholeFile(opened.substr(0, opened.size() - 1).c_str()).find("{envelope A2}"), std::string::npos);

    for (const char* refused : {" TOrder.nOrderSeq IN (1) OR 1=1", "nOrderSeq IN (1)", " TOrder.nOrderSeq IN ()"})
        EXPECT_TRUE(ProduceMailingListReport(refused, own, "x")) << refused;
    EXPECT_EQ(Jobs().size(), 1u);
}

// The automation leaves out cancelled (8) and other statuses, prints 0, 1, 4 and 5, and numbers no print
// order; the main program prints every ticked order in the list's order and numbers them.
TEST_P(ProduceReportTest, TheAutomationPrintsOnlyShippableOrdersAndNumbersNone) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(6);
    const long statuses[] = {8, 1, 4, 0, 5, 3};
    for (long n = 1; n <= 6; ++n)
        Run("UPDATE TOrder SET nShippedStatus = ? WHERE nOrderSeq = ?", {BoundLong(statuses[n - 1]), BoundLong(n)});
    CString untouched = "nPrintOrder = 77";
    for (const char* table : {"TOrder", "TOrderLine"})
        Run(CString("UPDATE ") + table +
            " SET nPrintOrder = 77, nPrintOrder2 = 77, nPrintOrder3 = 77, nPrintOrder4 = 77, nPrintOrder5 = 77, "
            "nPrintOrder6 = 77");
    for (int c = 2; c <= 6; ++c) untouched.AppendFormat(" AND nPrintOrder%d = 77", c);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "", "ViewSortColumn", 3);
    Template("\\Invoice Options", "<p>{I:[%ORD_NUM%]}</p>", "I.html");
    auto printOrders = [&](const char* table) {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, CString("SELECT COUNT(*) FROM ") + table + " WHERE NOT (" + untouched + ")", {});
    };
    {
        CScopedProgramProfile profile(ProgramProfile::Automation);
        EXPECT_TRUE(Produce("6,5,4,3,2,1", true, false).printed);
        std::vector<std::string> jobs = Jobs();
        ASSERT_EQ(jobs.size(), 1u);
        // As the database returns them: no sort of the list's order.
        for (const char* kept : {"I:A2", "I:A3", "I:A4", "I:A5"})
            EXPECT_NE(jobs[0].find(kept), std::string::npos) << kept << " in " << jobs[0];
        for (const char* left : {"I:A1", "I:A6"}) EXPECT_EQ(jobs[0].find(left), std::string::npos) << left;
        EXPECT_EQ(printOrders("TOrder"), 0);
        // Line mode numbers no lines either.
        CReportRequest request;
        request.orderIds = "1,2";
        request.lineIds = "2,1";
        request.invoice = true;
        request.batchRun = true;
        DeleteFile(m_printed);
        EXPECT_TRUE(ProduceReport(request).printed);
        EXPECT_EQ(Jobs(), (std::vector<std::string>{"I:A2"}));
        EXPECT_EQ(printOrders("TOrderLine"), 0);
        // Only cancelled orders: nothing found.
        EXPECT_FALSE(Produce("1", true, false).found);
    }
    DeleteFile(m_printed);
    EXPECT_TRUE(Produce("6,5,4,3,2,1", true, false).printed);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"I:A6 I:A5 I:A4 I:A3 I:A2 I:A1"}));
    EXPECT_EQ(printOrders("TOrder"), 6);
}

// The caller's condition goes in parentheses, so its OR cannot bring a cancelled order back; an empty one
// gives the status test alone.
TEST_P(ProduceReportTest, TheShippedStatusConditionHoldsForAnyCallersCondition) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrders(3);
    Run("UPDATE TOrder SET nShippedStatus = 0");
    Run("UPDATE TOrder SET nShippedStatus = 8 WHERE nOrderSeq = 1");
    const CString status =
        "((TOrder.nShippedStatus = 0) OR (TOrder.nShippedStatus = 1) OR (TOrder.nShippedStatus = 4) OR "
        "(TOrder.nShippedStatus = 5))";
    EXPECT_EQ(WithShippedStatusCondition(""), status);
    EXPECT_EQ(WithShippedStatusCondition("  "), status);
    const struct {
        const char* condition;
        long count;
    } cases[] = {{"", 2}, {"TOrder.nOrderSeq = 1 OR TOrder.nOrderSeq = 2", 1}, {"TOrder.nOrderSeq IN (1,3)", 1}};
    CDatabaseConnection conn;
    for (const auto& c : cases)
        EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder WHERE " + WithShippedStatusCondition(c.condition),
                                 {}),
                  c.count)
            << c.condition;
    EXPECT_EQ(WithShippedStatusCondition("a = 1 OR b = 2"), "(a = 1 OR b = 2) AND " + status);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProduceReportTest, ALL_ENGINES, EngineName);

}  // namespace
