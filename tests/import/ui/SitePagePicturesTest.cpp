// The order-source pages offscreen: each opened for a download and switched to
// an order file through its radio buttons, pictured and resized.
#include <memory>

#include "SitePageFixture.h"
#include "import/ui/EbaySitePage.h"
#include "import/ui/ImportResources.h"
#include "import/ui/MagentoSitePage.h"
#include "import/ui/ShopifySitePage.h"
#include "platform/ui/DialogTemplate.h"
#include "tests/support/ui/DialogLayoutCheck.h"

namespace {

using SitePagePicturesTest = SitePageTest;

// Checks the layout of the order-source pages as designed, smaller and larger, both for a download
// and for a file, and then how a file source picks its type, file and name. The page table
// supplies a factory and the controls that belong to downloads alone; one driver takes each page
// through both states. Sizes are measured from the client area on entry and put back at the end,
// so the next state again starts from the designed size.
void CheckAtEverySize(CDialog& dlg, const CString& name, const char* kind) {
    CRect designed;
    dlg.GetClientRect(&designed);
    ExpectSoundLayout(dlg, name, CString(kind) + " as designed");
    // Both steps start from the designed size and don't add up: a client area 400 wide is tried at
    // 360 and then at 520.
    for (int grow : {-40, 120}) {
        ResizeWindowClient(&dlg, designed.Width() + grow, designed.Height() + grow);
        CString step;
        step.Format("%s grown by %d", kind, grow);
        ExpectSoundLayout(dlg, name, step);
    }
    ResizeWindowClient(&dlg, designed.Width(), designed.Height());
}

TEST_P(SitePagePicturesTest, EveryPageOpensForBothKindsIsPicturedAndResizes) {
    OpenSite();
    // The factories delay construction until the loop reaches a page. The downloadOnly controls
    // must show while the source is a download and hide once it is a file.
    const struct {
        UINT id;
        std::function<std::unique_ptr<CSitePageBase>()> make;
        std::vector<int> downloadOnly;
    } pages[] = {
        {IDD_EBAY_SITE_PAGE,
         [] { return std::make_unique<CEbaySitePage>("Ebay", "#[3][0][][][5][0][0][1][0]", FALSE, "My eBay"); },
         {IDC_EBAY_SITE, IDC_EBAY_SETUP, IDC_EBAY_EXPIRY, IDC_EBAY_SELLING_MANAGER, IDC_SITE_DAYS}},
        {IDD_MAGENTO_SITE_PAGE,
         [] {
             return std::make_unique<CMagentoSitePage>("Magento", "#[shop.example][store][user][key][1][7]", FALSE,
                                                       "My Magento", 2);
         },
         {IDC_MAGENTO_WEBSITE, IDC_MAGENTO_VERSION, IDC_MAGENTO_IGNORE_WEIGHTS, IDC_MAGENTO_SIGNUP_LINK}},
        {IDD_SHOPIFY_SITE_PAGE,
         [] { return std::make_unique<CShopifySitePage>("Shopify", "#[my-shop][key][pw][5]", FALSE, "My Shopify"); },
         {IDC_SHOPIFY_WEBSITE, IDC_SHOPIFY_PASSWORD, IDC_SHOPIFY_SIGNUP_LINK}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.id);
        std::unique_ptr<CSitePageBase> page = p.make();
        const DialogTemplateData* t = FindDialogTemplate(p.id);
        ASSERT_NE(t, nullptr);
        CString name;
        name.Format("dialog %u", p.id);
        int pictured = 0;
        Run(*page, [&](CDialog& d) {
            for (size_t i = 0; i < t->controlCount; ++i) {
                // Static labels share this id, so looking one up by it could not tell them apart.
                if (t->controls[i].id == IDC_STATIC) continue;
                EXPECT_NE(d.GetDlgItem(t->controls[i].id), nullptr) << t->controls[i].id;
            }
            CString png;
            png.Format("%s/dialog-%u.png", TVLO_TEST_OUTPUT_DIR, p.id);
            // Adds the result of saving, so the count of 2 after Run shows that both pictures were
            // written and that the driver was called at all.
            pictured += SaveWindowImage(&d, png);
            for (int id : p.downloadOnly) EXPECT_TRUE(Shown(d, id)) << id;
            for (int id : {IDC_SITE_FILE, IDC_SITE_BROWSE, IDC_SITE_PROMPT, IDC_SITE_HELP, IDC_SITE_HELP_PLACE})
                EXPECT_FALSE(Shown(d, id)) << id;
            CheckAtEverySize(d, name, "download");

            // Clicks the radio button as a user would, so the page's own handler has to swap the
            // two groups of controls.
            ClickDlgButton(&d, IDC_SITE_FROM_FILE);
            for (int id : p.downloadOnly) EXPECT_FALSE(Shown(d, id)) << id;
            for (int id : {IDC_SITE_FILE, IDC_SITE_BROWSE, IDC_SITE_PROMPT, IDC_SITE_HELP}) EXPECT_TRUE(Shown(d, id));
            EXPECT_FALSE(Shown(d, IDC_SITE_HELP_PLACE));
            // The help page stands where its placeholder is.
            CRect place, help;
            // The placeholder stays hidden but keeps its rectangle. Both are taken in screen
            // coordinates, so they compare directly.
            d.GetDlgItem(IDC_SITE_HELP_PLACE)->GetWindowRect(&place);
            d.GetDlgItem(IDC_SITE_HELP)->GetWindowRect(&help);
            EXPECT_TRUE(place == help);
            png.Format("%s/dialog-%u-file.png", TVLO_TEST_OUTPUT_DIR, p.id);
            pictured += SaveWindowImage(&d, png);
            CheckAtEverySize(d, name, "file");
            // This large picture is extra and is left out of the count.
            ResizeWindowClient(&d, 900, 700);
            png.Format("%s/Grown-dialog-%u-file.png", TVLO_TEST_OUTPUT_DIR, p.id);
            SaveWindowImage(&d, png);
        });
        EXPECT_EQ(2, pictured);
    }
    // Covers all three pages, as the texts are kept over the whole test. The first text is printed
    // on failure to show what a page complained about.
    EXPECT_EQ(0, m_texts.GetSize()) << (m_texts.GetSize() ? m_texts[0].GetString() : "");
}

TEST_P(SitePagePicturesTest, TheOrderTypeListShowsTheTypesHelpAndChoosesTheFormat) {
    // Opened on a plain file name, the page starts as a file source, and TRUE appears as the
    // ticked prompt box.
    CShopifySitePage page("Magento", "orders.csv", TRUE, "Shop files");
    CStringArray names;
    names.Add("Taken");
    // The names in use must be known before the page runs, because OK compares the typed name with
    // them.
    page.SetExistingNames(names);
    CString chooserStart;
    // Stands in for the file chooser. It notes the path offered as the start and returns one with
    // a space, a semicolon, brackets and a dollar sign, which must reach the box and m_strFile
    // unaltered.
    SetFileDialogHook([&](bool open, bool, CString& path) {
        EXPECT_TRUE(open);
        chooserStart = path;
        path = "/data/my orders; $(x).csv";
        return IDOK;
    });
    ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                  CComboBox* types = static_cast<CComboBox*>(d.GetDlgItem(IDC_SITE_ORDER_TYPE));
                  // Types 1 to 28 without 12, named from the type list.
                  EXPECT_EQ(27, types->GetCount());
                  EXPECT_EQ("Magento", Text(d, IDC_SITE_ORDER_TYPE));
                  EXPECT_EQ(1, d.IsDlgButtonChecked(IDC_SITE_PROMPT));
                  // The help browser is fetched once and asked again after the selection changes:
                  // it must move from the Magento page to the Shopify one in the same control.
                  CHtmlBrowser* help = static_cast<CHtmlBrowser*>(d.GetDlgItem(IDC_SITE_HELP));
                  EXPECT_NE(-1, help->GetLocationURL().Find("MagentoOrders.html"));
                  // With 12 left out and counting from 0, a type above 12 stands at its number
                  // less 2, so 21 is at index 19.
                  SelectListItem(&d, IDC_SITE_ORDER_TYPE, 19);  // order type 21, Shopify
                  EXPECT_EQ("Shopify", Text(d, IDC_SITE_ORDER_TYPE));
                  EXPECT_NE(-1, help->GetLocationURL().Find("ShopifyOrders.html"));
                  ClickDlgButton(&d, IDC_SITE_BROWSE);
                  EXPECT_EQ("/data/my orders; $(x).csv", Text(d, IDC_SITE_FILE));
                  TypeDlgItemText(&d, IDC_SITE_NAME, "Taken");
                  // Refused because the name is taken. The page must stay open, so that the name
                  // can be corrected and OK pressed again.
                  ClickDlgButton(&d, IDOK);
                  EXPECT_EQ(1, Said("The name 'Taken' has already been used. Please use a different name."));
                  EXPECT_TRUE(static_cast<CDialog&>(d).IsRunningModal());
                  TypeDlgItemText(&d, IDC_SITE_NAME, "Shop files");
                  ClickDlgButton(&d, IDOK);
              }));
    // The chooser was offered the file the page already held.
    EXPECT_EQ("orders.csv", chooserStart);
    EXPECT_EQ("/data/my orders; $(x).csv", page.m_strFile);
    EXPECT_EQ("Shopify", page.m_strOrderType);
    // Order types 16 to 22 give the native format.
    EXPECT_EQ(6, page.m_nFormat);
    // The hook refers to the local chooserStart and has to go before that variable does.
    SetFileDialogHook(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, SitePagePicturesTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
