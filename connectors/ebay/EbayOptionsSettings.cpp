// Reading and writing the eBay and CubeCart options of an import type.
#include "connectors/ebay/EbayOptionsSettings.h"

#include "core/RegistryKey.h"
#include "core/TypeSettings.h"

void CEbayOptionsSettings::Load(long id) {
    CTypeSettings v(id);
    bDontSplitVat = v.Bool("EbayDontSplitVat", false);
    strDontSplitVatLocations = v.Text("EbayDontSplitVatLocations", TVLO_DEFAULT_DONT_SPLIT_LOCATIONS);
    strVatCountryCodes = v.Text("EbayVatCountryCodes", TVLO_DEFAULT_VAT_COUNTRY_CODES);
    bSplitVat = v.Bool("EbaySplitVAT", false);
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

void CEbayOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    v.Put("EbayDontSplitVat", bDontSplitVat);
    v.Put("EbayDontSplitVatLocations", strDontSplitVatLocations);
    v.Put("EbayVatCountryCodes", strVatCountryCodes);
    v.Put("EbaySplitVAT", bSplitVat);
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
    bDontSplitVat = v.Bool("CubeCartDontSplitVat", false);
    strDontSplitVatLocations = v.Text("CubeCartDontSplitVatLocations", TVLO_DEFAULT_DONT_SPLIT_LOCATIONS);
    strVatCountryCodes = v.Text("CubeCartVatCountryCodes", TVLO_DEFAULT_VAT_COUNTRY_CODES);
    bSplitVat = v.Bool("CubeCartSplitVAT", false);
    bQtyAdjust = v.Bool("CubeCartQtyAdjust", false);
}

void CCubeCartOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    v.Put("CubeCartDontSplitVat", bDontSplitVat);
    v.Put("CubeCartDontSplitVatLocations", strDontSplitVatLocations);
    v.Put("CubeCartVatCountryCodes", strVatCountryCodes);
    v.Put("CubeCartSplitVAT", bSplitVat);
    v.Put("CubeCartQtyAdjust", bQtyAdjust);
}
