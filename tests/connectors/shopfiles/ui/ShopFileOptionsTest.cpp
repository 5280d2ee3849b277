// The shop-file options dialogs offscreen: Bigcommerce/Interspire's tax
// split, X-Cart's prefixes (also chosen for a file in select mode) and Roman
// Cart's custom value numbers on a real site of each engine; the values of
// one import type written under its numbered names on OK only, numbers out
// of range refused; each pictured as designed and grown.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "UiTest.h"
#include "UiTestMain.h"
#include "connectors/shopfiles/ui/CustomValueNumberDlg.h"
#include "connectors/shopfiles/ui/InterspireOptionsDlg.h"
#include "connectors/shopfiles/ui/RomanCartOptionsDlg.h"
#include "connectors/shopfiles/XCartPrefixChooser.h"
#include "connectors/shopfiles/ui/XCartOptionsDlg.h"
#include "connectors/shopfiles/ui/XCartPrefixChooserDlg.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "core/ui/TaxSplitControls.h"
#include "resources/tvlo/ShopFileOptionsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the options dialogs of three shop programs from a modal hook and checks the registry
// values, or the site's table, that OK leaves behind. The tests without a site share a fixture
// that records message texts, so refusals can be counted with Said(). Roman Cart keeps its custom
// numbers in the database, so its tests run once per engine on an opened site. The pattern
// repeats: store a value, open the dialog for an import type, act, press OK or Cancel, then read
// everything back through a fresh settings object or query.
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
bool Visible(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }

void Picture(CDialog& d, const char* name) { PictureAndGrow(d, TVLO_TEST_OUTPUT_DIR, name); }

// Counts the boxes with exactly this text; the comparison adds 1 for a match and 0 otherwise.
// Counting shows that a refusal came once per wrong entry, not just that it came.
int Said(const CStringArray& boxes, const char* text) {
    int n = 0;
    for (int i = 0; i < boxes.GetSize(); ++i) n += boxes[i] == text;
    return n;
}

class ShopFileOptionsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    CStringArray m_boxes;
    CRegistryKey m_reg;
};

TEST_F(ShopFileOptionsTest, InterspireTaxSplitOfATypeIsShownAndWrittenAsEntered) {
    // The closing digit is the import type, so this belongs to type 4; type 0 uses the bare name,
    // as in the Cancel check below.
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "InterspireSplitVAT4", true);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), ReadImportTypes(11, -1, -1) + " Options");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_TAX_SPLIT), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(Enabled(d, IDC_TAX_COUNTRIES));
        EXPECT_FALSE(Enabled(d, IDC_TAX_LOCATIONS));
        // Nothing was stored for the locations, so these are the defaults. They show even while
        // the box is disabled.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_TAX_LOCATIONS), "Guernsey,Jersey,Alderney");
        Picture(d, "InterspireOptions");
        ClickDlgButton(&d, IDC_TAX_DONT_SPLIT);
        EXPECT_TRUE(Enabled(d, IDC_TAX_LOCATIONS));
        // Mixed case and the space after the comma are deliberate: the text must be stored as
        // typed, not tidied.
        d.SetDlgItemText(IDC_TAX_LOCATIONS, "sark, Herm");
        ClickDlgButton(&d, IDOK);
    });
    CInterspireOptions dialog(true, 4);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CInterspireOptionsSettings stored;
    stored.Load(4);
    EXPECT_TRUE(stored.bSplitVat);
    EXPECT_TRUE(stored.bDontSplitVat);
    EXPECT_EQ(stored.strDontSplitVatLocations, "sark, Herm");
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "SettingsUpgraded10", false));
    // Reading type 0 shows that saving type 4 did not spill over into another type's values.
    stored.Load(0);
    EXPECT_FALSE(stored.bDontSplitVat);
    // Without the caller's tax split nothing of the group can be changed; Cancel writes nothing.
    SetModalDialogHook([&](CDialog& d) {
        for (int id : {IDC_TAX_SPLIT, IDC_TAX_COUNTRIES, IDC_TAX_DONT_SPLIT, IDC_TAX_LOCATIONS})
            EXPECT_FALSE(Enabled(d, id)) << id;
        ClickDlgButton(&d, IDCANCEL);
    });
    CInterspireOptions off(false, 0);
    EXPECT_EQ(off.DoModal(), IDCANCEL);
    // The default of -9 comes back, so the value does not exist at all; a stored false would read
    // differently.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "InterspireSplitVAT", -9), -9);
    // OK still saves the values as they stand while the group is disabled.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_FALSE(Enabled(d, IDC_TAX_SPLIT));
        ClickDlgButton(&d, IDOK);
    });
    CInterspireOptions disabledOk(false, 0);
    EXPECT_EQ(disabledOk.DoModal(), IDOK);
    // The opposite check to the one after Cancel: the value now exists, whatever it is.
    EXPECT_NE(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "InterspireSplitVAT", -9), -9);
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "SettingsUpgraded10", false));
}

