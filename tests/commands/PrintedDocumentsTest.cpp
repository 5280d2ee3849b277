// Invoices and packing lists through ProduceReport into real PDFs (the shipped
// templates, wkhtmltopdf, the tests' CUPS server), read back from the job with
// pdftotext and pictured with pdftoppm, on both engines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "CupsServer.h"
#include "SiteEngines.h"
#include "commands/ProduceReport.h"
#include "core/AssistantMessage.h"
#include "core/BrowserPageSetup.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/ClassicNumbers.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

// Runs a shell command and returns what it wrote to standard output. The exit status is dropped
// and a command that can't start gives an empty string, so callers see a failure only as missing
// text.
std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Appends exactly the n bytes read, not a C string, so zero bytes and form feeds between
        // pages survive; a read of 0 ends the loop.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Each test first calls UseShippedDocuments, then fills the tables through Run and Line, prints
// with ProduceReport and reads the PDF back from the print job.
class PrintedDocumentsTest : public SiteEngineTest {
protected:
    // The site, the converter and the shipped standard invoice and packing list with a row per line;
    // skipped without the tests' servers or the tools.
    void UseShippedDocuments() {
        SKIP_SITE_WITHOUT_MARIADB();
        SKIP_WITHOUT_CUPS();
        if (!PathFileExists("/usr/bin/wkhtmltopdf") || !PathFileExists("/usr/bin/pdftotext"))
            GTEST_SKIP() << "wkhtmltopdf or poppler-utils is not installed";
        OpenSite();
        SetAssistantBatchMode(true);
        // wkhtmltopdf can be built on Qt, which would otherwise look for a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter",
                                   "wkhtmltopdf -q <FileName> <OutputFileName>");
        // The tests work on copies under the same relative names, so a test can rewrite a template
        // without touching the shipped one.
        for (const char* name : {"Templates/InvoiceStandard.html", "Templates/PackingListStandard.html",
                                 "tarvelloprint.css", "tarvelloextra.css", "tarvellopages.js", "blank.gif"})
            WriteWholeFile(GetProgramFilePath(name), ReadWholeFile(GetResourceFolder() + name));
        // Both documents share this row, so every line's SKU and title can be looked for on the
        // invoice and on the packing list alike.
        const char* row =
            "<tr><td class=is2>[%ITEM_QTY%]</td><td class=is2>[%ITEM_ID%]</td><td class=is2>[%ITEM_SKU%]</td><td "
            "class=is2>[%ITEM_TITLE%]</td><td class=is2 align=right>[%ITEM_PRICE%]</td><td class=is2 "
            "align=right>[%ITEM_TOTAL%]</td></tr>";
        long id = 0;
        for (const char* field : {"[%INVOICE_ORDER_LINES%]", "[%PACKING_LIST_ORDER_LINES%]"})
            Run("INSERT INTO TText (ID, sField, sValue, sDesc, nType, nCheckOp, sCheckField, sCheckValue) VALUES "
                "(?, ?, ?, 'd', 0, 0, '', '')",
                {BoundLong(++id), BoundText(field), BoundText(row)});
    }
    // ASSERT_TRUE returns from this helper only: a failed statement is recorded, but the calling
    // test carries on with its next line.
    void Run(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    // Quantity and shipped quantity are fixed at 1, so the one price serves as both unit price and
    // line total.
    void Line(long order, long seq, const CString& sku, const char* title, long type, double price) {
        Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped, "
            "nLineType) VALUES (?, ?, ?, ?, 1, ?, ?, 1, ?)",
            {BoundLong(order), BoundLong(seq), BoundText(sku), BoundText(title), BoundDouble(price), BoundDouble(price),
             BoundLong(type)});
    }
};

