// Printing HTML files through the converter and CUPS, opening and appending to files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CupsServer.h"
#include "FakeTools.h"
#include "ProgramStateTest.h"
#include "core/AssistantMessage.h"
#include "core/BrowserPageSetup.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/Printers.h"
#include "platform/Window.h"
#include "printing/HtmlPrinting.h"

namespace {
// Fake converter and printer tools in a folder put first on PATH.
class BrowserPrintTest : public ProgramStateTest {
protected:
    // The base fixture sets up the program state first, because the steps below already use files
    // and the message box hook.
    void SetUp() override {
        ProgramStateTest::SetUp();
        // The HTML and PDF names hold spaces, a semicolon and $(x). If a command line went through
        // a shell, these would split the name or run a part of it, so each test that passes these
        // files on also checks that a name stays one argument.
        m_html = m_files.File("order; rm -rf x.html");
        WriteWholeFile(m_html, "<html><body>Order 1</body></html>");
        m_pdf = m_files.File("order $(x).pdf");
        // Message boxes are recorded and answered with IDOK instead of being shown, so a test can
        // count them and read their texts without waiting for a user.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
    }
    void TearDown() override {
        // The hook captures this fixture by pointer, so it is taken out before the fixture is
        // destroyed.
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    // Writes a shell script under the given name. Tests call it again with the same name to change
    // how that tool behaves halfway through.
    void Tool(const char* name, const std::string& body) { m_tools.Add(name, body); }
    // Stores the converter's command line in the registry value that ConvertHtmlToPdf takes it
    // from. <FileName> and <OutputFileName> in it are replaced by the document's copy and the PDF
    // path. A later call replaces the command for the next conversion.
    void Converter(const char* body) {
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", body);
    }
    // The converter's arguments, the copy it converted as "COPY" (a copy beside
    // the document, gone again) and the page-by-page script as "SCRIPT".
    std::string ConverterArgs() {
        // The fake converter writes this file with one argument per line, to the path in the ARGS
        // variable. A test must therefore set ARGS and give its tool a printf line before it calls
        // this.
        std::string args = ReadWholeFile(m_files.File("args.txt"));
        const std::string script = ReadWholeFile(GetProgramFilePath("tarvellopages.js"));
        // An empty text is found at position 0, so without the check for an empty script "SCRIPT"
        // would be inserted in front of the arguments once a test has deleted the script file.
        if (size_t at = args.find(script); !script.empty() && at != std::string::npos)
            args.replace(at, script.size(), "SCRIPT");
        const std::string copy = std::string(m_files.Path()) + ".tvloconvert-";
        if (size_t at = args.find(copy); at != std::string::npos) {
            // The copy's name has a part that a test can't foretell, so its end is found by the
            // extension. Adding 5 steps over ".html" and leaves the newline, which keeps the
            // following argument on its own line.
            const size_t end = args.find(".html\n", at) + 5;
            // The arguments are read after the conversion has returned, and by then the copy must
            // have been removed.
            EXPECT_FALSE(PathFileExists(args.substr(at, end - at).c_str()));
            args.replace(at, end - at, "COPY");
        }
        return args;
    }
    CFakeTools m_tools;
    TempFolder m_files;
    CString m_html, m_pdf;
    // Texts of the message boxes in the order they came up. A test that expects boxes at several
    // steps empties it in between.
    CStringArray m_boxes;
};

TEST_F(BrowserPrintTest, PdfOnlyWhenTheConverterExitsZeroAndWroteIt) {
    // The three scripts write the PDF and succeed, succeed without writing, and write but exit
    // with 3. The order matters: the first case leaves a PDF at m_pdf, so the second also shows
    // that an older file at that path is not taken for a new result.
    const struct {
        const char* script;
        bool pdf;
    } cases[] = {
        {"printf '%s\\n' \"$@\" > \"$ARGS\"; cp \"$1\" \"$2\"; exit 0\n", true},
        {"exit 0\n", false},
        {"cp \"$1\" \"$2\"; exit 3\n", false},
    };
    // The fake tool runs as a child process and inherits this variable, which tells it where to
    // write its arguments.
    setenv("ARGS", m_files.File("args.txt").GetString(), 1);
    Converter("fakepdf <FileName> <OutputFileName>");
    for (const auto& c : cases) {
        Tool("fakepdf", c.script);
        // ConvertHtmlToPdf returns the PDF's path on success and the HTML path it was given on
        // failure, so comparing the result with the input tells the two apart.
        EXPECT_EQ(ConvertHtmlToPdf(m_html, m_pdf), c.pdf ? m_pdf : m_html) << c.script;
    }
    // Each file name reached the converter whole, as one argument.
    EXPECT_EQ(ConverterArgs(), "COPY\n" + std::string(m_pdf) + "\n");
    unsetenv("ARGS");

    // A command that can't be found on PATH ends like a failed conversion: the HTML path comes
    // back.
    Converter("no-such-converter <FileName> <OutputFileName>");
    EXPECT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_html);

