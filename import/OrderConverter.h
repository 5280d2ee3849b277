// COrderConverter: the base of every order-file converter, with the field
// arrays of the current order, the writers and the product and stock steps.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/ProductDataHelpers.h"
#include "import/ImportSettingsRecord.h"
#include "import/ImportStatement.h"
#include "import/LineProductFacts.h"
#include "import/OrderCountryTable.h"
#include "import/OrderValueConversions.h"
#include "platform/Collections.h"
#include "platform/odbc/Database.h"

class CDatabaseConnection;
class CProductRecord;
struct CProductRecordSettings;

// Sizes of the four field arrays.
constexpr int kOrderFieldCount = 55;
constexpr int kCustomerFieldCount = 18;
constexpr int kLineFieldCount = 27;
constexpr int kCustomValueCount = 52;

// Orders and milliseconds after which a batch of imported orders commits.
constexpr long kOrderBatchSize = 200;
constexpr ULONGLONG kOrderBatchMs = 500;
// Orders of a batch that share one savepoint when their writer can write them again.
constexpr long kOrderGroupSize = 32;

// Seconds an importer of a server site waits for the site's orders while
// another import writes one (120; tests make it short).
long ImportLockWaitSeconds();
void SetImportLockWaitSeconds(long seconds);

// The main program's default courier texts for new orders, filled by the caller
// (they are settings of a layer above the import).
struct COrderCourierDefaults {
    CString strCourier;      // "ShippingDefaultCourier"
    CString strCourierInfo;  // "ShippingDefaultCourierInfo"
    CString strCourierNum;   // "ShippingDefaultCourierNum"
};

class COrderConverter : public COrderValueConversions {
public:
    explicit COrderConverter(CImportSettingsRecord settings);
    virtual ~COrderConverter();
    COrderConverter(const COrderConverter&) = delete;
    COrderConverter& operator=(const COrderConverter&) = delete;

    // Reads the source, validates it and writes its orders; true when the run imported.
    virtual bool ProcessFile() = 0;

    // Set by the engine after construction.
    void SetProductDetailOptions(long mask, long mask2, const CString& scaleText) {
        m_nProductDetailMask = mask;
        m_nProductDetailMask2 = mask2;
        m_strProductScaleText = scaleText;
    }
    void SetImportTypeName(const CString& name) { m_strSalesName = name; }
    CString GetChangedProducts() const { return m_strChangedProducts; }
    void AppendChangedProducts(const CString& text) { m_strChangedProducts += text; }
    CString GetDeferredStockOrders() const { return m_strDeferredStockOrders; }
    virtual void SetSourceFileName(const CString& name) { (void)name; }
    // The import type's connection text, used where a line or order names none.
    void SetImportConnection(const CString& text) { m_strImportConnection = text; }
    void SetCourierDefaults(const COrderCourierDefaults& defaults) { m_courierDefaults = defaults; }

    // Stores a new date layout code and returns the previous one.
    long SetDateFormat(long code);

    const CString& AddImportedOrder(long orderSeq);
    CString GetImportedOrders() const { return m_strImportedOrders; }
    // The list, emptying it with the changed and out-of-stock products.
    CString TakeImportedOrders();
    const CString& AddSecondaryOrder(long orderSeq);
    CString GetSecondaryOrders() const { return m_strSecondaryOrders; }
    CString GetOutOfStockProducts() const { return m_strOutOfStockProducts; }
    CString TakeOutOfStockProducts();

    // Header check: writes fileName + "RM" with the expected fields in their
    // order and returns its name; an empty text when the file cannot be read.
    CString ReportColumnMapping(const CString& fileName, const CString& expectedFields, const CString& mainField,
                                char quote, bool keepQuotes, char delimiter, bool quoteAtStart, bool upperCase,
                                bool carryMainField);
    // "This looks like a ... file" for a known column count, else empty.
    CString DescribeFormatByColumnCount(long columns);
    CString EscapeQuoteBeforeComma(const CString& text) const {
        return COrderValueConversions::EscapeQuoteBeforeComma(text, m_bQuoteEscapeOn);
    }
    static CString GetCurrencySymbol(const CString& code);
    CString CountryNameFromCode(const CString& code) const { return m_countries.CountryNameFromCode(code); }
    CString CountryCodeFromName(const CString& name) const { return m_countries.CountryCodeFromName(name); }

