// The stock reports on both engines against whole expected files: totals per
// currency (two, none, eleven), supplier groups and page breaks, the supplier
// chosen and its placeholders, values that stay text, and printing and
// preview through the fake tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FakeTools.h"
#include "SiteEngines.h"
#include "commands/ReportSupplierChoice.h"
#include "commands/StockReport.h"
#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/BrowserPageSetup.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

// Each row gives the reorder level, stock and pack size with both switches. 10 less 3 is 7, which
// goes up to two packs of 5, so 10. Without current stock the level itself is ordered, and 7 still
// becomes 10. Without batches the figure stays 7. A pack size of 0 or -2 switches the rounding
// off, so 7 stays 7. The 5 for 2 less 5 and the 0 for 2 less 9 fit a truncating division plus one
// pack for a remainder: -3/5 is 0 plus 1, -7/5 is -1 plus 1.
TEST(StockToOrderTest, ReorderLevelLessStockInWholePacks) {
    struct Case {
        long reorder, stock, pack;
        bool useStock, batches;
        long expected;
    } cases[] = {
        {10, 3, 5, true, true, 10},  {2, 5, 5, true, true, 5},   {2, 9, 5, true, true, 0},
        {10, 3, 5, false, true, 10}, {7, 3, 5, false, true, 10}, {7, 3, 5, false, false, 7},
        {7, 3, 0, false, true, 7},   {7, 3, -2, false, true, 7}, {10, 3, 5, true, false, 7},
    };
    for (const Case& c : cases) {
        CStockReportOptions options;
        options.useCurrentStock = c.useStock;
        options.inBatchesOnReport = c.batches;
        EXPECT_EQ(StockToOrder(c.reorder, c.stock, c.pack, options), c.expected)
            << c.reorder << " " << c.stock << " " << c.pack << " " << c.useStock << c.batches;
    }
}

// Checks the mapping from a menu command to a filled request. 32851 prints the reorder report and
// 32854 only shows the valuation report. The test of the shipped templates steps through the same
// range by two, so renumbering the commands must keep both tests in line.
TEST(StockReportCommandTest, EightCommandsFourReports) {
    CStockReportRequest r;
    ASSERT_TRUE(StockReportCommand(32851, r));
    EXPECT_EQ(r.headerTemplate, "Templates\\ReorderStockReportHeader.html");
    EXPECT_EQ(r.condition, "nCurrentStock <= nReorderStockLvl AND bUpdateFromComponents = 0");
    EXPECT_TRUE(r.print);
    ASSERT_TRUE(StockReportCommand(32854, r));
    EXPECT_EQ(r.footerTemplate, "Templates\\StockValuationReportFooter.html");
    EXPECT_FALSE(r.print);
    EXPECT_EQ(r.sort, "sSKU");
    // The first id past the range must be refused through the return value, which is what a caller
    // has to test before using the request.
    EXPECT_FALSE(StockReportCommand(32855, r));
}

// Leaves the table open. The product rows go inside it and the footer closes it, so header and
// footer only make valid HTML together.
const char* kHeader = "<html><body><table>\n";
// One row of four totals followed by the closing tags. The row is repeated for each currency while
// the tail may appear only once per page, and that is why the row and the tail are told apart by
// the newline in the expected texts.
const char* kFooter =
    "<tr><td>[%PRODUCT_TOTAL_ITEMS%]</td><td>[%PRODUCT_TOTAL_VALUATION%]</td><td>[%PRODUCT_TOTAL_ITEMS_ORDERED%]</"
    "td><td>[%PRODUCT_TOTAL_ORDER_VALUE%]</td></tr>\n</table></body></html>\n";