    // A converter that does not finish in time is stopped and counts as failed.
    Tool("slowpdf", "cp \"$1\" \"$2\"; sleep 30\n");
    // The script writes its PDF at once and then sleeps for 30 seconds, far past the limit of 1
    // passed below. A PDF that already exists therefore doesn't count while its converter is still
    // running.
    Converter("slowpdf <FileName> <OutputFileName>");
    EXPECT_EQ(ConvertHtmlToPdf(m_html, m_pdf, 1), m_html);
}

TEST_F(BrowserPrintTest, RealConverterWritesAPdf) {
    if (!PathFileExists("/usr/bin/wkhtmltopdf")) GTEST_SKIP() << "wkhtmltopdf is not installed";
    // Qt's offscreen platform lets the converter run on a machine without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Converter("wkhtmltopdf -q <FileName> <OutputFileName>");
    ASSERT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_pdf);
    // A PDF file starts with the five characters "%PDF-", which is enough to tell it from a copy
    // of the HTML.
    EXPECT_EQ(ReadWholeFile(m_pdf).substr(0, 5), "%PDF-");
}

TEST_F(BrowserPrintTest, PageSetupReachesTheConverterAsItsOwnOptions) {
    CPageSetupValues setup;
    // Margins are kept as text in inches and reach the converter in millimetres: 19 mm goes to
    // inches and comes back as 19.00mm, and 0.5 inch becomes 0.5 * 25.4 = 12.70mm. The other
    // margins are left unset here and give no option.
    setup.m_strUser[PAGE_SETUP_MARGIN_TOP] = MillimetresToInchesText("19");
    setup.m_strUser[PAGE_SETUP_MARGIN_LEFT] = "0.500000";
    // &b ends one part of the line and starts the next. "&w" before it becomes the left header
    // [title], and "Page &p of &P" after it becomes the centre header "Page [page] of [topage]".
    setup.m_strUser[PAGE_SETUP_HEADER] = "&w&bPage &p of &P";
    // && stands for one ampersand and $(x) stays plain text. &u gives the document's address,
    // which must be the path of the user's own file and not that of the temporary copy the
    // converter reads.
    setup.m_strUser[PAGE_SETUP_FOOTER] = "&d &t && $(x)&b&u";
    setup.m_strUser[PAGE_SETUP_PRINT_BACKGROUND] = "no";
    setup.m_strUser[PAGE_SETUP_SHRINK_TO_FIT] = "yes";
    setup.m_bWithHeaderAndFooter = true;
    SwapBrowserPageSetup(setup);

    setenv("ARGS", m_files.File("args.txt").GetString(), 1);
    // The added options depend on the converter's name, so the fake one has to be called
    // wkhtmltopdf. Their number varies, so the loop remembers the last two arguments, which are
    // the input and the output, and copies one to the other.
    Tool("wkhtmltopdf",
         "printf '%s\\n' \"$@\" > \"$ARGS\"; for a; do last2=$last; last=$a; done; cp \"$last2\" \"$last\"\n");
    Converter("wkhtmltopdf -q <FileName> <OutputFileName>");
    ASSERT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_pdf);
    // The added options come before those of the configured command line, so -q stands after them
    // and the two file names stay last. The margins set above don't change the numbers given to
    // tvloPaginate: the test without a page setup expects the same 190.00 and 272.00.
    EXPECT_EQ(
        ConverterArgs(),
        "--margin-top\n19.00mm\n--margin-left\n12.70mm\n--header-left\n[title]\n--header-center\n"
        "Page [page] of [topage]\n--footer-left\n[date] [time] & $(x)\n--footer-center\n" +
            std::string(m_html) +
            "\n--no-background\n"
            "--enable-smart-shrinking\n--run-script\nSCRIPT\nif (window.tvloPaginate) tvloPaginate(190.00, 272.00);\n"
            "--allow\n" +
            std::string(GetProgramFilePath("")) + "\n--allow\n" + std::string(m_files.Path()) + "\n-q\nCOPY\n" +
            std::string(m_pdf) + "\n");
    // Another converter gets the command line as it stands.
    Tool("fakepdf", "printf '%s\\n' \"$@\" > \"$ARGS\"; cp \"$1\" \"$2\"\n");
    Converter("fakepdf <FileName> <OutputFileName>");
    ASSERT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_pdf);
    EXPECT_EQ(ConverterArgs(), "COPY\n" + std::string(m_pdf) + "\n");
    // Cleared before the skip below, because GTEST_SKIP returns from the test at once.
    unsetenv("ARGS");

    // The real converter takes these options.
    if (!PathFileExists("/usr/bin/wkhtmltopdf")) GTEST_SKIP() << "wkhtmltopdf is not installed";
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The full path is needed here, as the fake wkhtmltopdf made above is still found first on
    // PATH.
    Converter("/usr/bin/wkhtmltopdf -q <FileName> <OutputFileName>");
    ASSERT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_pdf);
    EXPECT_EQ(ReadWholeFile(m_pdf).substr(0, 5), "%PDF-");
}

