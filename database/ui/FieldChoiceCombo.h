// Combo boxes filled with the choices of a field type or the payment methods.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

class CComboBox;

// Adds the choices of the type (item data = the code) and selects the current
// text, added last when no choice has it.
void FillFieldChoiceCombo(long typeCode, const CString& current, CComboBox* combo, long listId, long courierId);
// Adds every payment method of the current site (item data = the method number).
void FillPaymentMethodCombo(CComboBox* combo, BOOL enabledOnly);
