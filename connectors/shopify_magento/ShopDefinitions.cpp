// The definition texts of Magento and Shopify order sources ("#" and bracketed
// fields) and the per-source Magento setting to ignore order weights.
#include "connectors/shopify_magento/ShopDefinitions.h"

#include <cstdlib>

#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"

int ClampShopDays(int days) {
    if (days < 1) return 5;
    return days > 360 ? 360 : days;
}

void CMagentoDefinition::Read(const CString& definition) {
    int position = -2;
    m_strWebsite = GetNextDelimited(definition, position);
    m_strFolder = GetNextDelimited(definition, position);
    m_strUserName = GetNextDelimited(definition, position);
    m_strApiKey = GetNextDelimited(definition, position);
    m_nVersion = atoi(GetNextDelimited(definition, position));
    m_nDays = ClampShopDays(atoi(GetNextDelimited(definition, position)));
}

CString CMagentoDefinition::Write() const {
    CString text;
    text.Format("#[%s][%s][%s][%s][%ld][%ld]", m_strWebsite, m_strFolder, m_strUserName, m_strApiKey, (long)m_nVersion,
                (long)m_nDays);
    return text;
}

void CShopifyDefinition::Read(const CString& definition) {
    int position = -2;
    m_strShopName = GetNextDelimited(definition, position);
    m_strApiKey = GetNextDelimited(definition, position);
    m_strPassword = GetNextDelimited(definition, position);
    m_nDays = ClampShopDays(atoi(GetNextDelimited(definition, position)));
}

CString CShopifyDefinition::Write() const {
    CString text;
    text.Format("#[%s][%s][%s][%ld]", m_strShopName, m_strApiKey, m_strPassword, (long)m_nDays);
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
