// The "Shipping" page (6282) in a two-page sheet offscreen: its first-start
// state and enabling, the override boxes keeping their ticks across page
// changes and stored at OK, 80-character comments, and its "..." opener.
#include <gtest/gtest.h>

#include <functional>

#include "UiTest.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "couriers/framework/ui/TrackOptions.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/ShippingOptionsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// A global because the opener installed in SetUp captures nothing; it is set to 0 there so that
// counts do not carry over between tests.
int g_amazonOptionsOpened = 0;

// Runs the page inside a real sheet. A test must set m_page before Run, as Enabled looks controls
// up through it.
class ShippingOptionsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
        g_amazonOptionsOpened = 0;
        SetAmazonShippingOptionsOpener([](CWnd*) { ++g_amazonOptionsOpened; });
    }
    void TearDown() override {
        // Takes the counting opener out again so that it does not stay installed after the test.
        SetAmazonShippingOptionsOpener(nullptr);
        UiTest::TearDown();
    }
    // The sheet and the second page live only for this call, while the tested page belongs to the
    // caller, which can still read its m_window once the sheet has closed.
    INT_PTR Run(CShippingOptions& page, const std::function<void(CPropertySheet& sheet)>& drive) {
        CPropertySheet sheet("Options");
        CTrackOptions other;
        sheet.AddPage(&page);
        sheet.AddPage(&other);
        SetModalDialogHook([&](CDialog& d) {
            // The hook is called for every modal dialog, so the address tells the sheet from a
            // dialog opened on top of it; the latter goes to m_others if a test has set it.
            if (&d == &sheet) drive(sheet);
            else if (m_others) m_others(d);
        });
        return sheet.DoModal();
    }
    bool Enabled(int id) { return m_page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    CRegistryKey reg;
    CStringArray m_boxes;
    std::function<void(CDialog&)> m_others;
    CShippingOptions* m_page = nullptr;
};

