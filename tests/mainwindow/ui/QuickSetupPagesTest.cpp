// The Quick Setup Wizard's company, printing and e-mail pages on a site of each engine:
// what each reads, what leaving it (Next or Back) stores, and that Cancel stores nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeTools.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "commands/ProduceReport.h"
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/SharedConstants.h"
#include "core/ui/ImageFile.h"
#include "database/BoundQuery.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "mainwindow/ui/Wizard97Sheet.h"
#include "platform/File.h"
#include "platform/ui/ImageObject.h"
#include "printing/PrintFieldStore.h"
#include "printing/ReportPrintOptions.h"
#include "printing/ui/PrintImageFiles.h"
#include "resources/tvlo/SetupPagesResource.h"
#include "resources/tvlo/SetupWizardResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the wizard through its real buttons and compares what the pages show and store with the
// TCompany and TText tables, the registry and the image files. A test prepares the site, hands a
// script to RunWizard, which plays it from the modal dialog hook while the sheet is open, and
// looks at the stored values once the sheet has closed. Message boxes are collected instead of
// shown, so their number and order are part of what is checked. Scripts end with Cancel, which
// lets DoModal return without undoing what earlier pages stored.
const char kCaption[] = "Tarvello Order Processing Quick Setup Wizard";

class QuickSetupPagesTest : public UiTestOn<SiteEngineTest> {
protected:
    // The base sets up the site first. The message box handler then notes each text in m_boxes and
    // answers OK at once, so a refused page does not hold up the script.
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
        // Answers only a call whose first argument is -e, with two printer names. Their order
        // matters: the printing page falls back to the first, Office_Laser.
        m_tools.Add("lpstat", "[ \"$1\" = -e ] && printf 'Office_Laser\\nLabel_Printer\\n'\n");
    }
    void TearDown() override {
        // The hook holds references to the locals of a RunWizard call that has returned, so it is
        // taken away before the base tears down.
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Runs a wizard with the company page; drive works on the open sheet.
    // The site as the main window names it.
    void OpenNamedSite() {
        // The name becomes part of registry value names, such as "ReportTemplate" followed by the
        // site, so it must be set before a test reads or writes them.
        OpenSite();
        SetCurrentSiteName("Website1");
    }
    static void DeleteCompanyRow() {
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TCompany", {}));
        // The company row is kept for the whole process once read; without this the wizard could
        // still show the deleted one.
        ReleaseCompanyRS();
    }
    // Blocks until the sheet closes, so drive has to close it. The hook passes on every modal
    // dialog, not just the sheet, and a script that opens another must tell them apart. With the
    // default of 8 for features2 the company page follows the first page; with 0 the first Next
    // leads straight to printing.
    INT_PTR RunWizard(const std::function<void(CWizard97Sheet&, CDialog&)>& drive, int features2 = 8) {
        CWizard97Sheet sheet(features2, kCaption);
        SetModalDialogHook([&](CDialog& d) { drive(sheet, d); });
        return sheet.DoModal();
    }
    static CString Text(CWnd& w, int id) { return w.GetDlgItemTextString(id); }
    // A control that does not exist counts as disabled.
    static bool Enabled(CWnd& w, int id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowEnabled(); }
    // Opens a connection of its own for each call, so it can be used from inside a script to see
    // what a page has already stored while the wizard is still open. Numbers come back as text,
    // which is why counts are compared with "1".
    static CString Query(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection db;
        CString value;
        EXPECT_TRUE(QueryBound(db, sql, params, value));
        return value;
    }
    static CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }
    CRegistryKey m_reg;
    CStringArray m_boxes;
    CFakeTools m_tools;
};

