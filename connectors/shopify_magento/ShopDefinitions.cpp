// The definition texts of Magento and Shopify order sources ("#" and bracketed
// fields) and the per-source Magento setting to ignore order weights.
#include "connectors/shopify_magento/ShopDefinitions.h"

#include <cstdlib>

#include "core/DefinitionFields.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"

// Turns the settings of an order source into one bracketed text and back. Read takes the fields in
// the order Write puts them, so a field added to one must go at the same place in the other. Both
// Read methods pass the days through ClampShopDays, where 0, the number of a missing field, gives
// 5 and 400 gives 360. The weight setting lives apart, in the registry under the source's number.
int ClampShopDays(int days) {
    if (days < 1) return 5;
    return days > 360 ? 360 : days;
}

void CMagentoDefinition::Read(const CString& definition) {
    // position runs on from call to call, so the order of these reads decides which field lands in
    // which member.
    int position = -2;
    m_strWebsite = GetNextField(definition, position);
    m_strFolder = GetNextField(definition, position);
    m_strUserName = GetNextField(definition, position);
    m_strApiKey = GetNextField(definition, position);
    m_nVersion = atoi(GetNextField(definition, position));
    m_nDays = ClampShopDays(atoi(GetNextField(definition, position)));
}

CString CMagentoDefinition::Write() const {
    CString text;
    // %ld takes a long from the variable arguments, hence the casts of the int members.
    text.Format("#%s%s%s%s[%ld][%ld]", EncloseField(m_strWebsite), EncloseField(m_strFolder),
                EncloseField(m_strUserName), EncloseField(m_strApiKey), (long)m_nVersion, (long)m_nDays);
    return text;
}

void CShopifyDefinition::Read(const CString& definition) {
    int position = -2;
    m_strShopName = GetNextField(definition, position);
    m_strApiKey = GetNextField(definition, position);
    m_strPassword = GetNextField(definition, position);
    m_nDays = ClampShopDays(atoi(GetNextField(definition, position)));
}

CString CShopifyDefinition::Write() const {
    CString text;
    text.Format("#%s%s%s[%ld]", EncloseField(m_strShopName), EncloseField(m_strApiKey), EncloseField(m_strPassword),
                (long)m_nDays);
    return text;
}

bool ReadMagentoIgnoreWeights(long sourceNumber) {
    return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", NumberedName("NANativeIgnoreWeights", sourceNumber, 0),
                                  0) != 0;
}

void WriteMagentoIgnoreWeights(long sourceNumber, bool ignore) {
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", NumberedName("NANativeIgnoreWeights", sourceNumber, 0),
                            ignore ? 1 : 0);
}
