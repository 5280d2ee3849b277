// The options of a Shopify import type: tax split and order totals ("NA"
// values numbered by the type id), the orders fetched, where order tags go,
// and the couriers' tracking links of the shipping update ("\Shopify").
#pragma once

#include "core/TaxSplitSettings.h"
#include "platform/CString.h"

// The tax split under "NANative".
struct CShopifyOptionsSettings : CTaxSplitSettings {
    static constexpr int kTrackingRows = 10;
    bool bFixupTotals = true;               // "NANativeFixupTotals"
    bool bUnshippedOnly = false;            // "ShopifyUnshipped"
    bool bUseActualGrandTotal = true;       // "NANativeUseActualGrandTotal"
    bool bShippingIncludesTax = false;      // "ShopifyShippingIncludesTax"
    CString strFulfilType = "open";         // "ShopifyFulfilType"
    int nCustomValue = 1;                   // "ShopifyCustomValue", 1 to 50
    int nTagType = 0;                       // "ShopifyTagType": 1 custom field
    CString strCourierName[kTrackingRows];  // "CourierName" + row
    CString strTrackLink[kTrackingRows];    // "CourierTrackLink" + row

    // The first load on a computer offers the built-in tracking rows and marks them offered ("TrackingSet").
    void Load(long importTypeId);
    // The tax and total values of the type.
    void SaveTypeValues(long importTypeId) const;
    // The ten tracking rows as they stand, the tag settings and the fulfil type.
    void SaveCommonValues(long importTypeId) const;
};
