// The choices of the mailing list's "Location Search" page: one address
// column compared with a typed term, kept in the registry, as one condition.
#pragma once

#include "platform/CString.h"

class CLocationWildcardSettings {
public:
    enum { SEARCH_POSTCODE, SEARCH_COUNTRY, SEARCH_TOWN, SEARCH_COUNTY, SEARCH_COLUMNS };
    enum { COMPARE_CONTAINS, COMPARE_STARTS_WITH, COMPARE_EQUALS, COMPARE_ENDS_WITH, COMPARISONS };

    CLocationWildcardSettings() { LoadSettings(); }

    void LoadSettings();
    void SaveSettings() const;
    // Empty term, include, postcode, "Contains".
    void Reset();
    // The condition on the chosen column; empty when the term is empty or
    // only spaces. "%" and "_" in the term stay wildcards; "[" is matched as
    // itself.
    bool BuildCondition(CString& condition, bool& exclude) const;

    static const char* GetTermCaption(int searchBy);
    static const char* GetComparisonText(int comparison);
    static const char* GetColumn(int searchBy);

    CString m_strTerm;
    bool m_bExclude = false;
    int m_nSearchBy = SEARCH_POSTCODE;
    int m_nComparison = COMPARE_CONTAINS;
};
