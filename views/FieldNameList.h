// CFieldNameList: the ids and column names of the fields shown in a view, and the two conversions of value
// expressions between field ids ("[%12%]", stored) and column names ("[%Order Date%]", shown).
#pragma once

#include "platform/CString.h"
#include "platform/Collections.h"

class CViewField;

class CFieldNameList {
public:
    // Between and around the parts of an entry; a byte that never occurs in UTF-8 text.
    static const char kSeparator = '\xFF';

    // One entry for every field with a column in the view.
    void BuildSelectedIdList(int view, const CArray<CViewField*, CViewField*>& fields);
    void AppendSelectedId(long id, const CString& name);
    // The name after the id's entry becomes name.
    void RenameSelectedId(long id, const CString& name);
    void RemoveAll() { m_sText.Empty(); }

    // The column name of the id; false when the id has no entry.
    bool FindName(long id, CString& name) const;
    // The id of the column name, -1 when none has it.
    long FindId(const CString& name) const;

    // "[%id%]" to "[%name%]" ("Invalid ID [id]" for an id not listed); other text as it is.
    CString ExpandFieldMacros(const CString& text) const;
    // "[%name%]" to "[%id%]" ("[%Invalid ID -1%]" for a name not listed).
    CString CompressFieldMacros(const CString& text) const;

    const CString& GetText() const { return m_sText; }

private:
    CString m_sText;
};

// The program's list of the current view's field ids and names, for the placeholders of its fields; rebuilt with
// the view's column order, emptied with the program state.
void BuildViewFieldIdList(int view, const CArray<CViewField*, CViewField*>& fields);
const CFieldNameList& ViewFieldIdList();
