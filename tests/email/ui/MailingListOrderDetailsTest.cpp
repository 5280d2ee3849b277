// The mailing-list "Order Details" page in a sheet: its combos, checks and
// edits, the settings it keeps, Reset and the bounds of the order count.
#include "core/RegistryKey.h"
#include "email/ui/MailingListOrderDetails.h"
#include "email/ui/MailingListResources.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Shows the order details page in a property sheet, changes its controls from the modal hook, and
// compares the result with the registry. The values travel from the controls to the page's fields
// when the sheet is accepted, and from there to the registry only when SaveSettings is called. A
// second page then loads them, passes them to its filter and resets them.
class MailingListOrderDetailsTest : public UiTest {
protected:
    // Returns -99 when the value does not exist, which keeps "never stored" apart from a stored 0.
    int Stored(const char* name) { return m_reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\OrderDetails", name, -99); }
    CRegistryKey m_reg;
};

TEST_F(MailingListOrderDetailsTest, ChoicesAreKeptOnlyOnceThePageWasShown) {
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    {
        COrderDetails unseen;
        unseen.m_nOrdersSetting = 2;
        // The page had no window, so saving must write nothing, even though a field was changed.
        unseen.SaveSettings();
        EXPECT_EQ(Stored("Orders Placed Setting"), -99);
    }
    COrderDetails page;
    EXPECT_EQ(page.m_nOrders, 1u);
    EXPECT_FALSE(page.IsActive());
    CPropertySheet sheet("Tarvello Order Processing Marketing");
    sheet.AddPage(&page);
    SetModalDialogHook([&](CDialog& d) {
        ASSERT_EQ(page.GetDlgItem(IDC_ML_ORDERS_SETTING)->SendMessage(CB_GETCOUNT), 4);
        ASSERT_EQ(page.GetDlgItem(IDC_ML_VALUE_SETTING)->SendMessage(CB_GETCOUNT), 5);
        SelectListItem(&page, IDC_ML_ORDERS_SETTING, 2);
        SelectListItem(&page, IDC_ML_VALUE_SETTING, 3);
        TypeDlgItemText(&page, IDC_ML_VALUE, "20.50");
        ClickDlgButton(&page, IDC_ML_INCLUDE_TAX);
        // A count above 1000 keeps the sheet open.
        TypeDlgItemText(&page, IDC_ML_ORDERS_PLACED, "1001");
        // The refusal shows one box. The list is not cleared, so the count covers everything up to
        // here.
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(boxes.GetSize(), 1);
        TypeDlgItemText(&page, IDC_ML_ORDERS_PLACED, "2");
        ExpectSoundLayout(page, "order details", "filled");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/MailingListOrderDetails.png"));
        ClickDlgButton(&d, IDOK);
    });
    sheet.DoModal();
    page.SaveSettings();
    EXPECT_EQ(Stored("Orders Placed Setting"), 2);
    EXPECT_EQ(Stored("Order Value Setting"), 3);
    EXPECT_EQ(Stored("Num Orders Placed"), 2);
    // The fallbacks are the opposite of what is expected, so a missing value fails the check
    // instead of passing by chance.
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_MAILING_LISTS, "\\OrderDetails", "Include Tax", false));
    EXPECT_FALSE(m_reg.ReadBool(REG_PRODUCT_MAILING_LISTS, "\\OrderDetails", "Include Shipping", true));

    // A new page reads them back and its filter carries them; Reset clears them.
    COrderDetails again;
    // Loading happens in the constructor, and the stored choices 2 and 3 make the page active.
    EXPECT_TRUE(again.IsActive());
    MailingListOrderFilter filter = again.GetFilter();
    EXPECT_EQ(filter.ordersSetting, 2);
    EXPECT_EQ(filter.orders, 2u);
    EXPECT_EQ(filter.valueSetting, 3);
    EXPECT_DOUBLE_EQ(filter.value, 20.5);
    EXPECT_TRUE(filter.includeTax);
    EXPECT_FALSE(filter.includeShipping);
    CPropertySheet second("Tarvello Order Processing Marketing");
    second.AddPage(&again);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(again.GetDlgItem(IDC_ML_ORDERS_SETTING)->SendMessage(CB_GETCURSEL), 2);
        // Only the first four characters are compared, so "20.5" and "20.50" both pass.
        EXPECT_EQ(again.GetDlgItemTextString(IDC_ML_VALUE).Left(4), "20.5");
        // Reset puts the combos at 0 and the count at 1. The registry follows after OK and
        // SaveSettings.
        ClickDlgButton(&again, IDC_ML_RESET);
        EXPECT_EQ(again.GetDlgItem(IDC_ML_VALUE_SETTING)->SendMessage(CB_GETCURSEL), 0);
        EXPECT_EQ(again.GetDlgItemTextString(IDC_ML_ORDERS_PLACED), "1");
        ClickDlgButton(&d, IDOK);
    });
    second.DoModal();
    again.SaveSettings();
    EXPECT_EQ(Stored("Orders Placed Setting"), 0);
    EXPECT_EQ(Stored("Num Orders Placed"), 1);
    EXPECT_FALSE(again.IsActive());
}

}  // namespace
