// Printer settings per report and the browser page setup, over stand-in lpstat
// and lpoptions programs (also with no printer at all).
#include <gtest/gtest.h>

#include <clocale>
#include <iostream>

#include "FakeTools.h"
#include "ProgramStateTest.h"
#include "core/BrowserPageSetup.h"
#include "core/PrinterSettings.h"
#include "core/RegistryKey.h"
#include "platform/Window.h"

namespace {

const char* kLpstat =
    "case \"$1\" in\n"
    "-e) printf '%s\\n' Office_Laser Labels ;;\n"
    "-d) echo 'system default destination: Labels' ;;\n"
    "esac\n";
// A user name and password in a device address, quoted values with blanks and
// an escaped quote, a media name in both CUPS forms.
const char* kLpoptions =
    "case \"$2\" in\n"
    "Office_Laser) echo \"copies=1 device-uri=ipp://admin:s3cret@printhost/printers/Office_Laser "
    "media=iso_a4_210x297mm orientation-requested=3 printer-make-and-model='HP LaserJet 4' "
    "sides=two-sided-long-edge job-sheets=none,none\" ;;\n"
    "Labels) echo \"copies=2 device-uri=usb://Zebra/LP2844 media=A5 orientation-requested=4 collate=false "
    "printer-location='Back office' job-name='it\\\\'s mine' ColorModel=Gray\" ;;\n"
    "*) echo 'lpoptions: Unknown printer or class.' >&2; exit 1 ;;\n"
    "esac\n";

class PrinterSettingsTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetPrintingName("TVLO2");
        m_tools.Add("lpstat", kLpstat);
        m_tools.Add("lpoptions", kLpoptions);
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        SetPrintDlgBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    void NoPrinters() { m_tools.Add("lpstat", "case \"$1\" in -d) echo 'no system default destination' ;; esac\n"); }
    CString Stored(const char* report, const char* name) {
        return CRegistryKey().ReadString(REG_PRODUCT_REPORTS, CString("\\Printer Settings\\TVLO2\\") + report, name,
                                         "<none>");
    }
    int StoredInt(const char* report, const char* name) {
        return CRegistryKey().ReadInt(REG_PRODUCT_REPORTS, CString("\\Printer Settings\\TVLO2\\") + report, name, -1);
    }
    CFakeTools m_tools;
    CStringArray m_boxes;
};

TEST_F(PrinterSettingsTest, PrintersAndTheirDeviceModesComeFromCups) {
    CStringArray names;
    ASSERT_TRUE(EnumPrinterNames(names));
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(GetDefaultPrinterName(), "Labels");
    EXPECT_EQ(GetPrinterNameOrFirst(""), "Office_Laser");
    EXPECT_EQ(GetPrinterNameOrFirst("Gone"), "Gone");

    DEVNAMES devNames;
    DevModeBlock devMode;
    EXPECT_FALSE(GetPrinterDevice("Office_Laser", nullptr, &devMode));
    EXPECT_FALSE(GetPrinterDevice("Gone", &devNames, &devMode));
    ASSERT_TRUE(GetPrinterDevice("Office_Laser", &devNames, &devMode));
    EXPECT_EQ(devNames.driverName, "HP LaserJet 4");
    // No user name or password reaches the port shown beside a report.
    EXPECT_EQ(devNames.outputName, "ipp://printhost/printers/Office_Laser");
    const DEVMODE* dm = GetDevMode(devMode);
    ASSERT_NE(dm, nullptr);
    EXPECT_STREQ(dm->dmDeviceName, "Office_Laser");
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_PORTRAIT);
    CStringArray options = GetDevModePrivateOptions(devMode);
    ASSERT_EQ(options.GetSize(), 2);
    EXPECT_EQ(options[0], "sides=two-sided-long-edge");

    ASSERT_TRUE(GetPrinterDevice("Labels", &devNames, &devMode));
    dm = GetDevMode(devMode);
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_A5);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dm->dmCollate, DMCOLLATE_FALSE);
    EXPECT_EQ(dm->dmCopies, 2);
    EXPECT_EQ(devNames.driverName, "CUPS");
    options = GetDevModePrivateOptions(devMode);
    ASSERT_EQ(options.GetSize(), 2);
    EXPECT_EQ(options[0], "job-name=it's mine");
    EXPECT_EQ(options[1], "ColorModel=Gray");

    // An option longer than the private part can count is left out whole.
    m_tools.Add("lpoptions", "printf 'big=%070000d sides=one-sided\\n' 0\n");
    ASSERT_TRUE(GetPrinterDevice("Labels", &devNames, &devMode));
    dm = GetDevMode(devMode);
    EXPECT_EQ(dm->dmSize + dm->dmDriverExtra, devMode.size());
    options = GetDevModePrivateOptions(devMode);
    ASSERT_EQ(options.GetSize(), 1);
    EXPECT_EQ(options[0], "sides=one-sided");
}