    // One order is written whole or not at all: begin before its customers;
    // finish after its custom values and stock. A failed write inside it makes
    // the finish roll everything back (lists, counters and caches too); false then.
    // The order's name (its sales number), when known, goes into the lines about
    // an order that was not written.
    bool BeginImportedOrder(const CString& orderName = CString());
    bool FinishImportedOrder(bool commit = true);
    bool InImportedOrder() const { return m_bInOrder; }
    // After a finish that did not commit: true (after a short random pause) when
    // the server turned the order's transaction back for another writer (a
    // deadlock, a lock wait, a cluster node's certification) and the order may run
    // again, whole, from its begin; it was then not counted as not written.
    // Server sites only, a few tries an order, for a writer that asked for it
    // (one that can write the order again from what it read).
    bool OrderToRunAgain();
    void RunTurnedBackOrdersAgain(bool on) { m_bOrderRetries = on; }
    // Orders of the run that were begun but not written (a refused or failed
    // write, the site's orders kept locked by another program, a lost
    // connection); orders a rule skipped are not among them. A run with any
    // such order has not imported its file.
    long NotWrittenCount() const { return m_nNotWritten; }
    // Set when the run can write no more: the site's orders stayed locked by
    // another program, or the server could not be reached again. Each later
    // order is counted as not written without being tried.
    bool ImportStopped() const { return m_bImportStopped; }
    // On an embedded site the orders of a run may share one transaction, each
    // inside its own savepoint, so a failed order still leaves nothing of it and
    // the others are kept. The batch commits before an order once it holds
    // kOrderBatchSize orders or is kOrderBatchMs old, and at CommitOrderBatch (the
    // run's end, or the converter's). Server sites keep one transaction per order.
    void EnableOrderBatches(bool on) {
        m_bBatchOrders = on;
        if (!on) EndWideCheckpoints();
    }
    // false when the site refused the commit: the batch's orders are then taken
    // back from the lists and the counters given to TrackOrderBatch.
    bool CommitOrderBatch();
    // The run's own count of written orders, its count of orders not imported and
    // its lists of written orders, put back when a batch is lost.
    void TrackOrderBatch(long* orderCount, long* notImported, std::vector<CString*> lists);
    // Inside a batch, an order given a way to write it again (before its begin)
    // shares one savepoint with the orders before it in its group. One that
    // fails or is rolled back takes the group back, and the group's earlier
    // orders are written again through theirs, unlogged (their lines are in the
    // log already); it then leaves what it leaves alone. A replay sets the
    // writer's own inputs of the order as they were and writes it as the first time;
    // the overwrite setting of the moment goes with it.
    void SetOrderReplay(std::function<void()> replay);
    // Set by a writer whose statement failed inside the current order.
    bool OrderFailed() const { return m_bOrderFailed; }

    // Writers of the current field arrays.
    long FindOrAllocateId(const CString& table, const CString& keyColumn, const CString& keyValue,
                          const CString& idColumn, bool& isNew, const CString& extraCondition);
    // withPaidTotals: a full write of the order whose lines were all written here
    // also stores what SetPaidTotals gives it, where it can (m_bPaidTotalsWritten).
    long WriteOrder(bool& ignored, long orderSeq = -1, bool withPaidTotals = false);
    long WriteOrderLine();
    long WriteCustomer(long customerType, long customerSeq = -1);
    long AddOrUpdateCustomer(long customerType, const CString& address1, const CString& address2,
                             const CString& address3, const CString& address4, const CString& buyerId,
                             const CString& company, const CString& country, const CString& county,
                             const CString& email, const CString& fax, const CString& name, const CString& telephone,
                             const CString& postcode, const CString& vatNumber, const CString& code,
                             const CString& notes, bool wholesale, bool mailings);
    long WriteCustomValues();
    void FixOrderTotals(const CString& orderList, bool fromWrites = false);
    // A grouped-file run's count line.
    static void LogProcessedCount(long processed, long removed);
    // The end of a file run: the imported orders' totals checked against their lines.
    void CheckImportedOrderTotals();
    void SpreadPostageOverLines(long orderSeq, double postage, double postageTax, long lines);
    long GetOrderSeqBySalesNum(const CString& salesNum);
    bool FindOrderBySalesNum(const CString& salesNum);
    // The same look-up: 1 found, 0 not stored, -1 not asked (a failed query, a stopped import).
    int LookUpOrderBySalesNum(const CString& salesNum);
    long SetOrderStatusBySalesNum(const CString& salesNum, bool shipping, bool cancelling);
    double GetOrderWeight(long orderSeq);
    CString LinkLinesToProducts(long orderSeq);
    void SetPaidTotals(long orderSeq);
    // The paid total, original grand total and item line count that SetPaidTotals
    // gives an order row of these fields (payment date 10, grand total 6, payment
    // status 26); false when the engines could compare its payment date with ''
    // apart (blanks only, no visible character): the statement decides then.
    static bool PaidTotalColumns(const CStringArray& order, long itemLines,
                                 std::vector<std::pair<const char*, CDBValue>>& columns);

