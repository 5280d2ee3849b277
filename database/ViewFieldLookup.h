// FindViewField: the field of a field list with a given id, searched from the
// position of the previous hit onwards and round.
#pragma once

#include "database/ViewField.h"
#include "platform/Collections.h"

using CViewFieldList = CArray<CViewField*, CViewField*>;

// The field with the id, or null; the search starts where the last hit was.
CViewField* FindViewField(const CViewFieldList& fields, long id);
// The default value ("Default Value:", stored as LookupSQL) of the field with
// the id in the view; empty when no field has the id.
CString GetViewFieldDefault(const CViewFieldList& fields, long id, int view);
void ResetViewFieldLookup();