// A printer's media size: the label printer's 4 x 6 inch labels, A4 by either name, read with "." whatever
// the locale; a name that tells no size gives none.
TEST_F(PrinterSettingsTest, MediaSizesComeFromTheMediaNames) {
    const bool comma = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const struct {
        const char* media;
        bool known;
        double width, height;
    } cases[] = {
        {"na_index-4x6_4x6in", true, 101.6, 152.4},
        {"iso_a4_210x297mm", true, 210, 297},
        {"A4", true, 210, 297},
        {"Letter", true, 215.9, 279.4},
        {"custom_62x29.5mm", true, 62, 29.5},
        {"oe_photo_4x6", false, 0, 0},
        {"na_x_4,5x6in", false, 0, 0},
        {"", false, 0, 0},
        {"_x_in", false, 0, 0},
        {"iso_a4_-210x297mm", false, 0, 0},
    };
    for (const auto& c : cases) {
        double width = 0, height = 0;
        EXPECT_EQ(GetMediaSizeMillimetres(c.media, width, height), c.known) << c.media;
        if (!c.known) continue;
        EXPECT_NEAR(width, c.width, 0.01) << c.media;
        EXPECT_NEAR(height, c.height, 0.01) << c.media;
    }
    setlocale(LC_NUMERIC, "C");
    if (!comma) std::cout << "de_DE.UTF-8 is not generated: the sizes were read in the C locale only\n";
    double width = 0, height = 0;
    EXPECT_TRUE(GetPrinterMediaSize("Labels", width, height));
    EXPECT_NEAR(width, 148, 0.01);
    EXPECT_FALSE(GetPrinterMediaSize("Gone", width, height));
}

TEST_F(PrinterSettingsTest, SummaryDescribesStoresAndFallsBackOnTheDefaultPrinter) {
    CPrinterSettings settings;
    EXPECT_EQ(settings.GetSummary("Invoice"), "Use Default Printer and Settings");
    EXPECT_EQ(Stored("Invoice", "Printer name"), "<none>");

    // A stored landscape setting without collation, with CUPS options of its own.
    settings.m_strPrinterName = "Office_Laser";
    settings.m_strPort = "ipp://printhost/printers/Office_Laser";
    settings.m_nOrientation = DMORIENT_LANDSCAPE;
    settings.m_nCollation = 0;
    settings.m_nPaperSize = DMPAPER_A5;
    const char kOwn[] = "sides=one-sided\nnumber-up=2\n";
    settings.m_additionalData.assign(kOwn, kOwn + sizeof kOwn);
    settings.Save("Invoice", 3);
    EXPECT_EQ(StoredInt("Invoice", "Copies"), 3);

    CPrinterSettings again;
    EXPECT_EQ(again.GetSummary("Invoice"),
              "Office_Laser  -  ipp://printhost/printers/Office_Laser  -  Collation: Off - Orientation: Landscape");
    EXPECT_EQ(again.m_nCopies, 3);
    const DEVMODE* dm = GetDevMode(again.m_devMode);
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_A5);
    EXPECT_EQ(dm->dmCollate, DMCOLLATE_FALSE);
    const CStringArray options = GetDevModePrivateOptions(again.m_devMode);
    ASSERT_EQ(options.GetSize(), 2);
    EXPECT_EQ(options[1], "number-up=2");

    // The stored printer was removed: the default printer is described and stored.
    CRegistryKey().WriteString(REG_PRODUCT_REPORTS, "\\Printer Settings\\TVLO2\\Invoice", "Printer name", "Gone");
    EXPECT_EQ(again.GetSummary("Invoice"), "Labels  -  usb://Zebra/LP2844  -  Collation: Off - Orientation: Landscape");
    EXPECT_EQ(Stored("Invoice", "Printer name"), "Labels");
    EXPECT_EQ(StoredInt("Invoice", "Copies"), 2);
    EXPECT_EQ(StoredInt("Invoice", "PaperSize"), DMPAPER_A5);
    EXPECT_EQ(Stored("Invoice", "AdditionalData"), "<none>");

    again.Clear("Invoice");
    EXPECT_EQ(again.GetSummary("Invoice"), "Use Default Printer and Settings");
    EXPECT_EQ(StoredInt("Invoice", "PaperSize"), DMPAPER_LETTER);
    EXPECT_TRUE(again.m_additionalData.empty());
}

