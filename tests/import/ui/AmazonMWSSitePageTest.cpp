// The Amazon Seller Central import type page offscreen: its defaults, the
// definition it writes for each account and report kind, the controls each
// kind shows, and the registration link of the chosen marketplace.
#include "SitePageFixture.h"
#include "core/AppBase.h"
#include "core/FileHelpers.h"
#include "import/AmazonDefinition.h"
#include "import/ui/AmazonMWSSitePage.h"
#include "import/ui/ImportTypePagesResources.h"
#include "tests/support/ui/DialogLayoutCheck.h"

namespace {

using AmazonMWSSitePageTest = SitePageTest;

void Picture(CDialog& d, const char* name) {
    CString png;
    png.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
    EXPECT_TRUE(SaveWindowImage(&d, png));
    CRect designed;
    d.GetClientRect(&designed);
    ExpectSoundLayout(d, name, "as designed");
    ResizeWindowClient(&d, designed.Width() + 120, designed.Height() + 120);
    ExpectSoundLayout(d, name, "grown by 120");
    ResizeWindowClient(&d, designed.Width(), designed.Height());
}

TEST_P(AmazonMWSSitePageTest, ANewPageAsksForTheStandardAccountAndWritesItsToken) {
    CAmazonMWSSitePage page("Amazon (Seller Central)", "", FALSE, "Amazon UK", nullptr, 5);
    ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_SITE_FROM_WEBSITE), BST_CHECKED);
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_AZ_KIND_STANDARD), BST_CHECKED);
                  EXPECT_EQ(Text(d, IDC_SITE_DAYS), "4");
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_AZ_INCLUDE_SHIPPED), BST_CHECKED);
                  EXPECT_EQ(Text(d, IDC_AZ_MARKETPLACE), "www.amazon.co.uk");
                  EXPECT_TRUE(Shown(d, IDC_AZ_TOKEN) && Shown(d, IDC_AZ_DEVELOPER_ID));
                  EXPECT_FALSE(Shown(d, IDC_AZ_ACCESS_KEY) || Shown(d, IDC_AZ_SECRET_KEY) || Shown(d, IDC_SITE_FILE));
                  EXPECT_EQ(Text(d, IDC_AZ_SECRET_LABEL), "Developer &ID:");
                  EXPECT_TRUE(d.GetDlgItem(IDC_AZ_TOKEN)->GetStyle() & ES_PASSWORD);
                  Picture(d, "dialog-268");
                  TypeDlgItemText(&d, IDC_AZ_SELLER_ID, "A1[B]");
                  TypeDlgItemText(&d, IDC_AZ_TOKEN, "amzn.mws.1234");
                  SelectListItem(&d, IDC_AZ_MARKETPLACE, 1);
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ(page.m_strFile, "#[A1[B]]][www.amazon.de][amzn.mws.1234][][4][0][0][1][amzn.mws.1234]");
    // The stored text opens the page as it was left.
    CAmazonMWSSitePage again("Amazon (Seller Central)", page.m_strFile, FALSE, "Amazon UK", nullptr, 5);
    EXPECT_EQ(again.m_nAccountKind, 0);
    EXPECT_EQ(again.m_strSellerId, "A1[B]");
    EXPECT_EQ(again.m_strToken, "amzn.mws.1234");
    EXPECT_EQ(again.m_strMarketplaceRead, "www.amazon.de");
}

