// CProductRecord: AddProduct and UpdateProductDetails, the product row and its
// details row found or inserted and written from the product values, in one
// transaction (new ids taken and the miss checked again inside it).
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/Time.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/ProductsAddedCount.h"
#include "products/SellingPlatforms.h"
#include "products/SkuPatterns.h"
#include "products/StockDefaults.h"
#include "products/StockLogSource.h"

namespace V = ProductValue;

namespace {
CString Now() { return CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M"); }

// above >= 0: only products with a higher id, read with their rows locked (the
// second look of an insert, at rows another program may just have written).
CString Restricted(const CString& sql, long above, const char* idColumn, CDBParams& params) {
    if (above < 0) return sql;
    params.push_back(CDBValue::FromLong(above));
    return LockingRead(sql + " AND " + idColumn + " > ?");
}
}  // namespace

long CProductRecord::FindByPlatformSku(CDatabaseConnection& db, const CString& column, long sellingPlatform,
                                       FoundProduct* found) {
    const CStringArray& v = m_astrValues;
    const CString& sku = v[V::SKU];
    CString list = PlatformListQuery(column);
    list.Replace("SELECT nID ", "SELECT TOP 1 nID ");
    CDBParams params = {CDBValue::FromLong(atol(v[V::SellingPlatform]))};
    for (const CDBParams& part : {PlatformMapParams(sku, sellingPlatform), PlatformListParams(sku)})
        params.insert(params.end(), part.begin(), part.end());
    params.push_back(CDBValue::FromText(sku.str()));
    params.push_back(CDBValue::FromText(sku.str()));
    CRecordset rs(&db.m_database);
    rs.m_params = params;
    rs.Open(CRecordset::forwardOnly,
            AdaptSqlDialect("SELECT P.nID, P.sSKU, (SELECT TOP 1 TProductMinor.nSubID FROM TProductMinor WHERE "
                            "TProductMinor.nID = P.nID AND TProductMinor.nSellingPlatform = ?) FROM TProductMain AS P "
                            "WHERE P.nID = COALESCE((" +
                            PlatformMapQuery() + "), (" + list +
                            "), (SELECT TOP 1 nID FROM TProductMain WHERE nState = 0 AND " + column +
                            " = ?), (SELECT TOP 1 nID FROM TProductMain WHERE nState = 0 AND sSKU = ?))"),
            CRecordset::none);
    if (rs.IsEOF()) return -1;
    CString value;
    rs.GetFieldValue(static_cast<short>(0), value);
    if (value.IsEmpty()) return -1;
    if (found) {
        found->read = true;
        rs.GetFieldValue(static_cast<short>(1), found->sku);
        CString subId;
        rs.GetFieldValue(static_cast<short>(2), subId);
        found->subId = subId.IsEmpty() ? -1 : atol(subId);
    }
    return atol(value);
}

long CProductRecord::FindForAdd(CDatabaseConnection& db, int platformIndex, int mapPlatformIndex, long above,
                                FoundProduct* found) {
    const CStringArray& v = m_astrValues;
    const long idValue = atol(v[V::ID]);
    const CString& sku = v[V::SKU];
    CString table = "TProductMain", column, value;
    bool byId = false;
    const bool platformCase = idValue <= 0 && !sku.IsEmpty() && platformIndex != -1;
    if (idValue > 0) {
        byId = true;
        column = "nID";
    } else if (!sku.IsEmpty()) {
        column = platformCase ? SkuColumnOfIndex(platformIndex) : CString("sSKU");
        value = sku;
    } else if (!v[V::EAN].IsEmpty() && platformIndex != 0) {
        column = "sEAN";
        value = v[V::EAN];
    } else {
        table = "TProductMinor";
        column = v[V::Title].IsEmpty() ? "sDescription" : "sTitle";
        value = v[V::Title].IsEmpty() ? v[V::Description] : v[V::Title];
    }
    long id = -1;
    if (platformCase && above < 0) {
        if (!m_bPatternsChecked && m_patternSettings.wildcards) CheckSkuPatternCache(db);
        m_bPatternsChecked = TRUE;
        id = MatchSkuPattern(db, sku, m_patternSettings);
        const int mapIndex = mapPlatformIndex != -1 ? mapPlatformIndex : platformIndex;
        // The map, the platform's list, the platform column and the main SKU in
        // turn, in one statement that also reads what the caller needs next.
        if (id == -1) return FindByPlatformSku(db, column, SellingPlatformOfIndex(mapIndex), found);
    }
    if (id == -1) {
        CDBParams params = {byId ? CDBValue::FromLong(idValue) : CDBValue::FromText(value.str())};
        id = ProductQueryLong(
            db,
            Restricted("SELECT nID FROM " + table + " WHERE nState = 0 AND " + column + " = ?", above, "nID", params),
            params);
    }
    if (id == -1 && !sku.IsEmpty() && platformIndex != -1 && !byId) {
        CDBParams params = {CDBValue::FromText(sku.str())};
        id = ProductQueryLong(
            db, Restricted("SELECT nID FROM TProductMain WHERE nState = 0 AND sSKU = ?", above, "nID", params), params);
    }
    return id;
}

bool CProductRecord::InsertProduct(CDatabaseConnection& db, long id) {
    CStringArray& v = m_astrValues;
    if (v[V::SKU].IsEmpty() && m_pNextSku && !m_pNextSku->IsEmpty()) {
        v[V::SKU] = *m_pNextSku;
        *m_pNextSku = IncrementInvoiceNumber(*m_pNextSku, false);
    }
    ApplyStockDefaultValues(v, false, m_pStockDefaults.get());
    if (atol(v[V::SellPackSize]) < 1) v[V::SellPackSize] = "1";
    CString columns = "nID", marks = "?";
    CDBParams params = {CDBValue::FromLong(id)};
    for (int i = 1; i < kProductValueCount; ++i) {
        const ProductColumn& c = GetProductColumn(i);
        if (c.table != ProductTable::Main) continue;
        columns += CString(",") + c.column;
        marks += ",?";
        params.push_back(ProductColumnValue(c, v[i], true));
    }
    params.push_back(CDBValue::FromText(Now().str()));
    ProductExec(db, "INSERT INTO TProductMain (" + columns + ",sUpdateDate,nState) VALUES (" + marks + ",?,0)", params);
    LogDetail("New Product added(" + v[V::Title] + ")");
    return true;
}

bool CProductRecord::UpdateProduct(CDatabaseConnection& db, long id, BOOL onlyNonEmpty, int platformIndex,
                                   BOOL relativeStock, BOOL skipPlatformColumns) {
    const CStringArray& v = m_astrValues;
    CString set;
    CDBParams params;
    bool stockListed = false;
    long newStock = 0, change = 0, code = 1;
    // Found by a platform SKU (no ID given): the SKU value is not the main SKU.
    const bool platformCase = atol(v[V::ID]) <= 0 && !v[V::SKU].IsEmpty() && platformIndex != -1;
    for (int i = 1; i < kProductValueCount; ++i) {
        const ProductColumn& c = GetProductColumn(i);
        if (c.table != ProductTable::Main) continue;
        if (onlyNonEmpty && v[i].IsEmpty()) continue;
        if (i == V::SKU && (platformCase || m_bKeepSku)) continue;
        if (i >= V::FirstPlatformSku && i <= V::LastPlatformSku && skipPlatformColumns) continue;
        set += CString(set.IsEmpty() ? "" : ",") + c.column + " = ?";
        if (i != V::CurrentStock) {
            params.push_back(ProductColumnValue(c, v[i], false));
            continue;
        }
        stockListed = true;
        const CString& text = v[i];
        if (relativeStock && !text.IsEmpty() && (text[0] == '+' || text[0] == '-')) {
            // Relative to the stock stored now, read with the row locked.
            long stored =
                ProductQueryLong(db, LockingRead("SELECT nCurrentStock FROM TProductMain WHERE nID = ? AND nState = 0"),
                                 {CDBValue::FromLong(id)}, 0);
            change = atol(text.Mid(1));
            code = text[0] == '+' ? 2 : 4;
            newStock = text[0] == '+' ? stored + change : stored - change;
        } else {
            newStock = atol(text);
        }
        params.push_back(CDBValue::FromLong(newStock));
    }
    if (set.IsEmpty()) return true;
    params.push_back(CDBValue::FromText(Now().str()));
    params.push_back(CDBValue::FromLong(id));
    ProductExec(db, "UPDATE TProductMain SET " + set + ", sUpdateDate = ? WHERE nID = ?", params);
    if (stockListed) LogStockRow(&db, FALSE, v[V::SKU], id, code, GetStockLogSource() + " Amended", change, newStock);
    LogDetail("Product amended (" + v[V::Title] + ")");
    return true;
}

long CProductRecord::AddProduct(BOOL* added, BOOL onlyNonEmpty, BOOL skipDetails, BOOL updateExisting,
                                int platformIndex, BOOL relativeStock, int mapPlatformIndex, BOOL skipPlatformColumns) {
    if (added) *added = FALSE;
    try {
        g_nErrorCode = -1235;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return -1;
        PrepareValues();
        m_astrValues[V::SKU].Remove('\'');
        const CString skuBefore = m_astrValues[V::SKU], packBefore = m_astrValues[V::SellPackSize];
        const CString nextSkuBefore = m_pNextSku ? *m_pNextSku : CString();
        const CString source = GetStockLogSource();
        long result = -1;
        bool inserted = false;
        BOOL ok = RunProductWrite(db, "Unable to add or update the product", [&]() {
            // A retried write starts again from the values it was given.
            result = -1;
            inserted = false;
            m_astrValues[V::SKU] = skuBefore;
            m_astrValues[V::SellPackSize] = packBefore;
            if (m_pNextSku) *m_pNextSku = nextSkuBefore;
            m_found = FoundProduct();
            long id = FindForAdd(db, platformIndex, mapPlatformIndex, -1, &m_found);
            if (id == -1) {
                // Another program may have added the product since this
                // transaction's first read: look again, under the lock of the
                // highest id, at what was added after it.
                const long idValue = atol(m_astrValues[V::ID]);
                const long seen = ProductQueryLong(db, "SELECT MAX(nID) FROM TProductMain", {}, 0);
                const long highest = LockHighestId(db, "TProductMain", "nID");
                if (idValue > 0) id = FindForAdd(db, platformIndex, mapPlatformIndex, 0);
                else if (highest > seen) id = FindForAdd(db, platformIndex, mapPlatformIndex, seen);
                // Found under the lock: a server's plain reads of this transaction may not see it.
                if (id != -1) {
                    m_found.current = true;
                    m_found.id = id;
                }
                if (id == -1) {
                    id = idValue > 0 ? idValue : highest + 1;
                    InsertProduct(db, id);
                    inserted = true;
                    if (atol(m_astrValues[V::LogStock]) > 0) {
                        SetStockLogSource(source);
                        LogStockRow(&db, TRUE, m_astrValues[V::SKU], id, 1, source + " Created", 0,
                                    atol(m_astrValues[V::CurrentStock]));
                    }
                }
            }
            if (!inserted) {
                if (updateExisting) {
                    SetStockLogSource(source);
                    UpdateProduct(db, id, onlyNonEmpty, platformIndex, relativeStock, skipPlatformColumns);
                } else {
                    LogDetail("Product already exists (" + m_astrValues[V::Title] + ")");
                }
            }
            if (!skipDetails && !skipPlatformColumns &&
                WriteDetails(db, id, onlyNonEmpty, updateExisting, &m_found) == -1)
                return false;
            result = id;
            return true;
        });
        if (!ok) {
            m_bStockWriteFailed = TRUE;
            return -1;
        }
        if (inserted) {
            AddToProductsAddedCount(1);
            if (added) *added = TRUE;
        }
        return result;
    } catch (...) {
        ReportCurrentException();
        m_bStockWriteFailed = TRUE;
        return -1;
    }
}

long CProductRecord::WriteDetails(CDatabaseConnection& db, long productId, BOOL onlyNonEmpty, BOOL updateExisting,
                                  const FoundProduct* found) {
    if (productId < 1) return -1;
    const CStringArray& v = m_astrValues;
    long subId = -1;
    auto read = [&](const char* sql) { return found && found->current ? LockingRead(sql) : CString(sql); };
    if (found && found->read && v[V::SubID].IsEmpty()) subId = found->subId;
    else if (!v[V::SubID].IsEmpty())
        subId = ProductQueryLong(db, read("SELECT nSubID FROM TProductMinor WHERE nSubID = ?"),
                                 {CDBValue::FromLong(atol(v[V::SubID]))});
    else
        subId = ProductQueryLong(db, read("SELECT nSubID FROM TProductMinor WHERE nID = ? AND nSellingPlatform = ?"),
                                 {CDBValue::FromLong(productId), CDBValue::FromLong(atol(v[V::SellingPlatform]))});
    if (subId == -1) {
        subId = LockHighestId(db, "TProductMinor", "nSubID") + 1;
        CString columns, marks;
        CDBParams params;
        for (int i = 0; i < kProductValueCount; ++i) {
            const ProductColumn& c = GetProductColumn(i);
            if (c.table != ProductTable::Minor || i == V::SubID) continue;
            columns += c.column + CString(",");
            marks += "?,";
            params.push_back(ProductColumnValue(c, v[i], true));
        }
        params.push_back(CDBValue::FromLong(subId));
        params.push_back(CDBValue::FromLong(productId));
        ProductExec(db, "INSERT INTO TProductMinor (" + columns + "nSubID,nID,nState) VALUES (" + marks + "?,?,0)",
                    params);
        LogDetail("New Additional Product Details added(" + v[V::Title] + ")");
        return subId;
    }
    if (!updateExisting) {
        LogDetail("Product details already exists (" + v[V::Title] + ")");
        return subId;
    }
    CString set;
    CDBParams params;
    for (int i = 0; i < kProductValueCount; ++i) {
        const ProductColumn& c = GetProductColumn(i);
        if (c.table != ProductTable::Minor || i == V::SubID) continue;
        if (onlyNonEmpty && v[i].IsEmpty()) continue;
        set += CString(set.IsEmpty() ? "" : ",") + c.column + " = ?";
        params.push_back(ProductColumnValue(c, v[i], false));
    }
    if (set.IsEmpty()) return subId;
    params.push_back(CDBValue::FromLong(subId));
    ProductExec(db, "UPDATE TProductMinor SET " + set + " WHERE nSubID = ?", params);
    LogDetail("Additional Product details amended (" + v[V::Title] + ")");
    return subId;
}

long CProductRecord::UpdateProductDetails(long productId, BOOL onlyNonEmpty, BOOL updateExisting) {
    try {
        g_nErrorCode = -1236;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return -1;
        PrepareValues();
        if (productId == -1) productId = atol(m_astrValues[V::ID]);
        long subId = -1;
        if (!RunProductWrite(db, "Unable to add or update the product details", [&]() {
                subId = WriteDetails(db, productId, onlyNonEmpty, updateExisting);
                return true;
            }))
            return -1;
        return subId;
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}
