// A product's SKU map entries: their load, the per-platform SKU lists made
// from them and the check of their website links.
#include "products/ProductSkuMapEntries.h"

#include <set>
#include <string>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductRecordsets.h"
#include "platform/Utf8.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/SellingPlatforms.h"

namespace {
// Counted in characters, not bytes, and with the brackets, so a SKU of 10 characters uses 12.
constexpr size_t kListChars = 254;

// The column of product value 61 + i.
CString ColumnOfList(int i) { return SkuColumnOfIndex(PlatformIndexOfValue(ProductValue::FirstPlatformSku + i)); }

// The reverse of ColumnOfList, found by trying each list; -1 when no list belongs to the column.
int ListOfColumn(const CString& column) {
    for (int i = 0; i < static_cast<int>(PlatformSkuLists().size()); ++i)
        if (ColumnOfList(i) == column) return i;
    return -1;
}

// The product's maps in nID order; throws CDBException* on failure.
std::vector<ProductSkuMapEntry> ReadMaps(CDatabaseConnection& db, long productId) {
    std::vector<ProductSkuMapEntry> entries;
    CDBProductMapping rs(&db.m_database);
    rs.m_strFilter = "nProductID = ?";
    rs.m_params = {CDBValue::FromLong(productId)};
    rs.m_strSort = "nID";
    rs.Open(CRecordset::forwardOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ProductSkuMapEntry e;
        e.sku = rs.m_sSKU;
        e.sellingPlatform = rs.m_nSellingPlatform;
        e.item = rs.m_sItem;
        e.connectId = rs.m_nConnectID;
        e.name = rs.m_sName;
        e.mapId = rs.m_nID;
        entries.push_back(e);
    }
    return entries;
}
}  // namespace

// A caller gets the same empty result for a closed connection, a failed read and a product without
// maps, so it must not take empty as proof that no maps exist.
std::vector<ProductSkuMapEntry> LoadProductSkuMaps(CDatabaseConnection& db, long productId) {
    try {
        if (!db.IsOpen()) return {};
        return ReadMaps(db, productId);
    } catch (...) {
        ReportCurrentException();
        return {};
    }
}

PlatformSkuLists MakePlatformSkuLists(const std::vector<ProductSkuMapEntry>& entries) {
    PlatformSkuLists lists;
    // The SKUs of each list, so that one SKU found inside another's brackets ("1" in "[A[1]]") still counts.
    std::array<std::set<std::string>, std::tuple_size<PlatformSkuLists>::value> listed;
    for (const ProductSkuMapEntry& e : entries) {
        if (e.removed || e.sku.IsEmpty() || e.sellingPlatform < 0) continue;
        // Platform numbers that share a column also share a list, so a SKU mapped on two of them
        // is listed once. The test for a missing column must come before listed is indexed.
        const CString column = SkuColumnOfNumber(e.sellingPlatform);
        const int i = ListOfColumn(column);
        if (i < 0 || listed[i].count(e.sku.str())) continue;
        const CString grown = lists[i] + "[" + e.sku + "]";
        // A SKU that does not fit is passed over without ending the loop, so a shorter one may
        // still go in: at 250 characters "ABC" would make 255 and is left out, while "AB" makes
        // 254 and is added.
        if (Utf8CharCount(grown.str()) > kListChars) {
            theLog.AppendLogLine("The SKU (" + e.sku + ") does not fit in the " + column + " list and is left out",
                                 false, true);
            continue;
        }
        lists[i] = grown;
        listed[i].insert(e.sku.str());
    }
    return lists;
}

void SetPlatformSkuValues(CStringArray& values, const PlatformSkuLists& lists) {
    for (int i = 0; i < static_cast<int>(lists.size()); ++i) values[ProductValue::FirstPlatformSku + i] = lists[i];
}

// All the columns are set each time, so an empty list clears what its column held before.
// Parameters are pushed in the order of their placeholders, with the product id last.
void WritePlatformSkuColumns(CDatabaseConnection& db, long productId, const PlatformSkuLists& lists) {
    CString sql = "UPDATE TProductMain SET ";
    CDBParams params;
    for (int i = 0; i < static_cast<int>(lists.size()); ++i) {
        sql += (i ? ", " : "") + ColumnOfList(i) + " = ?";
        params.push_back(CDBValue::FromText(lists[i].str()));
    }
    sql += " WHERE nID = ?";
    params.push_back(CDBValue::FromLong(productId));
    ProductExec(db, sql, params);
}

BOOL RebuildPlatformSkuColumns(CDatabaseConnection& db, long productId) {
    if (!db.IsOpen()) return FALSE;
    return RunProductWrite(db, "Unable to update the product's order type SKUs", [&]() {
        // Uses ReadMaps rather than LoadProductSkuMaps, so a failed read throws instead of passing
        // for an empty set of maps, which would blank every column. Reading inside the write also
        // gives a repeated attempt fresh rows.
        WritePlatformSkuColumns(db, productId, MakePlatformSkuLists(ReadMaps(db, productId)));
        return true;
    });
}

void CheckSkuMapLinks(CProductRecord& record, long productId, std::vector<ProductSkuMapEntry>& entries,
                      const std::function<void(int index)>& progress) {
    // One set serves the whole run and is handed to every fetch; an item found in it needs no
    // fetch of its own.
    KnownWebsiteItems known;
    for (size_t i = 0; i < entries.size(); ++i) {
        ProductSkuMapEntry& e = entries[i];
        // Entries without a connection or item keep the linkFailed they came with, but still count
        // towards progress.
        if (e.connectId > 0 && !e.item.IsEmpty())
            e.linkFailed = !known.count({e.connectId, e.item.str()}) &&
                           !record.FetchWebsiteDetails(productId, e.sellingPlatform, e.connectId, 0, 0, "", TRUE,
                                                       e.item, nullptr, &known);
        if (progress) progress(static_cast<int>(i));
    }
}
