// CProductRecord: the product sheet's save in one product write.
#include "products/ProductSheetSave.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/Window.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/StockLogSource.h"

namespace V = ProductValue;

namespace {
CString Number(long value) {
    CString t;
    t.Format("%ld", value);
    return t;
}

// The live product that has the SKU as its main SKU; -1 for none.
long LiveProductWithSku(CDatabaseConnection& db, const CString& sku) {
    if (sku.IsEmpty()) return -1;
    return QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE sSKU = ? AND nState = 0", {BoundText(sku)});
}
}  // namespace

ProductSheetSaveResult CProductRecord::SaveSheet(long productId, int platform, bool saveAsNew,
                                                 std::vector<ProductSkuMapEntry>& entries) {
    ProductSheetSaveResult result;
    try {
        g_nErrorCode = -1265;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return result;
        PrepareValues();
        const bool asNew = saveAsNew || productId == -1;
        m_astrValues[V::SellingPlatform] = Number(platform);
        m_astrValues[V::ID] = asNew ? CString("-1") : Number(productId);
        const PlatformSkuLists lists = MakePlatformSkuLists(entries);
        SetPlatformSkuValues(m_astrValues, lists);
        if (asNew) {
            // AddProduct keys a new product by its SKU (apostrophes taken out): a live one with it would be updated.
            CString sku = m_astrValues[V::SKU];
            sku.Remove('\'');
            if (LiveProductWithSku(db, sku) != -1) {
                CString question;
                question.Format("A product with the SKU %s already exists.\n\nDo you want to update that product?",
                                sku.GetString());
                if (AfxMessageBox(question, MB_YESNO) != IDYES) return result;
            }
        }
        const CString source = "Manually changed - " + GetUserAndComputerName(false);
        const CStringArray valuesBefore = m_astrValues;
        std::vector<long> mapIds(entries.size(), -1);
        long id = -1;
        BOOL added = FALSE;
        CString kits;
        const BOOL ok = RunProductWrite(db, "Unable to save the product", [&]() {
            // A retried write starts again from the values the pages gave.
            m_astrValues = valuesBefore;
            m_bStockWriteFailed = FALSE;
            SetStockLogSource(source);
            id = AddProduct(&added, FALSE, FALSE, TRUE, -1, FALSE, -1, FALSE);
            if (id == -1) return false;
            m_astrValues[V::ID] = Number(id);
            for (size_t i = 0; i < entries.size(); ++i) {
                const ProductSkuMapEntry& e = entries[i];
                SetMapValues(e.removed, e.mapId, e.sku, e.sellingPlatform, e.item, e.connectId, e.name);
                const long newId = WriteSkuMap(db, id, TRUE);
                mapIds[i] = e.removed ? -1 : newId != -1 ? newId : e.mapId;
            }
            // One rebuild after the maps: a removed map takes its SKU out of its column even when a kept one
            // has the same SKU there.
            WritePlatformSkuColumns(db, id, lists);
            kits = CheckComponentStock(Number(id), CString(), FALSE);
            return !m_bStockWriteFailed;
        });
        SetStockLogSource(CString());
        if (!ok) {
            m_astrValues = valuesBefore;
            AfxMessageBox("The product has not been saved; nothing was changed.", MB_OK);
            return result;
        }
        for (size_t i = 0; i < entries.size(); ++i) entries[i].mapId = mapIds[i];
        result.saved = true;
        result.productId = id;
        result.added = added != FALSE;
        result.kitsToCheck = kits;
        return result;
    } catch (...) {
        ReportCurrentException();
        return ProductSheetSaveResult();
    }
}
