// The label run with the stand-in courier on each engine: label choices -1,
// -2 and k to the test CUPS server's label queue (one 4 x 6 inch page a label,
// the image scaled down keeping its proportions, black and white), the stamp
// and notes of printed orders, the refusals and errors of the run as a table,
// integrated labels as a dispatch note, and courier documents' page setup.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CourierSite.h"
#include "CupsServer.h"
#include "FakeTools.h"
#include "LabelImageFile.h"
#include "StandInCourier.h"
#include "UiTestMain.h"
#include "core/BrowserPageSetup.h"
#include "core/CurrentSite.h"
#include "core/ImportTypes.h"
#include "core/LabelImagePaths.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "core/ui/ImageOperationsInstall.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierLabelPrinting.h"
#include "platform/Window.h"
#include "platform/ui/ImageObject.h"

namespace {

// The printer settings below spell this number out in their key "\\CourierLabel17", so a change
// here must be made in those strings too, or the runs would look for their printer under another
// key.
constexpr int kStandIn = 17;

// An image's size and depth as the PDF holds it ("pdfimages -list").
struct PdfImage {
    int page = 0, width = 0, height = 0, bits = 0;
};

// Runs pdfimages on the job's PDF and reads its table row by row. The words between the wanted
// numbers are read only to step over them, and a row that does not parse as far as the bit depth
// is left out.
std::vector<PdfImage> ImagesOf(const CCupsJob& job) {
    std::vector<PdfImage> images;
    std::istringstream lines(CCupsUser::Output(Args({"pdfimages", "-list", job.file.c_str()})));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);  // the two heading lines
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        PdfImage image;
        std::string num, type, color, comp;
        if (words >> image.page >> num >> type >> image.width >> image.height >> color >> comp >> image.bits)
            images.push_back(image);
    }
    return images;
}

// The job's one image as black and white pixels only: how many of each.
std::pair<long, long> BlackAndWhiteOf(const CCupsJob& job) {
    // The picture is extracted into a folder of its own, so the first file pdfimages writes there,
    // img-000.png, belongs to this job. A job without an image ends in the same {-1, -1} as one
    // with a grey or coloured pixel, and both fail a test for more than zero.
    TempFolder folder;
    CCupsUser::Output(Args({"pdfimages", "-png", job.file.c_str(), folder.File("img").GetString()}));
    CImageObject image;
    if (!image.Load(folder.File("img-000.png"), IMAGE_FORMAT_PNG)) return {-1, -1};
    long black = 0, white = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // A COLORREF keeps its colour in the low 24 bits, so the mask stops anything in the
            // top byte from making black or white look like another colour.
            const COLORREF c = image.GetPixelColour(x, y) & 0xFFFFFF;
            if (c == 0) ++black;
            else if (c == 0xFFFFFF) ++white;
            else return {-1, -1};
        }
    return {black, white};
}

// What the run did with its please-wait window.
struct WaitWindowRecord {
    // The range starts at -1, which no expected value uses, so a run that never sets the range
    // shows up as a difference.
    CString text, caption;
    int range = -1;
    std::vector<int> positions;
    int hidden = 0, destroyed = 0;
};
// The recording functions below are lambdas without captures, stored as plain function pointers.
// They can carry no state, so what they see has to go into a global.
WaitWindowRecord g_wait;
// Only the address is used, as a window pointer that is not null. The recording functions never
// read through it, so it needs to be no real window.
int g_waitWindow;

// The entries are filled in by position: create, hide, destroy, set the range, set the position.
// Their order must follow the members of MessageWindowFunctions.
const MessageWindowFunctions kRecordingWaitWindow = {
    [](HWND, UINT templateId, const char* text, BOOL, const char* caption) {
        g_wait.text = text;
        g_wait.caption = caption;
        EXPECT_EQ(templateId, 178u) << "the window with a progress bar";
        return reinterpret_cast<CWnd*>(&g_waitWindow);
    },
    [](CWnd*) { ++g_wait.hidden; },
    [](CWnd*) { ++g_wait.destroyed; },
    [](CWnd*, int maximum, UINT id) {
        g_wait.range = maximum;
        EXPECT_EQ(id, 1302u);
    },
    [](CWnd*, int position, UINT) { g_wait.positions.push_back(position); },
};