TEST_F(PrinterSettingsTest, WithoutAnyPrinterNothingStoredIsLostAndTheDialogSaysSo) {
    CPrinterSettings settings;
    settings.m_strPrinterName = "Office_Laser";
    settings.Save("Labels");
    for (const char* lpstat : {"exit 0\n", "echo 'lpstat: Unable to connect to server' >&2; exit 1\n"}) {
        m_tools.Add("lpstat", lpstat);
        CStringArray names;
        EXPECT_EQ(EnumPrinterNames(names) != 0, CString(lpstat) == "exit 0\n");
        EXPECT_EQ(names.GetSize(), 0);
        EXPECT_EQ(GetPrinterNameOrFirst(""), "");
        EXPECT_EQ(GetDefaultPrinterName(), "");
        CPrinterSettings fresh;
        EXPECT_EQ(fresh.GetSummary("Labels"), "  -    -  Collation: On - Orientation: Portrait");
        EXPECT_EQ(Stored("Labels", "Printer name"), "Office_Laser");

        bool dialogShown = false;
        SetPrintDlgBackend([&](PRINTDLG*) { return dialogShown = true; });
        EXPECT_FALSE(fresh.SelectPrinter("Labels"));
        EXPECT_FALSE(dialogShown);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_NE(m_boxes[0].Find("There is no printer set up"), -1);
        m_boxes.RemoveAll();
    }
}

