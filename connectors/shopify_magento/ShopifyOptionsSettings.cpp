// Reading and writing the options of a Shopify import type.
#include "connectors/shopify_magento/ShopifyOptionsSettings.h"

#include "connectors/shopify_magento/ShopifySite.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "core/TypeSettings.h"

namespace {
// The index is the tracking row that Load fills, and the placeholders in the links are kept as
// plain text here.
const char* const kBuiltInCouriers[2][2] = {
    {"RoyalMail", "http://www.royalmail.com/portal/rm/track?trackNumber=[%TRACKING_ID%]"},
    {"Evri", "https://www.evri.com/track#/parcel/[%TRACKING_ID%]?postcode=[%DEL_POSTCODE%]"},
};
}  // namespace

void CShopifyOptionsSettings::Load(long id) {
    CTypeSettings v(id);
    LoadTaxSplit(v, "NANative");
    bFixupTotals = v.Bool("NANativeFixupTotals", true);
    bUnshippedOnly = v.Bool("ShopifyUnshipped", false);
    bUseActualGrandTotal = v.Bool("NANativeUseActualGrandTotal", true);
    bShippingIncludesTax = v.Bool("ShopifyShippingIncludesTax", false);
    CRegistryKey reg;
    const char* section = TVLO_SHOPIFY_SETTINGS_SECTION;
    nCustomValue = reg.ReadInt(REG_PRODUCT_TVLO, section, "ShopifyCustomValue", 1);
    nTagType = reg.ReadInt(REG_PRODUCT_TVLO, section, "ShopifyTagType", 0);
    // Read before it is set below: only the load that finds no mark passes the built-in couriers
    // as defaults. Load does not write the rows themselves; they are stored when SaveCommonValues
    // runs.
    const bool offered = reg.ReadBool(REG_PRODUCT_TVLO, section, "TrackingSet", false);
    if (!offered) reg.WriteBool(REG_PRODUCT_TVLO, section, "TrackingSet", true);
    for (int n = 0; n < kTrackingRows; ++n) {
        // The bound of 2 also keeps the index inside kBuiltInCouriers. On a first load, row 1
        // defaults to Evri and row 2 to an empty text.
        const bool builtIn = !offered && n < 2;
        strCourierName[n] = reg.ReadString(REG_PRODUCT_TVLO, section, AppendNumber("CourierName", n),
                                           builtIn ? kBuiltInCouriers[n][0] : "");
        strTrackLink[n] = reg.ReadString(REG_PRODUCT_TVLO, section, AppendNumber("CourierTrackLink", n),
                                         builtIn ? kBuiltInCouriers[n][1] : "");
    }
    // Kept per import type, although SaveCommonValues writes it and SaveTypeValues does not.
    strFulfilType = v.Text("ShopifyFulfilType", "open");
}

// The keys must stay the same as in Load, and so must the "NANative" prefix of the tax split.
void CShopifyOptionsSettings::SaveTypeValues(long id) const {
    CTypeSettings v(id);
    SaveTaxSplit(v, "NANative");
    v.Put("NANativeFixupTotals", bFixupTotals);
    v.Put("ShopifyUnshipped", bUnshippedOnly);
    v.Put("NANativeUseActualGrandTotal", bUseActualGrandTotal);
    v.Put("ShopifyShippingIncludesTax", bShippingIncludesTax);
}

// The tracking rows and tag settings go to one section shared by the import types; the id serves
// the fulfil type alone. Empty rows are written too, so that clearing a courier replaces its
// stored text.
void CShopifyOptionsSettings::SaveCommonValues(long id) const {
    CRegistryKey reg;
    const char* section = TVLO_SHOPIFY_SETTINGS_SECTION;
    for (int n = 0; n < kTrackingRows; ++n) {
        reg.WriteString(REG_PRODUCT_TVLO, section, AppendNumber("CourierName", n), strCourierName[n]);
        reg.WriteString(REG_PRODUCT_TVLO, section, AppendNumber("CourierTrackLink", n), strTrackLink[n]);
    }
    reg.WriteInt(REG_PRODUCT_TVLO, section, "ShopifyCustomValue", nCustomValue);
    reg.WriteInt(REG_PRODUCT_TVLO, section, "ShopifyTagType", nTagType);
    CTypeSettings(id).Put("ShopifyFulfilType", strFulfilType);
}
