// Connect strings and data source attributes: "KEY=value" parts separated by ";".
#include "platform/odbc/ConnectString.h"

// Reads and writes connect strings so that a value holding separators survives the round trip.
// PartEnd finds where each part stops, SplitConnectParts cuts the text there, and this function
// divides a part at its first "=", so "A=b=c" gives "A" and "b=c". SplitConnectString adds the
// removal of braces, and the list reader and key lookup build on it. RemoveConnectKey works on the
// raw parts instead, to keep their spelling.
bool SplitConnectAttribute(const CString& part, CString& key, CString& value) {
    int eq = part.Find('=');
    if (eq <= 0) return false;
    key = part.Left(eq);
    key.Trim();
    value = part.Mid(eq + 1);
    return true;
}

namespace {
// Where the part that starts at start ends: its ";" or the end of the text.
int PartEnd(const std::string& s, size_t start) {
    size_t i = start;
    while (i < s.size() && s[i] != ';' && s[i] != '=') ++i;
    if (i < s.size() && s[i] == '=') {
        size_t v = i + 1;
        while (v < s.size() && s[v] == ' ') ++v;
        if (v < s.size() && s[v] == '{') {
            // To the closing brace; "}}" is a brace of the value.
            for (i = v + 1; i < s.size(); ++i) {
                if (s[i] != '}') continue;
                // In "PWD={a}};b};X=1" the doubled brace is skipped as a pair, so the ";" after it
                // is passed over and the part ends at the ";" before X.
                if (i + 1 < s.size() && s[i + 1] == '}') ++i;
                else break;
            }
        }
        while (i < s.size() && s[i] != ';') ++i;
    }
    return static_cast<int>(i);
}

bool IsBraced(const CString& value) {
    CString t = value;
    t.Trim();
    // The length is tested first, so an empty value is never indexed.
    return t.GetLength() >= 2 && t[0] == '{' && t[t.GetLength() - 1] == '}';
}

CString Unbraced(const CString& value) {
    if (!IsBraced(value)) return value;
    CString t = value;
    t.Trim();
    CString inner = t.Mid(1, t.GetLength() - 2);
    // Undoes the doubling of MakeConnectPart: "a}b" is written as "{a}}b}" and comes back as
    // "a}b".
    inner.Replace("}}", "}");
    return inner;
}
}  // namespace

std::vector<CString> SplitConnectParts(const CString& text) {
    std::vector<CString> parts;
    const std::string& s = text.str();
    size_t start = 0;
    while (start < s.size()) {
        size_t end = static_cast<size_t>(PartEnd(s, start));
        parts.push_back(CString(s.substr(start, end - start)));
        // Steps over the ";". For "A=1;" start becomes 4, the size of the text, and the loop ends
        // without an empty part; "A=1;;B=2" does yield one in the middle.
        start = end + 1;
    }
    return parts;
}

std::vector<std::pair<CString, CString>> SplitConnectString(const CString& text) {
    std::vector<std::pair<CString, CString>> out;
    for (const CString& part : SplitConnectParts(text)) {
        CString key, value;
        if (SplitConnectAttribute(part, key, value)) out.push_back({key, Unbraced(value)});
    }
    return out;
}

CString MakeConnectPart(const char* key, const CString& value) {
    CString k = key;
    const bool login = k.CompareNoCase("UID") == 0 || k.CompareNoCase("PWD") == 0;
    // A value without special characters stays bare, as in "DSN=Sales"; the login parts never take
    // this way out.
    if (!login && value.FindOneOf(";{}") < 0) return k + "=" + value;
    CString doubled = value;
    doubled.Replace("}", "}}");
    return k + "={" + doubled + "}";
}

CString MakeConnectLogin(const CString& user, const CString& password) {
    if (user.IsEmpty()) return CString();
    return MakeConnectPart("UID", user) + ";" + MakeConnectPart("PWD", password) + ";";
}

CString MakeDsnConnectString(const CString& dsn, const CString& user, const CString& password) {
    CString login = MakeConnectLogin(user, password);
    // The login brings its own closing ";", so the result ends in ";" only when there is a user.
    return "ODBC;" + MakeConnectPart("DSN", dsn) + (login.IsEmpty() ? CString() : ";" + login);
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
        // Moves past the entry and its NUL: "DSN=x" is 5 characters, so p advances by 6. Landing
        // on a second NUL ends the loop.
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
        // A part without a key, such as the "ODBC" prefix, fails the split and is therefore kept.
        // Removing "dsn" from "ODBC;DSN=x;UID={u}" leaves "ODBC;UID={u};".
        if (part.IsEmpty() || (SplitConnectAttribute(part, k, v) && k.CompareNoCase(key) == 0)) continue;
        rest += part + ";";
    }
    return rest;
}

CString StripOdbcPrefix(const CString& connect) {
    // The ";" is part of the comparison, so a text that merely begins with "ODBC" is returned
    // unchanged.
    return connect.Left(5).CompareNoCase("ODBC;") == 0 ? connect.Mid(5) : connect;
}