// Runs each test once per engine on a site of its own. A test opens the site, writes small
// templates, inserts products and compares the generated file. SKUs, prices and currencies are
// kept short so that a whole report can be written out as the expected string.
class StockReportTest : public SiteEngineTest {
protected:
    // The supplier hook is set through a free function and outlives a test. It is cleared before
    // and after each one, because a lambda left behind would filter the next report and refer to
    // local variables of a finished test.
    void SetUp() override {
        SiteEngineTest::SetUp();
        SetAssistantBatchMode(true);
        SetReportSupplierHook(nullptr);
    }
    void TearDown() override {
        SetReportSupplierHook(nullptr);
        SiteEngineTest::TearDown();
    }
    // Each statement gets its own connection. The ASSERT leaves only this helper, not the calling
    // test, so a failed insert is recorded with its SQL and the test runs on with less data.
    void Run(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    // Filled by position in the tests, so the order of the fields matters: a new one belongs at
    // the end, with a default. The first five have none and are given in every test. A
    // stockControl of 0 or a state of 1 keeps the product out of the reports.
    struct Item {
        long id;
        const char* sku;
        const char* currency;
        long stock;
        double cost;
        long reorder = 0, pack = 0;
        const char* supplier = "";
        const char* notes = "";
        int stockControl = 1;
        long state = 0;
        const char* title = "T";
        const char* supplier2 = "";
    };
    // A product is two rows under one nID: quantities, cost and suppliers in TProductMain, title
    // and currency in TProductMinor. The third supplier is always empty and bUpdateFromComponents
    // always 0, which the reorder condition asks for.
    void Product(const Item& p) {
        Run("INSERT INTO TProductMain (nID, sSKU, dCostPrice, nCurrentStock, nReorderStockLvl, nStockPackSize, "
            "sSupplier, sSupplier2, sSupplier3, sNotes, bUseStockControl, nState, nOutOfStockLvl, "
            "bUpdateFromComponents) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, 0, 0)",
            {BoundLong(p.id), BoundText(p.sku), BoundDouble(p.cost), BoundLong(p.stock), BoundLong(p.reorder),
             BoundLong(p.pack), BoundText(p.supplier), BoundText(p.supplier2), BoundText(p.notes),
             BoundLong(p.stockControl), BoundLong(p.state)});
        Run("INSERT INTO TProductMinor (nID, sTitle, sCurrency, nState) VALUES (?, ?, ?, 0)",
            {BoundLong(p.id), BoundText(p.title), BoundText(p.currency)});
    }
    // Writes the three files that Report names in its request. They lie in the program folder, so
    // a test that needs other columns only passes another product row.
    void Templates(const std::string& product, const char* header = kHeader, const char* footer = kFooter) {
        ASSERT_TRUE(MakeFolders(GetProgramFilePath("Templates")));
        WriteWholeFile(GetProgramFilePath("Templates/H.html"), header);
        WriteWholeFile(GetProgramFilePath("Templates/P.html"), product);
        WriteWholeFile(GetProgramFilePath("Templates/F.html"), footer);
    }
    // Builds a report without printing it and returns its text. The request names the templates
    // with backslashes though they were written with forward slashes, so the builder has to
    // translate the path. The file must lie under _dwdBatchPrint in the program folder: Find has
    // to return 0, a match at the very start. A failed build gives an empty string, which then
    // fails the caller's comparison.
    std::string Report(const char* condition = "", CStockReportOptions options = {}) {
        CStockReportRequest request{"Templates\\H.html", "Templates\\P.html", "Templates\\F.html", "sSKU", condition,
                                    false};
        const CString file = BuildStockReport(request, options);
        EXPECT_FALSE(file.IsEmpty());
        EXPECT_EQ(file.Find(GetProgramFilePath("_dwdBatchPrint")), 0) << file;
        return file.IsEmpty() ? std::string() : ReadWholeFile(file);
    }
    // Moves on by one character after each hit, so overlapping matches count too: "aa" occurs
    // twice in "aaa".
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
        return n;
    }
    CRegistryKey m_reg;
};

