// The tax-split options of a Bigcommerce/Interspire import type ("\TVLO",
// each name numbered by the type id), read by its converter.
#pragma once

#include "core/TaxSplitSettings.h"
#include "platform/CString.h"

// The tax split under "Interspire".
struct CInterspireOptionsSettings : CTaxSplitSettings {
    void Load(long importTypeId);
    // Also marks the settings of source 10 as upgraded ("SettingsUpgraded10").
    void Save(long importTypeId) const;
};
