// The courier defaults base page and the ParcelHub page (6304) opened
// offscreen in a sheet: the printer list from the tests' CUPS server, the
// check boxes, the password box, what OK stores, the "SETUP" call, pictures
// and a resize.
#include <gtest/gtest.h>

#include <iterator>

#include "CourierSite.h"
#include "../../framework/CourierTestFiles.h"
#include "../FakeParcelHub.h"
#include "CupsServer.h"
#include "core/CourierLists.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/ui/CourierDefaultsBase.h"
#include "couriers/parcelhub/ParcelHubCourier.h"
#include "couriers/parcelhub/ui/ParcelHubDefaults.h"
#include "platform/Printers.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/CourierDefaultsResource.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// A page of nothing but the base's controls, for a courier of the test's choice.
constexpr UINT kBasePageId = 64990;
// The control ids are what the base page works through, so this small template is enough to test
// it without any courier's own page.
const DialogControlData kBaseControls[] = {
    {WC_COMBOBOX, "", IDC_CD_PRINTER, 7, 7, 200, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {WC_BUTTON, "Show label count", IDC_CD_SHOW_LABEL_COUNT, 7, 25, 140, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_BUTTON, "Send to Courier on Import", IDC_CD_AUTO_SEND, 7, 39, 140, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
};
const DialogTemplateData kBaseDialogs[] = {
    {kBasePageId, "Courier", 220, 60, WS_CHILD | WS_CAPTION, "MS Shell Dlg", 8, kBaseControls,
     std::size(kBaseControls)},
};

// Fixture for opening real property pages without a user: Run shows them in a modal sheet and
// works it from the dialog hook, and Stored and StoredInt then read back what a page's save wrote
// for a courier.
class CourierPagesTest : public UiTestOn<CourierSiteTest> {
protected:
    void SetUp() override {
        UiTestOn<CourierSiteTest>::SetUp();
        RegisterResourceTables(kBaseDialogs, std::size(kBaseDialogs));
    }
    // The hook's lambda refers to locals of a Run that has ended, and the courier functions and CA
    // bundle are set by single tests. All three are reset before the base tears down, so that none
    // reaches the next test.
    void TearDown() override {
        SetModalDialogHook(nullptr);
        SetCourierFunctions(nullptr);
        NetSetCaBundle("");
        UiTestOn<CourierSiteTest>::TearDown();
    }
    // Shows the pages in a sheet, runs drive on the open sheet and presses OK (or Cancel).
    INT_PTR Run(std::initializer_list<CPropertyPage*> pages, const std::function<void(CPropertySheet&)>& drive,
                bool ok = true) {
        CPropertySheet sheet("Courier Setup");
        for (CPropertyPage* page : pages) sheet.AddPage(page);
        // DoModal blocks until the sheet closes, so the test's steps have to run from this hook. A
        // failed ASSERT inside drive returns from drive only; the button is still clicked and the
        // sheet still ends.
        SetModalDialogHook([&](CDialog& d) {
            // The hook can be called for another modal dialog as well; only the sheet itself is
            // driven.
            if (&d != &sheet) return;
            drive(sheet);
            ClickDlgButton(&sheet, ok ? IDOK : IDCANCEL);
        });
        return sheet.DoModal();
    }
    static CStringArray ListTexts(CWnd* page, int id) {
        CComboBox* box = static_cast<CComboBox*>(page->GetDlgItem(id));
        CStringArray texts;
        for (int i = 0; i < box->GetCount(); ++i) {
            CString text;
            box->GetLBText(i, text);
            texts.Add(text);
        }
        return texts;
    }
    static CString Picture(const char* name) {
        CString path;
        path.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
        return path;
    }
    // The default "none" tells a value that was never written from one stored as empty text.
    static CString Stored(int courier, const char* name) {
        return CRegistryKey().ReadString(REG_PRODUCT_TVLO, AppendNumber("\\CourierLabel", courier), name, "none");
    }
    // -1 marks a value that was never written, as 0 is a real stored state of a check box.
    static int StoredInt(int courier, const char* name) {
        return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, AppendNumber("\\CourierLabel", courier), name, -1);
    }
};

TEST_P(CourierPagesTest, BasePageListsThePrintersAndStoresItsChoices) {
    SKIP_SITE_WITHOUT_MARIADB();
    SKIP_WITHOUT_CUPS();
    // The page's settings come from the registry and not from the site's database, so one engine
    // is enough.
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "the base page reads no site";
    CStringArray printers;
    ASSERT_TRUE(EnumPrinterNames(printers));
    // Nothing stored: "No Printer" chosen, the label count shown, no sending on import.
    CCourierDefaultsBase page(kBasePageId, 19);
    Run({&page}, [&](CPropertySheet& sheet) {
        CWnd* p = sheet.GetActivePage();
        CStringArray texts = ListTexts(p, IDC_CD_PRINTER);
        // The list is the "No Printer" entry followed by the system's printers, so printer i
        // stands at index i + 1. An ASSERT is needed because the loop below indexes by the printer
        // count.
        ASSERT_EQ(texts.GetSize(), printers.GetSize() + 1);
        EXPECT_EQ(texts[0], "No Printer - Do not print");
        for (int i = 0; i < printers.GetSize(); ++i) EXPECT_EQ(texts[i + 1], printers[i]);
        EXPECT_EQ(static_cast<CComboBox*>(p->GetDlgItem(IDC_CD_PRINTER))->GetCurSel(), 0);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_CD_SHOW_LABEL_COUNT), BST_CHECKED);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_CD_AUTO_SEND), BST_UNCHECKED);
        EXPECT_TRUE(SaveWindowImage(&sheet, Picture("CourierDefaultsBase")));
        // The label queue, both boxes flipped.
        static_cast<CComboBox*>(p->GetDlgItem(IDC_CD_PRINTER))->SetCurSel(printers.GetSize());
        ClickDlgButton(p, IDC_CD_SHOW_LABEL_COUNT);
        ClickDlgButton(p, IDC_CD_AUTO_SEND);
    });
    // Saving is a separate call made after the sheet has closed, so the page must have kept the
    // chosen values by then.
    page.SaveCommonSettings();
    // Selecting index GetSize() picked the last printer, because entry 0 is "No Printer": with
    // three printers, index 3 is printers[2].
    EXPECT_EQ(Stored(19, "ReportPrinter"), printers[printers.GetSize() - 1]);
    EXPECT_EQ(StoredInt(19, "ShowCourierLabels"), 0);
    EXPECT_EQ(StoredInt(19, "AutoSendToCourier"), 1);

    // A stored printer that is gone, and one whose name starts another's: exact matches only.
    for (const char* stored : {"Gone Printer", TVLO_CUPS_A4_QUEUE "X", "tvloa4"}) {
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\CourierLabel19", "ReportPrinter", stored);
        CCourierDefaultsBase again(kBasePageId, 19);
        Run({&again}, [&](CPropertySheet& sheet) {
            EXPECT_EQ(static_cast<CComboBox*>(sheet.GetActivePage()->GetDlgItem(IDC_CD_PRINTER))->GetCurSel(), 0)
                << stored;
        });
        again.SaveCommonSettings();
        // The save writes the entry that is selected, so a stored name without an exact match is
        // replaced by the "No Printer" text and not kept.
        EXPECT_EQ(Stored(19, "ReportPrinter"), "No Printer - Do not print") << stored;
    }

    // A page that was never opened writes nothing.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\CourierLabel19", "ReportPrinter", "Kept");
    // Only the first page is active when the sheet opens. The second is in the sheet but never
    // shown, so it has read no settings and its save must leave courier 18 without any stored
    // values.
    CCourierDefaultsBase first(kBasePageId, 19), second(kBasePageId, 18);
    Run({&first, &second}, [](CPropertySheet&) {});
    second.SaveCommonSettings();
    EXPECT_EQ(Stored(18, "ReportPrinter"), "none");
    EXPECT_EQ(StoredInt(18, "ShowCourierLabels"), -1);
    // Cancel: the shown page keeps its values unsaved by the sheet; its save still writes what it read.
    first.SaveCommonSettings();
    // "Kept" matches no printer, so the shown page fell back to entry 0 and its save overwrote the
    // stored name.
    EXPECT_EQ(Stored(19, "ReportPrinter"), "No Printer - Do not print");
}