// Works through the totals with default options, where stock is not subtracted and packs are
// filled. A1 has level 7 and pack 5, so 10 are ordered at 2.50, which is 25.00. The pound footer
// has stock 1 + 3 = 4 and value 1.00 + 7.50 = 8.50. B1 orders 1 at 4.00 in dollars. Products 4 and
// 5 would add 50 each if they slipped through.
TEST_P(StockReportTest, TwoCurrenciesEachGetTheirFooter) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    Templates(
        "<tr><td>[%PRODUCT_SKU%]</td><td>[%PRODUCT_NOTES%]</td><td>[%PRODUCT_STOCK_LEVEL%]</td><td>[%PRODUCT_COST_"
        "PRICE%]</td><td>[%PRODUCT_VALUATION%]</td><td>[%PRODUCT_STOCK_TO_REORDER%]</td><td>[%PRODUCT_PACK_REORDER_"
        "SIZE%]</td></tr>\n");
    // The empty SKU must come out as a non-breaking space while empty notes, as in A1, stay empty.
    // The pack size of 0 is shown as 1, and the angle brackets in the notes must be escaped.
    Product({1, "", "£", 1, 1.0, 0, 0, "", "n<1>"});
    Product({2, "A1", "£", 3, 2.5, 7, 5});
    Product({3, "B1", "$", 2, 4.0, 1, 0, "", "x"});
    Product({4, "C1", "£", 50, 1.0, 0, 0, "", "", 0});     // no stock control
    Product({5, "D1", "£", 50, 1.0, 0, 0, "", "", 1, 1});  // deleted
    // The footers follow the order in which the currencies first appear. The first copy ends
    // straight after its row, and only the last keeps the newline and the closing tags.
    const std::string expected =
        "<html><body><table>\n"
        "<tr><td>&nbsp;</td><td>n&lt;1&gt;</td><td>1</td><td>&#163;1.00</td><td>&#163;1.00</td><td>0</td><td>1</td></tr>\n"
        "<tr><td>A1</td><td></td><td>3</td><td>&#163;2.50</td><td>&#163;7.50</td><td>10</td><td>5</td></tr>\n"
        "<tr><td>B1</td><td>x</td><td>2</td><td>$4.00</td><td>$8.00</td><td>1</td><td>1</td></tr>\n"
        "<tr><td>4</td><td>&#163;8.50</td><td>10</td><td>&#163;25.00</td></tr>"
        "<tr><td>2</td><td>$8.00</td><td>1</td><td>$4.00</td></tr>\n</table></body></html>\n";
    EXPECT_EQ(Report(), expected);
    // A second run starts its totals afresh.
    EXPECT_EQ(Report(), expected);
    // The out-of-stock condition lists what it matches only.
    EXPECT_EQ(Count(Report("nCurrentStock <= 1"), "<tr><td>&nbsp;"), 1);
}

// The only product has no stock control, so no row is listed. The footer must still appear once,
// with zeros and no currency sign, since no product supplied one; otherwise the table of the
// header would stay open.
TEST_P(StockReportTest, NothingListedGivesHeaderAndZeroFooter) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    Templates("<tr><td>[%PRODUCT_SKU%]</td></tr>\n");
    Product({1, "A1", "£", 1, 1.0, 0, 0, "", "", 0});
    EXPECT_EQ(Report(), "<html><body><table>\n<tr><td>0</td><td>0.00</td><td>0</td><td>0.00</td></tr>\n"
                        "</table></body></html>\n");
}

TEST_P(StockReportTest, ElevenCurrenciesAllTotalled) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    Templates("<tr><td>[%PRODUCT_SKU%]</td></tr>\n");
    std::string footers;
    // The SKUs are padded to two digits so that sorting them as text keeps the order of insertion:
    // S02 comes before S10. The colon ends the currency, so C1:2.00 cannot be mistaken for a
    // currency C12. Product i has stock i + 1 at cost 1.00, so each footer has a different total.
    for (long i = 0; i < 11; ++i) {
        CString sku, currency;
        sku.Format("S%02ld", i);
        currency.Format("C%ld:", i);
        Product({i + 1, sku, currency, i + 1, 1.0});
        CString footer;
        footer.Format("<tr><td>%ld</td><td>C%ld:%ld.00</td><td>0</td><td>C%ld:0.00</td></tr>", i + 1, i, i + 1, i);
        footers += footer.GetString();
    }
    const std::string report = Report();
    // Searching for all eleven rows as one string proves their order and that nothing stands
    // between them. The tail must follow the last one directly.
    EXPECT_NE(report.find(footers + "\n</table></body></html>\n"), std::string::npos) << report;
    EXPECT_EQ(Count(report, "</table>"), 1);
}

