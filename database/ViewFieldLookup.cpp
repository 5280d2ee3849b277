// FindViewField and its remembered start position.
#include "database/ViewFieldLookup.h"

#include "core/ProgramState.h"

namespace {

// Finds a field by id, starting at the position of the last hit, so repeated lookups of one field
// end at once. The position is shared by all lists and is only a hint, as the id is compared each
// time.
int g_nLastViewFieldHit = 0;
const bool kRegistered = RegisterProgramStateReset(ResetViewFieldLookup);

}  // namespace

CViewField* FindViewField(const CViewFieldList& fields, long id) {
    int count = static_cast<int>(fields.GetSize());
    if (count == 0) return nullptr;
    // The last hit may come from a longer list; a position past the end falls back to 0.
    int start = g_nLastViewFieldHit < count ? g_nLastViewFieldHit : 0;
    for (int i = 0; i < count; ++i) {
        // With five fields and start 3 the order is 3, 4, 0, 1, 2, so every field is tried once.
        int at = (start + i) % count;
        if (fields[at] && fields[at]->m_nID == id) {
            g_nLastViewFieldHit = at;
            return fields[at];
        }
    }
    return nullptr;
}

CString GetViewFieldDefault(const CViewFieldList& fields, long id, int view) {
    if (view < 0 || view >= kMaxFieldViews) return CString();
    CViewField* field = FindViewField(fields, id);
    return field ? field->m_sLookupSQL[view] : CString();
}

void ResetViewFieldLookup() { g_nLastViewFieldHit = 0; }
