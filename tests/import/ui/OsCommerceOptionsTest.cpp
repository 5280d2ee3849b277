// The osCommerce/CRE Loaded options dialog offscreen: its settings shown,
// changed through its controls and written on OK only; pictured and resized.
#include <gtest/gtest.h>

#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "import/ui/OsCommerceOptionsDlg.h"
#include "resources/tvlo/OsCommerceResource.h"
#include "platform/ui/ComboBox.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {
// Gives the test the tax model list and the settings store. The dialog is driven from a modal
// hook, which must be installed before DoModal() because that call returns after the dialog has
// closed.
class OsCommerceOptionsTest : public UiTest {
protected:
    static CComboBox& Combo(CDialog& d) { return *static_cast<CComboBox*>(d.GetDlgItem(IDC_OSC_TAX_MODEL)); }
    CRegistryKey m_reg;
};

TEST_F(OsCommerceOptionsTest, ShowsTheTypesSettingsAndWritesThemOnOkOnly) {
    // The names end in 3, the number passed to the dialog. Quotes and a backslash in the text show
    // that it is displayed unchanged.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\OsCommerce", "PaidStatus3", "Paid 'in full' \\");
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\OsCommerce", "TaxModel3", 2);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\OsCommerce", "DateFormat3", 0);
    bool seen = false;
    SetModalDialogHook([&](CDialog& d) {
        seen = true;
        EXPECT_EQ(d.GetWindowTextString(), ReadImportTypes(8, -1, -1) + " Options");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_OSC_PAID_STATUS), "Paid 'in full' \\");
        EXPECT_EQ(Combo(d).GetCount(), 3);
        EXPECT_EQ(Combo(d).GetCurSel(), 2);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_OSC_DATE_DMY), BST_CHECKED);
        CString png;
        png.Format("%s/OsCommerceOptions.png", TVLO_TEST_OUTPUT_DIR);
        EXPECT_TRUE(SaveWindowImage(&d, png));
        ExpectSoundLayout(d, "OsCommerceOptions", "as designed");
        CRect designed;
        d.GetClientRect(&designed);
        ResizeWindowClient(&d, designed.Width() + 100, designed.Height() + 100);
        ExpectSoundLayout(d, "OsCommerceOptions", "grown");
        // The two bytes are the UTF-8 form of one accented letter. All three settings are changed
        // before Cancel, so a write on this path would show.
        d.SetDlgItemText(IDC_OSC_PAID_STATUS, "Zo\xC3\xAB's");
        Combo(d).SetCurSel(1);
        d.CheckRadioButton(IDC_OSC_DATE_DMY, IDC_OSC_DATE_YMD, IDC_OSC_DATE_YMD);
        ClickDlgButton(&d, IDCANCEL);
    });
    COsCommerceOptions cancelled(3);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // Without this check a hook that never ran would leave the stored text intact and the next
    // line would pass for nothing.
    ASSERT_TRUE(seen);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\OsCommerce", "PaidStatus3", ""), "Paid 'in full' \\");
    // Replaces the first hook and makes the same changes; the closing button is what differs.
    SetModalDialogHook([&](CDialog& d) {
        d.SetDlgItemText(IDC_OSC_PAID_STATUS, "Zo\xC3\xAB's");
        Combo(d).SetCurSel(1);
        d.CheckRadioButton(IDC_OSC_DATE_DMY, IDC_OSC_DATE_YMD, IDC_OSC_DATE_YMD);
        ClickDlgButton(&d, IDOK);
    });
    COsCommerceOptions accepted(3);
    EXPECT_EQ(accepted.DoModal(), IDOK);
    // Loaded into a new object, so the values come from the store and not from the dialog. Date
    // format 1 is the YMD button; 0, seeded above, was DMY.
    COsCommerceSettings stored;
    stored.Load(3);
    EXPECT_EQ(stored.strPaidStatus, "Zo\xC3\xAB's");
    EXPECT_EQ(stored.nTaxModel, 1);
    EXPECT_EQ(stored.nDateFormat, 1);
    // Type 0 keeps its own, unnumbered, defaults.
    COsCommerceSettings common;
    common.Load(0);
    EXPECT_EQ(common.strPaidStatus, "Processing");
}
}  // namespace
