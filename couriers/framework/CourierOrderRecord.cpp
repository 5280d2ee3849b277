// The order record a courier renders its setting texts with.
#include "couriers/framework/CourierOrderRecord.h"

#include "core/MainWindowGlobals.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "printing/OrderFieldValues.h"

bool LoadCourierOrderRecord(long orderSeq, COrderRecord& record, CDatabaseConnection* connection) {
    CRegistryKey reg;
    const bool pricesIncludeTax = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherPricesIncludeVAT", false);
    CViewFieldList noFields;
    LoadOrderFieldValues(orderSeq, record, g_nIncludeCountryPrintName, "", noFields, pricesIncludeTax,
                         g_bEUFormatForAddresses, 0, "", false, connection ? &connection->m_database : nullptr);
    // The loader's answer also needs an invoice e-mail; a courier needs only the row.
    return !record.ORD_ID.IsEmpty();
}
