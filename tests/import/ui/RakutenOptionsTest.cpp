// The Rakuten options dialog offscreen: the enabling rule of its tax and
// status controls, its settings written on OK only; pictured and resized.
#include <gtest/gtest.h>

#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "import/ui/RakutenOptionsDlg.h"
#include "resources/tvlo/RakutenResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {
// Holds the enabled-state query and the settings store for both tests, which work on the dialog
// from a modal hook while DoModal() is running.
class RakutenOptionsTest : public UiTest {
protected:
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    CRegistryKey m_reg;
};

TEST_F(RakutenOptionsTest, EnablingRuleFollowsTheSplitSwitchAndTheChecks) {
    // With the tax split switch off, all controls stay disabled whatever is clicked. With it on,
    // "split" enables the VAT countries alone, while "don't split" enables the countries and the
    // locations. The status filter acts independently, as row two shows.
    const struct {
        bool taxSplit;
        bool split, dontSplit, statusFilter;
        bool splitOn, vatCountriesOn, locationsOn, statusesOn;
    } cases[] = {
        {false, true, true, false, false, false, false, false},
        {true, true, false, true, true, true, false, true},
        {true, false, true, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        bool seen = false;
        // The hook refers to c and seen of this pass, which is sound because DoModal() finishes
        // within the same pass.
        SetModalDialogHook([&](CDialog& d) {
            seen = true;
            if (c.split) ClickDlgButton(&d, IDC_RAK_SPLIT_TAX);
            if (c.dontSplit) ClickDlgButton(&d, IDC_RAK_DONT_SPLIT);
            if (c.statusFilter) ClickDlgButton(&d, IDC_RAK_STATUS_FILTER);
            EXPECT_EQ(Enabled(d, IDC_RAK_SPLIT_TAX), c.splitOn);
            EXPECT_EQ(Enabled(d, IDC_RAK_DONT_SPLIT), c.splitOn);
            EXPECT_EQ(Enabled(d, IDC_RAK_VAT_COUNTRIES), c.vatCountriesOn);
            EXPECT_EQ(Enabled(d, IDC_RAK_DONT_SPLIT_LOCATIONS), c.locationsOn);
            EXPECT_EQ(Enabled(d, IDC_RAK_STATUSES), c.statusesOn);
            // The note follows the status list, so the two must change state together.
            EXPECT_EQ(Enabled(d, IDC_RAK_STATUS_NOTE), c.statusesOn);
            ClickDlgButton(&d, IDCANCEL);
        });
        CRakutenOptions dialog(c.taxSplit, 0);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(seen);
    }
    // Cancel wrote nothing.
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "PlayTradeStatus", "<none>"), "<none>");
}

TEST_F(RakutenOptionsTest, SettingsOfTheTypeAreShownAndWrittenOnOk) {
    // Both names end in 5, the number passed to the dialog below.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "PlayTradeStatus5", "Sold#Not Shipped");
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "PlayTradeStatusOverride5", true);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), ReadImportTypes(4, -1, -1) + " Options");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_RAK_STATUSES), "Sold#Not Shipped");
        // No locations were stored, so this is the default list.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_RAK_DONT_SPLIT_LOCATIONS), "Guernsey,Jersey,Alderney");
        // Enabled without a click: the stored override has already checked the filter.
        EXPECT_TRUE(Enabled(d, IDC_RAK_STATUSES));
        CString png;
        png.Format("%s/RakutenOptions.png", TVLO_TEST_OUTPUT_DIR);
        EXPECT_TRUE(SaveWindowImage(&d, png));
        ExpectSoundLayout(d, "RakutenOptions", "as designed");
        CRect designed;
        d.GetClientRect(&designed);
        ResizeWindowClient(&d, designed.Width() + 100, designed.Height() + 100);
        ExpectSoundLayout(d, "RakutenOptions", "grown");
        ClickDlgButton(&d, IDC_RAK_CONVERT_GBP);
        // Clicks toggle, so these two boxes go from clear to checked; the "don't split" box is
        // left alone and must be stored as false.
        ClickDlgButton(&d, IDC_RAK_SPLIT_TAX);
        // The apostrophe and the accented letter, given as UTF-8 bytes, must survive being written
        // and loaded again, as must the comma between the countries.
        d.SetDlgItemText(IDC_RAK_VAT_COUNTRIES, "Zo\xC3\xAB's land,United Kingdom");
        d.SetDlgItemText(IDC_RAK_STATUSES, "Paid");
        ClickDlgButton(&d, IDOK);
    });
    CRakutenOptions dialog(true, 5);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A new settings object reads the stored values back, independent of what the dialog still
    // holds.
    CRakutenSettings stored;
    stored.Load(5);
    EXPECT_TRUE(stored.bConvertToGbp);
    EXPECT_TRUE(stored.bSplitVat);
    EXPECT_FALSE(stored.bDontSplitVat);
    // Not clicked in this test, so the seeded value has to pass through OK unchanged.
    EXPECT_TRUE(stored.bStatusOverride);
    EXPECT_EQ(stored.strVatCountryCodes, "Zo\xC3\xAB's land,United Kingdom");
    EXPECT_EQ(stored.strStatus, "Paid");
}
}  // namespace