class CourierLabelsTest : public UiTestOn<CourierSiteTest> {
protected:
    void SetUp() override {
        UiTestOn<CourierSiteTest>::SetUp();
        InstallImageOperations();
        InstallCourierFunctions();
        // The site's folder (its label images and templates), with blanks in its path.
        SetSiteLocations(Home() + "site folder/", "");
        SetUseLocalSites(true);
        script = InstallStandInCourier(kStandIn);
        reg.WriteString(REG_PRODUCT_TVLO, "\\CourierLabel17", "ReportPrinter", TVLO_CUPS_LABEL_QUEUE);
    }
    // The courier table and the log are shared by the whole program, so both are put back before
    // the base class takes its own site down. This also covers a run that was left before it could
    // detach its list box.
    void TearDown() override {
        RemoveStandInCourier(kStandIn);
        theLog.SetListBox(nullptr);
        theLog.SetBufferOnly(false);
        UiTestOn<CourierSiteTest>::TearDown();
    }
    // A label image of the site's CRIMG folder, its name.
    CString Label(const char* name, int width, int height) {
        // The fill colour is a mid-tone, neither black nor white, so the printed pixels show
        // whether the conversion really mixed the two.
        EXPECT_TRUE(WriteLabelImage(name, width, height, RGB(200, 120, 40))) << name;
        return name;
    }
    // The images come as one string with each name in square brackets, such as "[a.png][b.png]".
    // Courier 0 makes an order without a courier, and a text in labelPrinted makes one whose label
    // was printed before.
    void Order(long seq, const CString& images, const char* salesNum, const CString& labelPrinted = "",
               long courier = kStandIn) {
        CourierTestOrder o;
        o.seq = seq;
        o.courier = courier;
        o.salesNum = salesNum;
        o.images = images;
        o.labelPrinted = labelPrinted;
        InsertOrder(o);
    }
    // The run's log lines (without their time).
    std::vector<CString> Run(const CString& list, int choice, bool* stamped = nullptr) {
        // The list box lives only as long as this call, so the log must let go of its handle
        // before the return. Otherwise the next line logged would go to a window that is gone.
        CMemoryListBox box;
        theLog.SetListBox(box.GetSafeHwnd());
        theLog.SetBufferOnly(true);
        // Several tests call Run more than once. Without this the lines of an earlier run would be
        // counted among those of the next.
        theLog.ClearBufferedLines();
        const bool result = PrintCourierLabels(list, nullptr, choice) != FALSE;
        if (stamped) *stamped = result;
        std::vector<CString> lines;
        // The lines are copied while the log is still buffering, so the result does not depend on
        // what becomes of the buffer afterwards.
        for (const CString& line : theLog.GetBufferedLines()) lines.push_back(line);
        theLog.SetBufferOnly(false);
        theLog.SetListBox(nullptr);
        return lines;
    }
    // The site's template folder, made.
    CString Templates() {
        // Callers add a file name straight to the result, so the slash at the end has to stay.
        CString folder = GetSiteFilePath("Templates/");
        folder.Replace('\\', '/');
        CreateFolderPath(folder + "x", true);
        return folder;
    }
    CString Column(long seq, const char* column) {
        CDatabaseConnection conn;
        CString value;
        // A placeholder can stand for a value but not for a column name, so the name is joined
        // into the statement and must be a fixed one from the test. Numbers come back as text too,
        // which is why callers compare with "1".
        QueryBound(conn, CString("SELECT ") + column + " FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, value);
        return value;
    }
    // Held together with the installed courier, so a change made here takes effect at the next run
    // and lasts until it is changed back.
    std::shared_ptr<StandInCourierScript> script;
    CRegistryKey reg;
};

// Every line gets its own line end, so a search for a text with "\n" after it matches only at the
// end of a line, and two joined lists are equal only if their lines and their order agree.
CString Joined(const std::vector<CString>& lines) {
    CString all;
    for (const CString& line : lines) all += line + "\n";
    return all;
}

TEST_P(CourierLabelsTest, LabelChoicesPrintOnePageForEachLabelToTheLabelQueue) {
    SKIP_SITE_WITHOUT_MARIADB();
    SKIP_WITHOUT_CUPS();
    OpenSite();
    InsertCompany();
    // Order 1: two labels, a document page for the second; order 2: three labels, the last wider than the page.
    const CString a = Label("a.png", 600, 400), b = Label("b.png", 610, 400);
    // This file is not named in the order's image list. The run has to find it from the name of
    // the label b.png.
    Label("bDOC.PNG", 620, 900);
    const CString c = Label("c.png", 630, 400), d = Label("d.png", 640, 400), e = Label("e.png", 3000, 1000);
    Order(1, "[" + a + "][" + b + "]", "S-1");
    Order(2, "[" + c + "][" + d + "][" + e + "]", "O'Brien \\");
    // Every image has a width of its own, so the width alone tells which label came out of which
    // job. A choice of 0 or more counts from zero: choice 1 of order 2 is d.png, 640 wide. The
    // largest int is the extreme of "no such label", where any step upward would overflow.
    const struct {
        const char* list;
        int choice;
        std::vector<int> widths;  // of the images printed, one job each, in order
    } cases[] = {
        {"1", -1, {600, 610, 620}},      // slots 0, 2, 3: slot 1 and 4 to 29 are passed over
        {"1,2,", -2, {610, 620, 1200}},  // the newest of each; order 2's scaled to the page's 1200 dots
        {"2", 1, {640}},
        {"2", 7, {}},  // no such label
        {"2", 2147483647, {}},
    };
    // Inside this loop c is the case and hides the label name c declared above.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " choice " + std::to_string(c.choice));
        CCupsUser user;
        bool stamped = false;
        const std::vector<CString> lines = Run(c.list, c.choice, &stamped);
        EXPECT_EQ(stamped, !c.widths.empty());
        // A case that expects no print does not ask for jobs; there the result of the run shows
        // that nothing was stamped.
        const std::vector<CCupsJob> jobs = c.widths.empty() ? std::vector<CCupsJob>() : user.Jobs(c.widths.size());
        // The loop below reads jobs and widths by the same index, so a wrong count has to end the
        // test here.
        ASSERT_EQ(jobs.size(), c.widths.size()) << Joined(lines).GetString();
        for (size_t i = 0; i < jobs.size(); ++i) {
            EXPECT_EQ(jobs[i].queue, TVLO_CUPS_LABEL_QUEUE);
            EXPECT_EQ(CCupsUser::Pages(jobs[i]), 1);
            // A point is 1/72 inch: 4 x 72 = 288 and 6 x 72 = 432. With 1200 dots across 4 inches
            // the page has 300 dots an inch, so it is 1800 dots high and the 620 x 900 document
            // page fits without scaling.
            EXPECT_NE(CCupsUser::Info(jobs[i]).find("288 x 432 pts"), std::string::npos) << CCupsUser::Info(jobs[i]);
            const std::vector<PdfImage> images = ImagesOf(jobs[i]);
            ASSERT_EQ(images.size(), 1u);
            EXPECT_EQ(images[0].width, c.widths[i]);
            // Black and white by error diffusion: a mid-tone becomes a mix of both, never one of them alone.
            const std::pair<long, long> pixels = BlackAndWhiteOf(jobs[i]);
            EXPECT_GT(pixels.first, 0);
            EXPECT_GT(pixels.second, 0);
            // Proportions kept: 3000 x 1000 prints as 1200 x 400; the others at their own size.
            if (c.widths[i] == 1200) {
                EXPECT_EQ(images[0].height, 400);
            }
            if (c.widths[i] == 620) {
                EXPECT_EQ(images[0].height, 900);
            }
        }
    }
    EXPECT_EQ(Column(1, "nLabelStatus"), "1");
    // A date and time to the minute, as in "2026/01/02 10:00", has 16 characters.
    EXPECT_EQ(Column(1, "sLabelPrintDate").GetLength(), 16);
    EXPECT_NE(Column(1, "mNotes").Find("Couriers::Stand-in Courier Label Printed)"), -1);
    // The default of -9 would come back if the value were still missing, so reading 1 proves that
    // the run stored it.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "CourierLabelReColour", -9), 1) << "missing: on, and written";
    // The lines of one run: each order once, with the last message set, and the totals.
    CCupsUser user;
    const std::vector<CString> lines = Run("1,2", -2);
    const CString all = Joined(lines);
    EXPECT_NE(all.Find("S-1::Couriers::Stand-in Courier Label Printed)\n"), -1) << all.GetString();
    EXPECT_NE(all.Find("O'Brien \\::Couriers::Stand-in Courier Label Printed)\n"), -1) << all.GetString();
    EXPECT_NE(all.Find("  *******************************\n"), -1) << all.GetString();
    // The total counts printed pages, not orders: choice -2 prints b.png and its document page for
    // order 1 and e.png for order 2, which makes 3.
    EXPECT_NE(all.Find("   3 orders were printed\n"), -1) << all.GetString();
    EXPECT_EQ(all.Find("not printed"), -1) << all.GetString();
}

