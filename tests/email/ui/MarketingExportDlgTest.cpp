// The mailing-list dialog on both engines: its sheet, the preview, the
// main, location, options and product search pages, the export file and "&Mailing Lists".
#include <gtest/gtest.h>

#include "commands/MailingListReport.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "email/MailingListPrinting.h"
#include "email/ui/MailingListPrintDlg.h"
#include "email/ui/MarketingExportDlg.h"
#include "mainwindow/CommandDispatcher.h"
#include "platform/File.h"
#include "platform/ui/UiApp.h"
#include "printing/OrderDocument.h"
#include "printing/OrderRecord.h"
#include "resources/tvlo/MailingListResource.h"
#include "resources/tvlo/MailingListSearchResource.h"
#include "resources/tvlo/MailingListSheetResource.h"
#include "tests/support/FakeTools.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the dialog as a user would, by clicks and typed text, against a demo site in each
// engine's database. Run() installs a modal dialog hook, which gets the dialog once DoModal() has
// it up and ends by closing it, so checks on files and registry values come after Run(). Message
// boxes never wait for an answer: their texts gather in m_boxes, which a step empties before the
// click whose messages it counts. The people and orders of OpenDemoSite() are the fixed data
// behind the expected names in the tests.
class MarketingExportDlgTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // Over the recorder of the site fixture.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
    }
    void TearDown() override {
        // The hooks capture a test's locals by reference, so the last one is dropped before the
        // base fixture takes down its windows.
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Zoë (two orders under two spellings of her address), a blank e-mail and a dummy one.
    void OpenDemoSite() {
        OpenSite();
        // The main page takes orders of every status, as a user who ticked "All" before.
        CRegistryKey().WriteBool(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Any Order Status", true);
        CDatabaseConnection conn;
        struct Person {
            long seq;
            const char* name;
            const char* email;
            const char* address;
            const char* postcode;
        };
        // The sequence numbers leave a gap because each person takes two rows: Zoë's first
        // spelling gets 1 and 2, her second 3 and 4, Ann 5 and 6, Bob 7 and 8.
        const Person people[] = {{1, "Zoë Müller", "Zoe@Example.com", "Straße 5", "AB1 2CD"},
                                 {3, "Zoë Müller", "zoe@example.com", "Straße 5", "AB1 2CD"},
                                 {5, "Ann O'Neil", "", "2 Quay", "Y2"},
                                 {7, "Bob \"B\" Jones, Jr.", "no'mail", "1 Quay", "X1"}};
        // The row of type 0 serves as the invoice contact and the row of type 1 as the delivery
        // contact of the order inserted below.
        for (const Person& p : people)
            for (long type = 0; type < 2; ++type)
                ASSERT_TRUE(
                    ExecuteBound(conn,
                                 "INSERT INTO TCustomer (nCustSeq, sName, sEmail, sAddress1, sPostCode, "
                                 "sCountry, nType, nState, bIncMailings) VALUES (?, ?, ?, ?, ?, 'UK', ?, 0, -1)",
                                 {BoundLong(p.seq + type), BoundText(p.name), BoundText(p.email), BoundText(p.address),
                                  BoundText(p.postcode), BoundLong(type)}));
        // Orders 1 and 2 both belong to Zoë, one under each spelling, so a list that merges her
        // must choose between them. Only Bob has no SKU starting with MUG, which the product
        // search test relies on.
        const struct {
            long seq, customer;
            const char* salesNum;
            double total;
            const char* sku;
        } orders[] = {{1, 1, "12", 10.99, "MUG-1"},
                      {2, 3, "112", 20.50, "HAT-9"},
                      {3, 5, "13", 5.00, "MUG-2"},
                      {4, 7, "14", 7.25, "PEN-1"}};
        for (const auto& o : orders) {
            // The customer number is the invoice row and the next number the delivery row: order 3
            // points at 5 and 6, both Ann's.
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, dSubTotal, "
                                     "dSubTotalTax, dTotalPnP, dTotalPnPTax, dGrandTotal, nState) VALUES (?, ?, ?, ?, "
                                     "0, 0, 0, 0, ?, 0)",
                                     {BoundLong(o.seq), BoundLong(o.customer), BoundLong(o.customer + 1),
                                      BoundText(o.salesNum), BoundDouble(o.total)}));
            // The item title is the same for all lines, so only the SKU can tell the orders apart
            // in a product search.
            ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TOrderLine (nOrderSeq, sSKU, sItemTitle) VALUES (?, ?, 'x')",
                                     {BoundLong(o.seq), BoundText(o.sku)}));
        }
    }
    // Runs the dialog; `drive` gets it with its sheet.
    void Run(const std::function<void(CMarketingExportDlg& d, COurMLPages& sheet)>& drive) {
        // The dialog lives on this stack frame, and DoModal() returns only after it has been
        // closed, so `drive` has to end with WM_CLOSE.
        CMarketingExportDlg dlg;
        SetModalDialogHook([&](CDialog& d) {
            // The hook is called for other modal dialogs too; comparing addresses leaves those
            // alone.
            if (&d == &dlg) drive(dlg, *dlg.m_pSheet);
        });
        dlg.DoModal();
    }
    // The values are sorted so that a test doesn't depend on the order in which an engine returns
    // its rows. Expected lists must therefore be written in sorted order, and columns can't be
    // matched up row by row.
    static std::vector<CString> Column(CListCtrl& list, int column) {
        std::vector<CString> values;
        for (int i = 0; i < list.GetItemCount(); ++i) values.push_back(list.GetItemText(i, column));
        std::sort(values.begin(), values.end());
        return values;
    }
    // The id must belong to a control of this very window, since the result of GetDlgItem() is
    // used unchecked.
    static bool Enabled(CWnd& w, int id) { return w.GetDlgItem(id)->IsWindowEnabled(); }
    CStringArray m_boxes;
};

