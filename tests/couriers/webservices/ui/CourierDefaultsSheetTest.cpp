// The courier defaults sheet offscreen: its tabs in order with the custom
// couriers' names, no Apply button, a custom tab renamed as its name is left,
// what Cancel and OK leave in the registry and the courier files (pages never
// shown write nothing, the Royal Mail pages never), the openers' run, and the
// web-service couriers' pages with their buttons.
#include "CourierSetupFixture.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/framework/ui/LabelHousekeepingOpeners.h"
#include "couriers/webservices/ui/CourierDefaults.h"
#include "couriers/webservices/ui/WebServiceDefaults.h"
#include "platform/ui/TabCtrl.h"
#include "resources/tvlo/CourierDefaultsResource.h"
#include "resources/tvlo/CourierPagesResource.h"
#include "resources/tvlo/WebServicePagesResource.h"

namespace {

// Opens the courier defaults sheet offscreen, works its tabs and buttons as a user would, and
// compares the registry and courier files before and after. SetUp changes the shipped and user
// courier files first, so that the tab names show where each name came from. Some tests run a
// sheet they build themselves, others go through RunCourierDefaults, which also does the work that
// follows OK. Tabs are addressed by position while stored values are addressed by courier id, so
// tab 3 is courier 13 and tab 8 is courier 7.
class CourierDefaultsSheetTest : public CourierSetupTest {
protected:
    static std::vector<std::string> TabTexts(CPropertySheet& sheet) {
        std::vector<std::string> texts;
        // The tab control is asked for by message and read item by item, so the texts are those on
        // show rather than the page titles held in the objects.
        CWnd* tabs = CWnd::FromHandle(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)));
        const int count = tabs ? static_cast<int>(tabs->SendMessage(TCM_GETITEMCOUNT)) : 0;
        for (int i = 0; i < count; ++i) {
            char text[128] = {};
            TCITEM item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            tabs->SendMessage(TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.push_back(text);
        }
        return texts;
    }
    // The openers' run, its sheet driven and closed with the button.
    INT_PTR RunCourierDefaultsAnsweredWith(int button, std::function<void(CPropertySheet&)> drive = nullptr) {
        // The sheet is answered under id 0, while dialogs made from a template are answered under
        // their own id. The answer is set before the run because RunCourierDefaults returns only
        // once the sheet has closed.
        Answer(0, [button, drive](CDialog& d) {
            if (drive) drive(static_cast<CPropertySheet&>(d));
            ClickDlgButton(&d, button);
        });
        return RunCourierDefaults();
    }
    static void ShowTab(CPropertySheet& sheet, int tab) { SelectListItem(&sheet, AFX_IDC_TAB_CONTROL, tab); }
    // The names of the custom couriers from the files: 7 renamed by the user, 9 without a name anywhere.
    void SetUp() override {
        CourierSetupTest::SetUp();
        std::string shipped = ReadSiteFile(TVLO_COURIER_FIELDS_FILE);
        const std::string unnamed = "Name=Custom Courier 9\r\n";
        // The shipped file must contain this exact line: if find fails, erase throws and SetUp
        // fails instead of testing the wrong names.
        shipped.erase(shipped.find(unnamed), unnamed.size());
        WriteWholeFile(GetCourierSiteFilePath(TVLO_COURIER_FIELDS_FILE), shipped);
        // Courier 7 gets a name of the user's own, and courier 13 gets service 130 as its only
        // chosen one, which the services test starts from.
        WriteSiteFile(TVLO_COURIER_USER_FIELDS_FILE, {"[Courier7]", "Name=Van Seven", "[Courier13]", "ID130=1"});
        // Drops lists already loaded, so the names are read again from the files just written.
        ClearCourierLists();
    }
};