// The suppliers are inserted out of order, and S1 has two products, so the sort by supplier and
// the SKU order within it both show: B and D, then A, then C.
TEST_P(StockReportTest, SupplierGroupsWithAndWithoutPageBreaks) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    Templates("<tr><td>[%PRODUCT_SKU%]</td></tr>\n");
    Product({1, "A", "£", 1, 1.0, 0, 0, "S2"});
    Product({2, "B", "£", 2, 1.0, 0, 0, "S1"});
    Product({3, "C", "£", 4, 1.0, 0, 0, "S3"});
    Product({4, "D", "£", 8, 1.0, 0, 0, "S1"});
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSortBy", 1);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSupplierPageBreak", 1);
    // Each page is a complete document with header and footer, and the break stands between pages
    // only, not after the last. The totals are carried on: 2 + 8 = 10, then 11 with A, then 15
    // with C.
    const std::string brk = std::string(GetHtmlPageBreak());
    // A footer between suppliers shows the totals so far.
    EXPECT_EQ(Report(), "<html><body><table>\n<tr><td>B</td></tr>\n<tr><td>D</td></tr>\n"
                        "<tr><td>10</td><td>&#163;10.00</td><td>0</td><td>&#163;0.00</td></tr>\n</table></body></html>\n" +
                            brk +
                            "<html><body><table>\n<tr><td>A</td></tr>\n"
                            "<tr><td>11</td><td>&#163;11.00</td><td>0</td><td>&#163;0.00</td></tr>\n</table></body></html>\n" +
                            brk +
                            "<html><body><table>\n<tr><td>C</td></tr>\n"
                            "<tr><td>15</td><td>&#163;15.00</td><td>0</td><td>&#163;0.00</td></tr>\n</table></body></html>\n");
    // Without breaks the order stays the same, but there is one header and one footer, whose 15 is
    // the last running total from above.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSupplierPageBreak", 0);
    EXPECT_EQ(Report(), "<html><body><table>\n<tr><td>B</td></tr>\n<tr><td>D</td></tr>\n<tr><td>A</td></tr>\n"
                        "<tr><td>C</td></tr>\n"
                        "<tr><td>15</td><td>&#163;15.00</td><td>0</td><td>&#163;0.00</td></tr>\n</table></body></html>\n");
    // Page breaks need the supplier sort.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSortBy", 0);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSupplierPageBreak", 1);
    EXPECT_EQ(Count(Report(), "new_page"), 0);
}

