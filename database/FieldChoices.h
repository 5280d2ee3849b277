// The values a user may pick for a field by its type code, and the kind of
// in-place editor the field gets.
#pragma once

#include <vector>

#include "platform/CString.h"

class CViewField;

// One choice as a combo box holds it: the text and the item data (the code).
struct FieldChoice {
    CString text;
    long data = 0;
};
using CFieldChoices = std::vector<FieldChoice>;

// Adds the choice of one code (the index) and gives the index, or -1 when the
// index ends the list. A code without text and "~~" add nothing. selected
// receives the position of the first choice equal to current. courierId picks
// the services of a type-25 field (-1: all services).
int AddFieldChoice(long typeCode, int index, int& selected, const CString& current, CFieldChoices& combo, long listId,
                   long courierId);
// Every choice of the type; when none equals current (and current is not
// "~~"), current is added last. Gives the position to select, -1 for none.
// listId is the field's value list (one that does not exist counts as none).
int BuildFieldChoices(long typeCode, const CString& current, CFieldChoices& choices, long listId, long courierId);

// Editor kinds of GetFieldEditorKind.
enum FieldEditorKind {
    FIELD_EDITOR_NONE = 0,
    FIELD_EDITOR_TEXT = 1,
    FIELD_EDITOR_LIST = 2,
    FIELD_EDITOR_COMBO = 3,
    FIELD_EDITOR_DATE = 4,
};
// 0 not editable, 1 text box, 2 drop-down list, 3 combo box that also takes
// typed values, 4 date and time picker.
int GetFieldEditorKind(const CViewField& field);