    // Products, stock and tax of the current line.
    void LookupProduct(double costPrice, long itemFlag);
    bool AdjustStockForLine(bool deferred, long orderSeq);
    void ExpandLineComponents();
    void AddComponentLines(long productId, long quantity, bool writeLine, CString& visited);
    bool GetProductVatRate(double defaultRate, const CString& sku, double& rate);
    bool ShouldSplitTax(long addressLayout);
    static void SplitTaxFromAmount(double& amount, double& tax, double ratePercent, bool pricesExcludeTax);

    // The selling-platform code of a converter's source code.
    static long PlatformOfSource(long sourceCode);
    // The TProductMain SKU-map column of a source code.
    static CString SkuMapColumnOfSource(long sourceCode);

    CDatabaseConnection* Connection() const { return m_pConnection; }

    // The field arrays of the current order, customer, line and custom values,
    // holding the file's texts as they stand (every value is bound when written).
    CStringArray m_arrOrderFields;
    CStringArray m_arrCustomerFields;
    CStringArray m_arrLineFields;
    CStringArray m_arrCustomValues;

    bool m_bConfirmEachOrder = false;
    bool m_bOverwrite = false;
    bool m_bUpdateColours = false;
    double m_dVatPercentage = 0.0;
    long m_nSourceCode = 0;
    bool m_bVerbose = false;
    CString* m_pNextInvoiceNumber = nullptr;
    CString* m_pNextSku = nullptr;
    bool m_bUpdateOnly = false;
    CString m_strCurrency;
    bool m_bImportProductDetails = false;
    bool m_bUpdateStock = false;
    CString m_strProductSection;
    bool m_bOrderWritten = false;
    bool m_bPaidTotalsWritten = false;
    CString m_strSiteName;
    bool m_bAdjustShippingVat = false;
    bool m_bUseProductVat = false;
    CString m_strSalesName;
    bool m_bAddProductDetails = false;
    long m_nProductDetailMask = 0xfff7;
    long m_nProductDetailMask2 = 3;
    CString m_strProductScaleText;
    long m_nTaxModel = 0;
    long m_nImportTypeId = 0;
    long m_nVatCountryFlag = 0;
    CString m_strVatCountries;
    long m_nNoSplitFlag = 0;
    CString m_strNoSplitLocations;
    bool m_bEncryptOnImport = false;
    bool m_bQuoteEscapeOn = false;
    bool m_bUniqueCustomer = true;
    CString m_strOutOfStockProducts;
    bool m_bOutsideShipping = false;
    CDatabaseConnection* m_pConnection = nullptr;
    COrderCountryTable m_countries;  // built for the sources that need it
    CString m_strImportedOrders;
    CString m_strSecondaryOrders;
    CString m_strChangedProducts;
    CString m_strDeferredStockOrders;
    bool m_bOwnsConnection = false;
    bool m_bCustomerManagerMode = false;
    bool m_bOverwriteProducts = false;
    bool m_bCustomersSameAddress = true;
    bool m_bStockOnlyPaid = false;
    bool m_bStockUseCurrentStock = false;
    bool m_bStockOnlyUnshipped = false;

protected:
    // Marks the current order failed (it is rolled back at its finish).
    void FailOrder();
    // The product a line links to as LinkLinesToProducts finds it, for a writer
    // that links its lines as it writes them.
    long LinkedProductOf(const CString& sku, const CString& title);
    // Columns a new order's row is written with besides its fields.
    std::vector<std::pair<const char*, CDBValue>> m_newOrderColumns;
    // Inside an order a new order's row is held back and inserted once, by the
    // order's next full write with its number (with the values that write and the
    // insert before it would leave), or before anything else reads or writes the
    // site's orders (the base's steps, the order's end). Only for writers whose own
    // steps between the two writes touch no order row.
    bool m_bOrderRowAtLastWrite = false;
    // A line of a new order without a product is written with the product
    // LinkLinesToProducts would give it, for writers that always link a new
    // order's lines once they are written.
    bool m_bLinkLinesAsWritten = false;
    // The end's totals check takes the amounts of the orders this run made from
    // what it wrote, for writers that change no order amount in SQL of their own.
    bool m_bTotalsFromWrites = false;
    // A sales number the writer found no stored order for inside the current
    // order: its next new-order write takes a fresh number without looking again.
    CString m_strSalesNumNotStored;

private:
    struct OrderSnapshot;
    // A counter of the current order or batch: its last id, and the highest id
    // its table held when it was first read in a batch (ids above it are free
    // while the batch holds the site's write lock); -1 outside batches.
    struct OrderCounter {
        CString column;
        long value;
        long tableMax;
    };
    OrderSnapshot* TakeSnapshot() const;
    void PutBack(const OrderSnapshot& snapshot);
    // The same with the run's own count and lists (TrackOrderBatch), for batches and groups.
    OrderSnapshot* TakeRunSnapshot() const;
    void PutBackRun(const OrderSnapshot& snapshot);
    bool BeginOrderBatch();
    // Back to the site's usual log checkpoints after a batched run.
    void EndWideCheckpoints();
    void LoseOrderBatch();
    bool RunSavepointStatement(const char* sql);
    CString ImportConnectionText(const CString& own) const;
    long ConnectionIdOf(const CString& own);
    long NextCounterId(const CString& table, const CString& idColumn);
    void StoreOrderCounters();
    // 1 when taken, 0 when another import kept it for the whole wait, -1 when the query failed.
    long TakeImportLock();
    void ReleaseImportLock();
    enum class OrderStart { Started, Failed, Locked };
    OrderStart StartImportedOrder();
    void CountOrderNotWritten(const char* why);
    // A server connection that no longer answers (an embedded site's never is lost).
    bool ConnectionLost();
    // Opens the lost connection again, once; false (and the run stopped) when that fails.
    bool ReopenConnection();
    void StopImport(const CString& why);
    // The product record of the current order's lines, made at the order's
    // first use; outside an order a new one each time. The product settings are
    // read once per converter.
    CProductRecord& LineProductRecord();
    // The lines' product look-ups, kept for the current order or batch (a new set
    // for each look-up outside them).
    CLineProductFacts& ProductFacts();
    // The product a line's SKU finds among the products and SKU maps (reads only;
    // failed: a read failed, so the answer is not to be kept).
    CLineProductFacts::SkuMatch MatchLineSku(CDatabaseConnection& db, const CString& sku, long platform, bool& failed);
    // ReadImportTypes of a platform, read once per converter and platform.
    const CString& PlatformTypeName(long platform);