// Settings reach the page by two ways, and both are checked after OK: the fields of m_window set
// beforehand, and values in the registry.
TEST_F(ShippingOptionsTest, AFirstStartShowsTheDefaultsAndTheBoxesEnableTheirControls) {
    CShippingOptions page;
    m_page = &page;
    page.m_window.remoteAmazon = 1;
    page.m_window.comments[0] = "Great communication. A pleasure to do business with.";
    EXPECT_EQ(Run(page,
                  [&](CPropertySheet& sheet) {
                      EXPECT_EQ(page.IsDlgButtonChecked(IDC_SO_OVERRIDE_COURIER), BST_CHECKED);
                      EXPECT_EQ(page.IsDlgButtonChecked(IDC_SO_OVERRIDE_SERVICE), BST_CHECKED);
                      // The default codes are shown although the box is disabled: they can be
                      // edited only while errors are ignored, which is ticked further down.
                      EXPECT_EQ(page.GetDlgItemTextString(IDC_SO_AMAZON_ERROR_CODES), "18181,18028");
                      EXPECT_FALSE(Enabled(IDC_SO_AMAZON_ERROR_CODES));
                      EXPECT_EQ(page.IsDlgButtonChecked(IDC_SO_AMAZON_WAIT), BST_CHECKED);
                      EXPECT_TRUE(Enabled(IDC_SO_AMAZON_WAIT));
                      EXPECT_TRUE(Enabled(IDC_SO_DEFAULT_COURIER));
                      EXPECT_FALSE(Enabled(1897)) << "comments only with feedback on";
                      EXPECT_FALSE(Enabled(IDC_SO_NEXT_COMMENT0));
                      // The first comment is chosen as the next one even while its button is
                      // disabled.
                      EXPECT_EQ(page.IsDlgButtonChecked(IDC_SO_NEXT_COMMENT0), BST_CHECKED);
                      PictureAndGrow(sheet, TVLO_TEST_OUTPUT_DIR, "ShippingOptions", 120, 80);
                      ClickDlgButton(&page, IDC_SO_IGNORE_AMAZON_ERRORS);
                      EXPECT_TRUE(Enabled(IDC_SO_AMAZON_ERROR_CODES));
                      ClickDlgButton(&page, IDC_SO_FEEDBACK);
                      // The comment boxes run from 1897 for the first to 1906 for the tenth, so
                      // this and the next line check the far end of both rows.
                      EXPECT_TRUE(Enabled(1906));
                      EXPECT_TRUE(Enabled(IDC_SO_NEXT_COMMENT0 + 9));
                      ClickDlgButton(&page, IDC_SO_OVERRIDE_SERVICE);
                      EXPECT_FALSE(Enabled(IDC_SO_DEFAULT_INFO));
                      // "..." reaches the installed dialog; without Amazon it and the wait box are off, kept.
                      ClickDlgButton(&page, IDC_SO_AMAZON_MORE);
                      ClickDlgButton(&page, IDC_SO_REMOTE_AMAZON);
                      EXPECT_FALSE(Enabled(IDC_SO_AMAZON_WAIT));
                      EXPECT_FALSE(Enabled(IDC_SO_AMAZON_MORE));
                      // Disabling must not clear the tick, which is why remoteAmazonWait is still
                      // 1 after OK although remoteAmazon is 0.
                      EXPECT_EQ(page.IsDlgButtonChecked(IDC_SO_AMAZON_WAIT), BST_CHECKED);
                      // The buttons count from 0, so the fourth one is stored as nextComment 3.
                      ClickDlgButton(&page, IDC_SO_NEXT_COMMENT0 + 3);
                      ClickDlgButton(&sheet, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(g_amazonOptionsOpened, 1);
    EXPECT_EQ(page.m_window.remoteAmazon, 0);
    EXPECT_EQ(page.m_window.remoteAmazonWait, 1);
    EXPECT_EQ(page.m_window.feedbackEnabled, 1);
    EXPECT_EQ(page.m_window.nextComment, 3);
    // Each fallback in these three reads is the opposite of the expected value, so a value that
    // was never written makes the check fail.
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingAmazonIgnoreErrors", false));
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier", false));
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier2", true));
    EXPECT_TRUE(m_boxes.IsEmpty());
}

TEST_F(ShippingOptionsTest, OverrideTicksSurviveAPageChangeAndCommentsKeepEightyCharacters) {
    // Stored as off, against the first-start state, so that a tick seen later can only come from
    // the click in this test.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier", false);
    // 78 + 1 + 1 = 80 characters. In UTF-8 the accented letter takes two bytes, 81 in all, so a
    // limit counted in bytes would lose the last character.
    const CString eighty(CString('x', 78) + "é!");
    CShippingOptions page;
    m_page = &page;
    page.m_window.feedbackEnabled = 1;
    page.m_window.comments[9] = eighty;
    Run(page, [&](CPropertySheet& sheet) {
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_SO_OVERRIDE_COURIER), BST_UNCHECKED);
        EXPECT_EQ(page.GetDlgItemTextString(1906), eighty);
        ClickDlgButton(&page, IDC_SO_OVERRIDE_COURIER);
        TypeDlgItemText(&page, 1897, CString('y', 80));
        // Leaves for the second page and returns. If the page read its tick from the registry
        // again on return, it would find the stored false and lose the click.
        sheet.SetActivePage(1);
        sheet.SetActivePage(0);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_SO_OVERRIDE_COURIER), BST_CHECKED) << "the tick stays while the sheet is open";
        EXPECT_TRUE(Enabled(IDC_SO_DEFAULT_COURIER));
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier", false));
    EXPECT_EQ(page.m_window.comments[9], eighty);
    // Typed text keeps the full 80 characters too, even though the page was left and shown again
    // before OK.
    EXPECT_EQ(page.m_window.comments[0], CString('y', 80));
    EXPECT_TRUE(m_boxes.IsEmpty());
}

}  // namespace
