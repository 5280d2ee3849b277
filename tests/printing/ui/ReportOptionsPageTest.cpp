// A document's print options page in a sheet, driven through its controls: the
// first-start values, printers from a stand-in lpstat, paper types and the
// templates file, ranges refused, the per-site switch that writes nothing
// until OK, the browse that keeps the file name only and the highlight code
// edited in a stand-in editor.
#include <string>

#include "FakeTools.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ProgramsToRun.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/Shell.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "printing/ui/ReportOptionsPage.h"
#include "printing/ui/ReportOptionsResources.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class ReportOptionsPageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_tools.Add("lpstat", "case \"$1\" in -e) echo Office; echo Labels;; *) echo 'no system default';; esac\n");
    }
    // Opens the page of the record in a sheet and runs the steps while it is open.
    void Run(CReportOptionsPage& page, const std::function<void(CPropertySheet&)>& steps) {
        CPropertySheet sheet("Options");
        sheet.AddPage(&page);
        SetModalDialogHook([&](CDialog&) { steps(sheet); });
        sheet.DoModal();
    }
    CString Stored(const char* section, const CString& name) {
        return m_reg.ReadString(REG_PRODUCT_TVLO, section, name, "-");
    }
    static CString Selected(CWnd* page, int id) {
        auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
        CString text;
        if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
        return text;
    }
    static bool Visible(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowVisible() != FALSE; }
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    CFakeTools m_tools;
    CRegistryKey m_reg;
};

TEST_F(ReportOptionsPageTest, FirstStartShowsTheDefaultsAndOkStoresThem) {
    CReportOptionsPage page(CReportPrintOptions::Invoice());
    Run(page, [&](CPropertySheet& sheet) {
        EXPECT_EQ(page.GetDlgItemTextString(IDC_RO_TEMPLATE), "Templates\\InvoiceStandard.html");
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_RO_PAPER_STANDARD), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(Selected(&page, IDC_RO_REPORT), "Standard Invoice");
        EXPECT_EQ(page.GetDlgItemTextString(IDC_RO_COPIES), "1");
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_RO_AUTO_CLOSE), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(Selected(&page, IDC_RO_PRINTER), "Office");  // no printer named: the first one
        EXPECT_EQ(Selected(&page, IDC_RO_PRINT_ROUTE), "Windows");
        // The invoice page has the reprint box and no supplier controls; no Avery or other template exists.
        EXPECT_TRUE(Visible(&page, IDC_RO_USE_REPRINT));
        EXPECT_FALSE(Visible(&page, IDC_RO_USE_SUPPLIERS));
        EXPECT_FALSE(Visible(&page, IDC_RO_SUPPLIER_TO_USE));
        EXPECT_TRUE(Visible(&page, IDC_RO_INVOICE_AND_PACKING));
        EXPECT_FALSE(Enabled(&page, IDC_RO_PAPER_AVERY));
        EXPECT_FALSE(Enabled(&page, IDC_RO_PAPER_OTHER));
        EXPECT_FALSE(Enabled(&page, IDC_RO_BATCH_PAGES));
        ExpectSoundLayout(page, "report options", "opened");
        EXPECT_TRUE(SaveWindowImage(&sheet, CString(TVLO_TEST_OUTPUT_DIR) + "/ReportOptionsPage.png"));
        EXPECT_EQ(Stored("\\Invoice Options", "ReportTemplate"), "-") << "nothing written before OK";
        // Batches switch their page count on; another route leaves the printer list.
        ClickDlgButton(&page, IDC_RO_BATCHES);
        EXPECT_TRUE(Enabled(&page, IDC_RO_BATCH_PAGES));
        SelectListItem(&page, IDC_RO_PRINT_ROUTE, 3);
        EXPECT_FALSE(Enabled(&page, IDC_RO_PRINTER));
        SelectListItem(&page, IDC_RO_PRINT_ROUTE, 0);
        TypeDlgItemText(&page, IDC_RO_COPIES, "3");
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(Stored("\\Invoice Options", "ReportPrinter"), "Office");
    EXPECT_EQ(Stored("\\Invoice Options", "ReportTemplate"), "Templates\\InvoiceStandard.html");
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsCopiesToPrint", 0), 3);
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportsOutputToPrinterEnabled", false));
    // The record the print commands read has them.
    EXPECT_EQ(CReportPrintOptions::Invoice().m_nCopies, 3);
}