TEST_P(CourierLabelsTest, RefusalsAndErrorsAreLoggedAndCounted) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertCompany();
    CFakeTools tools;  // a print that got this far would show as a job
    // The script appends its arguments to a file named after itself, so lp.jobs beside it exists
    // only once lp has been called.
    tools.Add("lp", "echo \"$@\" >> \"$0.jobs\"\n");
    const CString a = Label("a.png", 60, 40), b = Label("b.png", 60, 40);
    // One row of the table: setUp changes the defaults that the loop has just restored, and lines
    // must match the whole log of the run. An empty lines means that not even the totals are
    // written.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* list;
        std::vector<const char*> lines;  // every line of the run, in order
        std::function<void(CDatabaseConnection&)> check = nullptr;
    };
    // The case with odd list items splits at its commas into "1; DELETE FROM TOrder", "1) OR (1=1"
    // and "1 1". Order 1 exists and has no label, so an item taken for the number 1 by its first
    // digit would log a line and fail the case.
    const Case cases[] = {
        {"empty list", [] {}, "", {}},
        {"no courier: the sales number from the order row",
         [&] { Order(1, "[" + a + "]", "Zoë 'x'", "", 0); },
         "1,,",
         {"Zoë 'x'::Couriers::Not printed as no label to print", "  ", "  *******************************", "  ",
          "   1 order was not printed"}},
        {"no printer: one refusal for every slot with a label file",
         [&] {
             // Both label files exist, so two slots are refused for the one order: its message
             // appears once, but the total says 2.
             Order(1, "[" + a + "][" + b + "]", "S-1");
             reg.WriteString(REG_PRODUCT_TVLO, "\\CourierLabel17", "ReportPrinter", TVLO_NO_LABEL_PRINTER);
         },
         "1",
         {"S-1::Couriers::Not printed as no printer setup", "  ", "  *******************************", "  ",
          "   2 orders were not printed"}},
        {"a printer CUPS does not know",
         [&] {
             Order(1, "[" + a + "]", "S-1");
             // The name carries shell characters. It has to be treated as one unknown printer name
             // and end in the same refusal as having no printer at all.
             reg.WriteString(REG_PRODUCT_TVLO, "\\CourierLabel17", "ReportPrinter", "Nowhere; rm -rf /");
         },
         "1",
         {"S-1::Couriers::Not printed as no printer setup", "  ", "  *******************************", "  ",
          "   1 order was not printed"}},
        {"already printed",
         [&] {
             // Only order 1 carries a print date, so only it is refused as already printed. Order
             // 2 has no label and gets a different message, yet both go into the same total.
             Order(1, "[" + a + "]", "S-1", "2026/01/02 10:00");
             Order(2, "", "S-2");
             reg.WriteBool(REG_PRODUCT_TVLO, "", "DontPrintLabelIfPrinted", true);
         },
         "1,2",
         {"S-1::Couriers::Not printed as already printed", "S-2::Couriers::No label to print", "  ",
          "  *******************************", "  ", "   2 orders were not printed"}},
        {"labels that must wait: nothing said or counted",
         [&] {
             Order(1, "[" + a + "]", "S-1");
             script->canPrintLabelsNow = false;
         },
         "1",
         {}},
        {"list items that are not order numbers are passed over",
         [&] { Order(1, "", "S-1"); },
         "1; DELETE FROM TOrder,1) OR (1=1,1 1",
         {},
         [](CDatabaseConnection& conn) { EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrder"), 1); }},

        {"integrated labels without a label file",
         [&] {
             // With integrated labels a named file that does not exist counts as no label to
             // print, while a label asked for by its number is reported as an error when its file
             // is missing.
             Order(1, "[missing.png]", "S-1");
             reg.WriteInt(REG_PRODUCT_TVLO, "", "CourierStationeryToUse", 1);
         },
         "1",
         {"S-1::Couriers::No label to print", "  ", "  *******************************", "  ",
          "   1 order was not printed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.ExecuteSQL("DELETE FROM TOrder"));
        ASSERT_TRUE(conn.ExecuteSQL("DELETE FROM TOrderLine"));
        ASSERT_TRUE(conn.ExecuteSQL("DELETE FROM TCustomer"));
        // Settings and script outlive a case, so each one starts from a working printer with the
        // refusals switched off. This has to come before setUp, which would otherwise be
        // overwritten.
        reg.WriteString(REG_PRODUCT_TVLO, "\\CourierLabel17", "ReportPrinter", TVLO_CUPS_LABEL_QUEUE);
        reg.WriteBool(REG_PRODUCT_TVLO, "", "DontPrintLabelIfPrinted", false);
        reg.WriteInt(REG_PRODUCT_TVLO, "", "CourierStationeryToUse", 0);
        script->canPrintLabelsNow = true;
        c.setUp();
        // Starts as true so that the check below can pass only if Run has really stored a false.
        bool stamped = true;
        const std::vector<CString> lines = Run(c.list, -1, &stamped);
        EXPECT_FALSE(stamped);
        std::vector<CString> expected(c.lines.begin(), c.lines.end());
        EXPECT_EQ(Joined(lines), Joined(expected));
        EXPECT_FALSE(PathFileExists(tools.File("lp") + ".jobs"));
        if (c.check) c.check(conn);
    }
    // The hostile list items left the orders alone; a note goes into the order only when asked.
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.ExecuteSQL("DELETE FROM TOrder"));
    Order(5, "[" + a + "]", "S-5");
    // The last case of the table left this at 1, which would send the run down the path for
    // integrated labels.
    reg.WriteInt(REG_PRODUCT_TVLO, "", "CourierStationeryToUse", 0);
    // Without a printer the order is refused each time, so the same message arises in both runs
    // and only the setting decides whether it reaches the notes.
    reg.WriteString(REG_PRODUCT_TVLO, "\\CourierLabel17", "ReportPrinter", TVLO_NO_LABEL_PRINTER);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "LogCourierDetailsIntoOrder", false);
    Run("5", -1);
    EXPECT_EQ(Column(5, "mNotes").Find("Couriers::"), -1);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "LogCourierDetailsIntoOrder", true);
    const CString logged = Joined(Run("5", -1));
    EXPECT_NE(Column(5, "mNotes").Find("Couriers::Not printed as no printer setup"), -1) << logged.GetString();
}

