// The list printer base: the print dialog's printer, the page loop, the
// margins, and the pages reaching a stand-in "lp" as one PDF.
#include <gtest/gtest.h>

#include <regex>

#include "platform/File.h"
#include "platform/PrintDlg.h"
#include "platform/Window.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/UiApp.h"
#include "printing/ListPrinter.h"
#include "printing/ui/ListPrintDevice.h"
#include "tests/support/CupsServer.h"
#include "tests/support/FakeTools.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Prints "pages" pages (0: leaves the count unknown), one line each.
class CTestListPrinter : public CListPrinter {
public:
    explicit CTestListPrinter(UINT pages) : m_nPages(pages) {}
    // With 0 the job's last page is left as the page loop set it, which is how a list that cannot
    // count its pages behaves.
    void OnBeginPrinting(CListPrintDevice*, CListPrintInfo* info) override {
        if (m_nPages) info->m_nMaxPage = m_nPages;
    }
    // The text has an umlaut, a sharp s and an en dash, so reading it back from a PDF also tests
    // the encoding. The line below it is as long as the measured text, which exercises
    // GetTextWidth and GetTextHeight as well.
    void OnPrint(CListPrintDevice* dc, CListPrintInfo* info) override {
        CString line;
        line.Format("Zoë Müller, Straße 5 – page %u", info->m_nCurPage);
        dc->TextOut(m_nLeftMargin, m_nTopMargin, line);
        dc->Line(m_nLeftMargin, m_nTopMargin + dc->GetTextHeight(), m_nLeftMargin + dc->GetTextWidth(line),
                 m_nTopMargin + dc->GetTextHeight());
        // Keeps the order as well as the numbers, so a range given backwards can be told from a
        // forward one.
        printed.push_back(info->m_nCurPage);
    }
    // A count rather than a flag: tests expect exactly 1 for a finished job and 0 for one that did
    // not start.
    void OnEndPrinting(CListPrintDevice*, CListPrintInfo*) override { ++ended; }
    std::vector<UINT> printed;
    int ended = 0;

private:
    UINT m_nPages;
};

// Runs print jobs against shell scripts in place of the printing commands. A test either sets a
// backend that answers the print dialog at once, or installs the layer's own dialog and drives it
// by a hook; then it reads the arguments and the PDF that the "lp" script kept.
class ListPrinterTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
        // Names one printer whatever the options; tests that open the layer's own dialog call
        // AddPrinterDetails for answers that depend on the option.
        m_tools.Add("lpstat", "echo Office_Laser\n");
        InstallListPrintDevice();
    }
    void TearDown() override {
        InstallPrintDialog();  // the layer's own dialog again, for the tests after this one
        UiTest::TearDown();
    }
    // The stand-in keeps its arguments and a copy of the file it was given.
    void AddLp(int exitCode) {
        // Writes the arguments one per line, then loops over them so that "last" ends as the final
        // one, the file to print. It must copy that file before it exits, because the job's own
        // file is deleted after printing. The exit code decides whether the job counts as
        // accepted.
        m_tools.Add("lp", "printf '%s\\n' \"$@\" > '" + std::string(m_tools.File("args")) +
                              "'\nfor a; do last=\"$a\"; done\ncp \"$last\" '" + std::string(m_tools.File("out.pdf")) +
                              "'\nexit " + std::to_string(exitCode) + "\n");
    }
    static int PdfPages(const std::string& pdf) {
        // The character after "Page" must not be an "s", so the "/Type /Pages" node of the page
        // tree is not counted: three pages under one such node give 3.
        const std::regex page("/Type\\s*/Page[^s]");
        return static_cast<int>(
            std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
    }
    // One printer for the layer's own print dialog.
    void AddPrinterDetails() {
        // Option -e lists the queue names and -d names the default one; other options print
        // nothing.
        m_tools.Add("lpstat",
                    "case \"$1\" in -e) echo Office_Laser ;; -d) echo 'system default destination: "
                    "Office_Laser' ;; esac\n");
        m_tools.Add("lpoptions",
                    "echo \"device-uri=ipp://host/printers/Office_Laser media=A4 "
                    "printer-make-and-model='HP LaserJet 4'\"\n");
    }
    CFakeTools m_tools;
    CStringArray m_boxes;
};

