// The import options of the eBay connector's import types, eBay's and CubeCart's ("\TVLO",
// each name numbered by the type id).
#pragma once

#include "core/TaxSplitSettings.h"
#include "platform/CString.h"

// The tax split under "Ebay".
struct CEbayOptionsSettings : CTaxSplitSettings {
    bool bCustomSkuHandling = true;    // "EbayCustomSKUHandling"
    int nCustomFieldValue = 1;         // "EbayCustomFieldValue", 1 to 50
    bool bAddUserId = false;           // "EbayAddUserID"
    bool bUniqueOrderId = false;       // "EbayUniqueOrderID"
    bool bUseItemMessage = false;      // "EbayUseItemMessage"
    bool bStoreCurrency = false;       // "EbayStoreCurrency"
    bool bItemForSku = false;          // "EbayItemForSKU"
    int nNoUnshippedOrders = 0;        // "EbayNoUnshippedOrders": 1 unshipped only
    int nStoreCurrencyId = 10;         // "EbayStoreCurrencyID", 1 to 50
    bool bCheckQuotes = false;         // "EbayCheckQuotes"
    int nCustomSkuToUse = 0;           // "EbayCustomSKUToUse": 1 the variation's
    bool bSellerNotes = true;          // "EbaySellerNotes"
    int nSellerNotesLocation = 0;      // "EbaySellerNotesLocation": 1 custom field
    int nSellerNotesCustomField = 20;  // "EbaySellerNotesCustomField", 1 to 50
    bool bMapFromUtf8 = false;         // "EbayMapFromUTF8"
    bool bIncludeTaxTaken = true;      // "EbayIncludeTaxTaken"

    void Load(long importTypeId);
    // Also marks the settings as upgraded ("SettingsUpgraded0").
    void Save(long importTypeId) const;
};

// The CubeCart options of an import type, read by the native import of CubeCart files; the tax split
// under "CubeCart".
struct CCubeCartOptionsSettings : CTaxSplitSettings {
    bool bQtyAdjust = false;  // "CubeCartQtyAdjust"

    void Load(long importTypeId);
    void Save(long importTypeId) const;
};