TEST_P(CourierLabelsTest, ThePleaseWaitWindowAdvancesForEveryItemAndCloses) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // Orders without a courier are refused before anything is printed, so this test needs no CUPS
    // server.
    Order(1, "", "S-1", "", 0);
    Order(2, "", "S-2", "", 0);
    // Kept to be put back at the end. Between the two calls there are only EXPECTs, because a
    // failing ASSERT would leave the test at once, with the recording functions still installed
    // for the tests after it.
    const MessageWindowFunctions* installed = GetMessageWindowFunctions();
    SetMessageWindowFunctions(&kRecordingWaitWindow);
    // The range is the number of commas plus one, so "1,2," gives 3 and the empty list 1. The
    // empty item at the end moves no progress, but one in the middle does. The 6 lines are one for
    // each order and four for the totals.
    const struct {
        const char* list;
        int range;
        std::vector<int> positions;
        int lines;
    } cases[] = {
        {"", 1, {}, 0},  // shown and closed, nothing logged
        {"1,2", 2, {1, 2}, 6},
        {"1,2,", 3, {1, 2}, 6},     // the same two orders
        {"1,,2", 3, {1, 2, 3}, 6},  // the empty item is passed over, the progress still moves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // The record is global, so it is cleared before each run; the counts of 1 below then stand
        // for this run alone.
        g_wait = WaitWindowRecord();
        EXPECT_EQ(static_cast<int>(Run(c.list, -1).size()), c.lines);
        EXPECT_EQ(g_wait.text, "Please wait while the Labels are printed");
        EXPECT_EQ(g_wait.caption, "Tarvello Order Processing");
        EXPECT_EQ(g_wait.range, c.range);
        EXPECT_EQ(g_wait.positions, c.positions);
        EXPECT_EQ(g_wait.hidden, 1);
        EXPECT_EQ(g_wait.destroyed, 1);
    }
    SetMessageWindowFunctions(installed);
}