TEST_P(AmazonMWSSitePageTest, AccountAndReportKindsWriteTheirPrefixes) {
    const struct {
        UINT kind;
        UINT report;
        const char* expected;
    } cases[] = {
        {IDC_AZ_KIND_CUSTOM, IDC_AZ_REPORT_FBA, "#[S1][www.amazon.co.uk][AK][SK][30][1][1][1][]"},
        {IDC_AZ_KIND_AMTU, 0, "#[!~7~S1][www.amazon.co.uk][AK][SK][30][1][0][1][]"},
        {IDC_AZ_KIND_CUSTOM, IDC_AZ_REPORT_AMTU, "#[|~7~S1][www.amazon.co.uk][AK][SK][30][1][0][1][]"},
        {IDC_AZ_KIND_FILES, 0, "#[@~7~S1][www.amazon.co.uk][AK][SK][30][1][0][1][]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // 45 stored days open as 30.
        CAmazonMWSSitePage page("Amazon (Seller Central)", "#[S1][www.amazon.co.uk][AK][SK][45][1][0][1][]", FALSE,
                                "Amazon", nullptr, 7);
        ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                      EXPECT_EQ(d.IsDlgButtonChecked(IDC_AZ_KIND_CUSTOM), BST_CHECKED);
                      EXPECT_EQ(Text(d, IDC_SITE_DAYS), "30");
                      EXPECT_EQ(Text(d, IDC_AZ_SECRET_LABEL), "&Secret Key:");
                      ClickDlgButton(&d, c.kind);
                      if (c.report) ClickDlgButton(&d, c.report);
                      ClickDlgButton(&d, IDOK);
                  }));
        EXPECT_EQ(page.m_strFile, c.expected);
        CAmazonDefinition read;
        read.Read(page.m_strFile);
        EXPECT_EQ(read.strSellerId, "S1");
    }
}

TEST_P(AmazonMWSSitePageTest, UseFilesResetsAShippingStatusReportAndEachKindShowsItsControls) {
    CAmazonMWSSitePage page("Amazon (Seller Central)", "#[S1][www.amazon.fr][AK][SK][3][0][2][1][]", FALSE, "Amazon",
                            nullptr, 2);
    Run(page, [&](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_AZ_REPORT_SHIPPING), BST_CHECKED);
        EXPECT_FALSE(d.GetDlgItem(IDC_AZ_INCLUDE_SHIPPED)->IsWindowEnabled()) << "only for the standard report";
        ClickDlgButton(&d, IDC_AZ_KIND_FILES);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_AZ_REPORT_STANDARD), BST_CHECKED);
        EXPECT_FALSE(Shown(d, IDC_AZ_WAIT) || Shown(d, IDC_AZ_SELLER_ID));
        EXPECT_TRUE(Shown(d, IDC_AZ_REPORT_FBA));
        ClickDlgButton(&d, IDC_AZ_KIND_AMTU);
        EXPECT_FALSE(Shown(d, IDC_AZ_REPORT_FBA));
        EXPECT_TRUE(Shown(d, IDC_AZ_WAIT));
        ClickDlgButton(&d, IDC_SITE_FROM_FILE);
        for (int id : {IDC_SITE_FILE, IDC_SITE_BROWSE, IDC_SITE_PROMPT}) EXPECT_TRUE(Shown(d, id)) << id;
        for (int id : {IDC_AZ_KIND_STANDARD, IDC_AZ_WAIT, IDC_SITE_ACCOUNT_GROUP}) EXPECT_FALSE(Shown(d, id)) << id;
        Picture(d, "dialog-268-file");
        TypeDlgItemText(&d, IDC_SITE_FILE, "/data/amazon orders.txt");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(page.m_strFile, "/data/amazon orders.txt");
    // A plain file opens the page on the file.
    CAmazonMWSSitePage file("Amazon (Seller Central)", "/data/amazon orders.txt", FALSE, "Amazon", nullptr, 2);
    EXPECT_EQ(file.m_nSource, 1);
}

TEST_P(AmazonMWSSitePageTest, TheLinkOpensTheMarketplacesRegistrationAndTheHelpPage) {
    CAmazonMWSSitePage page("Amazon (Seller Central)", "#[S1][www.amazon.co.jp][][][5][0][0][1][tok]", FALSE, "Amazon",
                            nullptr, 2);
    Run(page, [&](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_AZ_MARKETPLACE), "www.amazon.co.jp");
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/link-measure.png");
        d.GetDlgItem(IDC_AZ_ACCOUNT_LINK)->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(3, 3));
        ClickDlgButton(&d, IDCANCEL);
    });
    ASSERT_EQ(m_opened.GetSize(), 2);
    EXPECT_EQ(m_opened[0], GetProgramFilePath(TVLO_HELP_FOLDER "TarvelloAmazonMWSSignup.html"));
    EXPECT_EQ(m_opened[1],
              "https://sellercentral.amazon.co.jp/gp/mws/registration/register.html?signInPageDisplayed=1&devAuth=1");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, AmazonMWSSitePageTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
