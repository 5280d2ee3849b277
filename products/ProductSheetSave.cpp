// CProductRecord: the product sheet's save in one product write.
#include "products/ProductSheetSave.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/Utf8.h"
#include "platform/Window.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/StockLogSource.h"

namespace V = ProductValue;

namespace {
CString Cut(const CString& text, size_t chars) { return CString(Utf8Left(text.str(), chars)); }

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
        m_astrValues[V::SellingPlatform] = ProductNumberText(platform);
        m_astrValues[V::ID] = asNew ? CString("-1") : ProductNumberText(productId);
        const PlatformSkuLists lists = MakePlatformSkuLists(entries);
        SetPlatformSkuValues(m_astrValues, lists);
        if (asNew) {
            // AddProduct keys a new product by its SKU (apostrophes taken out), else its EAN, else its title: a live
            // product found so would be updated.
            m_astrValues[V::SKU].Remove('\'');
            if (FindForAdd(db, -1, -1, -1) != -1) {
                const CStringArray& v = m_astrValues;
                CString question;
                if (!v[V::SKU].IsEmpty())
                    question.Format("A product with the SKU %s already exists.", v[V::SKU].GetString());
                else if (!v[V::EAN].IsEmpty())
                    question.Format("A product with the EAN %s already exists.", v[V::EAN].GetString());
                else
                    question.Format("A product with the title %s already exists.",
                                    (v[V::Title].IsEmpty() ? v[V::Description] : v[V::Title]).GetString());
                if (AfxMessageBox(question + "\n\nDo you want to update that product?", MB_YESNO) != IDYES)
                    return result;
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
            m_astrValues[V::ID] = ProductNumberText(id);
            for (size_t i = 0; i < entries.size(); ++i) {
                const ProductSkuMapEntry& e = entries[i];
                // Cut to the columns' lengths, so that both engines store the same texts.
                SetMapValues(e.removed, e.mapId, Cut(e.sku, 255), e.sellingPlatform, Cut(e.item, 255), e.connectId,
                             Cut(e.name, 50));
                const long newId = WriteSkuMap(db, id, TRUE);
                mapIds[i] = e.removed ? -1 : newId != -1 ? newId : e.mapId;
            }
            // One rebuild after the maps: a removed map takes its SKU out of its column even when a kept one
            // has the same SKU there.
            WritePlatformSkuColumns(db, id, lists);
            kits = CheckComponentStock(ProductNumberText(id), CString(), FALSE);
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