TEST_P(CourierLabelsTest, AMissingLabelFileIsAnErrorOfItsOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    SKIP_WITHOUT_CUPS();
    OpenSite();
    InsertCompany();
    // gone.png is never written. Choice 0 asks for the first label by its number, so the missing
    // file is reported and not passed over like an empty slot under choice -1.
    for (long seq : {1L, 2L, 3L}) Order(seq, "[gone.png]", ("S-" + std::to_string(seq)).c_str());
    CCupsUser user;
    const CString all = Joined(Run("1,2,3", 0));
    const CString path = GetLabelImagePath("gone.png", 1);
    EXPECT_NE(all.Find("S-1::Couriers::(Stand-in Courier) : Couriers::Can't open label to print (" + path + ")\n"), -1)
        << all.GetString();
    EXPECT_NE(all.Find("   3 orders had errors printing\n"), -1) << all.GetString();
    // An error leaves both the status and the print date unset, so the order still reads as not
    // printed.
    EXPECT_NE(Column(1, "nLabelStatus"), "1");
    EXPECT_TRUE(Column(1, "sLabelPrintDate").IsEmpty());
}

TEST_P(CourierLabelsTest, IntegratedLabelsPrintTheDispatchNoteOnTheInvoicePrinter) {
    SKIP_SITE_WITHOUT_MARIADB();
    SKIP_WITHOUT_CUPS();
    OpenSite();
    InsertCompany();
    const CString a = Label("a.png", 60, 40);
    Order(1, "[" + a + "]", "O'Brien \\");
    reg.WriteInt(REG_PRODUCT_TVLO, "", "CourierStationeryToUse", 1);
    // The dispatch note takes its printer from the invoice options, not from the courier's label
    // key. A different queue from the label queue makes it visible which setting was used.
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportPrinter", TVLO_CUPS_A4_QUEUE);
    // The converter hands the HTML on as it is, so the job shows the document's text.
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "cp <FileName> <OutputFileName>");
    const CString templates = Templates();
    // The numbers after #CM# are margins in millimetres, the first two for top and bottom, the
    // last two for left and right. The page setup holds inches: 10 / 25.4 = 0.393701 and 15 / 25.4
    // = 0.590551.
    WriteWholeFile(templates + "DispatchNoteCL.html", "#NAP#<p>Dispatch {[%ORD_NUM%]}</p>#CM#10#10#15#15#");
    CCupsUser user;
    const std::vector<CString> lines = Run("1", -1);
    EXPECT_TRUE(lines.empty()) << Joined(lines).GetString() << "neither counted nor stamped";
    const std::vector<CCupsJob> jobs = user.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, TVLO_CUPS_A4_QUEUE);
    const std::string printed = ReadWholeFile(jobs[0].file.c_str());
    // Only the text before the order number is looked for, so the check does not depend on how the
    // number is written.
    EXPECT_NE(printed.find("Dispatch {"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("#CM#"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("#NAP#"), std::string::npos) << printed;
    EXPECT_NE(Column(1, "nLabelStatus"), "1");
    // Read after the run has ended: the margins of the template are still set then, as the run
    // does not put earlier ones back.
    const CPageSetupValues setup = ReadBrowserPageSetup();
    EXPECT_EQ(setup.m_strUser[PAGE_SETUP_MARGIN_TOP], "0.393701");
    EXPECT_EQ(setup.m_strUser[PAGE_SETUP_MARGIN_BOTTOM], "0.393701");
    EXPECT_EQ(setup.m_strUser[PAGE_SETUP_MARGIN_LEFT], "0.590551");
    EXPECT_EQ(setup.m_strUser[PAGE_SETUP_MARGIN_RIGHT], "0.590551");
}

TEST_P(CourierLabelsTest, AMiniPackingListFollowsOnlyAnOrderWhoseLabelPrinted) {
    SKIP_SITE_WITHOUT_MARIADB();
    SKIP_WITHOUT_CUPS();
    OpenSite();
    InsertCompany();
    const CString a = Label("a.png", 60, 40);
    Order(1, "[" + a + "]", "S-1");
    // This label file does not exist, so nothing prints for order 2. A packing list for it would
    // be a third job and break the count below.
    Order(2, "[gone.png]", "S-2");
    reg.WriteBool(REG_PRODUCT_TVLO, "", "PrintMiniPackingList", true);
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "cp <FileName> <OutputFileName>");
    WriteWholeFile(Templates() + "PackingListMini.html", "<p>Mini {[%ORD_NUM%]}</p>");
    CCupsUser user;
    Run("1,2", -1);
    const std::vector<CCupsJob> jobs = user.Jobs(2);
    // lp has taken every job when the run ends: none for the order whose label did not print.
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(CCupsUser::Pages(jobs[0]), 1) << "the label";
    EXPECT_EQ(jobs[1].queue, TVLO_CUPS_LABEL_QUEUE) << "on the courier's label printer";
    const std::string mini = ReadWholeFile(jobs[1].file.c_str());
    EXPECT_NE(mini.find("Mini {"), std::string::npos) << mini;
}

