// CStoredFilters: the named SQL conditions of the order list ("\TVLOFilter"),
// their date macros and the condition of the chosen one.
#pragma once

#include "platform/CString.h"
#include "platform/Time.h"

constexpr int kMaxStoredFilters = 25;

class CStoredFilters {
public:
    // Reads the slots 0 to 24, packing the used ones from slot 0; the current
    // index is kept when it still names a filter, else 0 (-1 with none).
    void Load();
    // Stores a new filter in the next slot; false when all are used or the
    // name is taken (exact comparison).
    bool Add(const CString& name, const CString& sql);
    // Takes out the filter at index, the later ones moving up, and saves.
    void Remove(int index);
    // Writes every slot, the used ones packed from slot 0.
    void Save();
    // The filter's SQL after its first "WHERE " (all of it without one).
    CString GetCondition(int index) const;
    // The index of the filter of that exact name, or -1.
    int FindByName(const CString& name) const;

    int m_nCount = 0;
    int m_nCurrent = -1;
    CString m_strSql[kMaxStoredFilters];
    CString m_strName[kMaxStoredFilters];
};

// The hint beside the filters in stored-filter or in standard mode.
const char* GetFilterHintText(bool storedFilters);

// "{{LAST<n>DAYS}}" (n = 7, 10, 30, 60, 90, 1, 2, 3) becomes the day n - 1
// days before today at 00:00; "<field> = {{LAST_MONTH}}" the range of the
// previous month on that field.
CString ExpandDateMacros(const CString& sql, const COleDateTime& now = COleDateTime::GetCurrentTime());
