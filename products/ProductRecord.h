// CProductRecord: one product of the site as its 100 product values and 7
// SKU-map values, with the operations that add, find and update products,
// keep their SKU maps, move their stock (components and kits included) and
// log the stock changes. Every write is one transaction, or runs in the
// caller's open one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Collections.h"
#include "platform/Types.h"
#include "products/ProductColumns.h"
#include "products/ProductRecordSettings.h"
#include "products/RemoteProcess.h"
#include "products/SkuPatterns.h"

class CDatabaseConnection;
struct ProductSheetSaveResult;
struct ProductSkuMapEntry;

class CProductRecord {
public:
    // nextSku: the caller's running automatic SKU (may be null or empty text);
    // without a connection the record opens one of its own to the current site.
    // valuesEscaped: the values put in have their apostrophes doubled (undone
    // once before the first write, since every value is bound).
    CProductRecord(CString* nextSku, CDatabaseConnection* connection, BOOL logDetails, BOOL valuesEscaped);
    // The same with the settings the caller read once (no registry reads).
    CProductRecord(CString* nextSku, CDatabaseConnection* connection, BOOL logDetails, BOOL valuesEscaped,
                   const CProductRecordSettings& settings);
    virtual ~CProductRecord();
    CProductRecord(const CProductRecord&) = delete;
    CProductRecord& operator=(const CProductRecord&) = delete;

    // 100 and 7 empty values.
    void InitValues();
    // Every value empty again.
    void ClearValues();

    // Finds the product the values describe (by ID, else SKU or platform SKU,
    // else EAN, else title or description) or inserts it, and writes it; its
    // nID, or -1. platformIndex -1 matches the main SKU; relativeStock lets a
    // CurrentStock of "+n"/"-n" add or take; mapPlatformIndex -1: as platformIndex.
    long AddProduct(BOOL* added, BOOL onlyNonEmpty, BOOL skipDetails, BOOL updateExisting, int platformIndex,
                    BOOL relativeStock, int mapPlatformIndex, BOOL skipPlatformColumns);
    // Finds (by SubID, else by the SellingPlatform value) or inserts the
    // product's details row and writes it; its nSubID, or -1. productId -1: the ID value.
    long UpdateProductDetails(long productId, BOOL onlyNonEmpty, BOOL updateExisting);

    // The SKU-map values, then AddSKUMapping.
    long SetSKUMap(BOOL deleted, long productId, long mapId, const CString& sku, long sellingPlatform,
                   const CString& item, long connectId, const CString& name, BOOL updateExisting);
    // Adds (map id -1), changes or deletes the TProductMap row of the map values
    // and keeps the product's per-platform SKU column in step; the new map id
    // when a row was inserted, else -1. productId -1: the ID value.
    long AddSKUMapping(long productId, BOOL updateExisting);
    // The main SKU of the live product a platform SKU belongs to, else defaultSku.
    CString FindProduct(int platformIndex, const CString& platformSku, const CString& defaultSku);
    // The product of an imported order line (line values: [0] EAN/item, [1]
    // title, [2] SKU, [4] price, [5] VAT rate, [7] P&P, [12] weight), found or
    // created with the stock defaults, its platform SKU remembered in
    // TProductMap; its main SKU (empty when none, productId -1).
    CString FindOrCreateLineProduct(BOOL* added, const CStringArray& line, const CString& currency,
                                    const CString& productType, long* productId, int platformIndex, BOOL updateExisting,
                                    double costPrice, const CString& item, long connectId, const CString& name,
                                    int mapPlatformIndex);

    // Moves the stock of the product (by id, else SKU, else title) and of its
    // components by quantity x multiplier; the ids now at or below their
    // out-of-stock level, joined with ",".
    CString UpdateStockForOrder(long productId, const CString& sku, const CString& title, long quantity,
                                int platformIndex, long sellPackSize, long multiplier, CString visited,
                                const CString& message);
    // One product's change, site stock first, computed from the stored stock
    // (the given stock values are what the caller last saw); the id as text
    // when the new stock is at or below the out-of-stock level.
    CString AdjustStock(long multiplier, long quantity, long siteStock, long currentStock, long sellPackSize,
                        long outOfStockLevel, long productId, long subId, const CString& sku, const CString& message);
    // Adds quantity to a product's stock (by id, else SKU, else EAN), asking
    // first whether stock control should be switched on when it is off.
    void FindOrAskStockControl(const CString& sku, const CString& ean, long quantity, long productId);

