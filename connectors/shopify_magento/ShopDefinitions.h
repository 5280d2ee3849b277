// The definition texts of Magento and Shopify order sources ("#" and bracketed
// fields, a "]" inside a field written twice) and the per-source Magento setting to ignore order weights.
#pragma once

#include "platform/CString.h"

struct CMagentoDefinition {
    CString m_strWebsite;
    CString m_strFolder;
    CString m_strUserName;
    CString m_strApiKey;
    // 0 "Magento 1.X", 1 "Magento 2.0", 2 "Magento 2.1".
    int m_nVersion = 0;
    int m_nDays = 5;

    // Missing fields are empty or 0; the days are held to 1..360 (below 1: 5).
    // A text stored without "]]" reads as it always did.
    void Read(const CString& definition);
    // "#[%s][%s][%s][%s][%ld][%ld]".
    CString Write() const;
};

struct CShopifyDefinition {
    CString m_strShopName;
    CString m_strApiKey;
    CString m_strPassword;
    int m_nDays = 5;

    void Read(const CString& definition);
    // "#[%s][%s][%s][%ld]".
    CString Write() const;
};

// Days of a stored definition as the pages take them: below 1 gives 5, above 360 gives 360.
int ClampShopDays(int days);

// "NANativeIgnoreWeights" with the source's number (none for 0), in "\TVLO".
bool ReadMagentoIgnoreWeights(long sourceNumber);
void WriteMagentoIgnoreWeights(long sourceNumber, bool ignore);
