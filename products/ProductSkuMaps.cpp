// CProductRecord: the SKU maps of TProductMap with the per-platform SKU
// columns kept in step, the product of a platform SKU, and the product of an
// imported order line found or created.
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/SellingPlatforms.h"
#include "products/SkuPatterns.h"

namespace V = ProductValue;

namespace {
// Keeps the rows of TProductMap and the per-platform SKU columns of TProductMain in step, and
// finds or creates products for imported lines. SetSKUMap puts its arguments as text into
// m_astrMapValues, AddSKUMapping opens the write, and WriteSkuMap reads the values back and
// chooses between delete, update and insert. FindOrCreateLineProduct fills m_astrValues from the
// line, has AddProduct store the product and then maps the line's SKU along the same path. Both
// arrays belong to the record, so they must be filled before the call that reads them.
CString Cut(const CString& text, size_t chars) { return CString(Utf8Left(text.str(), chars)); }
CDBValue Text(const CString& value) { return CDBValue::FromText(value.str()); }
CDBValue Long(long value) { return CDBValue::FromLong(value); }
}  // namespace

// Returns the id of a newly inserted map. A deletion, an update, a map that already exists and a
// failure all give -1, so -1 alone does not mean that something went wrong.
long CProductRecord::SetSKUMap(BOOL deleted, long productId, long mapId, const CString& sku, long sellingPlatform,
                               const CString& item, long connectId, const CString& name, BOOL updateExisting) {
    g_nErrorCode = -1237;
    PrepareValues();
    SetMapValues(deleted, mapId, sku, sellingPlatform, item, connectId, name);
    return AddSKUMapping(productId, updateExisting);
}

void CProductRecord::SetMapValues(BOOL deleted, long mapId, const CString& sku, long sellingPlatform,
                                  const CString& item, long connectId, const CString& name) {
    m_astrMapValues[0].str().assign(1, deleted ? 'Y' : 'N');
    m_astrMapValues[1] = ProductNumberText(mapId);
    m_astrMapValues[2] = sku;
    m_astrMapValues[3] = ProductNumberText(sellingPlatform);
    m_astrMapValues[4] = item;
    m_astrMapValues[5] = ProductNumberText(connectId);
    m_astrMapValues[6] = name;
}