TEST_P(CourierLabelsTest, CourierDocumentsSetThePageUpAndNoPrintStopsBeforeThePrinter) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertCompany();
    Order(1, "", "S-1");
    CFakeTools tools;
    tools.Add("lpstat", "echo Office\n");
    tools.Add("lp", "echo \"$@\" >> \"$0.jobs\"\n");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "cp <FileName> <OutputFileName>");
    const CString templates = Templates();
    // 25.4 mm is exactly 1 inch, and it changes the top margin alone. 0.748030 is what a margin
    // gets when the marker gives it no usable number; in the third case no number follows the
    // marker directly, so top and left both get it and the document still prints.
    const struct {
        const char* text;
        const char* top;
        const char* left;
        bool printed;
    } cases[] = {
        {"<p>#NOPRINT#[%ORD_NUM%]</p>#CM#10#10#15#15#", "0.393701", "0.590551", false},
        // A short marker stops at its end: only the margins it holds change.
        {"<p>[%ORD_NUM%]</p>#CM#25.4#", "1.000000", "0.748030", true},
        {"<p>[%ORD_NUM%] #CM#</p> # 12 #", "0.748030", "0.748030", true},
        {"", "", "", false},  // no template: nothing at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Margins left by the case before could make this one pass, so they are blanked under both
        // roots. The last case depends on it: its margins must still be empty, which shows that
        // nothing was written.
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            for (int margin :
                 {PAGE_SETUP_MARGIN_TOP, PAGE_SETUP_MARGIN_BOTTOM, PAGE_SETUP_MARGIN_LEFT, PAGE_SETUP_MARGIN_RIGHT})
                CRegistryKey("", "", root)
                    .WriteString(REG_PRODUCT_WHOLE_PATH, BROWSER_PAGE_SETUP_KEY, PageSetupValueName(margin), "");
        DeleteFile(tools.File("lp") + ".jobs");
        WriteWholeFile(templates + "Mini.html", c.text);
        // The result is false in all four cases, printed or not, so only the file written by lp
        // tells them apart.
        EXPECT_FALSE(PrintCourierDocument(1, "Office", "Mini.html", "\\Packing List Options"));
        EXPECT_EQ(ReadBrowserPageSetup().m_strUser[PAGE_SETUP_MARGIN_TOP], c.top);
        EXPECT_EQ(ReadBrowserPageSetup().m_strUser[PAGE_SETUP_MARGIN_LEFT], c.left);
        EXPECT_EQ(PathFileExists(tools.File("lp") + ".jobs") != FALSE, c.printed);
    }
}

// Each TEST_P above runs once for every engine in the list, with the engine's name in the name of
// the test.
INSTANTIATE_TEST_SUITE_P(Engines, CourierLabelsTest, ALL_ENGINES, EngineName);

}  // namespace
