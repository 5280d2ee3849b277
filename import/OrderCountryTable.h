// The converters' country table: country codes to names and back, compared
// without regard to case.
#pragma once

#include <vector>

#include "platform/CString.h"

class COrderCountryTable {
public:
    // Filled from the program's country list (only the converters that need it build it).
    void Build();
    bool IsBuilt() const { return !m_entries.empty(); }
    // The name of a code ("gb" and "GB" alike), or the code itself when it is not listed.
    CString CountryNameFromCode(const CString& code) const;
    // The upper-case code of a name, or an empty text.
    CString CountryCodeFromName(const CString& name) const;

private:
    struct Entry {
        std::string lowerCode;  // cut to 4 characters, blanks removed at the end
        std::string lowerName;  // cut to 37 characters
        CString code;
        CString name;
    };
    std::vector<Entry> m_entries;
};