TEST_F(ReportOptionsPageTest, PaperTypesOfferTheBuiltInAndTheTemplatesFileReports) {
    WriteWholeFile(
        GetProgramFilePath(TVLO_TEMPLATES_FILE),
        "[Mine]\r\nName=My labels\r\nType=Invoice, Packing List\r\nFile=MyLabels.html\r\nPaperType=IntLab\r\n"
        "[Avery]\r\nName=Avery L7162\r\nType=Packing List\r\nFile=L7162.html\r\nPaperType=Avery\r\n"
        "[Orders]\r\nName=Order sheet\r\nType=Purchase Order\r\nFile=Sheet.html\r\n");
    CReportOptionsPage page(CReportPrintOptions::PackingList());
    Run(page, [&](CPropertySheet& sheet) {
        EXPECT_TRUE(Enabled(&page, IDC_RO_PAPER_AVERY));
        EXPECT_FALSE(Enabled(&page, IDC_RO_PAPER_OTHER));  // the untyped template is a purchase order's
        ClickDlgButton(&page, IDC_RO_PAPER_INTLAB);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_RO_TEMPLATE), "Templates\\PackingListIntLab.html");
        auto* reports = static_cast<CComboBox*>(page.GetDlgItem(IDC_RO_REPORT));
        ASSERT_EQ(reports->GetCount(), 2);
        EXPECT_EQ(Selected(&page, IDC_RO_REPORT), "Packing List with Two Integrated Labels");
        SelectListItem(&page, IDC_RO_REPORT, 1);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_RO_TEMPLATE), "Templates\\MyLabels.html");
        ClickDlgButton(&page, IDC_RO_PAPER_AVERY);
        EXPECT_EQ(Selected(&page, IDC_RO_REPORT), "Avery L7162");
        EXPECT_EQ(page.GetDlgItemTextString(IDC_RO_TEMPLATE), "Templates\\L7162.html");
        ClickDlgButton(&page, IDC_RO_PAPER_INTLAB);
        SelectListItem(&page, IDC_RO_REPORT, 1);
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(Stored("\\Packing List Options", "ReportTemplate"), "Templates\\MyLabels.html");
    EXPECT_EQ(Stored("\\Packing List Options", "ReportOtherTemplate"), "My labels");
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportPaperType", -1), kPaperIntegratedLabels);

    // The next page opens on the saved report; the purchase order page has supplier controls and no reprint.
    CReportOptionsPage again(CReportPrintOptions::PackingList());
    CReportOptionsPage order(CReportPrintOptions::PurchaseOrder());
    Run(again, [&](CPropertySheet& sheet) {
        EXPECT_EQ(Selected(&again, IDC_RO_REPORT), "My labels");
        ClickDlgButton(&sheet, IDCANCEL);
    });
    Run(order, [&](CPropertySheet& sheet) {
        EXPECT_FALSE(Visible(&order, IDC_RO_USE_REPRINT));
        EXPECT_FALSE(Visible(&order, IDC_RO_INVOICE_AND_PACKING));
        EXPECT_TRUE(Visible(&order, IDC_RO_USE_SUPPLIERS));
        EXPECT_TRUE(Enabled(&order, IDC_RO_PAPER_OTHER));
        EXPECT_FALSE(Enabled(&order, IDC_RO_SUPPLIER_TO_USE));
        ClickDlgButton(&order, IDC_RO_USE_SUPPLIERS);
        EXPECT_TRUE(Enabled(&order, IDC_RO_SUPPLIER_TO_USE));
        SelectListItem(&order, IDC_RO_SUPPLIER_TO_USE, 2);
        ExpectSoundLayout(order, "purchase order options", "suppliers");
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(Stored("\\Purchase Order Options", "ReportsSupplierToUse"), "3");
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Purchase Order Options", "ReportsUseSuppliers", false));
}

TEST_F(ReportOptionsPageTest, CopiesAndBatchSizesOutsideTheirRangesAreRefused) {
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {IDC_RO_COPIES, "0"}, {IDC_RO_COPIES, "101"}, {IDC_RO_BATCH_PAGES, "0"}, {IDC_RO_BATCH_PAGES, "10001"}};
    for (const auto& c : cases) {
        CReportOptionsPage page(CReportPrintOptions::Invoice());
        bool stayedOpen = false;
        Run(page, [&](CPropertySheet& sheet) {
            TypeDlgItemText(&page, c.id, c.text);
            ClickDlgButton(&sheet, IDOK);
            stayedOpen = sheet.GetSafeHwnd() != nullptr && page.GetSafeHwnd() != nullptr;
        });
        EXPECT_TRUE(stayedOpen) << c.text;
        EXPECT_EQ(Stored("\\Invoice Options", "ReportsCopiesToPrint"), "-") << c.text;
    }
    EXPECT_EQ(boxes.GetSize(), 4);
}