TEST_F(BrowserPrintTest, TheConverterReadsOnlyTheFoldersTheDocumentNames) {
    // A second folder outside the document's own, so that it needs an --allow entry for itself.
    TempFolder images;
    // Four kinds of reference: a file URL with a space in the name, an absolute path, a relative
    // name and a web address. The first two add their folders to the converter's arguments; the
    // relative name and the web address add none.
    WriteWholeFile(m_html, "<img src=\"file://" + std::string(images.File("a b.png")) +
                               "\"><img src='/srv/pics/x.gif'><link href=\"tarvelloprint.css\"><img "
                               "src=\"http://example.com/c.png\">");
    setenv("ARGS", m_files.File("args.txt").GetString(), 1);
    Tool("wkhtmltopdf",
         "printf '%s\\n' \"$@\" > \"$ARGS\"; for a; do last2=$last; last=$a; done; cp \"$last2\" \"$last\"\n");
    Converter("wkhtmltopdf <FileName> <OutputFileName>");
    ASSERT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_pdf);
    // The program folder and the document's folder come first, then the folders the document
    // names, in the order it names them. No page setup is stored in this test, so no margin or
    // header options appear.
    EXPECT_EQ(ConverterArgs(),
              "--run-script\nSCRIPT\nif (window.tvloPaginate) tvloPaginate(190.00, 272.00);\n--allow\n" +
                  std::string(GetProgramFilePath("")) + "\n--allow\n" + std::string(m_files.Path()) + "\n--allow\n" +
                  std::string(images.Path()) + "\n--allow\n/srv/pics/\nCOPY\n" + std::string(m_pdf) + "\n");
    // Without the page-by-page script the document converts as it stands, and the log says why.
    DeleteFile(GetProgramFilePath("tarvellopages.js"));
    // File logging has to be on before the conversion, since the message is written while it runs.
    theLog.SetLogToFile(1);
    ASSERT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_pdf);
    // With the script file gone the --run-script option is left out altogether, so the arguments
    // now begin with the first --allow.
    EXPECT_EQ(ConverterArgs().substr(0, 7), "--allow");
    // The log is closed before it is read back through its path.
    theLog.CloseFile();
    EXPECT_NE(ReadWholeFile(Home() + TVLO_LOG_FILE_NAME).find("tarvellopages.js: long documents print without"),
              std::string::npos);
    unsetenv("ARGS");
}