TEST_F(PrinterSettingsTest, SelectPrinterTakesTheChoiceAndCancelChangesNothing) {
    CPrinterSettings settings;
    settings.m_strPrinterName = "Office_Laser";
    settings.m_nOrientation = DMORIENT_LANDSCAPE;
    settings.Save("Packing List");
    CPrinterSettings before;
    before.m_strPrinterName = "Mine";
    before.m_nCopies = 7;
    PRINTDLG seen;
    SetPrintDlgBackend([&](PRINTDLG* record) {
        seen = *record;
        return FALSE;
    });
    CPrinterSettings cancelled = before;
    EXPECT_FALSE(cancelled.SelectPrinter("Packing List", 4));
    EXPECT_EQ(cancelled.m_strPrinterName, "Mine");
    EXPECT_EQ(cancelled.m_nCopies, 7);
    EXPECT_EQ(Stored("Packing List", "Printer name"), "Office_Laser");
    // The dialog started on the stored printer with the copies given.
    EXPECT_EQ(seen.devNames.deviceName, "Office_Laser");
    EXPECT_EQ(seen.nCopies, 4);
    ASSERT_NE(GetDevMode(seen.devMode), nullptr);
    EXPECT_EQ(GetDevMode(seen.devMode)->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(seen.Flags & PD_HIDEPRINTTOFILE);

    SetPrintDlgBackend([](PRINTDLG* record) {
        DEVNAMES names;
        DevModeBlock devMode;
        if (!GetPrinterDevice("Labels", &names, &devMode)) return FALSE;
        GetDevMode(devMode)->dmPaperSize = DMPAPER_LETTER;
        record->devNames = names;
        record->devMode = devMode;
        record->nCopies = 5;
        record->Flags |= PD_COLLATE;
        return TRUE;
    });
    CPrinterSettings chosen;
    ASSERT_TRUE(chosen.SelectPrinter("Packing List"));
    EXPECT_EQ(chosen.m_strPrinterName, "Labels");
    EXPECT_EQ(chosen.m_nCopies, 5);
    EXPECT_EQ(chosen.m_nCollation, 1);
    EXPECT_EQ(chosen.m_nPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(chosen.m_nOrientation, DMORIENT_LANDSCAPE);
    const std::string additional(chosen.m_additionalData.begin(), chosen.m_additionalData.end());
    EXPECT_EQ(additional, std::string("job-name=it's mine\nColorModel=Gray\n") + '\0');
}

TEST_F(PrinterSettingsTest, BrowserPageSetupIsSwappedAndRestored) {
    EXPECT_EQ(MillimetresToInchesText("19"), "0.748031");
    CPageSetupValues user;
    user.m_strUser[PAGE_SETUP_HEADER] = "&w&bPage &p of &P";
    user.m_strUser[PAGE_SETUP_FOOTER] = "&u&b&d";
    user.m_strUser[PAGE_SETUP_MARGIN_TOP] = "0.750000";
    user.m_strUser[PAGE_SETUP_PRINT_BACKGROUND] = "no";
    user.m_strUser[PAGE_SETUP_SHRINK_TO_FIT] = "yes";
    user.m_strMachine[PAGE_SETUP_HEADER] = "machine";
    user.m_bWithHeaderAndFooter = true;
    SwapBrowserPageSetup(user);

    // The program's own values: no header or footer, one margin, background on.
    CPageSetupValues program;
    program.m_strUser[PAGE_SETUP_MARGIN_LEFT] = MillimetresToInchesText("19");
    program.m_strUser[PAGE_SETUP_PRINT_BACKGROUND] = "yes";
    const CPageSetupValues found = SwapBrowserPageSetup(program);
    EXPECT_TRUE(found.m_bWithHeaderAndFooter);
    EXPECT_EQ(found.m_strUser[PAGE_SETUP_HEADER], "&w&bPage &p of &P");
    EXPECT_EQ(found.m_strUser[PAGE_SETUP_MARGIN_BOTTOM], "");
    // The machine hive refuses writes: nothing was stored there, and nothing failed.
    EXPECT_EQ(found.m_strMachine[PAGE_SETUP_HEADER], "");

    const CPageSetupValues during = ReadBrowserPageSetup();
    EXPECT_FALSE(during.m_bWithHeaderAndFooter);
    EXPECT_EQ(during.m_strUser[PAGE_SETUP_HEADER], "");
    EXPECT_EQ(during.m_strUser[PAGE_SETUP_FOOTER], "");
    EXPECT_EQ(during.m_strUser[PAGE_SETUP_MARGIN_TOP], "0.750000");  // an empty margin is left as it was
    EXPECT_EQ(during.m_strUser[PAGE_SETUP_MARGIN_LEFT], "0.748031");
    EXPECT_EQ(during.m_strUser[PAGE_SETUP_PRINT_BACKGROUND], "yes");
    EXPECT_EQ(during.m_strUser[PAGE_SETUP_SHRINK_TO_FIT], "");  // always written

    SwapBrowserPageSetup(found);
    const CPageSetupValues after = ReadBrowserPageSetup();
    EXPECT_EQ(after.m_strUser[PAGE_SETUP_HEADER], "&w&bPage &p of &P");
    EXPECT_EQ(after.m_strUser[PAGE_SETUP_FOOTER], "&u&b&d");
    EXPECT_EQ(after.m_strUser[PAGE_SETUP_PRINT_BACKGROUND], "no");
    EXPECT_EQ(after.m_strUser[PAGE_SETUP_SHRINK_TO_FIT], "yes");
    EXPECT_EQ(GetHtmlPageBreak(), "<html><body><div class=\"new_page\"><div>&nbsp;</div></div></body></html>");
}

}  // namespace