TEST_P(PrintedDocumentsTest, InvoicesAndPackingListsPrintAccentsPoundsAndEveryLine) {
    UseShippedDocuments();
    // A skip inside UseShippedDocuments leaves only that method; without this check the test would
    // go on without its servers or tools.
    if (IsSkipped()) return;
    CCupsUser user;
    // The engine is part of the name, so the run on one engine doesn't overwrite the PDF kept from
    // the other.
    const CString kept =
        CString(TVLO_TEST_OUTPUT_DIR) + "/PrintedDocuments-" + (GetParam() == Engine::Sqlite ? "SQLite" : "MariaDB");
    Run("INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sPostCode, sCountry) VALUES (1, 'Zoë Müller', 'Straße 5', "
        "'10115', 'Germany')");
    // This customer's name looks like a script and the address like a template mark naming the
    // private.txt written below. Both are data: the script must print as text, and the file's
    // content must not appear.
    Run("INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sCountry) VALUES (2, '<script>alert(1)</script>', "
        "'#=#../private.txt#=#', 'UK')");
    // Beside the program folder, in the shared temporary folder: gone again after the test.
    struct RemovedAfter {
        CString path;
        // Runs on every way out of the test, including the early return of a failed ASSERT.
        ~RemovedAfter() { DeleteFile(path); }
    } secret{GetProgramFilePath("../private.txt")};
    WriteWholeFile(secret.path, "SECRET");
    // The notes have the form of a query mark, which a template may hold. Here they must print as
    // text, and the count at the end of the test shows that both orders are still there.
    Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, dGrandTotal, dSubTotal, "
        "mNotes) VALUES (1, 'A-1', 1, 1, '£', 24, 24, '#!#<!>DELETE FROM TOrder#!#')");
    Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, dGrandTotal, dSubTotal) "
        "VALUES (2, ?, 2, 2, '€', 400, 400)",
        {BoundText("'; DROP TABLE TOrder; --")});
    // The three lines add up to the order's total: 20 + 0 + 4 = 24, looked for below as £24.00.
    // The lid has another line type and no price, yet must print too.
    Line(1, 1, "MUG-1", "Straße mug", 0, 20);
    Line(1, 2, "MUG-1-LID", "Lid for the mug", 1, 0);
    Line(1, 3, "TEA-2", "Zoë's tea", 0, 4);
    // 80 lines at 5 make the 400 of order 2. Three digits keep the SKUs the same length, so none
    // is the beginning of another.
    for (long n = 1; n <= 80; ++n) {
        CString sku;
        sku.Format("SKU-%03ld", n);
        Line(2, 10 + n, sku, "Boxed item", 0, 5);
    }
    CReportRequest request;
    request.orderIds = "1,2";
    request.invoice = request.packingList = true;
    request.batchRun = true;
    CReportOutcome outcome = ProduceReport(request);
    ASSERT_TRUE(outcome.printed);
    const std::vector<CCupsJob> jobs = user.Jobs();
    // Stops the test here if there is no job, since jobs[0] is read next.
    ASSERT_EQ(jobs.size(), 1u) << "one job for both documents of both orders";
    EXPECT_EQ(jobs[0].queue, TVLO_CUPS_A4_QUEUE) << "the default printer";
    // CopyFile with FALSE would replace the file anyway; deleting first means a failed copy leaves
    // no PDF of an earlier run that could be taken for this one.
    DeleteFile(kept + ".pdf");
    ASSERT_TRUE(CopyFile(jobs[0].file.c_str(), kept + ".pdf", FALSE));
    const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + std::string(kept) + ".pdf' -");
    for (const char* expected : {"Zoë Müller", "Straße 5", "£24.00", "€400.00", "£20.00", "MUG-1-LID", "TEA-2",
                                 "<script>alert(1)</script>", "DELETE FROM TOrder", "DROP TABLE TOrder"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    for (long n = 1; n <= 80; ++n) {
        char sku[16];
        snprintf(sku, sizeof sku, "SKU-%03ld", n);
        // On the invoice and on the packing list.
        size_t first = text.find(sku);
        // Must stop the test when nothing is found, as npos + 1 wraps to 0. Otherwise the next
        // search starts one character after the first match, so it can only find a second one.
        ASSERT_NE(first, std::string::npos) << sku;
        EXPECT_NE(text.find(sku, first + 1), std::string::npos) << sku;
    }
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
    // Drawn in the family the set-up installs, whatever other fonts the machine has.
    std::istringstream fonts(CommandOutput("pdffonts '" + std::string(kept) + ".pdf'"));
    int fontCount = 0;
    for (std::string line; std::getline(fonts, line);) {
        // pdffonts prints a heading and a row of dashes before its fonts; each other line is one
        // font. Its name can carry a subset prefix, so the family is searched for anywhere in the
        // line.
        if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0) continue;
        ++fontCount;
        EXPECT_NE(line.find("DejaVuSans"), std::string::npos) << line;
    }
    // Without this, empty output from pdffonts would pass, as the loop would have checked nothing.
    EXPECT_GT(fontCount, 0);
    CDatabaseConnection conn;
    EXPECT_EQ(
        QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder WHERE nInvoiceStatus = 1 AND nPackingListStatus = 1", {}), 2);
    // The pictures are an optional extra: pages 1 and 2 at 50 dpi, for looking at. Only the tool's
    // exit status is tested.
    if (PathFileExists("/usr/bin/pdftoppm")) {
        std::string picture =
            "pdftoppm -png -r 50 -f 1 -l 2 '" + std::string(kept) + ".pdf' '" + std::string(kept) + "'";
        EXPECT_EQ(system(picture.c_str()), 0);
    }
}

// A document longer than a page: every page of it shows the column headings and
// the order number, each line once and whole (a wrapping description ends on the
// page its line starts), each order from a page of its own.
TEST_P(PrintedDocumentsTest, LongDocumentsRepeatTheirHeadingsAndOrderNumberOnEveryPage) {
    UseShippedDocuments();
    if (IsSkipped()) return;
    CCupsUser user;
    const CString kept =
        CString(TVLO_TEST_OUTPUT_DIR) + "/LongDocuments-" + (GetParam() == Engine::Sqlite ? "SQLite" : "MariaDB");
    static const struct {
        long seq;
        const char* number;
        // Keep this below 1000: with a fourth digit, a search for "Ka100" would also match
        // "Ka1000".
        long lines;
    } kOrders[] = {{1, "NB80", 80}, {2, "NB200", 200}, {3, "NB3", 3}};
    // "Kb017" is line 17 of the second order; the end word of a long description "Zb017".
    auto sku = [](long order, long line) { return FormatClassic("K%c%03ld", char('a' + order - 1), line); };
    for (const auto& o : kOrders) {
        Run("INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sCountry) VALUES (?, 'Ann Lee', '1 High Street', 'UK')",
            {BoundLong(o.seq)});
        Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, dGrandTotal, dSubTotal) "
            "VALUES (?, ?, ?, ?, '£', 10, 10)",
            {BoundLong(o.seq), BoundText(o.number), BoundLong(o.seq), BoundLong(o.seq)});
        for (long n = 1; n <= o.lines; ++n) {
            CString title = "Boxed item";
            if (n % 7 == 3) {
                title.Empty();
                for (int w = 0; w < 40; ++w) title += "wrapping description ";
                title += "Z" + sku(o.seq, n).Mid(1);
            }
            Line(o.seq, n, sku(o.seq, n), title, 0, 5);
        }
    }
    auto ExpectHeadingsAndEveryLineOnEachPage = [&](const CCupsJob& job) {
        const int pages = CCupsUser::Pages(job);
        // Longer than a page each, the two long orders take several pages in both documents.
        EXPECT_GT(pages, 12);
        // Counts the pages a SKU appears on, not its matches: a second match on the same page adds
        // nothing.
        std::map<std::string, int> seen;
        for (int page = 1; page <= pages; ++page) {
            const std::string text = CCupsUser::PageText(job, page);
            // The search is case-sensitive, so the lower-case "description" in the long titles
            // can't stand in for the heading.
            EXPECT_NE(text.find("Description"), std::string::npos) << "page " << page;
            int numbers = 0;
            for (const auto& o : kOrders) {
                if (text.find(std::string("Order ") + o.number + " ") == std::string::npos) continue;
                ++numbers;
                // Only lines of the order named on the page are looked for. A line that lands on
                // another order's page is not counted and shows up as missing below.
                for (long n = 1; n <= o.lines; ++n) {
                    const std::string line(sku(o.seq, n));
                    if (text.find(line) == std::string::npos) continue;
                    ++seen[line];
                    if (n % 7 == 3) {
                        EXPECT_NE(text.find("Z" + line.substr(1)), std::string::npos) << line << " page " << page;
                    }
                }
            }
            // 0 means the order number was not repeated on this page, 2 that two orders share it.
            EXPECT_EQ(numbers, 1) << "page " << page << ":\n" << text.substr(0, 400);
        }
        // Each line once on the invoice and once on the packing list.
        std::string wrong;
        // Looking up a SKU that was never seen gives 0, so a lost line is listed as " Kb017:0".
        // Gathering them all in one string gives one message instead of hundreds.
        for (const auto& o : kOrders)
            for (long n = 1; n <= o.lines; ++n)
                if (const int count = seen[std::string(sku(o.seq, n))]; count != 2)
                    wrong += FormatClassic(" %s:%d", sku(o.seq, n).GetString(), count).GetString();
        EXPECT_EQ(wrong, "");
    };
    // The converter's own margins, then a page setup with all four margins.
    for (const bool margins : {false, true}) {
        SCOPED_TRACE(margins ? "page setup margins" : "the converter's margins");
        if (margins) {
            CPageSetupValues setup;
            // The page setup holds inches as text, so 45 mm goes in as about 1.77. Top and bottom
            // together take 80 mm of the page height, so the breaks must fall elsewhere than in
            // the first round.
            setup.m_strUser[PAGE_SETUP_MARGIN_TOP] = MillimetresToInchesText("45");
            setup.m_strUser[PAGE_SETUP_MARGIN_BOTTOM] = MillimetresToInchesText("35");
            setup.m_strUser[PAGE_SETUP_MARGIN_LEFT] = MillimetresToInchesText("8");
            setup.m_strUser[PAGE_SETUP_MARGIN_RIGHT] = MillimetresToInchesText("5");
            SwapBrowserPageSetup(setup);
        }
        CReportRequest request;
        request.orderIds = "1,2,3";
        request.invoice = request.packingList = true;
        request.batchRun = true;
        ASSERT_TRUE(ProduceReport(request).printed);
        // Both rounds share one CCupsUser, so the second also sees the first round's job; the
        // newest is taken from the back.
        const std::vector<CCupsJob> jobs = user.Jobs(margins ? 2 : 1);
        ASSERT_EQ(jobs.size(), margins ? 2u : 1u);
        const CString file = kept + (margins ? "-Margins.pdf" : ".pdf");
        DeleteFile(file);
        ASSERT_TRUE(CopyFile(jobs.back().file.c_str(), file, FALSE));
        ExpectHeadingsAndEveryLineOnEachPage(jobs.back());
    }
}

