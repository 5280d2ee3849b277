// Connect strings and data source attributes: "KEY=value" parts separated by ";".
#include "platform/odbc/ConnectString.h"

bool SplitConnectAttribute(const CString& part, CString& key, CString& value) {
    int eq = part.Find('=');
    if (eq <= 0) return false;
    key = part.Left(eq);
    key.Trim();
    value = part.Mid(eq + 1);
    return true;
}

std::vector<CString> SplitConnectParts(const CString& text) {
    std::vector<CString> parts;
    int start = 0;
    while (start < text.GetLength()) {
        int semi = text.Find(';', start);
        if (semi < 0) semi = text.GetLength();
        parts.push_back(text.Mid(start, semi - start));
        start = semi + 1;
    }
    return parts;
}

std::vector<std::pair<CString, CString>> SplitConnectString(const CString& text) {
    std::vector<std::pair<CString, CString>> out;
    for (const CString& part : SplitConnectParts(text)) {
        CString key, value;
        if (SplitConnectAttribute(part, key, value)) out.push_back({key, value});
    }
    return out;
}

std::vector<std::pair<CString, CString>> SplitAttributeList(const char* attributes) {
    std::vector<std::pair<CString, CString>> out;
    if (!attributes) return out;
    for (const char* p = attributes; *p;) {
        CString entry = p;
        auto pairs = SplitConnectString(entry);
        out.insert(out.end(), pairs.begin(), pairs.end());
        // A first entry with a ";" is a whole list in one text, which ends at
        // its only NUL: nothing after it is read.
        if (p == attributes && entry.Find(';') >= 0) break;
        p += entry.GetLength() + 1;
    }
    return out;
}

CString GetConnectValue(const CString& connect, const char* key) {
    for (const auto& [k, v] : SplitConnectString(connect))
        if (k.CompareNoCase(key) == 0) return v;
    return CString();
}

CString RemoveConnectKey(const CString& connect, const char* key) {
    CString rest;
    for (const CString& part : SplitConnectParts(connect)) {
        CString k, v;
        if (part.IsEmpty() || (SplitConnectAttribute(part, k, v) && k.CompareNoCase(key) == 0)) continue;
        rest += part + ";";
    }
    return rest;
}

CString StripOdbcPrefix(const CString& connect) {
    return connect.Left(5).CompareNoCase("ODBC;") == 0 ? connect.Mid(5) : connect;
}