TEST_F(CourierDefaultsSheetTest, TabsInOrderNamedFromTheFilesAndCancelWritesNothing) {
    // Taken after SetUp's own file changes, so a later difference can come only from the sheet.
    const std::string before = StoredState();
    {
        CCourierDefaults sheet("Options", nullptr, 0);
        EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_NOAPPLYNOW);
        RunSheet(
            sheet,
            [&](CPropertySheet& s) {
                EXPECT_EQ(s.GetWindowTextString(), "Options");
                EXPECT_EQ(s.GetActiveIndex(), 0);
                // Position 8 shows the user's "Van Seven" in place of the shipped name, and
                // position 10, courier 9, stays blank because no file names it.
                EXPECT_EQ(
                    TabTexts(s),
                    (std::vector<std::string>{
                        "Royal Mail Click and Drop", "Yodel Domestic", "Yodel International", "UKMail Domestic", "Evri",
                        "ParcelHub", "Amazon Shipping", "Custom Courier 6", "Van Seven", "Custom Courier 8", "",
                        "Custom Courier 10", "Custom Courier 11", "Custom Courier 12", "Custom Courier 17",
                        "Custom Courier 18", "Custom Courier 19", "Custom Courier 20", "Custom Courier 21"}));
                CWnd* apply = s.GetDlgItem(ID_APPLY_NOW);
                // The button may be missing or merely hidden; both count as no Apply.
                EXPECT_TRUE(!apply || !apply->IsWindowVisible());
                EXPECT_TRUE(SaveWindowImage(&s, Picture("CourierDefaults")));
                // Nineteen tabs do not make the sheet wider than the screen: they scroll.
                CRect frame;
                s.GetWindowRect(&frame);
                EXPECT_LE(frame.Width(), GetSystemMetrics(SM_CXSCREEN));
                // Every tab shown once, changed where it has a box for it; then Cancel.
                for (int tab = 0; tab < 19; ++tab) {
                    ShowTab(s, tab);
                    CWnd* p = s.GetActivePage();
                    ASSERT_TRUE(p);
                    EXPECT_EQ(s.GetActiveIndex(), tab);
                    // Not every page has this box. Where it exists, the click leaves a change that
                    // Cancel must throw away.
                    if (p->GetDlgItem(IDC_CD_AUTO_SEND)) ClickDlgButton(p, IDC_CD_AUTO_SEND);
                }
                ShowTab(s, 8);
                TypeDlgItemText(s.GetActivePage(), IDC_CC_COURIER_NAME, "Van 7b");
                // Typing alone does not rename the tab; moving the focus out of the name box does.
                FocusDlgItem(s.GetActivePage(), IDC_CP_TRACKING_TEXT);
                EXPECT_EQ(TabTexts(s)[8], "Van 7b");
                PictureAndGrow(s, TVLO_TEST_OUTPUT_DIR, "CourierDefaultsCustomTab");
            },
            false);
    }
    EXPECT_EQ(StoredState(), before);
    // Checked again through RunCourierDefaults, whose work after the sheet closes must not write
    // anything on Cancel either.
    EXPECT_EQ(RunCourierDefaultsAnsweredWith(IDCANCEL), IDCANCEL);
    EXPECT_EQ(StoredState(), before);
}

TEST_F(CourierDefaultsSheetTest, CancelAfterAServicesDialogsOkKeepsOnlyItsFileChange) {
    // Only the registry is compared here, since OK in the services dialog is meant to change the
    // user's courier file.
    const std::string registry = RegistryDump();
    // Each chosen service reads as name:id:code, with a bar between services.
    EXPECT_EQ(EnabledServices(13), "Next Day:130:UKM-ND");
    RunCourierDefaultsAnsweredWith(IDCANCEL, [&](CPropertySheet& s) {
        ShowTab(s, 3);
        CWnd* p = s.GetActivePage();
        // An edit on the page itself, which the sheet's Cancel must lose although the services
        // dialog was closed with OK.
        TypeDlgItemText(p, IDC_ND_DESCRIPTION, "Books");
        // Queued before the button is clicked, because the services dialog is modal and is
        // answered inside that click.
        Answer(IDD_COURIER_SERVICES, [](CDialog& d) {
            EXPECT_EQ(Text(&d, IDC_SV_COURIER_NAME), "Courier 13");
            SelectListItem(&d, IDC_SV_AVAILABLE, 0);
            ClickDlgButton(&d, IDC_SV_ADD);
            ClickDlgButton(&d, IDOK);
        });
        ClickDlgButton(p, IDC_CP_SETUP_SERVICES);
    });
    EXPECT_EQ(RegistryDump(), registry);
    // Service 133 was written when the inner dialog closed, so the outer Cancel does not take it
    // back.
    EXPECT_EQ(EnabledServices(13), "Next Day:130:UKM-ND|48 Hour:133:UKM-48");
}