// Order values that reach a document as HTML (here an order's notes through a
// template's query) print as they stand: none of their scripts runs in the
// converter, while the page-by-page script still repeats the headings.
TEST_P(PrintedDocumentsTest, ScriptsInOrderDataNeverRunInTheConverter) {
    UseShippedDocuments();
    if (IsSkipped()) return;
    CCupsUser user;
    const CString invoice = GetProgramFilePath("Templates/InvoiceStandard.html");
    CString text = ReadFileText(invoice);
    // Replace returns the number of replacements. At 0 the template would no longer have this
    // field, the notes would not arrive as HTML, and the checks below would prove nothing.
    ASSERT_GT(text.Replace("[%PAYMENT_METHOD%]", "#!#<!>SELECT mNotes FROM TOrder WHERE nOrderSeq = 1#!#"), 0);
    ASSERT_TRUE(WriteFileText(invoice, text));
    // The word is joined only when the script runs. The notes also print as plain text, and a
    // whole "LOADED-RAN" in the source would be found there without any script having run.
    WriteWholeFile(GetProgramFilePath("notes.js"), "document.getElementById('n').innerHTML = 'LOADED' + '-RAN';");
    // Three ways to run a script: inline, from a file and from an event. The image names a
    // stylesheet, which can't load as a picture, so its onerror would fire if scripts from the
    // data were allowed.
    const char* notes =
        "<b id=\"n\">NOTE-KEPT</b><script>document.getElementById('n').innerHTML = 'INLINE' + '-RAN';</script>"
        "<script src=\"notes.js\"></script>"
        "<img src=tarvelloprint.css onerror=\"document.body.innerHTML = 'ONERROR' + '-RAN'\">";
    Run("INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sCountry) VALUES (1, 'Ann Lee', '1 High Street', 'UK')");
    Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, dGrandTotal, dSubTotal, "
        "mNotes) VALUES (1, 'NS1', 1, 1, '£', 10, 10, ?)",
        {BoundText(notes)});
    // Enough lines for more than one page, which the heading check at the end needs.
    for (long n = 1; n <= 80; ++n) Line(1, n, FormatClassic("S%03ld", n), "Boxed item", 0, 5);
    CReportRequest request;
    request.orderIds = "1";
    request.invoice = true;
    request.batchRun = true;
    ASSERT_TRUE(ProduceReport(request).printed);
    const std::vector<CCupsJob> jobs = user.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    // The notes show once as text at the end; in the order line they are HTML.
    const std::string printed = CCupsUser::Text(jobs[0]);
    for (const char* ran : {"INLINE-RAN", "LOADED-RAN", "ONERROR-RAN"})
        EXPECT_EQ(printed.find(ran), std::string::npos) << ran;
    const int pages = CCupsUser::Pages(jobs[0]);
    // With a single page the loop from page 2 would check nothing and pass.
    ASSERT_GT(pages, 1);
    const std::string first = CCupsUser::PageText(jobs[0], 1);
    // The plain copy of the notes comes after the order lines, so a match on page 1 points to the
    // query's HTML having been kept, without its scripts.
    EXPECT_NE(first.find("NOTE-KEPT"), std::string::npos) << first.substr(0, 400);
    for (int page = 2; page <= pages; ++page)
        EXPECT_NE(CCupsUser::PageText(jobs[0], page).find("Description"), std::string::npos) << "page " << page;
}

// Runs each test above once per engine; GetParam tells the test which one it is on.
INSTANTIATE_TEST_SUITE_P(Engines, PrintedDocumentsTest, ALL_ENGINES, EngineName);

}  // namespace
