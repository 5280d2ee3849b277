// Combo boxes of field choices and payment methods.
#include "database/ui/FieldChoiceCombo.h"

#include "database/FieldChoices.h"
#include "database/PaymentMethodNames.h"
#include "platform/ui/ComboBox.h"

void FillFieldChoiceCombo(long typeCode, const CString& current, CComboBox* combo, long listId, long courierId) {
    CFieldChoices choices;
    int selected = BuildFieldChoices(typeCode, current, choices, listId, courierId);
    for (const FieldChoice& choice : choices)
        combo->SetItemData(combo->AddString(choice.text), static_cast<DWORD_PTR>(choice.data));
    if (selected < 0) return;
    // Found by text and data once all are in: a sorted combo box moves items.
    const FieldChoice& wanted = choices[static_cast<size_t>(selected)];
    CString text;
    for (int item = 0; item < combo->GetCount(); ++item) {
        combo->GetLBText(item, text);
        if (text == wanted.text && combo->GetItemData(item) == static_cast<DWORD_PTR>(wanted.data)) {
            combo->SetCurSel(item);
            return;
        }
    }
}

void FillPaymentMethodCombo(CComboBox* combo, BOOL enabledOnly) {
    for (const auto& [number, name] : GetPaymentMethods(enabledOnly))
        combo->SetItemData(combo->AddString(name), static_cast<DWORD_PTR>(number));
}
