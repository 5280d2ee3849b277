// CProductRecord: a product of the site on a given connection; here only the
// pending SKU-mapping values and the TProductMap row they add.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

class CProductRecord {
public:
    // Works on the connection given, else on one of its own to the current site.
    CProductRecord(const CString& text, CDatabaseConnection* connection, BOOL verbose, BOOL flag);
    virtual ~CProductRecord();
    CProductRecord(const CProductRecord&) = delete;
    CProductRecord& operator=(const CProductRecord&) = delete;

    // Sets the pending mapping values and, with writeNow, adds the mapping.
    BOOL AddSKUMappingValues(BOOL deleted, long productId, long mappingNumber, const CString& sku, int sellingPlatform,
                             const CString& item, long connectId, const CString& name, BOOL writeNow);
    // Writes the pending mapping as a TProductMap row (none for a deleted one);
    // FALSE when the row could not be written (reported by the connection).
    BOOL AddSKUMapping();

    // The pending values, as the mapping row stores them (numbers as decimal text).
    CString m_strMapDeleted;  // "Y" or "N"
    CString m_strMapProductID;
    CString m_strMapID;
    CString m_strMapSKU;
    CString m_strMapSellingPlatform;
    CString m_strMapItem;
    CString m_strMapConnectID;
    CString m_strMapName;

private:
    CDatabaseConnection* Connection();
    CDatabaseConnection* m_pConnection;
    CDatabaseConnection* m_pOwnConnection = nullptr;
};
