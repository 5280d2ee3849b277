// The "Order Display" and "Other" pages of the options sheet driven through
// their controls: the values they show and take, their refusals and hints, and
// the settings the "Other" page writes itself (only on OK).
#include <gtest/gtest.h>

#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/SqlDialect.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/OptionsResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/OptionsSheetState.h"
#include "views/ui/DisplayOptions.h"
#include "views/ui/OtherOptions.h"

namespace {

// Adjacent literals join into one string, so the text has to match the page's hint exactly,
// including the space that ends the first part.
#define SHOW_FIRST_HINT                                                                                              \
    "When you are only showing the first few orders you should sort the orders by clicking on the column headings. " \
    "Click twice on the heading to reverse the order"

class OptionsPagesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Collects message box texts so the tests can count and compare them. The list keeps
        // growing within a test unless the test clears it.
        RecordMessageBoxTexts(m_boxes);
    }
    void TearDown() override {
        // The hook set in Run refers to that call's sheet and callback, which are gone once Run
        // returns, so it is dropped before the base class tears down.
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // Shows the pages in an options sheet and runs `drive` on it; the sheet's result.
    INT_PTR Run(std::initializer_list<CPropertyPage*> pages, const std::function<void(CDialog& sheet)>& drive) {
        // The sheet lives only for this call, while the pages belong to the caller. That is why
        // the tests can still read a page's members after Run returns.
        CPropertySheet sheet("Options");
        for (CPropertyPage* page : pages) sheet.AddPage(page);
        SetModalDialogHook([&](CDialog& d) {
            // The hook may be called for other modal dialogs too; the address check makes sure
            // that the steps run on this sheet alone. The callback has to close the sheet, or
            // DoModal does not return.
            if (&d == &sheet) drive(d);
        });
        return sheet.DoModal();
    }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    static bool Checked(CWnd& page, int id) { return page.IsDlgButtonChecked(id) == BST_CHECKED; }
    // "none" here and -1 in StoredInt stand for a missing value, which lets the tests tell "never
    // written" from an empty text or a stored 0.
    static CString Stored(const char* name) { return CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", name, "none"); }
    static int StoredInt(const char* name) { return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", name, -1); }

    CStringArray m_boxes;
};

TEST_F(OptionsPagesTest, DisplayPageShowsTakesAndRefusesItsValues) {
    CDisplayOptions page;
    // 2 selects "deleted only". The "not deleted" button clicked further down gives 1.
    page.m_nDisplayDeletedOptions = 2;
    page.m_bAutoRefresh = 1;
    page.m_nDisplayOptionsShowTopOrders = 1;
    page.m_strLSize = "13";
    page.m_nItemSelectionColour = RGB(10, 20, 30);
    page.m_bUntickOnSearch = 1;
    // Showing the page copies this number to g_nOptionsLastActivePage, which the first check in
    // the callback reads.
    page.m_nPageNumber = 4;
    const INT_PTR result = Run({&page}, [&](CDialog& sheet) {
        EXPECT_EQ(g_nOptionsLastActivePage, 4);
        EXPECT_TRUE(Checked(page, IDC_DO_DELETED_ONLY));
        EXPECT_FALSE(Checked(page, IDC_DO_NOT_DELETED));
        EXPECT_TRUE(Checked(page, IDC_DO_AUTO_REFRESH));
        EXPECT_FALSE(Checked(page, IDC_DO_SHOW_REFUNDS));
        // The stored count is shown even though "show first" is off and the box is greyed.
        EXPECT_EQ(page.GetDlgItemTextString(IDC_DO_FIRST_COUNT), "1");
        EXPECT_EQ(page.GetDlgItemTextString(IDC_DO_FONT_SIZE), "13");
        EXPECT_EQ(page.m_btnSelectionColour.GetColour(), RGB(10, 20, 30));
        EXPECT_GT(page.m_cmbFont.GetCount(), 0);
        EXPECT_FALSE(Enabled(page, IDC_DO_FIRST_COUNT));
        EXPECT_EQ(m_boxes.GetSize(), 0);

        // The hint once per tick; the count follows the box.
        ClickDlgButton(&page, IDC_DO_SHOW_FIRST);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], SHOW_FIRST_HINT);
        EXPECT_TRUE(Enabled(page, IDC_DO_FIRST_COUNT));
        // Unticking greys the count and raises no hint. The third click ticks the box again, and
        // it must stay ticked for the count checks and the final settings below.
        ClickDlgButton(&page, IDC_DO_SHOW_FIRST);
        EXPECT_EQ(m_boxes.GetSize(), 1);
        EXPECT_FALSE(Enabled(page, IDC_DO_FIRST_COUNT));
        ClickDlgButton(&page, IDC_DO_SHOW_FIRST);
        EXPECT_EQ(m_boxes.GetSize(), 2);

        SaveWindowImage(&sheet, TVLO_TEST_OUTPUT_DIR "/dialog-197.png");
        ExpectSoundLayout(page, "order display page", "shown");
        ExpectSoundLayout(sheet, "order display sheet", "shown");
        ResizeWindowClient(&sheet, 1000, 760);
        ExpectSoundLayout(sheet, "order display sheet", "resized");

        // Counts outside 1..999999 keep the sheet open.
        for (const char* count : {"0", "1000000"}) {
            // Emptied on each pass, so exactly one message has to come from this OK. The two
            // counts lie just outside the limits: one below 1 and one above 999999.
            m_boxes.RemoveAll();
            TypeDlgItemText(&page, IDC_DO_FIRST_COUNT, count);
            ClickDlgButton(&sheet, IDOK);
            // OK was clicked but the sheet is still running, which is how a refusal shows. The
            // next value can then be typed into the same page.
            EXPECT_TRUE(sheet.IsRunningModal()) << count;
            ASSERT_EQ(m_boxes.GetSize(), 1) << count;
            EXPECT_EQ(m_boxes[0], "Enter an integer between 1 and 999999.");
        }
        // The highest count allowed, so this OK goes through once the other fields are set.
        TypeDlgItemText(&page, IDC_DO_FIRST_COUNT, "999999");
        TypeDlgItemText(&page, IDC_DO_FONT_SIZE, "17");
        ClickDlgButton(&page, IDC_DO_NOT_DELETED);
        ClickDlgButton(&page, IDC_DO_SHOW_REFUNDS);
        // Sets the colour on the button directly, so no colour dialog has to be driven.
        page.m_btnSelectionColour.SetColour(RGB(200, 100, 50));
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(page.m_nDisplayDeletedOptions, 1);
    EXPECT_EQ(page.m_bDisplayOrderRefunds, 1);
    EXPECT_EQ(page.m_bDisplayOptionsShowTopOrdersOn, 1);
    EXPECT_EQ(page.m_nDisplayOptionsShowTopOrders, 999999);
    EXPECT_EQ(page.m_strLSize, "17");
    EXPECT_FALSE(page.m_strLFont.IsEmpty());
    EXPECT_EQ(page.m_nItemSelectionColour, static_cast<int>(RGB(200, 100, 50)));
    // Not touched in the callback: an accepted page must hand back the values nobody changed.
    EXPECT_EQ(page.m_bUntickOnSearch, 1);
}

// The hint belongs to the click that ticks the box, not to the ticked state, so opening with the
// option already on stays silent.
TEST_F(OptionsPagesTest, DisplayPageOpenedTickedShowsNoHint) {
    CDisplayOptions page;
    page.m_nDisplayDeletedOptions = 1;
    page.m_bDisplayOptionsShowTopOrdersOn = 1;
    page.m_nDisplayOptionsShowTopOrders = 1000;
    Run({&page}, [&](CDialog& sheet) {
        EXPECT_TRUE(Enabled(page, IDC_DO_FIRST_COUNT));
        EXPECT_EQ(page.GetDlgItemTextString(IDC_DO_FIRST_COUNT), "1000");
        EXPECT_EQ(m_boxes.GetSize(), 0);
        ClickDlgButton(&sheet, IDCANCEL);
    });
}

TEST_F(OptionsPagesTest, OtherPageReadsItsOwnSettingsAndWritesThemOnlyOnOk) {
    CRegistryKey reg;
    // These values and the decimal places must be in place before a page object is made, since
    // COtherOptions reads them when constructed.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUs", true);
    reg.WriteString(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUsText", "*");
    SetNumberOfDecimalPlaces(3);
    // Cancel: nothing written, whatever was changed.
    {
        COtherOptions page;
        // The member holds a list position, not the number of places. The list starts at two
        // places, so 3 places is position 1.
        EXPECT_EQ(page.m_nDecimalPlaces, 1);
        EXPECT_EQ(Run({&page},
                      [&](CDialog& sheet) {
                          EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(IDC_OO_DECIMAL_PLACES))->GetCurSel(), 1);
                          EXPECT_TRUE(Enabled(page, IDC_OO_PARTIAL_SYMBOL));
                          EXPECT_EQ(page.GetDlgItemTextString(IDC_OO_PARTIAL_LABEL),
                                    "at end of Order Type SKU to ignore  all characters after * in SKU");
                          // Three changes are made and then thrown away by Cancel; the checks
                          // after the block look for each of them.
                          ClickDlgButton(&page, IDC_OO_MYSQL);
                          ClickDlgButton(&page, IDC_OO_AUTO_REFUND);
                          SelectListItem(&page, IDC_OO_DECIMAL_PLACES, 0);
                          ClickDlgButton(&sheet, IDCANCEL);
                      }),
                  IDCANCEL);
    }
    // -1 is the fallback for a missing value, so Cancel wrote nothing at all, not even a 0.
    EXPECT_EQ(StoredInt("MySQLDatabase"), -1);
    EXPECT_EQ(StoredInt("OtherAutoRefund"), -1);
    // Without clearing the cache the next call could return a remembered number and would say
    // nothing about what is stored.
    ClearDecimalPlacesCache();
    EXPECT_EQ(GetNumberOfDecimalPlaces(), 3);
    EXPECT_FALSE(GetMySqlSetting());

    // OK: the four settings, the places and the program's database-server flag.
    COtherOptions page;
    // Unlike the settings the page loads itself, this one is handed over by the caller and read
    // back from the member after OK.
    page.m_bOtherOptionsLogStockInfo = 1;
    const INT_PTR result = Run({&page}, [&](CDialog& sheet) {
        EXPECT_TRUE(Checked(page, IDC_OO_LOG_STOCK));
        SaveWindowImage(&sheet, TVLO_TEST_OUTPUT_DIR "/dialog-259.png");
        ExpectSoundLayout(page, "other page", "shown");
        ExpectSoundLayout(sheet, "other sheet", "shown");
        ResizeWindowClient(&sheet, 1000, 900);
        ExpectSoundLayout(sheet, "other sheet", "resized");

        // The stock hint only when the box becomes ticked.
        ClickDlgButton(&page, IDC_OO_STOCK_ON_PAID);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0],
                  "You should untick the 'Only update stock when order is paid' option\nif you want to "
                  "update stock levels for unpaid (pending) orders");
        // This click unticks the box again, so no second hint comes and the member ends up as 0
        // after OK.
        ClickDlgButton(&page, IDC_OO_STOCK_ON_PAID);
        EXPECT_EQ(m_boxes.GetSize(), 1);

        // The symbol: two characters refused, none shown as nothing in the label.
        m_boxes.RemoveAll();
        TypeDlgItemText(&page, IDC_OO_PARTIAL_SYMBOL, "ab");
        ClickDlgButton(&sheet, IDOK);
        EXPECT_TRUE(sheet.IsRunningModal());
        // The one message is the refusal of the two-character symbol; the sheet stays open and the
        // text can be corrected.
        EXPECT_EQ(m_boxes.GetSize(), 1);
        TypeDlgItemText(&page, IDC_OO_PARTIAL_SYMBOL, "");
        // Focus moves into the symbol box and out again, so the label is read after the field has
        // been left. An empty symbol leaves just the two spaces between "after" and "in".
        FocusDlgItem(&page, IDC_OO_PARTIAL_SYMBOL);
        FocusDlgItem(&page, IDC_OO_MYSQL);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_OO_PARTIAL_LABEL),
                  "at end of Order Type SKU to ignore  all characters after  in SKU");
        // Turning partial SKUs off greys both the symbol and its label. They are turned on again
        // below so that "%" can be typed and stored.
        ClickDlgButton(&page, IDC_OO_PARTIAL_SKUS);
        EXPECT_FALSE(Enabled(page, IDC_OO_PARTIAL_SYMBOL));
        EXPECT_FALSE(Enabled(page, IDC_OO_PARTIAL_LABEL));
        ClickDlgButton(&page, IDC_OO_PARTIAL_SKUS);
        TypeDlgItemText(&page, IDC_OO_PARTIAL_SYMBOL, "%");
        ClickDlgButton(&page, IDC_OO_MYSQL);
        ClickDlgButton(&page, IDC_OO_AUTO_REFUND);
        // Position 2 stands for four places, which the check after OK reads back.
        SelectListItem(&page, IDC_OO_DECIMAL_PLACES, 2);
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(StoredInt("MySQLDatabase"), 1);
    EXPECT_EQ(StoredInt("OtherAutoRefund"), 1);
    EXPECT_EQ(StoredInt("OtherUsePartialSKUs"), 1);
    EXPECT_EQ(Stored("OtherUsePartialSKUsText"), "%");
    // OK updates the program's own flag as well as the stored value; after Cancel this flag was
    // still false.
    EXPECT_TRUE(GetMySqlSetting());
    // Cleared again so that the 4 comes from the stored setting.
    ClearDecimalPlacesCache();
    EXPECT_EQ(GetNumberOfDecimalPlaces(), 4);
    EXPECT_EQ(page.m_bOtherOptionsUpdateStockOnPaid, 0);
    EXPECT_EQ(page.m_bOtherOptionsLogStockInfo, 1);
}

// Nothing is stored beforehand, so the page shows its built-in defaults: position 0, meaning two
// places, and "#" as the symbol.
TEST_F(OptionsPagesTest, OtherPageDefaultsShowTwoPlacesFirstAndTheHashSymbol) {
    COtherOptions page;
    Run({&page}, [&](CDialog& sheet) {
        EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(IDC_OO_DECIMAL_PLACES))->GetCurSel(), 0);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_OO_PARTIAL_SYMBOL), "#");
        EXPECT_FALSE(Enabled(page, IDC_OO_PARTIAL_SYMBOL));
        EXPECT_FALSE(Checked(page, IDC_OO_MYSQL));
        ClickDlgButton(&sheet, IDOK);
    });
    // OK writes the defaults even though nothing was changed: the symbol is stored while its
    // option is off, and the database flag becomes 0 instead of staying missing.
    EXPECT_EQ(Stored("OtherUsePartialSKUsText"), "#");
    EXPECT_EQ(StoredInt("MySQLDatabase"), 0);
}

}  // namespace
