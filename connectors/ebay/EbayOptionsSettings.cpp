// Reading and writing the eBay and CubeCart options of an import type.
#include "connectors/ebay/EbayOptionsSettings.h"

#include "core/RegistryKey.h"
#include "core/TypeSettings.h"

// Loads and saves the eBay and CubeCart options of one import type through CTypeSettings, which is
// opened with the type's id. Each Load and Save pair also passes its shop's prefix to the
// inherited tax split, which keeps the two shops' splits apart. A Load replaces every option
// member, so edits not yet saved are lost.
void CEbayOptionsSettings::Load(long id) {
    CTypeSettings v(id);
    LoadTaxSplit(v, "Ebay");
    // The fallbacks here repeat the member initialisers in the header. Change both together, or a
    // type with nothing stored would load differently from a newly constructed object.
    bCustomSkuHandling = v.Bool("EbayCustomSKUHandling", true);
    nCustomFieldValue = v.Int("EbayCustomFieldValue", 1);
    bAddUserId = v.Bool("EbayAddUserID", false);
    bUniqueOrderId = v.Bool("EbayUniqueOrderID", false);
    bUseItemMessage = v.Bool("EbayUseItemMessage", false);
    bStoreCurrency = v.Bool("EbayStoreCurrency", false);
    bItemForSku = v.Bool("EbayItemForSKU", false);
    nNoUnshippedOrders = v.Int("EbayNoUnshippedOrders", 0);
    nStoreCurrencyId = v.Int("EbayStoreCurrencyID", 10);
    bCheckQuotes = v.Bool("EbayCheckQuotes", false);
    nCustomSkuToUse = v.Int("EbayCustomSKUToUse", 0);
    bSellerNotes = v.Bool("EbaySellerNotes", true);
    nSellerNotesLocation = v.Int("EbaySellerNotesLocation", 0);
    nSellerNotesCustomField = v.Int("EbaySellerNotesCustomField", 20);
    bMapFromUtf8 = v.Bool("EbayMapFromUTF8", false);
    bIncludeTaxTaken = v.Bool("EbayIncludeTaxTaken", true);
}

// Writes every option, including those still at their default, so a later change of a default does
// not reach types that were saved before.
void CEbayOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    SaveTaxSplit(v, "Ebay");
    // These names must match the ones in Load letter for letter; a mismatch would show up only as
    // an option that falls back to its default.
    v.Put("EbayCustomSKUHandling", bCustomSkuHandling);
    v.Put("EbayCustomFieldValue", nCustomFieldValue);
    v.Put("EbayCustomSKUToUse", nCustomSkuToUse);
    v.Put("EbayAddUserID", bAddUserId);
    v.Put("EbayUniqueOrderID", bUniqueOrderId);
    v.Put("EbayUseItemMessage", bUseItemMessage);
    v.Put("EbayStoreCurrency", bStoreCurrency);
    v.Put("EbayItemForSKU", bItemForSku);
    v.Put("EbayNoUnshippedOrders", nNoUnshippedOrders);
    v.Put("EbayCheckQuotes", bCheckQuotes);
    v.Put("EbayStoreCurrencyID", nStoreCurrencyId);
    v.Put("EbaySellerNotes", bSellerNotes);
    v.Put("EbaySellerNotesLocation", nSellerNotesLocation);
    v.Put("EbaySellerNotesCustomField", nSellerNotesCustomField);
    // The marker of the shops' options takes number 0, whatever the type.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "SettingsUpgraded0", true);
    v.Put("EbayMapFromUTF8", bMapFromUtf8);
    v.Put("EbayIncludeTaxTaken", bIncludeTaxTaken);
}

void CCubeCartOptionsSettings::Load(long id) {
    CTypeSettings v(id);
    // The prefix must be the same here and in Save.
    LoadTaxSplit(v, "CubeCart");
    bQtyAdjust = v.Bool("CubeCartQtyAdjust", false);
}

void CCubeCartOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    SaveTaxSplit(v, "CubeCart");
    v.Put("CubeCartQtyAdjust", bQtyAdjust);
}
