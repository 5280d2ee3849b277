// The steps of the schema upgrade that move data: the company counters, the
// logo macro row, the old SKU columns into TProductMap (step 30) and the line
// details of every order (step 45), and the row numbers of the work tables
// (step 65).
#include <map>
#include <vector>

#include "core/ImportTypes.h"
#include "database/SchemaUpgrade.h"
#include "database/SchemaUpgradeRun.h"
#include "database/SchemaUpgradeSteps.h"
#include "database/SchemaVersion.h"
#include "database/recordsets/OrderRecordsets.h"
#include "database/recordsets/ProductDetailsRecordset.h"

void SetCompanyCounters(CSchemaUpgradeRun& run) {
    if (run.QueryLong("SELECT COUNT(*) FROM TCompany") <= 0) {
        if (!run.Failed()) run.Run("INSERT INTO TCompany (sInvoiceID, sProductID) VALUES ('00000001', 'SKU000001') ");
        return;
    }
    // Only counters that are empty: a company that has numbered invoices keeps its numbers.
    run.Run("UPDATE TCompany SET sInvoiceID = '00000001' WHERE sInvoiceID IS NULL OR sInvoiceID = ''");
    run.Run("UPDATE TCompany SET sProductID = ' SKU000001' WHERE sProductID IS NULL OR sProductID = ''");
}

void AddLogoMacroRow(CSchemaUpgradeRun& run) {
    if (run.QueryLong("SELECT COUNT(*) FROM TText") <= 0) return;
    if (run.QueryLong("SELECT COUNT(*) FROM TText WHERE sField = '[%LOGO%]'") > 0 || run.Failed()) return;
    CString logo;
    run.QueryText("SELECT sValue FROM TText WHERE sField = '[%LABEL_LOGO%]'", logo);
    run.Run(
        "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue) VALUES ('[%LOGO%]', ?, 'Company "
        "Logo (as a JPG or GIF image file)', 1,'','')",
        {CDBValue::FromText(logo.str())});
}

void AddWorkTableKeys(CSchemaUpgradeRun& run) {
    for (const char* table : {"TRomanCartV", "VN_ML_TEMP_PRINTING_TABLE"}) {
        CString probe;
        if (!run.Connection().QueryString(CString("SELECT * FROM ") + table + " WHERE 1 = 0", probe, TRUE)) continue;
        run.Run(CString("ALTER TABLE ") + table + " ADD ID COUNTER");
    }
}

namespace {

struct ProductSkus {
    long id;
    CString skus[13];
};

// The old SKU columns in the order they are migrated, with their selling platforms.
const int kPlatforms[13] = {9, 2, 3, 10, 1, 7, 6, 8, 4, 5, 12, 11, 13};

void ReadProductSkus(CSchemaUpgradeRun& run, std::vector<ProductSkus>& products) {
    // The product record reads the schema version for its columns: it must
    // read the one recorded, not a default another caller left in the cache.
    ResetDatabaseModeFlags();
    CDBProductDetails rs(&run.Database());
    try {
        if (!rs.Open()) return;
    } catch (CDBException* e) {
        e->Delete();  // no product table to read: nothing to migrate
        ResetDatabaseModeFlags();
        return;
    }
    ResetDatabaseModeFlags();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        products.push_back(
            {rs.m_nID,
             {rs.m_sActinic, rs.m_sAmazon_mp, rs.m_sAmazon_sc, rs.m_sCube_cart, rs.m_sEbay, rs.m_sEbid, rs.m_sTarvello,
              rs.m_sOscommerce, rs.m_sPlaytrade, rs.m_sRoman_cart, rs.m_sInterspire, rs.m_sEdirectory, rs.m_sXCart}});
    }
    rs.Close();
}

}  // namespace

void MigrateProductSkus(CSchemaUpgradeRun& run) {
    if (SchemaUpgradeWaitsOn()) Sleep(500);
    std::vector<ProductSkus> products;
    ReadProductSkus(run, products);
    run.BeginItems();
    for (size_t i = 0; i < products.size() && !run.Failed(); ++i) {
        const ProductSkus& p = products[i];
        // A product with any mapping keeps the mappings it has (the migrated
        // rows carry no mapping number, so the test is for any row).
        if (run.QueryLong("SELECT COUNT(*) FROM TProductMap WHERE nProductID = ?", {CDBValue::FromLong(p.id)}) == 0) {
            for (int k = 0; k < 13; ++k) {
                if (p.skus[k].IsEmpty()) continue;
                run.Run(
                    "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) "
                    "VALUES (?, -1, ?, ?, '', -1, '')",
                    {CDBValue::FromLong(p.id), CDBValue::FromText(p.skus[k].str()), CDBValue::FromLong(kPlatforms[k])});
            }
        }
        run.ItemDone(static_cast<long>(i));
    }
    run.EndItems();
}

namespace {

struct OrderSource {
    long orderSeq;
    CString salesSource;
    long connectId;
};

}  // namespace

void MigrateOrderLines(CSchemaUpgradeRun& run) {
    std::vector<OrderSource> orders;
    {
        CPelloriSet2 rs(&run.Database());
        // Orders that a stopped run has done already keep what it gave them.
        rs.m_strFilter = "nTotalLines IS NULL";
        try {
            if (!rs.Open()) return;
        } catch (CDBException* e) {
            e->Delete();
            return;
        }
        for (; !rs.IsEOF(); rs.MoveNext()) orders.push_back({rs.m_nOrderSeq, rs.m_sSalesSource, rs.m_nConnectID});
        rs.Close();
    }
    std::map<CString, int> types;  // source name -> its place in the import-type list
    run.BeginItems();
    for (size_t i = 0; i < orders.size() && !run.Failed(); ++i) {
        const OrderSource& o = orders[i];
        auto known = types.find(o.salesSource);
        if (known == types.end()) known = types.emplace(o.salesSource, GetImportTypeIndex(o.salesSource)).first;
        CDBValue seq = CDBValue::FromLong(o.orderSeq);
        run.Run(
            "UPDATE TOrderLine SET nOrderType2 = ?, nLineType = 0, nConnectID2 = ? WHERE TOrderLine.nOrderSeq = ? AND "
            "nLineType IS NULL",
            {CDBValue::FromLong(known->second), CDBValue::FromLong(o.connectId), seq});
        long lines =
            run.QueryLong("SELECT count(nOrderLineSeq) from TOrderLine WHERE nOrderSeq = ? AND nLineType = 0", {seq});
        run.Run("UPDATE TOrder SET nTotalLines = ? WHERE TOrder.nOrderSeq = ?",
                {CDBValue::FromLong(lines < 0 ? 0 : lines), seq});
        run.ItemDone(static_cast<long>(i));
    }
    run.EndItems();
}