TEST_F(ReportOptionsPageTest, PerSiteLayoutsWriteNothingUntilOk) {
    SetCurrentSiteName("Main Shop");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\Old.html");
    CReportOptionsPage cancelled(CReportPrintOptions::Invoice());
    Run(cancelled, [&](CPropertySheet& sheet) {
        ClickDlgButton(&cancelled, IDC_RO_PER_SITE);
        // The site has no layout of its own yet: the default one shows.
        EXPECT_EQ(cancelled.GetDlgItemTextString(IDC_RO_TEMPLATE), "Templates\\InvoiceStandard.html");
        ClickDlgButton(&sheet, IDCANCEL);
    });
    EXPECT_EQ(Stored("\\Invoice Options", "UseDifferentReport"), "-") << "Cancel writes nothing";
    EXPECT_FALSE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Invoice Options", "UseDifferentReport", false));

    CReportOptionsPage page(CReportPrintOptions::Invoice());
    Run(page, [&](CPropertySheet& sheet) {
        ClickDlgButton(&page, IDC_RO_PER_SITE);
        TypeDlgItemText(&page, IDC_RO_TEMPLATE, "Templates\\Shop.html");
        // Off and on again: each state keeps what was typed in it.
        ClickDlgButton(&page, IDC_RO_PER_SITE);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_RO_TEMPLATE), "Templates\\Old.html");
        ClickDlgButton(&page, IDC_RO_PER_SITE);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_RO_TEMPLATE), "Templates\\Shop.html");
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(Stored("\\Invoice Options", "ReportTemplateMain Shop"), "Templates\\Shop.html");
    EXPECT_EQ(Stored("\\Invoice Options", "ReportTemplate"), "Templates\\Old.html");
    EXPECT_EQ(CReportPrintOptions::Invoice().m_strTemplate, "Templates\\Shop.html");
    // Another site shows its own choice.
    SetCurrentSiteName("Second");
    EXPECT_EQ(CReportPrintOptions::Invoice().m_strTemplate, "Templates\\InvoiceStandard.html");
}