TEST_F(ShopFileOptionsTest, XCartPrefixesPickTheFirstMatchingRowAndAClearedOneReadsAsItsDefault) {
    CXCartOptionsSettings s;
    // Mapping is still off here. The bar is the reply for that case, and differs from the empty
    // text given when mapping is on but no row matches.
    EXPECT_EQ(s.OrderPrefixForFile("ORDERS3_2024.csv"), "|") << "no prefixes without mapping";
    s.bUseMapping = true;
    const struct {
        const char* file;
        const char* prefix;
    } cases[] = {{"ORDERS3_2024.csv", "ORD3"}, {"orders10.csv", "ORD1"}, {"order", ""}, {"shop.csv", ""}};
    for (const auto& c : cases) EXPECT_EQ(s.OrderPrefixForFile(c.file), c.prefix) << c.file;
    // Saved empty, but Load must give back the default orders1, so a file prefix cannot be
    // switched off by clearing it.
    s.strFilePrefix[0].Empty();
    s.strOrderPrefix[3] = "Zoë-";
    s.Save(2);
    // Row 3 of type 2: the row number comes first in the name, then the type.
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "XCartOPrefix32", ""), "Zoë-");
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "SettingsUpgraded12", false));
    CXCartOptionsSettings back;
    back.Load(2);
    EXPECT_EQ(back.strFilePrefix[0], "orders1");
    EXPECT_EQ(back.strOrderPrefix[3], "Zoë-");
    // Type 0 was not saved, so row 3 shows its default ORD4 instead of Zoë-.
    back.Load(0);
    EXPECT_EQ(back.strOrderPrefix[3], "ORD4");
}

TEST_F(ShopFileOptionsTest, XCartEditModeFollowsItsBoxesAndRefusesAGiftNumberOutOfRange) {
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), ReadImportTypes(13, -1, -1) + " Options");
        // Controls count from 0 and the default names from 1, so offset 2 is orders3 and offset 14
        // is ORD15.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_XCO_FILE_PREFIX_0 + 2), "orders3");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_XCO_ORDER_PREFIX_0 + 14), "ORD15");
        EXPECT_FALSE(Enabled(d, IDC_XCO_FILE_PREFIX_0));
        EXPECT_FALSE(Enabled(d, IDC_XCO_GIFTS_CUSTOM));
        // The buttons for choosing a row belong to select mode and stay hidden while editing.
        EXPECT_FALSE(Visible(d, IDC_XCO_USE_0));
        ClickDlgButton(&d, IDC_XCO_USE_MAPPING);
        ClickDlgButton(&d, IDC_XCO_USE_GIFTS);
        EXPECT_TRUE(Enabled(d, IDC_XCO_ORDER_PREFIX_0 + 7));
        EXPECT_TRUE(Enabled(d, IDC_XCO_GIFTS_CUSTOM));
        Picture(d, "XCartOptions");
        d.SetDlgItemText(IDC_XCO_ORDER_PREFIX_0 + 1, "WEB-");
        // One number above the range of 1 to 40 and one below. The dialog must stay open each
        // time, which makes the two messages counted after it closes.
        for (const char* number : {"41", "0"}) {
            d.SetDlgItemText(IDC_XCO_GIFTS_CUSTOM, number);
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(static_cast<CDialog&>(d).IsRunningModal()) << number;
        }
        // Refused attempts must not save part of the page: the gifts box is ticked by now, yet its
        // value is still missing.
        EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "XCartUseGifts", -9), -9);
        d.SetDlgItemText(IDC_XCO_GIFTS_CUSTOM, "40");
        ClickDlgButton(&d, IDOK);
    });
    CXCartOptions dialog(false, 0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Said(m_boxes, "Enter an integer between 1 and 40."), 2);
    // The file matches row 1's default orders2 whatever its case, so it gets the prefix typed into
    // that row.
    EXPECT_EQ(dialog.GetOrderPrefix("Orders2.csv"), "WEB-");
    CXCartOptionsSettings stored;
    stored.Load(0);
    EXPECT_TRUE(stored.bUseMapping && stored.bUseGifts);
    EXPECT_EQ(stored.nGiftsCustom, 40);
    EXPECT_EQ(stored.strOrderPrefix[1], "WEB-");
}