TEST_P(QuickSetupPagesTest, TheCompanyPageStoresTheRowEachTimeItIsLeftAndCancelStoresNothing) {
    // Stands first in each test, before a site is opened, as the MariaDB variant needs a running
    // server.
    SKIP_SITE_WITHOUT_MARIADB();
    OpenNamedSite();
    {
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TCompany", {}));
        // Quotes and backslashes in the values show that both engines give them back unchanged.
        // The invoice and product numbers are not edited in this script, so they also show that
        // storing the page leaves other columns of the row alone.
        ASSERT_TRUE(ExecuteBound(
            db, "INSERT INTO TCompany (sCompany, sFax, sEmail, sInvoiceID, sProductID) VALUES (?, ?, ?, ?, ?)",
            {BoundText("O'Brien \\ Sons"), BoundText("0100"), BoundText("shop@example.co.uk"), BoundText("INV\\'0042"),
             BoundText("SKU-\"77\"")}));
    }
    RunWizard([&](CWizard97Sheet& sheet, CDialog& d) {
        ClickDlgButton(&d, ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), &sheet.m_company);
        CInterior1& page = sheet.m_company;
        EXPECT_EQ(Text(page, IDC_WC_COMPANY), "O'Brien \\ Sons");
        EXPECT_EQ(Text(page, IDC_WC_FAX), "0100");
        EXPECT_EQ(Text(page, IDC_WC_HINT_FAX), "Customer services fax number   ");
        ExpectSoundLayout(d, "quick setup wizard", "company");
        EXPECT_TRUE(SaveWindowImage(&d, Picture("QuickSetupWizardCompany.png")));
        TypeDlgItemText(&page, IDC_WC_FAX, "0200 'x' \\");
        // The two escapes are the UTF-8 bytes of one accented letter. The second ends before the
        // "n", which is no hex digit.
        TypeDlgItemText(&page, IDC_WC_ADDRESS4, "Ynys M\xc3\xb4n");
        ClickDlgButton(&d, ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), &sheet.m_printing);
        EXPECT_EQ(Query("SELECT sFax FROM TCompany"), "0200 'x' \\") << "stored when left by Next";
        ClickDlgButton(&d, ID_WIZBACK);
        ASSERT_EQ(sheet.GetActivePage(), &sheet.m_company);
        EXPECT_EQ(Text(page, IDC_WC_FAX), "0200 'x' \\");
        // Typed but not left by Next or Back, so after Cancel the row must still hold the value
        // stored by the earlier Next.
        TypeDlgItemText(&page, IDC_WC_FAX, "0300");
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(Query("SELECT sFax FROM TCompany"), "0200 'x' \\") << "Cancel stores nothing";
    EXPECT_EQ(Query("SELECT sAddress4 FROM TCompany"), "Ynys M\xc3\xb4n");
    // Still one row: leaving the page changed the existing row and did not add another.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TCompany"), "1");
    EXPECT_EQ(Query("SELECT sInvoiceID FROM TCompany"), "INV\\'0042") << "the numbers stay";
    EXPECT_EQ(Query("SELECT sProductID FROM TCompany"), "SKU-\"77\"");
    // The streamed part is evaluated only when the check fails, so the first element is read only
    // if there is one.
    EXPECT_TRUE(m_boxes.IsEmpty()) << m_boxes[0];
}