TEST_F(ListPrinterTest, PagesOfTheJobReachThePrinterAsOnePdf) {
    AddLp(0);
    // Answers in place of a dialog. The name set here is the one expected after "-d" in the
    // arguments below.
    SetPrintDlgBackend([](PRINTDLG* record) {
        record->devNames.deviceName = "Office_Laser";
        return TRUE;
    });
    struct Case {
        UINT pages;
        std::vector<UINT> printed;
    };
    const Case cases[] = {{3, {1, 2, 3}}, {0, {1}}};  // an unknown count prints the first page only
    for (const Case& c : cases) {
        // Without this, a case that sent nothing could pass on the PDF of the case before.
        DeleteFile(m_tools.File("out.pdf"));
        CTestListPrinter printer(c.pages);
        printer.PrintListControl();
        EXPECT_EQ(printer.printed, c.printed);
        EXPECT_EQ(printer.ended, 1);
        EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
        const std::string pdf = ReadWholeFile(m_tools.File("out.pdf"));
        // rfind with position 0 can match only at the very start, so this asks whether the file
        // begins with "%PDF".
        ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
        EXPECT_EQ(PdfPages(pdf), static_cast<int>(c.printed.size()));
        const std::string args = ReadWholeFile(m_tools.File("args"));
        // "--" ends the options, so a file name beginning with a dash would not be read as one.
        EXPECT_EQ(args.rfind("-d\nOffice_Laser\n--\n", 0), 0u) << args;
        // The job's file is gone once printed.
        const std::string file = args.substr(args.rfind("--\n") + 3, args.size() - args.rfind("--\n") - 4);
        EXPECT_FALSE(PathFileExists(file.c_str())) << file;
        // Half an inch in on the whole A4 page of 300 dots an inch; units of 1/32 inch.
        EXPECT_EQ(printer.m_nLeftMargin, 150);
        EXPECT_EQ(printer.m_nTopMargin2, 150);
        // 300 / 32 is 9.375, cut to a whole 9.
        EXPECT_EQ(printer.m_nUnitX, 9);
    }
}

// The paper and orientation chosen in the dialog give the PDF's page size.
TEST_F(ListPrinterTest, TheChosenPaperAndOrientationGiveThePageSize) {
    AddLp(0);
    struct Case {
        short paper;
        short orientation;
        const char* size;
    };
    // Sizes are in points of 1/72 inch: Letter on its side is 11 x 8.5 inches, so 792 x 612; A4
    // upright is 210 x 297 mm, rounded to 595 x 842.
    const Case cases[] = {{DMPAPER_LETTER, DMORIENT_LANDSCAPE, "792 x 612 pts"},
                          {DMPAPER_A4, DMORIENT_PORTRAIT, "595 x 842 pts"}};
    for (const Case& c : cases) {
        SetPrintDlgBackend([&](PRINTDLG* record) {
            // Starts zeroed, so the paper and the orientation are the only choices handed over.
            DEVMODE mode{};
            mode.dmSize = sizeof(mode);
            mode.dmPaperSize = c.paper;
            mode.dmOrientation = c.orientation;
            record->devMode = MakeDevModeBlock(mode, CStringArray());
            record->devNames.deviceName = "Office_Laser";
            return TRUE;
        });
        DeleteFile(m_tools.File("out.pdf"));
        CTestListPrinter printer(1);
        printer.PrintListControl();
        // An assertion, since without a printed page there is no PDF to ask about.
        ASSERT_EQ(printer.printed, (std::vector<UINT>{1}));
        // Needs the pdfinfo tool on the machine. If it is missing, popen still succeeds because
        // the shell starts, and the test fails further down on an empty text. The quotes keep the
        // path one word for the shell.
        FILE* pipe = popen(("pdfinfo '" + std::string(m_tools.File("out.pdf")) + "'").c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string info;
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), pipe)) info += buffer;
        pclose(pipe);
        EXPECT_NE(info.find(c.size), std::string::npos) << info;
    }
}

// The cancelled job has to come first: the missing "args" file proves that "lp" did not run, and
// the refused job then creates that file.
TEST_F(ListPrinterTest, CancelledDialogPrintsNothingAndARefusedJobIsSaid) {
    AddLp(1);
    SetPrintDlgBackend([](PRINTDLG*) { return FALSE; });
    CTestListPrinter cancelled(2);
    cancelled.PrintListControl();
    EXPECT_TRUE(cancelled.printed.empty());
    EXPECT_FALSE(PathFileExists(m_tools.File("args")));
    SetPrintDlgBackend([](PRINTDLG*) { return TRUE; });  // the default printer
    CTestListPrinter refused(2);
    refused.PrintListControl();
    // Both pages are drawn before the refusal, which comes from the exit code of "lp" once the
    // whole job is handed over.
    EXPECT_EQ(refused.printed, (std::vector<UINT>{1, 2}));
    // With no device name set there is no "-d" pair, and the arguments begin at "--".
    EXPECT_EQ(ReadWholeFile(m_tools.File("args")).rfind("--\n", 0), 0u);
    // One message for the job, not one for each page.
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "The document could not be printed.");
}