// Three pages in turn against one fake server: nothing typed in the password box, a new password
// typed, and a page never shown. The order matters, as the first must leave the services unfilled
// and the request list empty for the counts in the second.
TEST_P(CourierPagesTest, ParcelHubPageKeepsThePasswordUnlessTypedAndFillsTheServices) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    UseCourierSiteFolder(Home());
    InsertCompany();
    FakeParcelHub hub;
    // The fake server is reached over https, so its certificate has to be accepted before any page
    // makes a request.
    NetSetCaBundle(CWebPeer::CertificateFile());
    CRegistryKey key;
    // Live and test host both point at the fake server, so requests end up there whichever mode
    // the page uses.
    key.WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "LiveApiHost", "https://" + hub.host);
    key.WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "TestApiHost", "https://" + hub.host);
    key.WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "UserID", "alice");
    CString scrambled;
    ScrambleTextReversed("old secret", scrambled);
    key.WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "Password", scrambled);
    InstallCourierFunctions();
    ClearCourierLists();

    // Opened and closed with OK, nothing typed: the password stays, no services query.
    {
        CParcelHubDefaults page;
        Run({&page}, [&](CPropertySheet& sheet) {
            CWnd* p = sheet.GetActivePage();
            CString box;
            p->GetDlgItem(IDC_PH_PASSWORD)->GetWindowText(box);
            // The box shows twelve X characters for a stored password of ten, so neither the text
            // nor its length can be read from it. The save has to recognise this untouched filler
            // and must not store it as the password.
            EXPECT_EQ(box, "XXXXXXXXXXXX");
            CString user;
            p->GetDlgItem(IDC_PH_USER_ID)->GetWindowText(user);
            EXPECT_EQ(user, "alice");
            EXPECT_EQ(p->IsDlgButtonChecked(IDC_PH_TEST_MODE), BST_UNCHECKED);
            EXPECT_EQ(p->IsDlgButtonChecked(IDC_PH_ENABLE), BST_CHECKED);
            // With no weight option stored, the page selects the second entry; the index counts
            // from 0.
            EXPECT_EQ(static_cast<CComboBox*>(p->GetDlgItem(IDC_PH_WEIGHT_OPTION))->GetCurSel(), 1);
            EXPECT_TRUE(SaveWindowImage(&sheet, Picture("ParcelHubDefaults")));
            ExpectSoundLayout(sheet, "ParcelHub page", "opened");
            ResizeWindowClient(&sheet, 900, 700);
            ExpectSoundLayout(sheet, "ParcelHub page", "resized");
            EXPECT_TRUE(SaveWindowImage(&sheet, Picture("ParcelHubDefaultsResized")));
            // One changed field shows that the save below really wrote the page, so the unchanged
            // password is not just the result of a save that did nothing.
            TypeDlgItemText(p, IDC_PH_WEIGHT1, "0.2500");
        });
        page.Save();
        CString stored = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\ParcelHub", "Password", "");
        CString plain;
        UnscrambleTextReversed(stored, plain);
        EXPECT_EQ(plain, "old secret");
        EXPECT_EQ(Stored(14, "Weight1"), "0.2500");
        EXPECT_TRUE(hub.Requests().empty());
        EXPECT_TRUE(ParcelHubServicesNeedSetup());
    }
    // A typed password replaces the stored one (scrambled) and the save fills the free services.
    {
        CParcelHubDefaults page;
        Run({&page}, [&](CPropertySheet& sheet) {
            CWnd* p = sheet.GetActivePage();
            TypeDlgItemText(p, IDC_PH_PASSWORD, "new;secret]\\'");
        });
        page.Save();
        CString stored = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\ParcelHub", "Password", "");
        EXPECT_EQ(stored.Find("new;secret"), -1);
        CString plain;
        UnscrambleTextReversed(stored, plain);
        EXPECT_EQ(plain, "new;secret]\\'");
        // Filling the services takes two requests, the first being the sign-in with the new
        // password. The booking count of 0 shows that the other one booked nothing.
        ASSERT_EQ(hub.Requests().size(), 2u);
        EXPECT_EQ(hub.Requests()[0].body, "grant_type=password&username=alice&password=new%3Bsecret%5D%5C%27");
        EXPECT_EQ(hub.TotalBookings(), 0);
        const CourierServiceEntry* first = GetCourierServiceByIndex(kParcelHubCourierId, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->m_strCode, "[7][DPD-SAT]");
        EXPECT_FALSE(ParcelHubServicesNeedSetup());
    }
    // A page never shown writes nothing.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\CourierLabel14", "Weight1", "9.9");
    CParcelHubDefaults unseen;
    // Changes the setting in memory only. Save must still leave the stored 9.9 alone, or a page
    // the user never opened would overwrite settings with its defaults.
    unseen.m_settings.weight1 = "1.0";
    unseen.Save();
    EXPECT_EQ(Stored(14, "Weight1"), "9.9");
}

// Runs each test once per engine; the base page test skips itself on all but Sqlite.
INSTANTIATE_TEST_SUITE_P(Engines, CourierPagesTest, ALL_ENGINES, EngineName);

}  // namespace