TEST_F(ShopFileOptionsTest, XCartPrefixChooserOfTheImportIsTheSelectModeDialog) {
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "XCartUseMapping7", true);
    // ChooseXCartPrefix reaches the dialog through an installed function; without this step the
    // select dialog would not be the one that answers.
    InstallXCartPrefixChooser();
    // Clicking a row's button is enough to close the dialog with that row chosen: offset 2 gives
    // ORD3.
    SetModalDialogHook([&](CDialog& d) { ClickDlgButton(&d, IDC_XCO_USE_0 + 2); });
    EXPECT_EQ(ChooseXCartPrefix(7, "shop b.csv"), "ORD3");
    // Closed without a choice: no prefix, the file is not imported.
    SetModalDialogHook([&](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(ChooseXCartPrefix(7, "shop b.csv"), "");
    // The chooser is shared state, so it is taken out again before other tests run.
    SetXCartPrefixChooser(nullptr);
}

TEST_F(ShopFileOptionsTest, XCartSelectModeUsesTheChosenRowAndSavesTheBoxes) {
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "XCartUseMapping7", true);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDC_XCO_NOTE), "Select the order prefix to use");
        // OK and Cancel are hidden in select mode, so the choice of a row is what ends the dialog.
        for (int id : {IDOK, IDCANCEL, IDC_XCO_USE_MAPPING}) EXPECT_FALSE(Visible(d, id)) << id;
        EXPECT_TRUE(Visible(d, IDC_XCO_USE_0 + 5));
        Picture(d, "XCartOptionsSelect");
        // The box starts ticked by default, so one click clears it. Picking a row must save this
        // too, which the reload at the end confirms.
        ClickDlgButton(&d, IDC_XCO_NOTES_AS_SHIPPING);
        ClickDlgButton(&d, IDC_XCO_USE_0 + 5);
    });
    CXCartOptions dialog(true, 7);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The name matches no file prefix, so ORD6 can only come from the row picked at offset 5.
    EXPECT_EQ(dialog.GetOrderPrefix("anything.csv"), "ORD6");
    CXCartOptionsSettings stored;
    stored.Load(7);
    EXPECT_FALSE(stored.bNotesAsShipping);
}

// Adds a real site database of the engine under test to the dialog fixture. AddField() and
// Fields() open connections of their own, so they see what has been written to the table and not
// what the dialog merely holds in its list.
class RomanCartOptionsTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    static void AddField(const char* name, long number) {
        CDatabaseConnection conn;
        conn.CreateTable("TRomanCartV", "CREATE TABLE %s (sName char(255), nValue short)", FALSE, FALSE);
        // Name and number are passed as parameters, so the apostrophe and the backslash of the
        // test's field name need no quoting rules per engine.
        conn.m_database.ExecuteSQL("INSERT INTO TRomanCartV (sName, nValue) VALUES (?, ?)",
                                   {CDBValue::FromText(name), CDBValue::FromLong(number)});
    }
    // Joins the fields into one text, such as 1 Gift message|, so that number, name and order are
    // compared in one go; an empty text means no fields.
    static CString Fields() {
        CDatabaseConnection conn;
        std::vector<RomanCartCustomValue> values;
        EXPECT_TRUE(ReadRomanCartCustomValues(conn, values));
        CString all;
        for (const auto& v : values) {
            CString one;
            one.Format("%ld %s|", v.number, v.name.GetString());
            all += one;
        }
        return all;
    }
    CStringArray m_boxes;
    CRegistryKey m_reg;
};

