// CAmazonSCOptions: reads and writes the Seller Central options in "\TVLO".
#include "connectors/amazon/AmazonSCOptions.h"

#include "core/NumberFormat.h"
#include "core/RegistryKey.h"

namespace {
// Loads and saves the personal-data options under names numbered by import type, and the
// cancelled-stock switch under one plain name. Load and Save must use the same names and defaults.
const char kTvlo[] = "\\TVLO";
}  // namespace

void CAmazonSCOptions::Load(long typeId) {
    CRegistryKey reg;
    bRetrievePII = reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, NumberedName("AmazonRetrievePII", typeId, 0), false);
    strPIIFileLocation = reg.ReadString(REG_PRODUCT_TVLO, kTvlo, NumberedName("AmazonPIIFileLocation", typeId, 0), "");
    // The type id plays no part here, so saving one type changes this switch for all of them.
    bCancelBackInStock = reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "AmazonCancelBackInStock", false);
}

void CAmazonSCOptions::Save(long typeId) const {
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, NumberedName("AmazonRetrievePII", typeId, 0), bRetrievePII);
    reg.WriteString(REG_PRODUCT_TVLO, kTvlo, NumberedName("AmazonPIIFileLocation", typeId, 0), strPIIFileLocation);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, "AmazonCancelBackInStock", bCancelBackInStock);
}