// Every converter gets a copy that lets no script of the document run: the policy first, after a
// byte-order mark or a leading doctype; the document itself stays as it was, on every path.
TEST_F(BrowserPrintTest, TheConverterGetsACopyWhereNoScriptOfTheDocumentRuns) {
    // Frames and objects are blocked along with scripts, because each could bring in another
    // document with scripts of its own. A policy in a meta tag covers just what comes after it,
    // which is why it must stand before the rest of the document.
    const std::string policy =
        "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; frame-src 'none'; child-src "
        "'none'; object-src 'none'\">";
    // The expected copy is "before", the policy, then the rest. A byte-order mark counts only as
    // the first bytes of a file, and a doctype that came after other markup would put the page in
    // quirks mode, so both stay in front. A doctype behind a comment or without its closing ">" is
    // not treated as leading, and the policy goes first.
    const struct {
        std::string before, after;  // the document's start, then the rest
        std::string converted = "";  // the rest as the converter gets it, when it differs
    } cases[] = {
        {"", "<html><body><script>x()</script>Order 1</body></html>"},
        {"\xEF\xBB\xBF", "<html><body>Order 1</body></html>"},
        {"\r\n <!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", "\n<html><body>Order 1</body></html>"},
        {"\xEF\xBB\xBF<!doctype html>", "<p>Order 1</p>"},
        {"", "<!-- a comment --><!DOCTYPE html><p>Order 1</p>"},
        {"", "<!DOCTYPE html"},
        // A refresh would load another page in the document's place.
        {"", "<META HTTP-EQUIV = 'Refresh' content=\"0;url=/tmp/x.html\"><meta http-equiv=refresh content=1>",
         "<META HTTP-EQUIV = 'no-refresh' content=\"0;url=/tmp/x.html\"><meta http-equiv=no-refresh content=1>"},
    };
    // This converter copies its input to its output, so the "PDF" holds exactly the bytes the
    // converter was given.
    Tool("fakepdf", "cp \"$1\" \"$2\"\n");
    Converter("fakepdf <FileName> <OutputFileName>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before + c.after);
        WriteWholeFile(m_html, c.before + c.after);
        ASSERT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_pdf);
        // An empty "converted" means the rest is expected unchanged. In the refresh case just the
        // value is rewritten to no-refresh, and the tag's own case, spacing and quotes are kept.
        EXPECT_EQ(ReadWholeFile(m_pdf), c.before + policy + (c.converted.empty() ? c.after : c.converted));
        EXPECT_EQ(ReadWholeFile(m_html), c.before + c.after);
    }
    // A failing or stopped converter leaves no copy behind either.
    for (const char* script : {"cp \"$1\" \"$2\"; exit 3\n", "sleep 3\n"}) {
        Tool("fakepdf", script);
        EXPECT_EQ(ConvertHtmlToPdf(m_html, m_pdf, 1), m_html);
        CStringArray names;
        ListFolder(m_files.Path(), names, false, false, false);
        for (const CString& name : names) EXPECT_EQ(name.Find(".tvloconvert"), -1) << name.GetString();
    }
}

TEST_F(BrowserPrintTest, PrintingGoesThroughLpAndNoPrinterIsAClearError) {
    setenv("LOG", m_files.File("lp.txt").GetString(), 1);
    Tool("fakepdf", "cp \"$1\" \"$2\"\n");
    Converter("fakepdf <FileName> <OutputFileName>");
    // An lpstat that succeeds but prints no name means there is no printer.
    Tool("lpstat", "exit 0\n");
    // This lp leaves a file behind when it runs, so the missing lp.txt checked below proves that
    // it was not called.
    Tool("lp", "echo called >> \"$LOG\"\n");
    EXPECT_FALSE(PrintHtmlFile(m_html, "", false, nullptr, 0));
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("no printer"), -1);
    EXPECT_FALSE(PathFileExists(m_files.File("lp.txt")));

    m_boxes.RemoveAll();
    // Each line of lpstat's output is one printer name, and the list keeps their order.
    Tool("lpstat", "echo Office_Laser\necho Labels\n");
    CStringArray printers;
    ASSERT_TRUE(GetPrinterNames(printers));
    ASSERT_EQ(printers.GetSize(), 2);
    EXPECT_EQ(printers[1], "Labels");
    // The arguments are -d, the printer, -- and the file, which makes the file $4. The test
    // command comes last, so lp succeeds only if that file exists and isn't empty.
    Tool("lp", "printf '%s\\n' \"$@\" > \"$LOG\"; test -s \"$4\"\n");
    EXPECT_TRUE(PrintHtmlFile(m_html, "Labels", true, nullptr, 3));
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    const std::string args = ReadWholeFile(m_files.File("lp.txt"));
    // The 13 characters are "-d", "Labels" and "--", each with its newline: 3 + 7 + 3. The "--"
    // ends the options, so whatever follows is taken as a file name.
    EXPECT_EQ(args.substr(0, 13), "-d\nLabels\n--\n");

    // When lp fails, the call returns false and a box names the printer.
    Tool("lp", "exit 1\n");
    EXPECT_FALSE(PrintHtmlFile(m_html, "Labels", false, nullptr, 0));
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("Can't print to Labels"), -1);
    unsetenv("LOG");
}

