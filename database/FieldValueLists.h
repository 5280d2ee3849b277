// CFieldValueLists: the numbered value lists that supply the choices of view
// fields. The store lives here, below the views that fill it, because the
// field choices and editors of the database folder read it.
#pragma once

#include <map>

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/Types.h"

class CFieldValueLists {
public:
    BOOL HasList(long listId) const;
    // The list's value at the index; the index as decimal text when the list
    // or the index is not there.
    void GetValue(long listId, int index, CString& text) const;
    // The list takes values the user types (its AllowCustomValue setting).
    BOOL AllowsCustomValue(long listId) const;
    // Values of the list, 0 when there is none.
    int GetValueCount(long listId) const;

    // Puts a list in (replacing one with the same id).
    void SetList(long listId, const CStringArray& values, BOOL allowCustomValue);
    void RemoveAll();

private:
    struct List {
        CStringArray values;
        BOOL allowCustomValue = FALSE;
    };
    std::map<long, List> m_lists;
};

// The single store, created on first use.
CFieldValueLists* GetFieldValueLists();