TEST_P(QuickSetupPagesTest, WithoutACompanyRowTheFirstStoreAddsIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenNamedSite();
    DeleteCompanyRow();
    RunWizard([&](CWizard97Sheet& sheet, CDialog& d) {
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ(Text(sheet.m_company, IDC_WC_COMPANY), "");
        TypeDlgItemText(&sheet.m_company, IDC_WC_COMPANY, "Harbour Crafts");
        // This first leaving adds the missing row. The second, by Next below, has to find that row
        // and update it; adding again would make the count 2.
        ClickDlgButton(&d, ID_WIZBACK);
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TCompany"), "1") << "left twice, one row";
    EXPECT_EQ(Query("SELECT sCompany FROM TCompany"), "Harbour Crafts");
}

// Runs in four stages: a first wizard run with refused and then accepted input, an invoice printed
// with the chosen template, the stored values and images, and a second wizard run that changes
// nothing.
TEST_P(QuickSetupPagesTest, ThePrintingPageStoresPrintersStationeryPpiAndLogo) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenNamedSite();
    // Has to come before the insert below, which adds a second "[%LOGO%]" row beside the standard
    // one.
    ASSERT_TRUE(CPrintFieldStore().Load()) << "the standard print fields";
    const CString site = GetCurrentSiteName();
    // The invoice printer is not among the two names lpstat gives, while the packing list printer
    // is, so one falls back and the other is kept.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportPrinter", "Gone_Printer");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportPrinter", "Label_Printer");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportTemplate" + site, "Templates\\Mine.html");
    {
        // A second "[%LOGO%]" row with a condition of its own keeps its value.
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db,
                                 "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, nCheckOp) "
                                 "VALUES ('[%LOGO%]', 'shop.gif', 'Shop logo', 1, 'TOrder.sShop', 'Shop2', 1)",
                                 {}));
    }
    CImageObject logo;
    // The sides are 3 to 1, so the label logo made from it can be checked for its proportions: 240
    // by 80 becomes 60 by 20. The path has spaces in its folder and in its file name.
    ASSERT_TRUE(logo.CreateBlank(240, 80, RGB(200, 0, 0)));
    const CString logoFile = Home() + "my pictures/shop logo.jpg";
    ASSERT_TRUE(MakeFolders(Home() + "my pictures"));
    ASSERT_TRUE(logo.Save(logoFile, IMAGE_FORMAT_JPG));
    RunWizard([&](CWizard97Sheet& sheet, CDialog& d) {
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), &sheet.m_printing);
        CInterior2& page = sheet.m_printing;
        EXPECT_EQ(Text(page, IDC_WP_INVOICE_PRINTER), "Office_Laser") << "a printer gone: the first";
        EXPECT_EQ(Text(page, IDC_WP_PACKING_PRINTER), "Label_Printer");
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_WP_INVOICE_STANDARD), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(Enabled(page, IDC_WP_PPI_NUMBER)) << "no PPI number stored";
        EXPECT_FALSE(Enabled(page, IDC_WP_LOGO_FILE));
        ExpectSoundLayout(d, "quick setup wizard", "printing");
        EXPECT_TRUE(SaveWindowImage(&d, Picture("QuickSetupWizardPrinting.png")));
        // A PPI without its number, a logo that is no JPG or GIF: said, and the page stays.
        ClickDlgButton(&page, IDC_WP_INCLUDE_PPI);
        EXPECT_TRUE(Enabled(page, IDC_WP_PPI_NUMBER));
        // The PPI box is ticked with no number, so Next is refused with the first message. The PNG
        // name below is refused on Back with the second, which shows that both directions run the
        // checks.
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        ClickDlgButton(&page, IDC_WP_INCLUDE_LOGO);
        TypeDlgItemText(&page, IDC_WP_PPI_NUMBER, "CR1234");
        TypeDlgItemText(&page, IDC_WP_LOGO_FILE, Home() + "logo.png");
        ClickDlgButton(&d, ID_WIZBACK);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        // Stops here if the count is wrong, since the next lines read both elements.
        ASSERT_EQ(m_boxes.GetSize(), 2);
        EXPECT_EQ(m_boxes[0], "Please enter your PPI number");
        EXPECT_EQ(m_boxes[1], "Please enter a logo filename of type JPG or GIF");
        TypeDlgItemText(&page, IDC_WP_LOGO_FILE, logoFile);
        ClickDlgButton(&page, IDC_WP_LABEL_LOGO);
        ClickDlgButton(&page, IDC_WP_PPI_24_SIGNED);
        ClickDlgButton(&page, IDC_WP_INVOICE_WALLETS);
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_email);
        ClickDlgButton(&d, IDCANCEL);
    });
    // The guard is needed because the check also fails with fewer than three boxes, when there is
    // no third text to show.
    EXPECT_EQ(m_boxes.GetSize(), 2) << (m_boxes.GetSize() > 2 ? m_boxes[2] : CString());
    // The printer shown as a fallback is stored on leaving and replaces the one that is gone,
    // though the user never chose it.
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportPrinter", ""), "Office_Laser");
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate" + site, ""),
              "Templates\\InvoiceDocWallets.html")
        << "a new stationery brings its template";
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportPaperType" + site, -1), 3)
        << "wallets in the options page's code";
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Invoice Options", "UseDifferentReport", false))
        << "written, so printing takes the per-site template chosen here";
    const CString chosen = CReportPrintOptions::Invoice().GetTemplatePath();
    // The 33 characters are "/Templates/" with 11 and the file name with 22. The folder is cut out
    // below by dropping those last 22, so a different ending must stop the test here.
    ASSERT_EQ(chosen.Right(33), "/Templates/InvoiceDocWallets.html") << chosen;
    {
        // An invoice printed now is filled from that template (a stand-in converter and printer).
        const CString templates = chosen.Left(chosen.GetLength() - 22);
        // Each template holds a mark of its own, so the printed text tells which one was used.
        WriteWholeFile(templates + "InvoiceDocWallets.html", "{wallets}");
        WriteWholeFile(templates + "InvoiceStandard.html", "{standard}");
        const CString jobs = m_tools.File("printed.txt");
        // The lp script inherits this variable and appends to the file it names; it is removed
        // again after printing.
        setenv("PRINTED", jobs.GetString(), 1);
        // Copies its input to the output name, so the converted file still holds the template's
        // text and can be searched for the marks.
        m_tools.Add("fakepdf", "cp \"$1\" \"$2\"\n");
        // Takes the file to print from the fourth argument, so it depends on the order in which
        // the printing code passes its arguments to lp.
        m_tools.Add("lp", "cat \"$4\" >> \"$PRINTED\"\n");
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
        // Applies to the printing below only; it is switched off again afterwards so that the rest
        // of the test runs without it.
        SetAssistantBatchMode(true);
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db,
                                 "INSERT INTO TOrder (nOrderSeq, sSalesNum, sCurrency, nOrderType, nInvoiceStatus, "
                                 "nPackingListStatus) VALUES (1, 'W1', 'GBP', 0, 0, 0)",
                                 {}));
        CReportRequest request;
        request.kind = 1;
        request.orderIds = "1";
        request.invoice = true;
        request.batchRun = true;
        const CReportOutcome outcome = ProduceReport(request);
        unsetenv("PRINTED");
        SetAssistantBatchMode(false);
        EXPECT_TRUE(outcome.printed);
        const std::string printed = ReadWholeFile(jobs);
        EXPECT_NE(printed.find("{wallets}"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("{standard}"), std::string::npos) << printed;
    }
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportTemplate" + site, ""),
              "Templates\\Mine.html")
        << "the same stationery keeps the user's template";
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\PPI", "PPICode", ""), "CR1234");
    // The value stored for the choice IDC_WP_PPI_24_SIGNED made in the first run.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\PPI", "PPIClass", -1), 5);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Logo", "Filename", ""), logoFile);
    // The name is "PPI", the number CR1234, a counter starting at 0 and the extension. The label
    // logo is counted the same way, as Logo0.jpg.
    const CString ppi = GetProgramFilePath("PPICR12340.jpg");
    EXPECT_TRUE(PathFileExists(ppi));
    EXPECT_EQ(Query("SELECT sValue FROM TText WHERE sField = '[%LABEL_PPI%]'"), ppi);
    EXPECT_EQ(Query("SELECT nType FROM TText WHERE sField = '[%LABEL_PPI%]'"), "1");
    // Two rows share the field name; nCheckOp tells the standard row (0), which takes the new
    // logo, from the one inserted above (1).
    EXPECT_EQ(Query("SELECT sValue FROM TText WHERE sField = '[%LOGO%]' AND nCheckOp = 0"), logoFile);
    EXPECT_EQ(Query("SELECT sValue FROM TText WHERE sField = '[%LOGO%]' AND nCheckOp = 1"), "shop.gif")
        << "a row of another condition stays";
    const CString labelLogo = GetProgramFilePath("Logo0.jpg");
    EXPECT_EQ(Query("SELECT sValue FROM TText WHERE sField = '[%LABEL_LOGO%]'"), labelLogo);
    auto made = LoadImageByExtension(labelLogo);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetWidth(), 60);
    EXPECT_EQ(made->GetHeight(), 20);

    // The next run shows the stored values; unchanged, it makes no new images.
    RunWizard([&](CWizard97Sheet& sheet, CDialog& d) {
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, ID_WIZNEXT);
        CInterior2& page = sheet.m_printing;
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_WP_INCLUDE_PPI), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_WP_PPI_24_SIGNED), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_WP_INVOICE_WALLETS), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(Text(page, IDC_WP_LOGO_FILE), logoFile);
        // Leaves the page by Next once more without a change, which is what could make a second
        // set of images.
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, IDCANCEL);
    });
    // A new PPI image would take counter 1 after CR1234, and a new label logo would be Logo1.jpg;
    // neither may exist.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("PPICR12341.jpg")));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("Logo1.jpg")));
}