TEST_P(RomanCartOptionsTest, TheFieldsNumbersAreEditedAndWrittenAndADoubleNumberRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    AddField("Gift message", 1);
    AddField("O'Brien \\ field", 2);
    int customDialogs = 0;
    // The hook also runs for the number dialog that Edit opens on top of the options, so it is
    // entered again while the outer call waits at its click. The type test comes first and
    // returns, because the cast further down holds just for the options dialog.
    SetModalDialogHook([&](CDialog& d) {
        if (auto* number = dynamic_cast<CCustomValueNumberDlg*>(&d)) {
            ++customDialogs;
            EXPECT_EQ(d.GetDlgItemTextString(IDC_CVN_NAME), "O'Brien \\ field");
            // The second time it shows 1: the number from the first edit stayed in the list,
            // although OK on the options was refused and the table was not changed.
            EXPECT_EQ(d.GetDlgItemTextString(IDC_CVN_NUMBER), customDialogs == 1 ? "2" : "1");
            if (customDialogs == 1) Picture(d, "CustomValueNumber");
            // The allowed range is 1 to 50. The refused 51 keeps the number dialog open on both
            // visits, which accounts for the two range messages expected at the end.
            d.SetDlgItemText(IDC_CVN_NUMBER, "51");
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(number->IsRunningModal());
            // The first visit sets 1, which Gift message already has, to cause the clash; the
            // second sets 7 and clears it.
            d.SetDlgItemText(IDC_CVN_NUMBER, customDialogs == 1 ? "1" : "7");
            ClickDlgButton(&d, IDOK);
            return;
        }
        auto& options = static_cast<CRomanCartOptions&>(d);
        EXPECT_EQ(d.GetWindowTextString(), ReadImportTypes(5, -1, -1) + " Options");
        ASSERT_EQ(options.m_list.GetItemCount(), 2);
        EXPECT_EQ(options.m_list.GetItemText(1, 1), "O'Brien \\ field");
        EXPECT_FALSE(Enabled(d, IDC_RCO_START_NUMBER));
        EXPECT_TRUE(Enabled(d, IDC_RCO_LIST));
        // Edit works on the selected row, so it stays disabled until a row is selected.
        EXPECT_FALSE(Enabled(d, IDC_RCO_EDIT));
        SelectListItem(&d, IDC_RCO_LIST, 1);
        EXPECT_TRUE(Enabled(d, IDC_RCO_EDIT));
        Picture(d, "RomanCartOptions");
        // Number 1 twice is refused and nothing is written.
        ClickDlgButton(&d, IDC_RCO_EDIT);
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(options.IsRunningModal());
        EXPECT_EQ(Fields(), "1 Gift message|2 O'Brien \\ field|");
        // A double click has to open the same number dialog as the Edit button, which the count of
        // two dialogs confirms.
        DoubleClickListItem(&d, IDC_RCO_LIST, 1);
        ClickDlgButton(&d, IDOK);
    });
    CRomanCartOptions dialog(3);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(customDialogs, 2);
    EXPECT_EQ(Said(m_boxes, "The custom value must be between 1 and 50 (inclusive)"), 2);
    EXPECT_EQ(Said(m_boxes, "You have used the same custom value number more than 1"), 1);
    // Read from the database after OK, so the 7 has really been written and the other field is
    // untouched.
    EXPECT_EQ(Fields(), "1 Gift message|7 O'Brien \\ field|");
    // The starting number is saved for type 3 even though its box was disabled while fields exist.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "RomanCartCustomNum3", -9), 1);
    EXPECT_GT(m_reg.ReadInt(REG_PRODUCT_TVLO, "", "RomanCartCol1", -9), 0) << "the column widths are kept";
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "SettingsUpgraded5", false));
}

TEST_P(RomanCartOptionsTest, WithoutFieldsOnlyTheStartingNumberIsOfferedAndItMustFit) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // Beyond the upper limit of 50, so the dialog must not show it as stored.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "RomanCartCustomNum", 77);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDC_RCO_START_NUMBER), "1") << "a stored number out of range reads as 1";
        EXPECT_TRUE(Enabled(d, IDC_RCO_START_NUMBER));
        EXPECT_FALSE(Enabled(d, IDC_RCO_LIST));
        EXPECT_FALSE(Enabled(d, IDC_RCO_EDIT));
        // Just below the range: OK must refuse it, keep the dialog open and give one message
        // before 12 is accepted.
        d.SetDlgItemText(IDC_RCO_START_NUMBER, "0");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(static_cast<CDialog&>(d).IsRunningModal());
        d.SetDlgItemText(IDC_RCO_START_NUMBER, "12");
        ClickDlgButton(&d, IDOK);
    });
    CRomanCartOptions dialog(0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Said(m_boxes, "The custom value must be between 1 and 50 (inclusive)"), 1);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "RomanCartCustomNum", -9), 12);
    // Setting a starting number must not create any fields.
    EXPECT_EQ(Fields(), "");
}

// Runs both Roman Cart tests once per entry of ALL_ENGINES, with EngineName supplying the name
// shown for each run.
INSTANTIATE_TEST_SUITE_P(Engines, RomanCartOptionsTest, ALL_ENGINES, EngineName);

}  // namespace
