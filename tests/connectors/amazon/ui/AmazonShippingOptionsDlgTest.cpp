// The Amazon Shipping Options dialog (6311) reached from the shipping page's
// "..." through the installed opener: its three boxes stored at OK, nothing
// at Cancel; pictured.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "UiTestMain.h"
#include "connectors/amazon/ui/AmazonShippingOptionsDlg.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/AmazonShippingOptionsResource.h"
#include "resources/tvlo/ShippingOptionsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AmazonShippingOptionsDlgTest : public UiTest {
protected:
    void TearDown() override {
        // Takes the opener out before the base class cleans up, so the next test starts without
        // it.
        SetAmazonShippingOptionsOpener(nullptr);
        UiTest::TearDown();
    }
    // The shipping page's "..." once, the dialog answered by answer.
    void OpenFromThePage(const std::function<void(CDialog&)>& answer) {
        InstallAmazonShippingOptionsOpener();
        CShippingOptions page;
        page.m_window.remoteAmazon = 1;
        CPropertySheet sheet("Options");
        sheet.AddPage(&page);
        SetModalDialogHook([&](CDialog& d) {
            // Anything that is not the sheet counts as the dialog opened by the button.
            if (&d != &sheet) {
                ++opened;
                answer(d);
                return;
            }
            ClickDlgButton(&page, IDC_SO_AMAZON_MORE);
            ClickDlgButton(&sheet, IDCANCEL);
        });
        sheet.DoModal();
    }
    CRegistryKey reg;
    // Counts across the whole test: 1 after the first opening, 2 after the second.
    int opened = 0;
};

TEST_F(AmazonShippingOptionsDlgTest, TheBoxesAreStoredAtOkAndNotAtCancel) {
    // One box starts on and the others off, so OK is tested for both setting and clearing.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "AmazonShippingIncludeShipFrom", true);
    OpenFromThePage([](CDialog& d) {
        EXPECT_EQ(d.GetTemplateId(), static_cast<UINT>(IDD_AMAZON_SHIPPING_OPTIONS));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_ASO_SHIP_FROM), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_ASO_CARRIER_CODES), BST_UNCHECKED);
        PictureAndGrow(d, TVLO_TEST_OUTPUT_DIR, "AmazonShippingOptionsDlg", 0, 0);
        // Changes that Cancel must discard.
        ClickDlgButton(&d, IDC_ASO_CARRIER_CODES);
        ClickDlgButton(&d, IDC_ASO_CHECK_AMTU);
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "", "AmazonShippingUseCarrierCodes", false));
    OpenFromThePage([](CDialog& d) {
        // The clicks start from the stored values again: carrier codes off to on, ship-from on to
        // off, AMTU off to on.
        ClickDlgButton(&d, IDC_ASO_CARRIER_CODES);
        ClickDlgButton(&d, IDC_ASO_SHIP_FROM);
        ClickDlgButton(&d, IDC_ASO_CHECK_AMTU);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "AmazonShippingUseCarrierCodes", false));
    // The default is true here, so only a stored false can pass; a missing value would fail.
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "", "AmazonShippingIncludeShipFrom", true));
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "AmazonShippingCheckAMTU", false));
}

}  // namespace
