// The field id table of the view being worked on and the field reference conversions of value expressions.
#include "views/FieldNameList.h"

#include <cstdlib>

#include "core/ProgramState.h"
#include "database/ViewField.h"
#include "views/FieldTokens.h"

namespace {
const CString kSep(kFieldIdSeparator, 1);

CString g_fieldIds;
const bool g_fieldIdsReset = RegisterProgramStateReset([] { g_fieldIds.Empty(); });

CString IdKey(long id) {
    CString key;
    key.Format("%ld", id);
    return kSep + key + kSep;
}

bool IsWholeNumber(const CString& text) {
    if (text.IsEmpty()) return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Calls visit(id, name) for each entry (separator, id, separator, name, separator) until it returns true.
template <class Visit>
bool ForEachEntry(const CString& text, Visit&& visit) {
    int position = 0;
    while (position < text.GetLength() && text[position] == kFieldIdSeparator) {
        int idEnd = text.Find(kFieldIdSeparator, position + 1);
        if (idEnd < 0) return false;
        int nameEnd = text.Find(kFieldIdSeparator, idEnd + 1);
        if (nameEnd < 0) return false;
        if (visit(std::atol(text.Mid(position + 1, idEnd - position - 1)), text.Mid(idEnd + 1, nameEnd - idEnd - 1)))
            return true;
        position = nameEnd + 1;
    }
    return false;
}

}  // namespace

void BuildFieldIdTable(int view, const CArray<CViewField*, CViewField*>& fields) {
    g_fieldIds.Empty();
    if (view < 0 || view >= kMaxFieldViews) return;
    for (int i = 0; i < fields.GetSize(); ++i)
        if (fields[i] && fields[i]->m_nOrder[view] != 0) AddFieldIdEntry(fields[i]->m_nID, fields[i]->m_sCaption[view]);
}

void AddFieldIdEntry(long id, const CString& name) { g_fieldIds += IdKey(id) + name + kSep; }

bool RenameFieldId(long id, const CString& name) {
    CString text;
    bool renamed = false;
    ForEachEntry(g_fieldIds, [&](long entryId, const CString& entryName) {
        const bool rename = !renamed && entryId == id;
        renamed = renamed || rename;
        text += IdKey(entryId) + (rename ? name : entryName) + kSep;
        return false;
    });
    if (renamed) g_fieldIds = text;
    return true;
}

CString FieldMacroForId(long id) {
    CString name;
    if (!ForEachEntry(g_fieldIds, [&](long entryId, const CString& entryName) {
            if (entryId != id) return false;
            name = entryName;
            return true;
        }))
        name.Format("Invalid ID [%ld]", id);
    return "[%" + name + "%]";
}

long FieldIdForName(const CString& name) {
    long id = -1;
    ForEachEntry(g_fieldIds, [&](long entryId, const CString& entryName) {
        if (entryName != name) return false;
        id = entryId;
        return true;
    });
    return id;
}

CString ExpandFieldMacros(const CString& text) {
    return ConvertFieldTokens(text, [](const CString& inside) {
        if (!IsWholeNumber(inside)) return "[%" + inside + "%]";
        return FieldMacroForId(std::atol(inside));
    });
}

CString CompressFieldMacros(const CString& text) {
    return ConvertFieldTokens(text, [](const CString& inside) {
        long id = FieldIdForName(inside);
        CString token;
        if (id < 1) token.Format("[%%Invalid ID %ld%%]", id);
        else token.Format("[%%%ld%%]", id);
        return token;
    });
}

const CString& FieldIdTableText() { return g_fieldIds; }

void BuildViewFieldIdList(int view, const CArray<CViewField*, CViewField*>& fields) { BuildFieldIdTable(view, fields); }