// Puts SQL and template markers into the supplier's ID, the customer's name and the product
// titles. They have to arrive in the report as escaped text, and the chosen supplier has to match
// as a plain value.
TEST_P(StockReportTest, ChosenSupplierIsBoundAndValuesNeverRun) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    Templates("<tr><td>[%PRODUCT_TITLE%]</td><td>[%SUPPLIER_NAME1%]</td><td>[%SUPPLIER_ADD1%]</td><td>[%SUPPLIER_TEL_"
              "NUM2%]</td><td>[%SUPPLIER_NAME3%]</td></tr>\n");
    // The quote would end a string literal if the name were pasted into the SQL. A bound value has
    // no such end, so the whole text is compared.
    const char* supplier = "O'Brien]; DROP TABLE TProductMain; --";
    // The address is 115 characters long, with spaces after the 60 s and after the 50 t. It is
    // expected to break at the first space, because the first two words together need 111
    // characters, and to keep " end" on the second line.
    const std::string street(60, 's');
    const std::string longLine = street + " " + std::string(50, 't') + " end";
    Run("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, sCompany, sAddress1, sPostCode, nType) VALUES (1, ?, "
        "'#!#<!>SELECT COUNT(*) FROM TCustomer#!#', 'A & B', ?, 'PC1', 2)",
        {BoundText(supplier), BoundText(longLine.c_str())});
    // A customer whose ID is empty is no supplier of products without one.
    Run("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, nType) VALUES (2, '', 'Buyer', 0)");
    // The chosen supplier is the second one of this product and the first one of the next, so a
    // filter on a single column would list only one of them.
    Product({1, "A1", "£", 1, 1.0, 0, 0, "OTHER", "", 1, 0, "#!#<!>SELECT COUNT(*) FROM TProductMain#!#", supplier});
    Product({2, "B1", "£", 1, 1.0, 0, 0, supplier, "", 1, 0, "<!>2*3", "NOPE"});
    std::vector<CString> questions;
    // Stands in for the dialog. Returning true means a supplier was chosen and its name is in the
    // second argument; false means all products. The questions are kept to show that one report
    // asks once.
    SetReportSupplierHook([&](const char* question, CString& chosen) {
        questions.emplace_back(question);
        chosen = supplier;
        return true;
    });
    const std::string report = Report();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Do you want to produce a report for a specific supplier?");
    // Both list the supplier; the values are text, never a query or a block.
    EXPECT_EQ(Count(report, "<tr>"), 3) << report;
    EXPECT_NE(report.find("SELECT COUNT(*) FROM TProductMain"), std::string::npos) << report;
    EXPECT_NE(report.find("SELECT COUNT(*) FROM TCustomer"), std::string::npos) << report;
    // Had the marker in front been obeyed, the cell would hold 6 instead of the expression.
    EXPECT_NE(report.find("&lt;!&gt;2*3"), std::string::npos) << report;
    EXPECT_NE(report.find("<br>A &amp; B<br>" + street + "<br>" + std::string(50, 't') + " end<br>PC1</td>"),
              std::string::npos)
        << report;
    // Supplier 2 of the second product is unknown and the third is empty: the blank text.
    EXPECT_NE(report.find("<td>&nbsp;</td><td>&nbsp;</td></tr>\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Buyer"), std::string::npos) << report;
    CDatabaseConnection conn;
    // Both products must still be there after the report ran with that supplier name.
    EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TProductMain", {}), 2);

    // No supplier entered: every product.
    SetReportSupplierHook([](const char*, CString&) { return false; });
    // This product has no supplier, so it can only be listed without the filter. The four rows are
    // three products and one footer.
    Product({3, "C1", "£", 1, 1.0});
    EXPECT_EQ(Count(Report(), "<tr>"), 4);
}

// Runs the same request first with print set and then without. Shell scripts stand in for the
// printing tools and leave what they were given in files beside jobs.txt.
TEST_P(StockReportTest, PrintsOnTheReportPrinterOrOpensThePreview) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    Templates("<tr><td>[%PRODUCT_SKU%]</td></tr>\n");
    Product({1, "A1", "£", 1, 1.0});
    CFakeTools tools;
    ScopedEnv jobs("JOBS", Home() + "jobs.txt");
    tools.AddPrinting();
    // The empty loop over the arguments leaves the last one in f, which is the file to print.
    // Arguments and contents go to separate files so that each can be checked alone.
    tools.Add("lp", "echo \"$@\" >> \"$JOBS.args\"; for f; do :; done; cat \"$f\" >> \"$JOBS\"\n");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Product", "ReportPrinter", "Office");
    CStockReportRequest request{"Templates\\H.html", "Templates\\P.html", "Templates\\F.html", "sSKU", "", true};
    const CString printed = ProduceStockReport(request, {}, nullptr);
    ASSERT_FALSE(printed.IsEmpty());
    EXPECT_NE(ReadWholeFile(Home() + "jobs.txt").find("<tr><td>A1</td></tr>"), std::string::npos);
    // rfind with position 0 is a test for the beginning. The printer comes from the registry
    // value, and the "--" ends the options, so a file name cannot be read as one.
    EXPECT_EQ(ReadWholeFile(Home() + "jobs.txt.args").rfind("-d Office -- ", 0), 0u);
    EXPECT_FALSE(PathFileExists(Home() + "jobs.txt.open"));
    request.print = false;
    const CString shown = ProduceStockReport(request, {}, nullptr);
    // The preview must write a new file instead of taking over the name of the printed one, and
    // the viewer must get the contents of that new file.
    EXPECT_NE(shown, printed);
    EXPECT_EQ(ReadWholeFile(Home() + "jobs.txt.open"), ReadWholeFile(shown));
}