TEST_P(QuickSetupPagesTest, APpiLeftOutKeepsItsNumberAndABlankLabelLogoIsMadeAgain) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenNamedSite();
    ASSERT_TRUE(CPrintFieldStore().Load());
    CImageObject logo;
    // Taller than wide, unlike the logo of the test above, and small enough that the label logo
    // keeps its 20 by 60.
    ASSERT_TRUE(logo.CreateBlank(20, 60, RGB(0, 0, 200)));
    const CString logoFile = Home() + "tall logo.gif";
    ASSERT_TRUE(logo.Save(logoFile, IMAGE_FORMAT_GIF));
    // Only the number is stored, with no class; that alone makes the page show the PPI as
    // included.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\PPI", "PPICode", "CR1234");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Logo", "Filename", logoFile);
    // Read before the wizard runs, to compare with the value after it.
    const CString labelPpi = Query("SELECT sValue FROM TText WHERE sField = '[%LABEL_PPI%]'");
    {
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db, "UPDATE TText SET sValue = ? WHERE sField = '[%LABEL_LOGO%]'",
                                 {BoundText(Home() + "blank.gif")}));
    }
    RunWizard(
        [&](CWizard97Sheet& sheet, CDialog& d) {
            // One Next is enough, since the 0 passed at the end of this call leaves the company
            // page out.
            ClickDlgButton(&d, ID_WIZNEXT);
            CInterior2& page = sheet.m_printing;
            ASSERT_EQ(sheet.GetActivePage(), &page);
            EXPECT_EQ(page.IsDlgButtonChecked(IDC_WP_INCLUDE_PPI), static_cast<UINT>(BST_CHECKED)) << "a number";
            EXPECT_EQ(page.IsDlgButtonChecked(IDC_WP_LABEL_LOGO), static_cast<UINT>(BST_CHECKED));
            // A number that would leave the program folder: said, no image, the page is still left.
            ClickDlgButton(&page, IDC_WP_PPI_48);
            TypeDlgItemText(&page, IDC_WP_PPI_NUMBER, "../x");
            ClickDlgButton(&d, ID_WIZNEXT);
            EXPECT_EQ(sheet.GetActivePage(), &sheet.m_email);
            ClickDlgButton(&d, ID_WIZBACK);
            // The box was ticked because a number was stored, so this click takes the tick off.
            // The number typed next is still stored on leaving, but no image is made for it.
            ClickDlgButton(&page, IDC_WP_INCLUDE_PPI);
            TypeDlgItemText(&page, IDC_WP_PPI_NUMBER, "CR999");
            ClickDlgButton(&d, ID_WIZNEXT);
            ClickDlgButton(&d, IDCANCEL);
        },
        0);
    // Only the first box is pinned down: the refusal of the number with a path in it.
    ASSERT_GE(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], TVLO_PPI_NUMBER_CHARACTERS_TEXT);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\PPI", "PPICode", ""), "CR999") << "stored though left out";
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("PPICR9990.jpg")));
    // Part of the same refusal: no image may turn up in the home folder, outside the program
    // folder.
    EXPECT_FALSE(PathFileExists(Home() + "x0.jpg"));
    EXPECT_EQ(Query("SELECT sValue FROM TText WHERE sField = '[%LABEL_PPI%]'"), labelPpi) << "left alone";
    // The label logo pointed at the blank picture: made again from the unchanged logo, and since the loaded logo
    // stays forgotten for this run, once more at the second leaving, under the next free name.
    EXPECT_TRUE(PathFileExists(GetProgramFilePath("Logo0.jpg")));
    const CString labelLogo = GetProgramFilePath("Logo1.jpg");
    EXPECT_EQ(Query("SELECT sValue FROM TText WHERE sField = '[%LABEL_LOGO%]'"), labelLogo);
    auto made = LoadImageByExtension(labelLogo);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetWidth(), 20);
    EXPECT_EQ(made->GetHeight(), 60);
}

