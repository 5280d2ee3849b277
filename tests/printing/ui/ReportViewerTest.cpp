// The report viewer's pieces offscreen: the record pictures of the event sink
// with Linux folders, the holder's switch and close, a report filled record by
// record and shown in the viewer, and the report printer texts over stand-in
// CUPS programs.
#include <gtest/gtest.h>

#include <iterator>
#include "FakeTools.h"
#include "core/FileHelpers.h"
#include "core/PrinterSettings.h"
#include "core/RegistryKey.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ImageObject.h"
#include "platform/ui/PrintDialog.h"
#include "printing/ReportFile.h"
#include "printing/ui/ReportEventSink.h"
#include "printing/ui/ReportHolder.h"
#include "printing/ui/ReportViewer.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Takes a report from HTML text to a shown page and a print job. The fixture ties a holder and an
// event sink to each other and leaves kReport pending; SwitchReport makes it current, SetRecord
// puts a record in, and OnFormat then sets the picture for that record, so the calls have to come
// in this order. ProduceHtmlReport takes the same holder and sink with a list of records and
// writes the file that the viewer opens. The printer test needs neither of them and works through
// scripts, the registry and a dialog hook.
const char kReport[] =
    "<html><body><!--SECTION 1--><h2>Products</h2><img data-picture><!--/SECTION-->"
    "<!--SECTION 2--><p>{TProduct.sSKU} {VN_ProductImage.ImageFilename}</p><img data-picture><!--/SECTION-->"
    "</body></html>";

class ReportViewerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_folder = GetProgramFilePath("product pictures");
        ASSERT_TRUE(MakeFolders(m_folder + "/photos"));
        Picture(m_folder + "/photos/shoe.png", 300, 150);
        // The default picture lies in the picture folder itself, because its name is resolved
        // against that folder just as a record's name is.
        Picture(m_folder + "/default.png", 20, 10);
        m_holder.m_pPending = std::make_shared<CReportFile>();
        ASSERT_TRUE(m_holder.m_pPending->LoadText(kReport));
        // Nothing is current yet after SetUp. A test that formats records first has to call
        // SwitchReport, which also connects the sink because of the flag below.
        m_holder.m_bSwitchPending = true;
        m_holder.m_bConnectAfterSwitch = true;
        // The section whose picture follows the record. It has to match the section in the report
        // text, so the test that loads a one-section report sets it to 1.
        m_holder.m_nSection = 2;
        m_holder.m_pSink = &m_sink;
        m_sink.m_pHolder = &m_holder;
        m_sink.m_strPictureFolder = m_folder;
        m_sink.m_strDefaultPicture = "default.png";
        // At 96 pixels to the inch one pixel is 1440 / 96 = 15 twips, which the expected sizes
        // below rely on.
        m_sink.m_nPixelsPerInchX = m_sink.m_nPixelsPerInchY = 96;
    }
    static void Picture(const CString& path, int width, int height) {
        CImageObject image;
        // A failed ASSERT returns from this helper alone; SetUp goes on, and the test is still
        // marked as failed.
        ASSERT_TRUE(image.CreateBlank(width, height, RGB(10, 120, 200)));
        ASSERT_TRUE(image.Save(path, IMAGE_FORMAT_PNG));
    }
    // The record's picture after the "Format" event.
    CReportObject Format(const char* imageField) {
        // The record goes in before the event, since OnFormat chooses the picture from the current
        // record.
        m_holder.m_pCurrent->SetRecord({{kProductImageField, imageField}});
        m_sink.OnFormat();
        // Fields and pictures count as objects from 1, plain text does not: the SKU is 1, the file
        // name 2 and the picture 3. The result is a copy, so a later Format leaves it as it was.
        return *m_holder.GetSectionObject(2, 3);
    }
    CString m_folder;
    CCrystalReportHolder m_holder;
    CCrystalEventSink m_sink;
};

