// Reading and writing the tax-split values of an import type.
#include "core/TaxSplitSettings.h"

#include "core/TypeSettings.h"

void CTaxSplitSettings::LoadTaxSplit(CTypeSettings& v, const char* prefix) {
    const CString p(prefix);
    bDontSplitVat = v.Bool(p + "DontSplitVat", false);
    strDontSplitVatLocations = v.Text(p + "DontSplitVatLocations", TVLO_DEFAULT_DONT_SPLIT_LOCATIONS);
    strVatCountryCodes = v.Text(p + "VatCountryCodes", TVLO_DEFAULT_VAT_COUNTRY_CODES);
    bSplitVat = v.Bool(p + "SplitVAT", false);
}

void CTaxSplitSettings::SaveTaxSplit(CTypeSettings& v, const char* prefix) const {
    const CString p(prefix);
    v.Put(p + "DontSplitVat", bDontSplitVat);
    v.Put(p + "DontSplitVatLocations", strDontSplitVatLocations);
    v.Put(p + "VatCountryCodes", strVatCountryCodes);
    v.Put(p + "SplitVAT", bSplitVat);
}
