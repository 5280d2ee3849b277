// CProductRecord: a product of the site on a given connection: the pending
// SKU-mapping values and the TProductMap row they add, the product look-up by
// platform SKU and the stock movement of order lines with its stock log.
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

    // The selling-platform number and the TProductMain SKU column of a
    // platform index (negative: as index 0).
    static long SellingPlatformOfIndex(int platformIndex);
    static CString SkuColumnOfIndex(int platformIndex);
    // The main SKU of the product a platform SKU belongs to (platform index as
    // the converters number their sources), else defaultSku.
    CString FindProduct(int platformIndex, const CString& platformSku, const CString& defaultSku);
    // Moves the stock of the product (by id, else SKU, else title) and of its
    // components by quantity x multiplier; the ids now at or below their
    // out-of-stock level, joined with ",".
    CString UpdateStockForOrder(long productId, const CString& sku, const CString& title, long quantity,
                                int platformIndex, long sellPackSize, long multiplier, CString visited,
                                const CString& message);
    // One product's change (site stock first); the id as text when the new
    // stock is at or below the out-of-stock level.
    CString AdjustStock(long multiplier, long quantity, long siteStock, long currentStock, long sellPackSize,
                        long outOfStockLevel, long productId, long subId, const CString& sku, const CString& message);
    // A TStockLog row when "OtherOptionsLogStockInfo" is on and (unless forced)
    // the product logs its stock.
    // FALSE when the row could not be written.
    static BOOL LogStockChange(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                               long changeCode, const CString& message, long change, long stock);
    // A stock or stock-log write of this record failed (its caller's transaction must not commit).
    BOOL StockWriteFailed() const { return m_bStockWriteFailed; }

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
    void LogDetail(const CString& text) const;
    CDatabaseConnection* m_pConnection;
    BOOL m_bLogDetails = FALSE;
    long m_nHoldsStock = 0;
    BOOL m_bStockWriteFailed = FALSE;
    CDatabaseConnection* m_pOwnConnection = nullptr;
};