TEST_P(QuickSetupPagesTest, TheEmailPageChecksSmtpValuesAndKeepsThePasswordScrambled) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenNamedSite();
    DeleteCompanyRow();
    {
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TCompany (sCompany, sEmail) VALUES (?, ?)",
                                 {BoundText("Harbour Crafts"), BoundText("orders@harbour.example")}));
    }
    const CString site = GetCurrentSiteName();
    const char* s = EMAIL_SERVER_SECTION;
    // With this flag set, the reply address stored under the site's name is shown, not the e-mail
    // address of the company row.
    m_reg.WriteInt(REG_PRODUCT_UTILITIES, s, EMAIL_USE_DIFFERENT_SENDER, 1);
    m_reg.WriteString(REG_PRODUCT_UTILITIES, s, CString(EMAIL_SMTP_REPLY) + site, "replies@harbour.example");
    int tests = 0;
    RunWizard([&](CWizard97Sheet& sheet, CDialog& d) {
        // The Test button opens a dialog of its own, for which the hook is called while the script
        // below is still running. It is counted and closed here; without the return the whole
        // script would start again inside it.
        if (&d != &sheet) {
            ++tests;
            EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_UTILITIES, s, EMAIL_SMTP_HOST, ""), "127.0.0.1")
                << "stored before the test dialog opens";
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        // Three steps: to the company page, to printing and to e-mail. Both pages in between are
        // left with what they show.
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), &sheet.m_email);
        CInterior3& page = sheet.m_email;
        // Made from the company name in the row and the fixed words "Customer Services".
        EXPECT_EQ(Text(page, IDC_WE_SENDER_NAME), "Harbour Crafts Customer Services") << "from the company row";
        EXPECT_EQ(Text(page, IDC_WE_REPLY_ADDRESS), "replies@harbour.example") << "the site's own";
        EXPECT_EQ(Text(page, IDC_WE_PORT), "25");
        EXPECT_FALSE(Enabled(page, IDC_WE_SERVER)) << "the mail client is the default";
        EXPECT_NE(page.GetDlgItem(IDC_WE_PASSWORD)->GetStyle() & ES_PASSWORD, 0u) << "the password is never shown";
        ExpectSoundLayout(d, "quick setup wizard", "e-mail");
        ClickDlgButton(&page, IDC_WE_SMTP);
        EXPECT_TRUE(Enabled(page, IDC_WE_SERVER));
        EXPECT_FALSE(Enabled(page, IDC_WE_USER_NAME));
        ClickDlgButton(&page, IDC_WE_CREDENTIALS);
        EXPECT_TRUE(Enabled(page, IDC_WE_PASSWORD));
        EXPECT_TRUE(SaveWindowImage(&d, Picture("QuickSetupWizardEmail.png")));
        // The checks in their order; each keeps the user on the page, Back as well as Next and Test.
        TypeDlgItemText(&page, IDC_WE_SENDER_NAME, "");
        // Each attempt from here fails one check and adds one box: Back with no sender name, Next
        // with no host, Test with a port out of range, Next with no user name and password.
        ClickDlgButton(&d, ID_WIZBACK);
        TypeDlgItemText(&page, IDC_WE_SENDER_NAME, "Jo O'Neill");
        ClickDlgButton(&d, ID_WIZNEXT);
        TypeDlgItemText(&page, IDC_WE_SERVER, "127.0.0.1");
        // One above 65535, the highest port number there is.
        TypeDlgItemText(&page, IDC_WE_PORT, "65536");
        ClickDlgButton(&page, IDC_WE_TEST);
        TypeDlgItemText(&page, IDC_WE_PORT, "2525");
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        EXPECT_EQ(tests, 0) << "no test while a check fails";
        // The default "none" comes back only if the value is missing, so this shows that no
        // refused attempt wrote the host, not even those made after it was typed.
        EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_UTILITIES, s, EMAIL_SMTP_HOST, "none"), "none") << "nothing written";
        TypeDlgItemText(&page, IDC_WE_USER_NAME, "harbour");
        TypeDlgItemText(&page, IDC_WE_PASSWORD, "pa55 w\\ord");
        // All checks pass now, so the values are stored and the test dialog opens, where the hook
        // finds the host already in the registry.
        ClickDlgButton(&page, IDC_WE_TEST);
        EXPECT_EQ(tests, 1) << "stored, then the test dialog";
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_backup);
        // The e-mail page was stored when Next left it, so Cancel on the backup page does not take
        // its values back.
        ClickDlgButton(&d, IDCANCEL);
    });
    // One box for each of the four refused attempts; the valid Test and the last Next add none.
    ASSERT_EQ(m_boxes.GetSize(), 4);
    EXPECT_EQ(m_boxes[0], "You must enter a name of the sender. For example, Jane Smith");
    EXPECT_EQ(m_boxes[1], "You must enter a host name");
    EXPECT_EQ(m_boxes[2], "Invalid port number. The default value is 25");
    EXPECT_EQ(m_boxes[3], "You must enter a user name and password");
    // Type 1 is SMTP; the mail client is stored as 0, as the next test shows.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_UTILITIES, s, EMAIL_TYPE, -1), 1);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_UTILITIES, s, EMAIL_SMTP_HOST, ""), "127.0.0.1");
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_UTILITIES, s, EMAIL_SMTP_PORT, -1), 2525);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_UTILITIES, s, CString(EMAIL_SMTP_NAME) + site, ""), "Jo O'Neill");
    // The sender name is written only under the name with the site added; the plain name stays
    // missing.
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_UTILITIES, s, EMAIL_SMTP_NAME, "none"), "none") << "per site";
    const CString stored = m_reg.ReadString(REG_PRODUCT_UTILITIES, s, EMAIL_PASSWORD, "");
    // The password typed has a space and a backslash; it must not be stored as typed, yet come
    // back exactly when unscrambled.
    EXPECT_NE(stored, "pa55 w\\ord");
    CString plain;
    UnscrambleTextReversed(stored, plain);
    EXPECT_EQ(plain, "pa55 w\\ord");
}

