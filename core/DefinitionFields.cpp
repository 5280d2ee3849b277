// The one escape rule of bracketed field lists: a "]" inside a field is written twice.
#include "core/DefinitionFields.h"

CString EncloseField(const CString& text) {
    CString escaped = text;
    escaped.Replace("]", "]]");
    return "[" + escaped + "]";
}

CString GetNextField(const CString& text, int& position) {
    if (position == -1) return CString();
    const int start = text.Find('[', position == -2 ? 0 : position + 1);
    if (start < 0) {
        position = -1;
        return CString();
    }
    const std::string& s = text.str();
    std::string field;
    for (size_t i = static_cast<size_t>(start) + 1; i < s.size(); ++i) {
        if (s[i] != ']') {
            field += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == ']') {
            field += ']';
            ++i;
            continue;
        }
        position = static_cast<int>(i);
        return CString(std::move(field));
    }
    // An unclosed field is no field.
    position = -1;
    return CString();
}

std::vector<CString> GetAllFields(const CString& text) {
    std::vector<CString> fields;
    int position = -2;
    for (;;) {
        CString field = GetNextField(text, position);
        if (position == -1) break;
        fields.push_back(field);
    }
    return fields;
}