// Takes one command of each pair, so each of the four reports is built once from its real
// templates. The product has stock 0 and level 9 to meet conditions such as nCurrentStock <=
// nReorderStockLvl.
TEST_P(StockReportTest, ShippedTemplatesLeaveNoPlaceholder) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    Product({1, "A1", "£", 0, 1.5, 9, 4, "S1"});
    for (UINT id = 32847; id <= 32853; id += 2) {
        CStockReportRequest request;
        ASSERT_TRUE(StockReportCommand(id, request));
        // Looping over pointers reaches the three names inside the request. The slashes are turned
        // in a copy, so the request keeps the backslashes the builder is given in normal use.
        for (CString* name : {&request.headerTemplate, &request.productTemplate, &request.footerTemplate}) {
            CString relative = *name;
            relative.Replace('\\', '/');
            WriteWholeFile(GetProgramFilePath(relative), ReadWholeFile(GetResourceFolder() + relative));
        }
        const CString file = BuildStockReport(request, {});
        const std::string report = ReadWholeFile(file);
        EXPECT_NE(report.find("<td>A1</td>"), std::string::npos) << id << report;
        // Any "[%" left over is a placeholder in a shipped template that the report does not fill.
        EXPECT_EQ(report.find("[%"), std::string::npos) << id << report;
    }
}

// The shipped valuation report through the real converter: the PDF on the printer reads as the report.
TEST_P(StockReportTest, ShippedValuationPrintsARealPdf) {
    if (GetParam() == Engine::MariaDb) GTEST_SKIP() << "the output does not depend on the engine";
    if (!PathFileExists("/usr/bin/wkhtmltopdf") || !PathFileExists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "wkhtmltopdf or poppler-utils is not installed";
    OpenSite();
    Product({1, "MUG-1", "£", 3, 2.5});
    Product({2, "CUP-2", "€", 4, 1.25});
    CStockReportRequest request;
    ASSERT_TRUE(StockReportCommand(32853, request));
    // The two stylesheets go into the program folder itself, beside Templates, and not into it.
    for (const char* name : {"Templates/StockValuationReportHeader.html", "Templates/StockValuationReportProduct.html",
                             "Templates/StockValuationReportFooter.html", "tarvelloreport.css", "tarvelloextra.css"})
        WriteWholeFile(GetProgramFilePath(name), ReadWholeFile(GetResourceFolder() + name));
    CFakeTools tools;
    ScopedEnv kept("KEPT", Home() + "printed.pdf");
    tools.Add("lpstat", "echo Office\n");
    // Keeps a copy of the last argument, the PDF, so that it can be read after the print call has
    // returned.
    tools.Add("lp", "for f; do :; done; cp \"$f\" \"$KEPT\"\n");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "wkhtmltopdf -q <FileName> <OutputFileName>");
    ASSERT_FALSE(ProduceStockReport(request, {}, nullptr).IsEmpty());
    ASSERT_TRUE(PathFileExists(Home() + "printed.pdf"));
    // The final "-" makes pdftotext write to standard output, which the pipe reads. The quotes
    // keep a home folder with spaces in one piece.
    FILE* pipe = popen(("pdftotext -layout '" + std::string(Home()) + "printed.pdf' -").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    // fread returns 0 at the end of the output, so text longer than the buffer is gathered in
    // several rounds. Only the n bytes read are appended, as the buffer has no closing zero.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    for (const char* part : {"Stock valuation", "MUG-1", "CUP-2", "£7.50", "€5.00", "Items in stock"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(Count(text, "Stock valuation"), 3) << text;  // the heading and one total line per currency
}

INSTANTIATE_TEST_SUITE_P(Engines, StockReportTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
