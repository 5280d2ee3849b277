// Criterion codes of the inline filters of view columns.
#pragma once

#include "platform/Collections.h"

// No inline filter.
#define INLINE_FILTER_NONE 44

// The criterion code for a criterion that older versions stored as its
// position in the criteria list of the filter type.
int ConvertStoredCriterion(int filterType, int storedPosition);

class CViewField;

// The SQL fragment (empty or beginning with " AND ") of one field's inline
// filter in a view, and the words that describe it; both emptied first.
// Values are quoted for SQL literals; a value beginning with "!!" is the text
// of the file it names, lines joined by ",".
void BuildFieldFilterSql(const CViewField* field, int view, CString& sql, CString& words);
// Appends the fragment and the words of every field whose inline filter is on
// in the view; words are joined with " AND ".
void BuildViewFilterSql(const CArray<CViewField*, CViewField*>& fields, int view, CString& sql, CString& words);
