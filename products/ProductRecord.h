// CProductRecord: a product of the site on a given connection: the pending
// SKU-mapping values and the TProductMap row they add, the product look-up by
// platform SKU and the stock movement of order lines with its stock log.
#pragma once

#include <vector>

#include "platform/Collections.h"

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
    // The first (at most 10) numbers of a bracketed component list; an entry
    // that is no number counts as 0.
    static std::vector<long> ComponentNumbers(const CString& list);
    // The caller's running automatic SKU, used and advanced for products made without a SKU.
    void SetNextSku(CString* nextSku) { m_pNextSku = nextSku; }
    // The source named in the stock log row of a product this record creates.
    void SetStockLogSource(const CString& source) { m_strStockLogSource = source; }
    // Finds the product of an imported order line (the converter's line fields:
    // [0] item id, [1] title, [2] SKU, [4] price, [5] VAT rate, [7] P&P, [12]
    // weight) by its platform SKU or main SKU, or creates it with the stock
    // defaults of "\ProductDetails" and remembers the platform SKU in
    // TProductMap; its main SKU, empty when there is none (productId -1).
    CString ApplyStockDefaults(BOOL* created, const CStringArray& line, const CString& currency,
                               const CString& productType, long* productId, int platformIndex, BOOL updateExisting,
                               double costPrice, const CString& name, long connectId, const CString& item,
                               long itemFlag);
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

    // Kits built from the listed products (ids joined with ",") get their stock
    // recomputed from their components, down the lists and up through every
    // kit above; the ids of the kits written, joined with ",".
    CString CheckComponentStock(const CString& ids, CString visited, BOOL reportUnchanged);
    CString UpdateParentsOfComponent(CString ids, BOOL reportUnchanged);
    CString UpdateStockFromComponents(long kitId, const CString& componentIds, const CString& componentQtys,
                                      long currentStock, BOOL reportUnchanged);
    // The components, at any depth, of the listed products that have stock
    // control and an automatic reorder level.
    CString CollectComponentIds(CString ids, int depth);
    // Recomputes the reorder and out-of-stock levels of the listed products (all
    // when empty) and of their components from their sales, logging its steps;
    // the ids whose new out-of-stock level is above their stock.
    CString RecalculateReorderLevels(BOOL quiet, const CString& ids);
    long CalculateReorderLevel(int mode, long reorderDays, long calcDays, long packSize, BOOL addLeadTime,
                               long leadTimeDays, long productId, long minimumLevel, long* outOfStockLevel,
                               long currentStock);
    CString m_strProcessedIds;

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
    BOOL m_bUseCurrentStock = FALSE;
    CString* m_pNextSku = nullptr;
    CString m_strStockLogSource;
    BOOL m_bStockWriteFailed = FALSE;
    CDatabaseConnection* m_pOwnConnection = nullptr;
};
