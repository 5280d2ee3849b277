// The native import options dialog and the import format dialog offscreen:
// driven through their controls, pictured, resized and checked for layout.
#include <gtest/gtest.h>

#include <functional>

#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "import/NativeImportPresets.h"
#include "import/ui/ImportFormatDlg.h"
#include "import/ui/NativeImportOptionsDlg.h"
#include "import/ui/NativeImportResources.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiApp.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {
// Shared access to the controls and stored settings of the two dialogs. A test seeds the settings,
// installs its callbacks with Hook(), runs DoModal() and then reads the settings back through
// Stored() and StoredInt().
class NativeImportOptionsTest : public UiTest {
protected:
    static CString Text(CDialog& d, int id) { return d.GetDlgItemTextString(id); }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static int Selected(CDialog& d, int id) { return static_cast<CComboBox*>(d.GetDlgItem(id))->GetCurSel(); }
    CString Stored(const char* name, const char* fallback = "<none>") {
        return m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", name, fallback);
    }
    // Returns -99 for a missing value, a number that no test here expects, so an unwritten setting
    // cannot pass as 0 or 1.
    int StoredInt(const char* name) { return m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", name, -99); }
    // Runs `inOptions` on dialog 212 and `inFormat` on dialog 264 whenever they open.
    void Hook(std::function<void(CDialog&)> inOptions, std::function<void(CDialog&)> inFormat = nullptr) {
        // Captures by value because the hook is called after Hook() has returned, when its
        // parameters are gone. The callbacks themselves may refer to locals of the test, since
        // DoModal() runs inside the test body.
        SetModalDialogHook([=](CDialog& d) {
            // The template id selects the callback. The test for an empty one is needed because
            // calling an empty std::function throws.
            if (d.GetTemplateId() == IDD_IMPORT_FORMAT && inFormat) inFormat(d);
            if (d.GetTemplateId() == IDD_NATIVE_IMPORT_OPTIONS && inOptions) inOptions(d);
        });
    }
    // Pictures the dialog as designed and again when grown, with layout checks at the designed
    // size, 40 smaller and 100 larger. The dialog keeps the last size, so a caller that needs the
    // designed one must restore it.
    static void Picture(CDialog& d, const char* name) {
        CString png;
        png.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
        EXPECT_TRUE(SaveWindowImage(&d, png));
        CRect designed;
        d.GetClientRect(&designed);
        ExpectSoundLayout(d, name, "as designed");
        for (int grow : {-40, 100}) {
            ResizeWindowClient(&d, designed.Width() + grow, designed.Height() + grow);
            CString step;
            step.Format("grown by %d", grow);
            ExpectSoundLayout(d, name, step);
        }
        png.Format("%s/Grown-%s.png", TVLO_TEST_OUTPUT_DIR, name);
        SaveWindowImage(&d, png);
    }
    // Reads and writes the same settings as the dialogs, which lets a test seed them beforehand
    // and check them afterwards.
    CRegistryKey m_reg;
};

TEST_F(NativeImportOptionsTest, BothDialogsArePicturedAndKeepTheirLayout) {
    // Set inside the callbacks: expectations in a callback that never ran would otherwise go
    // unnoticed.
    bool seen212 = false, seen264 = false;
    Hook(
        [&](CDialog& d) {
            seen212 = true;
            const DialogTemplateData* t = FindDialogTemplate(IDD_NATIVE_IMPORT_OPTIONS);
            for (size_t i = 0; i < t->controlCount; ++i) {
                // Controls with the id IDC_STATIC share it, so a lookup by id could not tell them
                // apart.
                if (t->controls[i].id == IDC_STATIC) continue;
                EXPECT_NE(d.GetDlgItem(t->controls[i].id), nullptr) << t->controls[i].id;
            }
            Picture(d, "dialog-212");
        },
        [&](CDialog& d) {
            seen264 = true;
            Picture(d, "dialog-264");
            ClickDlgButton(&d, IDCANCEL);
        });
    // With these arguments the format dialog opens as well as the options dialog, so a single
    // DoModal() reaches both callbacks.
    CNativeImportOptions dialog(true, 0, true, -1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen212 && seen264);
}

TEST_F(NativeImportOptionsTest, OpensWithTheStoredValuesAndTheTypeName) {
    // The 4 at the end of the names matches the 4 given to the constructor below: settings are
    // kept under numbered names. They must be in place before the dialog opens and loads them.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeSep4", "|");
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportDateFormat4", 5);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat4", 9);
    Hook([&](CDialog& d) {
        const CString type = ReadImportTypes(6);
        EXPECT_EQ(d.GetWindowTextString(), type + " Options");
        EXPECT_EQ(Text(d, IDC_NATIVE_USE_HEADER), "&Use " + type + " compatible header for order import file");
        EXPECT_EQ(Text(d, IDC_NATIVE_SEPARATOR), "|");
        // No header was stored under number 4, so the standard one is shown.
        EXPECT_EQ(Text(d, IDC_NATIVE_HEADER), kNativeStandardHeader);
        EXPECT_EQ(Selected(d, IDC_NATIVE_PRESET), 9);
        EXPECT_EQ(Text(d, IDC_NATIVE_EXAMPLE), "Etsy Format e.g. 21/09/2018");
        // Etsy has no help page; Shopify has one.
        EXPECT_FALSE(d.GetDlgItem(IDC_NATIVE_HELP_LINK)->IsWindowVisible());
        // The header controls wait for the compatible header check.
        EXPECT_FALSE(Enabled(d, IDC_NATIVE_HEADER));
        // A click on the check box is enough to enable the header controls; nothing has to be
        // saved first.
        ClickDlgButton(&d, IDC_NATIVE_USE_HEADER);
        for (int id : {IDC_NATIVE_HEADER, IDC_NATIVE_IGNORE_LINES, IDC_NATIVE_SEPARATOR, IDC_NATIVE_PRESET})
            EXPECT_TRUE(Enabled(d, id)) << id;
        // Moves from preset 9 to preset 6, and the help link appears at once.
        SelectListItem(&d, IDC_NATIVE_PRESET, 6);
        EXPECT_TRUE(d.GetDlgItem(IDC_NATIVE_HELP_LINK)->IsWindowVisible());
        SelectListItem(&d, IDC_NATIVE_DATE_FORMAT, 3);
        EXPECT_EQ(Text(d, IDC_NATIVE_EXAMPLE), "TVLO format. e.g. 2018/06/12 11:01");
        ClickDlgButton(&d, IDCANCEL);
    });
    CNativeImportOptions dialog(true, 4, false, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The list stood at preset 6 when the dialog was cancelled, so a stored 9 shows that the
    // choice was dropped.
    EXPECT_EQ(StoredInt("NANativeImportFormat4"), 9) << "cancel writes nothing";
}

// The format dialog is answered before the options callback runs. The options callback therefore
// finds the fields of preset 6 already filled in, and it merely checks them and presses OK.
TEST_F(NativeImportOptionsTest, ChoosingShopifyInTheFormatDialogFillsItsFields) {
    Hook(
        [&](CDialog& d) {
            EXPECT_TRUE(Checked(d, IDC_NATIVE_USE_HEADER));
            EXPECT_EQ(Selected(d, IDC_NATIVE_PRESET), 6);
            EXPECT_EQ(Text(d, IDC_NATIVE_HEADER), NativeImportPresetHeader(6));
            EXPECT_EQ(Selected(d, IDC_NATIVE_DATE_FORMAT), 1);
            EXPECT_TRUE(Checked(d, IDC_NATIVE_RETAIL_PRICES));
            EXPECT_TRUE(Checked(d, IDC_NATIVE_NEGATE_DISCOUNT));
            EXPECT_TRUE(Enabled(d, IDC_NATIVE_HEADER));
            ClickDlgButton(&d, IDOK);
        },
        [&](CDialog& d) {
            // Row 0 is the standard format, so the presets sit one row down.
            SelectListItem(&d, IDC_IMPORT_FORMAT_LIST, 7);
            ClickDlgButton(&d, IDOK);
        });
    CNativeImportOptions dialog(true, 3, true, -1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // OK writes under the names ending in 3, the number given to the constructor. The header text
    // is stored in full beside the preset number.
    EXPECT_EQ(StoredInt("NANativeImportFormat3"), 6);
    EXPECT_EQ(StoredInt("NANativeImportUseNewHeading3"), 1);
    EXPECT_EQ(Stored("NANativeImportNewHeading3"), NativeImportPresetHeader(6));
    EXPECT_EQ(StoredInt("NANativeRetailPrices3"), 1);
}

TEST_F(NativeImportOptionsTest, FormatDialogAnswers) {
    // Row 0 and row 1 both answer 0, the standard format and the first preset. From there the
    // answer is the row less one, so row 2 gives 1 and the last row, 23, gives 22. Cancel gives
    // -1.
    const struct {
        int row;  // -1: cancel
        int result;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {23, 22}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Hook(nullptr, [&](CDialog& d) {
            // 24 rows: the standard format and the presets 0 to 22.
            EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(IDC_IMPORT_FORMAT_LIST))->GetCount(), 24);
            // Leaves the callback after Cancel, so that -1 is never used as a row to select.
            if (c.row < 0) return ClickDlgButton(&d, IDCANCEL);
            SelectListItem(&d, IDC_IMPORT_FORMAT_LIST, c.row);
            ClickDlgButton(&d, IDOK);
        });
        CImportFormat format;
        format.DoModal();
        // The answer is taken from m_nFormat, which also tells a cancelled dialog from a chosen
        // format 0.
        EXPECT_EQ(format.m_nFormat, c.result);
    }
}