TEST_F(ReportViewerTest, PicturePathsFollowTheFolderAndTheDefault) {
    const struct {
        const char* name;
        const char* folder;
        const char* expected;
    } cases[] = {{"photos/shoe.jpg", "/srv/images", "/srv/images/photos/shoe.jpg"},
                 {"photos\\shoe.jpg", "/srv/images/", "/srv/images/photos/shoe.jpg"},
                 {"  /pics/a.png ", "/srv/images", "/pics/a.png"},
                 {"D:\\pics\\a.png", "/srv/images", "D:/pics/a.png"},
                 {"", "/srv/images", "/srv/images/default.png"},
                 {"   ", "/srv/my images", "/srv/my images/default.png"}};
    // A rooted path or one with a drive letter ignores the folder, backslashes become slashes,
    // outer spaces go, and a blank name takes the default. A folder that ends in a slash gets no
    // second one.
    for (const auto& c : cases) EXPECT_EQ(ResolveReportPicture(c.name, c.folder, "default.png"), c.expected) << c.name;
    // With neither a name nor a default the result is empty, not the bare folder.
    EXPECT_TRUE(ResolveReportPicture("", "/srv", "").IsEmpty());
}

TEST_F(ReportViewerTest, FormatGivesEachRecordItsPictureAtItsNaturalSize) {
    ASSERT_TRUE(m_holder.SwitchReport());
    EXPECT_TRUE(m_holder.m_bSinkConnected);
    // 300 by 150 pixels at 96 to the inch.
    CReportObject shoe = Format("photos/shoe.png");
    EXPECT_EQ(shoe.pictureFile, m_folder + "/photos/shoe.png");
    // 300 pixels * 15 twips = 4500, and 150 * 15 = 2250.
    EXPECT_EQ(shoe.widthTwips, 4500);
    EXPECT_EQ(shoe.heightTwips, 2250);
    // The other section's pictures are reset and stay without a file.
    EXPECT_TRUE(m_holder.GetSectionObject(1, 1)->pictureFile.IsEmpty());
    // An empty name gives the default picture; a missing file leaves the reset.
    EXPECT_EQ(Format("").pictureFile, m_folder + "/default.png");
    // The record before this one had a picture, so an empty path here shows that the reset comes
    // first and no picture is carried over.
    EXPECT_TRUE(Format("photos/none.png").pictureFile.IsEmpty());
    // The default gets the same check for a missing file as a record's own picture.
    m_sink.m_strDefaultPicture = "gone.png";
    EXPECT_TRUE(Format("").pictureFile.IsEmpty());

    // Close disconnects the sink and gives the report up.
    EXPECT_TRUE(m_sink.Disconnect(kSectionEventInterface));
    // Disconnect answers for the interface it is given, so another identifier is refused.
    EXPECT_FALSE(m_sink.Disconnect("{D286BA51-75F1-11D4-8364-C6BBDF1C6758}"));
    m_holder.Close();
    EXPECT_EQ(m_holder.m_pCurrent, nullptr);
    EXPECT_EQ(m_holder.GetSection(1), nullptr);
    // Close leaves no report that a further switch could take up.
    EXPECT_FALSE(m_holder.SwitchReport());
}

// Without a field object of the picture field every record shows the default picture, whatever the record holds.
TEST_F(ReportViewerTest, AReportWithoutThePictureFieldShowsTheDefaultPicture) {
    m_holder.m_pPending = std::make_shared<CReportFile>();
    ASSERT_TRUE(m_holder.m_pPending->LoadText(
        "<html><body><!--SECTION 1--><p>{TProduct.sSKU}</p><img data-picture><!--/SECTION--></body></html>"));
    // The picture is now in section 1, as object 2 after the SKU field.
    m_holder.m_nSection = 1;
    ASSERT_TRUE(m_holder.SwitchReport());
    // shoe.png exists on disk, so getting the default for it comes from the absent field object
    // and not from a missing file.
    for (const char* record : {"photos/shoe.png", ""}) {
        m_holder.m_pCurrent->SetRecord({{kProductImageField, record}, {"{TProduct.sSKU}", "SHOE-1"}});
        m_sink.OnFormat();
        const CReportObject* picture = m_holder.GetSectionObject(1, 2);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->pictureFile, m_folder + "/default.png") << record;
        // The default picture is 20 pixels wide: 20 * 15 = 300 twips.
        EXPECT_EQ(picture->widthTwips, 300);
    }
}

