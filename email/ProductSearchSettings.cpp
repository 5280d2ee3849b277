// The product search of a mailing list ("\Product_Wild"): people who bought,
// or did not buy, products whose reference or name matches a term.
#include "email/ProductSearchSettings.h"

#include "core/RegistryKey.h"
#include "platform/odbc/Database.h"

// The search is kept as four values under one section, and the names and number codes used for
// reading and writing must match, or a saved search would not come back. After loading,
// GetCondition turns the values into a single SQL comparison.
void CProductSearchSettings::LoadSettings() {
    CRegistryKey reg;
    const char* s = PRODUCT_SEARCH_SECTION;
    m_strTerm = reg.ReadString(REG_PRODUCT_MAILING_LISTS, s, "Term", "");
    m_bExclude = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, s, "Exclude", 0) == 1;
    m_nSearchBy = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, s, "Reference", 0);
    m_nMatch = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, s, "Type", 0);
}

void CProductSearchSettings::WriteSettings() const {
    CRegistryKey reg;
    const char* s = PRODUCT_SEARCH_SECTION;
    reg.WriteString(REG_PRODUCT_MAILING_LISTS, s, "Term", m_strTerm);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Exclude", m_bExclude ? 1 : 0);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Reference", m_nSearchBy);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Type", m_nMatch);
}

CString CProductSearchSettings::GetCondition(const CDatabase& db, bool& exclude) {
    // Trimming changes the member itself, so a later WriteSettings stores the trimmed term.
    // Trailing blanks stay and take part in the match.
    m_strTerm.TrimLeft();
    if (m_strTerm.IsEmpty()) return "";
    exclude = m_bExclude != 0;
    const CString column = m_nSearchBy == 1 ? "sItemTitle" : "sSKU";
    // Searching by name for AB with PRODUCT_MATCH_STARTS gives a like on sItemTitle with the
    // pattern AB%. The wildcards are added before quoting so that they end up inside the literal.
    switch (m_nMatch) {
    case PRODUCT_MATCH_CONTAINS: return column + " like " + db.QuoteText("%" + m_strTerm + "%");
    case PRODUCT_MATCH_STARTS: return column + " like " + db.QuoteText(m_strTerm + "%");
    case PRODUCT_MATCH_EQUALS: return column + " = " + db.QuoteText(m_strTerm);
    case PRODUCT_MATCH_ENDS: return column + " like " + db.QuoteText("%" + m_strTerm);
    default: return "";
    }
}