    CString m_strImportConnection;
    COrderCourierDefaults m_courierDefaults;
    bool m_bInOrder = false;
    bool m_bOrderFailed = false;
    bool m_bHoldsImportLock = false;
    long m_nImportLockMark = -1;  // what the order's take of the lock left in its row
    long m_nImportOwnMark = 0;    // and in the connection's own row, to tell after the commit that it stored
    // The current order's transaction was turned back by the server; its tries so far.
    bool m_bOrderConflict = false;
    bool m_bOrderRetries = false;
    bool m_bOrderUncounted = false;  // turned back, and not yet counted as not written
    int m_nOrderTries = 0;
    CString m_strOrderName;
    long m_nNotWritten = 0;
    bool m_bImportStopped = false;
    bool m_bStopNamed = false;
    OrderSnapshot* m_pSnapshot = nullptr;
    bool m_bBatchOrders = false;
    bool m_bInBatch = false;
    bool m_bWideCheckpoints = false;
    long m_nBatchOrders = 0;
    ULONGLONG m_nBatchStart = 0;
    OrderSnapshot* m_pBatchSnapshot = nullptr;
    long* m_pBatchOrderCount = nullptr;
    long* m_pBatchNotImported = nullptr;
    std::vector<CString*> m_batchLists;
    // The batch's open group of orders sharing a savepoint: what stood at its
    // start, and how to write its orders again.
    void OpenOrderGroup();
    void EndOrderGroup();
    void CloseOrderGroup();
    bool ReplayOrderGroup();
    std::function<void()> m_nextReplay;
    std::function<void()> m_orderReplay;
    bool m_bOrderGrouped = false;
    bool m_bReplaying = false;
    bool m_bReplayFailed = false;
    bool m_bNoReplays = false;
    OrderSnapshot* m_pGroupSnapshot = nullptr;
    std::vector<std::function<void()>> m_groupReplays;
    // Row counters read once inside the current order and stored back at its end
    // (the order's lock keeps other importers out meanwhile).
    std::vector<OrderCounter> m_orderCounters;
    std::unique_ptr<CProductRecord> m_pLineProduct;
    CLineProductFacts m_productFacts;
    // The site file's change count when the last batch committed with its look-ups
    // kept (-1: none kept); another connection's commit since then moves it.
    long m_nFactsFileVersion = -1;
    long SiteFileVersion();
    std::shared_ptr<const CProductRecordSettings> m_pProductSettings;
    long m_nTypeNamePlatform = -1;
    CString m_strTypeName;
    // The order of the current transaction whose lines are all written by
    // WriteOrderLine (new, or its old lines deleted), with its stored sOrderID,
    // which its lines then carry as sOrigOrderID; -1 when there is none.
    long m_nFreshLinesOrder = -1;
    CString m_strFreshLinesOrderId;
    // Each line written since, as stored, in the order of the lines; the
    // weights and product ids in them are stale once m_bFreshWeightsKnown is off.
    std::vector<COrderLineFacts> m_freshLines;
    // Of each fresh line linked as written: its product id before, and the
    // product writes then (its link stands while they are unchanged).
    struct EarlyLink {
        size_t line;
        long unlinkedSeq;
        unsigned long productWrites;
    };
    std::vector<EarlyLink> m_earlyLinks;
    // Links again the early-linked lines whose product writes have moved on.
    void SettleEarlyLinks();
    // The line writer's statement, whose lists keep their room from line to line.
    CImportStatement m_lineStatement;
    // The INSERT texts of the order, line, customer and custom-value rows, kept while their columns stay the same.
    CInsertSqlCache m_orderInsertSql;
    CInsertSqlCache m_lineInsertSql;
    CInsertSqlCache m_customerInsertSql;
    CInsertSqlCache m_customValuesInsertSql;
    long m_nFreshItemLines = 0;
    bool m_bFreshWeightsKnown = false;
    // The weight and sizes that order's row was last written with (dWeight,
    // dWidth, dHeight, dDepth), when its last write stored all four.
    bool m_bFreshSizesKnown = false;
    double m_freshSizes[4] = {};
    void StartFreshLines(long orderSeq, const CString& storedOrderId);
    // The items of the lines written since (-1: none), as UpdateOrderCounts counts them.
    long FreshItemCount() const;
    // After a write of the order's row: keeps the weight and sizes it stored
    // (allWritten: the write bound all four) for that order.
    void KeepFreshOrderSizes(long orderSeq, const CStringArray& fields, bool allWritten);
    // Of each order this run made (m_bTotalsFromWrites): its four totals and its
    // lines' sums as bound, for the end's totals check; an order whose rows were
    // changed otherwise is no longer known and is read back.
    struct WrittenTotals {
        double order[4] = {};  // dSubTotal, dSubTotalTax, dTotalPnP, dTotalPnPTax
        double sum[4] = {};    // of dTotal, dTax, dPnP, dPnPTax
        double last[4] = {};
        long lastLine = -1;
        long lastQty = 0;
        bool orderKnown = false;
        bool known = true;
    };
    std::unordered_map<long, WrittenTotals> m_writtenTotals;
    void NoteWrittenOrderTotals(long orderSeq, const CImportStatement& row);
    void NoteWrittenLine(long orderSeq, bool fresh, long lineSeq, const CDBParams& values);
    void ForgetWrittenTotals(long orderSeq) {
        auto it = m_writtenTotals.find(orderSeq);
        if (it != m_writtenTotals.end()) it->second.known = false;
    }
    // The held row of a new order (m_bOrderRowAtLastWrite) and its number (-1: none).
    long m_nHeldOrderSeq = -1;
    CImportStatement m_heldOrderRow;
    // Inserts the held row, if any; false (the order failed) when that failed.
    bool WriteHeldOrderRow();
    void DropHeldOrderRow() {
        m_nHeldOrderSeq = -1;
        m_heldOrderRow.Clear();
    }
    // Now as an order's sImportDate, formatted again only when the second changes.
    const CString& ImportDateText();
    time_t m_importDateAt = -1;
    CString m_strImportDate;
    // "ShippingDefaultFromCourier" and "...2", read at the first new order.
    int m_nCourierDefaultsFrom = -1;
};