// One session in a single dialog: preview, change of format, a refused export, an export that
// writes the file and one that appends to it. The steps build on each other, as the file checked
// at the end holds the result of the last two.
TEST_P(MarketingExportDlgTest, PreviewRelabelExportAndAppendThroughTheDialog) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    TempFolder files;
    const CString folder = files.File("my lists");
    // Only the folder is made; the file itself has to come from the export. The blank in its name
    // shows that the path is taken whole.
    ASSERT_TRUE(MakeFolders(folder));
    const CString file = folder + "/list.csv";
    Run([&](CMarketingExportDlg& d, COurMLPages& sheet) {
        EXPECT_EQ(d.m_cmbFormat.GetCurSel(), 0);  // Microsoft captions first
        // The button brings the preview page forward by itself; the test doesn't activate it.
        ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_preview);
        CListCtrl& list = sheet.m_preview.m_list;
        EXPECT_EQ(list.GetColumnHeading(0), "E-mail Address");
        // One Zoë for both spellings; the blank e-mail is a person of its own.
        EXPECT_EQ(Column(list, 1), (std::vector<CString>{"Ann O'Neil", "Bob \"B\" Jones, Jr.", "Zoë Müller"}));
        EXPECT_EQ(sheet.m_preview.GetDlgItemTextString(IDC_ML_FOUND), "3");
        SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-1102.png");
        ExpectSoundLayout(d, "marketing export", "preview");
        // The layout is checked a second time at another size, since controls that fit at first
        // can overlap or be cut off after a resize.
        ResizeWindowClient(&d, 1000, 700);
        ExpectSoundLayout(d, "marketing export", "resized");
        // The other format relabels the columns and keeps the list.
        SelectListItem(&d, IDC_ML_FORMAT, 1);
        // The two formats differ in this caption by a hyphen only, \"E-mail Address\" against
        // \"Email Address\", so the exact text is compared.
        EXPECT_EQ(list.GetColumnHeading(0), "Email Address");
        EXPECT_EQ(list.GetItemCount(), 3);

        m_boxes.RemoveAll();
        // No file name has been typed yet, so the click must end in the message and not in an
        // export.
        ClickDlgButton(&d, IDC_ML_EXPORT_BUTTON);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "Please enter a filename before clicking the export button");
        TypeDlgItemText(&d, IDC_ML_FILE_NAME, file);
        m_boxes.RemoveAll();
        ClickDlgButton(&d, IDC_ML_EXPORT_BUTTON);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "Exported, 3 unique rows to " + file);
        // Appending: no second header, and the message says where it went.
        sheet.SetActivePage(&sheet.m_options);
        // From here the same file name is used again, and the second export has to add its three
        // rows behind the first three.
        ClickDlgButton(&sheet.m_options, IDC_AO_APPEND);
        m_boxes.RemoveAll();
        ClickDlgButton(&d, IDC_ML_EXPORT_BUTTON);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "Exported, 3 unique rows to the end of " + file);
        d.SendMessage(WM_CLOSE);
    });
    const std::string text = ReadWholeFile(file);
    // The caption without the hyphen at position 0 shows that the file follows the format chosen
    // last, not the one the dialog opened with.
    EXPECT_EQ(text.rfind("Email Address, Name, Address 1", 0), 0u) << text;
    // The search starts at 1 to step over the header at the very start; a header written again by
    // the appending export would be found further on.
    EXPECT_EQ(text.find("Email Address", 1), std::string::npos);
    EXPECT_NE(text.find("Zoë Müller,Straße 5"), std::string::npos) << text;
    // A field holding a comma or a quote is wrapped in quotes and its inner quotes are doubled, so
    // Bob \"B\" Jones, Jr. still reads back as one column.
    EXPECT_NE(text.find("\"Bob \"\"B\"\" Jones, Jr.\""), std::string::npos) << text;
    // Closing saved the dialog's and the options page's settings.
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_MAILING_LISTS, "\\Main", "Export Filename", ""), file);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\Main", "Export Format", -1), 1);
    // The value name must match the stored one letter for letter; with another spelling the read
    // would give the default -1.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\AdditionalOptions", "Apoend to file", -1), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\Product_Wild", "Type", -1), -1);  // never shown
}