TEST_F(ReportViewerTest, AReportFilledRecordByRecordIsShownInTheViewer) {
    const CString output = GetProgramFilePath("report.html");
    // SwitchReport is not called here; the holder is handed over with its report still pending.
    ASSERT_TRUE(ProduceHtmlReport(m_holder, m_sink,
                                  {{{"{TProduct.sSKU}", "SHOE-1"}, {kProductImageField, "photos/shoe.png"}},
                                   {{"{TProduct.sSKU}", "<b>MUG</b>"}, {kProductImageField, ""}}},
                                  output));
    const CString html = ReadFileText(output);
    EXPECT_EQ(html.Left(12), "<html><body>");
    // The page gives the picture's size in pixels, 300 by 150, not in the 4500 by 2250 twips of
    // the report object.
    EXPECT_NE(html.Find("SHOE-1 photos/shoe.png</p><img src=\"" + m_folder +
                        "/photos/shoe.png\" width=\"300\" "
                        "height=\"150\">"),
              -1)
        << html.GetString();
    // Field values are escaped, so markup in a SKU shows as text. The space before the closing tag
    // is the one between the two fields, the second being empty.
    EXPECT_NE(html.Find("&lt;b&gt;MUG&lt;/b&gt; </p><img src=\"" + m_folder + "/default.png\""), -1)
        << html.GetString();

    // The viewer made in a window of its own, as the mailing-list windows make it.
    static const DialogControlData kNone[] = {{WC_STATIC, "", IDC_STATIC, 0, 0, 1, 1, SS_LEFT}};
    static const DialogTemplateData kHost[] = {
        {9701, "Report", 300, 200, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kNone, std::size(kNone)}};
    RegisterResourceTables(kHost, std::size(kHost));
    CCrystalReportViewer viewer;
    CDialog host(9701);
    CString text;
    // The hook works on the dialog while DoModal runs. It holds the locals by reference, so it is
    // cleared before they go out of scope.
    SetModalDialogHook([&](CDialog& d) {
        ASSERT_TRUE(viewer.Create("", "Report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 440, 300), &d, 1000));
        viewer.Navigate(output);
        // The text is copied out while the viewer's window still exists, for the check after the
        // dialog has closed.
        text = viewer.GetPageText();
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/ReportViewer.png"));
        viewer.DestroyWindow();  // as its window's OnDestroy does
        ClickDlgButton(&d, IDCANCEL);
    });
    host.DoModal();
    SetModalDialogHook(nullptr);
    EXPECT_NE(text.Find("SHOE-1"), -1) << text.GetString();
}

TEST_F(ReportViewerTest, PrinterTextsOverStandInPrinters) {
    CFakeTools tools;
    // The script lists the printers Office and Labels for -e and names Office as the default for
    // -d, so choosing Labels differs from the default.
    tools.Add("lpstat",
              "case \"$1\" in -e) printf '%s\\n' Office Labels ;; -d) echo 'system default destination: "
              "Office' ;; esac\n");
    tools.Add("lpoptions", "echo \"device-uri=usb://Zebra/LP2844 media=A4 printer-make-and-model='Zebra'\"\n");
    EXPECT_EQ(GetReportPrinterText("Mailing Labels"), "Use Default Printer and Settings");
    SetModalDialogHook([&](CDialog& d) {
        // The index counts from 0, so 1 is Labels.
        SelectListItem(&d, PRINT_SETUP_PRINTER, 1);
        ClickDlgButton(&d, IDOK);
    });
    const CString chosen = ChooseReportPrinter("Mailing Labels", 2);
    SetModalDialogHook(nullptr);
    // The choice is stored under the report's name: reading it back gives the same text that the
    // dialog returned.
    EXPECT_EQ(chosen, GetReportPrinterText("Mailing Labels"));
    EXPECT_EQ(chosen.Find("Labels"), 0) << chosen.GetString();
    // The report prints (HTML, PDF, lp) on its printer.
    tools.Add("fakepdf", "cp \"$1\" \"$2\"\n");
    // Writes its arguments to a file next to the script, where the test reads them back.
    tools.Add("lp", "echo \"$@\" > \"$0.args\"\n");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter",
                               "fakepdf <FileName> <OutputFileName>");
    // The space in the file name shows that the path reaches the converter as one argument.
    const CString file = GetProgramFilePath("labels report.html");
    WriteFileText(file, "<p>labels</p>");
    EXPECT_TRUE(PrintHtmlReport(file, "Mailing Labels"));
    // The chosen printer comes first; the double dash ends the options, so what follows is taken
    // as a file name.
    EXPECT_EQ(ReadWholeFile(tools.File("lp.args")).find("-d Labels --"), 0u) << ReadWholeFile(tools.File("lp.args"));
    ResetReportPrinter("Mailing Labels");
    EXPECT_EQ(GetReportPrinterText("Mailing Labels"), "Use Default Printer and Settings");
}

}  // namespace
