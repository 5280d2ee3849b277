// The field value list store.
#include "database/FieldValueLists.h"

#include "core/ProgramState.h"

namespace {
void ResetFieldValueLists() { GetFieldValueLists()->RemoveAll(); }
// The constant exists for its initializer, which registers the reset during static initialization.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetFieldValueLists);
}  // namespace

BOOL CFieldValueLists::HasList(long listId) const { return m_lists.count(listId) ? TRUE : FALSE; }

void CFieldValueLists::GetValue(long listId, int index, CString& text) const {
    auto found = m_lists.find(listId);
    // The index is checked against the list's size before it is used; with three values, index 3
    // falls through and gives "3".
    if (found != m_lists.end() && index >= 0 && index < found->second.values.GetSize()) {
        text = found->second.values[index];
        return;
    }
    text.Format("%d", index);
}

BOOL CFieldValueLists::AllowsCustomValue(long listId) const {
    auto found = m_lists.find(listId);
    return found != m_lists.end() && found->second.allowCustomValue ? TRUE : FALSE;
}

int CFieldValueLists::GetValueCount(long listId) const {
    auto found = m_lists.find(listId);
    return found == m_lists.end() ? 0 : found->second.values.GetSize();
}

void CFieldValueLists::SetList(long listId, const CStringArray& values, BOOL allowCustomValue) {
    // Creates the entry for a new id or reuses the existing one, whose values and setting are then
    // both overwritten.
    List& list = m_lists[listId];
    list.values.Copy(values);
    list.allowCustomValue = allowCustomValue;
}

void CFieldValueLists::RemoveAll() { m_lists.clear(); }

CFieldValueLists* GetFieldValueLists() {
    // The store is emptied but never replaced, so the pointer handed out stays the same across
    // resets and callers must not delete it.
    static CFieldValueLists store;
    return &store;
}