// Works through the options page first and the product search second, in the same dialog. Settings
// stay in force from one preview to the next, so each part has to undo what would disturb the
// following one.
TEST_P(MarketingExportDlgTest, OptionsAndProductSearchNarrowTheList) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    Run([&](CMarketingExportDlg& d, COurMLPages& sheet) {
        CAdditionalSettings& options = sheet.m_options;
        // The page is shown before its controls are read or clicked, and again after each preview,
        // which has moved the sheet to the preview page.
        sheet.SetActivePage(&options);
        // Defaults: overwrite, the header line, the e-mail address, no dummy values.
        EXPECT_EQ(options.IsDlgButtonChecked(IDC_AO_OVERWRITE), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(options.IsDlgButtonChecked(IDC_AO_INCLUDE_HEADER), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(options.IsDlgButtonChecked(IDC_AO_UNIQUE_EMAIL), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(Enabled(options, IDC_AO_USE_DUMMY));
        EXPECT_FALSE(Enabled(options, IDC_AO_DUMMY1));
        // The controls open up in two steps: this choice enables the tick box for dummy values,
        // and only ticking that box enables the value fields.
        ClickDlgButton(&options, IDC_AO_UNIQUE_EMAIL_POSTCODE);
        EXPECT_TRUE(Enabled(options, IDC_AO_USE_DUMMY));
        EXPECT_FALSE(Enabled(options, IDC_AO_DUMMY1));
        ClickDlgButton(&options, IDC_AO_USE_DUMMY);
        EXPECT_TRUE(Enabled(options, IDC_AO_DUMMY3));
        // The first value is Bob's e-mail as stored. Its quote, and the backslash at the end of
        // the third value, would upset a quoted SQL literal if they went in unescaped.
        TypeDlgItemText(&options, IDC_AO_DUMMY1, "no'mail");
        TypeDlgItemText(&options, IDC_AO_DUMMY3, "x\\");
        ClickDlgButton(&options, IDC_AO_ONLY_DUMMY_OR_BLANK);
        SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-1102-options.png");
        ExpectSoundLayout(d, "marketing export", "options");
        // Only the blank and the dummy e-mail, each known by its postcode.
        ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
        CListCtrl& list = sheet.m_preview.m_list;
        // Zoë has a real address under both spellings, so she is the one left out.
        EXPECT_EQ(Column(list, 1), (std::vector<CString>{"Ann O'Neil", "Bob \"B\" Jones, Jr."}));
        // Choosing the postcode turns the dummy controls off and keeps their values.
        sheet.SetActivePage(&options);
        ClickDlgButton(&options, IDC_AO_UNIQUE_POSTCODE);
        EXPECT_FALSE(Enabled(options, IDC_AO_USE_DUMMY));
        EXPECT_FALSE(Enabled(options, IDC_AO_ONLY_DUMMY_OR_BLANK));
        EXPECT_EQ(options.GetDlgItemTextString(IDC_AO_DUMMY1), "no'mail");
        ClickDlgButton(&options, IDC_AO_UNIQUE_EMAIL);
        // Left ticked, the box could itself keep Zoë off the list, and the product search below
        // would prove nothing about her.
        ClickDlgButton(&options, IDC_AO_ONLY_DUMMY_OR_BLANK);  // the box is left as it was: clear it

        // People who bought no mug (Zoë bought one under her other spelling), the term matched without its
        // leading blanks.
        CProductWildcard& product = sheet.m_product;
        sheet.SetActivePage(&product);
        EXPECT_EQ(product.GetDlgItemTextString(IDC_PW_LABEL), "Ref:");
        // Matched with its blanks the term would fit no SKU, and excluding it would drop nobody.
        // Without them it fits MUG-1 and MUG-2, which removes Zoë and Ann and leaves Bob with
        // PEN-1.
        TypeDlgItemText(&product, IDC_PW_TERM, "  MUG");
        ClickDlgButton(&product, IDC_PW_EXCLUDE);
        ExpectSoundLayout(d, "marketing export", "product search");
        ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
        EXPECT_EQ(Column(list, 1), (std::vector<CString>{"Bob \"B\" Jones, Jr."}));
        sheet.SetActivePage(&product);
        // Searching by name changes the label, which gives the reset something to put back besides
        // the term.
        ClickDlgButton(&product, IDC_PW_BY_NAME);
        EXPECT_EQ(product.GetDlgItemTextString(IDC_PW_LABEL), "Name:");
        ClickDlgButton(&product, IDC_PW_RESET);
        EXPECT_EQ(product.GetDlgItemTextString(IDC_PW_LABEL), "Ref:");
        EXPECT_EQ(product.GetDlgItemTextString(IDC_PW_TERM), "");
        d.SendMessage(WM_CLOSE);
    });
    CRegistryKey reg;
    // The dummy value is stored although the choice went back to the plain e-mail address, where
    // it isn't used.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_MAILING_LISTS, "\\AdditionalOptions", "Dummy Value", ""), "no'mail");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\AdditionalOptions", "Unique Field", -1), 0);
    // This page was shown, so its choice is written; in the test above it never was, and the
    // default came back instead.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\Product_Wild", "Type", -1), 0);
}

// Adds one restriction after another and previews each time, to show that the main and the
// location page narrow the list together. It starts with the main page refusing to go on without
// an order status.
TEST_P(MarketingExportDlgTest, MainAndLocationPagesNarrowTheList) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    CDatabaseConnection conn;
    // Zoë's and Bob's orders are paid, Ann's is not.
    ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET nPaymentStatus = 10 WHERE nOrderSeq <> 3"));
    Run([&](CMarketingExportDlg& d, COurMLPages& sheet) {
        CSimpleMailingList& main = sheet.m_main;
        CLocationWildcard& location = sheet.m_location;
        CListCtrl& list = sheet.m_preview.m_list;
        EXPECT_EQ(sheet.GetActivePage(), &main);
        EXPECT_EQ(main.IsDlgButtonChecked(IDC_MLS_ALL), static_cast<UINT>(BST_CHECKED));
        // No order status at all: the main page says so, is shown again and nothing is listed.
        ClickDlgButton(&main, IDC_MLS_ALL);
        m_boxes.RemoveAll();
        ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "Please select at least one Order status (or check All)");
        EXPECT_EQ(sheet.GetActivePage(), &main);
        // The list may have no window as long as its page hasn't been shown; that counts as no
        // rows, and GetItemCount() isn't called on it.
        EXPECT_EQ(list.m_hWnd ? list.GetItemCount() : 0, 0);
        // Paid orders only: Ann goes.
        ClickDlgButton(&main, IDC_MLS_PAID);
        SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-1102-main.png");
        ExpectSoundLayout(d, "marketing export", "main");
        m_boxes.RemoveAll();
        ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
        EXPECT_EQ(m_boxes.GetSize(), 0);
        EXPECT_EQ(Column(list, 1), (std::vector<CString>{"Bob \"B\" Jones, Jr.", "Zoë Müller"}));
        EXPECT_NE(sheet.m_preview.GetDlgItemTextString(IDC_ML_FILTERED_BY).Find("Main"), -1);
        // And a postcode holding "AB1": Bob goes too; Zoë keeps her address.
        sheet.SetActivePage(&location);
        // AB1 is part of Zoë's AB1 2CD but not of Bob's X1. Ann's Y2 plays no role, because the
        // main page has already dropped her order.
        TypeDlgItemText(&location, IDC_MLW_TERM, "AB1");
        SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-1102-location.png");
        ExpectSoundLayout(d, "marketing export", "location search");
        ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
        EXPECT_EQ(Column(list, 1), (std::vector<CString>{"Zoë Müller"}));
        EXPECT_EQ(Column(list, 2), (std::vector<CString>{"Straße 5"}));
        EXPECT_EQ(sheet.m_preview.GetDlgItemTextString(IDC_ML_FILTERED_BY), "Main, Location (searched)");
        // Excluding the postcode keeps only Bob.
        sheet.SetActivePage(&location);
        ClickDlgButton(&location, IDC_MLW_EXCLUDE);
        ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
        // Ann's postcode lacks AB1 as well, so her absence shows that the paid filter still
        // applies beside the exclusion.
        EXPECT_EQ(Column(list, 1), (std::vector<CString>{"Bob \"B\" Jones, Jr."}));
        d.SendMessage(WM_CLOSE);
    });
    // Closing saved both pages' choices.
    CRegistryKey reg;
    // Each default given to ReadBool() is the opposite of the expected value, so a setting that
    // was never written fails the check.
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Any Order Status", true));
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Paid Orders", false));
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Term", ""), "AB1");
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Exclude", false));
}

