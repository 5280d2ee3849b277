// Reading and writing the Bigcommerce/Interspire options of an import type.
#include "connectors/shopfiles/InterspireOptionsSettings.h"

#include "core/TypeSettings.h"

void CInterspireOptionsSettings::Load(long id) {
    CTypeSettings v(id);
    LoadTaxSplit(v, "Interspire");
}

void CInterspireOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    SaveTaxSplit(v, "Interspire");
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "SettingsUpgraded10", true);
}
