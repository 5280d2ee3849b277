// Views files composed in memory before they are written whole.
#pragma once

#include "platform/CString.h"

// An INI value that reads back as written: the reader drops blanks at the ends and one pair of enclosing quotes.
CString ProtectIniValue(const CString& value);

// Sections and keys of an INI text; with protectValues every value is written so that it reads back as given.
class CIniText {
public:
    explicit CIniText(bool protectValues = false) : m_bProtect(protectValues) {}
    void Section(const CString& name) { m_text += "[" + name + "]\r\n"; }
    void Put(const CString& key, const CString& value) {
        m_text += key + "=" + (m_bProtect ? ProtectIniValue(value) : value) + "\r\n";
    }
    void Put(const CString& key, long value) {
        CString v;
        v.Format("%ld", value);
        Put(key, v);
    }
    CString m_text;

private:
    bool m_bProtect;
};

// Whether an inline filter of this type needs a value to stand.
bool NeedsFilterValue(long type);