// Follows printing from the preview page's button to the call of the report producer, with a
// recorder in the producer's place. The print dialog is opened twice: first to choose, type and
// print, then to see that the choices came back.
TEST_P(MarketingExportDlgTest, PrintFillsTheWorkTableStoresTheCampaignMessageAndProducesTheReport) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    // One record for each call of the producer. Inside this test the name hides the fixture's
    // Run(), and the test runs its dialog itself because its hook has to serve two kinds of
    // dialog.
    struct Run {
        long kind;
        CString condition, templatePath, printer, filled;
    };
    std::vector<Run> runs;
    SetMailingListReportProducer([&](long kind, const CString& condition, const CString& path, const CString& printer) {
        // The template filled for Zoë takes the stored campaign message.
        COrderRecord zoe;
        zoe.INV_CUST_NAME = "Zoë Müller";
        zoe.INV_ADD_LINE1 = "Straße 5";
        // The template is filled during the call, because it takes whatever message is stored at
        // that moment and a later step could change it.
        const CString filled =
            BuildOrderDocument(ReadFileText(path), &zoe, true, 0, 0, 0, 0, false, false, "", 0, 0, 0, 0, 0);
        runs.push_back({kind, condition, path, printer, filled});
    });
    CDatabaseConnection check;
    auto workTable = [&] {
        std::vector<CString> names;
        CString value;
        // These are order numbers. Order 1 isn't asked for, as Zoë's two orders become one entry
        // under order 2.
        for (long id : {2L, 3L, 4L}) {
            QueryBound(check, "SELECT Name FROM VN_ML_TEMP_PRINTING_TABLE WHERE nOrderID = ?", {BoundLong(id)}, value);
            names.push_back(value);
        }
        return names;
    };
    auto storedMessage = [&] {
        CString value;
        QueryBound(check, "SELECT sValue FROM TText WHERE sField = '[%CAMPAIGN_MESSAGE%]'", {}, value);
        return value;
    };
    CMarketingExportDlg dlg;
    int printDialogs = 0;
    // The hook is entered again while it is still running: a click on Print opens the print
    // dialog, and the click returns only when that dialog has closed. Thus the second click always
    // meets the second round, counted by printDialogs.
    SetModalDialogHook([&](CDialog& d) {
        if (&d == &dlg) {
            ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
            ClickDlgButton(&dlg.m_pSheet->m_preview, IDC_ML_PRINT);
            ClickDlgButton(&dlg.m_pSheet->m_preview, IDC_ML_PRINT);
            d.SendMessage(WM_CLOSE);
            return;
        }
        auto* print = dynamic_cast<CMailingListPrintDlg*>(&d);
        // Apart from the main dialog only the print dialog is expected; any other one gives null
        // here and fails the test.
        ASSERT_NE(print, nullptr);
        if (++printDialogs == 1) {
            // A fresh installation: eight labels a sheet, C5, no message, the default printer.
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_MLP_LABEL_SHEETS), static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_MLP_8_PER_SHEET), static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_MLP_C5), static_cast<UINT>(BST_CHECKED));
            EXPECT_FALSE(Enabled(d, IDC_MLP_C4));
            EXPECT_EQ(d.GetDlgItemTextString(IDC_MLP_PRINTER), "Use Default Printer and Settings");
            EXPECT_EQ(print->GetTemplatePath(), GetProgramFilePath("Templates/ML_Avery8165.html"));
            ClickDlgButton(&d, IDC_MLP_16_PER_SHEET);
            // The path follows the chosen radio button at once, without anything being saved or
            // printed.
            EXPECT_EQ(print->GetTemplatePath(), GetProgramFilePath("Templates/ML_Avery8162.html"));
            ClickDlgButton(&d, IDC_MLP_ENVELOPES);
            EXPECT_FALSE(Enabled(d, IDC_MLP_8_PER_SHEET));
            EXPECT_TRUE(Enabled(d, IDC_MLP_C4));
            // The quote, the percent sign, the backslash and the non-ASCII characters must all
            // come back unchanged from the database, which a message pasted into the SQL text
            // would put at risk.
            TypeDlgItemText(&d, IDC_MLP_MESSAGE, "Zoë's spring offer – 10% off at C:\\Shop");
            SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-142.png");
            ExpectSoundLayout(d, "mailing list printing", "envelopes");
            ClickDlgButton(&d, IDC_MLP_PRINT);
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(storedMessage(), "Zoë's spring offer – 10% off at C:\\Shop");
            // A conditional placeholder is the user's: the message is not stored, the report still runs.
            check.ExecuteSQL("UPDATE TText SET sCheckField = 'x' WHERE sField = '[%CAMPAIGN_MESSAGE%]'");
            TypeDlgItemText(&d, IDC_MLP_MESSAGE, "Not stored");
            ClickDlgButton(&d, IDC_MLP_PREVIEW);
            ASSERT_EQ(runs.size(), 2u);
            EXPECT_EQ(storedMessage(), "Zoë's spring offer – 10% off at C:\\Shop");
            ClickDlgButton(&d, IDOK);
        } else {
            // Reopened with the stored choices; without a report producer the command is not there yet.
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_MLP_ENVELOPES), static_cast<UINT>(BST_CHECKED));
            // The dialog remembers the text last typed separately from the placeholder in TText,
            // which still holds the earlier offer.
            EXPECT_EQ(d.GetDlgItemTextString(IDC_MLP_MESSAGE), "Not stored");
            // This also lets go of the lambda, which refers to locals of this test.
            SetMailingListReportProducer(nullptr);
            m_boxes.RemoveAll();
            ClickDlgButton(&d, IDC_MLP_PRINT);
            ASSERT_EQ(m_boxes.GetSize(), 1);
            EXPECT_EQ(m_boxes[0], TVLO_NOT_AVAILABLE_TEXT);
            ClickDlgButton(&d, IDOK);
        }
    });
    dlg.DoModal();
    EXPECT_EQ(printDialogs, 2);
    // Still two: the click made without a producer ended in the message box and added no run.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].kind, MAILING_LIST_REPORT_KIND);
    EXPECT_EQ(runs[0].templatePath, GetProgramFilePath("Templates/ML_Envelope.html"));
    EXPECT_EQ(runs[0].printer, "Use Default Printer and Settings");
    EXPECT_EQ(runs[1].printer, "");  // a preview
    // The leading blank belongs to the condition, so the text must be found at position 0 with it.
    EXPECT_EQ(runs[0].condition.Find(" TOrder.nOrderSeq IN ("), 0);
    // Zoë's entry holds the values of her latest row: order 2.
    EXPECT_EQ(runs[0].condition, " TOrder.nOrderSeq IN (2,3,4)");
    EXPECT_NE(runs[0].filled.Find("spring offer"), -1) << runs[0].filled.GetString();
    EXPECT_NE(runs[0].filled.Find("Straße 5"), -1) << ReadFileText(runs[0].templatePath).GetString();
    // The names come back in the order asked for, 2, 3 and 4, not sorted as Column() would give
    // them.
    EXPECT_EQ(workTable(), (std::vector<CString>{"Zoë Müller", "Ann O'Neil", "Bob \"B\" Jones, Jr."}));
    CString postcode;
    QueryBound(check, "SELECT PostalCode FROM VN_ML_TEMP_PRINTING_TABLE WHERE nOrderID = 2", {}, postcode);
    EXPECT_EQ(postcode, "AB1 2CD");
}