// Types its own header and prefix, then walks through presets 0, 13 and 22 to see which fields a
// preset replaces, and ends with OK to check what is stored.
TEST_F(NativeImportOptionsTest, CustomFormatKeepsFieldsAndPresetsKeepTheirOwnOptions) {
    Hook([&](CDialog& d) {
        // The header controls are disabled until this box is checked, so it is clicked before
        // anything is typed.
        ClickDlgButton(&d, IDC_NATIVE_USE_HEADER);
        TypeDlgItemText(&d, IDC_NATIVE_HEADER, "Order ID,Item title,Item quantity");
        TypeDlgItemText(&d, IDC_NATIVE_ORDER_PREFIX, "W-");
        // Preset 0 is the custom format: choosing it leaves the typed header alone.
        SelectListItem(&d, IDC_NATIVE_PRESET, 0);
        EXPECT_EQ(Text(d, IDC_NATIVE_HEADER), "Order ID,Item title,Item quantity");
        SelectListItem(&d, IDC_NATIVE_PRESET, 13);
        // Preset 13 brings its own number of lines to ignore but does not touch the order prefix,
        // so "W-" survives the change.
        EXPECT_EQ(Text(d, IDC_NATIVE_IGNORE_LINES), "5");
        EXPECT_EQ(Text(d, IDC_NATIVE_ORDER_PREFIX), "W-");
        SelectListItem(&d, IDC_NATIVE_PRESET, 22);
        EXPECT_EQ(Text(d, IDC_NATIVE_SEPARATOR), ";");
        EXPECT_FALSE(Checked(d, IDC_NATIVE_ACTUAL_TOTAL));
        // The tax split controls stay off while the Import Orders dialog does not split tax.
        for (int id : {IDC_NATIVE_SPLIT_TAX, IDC_NATIVE_DONT_SPLIT_TAX, IDC_NATIVE_SPLIT_COUNTRIES,
                       IDC_NATIVE_DONT_SPLIT_LOCATIONS})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_FALSE(Enabled(d, IDC_NATIVE_DISCOUNT_RATE));
        // The discount rate can be edited once this box is checked, so the click has to come
        // before the rate is typed.
        ClickDlgButton(&d, IDC_NATIVE_OWN_DISCOUNT_TAX);
        EXPECT_TRUE(Enabled(d, IDC_NATIVE_DISCOUNT_RATE));
        TypeDlgItemText(&d, IDC_NATIVE_DISCOUNT_RATE, "17.5");
        ClickDlgButton(&d, IDOK);
    });
    // Stored as 1 while the dialog is opened with its first argument false, which leaves the tax
    // split controls disabled. OK must not overwrite the value with the state of a control the
    // user could not reach.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeSplitVAT", 1);
    // Number 0 uses the names without a number at the end, as the checks below show.
    CNativeImportOptions dialog(false, 0, false, 0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Stored("NANativeSep"), ";");
    EXPECT_EQ(Stored("NANativeOrderPrefix"), "W-");
    // Two settings with similar names: the first holds the check box as 1, the one with the extra
    // "Rate" holds the typed text "17.5".
    EXPECT_EQ(StoredInt("NANativeDiscountTaxRate"), 1);
    EXPECT_EQ(Stored("NANativeDiscountTaxRateRate"), "17.5");
    EXPECT_EQ(StoredInt("NANativeImportFormat"), 22);
    EXPECT_EQ(StoredInt("NANativeSplitVAT"), 1) << "kept while disabled";
}
}  // namespace
