// The mailing list's "Location Search" choices: their settings and condition.
#include "views/LocationWildcardSettings.h"

#include "core/RegistryKey.h"
#include "database/SqlQuoting.h"

namespace {
const char kSection[] = "\\Location_Wild";
// The header's enum values index these arrays, so their order must match: SEARCH_TOWN is 2 and
// picks "sAddress3" here and "Town:" below.
const char* const kColumns[] = {"sPostCode", "sCountry", "sAddress3", "sCounty"};
const char* const kCaptions[] = {"Postcode:", "Country:", "Town:", "County:"};
const char* const kComparisons[] = {"Contains", "Starts With", "Equals", "Ends With"};

// A value outside the range becomes the first choice, not the nearest one: Clamp(9, 4) is 0. This
// keeps a stale registry number from indexing past the arrays.
int Clamp(int value, int count) { return value >= 0 && value < count ? value : 0; }
}  // namespace

const char* CLocationWildcardSettings::GetTermCaption(int searchBy) {
    return kCaptions[Clamp(searchBy, SEARCH_COLUMNS)];
}

const char* CLocationWildcardSettings::GetComparisonText(int comparison) {
    return kComparisons[Clamp(comparison, COMPARISONS)];
}

const char* CLocationWildcardSettings::GetColumn(int searchBy) { return kColumns[Clamp(searchBy, SEARCH_COLUMNS)]; }

// With nothing stored, the defaults equal the state that Reset sets.
void CLocationWildcardSettings::LoadSettings() {
    CRegistryKey reg;
    const int code = REG_PRODUCT_MAILING_LISTS;
    m_strTerm = reg.ReadString(code, kSection, "Term", "");
    m_bExclude = reg.ReadBool(code, kSection, "Exclude", false);
    m_nSearchBy = Clamp(reg.ReadInt(code, kSection, "Reference", 0), SEARCH_COLUMNS);
    m_nComparison = Clamp(reg.ReadInt(code, kSection, "Type", 0), COMPARISONS);
}

void CLocationWildcardSettings::SaveSettings() const {
    CRegistryKey reg;
    const int code = REG_PRODUCT_MAILING_LISTS;
    reg.WriteString(code, kSection, "Term", m_strTerm);
    reg.WriteBool(code, kSection, "Exclude", m_bExclude);
    reg.WriteInt(code, kSection, "Reference", m_nSearchBy);
    reg.WriteInt(code, kSection, "Type", m_nComparison);
}

void CLocationWildcardSettings::Reset() {
    m_strTerm.Empty();
    m_bExclude = false;
    m_nSearchBy = SEARCH_POSTCODE;
    m_nComparison = COMPARE_CONTAINS;
}

// The result is true on every path, so callers must test the condition for being empty. The
// exclusion is not part of the condition; it is handed back for the caller to apply, and with an
// empty term exclude keeps the value it came in with.
bool CLocationWildcardSettings::BuildCondition(CString& condition, bool& exclude) const {
    condition.Empty();
    CString term = m_strTerm;
    // Only leading spaces are dropped; trailing ones stay part of the comparison.
    term.TrimLeft(' ');
    if (term.IsEmpty()) return true;
    exclude = m_bExclude;
    const CString column = GetColumn(m_nSearchBy);
    const int comparison = Clamp(m_nComparison, COMPARISONS);
    // "=" knows no pattern, so "%" and "_" are ordinary characters here.
    if (comparison == COMPARE_EQUALS) {
        condition = column + " = '" + EscapeSqlQuotes(term) + "'";
        return true;
    }
    // A typed "[" would open a character class of the pattern.
    CString pattern = term;
    pattern.Replace("[", "[[]");
    // "LS1" becomes "%LS1%" for Contains, "LS1%" for Starts With and "%LS1" for Ends With.
    if (comparison == COMPARE_CONTAINS || comparison == COMPARE_ENDS_WITH) pattern = "%" + pattern;
    if (comparison == COMPARE_CONTAINS || comparison == COMPARE_STARTS_WITH) pattern += "%";
    condition = column + " like '" + EscapeSqlQuotes(pattern) + "'";
    return true;
}