// "Print to file" of the print dialog: the job's PDF goes whole into the chosen file (a path with blanks, an old
// file replaced), nothing reaches the printer; cancelling the file question prints nothing.
TEST_F(ListPrinterTest, PrintToFileWritesTheJobIntoTheChosenFile) {
    AddLp(0);
    AddPrinterDetails();
    InstallPrintDialog();
    SetModalDialogHook([](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(PRINT_SETUP_TO_FILE)->IsWindowVisible());
        ClickDlgButton(&d, PRINT_SETUP_TO_FILE);
        ClickDlgButton(&d, IDOK);
    });
    const CString target = m_tools.File("my lists/orders list.pdf");
    ASSERT_TRUE(CreateDirectory(m_tools.File("my lists")));
    // If the old content were kept in front of the job, the check for "%PDF" at the start would
    // fail.
    WriteWholeFile(target, "old");
    CString asked;
    // The path arrives holding the proposed name and is overwritten with the chosen one; open is
    // false because this is a question about saving.
    SetFileDialogHook([&](bool open, bool, CString& path) {
        EXPECT_FALSE(open);
        asked = path;
        path = target;
        return IDOK;
    });
    CTestListPrinter printer(2);
    printer.PrintListControl();
    EXPECT_EQ(printer.printed, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(asked.Right(10), "Output.pdf");
    const std::string pdf = ReadWholeFile(target);
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(PdfPages(pdf), 2);
    // No "args" file means that "lp" was not run at all.
    EXPECT_FALSE(PathFileExists(m_tools.File("args")));
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");

    // The print dialog's hook is still set, so the second job ticks "Print to file" again and gets
    // as far as the file question.
    SetFileDialogHook([](bool, bool, CString&) { return IDCANCEL; });
    CTestListPrinter cancelled(2);
    cancelled.PrintListControl();
    EXPECT_TRUE(cancelled.printed.empty());
    EXPECT_EQ(cancelled.ended, 0);
    // The two-page PDF of the first job is still there, so the cancelled job did not empty or
    // replace its target.
    EXPECT_EQ(PdfPages(ReadWholeFile(target)), 2);
    SetFileDialogHook(nullptr);
}

// The page range of the print dialog: all pages, a from-to range (an empty end: to the last page), a range
// given backwards, a page 0 refused with the dialog left open; the setup of a printer shows no range.
TEST_F(ListPrinterTest, ThePrintDialogsPageRangeChoosesThePagesPrinted) {
    AddLp(0);
    AddPrinterDetails();
    InstallPrintDialog();
    struct Case {
        const char* from;
        const char* to;
        std::vector<UINT> printed;
    };
    // nullptr leaves the dialog on all pages, while an empty text is typed into the box: "3" to ""
    // runs to the last of the four pages, and "4" to "2" prints 4, 3, 2.
    const Case cases[] = {
        {nullptr, nullptr, {1, 2, 3, 4}}, {"2", "3", {2, 3}}, {"3", "", {3, 4}}, {"4", "2", {4, 3, 2}}};
    for (const Case& c : cases) {
        DeleteFile(m_tools.File("out.pdf"));
        // Set afresh for each case, so every case with a range tries page 0 before its real
        // numbers.
        bool first = true;
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_TRUE(d.GetDlgItem(PRINT_JOB_RANGE_GROUP)->IsWindowVisible());
            EXPECT_TRUE(d.IsDlgButtonChecked(PRINT_JOB_ALL_PAGES));
            EXPECT_EQ(d.GetDlgItemTextString(PRINT_JOB_FROM), "1");
            EXPECT_EQ(d.GetDlgItemTextString(PRINT_JOB_TO), "") << "the list has not counted its pages yet";
            if (c.from && first) {
                first = false;
                ExpectSoundLayout(d, "print", "job");
                EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/PrintJobDialog.png"));
                TypeDlgItemText(&d, PRINT_JOB_FROM, "0");
                EXPECT_TRUE(d.IsDlgButtonChecked(PRINT_JOB_PAGES)) << "typing a page chooses the range";
                ClickDlgButton(&d, IDOK);
                // The refused OK leaves the same dialog running, and the hook goes on to type the
                // valid range into it.
                EXPECT_TRUE(d.IsRunningModal());
                ASSERT_EQ(m_boxes.GetSize(), 1);
                EXPECT_EQ(m_boxes[0], "Enter page numbers of 1 or more.");
                // Emptied so that the check after printing sees only messages from the job itself.
                m_boxes.RemoveAll();
            }
            if (c.from) {
                TypeDlgItemText(&d, PRINT_JOB_FROM, c.from);
                TypeDlgItemText(&d, PRINT_JOB_TO, c.to);
            }
            ClickDlgButton(&d, IDOK);
        });
        CTestListPrinter printer(4);
        printer.PrintListControl();
        EXPECT_EQ(printer.printed, c.printed) << (c.from ? c.from : "all");
        // The PDF holds just the chosen pages: the range from 4 to 2 gives three, not the four of
        // the whole list.
        EXPECT_EQ(PdfPages(ReadWholeFile(m_tools.File("out.pdf"))), static_cast<int>(c.printed.size()));
        EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    }

    SetModalDialogHook([](CDialog& d) {
        for (int id : {PRINT_JOB_RANGE_GROUP, PRINT_JOB_ALL_PAGES, PRINT_JOB_PAGES, PRINT_JOB_FROM, PRINT_JOB_TO})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowVisible()) << id;
        ClickDlgButton(&d, IDCANCEL);
    });
    PRINTDLG setup;
    setup.Flags = PD_PRINTSETUP;
    // FALSE because the hook pressed Cancel; the dialog was opened for its look alone.
    EXPECT_FALSE(PrintDlg(&setup));
    SetModalDialogHook(nullptr);
}

