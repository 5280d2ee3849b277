// CEbayOrderImport: the converter of eBay sales-record files (the file the
// eBay download writes and English Selling Manager exports).
#pragma once

#include <vector>

#include "import/OrderConverter.h"

// The Ebay* options of an import type that the converter reads.
struct CEbayImportSettings {
    bool bCustomSkuHandling = true;  // "EbayCustomSKUHandling"
    long nCustomFieldValue = 1;      // "EbayCustomFieldValue"
    bool bAddUserId = false;         // "EbayAddUserID"
    bool bUniqueOrderId = false;     // "EbayUniqueOrderID"
    bool bItemForSku = false;        // "EbayItemForSKU"
    bool bUseItemMessage = false;    // "EbayUseItemMessage"
    bool bIncludeTaxTaken = false;   // "EbayIncludeTaxTaken"
    void Load(long importTypeId);
};

class CEbayOrderImport : public COrderConverter {
public:
    CEbayOrderImport(const CString& path, CImportSettingsRecord settings);

    bool ProcessFile() override;
    long GetOrderCount() const { return m_nOrderCount; }

    // The header with the names of exported files made the sales-record names.
    static CString NormaliseHeader(const CString& header);

private:
    // The order's columns (1 to 58 at 0 to 57), then seven texts per item.
    void WriteOneOrder(std::vector<CString>& columns);
    bool WriteWholeOrder(std::vector<CString>& columns, const CString& salesNum, long& orderSeq, bool& counted);

    CString m_strPath;
    CEbayImportSettings m_settings;
    CString m_strSellerId;
    double m_dCollectedTax = 0;
    long m_nOrderCount = 0;
    long m_nRemoved = 0;
};