    // A TStockLog row when "OtherOptionsLogStockInfo" is on and (unless forced)
    // the product logs its stock; clears the stock-log source. FALSE when the row failed.
    static BOOL LogStockChange(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                               long changeCode, const CString& message, long change, long stock);
    static BOOL LogStockLevel(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                              long changeCode, const CString& message, long stock);
    // The SKU pattern settings the record matches by.
    const CSkuPatternSettings& PatternSettings() const { return m_patternSettings; }
    // A stock write of this record failed (its caller's transaction must not commit).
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

    // Bulk changes of the listed products (ids joined with ","; empty = all),
    // one transaction each; TRUE when the products could be changed. Each "set"
    // flag comes before its value; texts count as whole numbers (empty = 0).
    BOOL UpdateStockSettings(BOOL setStockControl, int stockControl, BOOL setFromComponents, int fromComponents,
                             BOOL setAutoReorder, int autoReorder, BOOL setReorderLevel, const CString& reorderLevel,
                             BOOL setMinimumLevel, const CString& minimumLevel, BOOL setOutOfStock,
                             const CString& outOfStockLevel, BOOL setLeadTime, const CString& leadTimeDays,
                             BOOL setPackSize, const CString& packSize, BOOL setReorderDays, const CString& reorderDays,
                             BOOL setCalculation, int calcMode, int addLeadTime, const CString& calcDays,
                             BOOL setDisplayLevel, const CString& displayLevel, BOOL setLogStock, int logStock,
                             const CString& ids);
    BOOL SetVatRate(double vatRate, const CString& ids);
    // Every details row's price grows or shrinks by the percentage, its VAT rate set.
    BOOL AdjustPrices(double percentage, BOOL increase, double vatRate, const CString& ids);
    // The first product with the SKU takes the supplier when it has none or overwrite is on.
    void SetSupplierForSKU(const CString& sku, const CString& supplier, BOOL overwrite);

    // Product data file lines: mode 0 appends one line (the header first for a
    // new file), 1 starts the in-memory text with the header, 2 adds a line to
    // it, 3 writes it to the file whole. A double quote in a value becomes U+201D.
    BOOL WriteProductDataFile(const CString& fileName, const CStringArray* values, int mode);
    // Cleans the values a shop gave: the ones the flag words do not keep are
    // emptied (flags1 0: both words from the settings; scale empty: from the settings).
    void ImportDetailsFromWebsite(int flags1, int flags2, const CString& scale);
    // Refreshes a product from its shop (through CRemoteProcess); TRUE on success. known (may be null): items
    // known to be listed; in check-only mode an item known there is linked without a request.
    BOOL FetchWebsiteDetails(long productId, long sellingPlatform, long connectId, int flags1, int flags2,
                             const CString& scale, BOOL checkOnly, const CString& item, HWND owner,
                             KnownWebsiteItems* known = nullptr);
    // Adds or updates the product of a product data file line held by source
    // and records its platform SKUs as maps; the product's main SKU. Flags: 1
    // added, 2 updated, 4 a map added.
    CString ImportProduct(const CProductRecord& source, BOOL updateExisting, BOOL onlyNonEmpty, long* productId,
                          long connectId, const CString& name, long sellingPlatform, BOOL skipPlatformColumns,
                          int* resultFlags);
    CString ImportProduct(const CStringArray& values, BOOL updateExisting, BOOL onlyNonEmpty, long* productId,
                          long connectId, const CString& name, long sellingPlatform, BOOL skipPlatformColumns,
                          int* resultFlags);

    // The product sheet's save of this record (products/ProductSheetSave.h).
    ProductSheetSaveResult SaveSheet(long productId, int platform, bool saveAsNew,
                                     std::vector<ProductSkuMapEntry>& entries);

    // The first (at most 10) numbers of a bracketed component list; an entry
    // that is no number counts as 0.
    static std::vector<long> ComponentNumbers(const CString& list);

