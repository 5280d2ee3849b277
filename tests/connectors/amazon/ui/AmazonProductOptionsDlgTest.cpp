// The Amazon Product Options dialog opened offscreen: its caption, its layout and OK.
#include <gtest/gtest.h>

#include "connectors/amazon/ui/AmazonProductOptionsDlg.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AmazonProductOptionsDlgTest : public UiTest {};

TEST_F(AmazonProductOptionsDlgTest, OpensWithItsCaptionAndClosesWithOk) {
    CAmazonProductOptionsDlg dlg;
    // Has to be installed before DoModal, which blocks until the OK click inside the hook closes
    // the dialog. The checks therefore run while the window is open.
    SetModalDialogHook([&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Amazon Product Options");
        ExpectSoundLayout(d, "amazon product options", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/AmazonProductOptionsDlg.png"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Removes the hook so that it does not answer dialogs opened after this test.
    SetModalDialogHook(nullptr);
}

}  // namespace
