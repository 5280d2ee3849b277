// The field name list of a view and the field reference conversions of value expressions.
#include "views/FieldNameList.h"

#include <cstdlib>

#include "core/ProgramState.h"
#include "database/ViewField.h"
#include "views/FieldTokens.h"

namespace {
const CString kSep(CFieldNameList::kSeparator, 1);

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
    while (position < text.GetLength() && text[position] == CFieldNameList::kSeparator) {
        int idEnd = text.Find(CFieldNameList::kSeparator, position + 1);
        if (idEnd < 0) return false;
        int nameEnd = text.Find(CFieldNameList::kSeparator, idEnd + 1);
        if (nameEnd < 0) return false;
        if (visit(std::atol(text.Mid(position + 1, idEnd - position - 1)), text.Mid(idEnd + 1, nameEnd - idEnd - 1)))
            return true;
        position = nameEnd + 1;
    }
    return false;
}

}  // namespace

void CFieldNameList::BuildSelectedIdList(int view, const CArray<CViewField*, CViewField*>& fields) {
    m_sText.Empty();
    if (view < 0 || view >= kMaxFieldViews) return;
    for (int i = 0; i < fields.GetSize(); ++i)
        if (fields[i] && fields[i]->m_nOrder[view] != 0)
            AppendSelectedId(fields[i]->m_nID, fields[i]->m_sCaption[view]);
}

void CFieldNameList::AppendSelectedId(long id, const CString& name) { m_sText += IdKey(id) + name + kSep; }

void CFieldNameList::RenameSelectedId(long id, const CString& name) {
    CString text;
    bool renamed = false;
    ForEachEntry(m_sText, [&](long entryId, const CString& entryName) {
        const bool rename = !renamed && entryId == id;
        renamed = renamed || rename;
        text += IdKey(entryId) + (rename ? name : entryName) + kSep;
        return false;
    });
    if (renamed) m_sText = text;
}

bool CFieldNameList::FindName(long id, CString& name) const {
    return ForEachEntry(m_sText, [&](long entryId, const CString& entryName) {
        if (entryId != id) return false;
        name = entryName;
        return true;
    });
}

long CFieldNameList::FindId(const CString& name) const {
    long id = -1;
    ForEachEntry(m_sText, [&](long entryId, const CString& entryName) {
        if (entryName != name) return false;
        id = entryId;
        return true;
    });
    return id;
}

CString CFieldNameList::ExpandFieldMacros(const CString& text) const {
    return ConvertFieldTokens(text, [this](const CString& inside) {
        if (!IsWholeNumber(inside)) return "[%" + inside + "%]";
        CString name;
        if (!FindName(std::atol(inside), name)) name.Format("Invalid ID [%ld]", std::atol(inside));
        return "[%" + name + "%]";
    });
}

CString CFieldNameList::CompressFieldMacros(const CString& text) const {
    return ConvertFieldTokens(text, [this](const CString& inside) {
        long id = FindId(inside);
        CString token;
        if (id < 1) token.Format("[%%Invalid ID %ld%%]", id);
        else token.Format("[%%%ld%%]", id);
        return token;
    });
}

namespace {
CFieldNameList g_viewFieldIds;
const bool g_viewFieldIdsReset = RegisterProgramStateReset([] { g_viewFieldIds.RemoveAll(); });
}  // namespace

void BuildViewFieldIdList(int view, const CArray<CViewField*, CViewField*>& fields) {
    g_viewFieldIds.BuildSelectedIdList(view, fields);
}

const CFieldNameList& ViewFieldIdList() { return g_viewFieldIds; }