// The layer's own print dialog over the tests' CUPS server: its queues listed with the default
// chosen, the paper and orientation of the dialog giving the job's page size, the pages read
// back from the job the server received.
class ListPrinterCupsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
        InstallListPrintDevice();
        InstallPrintDialog();
    }
    void TearDown() override {
        // The hook refers to local variables of the test, which are gone by now, so it must not
        // run again.
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    CStringArray m_boxes;
};

TEST_F(ListPrinterCupsTest, TheDialogListsTheQueuesAndTheJobHasTheChosenPaper) {
    SKIP_WITHOUT_CUPS();
    CCupsUser user;
    struct Case {
        const char* queue;
        bool landscape;
        int paperIndex;  // in the paper list, -1: as the queue has it
        const char* size;
    };
    const Case cases[] = {{TVLO_CUPS_A4_QUEUE, false, -1, "595 x 842 pts"},
                          {TVLO_CUPS_LABEL_QUEUE, true, 1, "792 x 612 pts"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        SetModalDialogHook([&](CDialog& d) {
            auto* printers = static_cast<CComboBox*>(d.GetDlgItem(PRINT_SETUP_PRINTER));
            ASSERT_TRUE(printers);
            CString shown;
            printers->GetLBText(printers->GetCurSel(), shown);
            EXPECT_EQ(shown, TVLO_CUPS_A4_QUEUE) << "the server's default queue comes first chosen";
            // -1 starts the search at the top of the list, and only a whole match counts, so a
            // queue whose name merely begins the same is not taken.
            const int index = printers->FindStringExact(-1, c.queue);
            ASSERT_GE(index, 0);
            // The queue comes first, because a paper index of -1 means the paper which that queue
            // brings with it.
            SelectListItem(&d, PRINT_SETUP_PRINTER, index);
            EXPECT_EQ(d.GetDlgItemTextString(PRINT_SETUP_DRIVER), "Local Raw Printer");
            if (c.landscape) ClickDlgButton(&d, PRINT_SETUP_LANDSCAPE);
            if (c.paperIndex >= 0) SelectListItem(&d, PRINT_SETUP_PAPER, c.paperIndex);
            ClickDlgButton(&d, IDOK);
        });
        CTestListPrinter printer(2);
        printer.PrintListControl();
        EXPECT_EQ(printer.printed, (std::vector<UINT>{1, 2}));
        EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    }
    // Both jobs are fetched after the loop and matched to the cases by position, so the order of
    // the cases is the order of printing.
    const std::vector<CCupsJob> jobs = user.Jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(jobs[i].queue, cases[i].queue);
        EXPECT_EQ(CCupsUser::Pages(jobs[i]), 2);
        EXPECT_NE(CCupsUser::Info(jobs[i]).find(cases[i].size), std::string::npos) << CCupsUser::Info(jobs[i]);
        // Looks at the second page, which shows that the pages differ and that the special letters
        // survive the way through the PDF and the server.
        EXPECT_NE(CCupsUser::PageText(jobs[i], 2).find("Zoë Müller, Straße 5 – page 2"), std::string::npos)
            << CCupsUser::PageText(jobs[i], 2);
    }
}

}  // namespace
