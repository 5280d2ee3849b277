// The choices and editor kinds of field types.
#include "database/FieldChoices.h"

#include "core/CourierLists.h"
#include "database/CourierLists.h"
#include "database/FieldValueLists.h"
#include "database/FieldValueTexts.h"
#include "database/OrderStatusTexts.h"
#include "database/PaymentMethodNames.h"
#include "database/ViewField.h"

namespace {

// The types whose choices come from a table of their own, not a value list.
bool IsFixedChoiceType(long typeCode) {
    switch (typeCode) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 16:
    case 17:
    case 21:
    case 23:
    case 24:
    case 25: return true;
    default: return false;
    }
}

// Zero and negative ids mean no list, so the store is asked only about positive ones.
bool HasValueList(long listId) { return listId > 0 && GetFieldValueLists()->HasList(listId); }

// The codes the type offers: every code its table defines, every value of its
// list; nothing for the lettered shipped status and for type 23.
int CountCodes(long typeCode, long listId, long courierId) {
    // AddFieldChoice takes this count as the end of the list. It therefore includes codes that
    // have no text, which are skipped one by one rather than ending the walk.
    switch (typeCode) {
    case 5:
    case 23: return 0;
    case 12: return static_cast<int>(GetPaymentMethods(FALSE).size());
    case 21: return kOrderStatusCount;
    case 24: return GetCourierCount();
    case 25: return GetCourierServiceCount(courierId);
    default: break;
    }
    // Types 4, 8, 9, 11, 16 and 17 get here and use their built-in table even when the field also
    // names a value list.
    if (IsFixedChoiceType(typeCode)) return GetValueTableCodeCount(typeCode);
    return HasValueList(listId) ? GetFieldValueLists()->GetValueCount(listId) : 0;
}

// The text of code index, and its item data; false when the code has no text.
bool CodeText(long typeCode, int index, long listId, long courierId, CString& text, long& data) {
    CString code;
    code.Format("%d", index);
    // The item data is the index unless a case below replaces it, as payment methods and numbered
    // courier services do.
    data = index;
    switch (typeCode) {
    // The text functions give back the code itself when their table lacks it, so a text equal to
    // the code means there is none. Payment code 7 comes back as "7" and is left out.
    case 4: text = GetPaymentStatusText(code, TRUE); return text != code;
    case 8:
    case 9: text = GetPrintedStatusText(code); return text != code;
    case 11: text = GetYesNoText(code); return text != code;
    case 16: text = GetSellingPlatformText(code); return text != code;
    case 17: text = GetReleaseStatusText(code); return text != code;
    case 12: {
        // There is no range check here: AddFieldChoice has already held the index below the size
        // of this same list.
        const auto& method = GetPaymentMethods(FALSE)[static_cast<size_t>(index)];
        data = method.first;
        text = method.second;
        return true;
    }
    case 21: text = GetOrderStatusText(code); return !text.IsEmpty() && text != code;
    case 24: text = GetCourierNameAt(index); return true;
    case 25: {
        text = GetCourierServiceText(index, courierId);
        long id = GetCourierServiceNumber(index, courierId);
        if (id != -1) data = id;
        return true;
    }
    default: GetFieldValueLists()->GetValue(listId, index, text); return true;
    }
}

}  // namespace

int AddFieldChoice(long typeCode, int index, int& selected, const CString& current, CFieldChoices& combo, long listId,
                   long courierId) {
    // Only this -1 stops the loop in BuildFieldChoices, so a skipped code must still return its
    // index.
    if (index < 0 || index >= CountCodes(typeCode, listId, courierId)) return -1;
    CString text;
    long data = 0;
    if (!CodeText(typeCode, index, listId, courierId, text, data) || text == "~~") return index;
    combo.push_back({text, data});
    // The position in combo, not the code, is stored, as skipped codes make the two differ. With
    // an empty combo at the start, payment code 8 sits at position 7 because code 7 added nothing.
    // Later equal texts leave the first match selected.
    if (selected < 0 && text == current) selected = static_cast<int>(combo.size()) - 1;
    return index;
}

int BuildFieldChoices(long typeCode, const CString& current, CFieldChoices& choices, long listId, long courierId) {
    if (!HasValueList(listId)) listId = -1;
    int selected = -1;
    int index = 0;
    while (AddFieldChoice(typeCode, index, selected, current, choices, listId, courierId) != -1) ++index;
    // The current value stays selectable even when no code yields it. Its item data is the index
    // at which the loop stopped, one past the last code: a yes/no field holding "5" gets "No" (0),
    // "Yes" (1) and then "5" with data 2.
    if (selected < 0 && current != "~~") {
        choices.push_back({current, index});
        selected = static_cast<int>(choices.size()) - 1;
    }
    return selected;
}

int GetFieldEditorKind(const CViewField& field) {
    // The shipped file's "Edit" must allow what the user's asks for.
    if (!field.m_bEditable || !field.m_bEditAllowed) return FIELD_EDITOR_NONE;
    switch (field.m_nFilterType) {
    case 2: return FIELD_EDITOR_DATE;
    // Type 23 also counts as a fixed choice type, so without this case it would get a drop-down
    // list below.
    case 23: return FIELD_EDITOR_NONE;
    default: break;
    }
    if (IsFixedChoiceType(field.m_nFilterType)) return FIELD_EDITOR_LIST;
    if (!HasValueList(field.m_nListID)) return FIELD_EDITOR_TEXT;
    return GetFieldValueLists()->AllowsCustomValue(field.m_nListID) ? FIELD_EDITOR_COMBO : FIELD_EDITOR_LIST;
}
