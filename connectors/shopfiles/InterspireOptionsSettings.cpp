// Reading and writing the Bigcommerce/Interspire options of an import type.
#include "connectors/shopfiles/InterspireOptionsSettings.h"

#include "core/TypeSettings.h"

void CInterspireOptionsSettings::Load(long id) {
    CTypeSettings v(id);
    bDontSplitVat = v.Bool("InterspireDontSplitVat", false);
    strDontSplitVatLocations = v.Text("InterspireDontSplitVatLocations", TVLO_DEFAULT_DONT_SPLIT_LOCATIONS);
    strVatCountryCodes = v.Text("InterspireVatCountryCodes", TVLO_DEFAULT_VAT_COUNTRY_CODES);
    bSplitVat = v.Bool("InterspireSplitVAT", false);
}

void CInterspireOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    v.Put("InterspireSplitVAT", bSplitVat);
    v.Put("InterspireVatCountryCodes", strVatCountryCodes);
    v.Put("InterspireDontSplitVat", bDontSplitVat);
    v.Put("InterspireDontSplitVatLocations", strDontSplitVatLocations);
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "SettingsUpgraded10", true);
}