// Has to run inside RunProductWrite, as AddSKUMapping does it: the column and the map row are
// changed by separate statements and must be kept or dropped together.
long CProductRecord::WriteSkuMap(CDatabaseConnection& db, long productId, BOOL updateExisting) {
    const CStringArray& m = m_astrMapValues;
    // -1 stands for the record's own product, whose id is taken from m_astrValues; an id that is
    // still below 1 after that is refused.
    if (productId == -1) productId = atol(m_astrValues[V::ID]);
    if (productId < 1) return -1;
    const bool deleted = m[0] == "Y";
    // An empty map id becomes -1. The ids handed out further down start at 0, so -1 matches none
    // of them.
    const long mapId = m[1].IsEmpty() ? -1 : atol(m[1]);
    const CString& sku = m[2];
    const long platform = atol(m[3]);
    const CString column = SkuColumnOfNumber(platform);
    CString list;
    // Read with a lock because the whole text is written back later; a change made by someone else
    // in between would be lost.
    ProductQuery(db, LockingRead("SELECT " + column + " FROM TProductMain WHERE nID = ? AND nState = 0"),
                 {Long(productId)}, list);
    if (deleted) {
        ProductExec(db, "UPDATE TProductMain SET " + column + " = ? WHERE nID = ?",
                    {Text(RemoveFromBracketList(list, sku)), Long(productId)});
        ProductExec(db, "DELETE FROM TProductMap WHERE nProductID = ? AND nID = ?", {Long(productId), Long(mapId)});
        FreeSkuPatternCache();
        LogDetail("SKU (" + sku + ") deleted");
        return -1;
    }
    // The map's own id is tried first. A hit ends in an update or in no change, and never reaches
    // the insert.
    long found = ProductQueryLong(db, "SELECT nID FROM TProductMap WHERE nProductID = ? AND nID = ?",
                                  {Long(productId), Long(mapId)});
    if (found != -1) {
        if (!updateExisting) {
            LogDetail("SKU (" + sku + ") already exists");
            return -1;
        }
        ProductExec(db,
                    "UPDATE TProductMap SET sSKU = ?, nSellingPlatform = ?, sItem = ?, nConnectID = ?, sName = ? "
                    "WHERE nID = ?",
                    {Text(sku), Long(platform), Text(m[4]), Long(atol(m[5])), Text(m[6]), Long(found)});
        LogDetail("SKU (" + sku + ") amended");
        return -1;
    }
    // A map with the same SKU, platform, item and connect id is a duplicate and adds nothing. The
    // name is not compared, so a different name alone does not make a new map.
    if (ProductQueryLong(db,
                         "SELECT nID FROM TProductMap WHERE nProductID = ? AND sSKU = ? AND nSellingPlatform = ? AND "
                         "sItem = ? AND nConnectID = ?",
                         {Long(productId), Text(sku), Long(platform), Text(m[4]), Long(atol(m[5]))}) != -1)
        return -1;
    // The new map id, taken under the lock of the highest one: the first free
    // number after the last one handed out (or after the highest).
    CRegistryKey reg;
    const long highest = LockHighestId(db, "TProductMap", "nID");
    long newId = reg.ReadDWord(REG_PRODUCT_TVLO, "\\SKUCreation", "nSKUSeq", 0);
    // 0 means that no number is stored yet. With a highest id of 41 the search then starts at 41
    // and tries 42 first; with no positive highest id it starts at -1 and tries 0 first.
    if (newId == 0) newId = highest > 0 ? highest : -1;
    // Steps over ids in use: from a stored 50, with maps 51 and 52 present, it stops at 53.
    do {
        ++newId;
    } while (ProductQueryLong(db, LockingRead("SELECT nID FROM TProductMap WHERE nID = ?"), {Long(newId)}) != -1);
    // Stored before the insert, so an insert that fails leaves a gap in the numbers; the same
    // number is not handed out twice.
    reg.WriteDWord(REG_PRODUCT_TVLO, "\\SKUCreation", "nSKUSeq", static_cast<int>(newId));
    ProductExec(db, "UPDATE TProductMain SET " + column + " = ? WHERE nID = ?",
                {Text(AddToBracketedList(list, sku)), Long(productId)});
    ProductExec(db,
                "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
                "(?, ?, ?, ?, ?, ?, ?)",
                {Long(productId), Long(newId), Text(sku), Long(platform), Text(m[4]), Long(atol(m[5])), Text(m[6])});
    // Patterns cached before this point would not know the new SKU.
    FreeSkuPatternCache();
    LogDetail("SKU (" + sku + ") added");
    return newId;
}

// Runs WriteSkuMap as one product write. The id it finds is passed on only when the write
// succeeded, so an insert that was undone never returns its id.
long CProductRecord::AddSKUMapping(long productId, BOOL updateExisting) {
    try {
        g_nErrorCode = -1238;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return -1;
        PrepareValues();
        long result = -1;
        CString failure = "There is an error adding the product type SKU (" + m_astrMapValues[2] + ")";
        if (!RunProductWrite(db, failure, [&]() {
                result = WriteSkuMap(db, productId, updateExisting);
                return true;
            })) {
            theLog.AppendLogLine(failure, false, true);
            return -1;
        }
        return result;
    } catch (...) {
        g_nErrorCode = -1239;
        ReportCurrentException();
        return -1;
    }
}

// Tries three look-ups, each only when the one before gave -1: the maps, the list in the
// platform's column, and last the column's whole text equal to the SKU. No hit, a closed
// connection or an exception gives defaultSku.
CString CProductRecord::FindProduct(int platformIndex, const CString& platformSku, const CString& defaultSku) {
    if (platformIndex == -1 || platformSku.IsEmpty()) return defaultSku;
    try {
        g_nErrorCode = -1241;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return defaultSku;
        // A column name cannot be a bound parameter, so it is joined into the statement text; the
        // SKU itself stays bound.
        CString column = SkuColumnOfIndex(platformIndex);
        long id = QueryBoundLong(db, PlatformMapQuery(),
                                 PlatformMapParams(platformSku, SellingPlatformOfIndex(platformIndex)));
        if (id == -1) id = QueryBoundLong(db, PlatformListQuery(column), PlatformListParams(platformSku));
        if (id == -1)
            id = QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE " + column + " = ? AND nState = 0",
                                {Text(platformSku)});
        if (id == -1) return defaultSku;
        CString sku;
        bool found = false;
        // The found flag tells a live product with an empty SKU, which is returned as it is, from
        // an id whose product is not live, which gives defaultSku.
        QueryBound(db, "SELECT sSKU FROM TProductMain WHERE nID = ? AND nState = 0", {Long(id)}, sku, &found);
        return found ? sku : defaultSku;
    } catch (...) {
        ReportCurrentException();
        return defaultSku;
    }
}