TEST_F(ReportOptionsPageTest, BrowseKeepsTheFileNameAndTheHighlightCodeIsEditedInAFile) {
    WriteWholeFile(GetProgramFilePath("Templates/InvoiceStandard.html"), "<p>[%ORD_NUM%]</p>");
    // The stand-in editor writes its own code into the file it is given.
    const CString editor = m_tools.Add("editor", "echo \"$1\" > \"$0.args\"; printf '%s' '<i>[%%]</i>' > \"$1\"\n");
    ProgramToRun choice;
    choice.Program = editor;
    choice.DontAsk = true;
    StoreProgramToRunChoice("ReportHtmlEdit", choice);
    StoreProgramToRunDontAsk("ReportHtmlEdit", true);
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    SetFileDialogHook([](bool open, bool, CString& path) {
        EXPECT_FALSE(open) << "the save form";
        path = "/tmp/elsewhere/My Invoice.html";
        return IDOK;
    });
    CReportOptionsPage page(CReportPrintOptions::Invoice());
    Run(page, [&](CPropertySheet& sheet) {
        ClickDlgButton(&page, IDC_RO_BROWSE_TEMPLATE);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_RO_TEMPLATE), "Templates\\My Invoice.html");
        ClickDlgButton(&page, IDC_RO_CHANGE_LAYOUT);  // that template does not exist
        ClickDlgButton(&page, IDC_RO_HIGHLIGHT_CODE);
        EXPECT_EQ(page.m_options.m_strHighlightCode, "<i>[%%]</i>");
        TypeDlgItemText(&page, IDC_RO_TEMPLATE, "");
        EXPECT_FALSE(Enabled(&page, IDC_RO_CHANGE_LAYOUT));
        TypeDlgItemText(&page, IDC_RO_TEMPLATE, "Templates\\My Invoice.html");
        ClickDlgButton(&sheet, IDOK);
    });
    SetFileDialogHook(nullptr);
    ASSERT_EQ(boxes.GetSize(), 1);
    EXPECT_EQ(boxes[0], "The template does not exist");
    EXPECT_EQ(Stored("\\Invoice Options", "ReportHilightCode"), "<i>[%%]</i>");
    EXPECT_EQ(Stored("\\Invoice Options", "ReportTemplate"), "Templates\\My Invoice.html");
    // The code's file was a new one of the program folder.
    std::string edited = ReadWholeFile(editor + ".args");
    EXPECT_EQ(edited.find(GetProgramFilePath("_html").GetString()), 0u) << edited;
    EXPECT_EQ(edited.size(), GetProgramFilePath("_html").GetLength() + 7u) << edited;
}

// Without a stored program the desktop's editor edits the code, started with its switch that makes the call wait
// until the editor ends; only then is the code read back.
TEST_F(ReportOptionsPageTest, TheHighlightCodeWaitsForTheDesktopEditor) {
    const CString gedit =
        m_tools.Add("gedit", "printf '%s\\n' \"$@\" > \"$0.args\"; sleep 1; printf '%s' '<u>[%%]</u>' > \"$2\"\n");
    StoreProgramToRunDontAsk("ReportHtmlEdit", true);
    CReportOptionsPage page(CReportPrintOptions::Invoice());
    Run(page, [&](CPropertySheet& sheet) {
        ClickDlgButton(&page, IDC_RO_HIGHLIGHT_CODE);
        EXPECT_EQ(page.m_options.m_strHighlightCode, "<u>[%%]</u>");
        ClickDlgButton(&sheet, IDCANCEL);
    });
    const std::string args = ReadWholeFile(gedit + ".args");
    EXPECT_EQ(args.rfind("--wait\n" + GetProgramFilePath("_html").str(), 0), 0u) << args;
}

// The paper link opens our help page on label stationery, which the program folder holds.
TEST_F(ReportOptionsPageTest, ThePaperLinkOpensTheLabelStationeryHelp) {
    CStringArray opened;
    SetShellOpenHook([&](const CString& target) {
        opened.Add(target);
        return TRUE;
    });
    CReportOptionsPage page(CReportPrintOptions::Invoice());
    Run(page, [&](CPropertySheet& sheet) {
        ASSERT_TRUE(Visible(&page, IDC_RO_PAPER_LINK));
        // Painted once, so the link knows where its text is; clicked on the text.
        SaveWindowImage(&sheet, CString(TVLO_TEST_OUTPUT_DIR) + "/InvoiceOptionsPage.png");
        page.GetDlgItem(IDC_RO_PAPER_LINK)->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(3, 3));
        ClickDlgButton(&sheet, IDCANCEL);
    });
    SetShellOpenHook(nullptr);
    ASSERT_EQ(opened.GetSize(), 1);
    EXPECT_EQ(opened[0], GetProgramFilePath(TVLO_LABEL_STATIONERY_HELP));
    EXPECT_TRUE(PathFileExists(GetProgramFilePath("Help/LabelStationery.html")));
}

}  // namespace
