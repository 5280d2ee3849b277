// The Magento and Shopify order-source pages offscreen, driven through their
// controls: the definitions they write, the ignore-weights setting, the
// help link, and no request to any shop.
#include "SitePageFixture.h"
#include "core/AppBase.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "import/ui/ImportResources.h"
#include "import/ui/MagentoSitePage.h"
#include "import/ui/ShopifySitePage.h"

namespace {

// Opens a Shopify or Magento page on a stored definition, plays the user from a lambda while the
// page runs modally, and then compares what the page leaves in m_strFile. A download source ends
// as "#" and bracketed fields, a file source as the plain path. The Magento weight setting goes to
// the registry instead, so those tests read it back separately. Clicked links land in m_opened
// through the fixture's hook. The lambda must finish with an accepted OK, since Run returns only
// when the page has closed.
class ShopSitePagesTest : public SitePageTest {
protected:
    // Runs after each test in this class, so no test has to check for requests itself. The files
    // are looked for before the base tear-down, while the fixture's program folder is still the
    // one the test used.
    void TearDown() override {
        // The pages only edit definitions: nothing reached a shop's request log.
        for (const char* log : {"MagentoSent.xml", "ShopifySent.xml"})
            EXPECT_FALSE(PathFileExists(GetProgramFilePath(log))) << log;
        SitePageTest::TearDown();
    }
    // The default of -1 tells a value that was never written from a stored 0 or 1.
    static int IgnoreWeights(const char* name) { return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", name, -1); }
    // Clicks the link as the user would, on its text.
    static void ClickLink(CDialog& d, int id) {
        // The picture is not compared with anything. It is taken so that the page has been drawn
        // once before the mouse message arrives.
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/link-measure.png");
        // The point is 3,3 in the control's own client coordinates. SendMessage returns after the
        // control has handled the click, so a target it opens is already recorded when the next
        // statement runs.
        d.GetDlgItem(id)->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(3, 3));
    }
};

TEST_P(ShopSitePagesTest, ShopifyKeepsTheBareShopName) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"https://my-shop.myshopify.com", "#[my-shop][k3y][pa55][5]"},
        {"my-shop.myshopify.com/", "#[my-shop/][k3y][pa55][5]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The definition starts with 0 days, which the page shows as 5. Nobody types into the days
        // box here, so that 5 is also the last field of both expected definitions.
        CShopifySitePage page("Shopify", "#[old][][][0]", FALSE, "My Shopify");
        ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                      EXPECT_EQ("old", Text(d, IDC_SHOPIFY_WEBSITE));
                      EXPECT_EQ("5", Text(d, IDC_SITE_DAYS));
                      // The password box must mask its text, which is a style bit of the edit
                      // control.
                      EXPECT_TRUE(d.GetDlgItem(IDC_SHOPIFY_PASSWORD)->GetStyle() & ES_PASSWORD);
                      TypeDlgItemText(&d, IDC_SHOPIFY_WEBSITE, c.typed);
                      TypeDlgItemText(&d, IDC_SHOPIFY_API_KEY, "k3y");
                      TypeDlgItemText(&d, IDC_SHOPIFY_PASSWORD, "pa55");
                      ClickLink(d, IDC_SHOPIFY_SIGNUP_LINK);
                      ClickDlgButton(&d, IDOK);
                  }));
        EXPECT_EQ(CString(c.stored), page.m_strFile);
    }
    // The fixture's list is shared by both passes of the loop, and each pass clicks the link once,
    // hence two entries.
    ASSERT_EQ(2, m_opened.GetSize());
    EXPECT_EQ(GetProgramFilePath(TVLO_HELP_FOLDER "TarvelloShopifySignup.html"), m_opened[0]);
    // The hook never opens the target, so the seed folder is checked to show that a page of that
    // name exists.
    EXPECT_TRUE(PathFileExists(CString(TVLO_SEED_DIR) + "/Help/TarvelloShopifySignup.html"));
}

TEST_P(ShopSitePagesTest, ShopifyDaysAreCheckedAndAFileSourceKeepsItsFileName) {
    // A stored value beyond the range is clamped without a message, 900 to 360, whereas a typed
    // 361 is refused with one.
    CShopifySitePage page("Shopify", "#[shop][key][pw][900]", FALSE, "My Shopify");
    ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                  EXPECT_EQ("360", Text(d, IDC_SITE_DAYS));
                  TypeDlgItemText(&d, IDC_SITE_DAYS, "361");
                  // This OK must leave the page open, because the steps after it still use its
                  // controls.
                  ClickDlgButton(&d, IDOK);
                  EXPECT_EQ(1, Said("Enter an integer between 1 and 360."));
                  ClickDlgButton(&d, IDC_SITE_FROM_FILE);
                  TypeDlgItemText(&d, IDC_SITE_FILE, "/data/shopify orders.csv");
                  // The upper limit itself is accepted, and typing it replaces the refused 361
                  // before the second OK.
                  TypeDlgItemText(&d, IDC_SITE_DAYS, "360");
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ("/data/shopify orders.csv", page.m_strFile);
}