// Through the tests' own CUPS server: its queues listed, the chosen queue or the default one
// printing, each job's document read back as the server received it.
TEST_F(BrowserPrintTest, PrintsThroughCupsOnTheChosenQueueOrTheDefaultOne) {
    SKIP_WITHOUT_CUPS();
    if (!PathFileExists("/usr/bin/wkhtmltopdf")) GTEST_SKIP() << "wkhtmltopdf is not installed";
    CCupsUser user;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The real converter is needed because the pages and the text of each job are read back below.
    Converter("wkhtmltopdf -q <FileName> <OutputFileName>");
    CStringArray printers;
    ASSERT_TRUE(GetPrinterNames(printers));
    std::vector<std::string> names(printers.begin(), printers.end());
    EXPECT_NE(std::find(names.begin(), names.end(), TVLO_CUPS_A4_QUEUE), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), TVLO_CUPS_LABEL_QUEUE), names.end());
    EXPECT_EQ(GetDefaultPrinterName(), TVLO_CUPS_A4_QUEUE);

    // The names and the pound sign are UTF-8 and the page says so in its charset; they have to
    // come out of the PDF as the same characters.
    WriteWholeFile(m_html,
                   "<html><head><meta charset=\"utf-8\"></head><body><p>Order 1 for Zoë Müller</p></body></html>");
    EXPECT_TRUE(PrintHtmlFile(m_html, TVLO_CUPS_LABEL_QUEUE, false, nullptr, 0));
    WriteWholeFile(m_html,
                   "<html><head><meta charset=\"utf-8\"></head><body><p>Order 2, £12.50</p><p class=x "
                   "style='page-break-before: always'>"
                   "Page two</p></body></html>");
    // An empty printer name means the default queue, so this job is expected on the A4 queue. The
    // page break in the document makes it two pages.
    EXPECT_TRUE(PrintHtmlFile(m_html, "", false, nullptr, 3));
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    // Jobs are compared in the order they were printed: the label first, then the two-page order.
    // PageText counts pages from 1.
    const std::vector<CCupsJob> jobs = user.Jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].queue, TVLO_CUPS_LABEL_QUEUE);
    EXPECT_EQ(CCupsUser::Pages(jobs[0]), 1);
    EXPECT_NE(CCupsUser::Text(jobs[0]).find("Order 1 for Zoë Müller"), std::string::npos) << CCupsUser::Text(jobs[0]);
    EXPECT_EQ(jobs[1].queue, TVLO_CUPS_A4_QUEUE);
    EXPECT_EQ(CCupsUser::Pages(jobs[1]), 2);
    EXPECT_NE(CCupsUser::PageText(jobs[1], 1).find("Order 2, £12.50"), std::string::npos);
    EXPECT_NE(CCupsUser::PageText(jobs[1], 2).find("Page two"), std::string::npos);
}

// A printer CUPS does not know: lp refuses it and the user is told; nothing is queued.
TEST_F(BrowserPrintTest, AnUnknownQueueOfARealCupsIsRefusedAndSaid) {
    SKIP_WITHOUT_CUPS();
    CCupsUser user;
    // The conversion succeeds and no fake lp is added, so the refusal comes from the real lp.
    Tool("fakepdf", "cp \"$1\" \"$2\"\n");
    Converter("fakepdf <FileName> <OutputFileName>");
    EXPECT_FALSE(PrintHtmlFile(m_html, "NoSuchQueue", false, nullptr, 0));
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("Can't print to NoSuchQueue"), -1) << m_boxes[0].GetString();
    EXPECT_TRUE(user.Jobs(0).empty());
}

