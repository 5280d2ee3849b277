/*
 * Checks the import type list, the paths of site files, and the converting, printing and opening
 * of HTML files through outside tools. The import tests write a types file of their own and clear
 * the cached list before and after, because it outlives a single test. The print tests put a
 * folder of small shell scripts first on PATH and name the converter in the registry, so the code
 * under test starts those scripts as if they were the real tools. What happened is then read from
 * return values, from files the scripts write and from message box texts collected by a hook.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "TestSupport.h"
#include "core/BrowserPrint.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "database/CurrentSite.h"
#include "platform/File.h"
#include "tests/platform/ui/UiTestMain.h"

namespace {
// Positions count from zero and the keys from one: Type1 is position 0, and Shopify, Type22, is
// position 21.
const char* kTypes =
    "[Import]\nType1=None\nType2=Actinic\nType3=Sellerdeck CSV\nType4=Mals\nType5=Romancart\nType6=Six\nType7=Seven\n"
    "Type8=Eight\nType9=Nine\nType10=Ten\nType11=Eleven\nType12=Twelve\nType13=Thirteen\nType14=Fourteen\n"
    "Type15=Fifteen\nType16=Sixteen\nType17=Oxatis\nType18=Paypal\nType19=Magento\nType20=ekmPowershop\n"
    "Type21=Pinnacle Cart\nType22=Shopify\nType23=WooCommerce\nType24=Groupon\nType25=OnBuy\nType26=Etsy\n"
    "Type27=ASOS\nType28=Weebley\nType29=Flubit\n";

class ImportTypesTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WriteWholeFile(Home() + TVLO_TYPES_FILE, kTypes);
        // A list cached earlier would hide the file just written, so it is dropped after the
        // write.
        ClearImportTypes();
    }
    void TearDown() override {
        ClearImportTypes();
        ProgramFolderTest::TearDown();
    }
};

// The code is not the position. "Seven" is at position 6 with code 4, and "OnBuy" at 24 with code
// 26. Names match by exact case, so "shopify" gives -1, the same as an unknown name and as "None".
TEST_F(ImportTypesTest, CodesFollowTheConverterTable) {
    const struct {
        const char* name;
        int code;
    } cases[] = {{"None", -1},      {"Actinic", 0},  {"Six", 5},     {"Seven", 4},   {"Eleven", 9},  {"Twelve", 10},
                 {"Fifteen", 15},   {"Groupon", 24}, {"OnBuy", 26},  {"Etsy", 25},   {"Flubit", 29}, {"shopify", -1},
                 {"Unknown", -1}};
    for (const auto& c : cases) EXPECT_EQ(GetImportTypeCode(c.name), c.code) << c.name;
    EXPECT_EQ(GetImportTypeIndex("Shopify"), 21);
    EXPECT_EQ(GetImportTypeIndex("Shopify"), 21);
    EXPECT_EQ(FindImportTypeIndex("Nope"), -1);
}

TEST_F(ImportTypesTest, NativeFormatChoosesTheTypeOfPositionsZeroAndSix) {
    EXPECT_EQ(ReadImportTypes(0), "None");
    EXPECT_EQ(ReadImportTypes(0, -1, 6), "Shopify");
    EXPECT_EQ(ReadImportTypes(6, -1, 12), "OnBuy");
    // Position 6 falls back to its own entry when the format has no type.
    EXPECT_EQ(ReadImportTypes(6, -1, 10), "Seven");  // no type for that format
    // Other positions ignore the format: position 3 is "Mals" even with format 6.
    EXPECT_EQ(ReadImportTypes(3, 2, 6), "Mals");
    EXPECT_EQ(ReadImportTypes(40), "");
    // The site number ends the value's name, so this sets format 6 for site 2 alone.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat2", 6);
    EXPECT_EQ(ReadImportTypes(0, 2), "Shopify");
    EXPECT_EQ(ReadImportTypes(0, 1), "Seven");  // site 1 keeps the default format 0
}

TEST_F(ImportTypesTest, SiteFilesLieInTheSiteLocation) {
    ResetCurrentSiteState();
    SetSiteLocations("/data/tvlo/", "/mnt/shop");
    SetUseLocalSites(false);
    // A location without a closing separator gets a backslash before the file name; "/data/tvlo/"
    // below already has one and is used as it is. An empty name adds nothing.
    EXPECT_EQ(GetSiteFilePath("QW_Notes.txt"), "/mnt/shop\\QW_Notes.txt");
    EXPECT_EQ(GetSiteFilePath(""), "/mnt/shop");
    SetUseLocalSites(true);
    EXPECT_EQ(GetSiteFilePath("QW_Notes.txt"), "/data/tvlo/QW_Notes.txt");
    ResetCurrentSiteState();
}

// Fake converter and printer tools in a folder put first on PATH.
class BrowserPrintTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Kept as a copy, because the next line replaces the variable and TearDown has to put the
        // old value back.
        m_oldPath = std::getenv("PATH");
        setenv("PATH", (m_tools.Path() + ":" + m_oldPath.c_str()).GetString(), 1);
        // The blanks and shell characters in both names would split or change them if a command
        // line went through a shell unquoted.
        m_html = m_files.File("order; rm -rf x.html");
        WriteWholeFile(m_html, "<html><body>Order 1</body></html>");
        m_pdf = m_files.File("order $(x).pdf");
        // Answering IDOK at once keeps a box from stopping the test, and its text is kept for the
        // checks.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        UiTest::TearDown();
    }
    // Writing the same name again replaces the script, which is how a test changes a tool's
    // behaviour midway. Without the execute bits it could not be started.
    void Tool(const char* name, const std::string& body) {
        const CString path = m_tools.File(name);
        WriteWholeFile(path, "#!/bin/sh\n" + body);
        chmod(path, 0755);
    }
    // Stores the command line that ConvertHtmlToPdf reads. The two placeholders in it stand for
    // the input and output paths.
    void Converter(const char* body) { CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", body); }
    TempFolder m_tools, m_files;
    std::string m_oldPath;
    CString m_html, m_pdf;
    CStringArray m_boxes;
};

// The order of the cases matters. The first leaves a PDF at the output path, so the second also
// shows that an old file does not count as a result. The third writes a PDF but exits with 3.
TEST_F(BrowserPrintTest, PdfOnlyWhenTheConverterExitsZeroAndWroteIt) {
    const struct {
        const char* script;
        bool pdf;
    } cases[] = {
        {"printf '%s\\n' \"$@\" > \"$ARGS\"; cp \"$1\" \"$2\"; exit 0\n", true},
        {"exit 0\n", false},
        {"cp \"$1\" \"$2\"; exit 3\n", false},
    };
    // The scripts find their log through the environment. The first alone writes it, so its
    // arguments are still there after the loop.
    setenv("ARGS", m_files.File("args.txt").GetString(), 1);
    Converter("fakepdf <FileName> <OutputFileName>");
    for (const auto& c : cases) {
        Tool("fakepdf", c.script);
        EXPECT_EQ(ConvertHtmlToPdf(m_html, m_pdf), c.pdf ? m_pdf : m_html) << c.script;
    }
    // Each file name reached the converter whole, as one argument.
    EXPECT_EQ(ReadWholeFile(m_files.File("args.txt")), std::string(m_html) + "\n" + std::string(m_pdf) + "\n");
    unsetenv("ARGS");

    Converter("no-such-converter <FileName> <OutputFileName>");
    EXPECT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_html);

    // A converter that does not finish in time is stopped and counts as failed.
    Tool("slowpdf", "cp \"$1\" \"$2\"; sleep 30\n");
    Converter("slowpdf <FileName> <OutputFileName>");
    // The script has already copied its output when the limit of 1 runs out, and the HTML name is
    // still returned.
    EXPECT_EQ(ConvertHtmlToPdf(m_html, m_pdf, 1), m_html);
}

TEST_F(BrowserPrintTest, RealConverterWritesAPdf) {
    if (!PathFileExists("/usr/bin/wkhtmltopdf")) GTEST_SKIP() << "wkhtmltopdf is not installed";
    // Lets the Qt-based tool run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Converter("wkhtmltopdf -q <FileName> <OutputFileName>");
    ASSERT_EQ(ConvertHtmlToPdf(m_html, m_pdf), m_pdf);
    EXPECT_EQ(ReadWholeFile(m_pdf).substr(0, 5), "%PDF-");
}

TEST_F(BrowserPrintTest, PrintingGoesThroughLpAndNoPrinterIsAClearError) {
    setenv("LOG", m_files.File("lp.txt").GetString(), 1);
    Tool("fakepdf", "cp \"$1\" \"$2\"\n");
    Converter("fakepdf <FileName> <OutputFileName>");
    Tool("lpstat", "exit 0\n");
    Tool("lp", "echo called >> \"$LOG\"\n");
    // This lpstat lists no printers, so one box appears and lp is not started, which the absent
    // log file shows.
    PrintHtmlFile(m_html, "", false, nullptr, 0);
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("no printer"), -1);
    EXPECT_FALSE(PathFileExists(m_files.File("lp.txt")));

    m_boxes.RemoveAll();
    Tool("lpstat", "echo Office_Laser\necho Labels\n");
    CStringArray printers;
    ASSERT_TRUE(GetPrinterNames(printers));
    ASSERT_EQ(printers.GetSize(), 2);
    EXPECT_EQ(printers[1], "Labels");
    // The arguments are -d, the printer, -- and the file, so "$4" is the file. The script's exit
    // status is that of the test, so a missing or empty file would count as a failed print.
    Tool("lp", "printf '%s\\n' \"$@\" > \"$LOG\"; test -s \"$4\"\n");
    PrintHtmlFile(m_html, "Labels", true, nullptr, 3);
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    const std::string args = ReadWholeFile(m_files.File("lp.txt"));
    // The 13 characters are 3 for "-d", 7 for "Labels" and 3 for "--", each with its line end.
    EXPECT_EQ(args.substr(0, 13), "-d\nLabels\n--\n");

    Tool("lp", "exit 1\n");
    PrintHtmlFile(m_html, "Labels", false, nullptr, 0);
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("Can't print to Labels"), -1);
    unsetenv("LOG");
}

TEST_F(BrowserPrintTest, OpeningAppendingAndBatchNames) {
    setenv("LOG", m_files.File("open.txt").GetString(), 1);
    Tool("xdg-open", "printf '%s\\n' \"$@\" > \"$LOG\"\n");
    EXPECT_TRUE(ShellOpenFile(m_html, nullptr));
    EXPECT_EQ(ReadWholeFile(m_files.File("open.txt")), std::string(m_html) + "\n");
    Tool("xdg-open", "exit 2\n");
    EXPECT_FALSE(ShellOpenFile(m_html, nullptr));
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "Can't open " + m_html);
    unsetenv("LOG");

    const CString text = m_files.File("append.txt");
    // The separator goes between the copies and not after the last, giving "ab,ab,ab". A count of
    // 0 still writes one copy, which adds the final "c".
    EXPECT_TRUE(AppendTextToFile(text, "ab", 3, ","));
    EXPECT_TRUE(AppendTextToFile(text, "c", 0, ","));
    EXPECT_EQ(ReadWholeFile(text), "ab,ab,abc");
    EXPECT_FALSE(AppendTextToFile(m_files.File("missing/x.txt"), "c", 1, ""));

    ResetBatchPrintCounter();
    // File 0 exists, so that number is skipped. The counter moves on with each call: the second
    // name is 2 although file 1 was not created.
    WriteWholeFile(Home() + "_dwdBatchPrint0.html", "");
    EXPECT_EQ(GetBatchPrintFileName(), Home() + "_dwdBatchPrint1.html");
    EXPECT_EQ(GetBatchPrintFileName(), Home() + "_dwdBatchPrint2.html");
}
}  // namespace