TEST_F(CourierDefaultsSheetTest, OkSavesTheShownPagesOnlyThenReloadsAndCountsTheChange) {
    const long total = ReadTotalLabelsCreated();
    EXPECT_EQ(RunCourierDefaultsAnsweredWith(IDOK,
                                             [&](CPropertySheet& s) {
                                                 // Tab 0 is shown as the sheet opens, so it is saved
                                                 // without a ShowTab call.
                                                 ClickDlgButton(s.GetActivePage(), IDC_CD_AUTO_SEND);
                                                 ShowTab(s, 3);
                                                 ClickDlgButton(s.GetActivePage(), IDC_CD_AUTO_SEND);
                                                 ShowTab(s, 8);
                                                 TypeDlgItemText(s.GetActivePage(), IDC_CC_COURIER_NAME, "Van 7b");
                                             }),
              IDOK);
    // OK leaves the courier list unloaded, so the next lookup reads the changed files;
    // GetCourierNameById(7) below depends on this to return the new name.
    EXPECT_FALSE(IsCourierListLoaded());
    // The OK adds one to the stored total even though no label was made.
    EXPECT_EQ(ReadTotalLabelsCreated(), total + 1);
    EXPECT_EQ(LabelInt(16, "AutoSendToCourier"), 1);
    EXPECT_EQ(LabelInt(16, "EnableCourier"), 1);
    EXPECT_EQ(LabelInt(13, "AutoSendToCourier"), 1);
    // PickupTime was never touched: a page that has been shown stores all its settings, defaults
    // included.
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "PickupTime", ""), "17:00");
    EXPECT_EQ(LabelInt(7, "EnableCourier"), 1);
    EXPECT_EQ(GetCourierNameById(7), "Van 7b");
    // Pages never shown, the two Royal Mail pages among them, wrote nothing.
    const std::string registry = RegistryDump();
    // These two finds show how the dump spells a section, so the searches below that expect
    // nothing cannot pass merely through a wrong spelling.
    EXPECT_NE(registry.find("\\UKMAIL\\PickupTime=17:00"), std::string::npos) << registry;
    EXPECT_NE(registry.find("\\CourierLabel13\\"), std::string::npos);
    for (const char* section :
         {"\\RMDMO\\", "\\RMDMOINT\\", "\\CourierLabel1\\", "\\CourierLabel2\\", "\\CourierLabel3\\", "\\YODEL\\",
          "\\ParcelHub\\", "\\CourierLabel6\\", "\\CourierLabel15\\", "\\CourierLabel21\\"})
        EXPECT_EQ(registry.find(section), std::string::npos) << section;
    // The next opening shows the new name on the tab.
    RunCourierDefaultsAnsweredWith(IDCANCEL, [](CPropertySheet& s) { EXPECT_EQ(TabTexts(s)[8], "Van 7b"); });
}

TEST_F(CourierDefaultsSheetTest, WebServicePagesOpenTheirDialogsAndStoreWhenShown) {
    CClickAndDropDefaults clickAndDrop;
    CMyHermesDefaults evri;
    CAmazonPrimeDefaults amazon;
    std::vector<std::pair<std::string, CWnd*>> opened;
    // The opener lambdas capture nothing, so they reach this test's vector through a static
    // pointer, which is set again on each run.
    static std::vector<std::pair<std::string, CWnd*>>* record = nullptr;
    record = &opened;
    // Amazon's page is added but its tab is never selected; the end of the test relies on that.
    Run({&clickAndDrop, &evri, &amazon}, [&](CPropertySheet& s) {
        CWnd* p = s.GetActivePage();
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_CP_ENABLE_COURIER), BST_CHECKED);
        // Nothing installed: the buttons show nothing.
        ClickDlgButton(p, IDC_WS_REMOVE_LABELS);
        ClickDlgButton(p, IDC_WS_LABEL_SETUP);
        EXPECT_EQ(m_boxes.GetSize(), 0);
        LabelHousekeepingOpeners openers;
        // Each opener notes its name and the window it was given, which shows which button led to
        // it and who the parent was.
        openers.openRemoveLabels = [](CWnd* parent) { record->push_back({"remove", parent}); };
        openers.openLabelSetup = [](CWnd* parent) { record->push_back({"setup", parent}); };
        SetLabelHousekeepingOpeners(&openers);
        ClickDlgButton(p, IDC_WS_LABEL_SETUP);
        ClickDlgButton(p, IDC_WS_REMOVE_LABELS);
        // The openers are a local variable, so they are taken out again before it goes out of
        // scope.
        SetLabelHousekeepingOpeners(nullptr);
        PictureAndGrow(s, TVLO_TEST_OUTPUT_DIR, "ClickAndDropDefaults");
        ShowTab(s, 1);
        Answer(IDD_COURIER_SERVICES, [](CDialog& d) {
            EXPECT_EQ(Text(&d, IDC_SV_COURIER_NAME), "Courier 15");
            ClickDlgButton(&d, IDCANCEL);
        });
        ClickDlgButton(s.GetActivePage(), IDC_CP_SETUP_SERVICES);
        // An empty queue proves that the services dialog really opened and used up its answer.
        EXPECT_TRUE(m_answers[IDD_COURIER_SERVICES].empty());
        PictureAndGrow(s, TVLO_TEST_OUTPUT_DIR, "MyHermesDefaults");
    });
    // Two records, not four: the clicks made before the openers were installed left nothing. Setup
    // comes first because its button was clicked first.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, "setup");
    EXPECT_EQ(opened[0].second, &clickAndDrop);
    EXPECT_EQ(opened[1].first, "remove");
    const std::string before = RegistryDump();
    // Calling Save on a page that was never shown writes nothing, even when called directly.
    amazon.Save();
    EXPECT_EQ(RegistryDump(), before);
    // The sheet has closed by now, so the member is set directly; Save still stores it because
    // this page was shown.
    clickAndDrop.m_nEnabled = 0;
    clickAndDrop.Save();
    evri.Save();
    EXPECT_EQ(LabelInt(16, "EnableCourier"), 0);
    EXPECT_EQ(LabelInt(15, "EnableCourier"), 1);
    // -1 is what LabelInt answers for a value that is not there, so 0 stays distinct as "stored
    // and off".
    EXPECT_EQ(LabelInt(5, "EnableCourier"), -1);
}

}  // namespace
