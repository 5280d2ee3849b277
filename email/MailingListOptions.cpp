// The options of the mailing-list export ("\AdditionalOptions"): file naming
// and writing, the field that makes a person unique, dummy e-mail values.
#include "email/MailingListOptions.h"

#include "core/RegistryKey.h"
#include "platform/odbc/Database.h"

namespace {
struct UniqueFieldChoice {
    const char* caption;
    const char* column;
    const char* altCaption;
    const char* altColumn;
};
const UniqueFieldChoice kUniqueFields[6] = {
    {"Email Address", "sEmail", "", ""},
    {"Postcode/Zip Code", "sPostCode", "", ""},
    {"Name", "Name", "", ""},
    {"Order Number", "sSalesNum", "", ""},
    {"Email Address", "sEmail", "Postcode/Zip Code", "sPostCode"},
    {"Email Address", "sEmail", "Order Number", "sSalesNum"},
};
const char* const kDummyNames[3] = {"Dummy Value", "Dummy Value2", "Dummy Value3"};

bool ReadFlag(CRegistryKey& reg, const char* name, bool defaultValue) {
    return reg.ReadInt(REG_PRODUCT_MAILING_LISTS, MAILING_LIST_OPTIONS_SECTION, name, defaultValue ? 1 : 0) == 1;
}
}  // namespace

void CMailingListOptions::LoadSettings() {
    CRegistryKey reg;
    const char* s = MAILING_LIST_OPTIONS_SECTION;
    m_nAppend = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, s, "Apoend to file", 0);
    m_bIncludeDate = ReadFlag(reg, "Include Date", false);
    m_bIncludeSite = ReadFlag(reg, "Include Site", false);
    m_bIncludeHeader = ReadFlag(reg, "Include Header", true);
    m_nUniqueField = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, s, "Unique Field", 0);
    m_bUseDummy = ReadFlag(reg, "Use Dummy", false);
    for (int i = 0; i < 3; ++i) m_strDummy[i] = reg.ReadString(REG_PRODUCT_MAILING_LISTS, s, kDummyNames[i], "");
    m_bOnlyDummyOrBlank = ReadFlag(reg, "Ony Dummy Or Blank", false);
}

void CMailingListOptions::WriteSettings() const {
    CRegistryKey reg;
    const char* s = MAILING_LIST_OPTIONS_SECTION;
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Apoend to file", m_nAppend);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Include Date", m_bIncludeDate ? 1 : 0);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Include Site", m_bIncludeSite ? 1 : 0);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Include Header", m_bIncludeHeader ? 1 : 0);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Unique Field", m_nUniqueField);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Use Dummy", m_bUseDummy ? 1 : 0);
    for (int i = 0; i < 3; ++i) reg.WriteString(REG_PRODUCT_MAILING_LISTS, s, kDummyNames[i], m_strDummy[i]);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Ony Dummy Or Blank", m_bOnlyDummyOrBlank ? 1 : 0);
}

void CMailingListOptions::GetUniqueFieldTexts(CString& caption, CString& altCaption, CString dummies[3]) const {
    const UniqueFieldChoice& f = kUniqueFields[UniqueField()];
    caption = f.caption;
    altCaption = f.altCaption;
    const bool fallback = *f.altColumn != 0;
    for (int i = 0; i < 3; ++i) dummies[i] = fallback ? m_strDummy[i] : CString();
}

MailingListKeyRule CMailingListOptions::GetUniqueKeyRule() const {
    MailingListKeyRule rule;
    CString dummies[3];
    GetUniqueFieldTexts(rule.field, rule.altField, dummies);
    for (int i = 0; i < 3; ++i) rule.dummies[i] = m_bUseDummy ? dummies[i] : CString();
    return rule;
}

CString CMailingListOptions::DummyLiterals(const CDatabase& db) const {
    CString list;
    for (const CString& d : m_strDummy) {
        if (d.IsEmpty()) continue;
        if (!list.IsEmpty()) list += ", ";
        list += db.QuoteText(d);
    }
    return list;
}

bool CMailingListOptions::GetUniqueFieldColumns(const CDatabase& db, CString& column, CString& altColumn,
                                                CString& dummyList) const {
    const UniqueFieldChoice& f = kUniqueFields[UniqueField()];
    column = f.column;
    altColumn = f.altColumn;
    dummyList.Empty();
    if (altColumn.IsEmpty()) return false;
    if (m_bUseDummy) dummyList = DummyLiterals(db);
    return true;
}

bool CMailingListOptions::GetEmailCondition(const CDatabase& db, CString& condition) const {
    condition.Empty();
    if (!m_bOnlyDummyOrBlank) return false;
    CString values = "''";
    if (m_bUseDummy) {
        const CString dummies = DummyLiterals(db);
        if (!dummies.IsEmpty()) values += ", " + dummies;
    }
    condition = "(sEmail Is Null OR Trim(sEmail) In (" + values + "))";
    return true;
}

void CMailingListOptions::FillExportOptions(MailingListExportOptions& options) const {
    options.append = m_nAppend == 1;
    options.includeHeader = m_bIncludeHeader != 0;
    options.includeSiteName = m_bIncludeSite != 0;
    options.includeTime = m_bIncludeDate != 0;
}