    CStringArray m_astrValues;
    CStringArray m_astrMapValues;  // delete "Y"/"N", map id, SKU, selling platform, item, connection id, name
    BOOL m_bKeepSku = FALSE;
    // "[id]" of the products the running kit walk reached and the kits it climbed.
    CString m_strProcessedIds;
    CString m_strFileBuffer;

private:
    // Runs a kit walk in one product write; a failure marks the stock write failed.
    CString RunKitWrite(CDatabaseConnection& db, const char* failureText, const std::function<CString()>& walk);
    // LogStockChange with "OtherOptionsLogStockInfo" as the record read it.
    BOOL LogStockRow(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId, long changeCode,
                     const CString& message, long change, long stock);
    static BOOL WriteStockLogRow(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                                 long changeCode, const CString& message, long change, long stock);
    CDatabaseConnection* Connection();
    void Start(const CProductRecordSettings& settings);
    void LogDetail(const CString& text) const;
    void PrepareValues();
    // What a platform SKU's look-up read with the product it found (read): the
    // main SKU and the details row of the SellingPlatform value (-1 when none).
    // current: found only by the look under the lock, so later reads of the
    // product lock it too (a server's plain reads keep the transaction's first view).
    struct FoundProduct {
        bool read = false;
        CString sku;
        long subId = -1;
        bool current = false;
        long id = -1;
    };
    long FindForAdd(CDatabaseConnection& db, int platformIndex, int mapPlatformIndex, long above,
                    FoundProduct* found = nullptr);
    long FindByPlatformSku(CDatabaseConnection& db, const CString& column, long sellingPlatform, FoundProduct* found);
    bool InsertProduct(CDatabaseConnection& db, long id);
    bool UpdateProduct(CDatabaseConnection& db, long id, BOOL onlyNonEmpty, int platformIndex, BOOL relativeStock,
                       BOOL skipPlatformColumns);
    // found: what the look-up of this write found.
    long WriteDetails(CDatabaseConnection& db, long productId, BOOL onlyNonEmpty, BOOL updateExisting,
                      const FoundProduct* found = nullptr);
    long WriteSkuMap(CDatabaseConnection& db, long productId, BOOL updateExisting);
    void SetMapValues(BOOL deleted, long mapId, const CString& sku, long sellingPlatform, const CString& item,
                      long connectId, const CString& name);
    CString MoveStock(CDatabaseConnection& db, long productId, const CString& sku, const CString& title, long quantity,
                      int platformIndex, long multiplier, const CString& visited, const CString& message);
    CString MoveOneProduct(CDatabaseConnection& db, long change, long productId, long subId, long outOfStockLevel,
                           const CString& sku, const CString& message, const long* lockedStock = nullptr,
                           const long* lockedSiteStock = nullptr, const long* logsStock = nullptr);

    CDatabaseConnection* m_pConnection = nullptr;
    BOOL m_bValuesEscaped = FALSE;
    BOOL m_bLogDetails = FALSE;
    BOOL m_bOwnConnection = FALSE;
    CString* m_pNextSku = nullptr;
    long m_nHoldsStock = 0;
    BOOL m_bStockInBatchesOnReport = TRUE;
    BOOL m_bUseCurrentStock = FALSE;
    BOOL m_bValuesPrepared = FALSE;
    BOOL m_bPatternsChecked = FALSE;
    BOOL m_bInKitWrite = FALSE;
    // The last kit recomputed was written; how deep the walk climbs kits now.
    BOOL m_bKitWritten = FALSE;
    int m_nClimbDepth = 0;
    // The kits that follow their components, read once in a kit walk (which
    // changes only their stock, kept here as written); none outside a walk.
    struct KitParents;
    std::shared_ptr<KitParents> m_pKitParents;
    const KitParents& KitsFollowingComponents(CDatabaseConnection& db);
    BOOL m_bLogStockInfo = FALSE;
    CSkuPatternSettings m_patternSettings;
    std::shared_ptr<const StockDefaultValues> m_pStockDefaults;
    FoundProduct m_found;  // of the last AddProduct
    BOOL m_bStockWriteFailed = FALSE;
};
