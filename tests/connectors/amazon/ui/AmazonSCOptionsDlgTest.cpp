// The Amazon SellerCentral Options dialog offscreen: the personal-data folder
// only with its box, the type's values written under their numbered names on
// OK only (the cancelled-stock option for all types); pictured and grown.
#include <gtest/gtest.h>

#include "connectors/amazon/ui/AmazonSCOptionsDlg.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "resources/tvlo/AmazonSCOptionsResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AmazonSCOptionsDlgTest : public UiTest {
protected:
    // The default tells a value that was never written from one stored as empty text.
    CString Stored(const char* name) { return m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", name, "<none>"); }
    CRegistryKey m_reg;
};

TEST_F(AmazonSCOptionsDlgTest, ThePersonalDataFolderFollowsItsBoxAndOkWritesTheTypesValues) {
    // The 4 at the end of the name is the import type; type 0 uses the same name without a number.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "AmazonPIIFileLocation4", "/srv/amazon files");
    bool seen = false;
    SetModalDialogHook([&](CDialog& d) {
        seen = true;
        EXPECT_EQ(d.GetWindowTextString(), "Amazon SellerCentral Options");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ASC_PII_FOLDER), "/srv/amazon files");
        // The stored folder is shown although its box is off: the box governs whether the edit is
        // enabled, not its text.
        EXPECT_FALSE(d.GetDlgItem(IDC_ASC_PII_FOLDER)->IsWindowEnabled());
        ClickDlgButton(&d, IDC_ASC_RETRIEVE_PII);
        EXPECT_TRUE(d.GetDlgItem(IDC_ASC_PII_FOLDER)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_ASC_PII_BROWSE)->IsWindowEnabled());
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/AmazonSCOptions.png"));
        ExpectSoundLayout(d, "AmazonSCOptions", "as designed");
        CRect designed;
        // The size is read before resizing, so the window grows by 100 each way from its designed
        // size.
        d.GetClientRect(&designed);
        ResizeWindowClient(&d, designed.Width() + 100, designed.Height() + 100);
        ExpectSoundLayout(d, "AmazonSCOptions", "grown");
        // The two bytes are a UTF-8 "ë"; with the blank and the apostrophe they show that the path
        // is stored byte for byte.
        d.SetDlgItemText(IDC_ASC_PII_FOLDER, "/srv/Zo\xC3\xAB's files");
        ClickDlgButton(&d, IDC_ASC_CANCEL_BACK_IN_STOCK);
        ClickDlgButton(&d, IDOK);
    });
    CAmazonSCOptionsDlg dialog(false, 4);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Without this, a hook that never ran would skip all the checks inside it unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonRetrievePII4", false));
    EXPECT_EQ(Stored("AmazonPIIFileLocation4"), "/srv/Zo\xC3\xAB's files");
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonCancelBackInStock", false));
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "AmazonRetrievePII", -9), -9) << "type 0 is another's";
    // Cancel writes nothing.
    SetModalDialogHook([&](CDialog& d) {
        ClickDlgButton(&d, IDC_ASC_RETRIEVE_PII);
        ClickDlgButton(&d, IDCANCEL);
    });
    // Type 0 has nothing stored at this point, so the -9 below proves that Cancel wrote nothing.
    CAmazonSCOptionsDlg cancelled(false, 0);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "AmazonRetrievePII", -9), -9);
}

}  // namespace
