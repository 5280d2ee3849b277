// The print-setup dialog driven through its controls over stand-in CUPS
// programs, and dialog 340; each pictured into build/screenshots.
#include "core/PrinterSettings.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "core/ui/PrintApplicationDlg.h"
#include "core/ui/PrintResources.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PrintDialog.h"
#include "tests/support/CupsServer.h"
#include "tests/support/FakeTools.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Fixture with two made-up queues, Office_Laser as the default and Labels. Message boxes are
// answered with OK at once and their texts kept, so none of them can block a test.
class PrintDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetPrintingName("TVLO2");
        // With -e the script lists the queues, one to a line; with -d it names the default one.
        // Other switches print nothing and succeed.
        m_tools.Add("lpstat",
                    "case \"$1\" in -e) printf '%s\\n' Office_Laser 'Labels' ;;"
                    " -d) echo 'system default destination: Office_Laser' ;; esac\n");
        // The queue name is expected as the second argument. Values with blanks stand in single
        // quotes, so the reader has to honour quotes when it splits the line. An unknown queue
        // ends with exit code 1.
        m_tools.Add("lpoptions",
                    "case \"$2\" in\n"
                    "Office_Laser) echo \"device-uri=ipp://printhost/printers/Office_Laser media=A4 "
                    "printer-make-and-model='HP LaserJet 4' sides=two-sided-long-edge\" ;;\n"
                    "Labels) echo \"device-uri=usb://Zebra/LP2844 media=A5 printer-make-and-model='Zebra LP2844' "
                    "print-darkness=20\" ;;\n"
                    "*) exit 1 ;;\n"
                    "esac\n");
        SetMessageBoxHook([this](const CString& text, const CString&, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
    }
    CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png"; }
    CString ComboText(CDialog& d, int id) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(id));
        CString text;
        // Without a selection the index is negative and must not be used; the text then stays
        // empty.
        if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
        return text;
    }
    CFakeTools m_tools;
    CStringArray m_boxes;
};

