// CTaxSplitSettings: the four tax-split values a shop's import type keeps
// under its own prefix ("\TVLO", each name numbered by the type id).
#pragma once

#include "core/TaxSplitDefaults.h"
#include "platform/CString.h"

class CTypeSettings;

struct CTaxSplitSettings {
    bool bDontSplitVat = false;                                            // prefix + "DontSplitVat"
    CString strDontSplitVatLocations = TVLO_DEFAULT_DONT_SPLIT_LOCATIONS;  // prefix + "DontSplitVatLocations"
    CString strVatCountryCodes = TVLO_DEFAULT_VAT_COUNTRY_CODES;           // prefix + "VatCountryCodes"
    bool bSplitVat = false;                                                // prefix + "SplitVAT"

    void LoadTaxSplit(CTypeSettings& values, const char* prefix);
    void SaveTaxSplit(CTypeSettings& values, const char* prefix) const;
};
