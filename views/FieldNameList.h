// The process-wide table of the ids and column names of the fields shown in the view being worked on, and the
// two conversions of value expressions between field ids ("[%12%]", stored) and column names ("[%Order Date%]",
// shown).
#pragma once

#include "platform/CString.h"
#include "platform/Collections.h"

class CViewField;

// Between and around the parts of an entry; a byte that never occurs in UTF-8 text.
constexpr char kFieldIdSeparator = '\xFF';

// The table becomes one entry for every field with a column in the view, in array order.
void BuildFieldIdTable(int view, const CArray<CViewField*, CViewField*>& fields);
// Appends one entry.
void AddFieldIdEntry(long id, const CString& name);
// "[%name%]" of the id's first entry; "[%Invalid ID [id]%]" when the id has none.
CString FieldMacroForId(long id);
// The id of the first entry with exactly that name, -1 when none has it.
long FieldIdForName(const CString& name);
// The name of the id's first entry becomes name; nothing changes when the id has none. Always true.
bool RenameFieldId(long id, const CString& name);

// "[%id%]" to FieldMacroForId(id); other text, and references that are not numbers, as they are.
CString ExpandFieldMacros(const CString& text);
// "[%name%]" to "[%id%]" ("[%Invalid ID -1%]" for a name not listed).
CString CompressFieldMacros(const CString& text);

// The table as it stands: separator, id, separator, name, separator for each entry; empty at start and after
// the program state is reset.
const CString& FieldIdTableText();

// The main window's view: the table rebuilt with its column order.
void BuildViewFieldIdList(int view, const CArray<CViewField*, CViewField*>& fields);