TEST_F(PrintDialogsTest, PrintSetupShowsTheStoredSettingsAndTakesTheChoice) {
    CPrinterSettings stored;
    stored.m_strPrinterName = "Office_Laser";
    stored.m_nOrientation = DMORIENT_LANDSCAPE;
    stored.m_nCollation = 0;
    // The 2 is the number of copies, as the dialog shows further down.
    stored.Save("Invoice", 2);

    CPrinterSettings settings;
    bool opened = false;
    SetModalDialogHook([&](CDialog& d) {
        // If the dialog didn't open, none of the checks in here would run and the test could pass
        // unseen; the flag is tested afterwards for that reason.
        opened = true;
        EXPECT_EQ(ComboText(d, PRINT_SETUP_PRINTER), "Office_Laser");
        EXPECT_EQ(d.GetDlgItemTextString(PRINT_SETUP_PORT), "ipp://printhost/printers/Office_Laser");
        EXPECT_EQ(d.GetDlgItemTextString(PRINT_SETUP_DRIVER), "HP LaserJet 4");
        EXPECT_EQ(ComboText(d, PRINT_SETUP_PAPER), "A4");
        EXPECT_TRUE(d.IsDlgButtonChecked(PRINT_SETUP_LANDSCAPE));
        EXPECT_FALSE(d.IsDlgButtonChecked(PRINT_SETUP_COLLATE));
        EXPECT_EQ(d.GetDlgItemTextString(PRINT_SETUP_COPIES), "2");
        EXPECT_TRUE(SaveWindowImage(&d, Picture("dialog-print-setup")));

        // Entry 1 is Labels. The driver text must change with the selection, before OK is pressed.
        SelectListItem(&d, PRINT_SETUP_PRINTER, 1);
        EXPECT_EQ(d.GetDlgItemTextString(PRINT_SETUP_DRIVER), "Zebra LP2844");
        ClickDlgButton(&d, PRINT_SETUP_PORTRAIT);
        // Entry 1 is Letter, as the result below shows. It must win over the A5 that the queue
        // reports.
        SelectListItem(&d, PRINT_SETUP_PAPER, 1);
        // The stored collation was 0 and the box unticked, so one click turns it on and the result
        // is 1.
        ClickDlgButton(&d, PRINT_SETUP_COLLATE);
        // No copies is refused and the dialog stays open.
        TypeDlgItemText(&d, PRINT_SETUP_COPIES, "0");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        // The refusal is told in one message. Because the dialog is still open, the copies can be
        // corrected and OK pressed again.
        ASSERT_EQ(m_boxes.GetSize(), 1);
        TypeDlgItemText(&d, PRINT_SETUP_COPIES, "3");
        ClickDlgButton(&d, IDOK);
    });
    // SelectPrinter runs the dialog to its end, with the hook called inside it, so the hook must
    // be in place before this line.
    ASSERT_TRUE(settings.SelectPrinter("Invoice"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(settings.m_strPrinterName, "Labels");
    EXPECT_EQ(settings.m_strDriverName, "Zebra LP2844");
    EXPECT_EQ(settings.m_strPort, "usb://Zebra/LP2844");
    EXPECT_EQ(settings.m_nOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(settings.m_nPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(settings.m_nCopies, 3);
    EXPECT_EQ(settings.m_nCollation, 1);
    const std::string additional(settings.m_additionalData.begin(), settings.m_additionalData.end());
    // Of the queue's options just print-darkness is kept here; device, paper and model don't
    // appear. The data ends in a zero byte, which is added as a character because a plain literal
    // would be cut off there.
    EXPECT_EQ(additional, std::string("print-darkness=20\n") + '\0');

    // Stored and shown again; Cancel then leaves both as they were.
    settings.Save("Invoice");
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(ComboText(d, PRINT_SETUP_PRINTER), "Labels");
        EXPECT_EQ(ComboText(d, PRINT_SETUP_PAPER), "Letter");
        EXPECT_EQ(d.GetDlgItemTextString(PRINT_SETUP_COPIES), "3");
        ClickDlgButton(&d, PRINT_SETUP_LANDSCAPE);
        ClickDlgButton(&d, IDCANCEL);
    });
    // Landscape was clicked before Cancel, so an unchanged orientation proves that the controls
    // are not copied into the settings on that path.
    EXPECT_FALSE(settings.SelectPrinter("Invoice"));
    EXPECT_EQ(settings.m_nOrientation, DMORIENT_PORTRAIT);
    // A new object holds none of the choices made above, so this text has to come from what Save
    // stored.
    EXPECT_EQ(CPrinterSettings().Describe("Invoice"),
              "Labels  -  usb://Zebra/LP2844  -  Collation: On - Orientation: Portrait");
}

// The print-setup dialog over the tests' own CUPS server: its queues, the default one first,
// each queue's device, driver and paper as the server reports them, and the choice stored.
class PrintDialogsCupsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetPrintingName("TVLO2");
        SetMessageBoxHook([this](const CString& text, const CString&, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
    }
    void TearDown() override {
        // The hook refers to locals of the test body, so it is dropped before the base class
        // cleans up.
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    CStringArray m_boxes;
};

TEST_F(PrintDialogsCupsTest, PrintSetupListsTheServersQueuesWithTheirPaper) {
    // Ends the test here when the CUPS server can't be used, before any dialog is opened.
    SKIP_WITHOUT_CUPS();
    CPrinterSettings settings;
    bool opened = false;
    SetModalDialogHook([&](CDialog& d) {
        opened = true;
        auto* printers = static_cast<CComboBox*>(d.GetDlgItem(PRINT_SETUP_PRINTER));
        ASSERT_TRUE(printers);
        CString shown;
        printers->GetLBText(printers->GetCurSel(), shown);
        // Nothing has been selected yet, so this is the preselected queue, which must be the
        // server's default.
        EXPECT_EQ(shown, TVLO_CUPS_A4_QUEUE);
        EXPECT_EQ(d.GetDlgItemTextString(PRINT_SETUP_PORT), "file:///dev/null");
        EXPECT_EQ(d.GetDlgItemTextString(PRINT_SETUP_DRIVER), "Local Raw Printer");
        auto* paper = static_cast<CComboBox*>(d.GetDlgItem(PRINT_SETUP_PAPER));
        CString size;
        paper->GetLBText(paper->GetCurSel(), size);
        EXPECT_EQ(size, "A4");
        // The place of a queue in the list isn't assumed, so it is searched by name from the
        // start. A missing name gives a negative index, which the next line stops.
        const int label = printers->FindStringExact(-1, TVLO_CUPS_LABEL_QUEUE);
        ASSERT_GE(label, 0);
        SelectListItem(&d, PRINT_SETUP_PRINTER, label);
        ClickDlgButton(&d, PRINT_SETUP_LANDSCAPE);
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_TRUE(settings.SelectPrinter("Invoice"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(settings.m_strPrinterName, TVLO_CUPS_LABEL_QUEUE);
    EXPECT_EQ(settings.m_strPort, "file:///dev/null");
    EXPECT_EQ(settings.m_nOrientation, DMORIENT_LANDSCAPE);
    // No message is expected; if there is one, its text is added to the failure. The size is asked
    // first so that an empty array isn't indexed.
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    settings.Save("Invoice");
    // Compares just the start of the description, as long as the queue name; the port and the
    // other settings after it are left out.
    EXPECT_EQ(CPrinterSettings().Describe("Invoice").Left(CString(TVLO_CUPS_LABEL_QUEUE).GetLength()),
              TVLO_CUPS_LABEL_QUEUE);
}

TEST_F(PrintDialogsTest, PrintSetupWithoutPrintersSaysSoAndOpensNothing) {
    // Takes the place of the lpstat from SetUp: it succeeds but prints nothing, which means no
    // queues and no default.
    m_tools.Add("lpstat", "exit 0\n");
    bool opened = false;
    SetModalDialogHook([&](CDialog&) { opened = true; });
    CPrinterSettings settings;
    EXPECT_FALSE(settings.SelectPrinter("Invoice"));
    CPrintDialog direct(TRUE);
    EXPECT_EQ(direct.DoModal(), IDCANCEL);
    EXPECT_FALSE(opened);
    // One message from SelectPrinter and one from the dialog run directly: both ways in must
    // report it, and neither reaches the hook.
    ASSERT_EQ(m_boxes.GetSize(), 2);
    EXPECT_EQ(m_boxes[0], "There is no printer set up on this computer. Please add a printer and try again.");
}

TEST_F(PrintDialogsTest, PrintApplicationShowsTheConverterInUseAndStoresOnlyOnOk) {
    const auto stored = [] {
        return CRegistryKey().ReadString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TEMPLATE_PDF_WRITER, "<none>");
    };
    // The quoted program path contains a blank and the placeholders are in angle brackets; the
    // command must come back character for character.
    const char* typed = "\"/opt/my tools/topdf\" --quiet <FileName> <OutputFileName>";
    SetModalDialogHook([&](CDialog& d) {
        // Nothing is stored at this point, so the field has to show the default command and not
        // stay empty.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PRINT_APPLICATION_COMMAND), DEFAULT_PDF_WRITER);
        EXPECT_NE(d.GetDlgItemTextString(IDC_PRINT_APPLICATION_TEXT).Find("<OutputFileName> - export file name"), -1);
        EXPECT_TRUE(SaveWindowImage(&d, Picture("dialog-340")));
        TypeDlgItemText(&d, IDC_PRINT_APPLICATION_COMMAND, typed);
        ClickDlgButton(&d, IDCANCEL);
    });
    CPrintApplicationDlg(nullptr).DoModal();
    // Cancel after typing must leave the registry without a value, not even the default that was
    // on show.
    EXPECT_EQ(stored(), "<none>");

    SetModalDialogHook([&](CDialog& d) {
        TypeDlgItemText(&d, IDC_PRINT_APPLICATION_COMMAND, typed);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(CPrintApplicationDlg(nullptr).DoModal(), IDOK);
    EXPECT_EQ(stored(), typed);
    // Opened a third time, the dialog must start from the stored command instead of the default.
    SetModalDialogHook(
        [&](CDialog& d) { EXPECT_EQ(d.GetDlgItemTextString(IDC_PRINT_APPLICATION_COMMAND), CString(typed)); });
    CPrintApplicationDlg(nullptr).DoModal();
}

}  // namespace
