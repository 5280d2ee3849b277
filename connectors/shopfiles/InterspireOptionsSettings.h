// The tax-split options of a Bigcommerce/Interspire import type ("\TVLO",
// each name numbered by the type id), read by its converter.
#pragma once

#include "core/TaxSplitDefaults.h"
#include "platform/CString.h"

struct CInterspireOptionsSettings {
    bool bSplitVat = false;                                                // "InterspireSplitVAT"
    CString strVatCountryCodes = TVLO_DEFAULT_VAT_COUNTRY_CODES;           // "InterspireVatCountryCodes"
    bool bDontSplitVat = false;                                            // "InterspireDontSplitVat"
    CString strDontSplitVatLocations = TVLO_DEFAULT_DONT_SPLIT_LOCATIONS;  // "InterspireDontSplitVatLocations"

    void Load(long importTypeId);
    // Also marks the settings of source 10 as upgraded ("SettingsUpgraded10").
    void Save(long importTypeId) const;
};
