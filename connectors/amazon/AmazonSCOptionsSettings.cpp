// Reading and writing the Seller Central import options.
#include "connectors/amazon/AmazonSCOptionsSettings.h"

#include "core/RegistryKey.h"
#include "core/TypeSettings.h"

// Moves the options between the members and the settings, with CTypeSettings handling those that
// belong to the type id.
void CAmazonSCOptionsSettings::Load(long id) {
    CTypeSettings v(id);
    bRetrievePii = v.Bool("AmazonRetrievePII", false);
    strPiiFolder = v.Text("AmazonPIIFileLocation", "");
    bCancelBackInStock = CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonCancelBackInStock", false);
}

void CAmazonSCOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    v.Put("AmazonRetrievePII", bRetrievePii);
    v.Put("AmazonPIIFileLocation", strPiiFolder);
    // Written directly under its plain name, as this value is shared by all types.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonCancelBackInStock", bCancelBackInStock);
}