TEST_P(ShopSitePagesTest, MagentoDaysVersionAndIgnoreWeightsPerSource) {
    // The last argument is the number of the source and selects its registry value: 3 gives
    // NANativeIgnoreWeights3. In the definition the fifth field is the version and the sixth the
    // days, so 2 shows as Magento 2.1 and 2 days are raised to 5.
    CMagentoSitePage low("Magento", "#[shop.example][store][user][key][2][0]", FALSE, "M3", 3);
    ASSERT_EQ(IDOK, Run(low, [&](CDialog& d) {
                  EXPECT_EQ("5", Text(d, IDC_SITE_DAYS));
                  EXPECT_EQ("Magento 2.1", Text(d, IDC_MAGENTO_VERSION));
                  EXPECT_EQ("store", Text(d, IDC_MAGENTO_FOLDER));
                  ClickDlgButton(&d, IDC_MAGENTO_IGNORE_WEIGHTS);
                  // The list index is what gets stored: choosing entry 1 turns the fifth field
                  // from 2 into 1.
                  SelectListItem(&d, IDC_MAGENTO_VERSION, 1);
                  ClickLink(d, IDC_MAGENTO_SIGNUP_LINK);
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ("#[shop.example][store][user][key][1][5]", low.m_strFile);
    EXPECT_EQ(1, IgnoreWeights("NANativeIgnoreWeights3"));
    // Source 3 must not touch the value without a number, which belongs to source 0.
    EXPECT_EQ(-1, IgnoreWeights("NANativeIgnoreWeights"));
    ASSERT_EQ(1, m_opened.GetSize());
    EXPECT_EQ(GetProgramFilePath(TVLO_HELP_FOLDER "TarvelloMagentoSignup.html"), m_opened[0]);
    EXPECT_TRUE(PathFileExists(CString(TVLO_SEED_DIR) + "/Help/TarvelloMagentoSignup.html"));

    // Uses source number 3 again, so the box must come up ticked from the setting the first page
    // saved. This part depends on the first page having been closed with OK. The 400 days are
    // clamped to 360.
    CMagentoSitePage high("Magento", "#[a][b][c][d][0][400]", FALSE, "M3", 3);
    ASSERT_EQ(IDOK, Run(high, [&](CDialog& d) {
                  EXPECT_EQ("360", Text(d, IDC_SITE_DAYS));
                  EXPECT_EQ(1, d.IsDlgButtonChecked(IDC_MAGENTO_IGNORE_WEIGHTS));
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ("#[a][b][c][d][0][360]", high.m_strFile);
}

TEST_P(ShopSitePagesTest, MagentoSwitchedToAFileWritesNoDefinitionButItsWeightSetting) {
    // Source 0 has no number in its registry value name, and an empty second field is accepted.
    CMagentoSitePage page("Magento", "#[shop.example][][user][key][0][10]", FALSE, "M0", 0);
    ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                  ClickDlgButton(&d, IDC_SITE_FROM_FILE);
                  EXPECT_FALSE(Shown(d, IDC_MAGENTO_IGNORE_WEIGHTS));
                  TypeDlgItemText(&d, IDC_SITE_FILE, "/data/magento.csv");
                  // The box is hidden by now, yet a click sent to it still changes its state, and
                  // OK saves that state although the source has become a file.
                  ClickDlgButton(&d, IDC_MAGENTO_IGNORE_WEIGHTS);
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ("/data/magento.csv", page.m_strFile);
    EXPECT_EQ(1, IgnoreWeights("NANativeIgnoreWeights"));
}

TEST_P(ShopSitePagesTest, AnErrorReportedMeanwhileKeepsThePageOpenOnce) {
    CShopifySitePage page("Shopify", "#[shop][key][pw][5]", FALSE, "My Shopify");
    ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                  // The flag is raised while the page is open, as an error reported elsewhere
                  // would do. The first OK consumes it: the flag drops to 0 and the page stays.
                  // The second OK then finds it clear and closes the page with its definition
                  // unchanged.
                  g_bErrorFlag = 1;
                  ClickDlgButton(&d, IDOK);
                  EXPECT_TRUE(d.IsRunningModal());
                  EXPECT_EQ(0, g_bErrorFlag);
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ("#[shop][key][pw][5]", page.m_strFile);
}

// Sqlite is the single engine listed, so each of these tests runs once.
INSTANTIATE_TEST_SUITE_P(Engines, ShopSitePagesTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