// Returns the product's main SKU without trailing blanks, or an empty text when AddProduct gives
// -1 or an exception occurs. The two output pointers may be null.
CString CProductRecord::FindOrCreateLineProduct(BOOL* added, const CStringArray& line, const CString& currency,
                                                const CString& productType, long* productId, int platformIndex,
                                                BOOL updateExisting, double costPrice, const CString& item,
                                                long connectId, const CString& name, int mapPlatformIndex) {
    BOOL wasAdded = FALSE;
    // Set before any work, so that an early return leaves FALSE and -1 behind and not the caller's
    // old values.
    if (added) *added = FALSE;
    if (productId) *productId = -1;
    try {
        g_nErrorCode = -1240;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return CString();
        // Without this, values of the line handled before would show up in fields that this line
        // does not set.
        ClearValues();
        m_bValuesPrepared = TRUE;  // order-line values are plain text
        CStringArray& v = m_astrValues;
        v[V::SKU] = Cut(line[2], 255);
        v[V::EAN] = Cut(line[0], 255);
        v[V::Title] = Cut(line[1], 255);
        v[V::Price] = line[4];
        v[V::VATRate] = line[5];
        v[V::ShipCost] = line[7];
        v[V::Weight] = line[12];
        v[V::Currency] = currency;
        v[V::Type] = productType;
        // -1 means that no cost price was given, and the field then stays empty; 12.5 is stored as
        // "12.50".
        if (costPrice != -1) v[V::CostPrice] = FormatClassic("%.2f", costPrice);
        // A new product takes the stock defaults (AddProduct fills them); an
        // existing one keeps its stock values and everything the line leaves empty.
        m_bKeepSku = updateExisting;
        long id = AddProduct(&wasAdded, TRUE, FALSE, updateExisting, platformIndex, FALSE, mapPlatformIndex, FALSE);
        m_bKeepSku = FALSE;
        if (productId) *productId = id;
        if (added) *added = wasAdded;
        if (id == -1) return CString();
        // A product found by its platform SKU came with its main SKU (the write leaves it as it was).
        CString mainSku = m_found.sku;
        // Three cases: a product found under the lock is read with a lock again, a new one or one
        // whose row was not read is looked up plainly, and otherwise the SKU already held in
        // m_found serves without a query.
        if (m_found.current)
            ProductQuery(db, LockingRead("SELECT sSKU FROM TProductMain WHERE nID = ?"), {Long(id)}, mainSku);
        else if (wasAdded || !m_found.read)
            QueryBound(db, "SELECT sSKU FROM TProductMain WHERE nID = ?", {Long(id)}, mainSku);
        mainSku.TrimRight();
        // MoveStock compares its SKU argument with m_found.sku to decide on a locking read, so the
        // held copy must be trimmed just like the returned one.
        if (m_found.current) m_found.sku = mainSku;
        if ((wasAdded || updateExisting) && !line[2].IsEmpty()) {
            const int mapIndex = mapPlatformIndex != -1 ? mapPlatformIndex : platformIndex;
            // With -1 as map id, WriteSkuMap goes by content, so importing the same line twice
            // finds the first map and adds no second. The result is not looked at: the main SKU is
            // returned whether or not a map was added.
            SetSKUMap(FALSE, id, -1, Cut(line[2], 255), SellingPlatformOfIndex(mapIndex), item, connectId,
                      Cut(name, 50), TRUE);
        }
        return mainSku;
    } catch (...) {
        ReportCurrentException();
        // An empty SKU also comes back when AddProduct gives -1; the flag marks the exception.
        m_bStockWriteFailed = TRUE;
        return CString();
    }
}