TEST_P(QuickSetupPagesTest, WithTheMailClientEmptyFieldsPassAndAllValuesAreWritten) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenNamedSite();
    DeleteCompanyRow();
    const char* s = EMAIL_SERVER_SECTION;
    // Without the company page: the company row stays missing.
    RunWizard(
        [&](CWizard97Sheet& sheet, CDialog& d) {
            // With the company page left out, two steps lead through printing to the e-mail page.
            for (int i = 0; i < 2; ++i) ClickDlgButton(&d, ID_WIZNEXT);
            ASSERT_EQ(sheet.GetActivePage(), &sheet.m_email);
            EXPECT_EQ(Text(sheet.m_email, IDC_WE_SENDER_NAME), "") << "no company row: empty";
            EXPECT_EQ(Text(sheet.m_email, IDC_WE_SERVER), "");
            // The mail client is still chosen, so the empty sender name and host that stop an SMTP
            // user do not hold the page back.
            ClickDlgButton(&d, ID_WIZNEXT);
            EXPECT_EQ(sheet.GetActivePage(), &sheet.m_backup);
            ClickDlgButton(&d, IDCANCEL);
        },
        0);
    EXPECT_TRUE(m_boxes.IsEmpty());
    // The default of -1 would show a value never written; 0 and port 25 are really stored, though
    // no field was touched.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_UTILITIES, s, EMAIL_TYPE, -1), 0) << "written for the mail client too";
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_UTILITIES, s, EMAIL_SMTP_PORT, -1), 25);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_UTILITIES, s, EMAIL_NEED_USER_NAME, -1), 0);
    // The e-mail page reads the company row for its sender name but does not add one when it is
    // missing.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TCompany"), "0");
}

// Makes each test above run once per engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, QuickSetupPagesTest, ALL_ENGINES, EngineName);

}  // namespace