TEST_F(BrowserPrintTest, AQuietRunLogsWhyNothingPrintedAndShowsNoBox) {
    Tool("fakepdf", "cp \"$1\" \"$2\"\n");
    Converter("fakepdf <FileName> <OutputFileName>");
    theLog.SetLogToFile(1);
    // Batch mode and a quiet log are tried one at a time, as either of them alone must keep the
    // box away.
    const struct {
        bool batch, quietLog;
        const char* printers;  // lpstat's output
        const char* lp;
        const char* line;
    } cases[] = {
        {true, false, "", "exit 0\n", "There is no printer set up on this computer."},
        {false, true, "", "exit 0\n", "There is no printer set up on this computer."},
        {true, false, "echo Labels\n", "exit 1\n", "Can't print to Labels (from "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Deleting and closing the log makes the next message start a new file, so each case finds
        // only its own lines.
        DeleteFile(Home() + TVLO_LOG_FILE_NAME);
        theLog.CloseFile();
        SetAssistantBatchMode(c.batch);
        const bool wasQuiet = theLog.SetQuiet(c.quietLog);
        Tool("lpstat", std::string(c.printers) + "exit 0\n");
        Tool("lp", c.lp);
        // A printer is named even when lpstat lists none; the missing printers are then reported,
        // not a failure to print to Labels.
        EXPECT_FALSE(PrintHtmlFile(m_html, "Labels", false, nullptr, 0));
        // Both switches are put back before the next case, which would otherwise run with the
        // previous one's setting as well.
        theLog.SetQuiet(wasQuiet);
        SetAssistantBatchMode(false);
        EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
        EXPECT_NE(ReadWholeFile(Home() + TVLO_LOG_FILE_NAME).find(c.line), std::string::npos)
            << ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
}

TEST_F(BrowserPrintTest, PrintingLeavesAUsersOwnPdfAloneAndKeepsItsOwnPrivate) {
    setenv("LOG", m_files.File("lp.txt").GetString(), 1);
    // This is the document's own name with .pdf, the place where a conversion beside the document
    // would put its output.
    const CString own = m_files.File("order; rm -rf x.pdf");
    WriteWholeFile(own, "the user's own file");
    Tool("fakepdf", "cp \"$1\" \"$2\"\n");
    Converter("fakepdf <FileName> <OutputFileName>");
    Tool("lpstat", "echo Labels\n");
    // lp sees the file (and its folder) readable by its owner only.
    Tool("lp", "stat -c '%a' \"$(dirname \"$4\")\" > \"$LOG\"; echo \"$4\" >> \"$LOG\"; cat \"$4\" >> \"$LOG\"\n");
    PrintHtmlFile(m_html, "Labels", false, nullptr, 0);
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    EXPECT_EQ(ReadWholeFile(own), "the user's own file");
    std::string log = ReadWholeFile(m_files.File("lp.txt"));
    // Mode 700 plus its newline is 4 characters, so the path starts at position 4 and runs up to
    // the next newline.
    ASSERT_EQ(log.substr(0, 4), "700\n") << log;
    const std::string printed = log.substr(4, log.find('\n', 4) - 4);
    EXPECT_NE(printed, std::string(own));
    EXPECT_NE(log.find("Order 1"), std::string::npos);
    EXPECT_FALSE(PathFileExists(printed.c_str()));  // removed after printing
    unsetenv("LOG");
}

TEST_F(BrowserPrintTest, OpeningAppendingAndBatchNames) {
    setenv("LOG", m_files.File("open.txt").GetString(), 1);
    // One line in the log shows that the whole path, with its spaces and semicolon, arrived as a
    // single argument.
    Tool("xdg-open", "printf '%s\\n' \"$@\" > \"$LOG\"\n");
    EXPECT_TRUE(ShellOpenFile(m_html, nullptr));
    EXPECT_EQ(ReadWholeFile(m_files.File("open.txt")), std::string(m_html) + "\n");
    // A failing xdg-open gives false and one box with the path.
    Tool("xdg-open", "exit 2\n");
    EXPECT_FALSE(ShellOpenFile(m_html, nullptr));
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "Can't open " + m_html);
    unsetenv("LOG");

    const CString text = m_files.File("append.txt");
    // The text is written three times with the separator between the copies, giving "ab,ab,ab".
    // The next call has a count of 0 and still writes its text once; no separator is put between
    // two calls, hence "abc" at the end.
    EXPECT_TRUE(AppendTextToFile(text, "ab", 3, ","));
    EXPECT_TRUE(AppendTextToFile(text, "c", 0, ","));
    EXPECT_EQ(ReadWholeFile(text), "ab,ab,abc");
    // A missing folder is not created; the call just returns false.
    EXPECT_FALSE(AppendTextToFile(m_files.File("missing/x.txt"), "c", 1, ""));

    // Counting starts again at 0, but file 0 already exists and is skipped, so the first name is
    // number 1. The next call goes on to 2 and doesn't give out 1 again.
    ResetBatchPrintCounter();
    WriteWholeFile(Home() + "_dwdBatchPrint0.html", "");
    EXPECT_EQ(GetBatchPrintFileName(), Home() + "_dwdBatchPrint1.html");
    EXPECT_EQ(GetBatchPrintFileName(), Home() + "_dwdBatchPrint2.html");
}
}  // namespace