// The main window's report producer behind the dialog: Pre&view opens the envelopes filled with the campaign
// message, "&Print" sends them as a PDF to the (stand-in) printer.
TEST_P(MarketingExportDlgTest, PrintThroughTheReportProducerReachesThePrinterAsPdf) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    CFakeTools tools;
    const CString printed = tools.File("printed.pdf"), opened = tools.File("opened");
    // The shell script answers only the two questions about printers: -e lists one called Office,
    // and -d names it as the default.
    tools.Add("lpstat", "case \"$1\" in -e) echo Office ;; -d) echo 'system default destination: Office' ;; esac\n");
    // The loop walks through the arguments to keep the last one, the file to print, whatever
    // options come before it. The copy is what the test reads afterwards.
    tools.Add("lp", "for a; do last=\"$a\"; done\ncp \"$last\" '" + std::string(printed) + "'\n");
    tools.Add("xdg-open", "cp \"$1\" '" + std::string(opened) + "'\n");
    InstallMailingListReport();
    Run([&](CMarketingExportDlg& d, COurMLPages& sheet) {
        ClickDlgButton(&d, IDC_ML_PREVIEW_BUTTON);
        // Replaces the hook set by Run(), whose dialog is already up. From here on a modal dialog
        // is taken to be the print dialog without a check.
        SetModalDialogHook([&](CDialog& print) {
            ClickDlgButton(&print, IDC_MLP_ENVELOPES);
            TypeDlgItemText(&print, IDC_MLP_MESSAGE, "Zoë's spring offer");
            ClickDlgButton(&print, IDC_MLP_PREVIEW);
            ClickDlgButton(&print, IDC_MLP_PRINT);
            ClickDlgButton(&print, IDOK);
        });
        ClickDlgButton(&sheet.m_preview, IDC_ML_PRINT);
        d.SendMessage(WM_CLOSE);
    });
    const std::string html = ReadWholeFile(opened);
    EXPECT_NE(html.find("Zoë's spring offer"), std::string::npos) << html;
    EXPECT_NE(html.find("Zoë Müller"), std::string::npos);
    // A PDF file starts with these four characters, so an HTML page handed to the printer as it is
    // would fail here.
    EXPECT_EQ(ReadWholeFile(printed).rfind("%PDF", 0), 0u);
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
}

// Goes in by the command number, as a menu click would, and not by building the dialog.
// RunCommand() has to report the command as handled, and the dialog that appears has to be of the
// right class.
TEST_P(MarketingExportDlgTest, MailingListsCommandOpensTheDialog) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    InstallMailingListCommand();
    bool opened = false;
    SetModalDialogHook([&](CDialog& d) {
        opened = dynamic_cast<CMarketingExportDlg*>(&d) != nullptr;
        EXPECT_EQ(d.GetDefaultParent(), nullptr);
        d.SendMessage(WM_CLOSE);
    });
    CMainWindowCommands commands;
    EXPECT_TRUE(commands.RunCommand(32888));
    EXPECT_TRUE(opened);
}

// Repeats each TEST_P above for every engine; the skip line at the top of a test leaves out
// MariaDB where it isn't available.
INSTANTIATE_TEST_SUITE_P(Engines, MarketingExportDlgTest, ALL_ENGINES,
                         EngineName);

}  // namespace
