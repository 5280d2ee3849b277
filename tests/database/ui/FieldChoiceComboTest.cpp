// Combo boxes filled with field choices and payment methods, offscreen.
#include "database/ui/FieldChoiceCombo.h"

#include "core/ProductGeneration.h"
#include "database/FieldValueLists.h"
#include "database/PaymentMethodNames.h"
#include "platform/ui/ComboBox.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"

#include <string>

namespace {

// Fills combo boxes inside a real modal dialog and checks which texts went in, which code each
// item carries and which item is selected. The dialog is built from the two tables here, and a
// hook runs the checks while it is open. Apart from id and position its two boxes differ in
// CBS_SORT alone, so the same kind of fill can be seen in the order of insertion and in
// alphabetical order.
const DialogControlData kControls[] = {
    {WC_COMBOBOX, "", 1001, 7, 7, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {WC_COMBOBOX, "", 1002, 7, 27, 120, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {WC_BUTTON, "OK", IDOK, 140, 7, 50, 14, BS_DEFPUSHBUTTON},
};
const DialogTemplateData kTemplates[] = {
    {9401, "Choices", 200, 60, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

class FieldChoiceComboTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetProductGeneration(30, true);
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
    // Items as "text=data", the selected one marked "*" when asked.
    static std::string Items(CComboBox& combo, bool markSelected = true) {
        std::string out;
        CString text;
        for (int i = 0; i < combo.GetCount(); ++i) {
            combo.GetLBText(i, text);
            if (i) out += "|";
            // With nothing selected GetCurSel gives -1, which matches no index, so no item gets
            // the star.
            if (markSelected && i == combo.GetCurSel()) out += "*";
            out += std::string(text.GetString()) + "=" + std::to_string(combo.GetItemData(i));
        }
        return out;
    }
    // Runs check on the two combo boxes of an open dialog.
    static void WithCombos(const std::function<void(CComboBox&, CComboBox&)>& check) {
        CDialog dlg(9401);
        // The hook has to be set before DoModal, which returns only once the dialog has closed.
        // The two wrappers live on the hook's stack, so check must not keep references to them.
        SetModalDialogHook([&](CDialog& d) {
            CComboBox plain, sorted;
            plain.SubclassDlgItem(1001, &d);
            sorted.SubclassDlgItem(1002, &d);
            check(plain, sorted);
        });
        dlg.DoModal();
    }
};

}  // namespace

TEST_F(FieldChoiceComboTest, ChoicesGoInWithTheirCodesAndTheCurrentOneSelected) {
    WithCombos([](CComboBox& plain, CComboBox& sorted) {
        // "Printed" is matched by its text and selects code 1; the codes run from 0 in the order
        // of insertion.
        FillFieldChoiceCombo(8, "Printed", &plain, 0, -1);
        EXPECT_EQ(Items(plain), "Not Printed=0|*Printed=1|Data Entry Printed=2|Exported=3");
        // In a sorted box the selection follows the item, not its first position.
        FillFieldChoiceCombo(8, "Not Printed", &sorted, 0, -1);
        EXPECT_EQ(Items(sorted), "Data Entry Printed=2|Exported=3|*Not Printed=0|Printed=1");
    });
    CStringArray sizes;
    sizes.Add("Small");
    sizes.Add("Large");
    // The list is stored under number 3, the same number the fills below pass as their fourth
    // argument.
    GetFieldValueLists()->SetList(3, sizes, FALSE);
    WithCombos([](CComboBox& plain, CComboBox& sorted) {
        // "Medium" is not in the list, so it is added behind the two sizes with the next code, 2,
        // and selected.
        FillFieldChoiceCombo(1, "Medium", &plain, 3, -1);
        EXPECT_EQ(Items(plain), "Small=0|Large=1|*Medium=2");
        // "~~" adds no item of its own, so only the two sizes remain. The selection is left out of
        // this comparison.
        FillFieldChoiceCombo(1, "~~", &sorted, 3, -1);
        EXPECT_EQ(Items(sorted, false), "Large=1|Small=0");
    });
}

TEST_F(FieldChoiceComboTest, PaymentMethodsGoInWithTheirNumbers) {
    LoadPaymentMethods(FALSE, nullptr, 4);
    WithCombos([](CComboBox& plain, CComboBox&) {
        // The unsorted box shows that the methods go in by ascending number, 0 to 5.
        FillPaymentMethodCombo(&plain, TRUE);
        EXPECT_EQ(Items(plain, false),
                  "Credit Card=0|Cash On Delivery=1|Check On Delivery=2|Invoice With Order=3|"
                  "Invoice And Payment Before Order=4|Send Credit Card Details Separately=5");
    });
}
