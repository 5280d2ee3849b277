// CProductRecord: the pending SKU-mapping values and the TProductMap row they add.
#include "products/ProductRecord.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"

namespace {
CString Number(long value) {
    CString t;
    t.Format("%ld", value);
    return t;
}
}  // namespace

CProductRecord::CProductRecord(const CString&, CDatabaseConnection* connection, BOOL verbose, BOOL)
    : m_pConnection(connection), m_bLogDetails(verbose) {
    CRegistryKey reg;
    m_nHoldsStock = reg.ReadInt(REG_PRODUCT_TVLO, "", "OtherProductHoldsStock", 0);
    m_bUseCurrentStock = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherOptionsStockUseCurrentStock", false);
}

CProductRecord::~CProductRecord() { delete m_pOwnConnection; }

CDatabaseConnection* CProductRecord::Connection() {
    if (m_pConnection) return m_pConnection;
    if (!m_pOwnConnection) m_pOwnConnection = new CDatabaseConnection();
    return m_pOwnConnection;
}

BOOL CProductRecord::AddSKUMappingValues(BOOL deleted, long productId, long mappingNumber, const CString& sku,
                                         int sellingPlatform, const CString& item, long connectId, const CString& name,
                                         BOOL writeNow) {
    m_strMapDeleted.str().assign(1, deleted ? 'Y' : 'N');
    m_strMapProductID = Number(productId);
    m_strMapID = Number(mappingNumber);
    m_strMapSKU = sku;
    m_strMapSellingPlatform = Number(sellingPlatform);
    m_strMapItem = item;
    m_strMapConnectID = Number(connectId);
    m_strMapName = name;
    return writeNow ? AddSKUMapping() : TRUE;
}

BOOL CProductRecord::AddSKUMapping() {
    try {
        g_nErrorCode = -8120;
        if (m_strMapDeleted == "Y") return TRUE;
        CDatabaseConnection* conn = Connection();
        if (!conn->IsOpen()) return FALSE;
        // The texts are bound, so any SKU, item or name is stored as it is.
        CDBParams params = {
            CDBValue::FromLong(atol(m_strMapProductID)), CDBValue::FromLong(atol(m_strMapID)),
            CDBValue::FromText(m_strMapSKU.str()),       CDBValue::FromLong(atol(m_strMapSellingPlatform)),
            CDBValue::FromText(m_strMapItem.str()),      CDBValue::FromLong(atol(m_strMapConnectID)),
            CDBValue::FromText(m_strMapName.str())};
        const char* sql =
            "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)";
        try {
            conn->m_database.ExecuteSQL(sql, params);
        } catch (CDBException* e) {
            conn->ShowDatabaseError(CString("Unable to add the SKU mapping ") + m_strMapSKU, e);
            e->Delete();
            return FALSE;
        }
        return TRUE;
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}
