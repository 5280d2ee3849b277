// The product search of a mailing list ("\Product_Wild"): people who bought,
// or did not buy, products whose reference or name matches a term.
#pragma once

#include "platform/CString.h"

class CDatabase;

#define PRODUCT_SEARCH_SECTION "\\Product_Wild"

enum : int { PRODUCT_MATCH_CONTAINS = 0, PRODUCT_MATCH_STARTS = 1, PRODUCT_MATCH_EQUALS = 2, PRODUCT_MATCH_ENDS = 3 };

class CProductSearchSettings {
public:
    void LoadSettings();
    void WriteSettings() const;
    // The condition on sSKU (by reference) or sItemTitle (by name); empty when
    // the term, leading blanks removed, is empty. The term reaches the SQL
    // only as a literal of db's dialect; "%" and "_" in it stay wildcards.
    // exclude is set only with a condition.
    CString GetCondition(const CDatabase& db, bool& exclude);

    CString m_strTerm;
    int m_bExclude = FALSE;
    int m_nSearchBy = 0;  // 0 reference, 1 name
    int m_nMatch = -1;    // -1 before the settings are read
};
