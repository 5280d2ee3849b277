// CProductRecord: the product of an imported order line, found by its
// platform or main SKU or created with the stock defaults.
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "products/ProductRecord.h"
#include "products/SkuPatterns.h"

namespace {
// Finds the product an imported order line refers to, or creates it with the user's stock
// defaults, and then ties the line's SKU to it. The steps build on each other: the look-up or the
// two inserts settle the product id, the main SKU is read back by that id, and the SKU map row
// needs both id and platform. The result is the main SKU. An empty result can mean failure, and
// m_bStockWriteFailed tells a failed write or an exception apart.
const char kDefaults[] = "\\ProductDetails";

CString Cut(const CString& text, size_t chars) { return CString(Utf8Left(text.str(), chars)); }

// The stock-control values of a new product, from the user's defaults.
struct StockDefaults {
    // The values on this line are stored in the registry as numbers, those on the next as text;
    // each must be read with the matching helper below.
    long useStock, fromComponents, useDays, addLeadTime, calcMode, logStock;
    long reorderLevel, minimum, outOfStock, reorderDays, leadTime, calcDays, packSize, displayMax;
    StockDefaults() {
        CRegistryKey reg;
        auto number = [&](const char* name, int value) {
            return reg.ReadDWord(REG_PRODUCT_TVLO, kDefaults, name, value);
        };
        auto text = [&](const char* name, const char* value) {
            // Text that does not start with a number gives 0, not the default; the default is
            // passed only to the registry read.
            return atol(reg.ReadString(REG_PRODUCT_TVLO, kDefaults, name, value));
        };
        useStock = number("StockUseStockControl", 0);
        fromComponents = number("StockUpdateFromComponents", 0);
        reorderLevel = text("StockReorderLevel", "10");
        minimum = text("StockMinReorderAmount", "5");
        outOfStock = text("StockOutOfStock", "0");
        reorderDays = text("StockReorderDays", "30");
        leadTime = text("StockLeadTime", "2");
        useDays = number("StockUseDays", 0);
        addLeadTime = number("StockAddLeadTime", 0);
        calcMode = number("StockCalcMode", 0);
        calcDays = text("StockCalcDays", "90");
        packSize = text("StockPackSize", "1");
        displayMax = text("StockDisplayMax", "0");
        logStock = number("StockLogChanges", 0);
    }
};

// The next free id of a column, one more than the largest.
long NextFreeId(CDatabaseConnection& db, const char* table, const char* column) {
    long largest = QueryBoundLong(
        db, SqlLimitOne(CString("SELECT TOP 1 ") + column + " FROM " + table + " ORDER BY " + column + " DESC"), {});
    // No row reads as -1 and gives 1; a largest id of 41 gives 42. Gaps below the largest are not
    // reused.
    return largest < 0 ? 1 : largest + 1;
}
}  // namespace

// Looks up by one key only: the SKU if the line has one, else the EAN, else the title. A key that
// finds nothing leads to a new product, not to the next key. When a product is created, line is
// read up to entry 12.
CString CProductRecord::ApplyStockDefaults(BOOL* created, const CStringArray& line, const CString& currency,
                                           const CString& productType, long* productId, int platformIndex,
                                           BOOL updateExisting, double costPrice, const CString& name, long connectId,
                                           const CString& item, long itemFlag) {
    (void)itemFlag;
    // Both outputs are optional and are set first, so the early returns leave defined values
    // behind.
    if (created) *created = FALSE;
    if (productId) *productId = -1;
    try {
        g_nErrorCode = -1240;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return CString();
        // Cut before the look-ups, so that a search uses the same text an insert would store; an
        // overlong SKU is then found again on the next import.
        const CString sku = Cut(line[2], 255), ean = Cut(line[0], 255), title = Cut(line[1], 255);
        long id = -1;
        if (!sku.IsEmpty()) {
            if (platformIndex != -1) {
                // An empty default is passed so that an empty answer can only mean that no SKU was
                // found.
                CString found = FindProduct(platformIndex, sku, CString());
                if (!found.IsEmpty())
                    id = QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE sSKU = ? AND nState = 0",
                                        {BoundText(found)});
            }
            // Also reached when the platform look-up found nothing: the line's SKU may be the main
            // SKU itself.
            if (id == -1)
                id = QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE nState = 0 AND sSKU = ?", {BoundText(sku)});
        } else if (!ean.IsEmpty() && platformIndex != 0) {
            id = QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE nState = 0 AND sEAN = ?", {BoundText(ean)});
        } else if (!title.IsEmpty()) {
            // Titles are kept in TProductMinor, whose nID is the product's id in TProductMain. For
            // platform index 0 this is reached even when the line has an EAN.
            id =
                QueryBoundLong(db, "SELECT nID FROM TProductMinor WHERE nState = 0 AND sTitle = ?", {BoundText(title)});
        }
        bool added = false;
        if (id == -1) {
            StockDefaults d;
            id = NextFreeId(db, "TProductMain", "nID");
            CString newSku = sku;
            // The prepared SKU is used only for a line without one. It is advanced at once through
            // the shared pointer, so the next created product gets the following number even if
            // this insert fails.
            if (newSku.IsEmpty() && m_pNextSku && !m_pNextSku->IsEmpty()) {
                newSku = *m_pNextSku;
                *m_pNextSku = IncrementInvoiceNumber(*m_pNextSku, false);
            }
            CString now = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
            // A cost of -1 means none was given and is stored as 0. Others are rounded by way of
            // text: 3.456 becomes 3.46.
            double cost = costPrice == -1 ? 0 : AtofClassic(FormatClassic("%.2f", costPrice));
            // The values are bound by position, so the list must keep the order of the question
            // marks. Current stock and state are literal zeros in the SQL, and the platform SKU
            // columns start as empty texts.
            if (!ExecuteBound(
                    db,
                    "INSERT INTO TProductMain (nID, sSKU, sEAN, dWeight, sType, dCostPrice, bUseStockControl, "
                    "nCurrentStock, nReorderStockLvl, nOutOfStockLvl, nState, bUseStockDays, nLeadTimeDays, "
                    "nReorderDays, nStockCalcMode, nStockCalcDays, nStockPackSize, bAddLeadTime, "
                    "nMinimumLevel, nSellPackSize, sComponentID, sComponentQty, bComponentsOnOrder, "
                    "bUpdateFromComponents, nDisplayStockLevel, bLogStock, sUpdateDate, sEbay, sAmazon_mp, "
                    "sAmazon_sc, sPlaytrade, sTarvello, sRoman_cart, sEbid, sOscommerce, sActinic, "
                    "sCube_cart, sEdirectory, sInterspire, sXCart) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', 0, ?, ?, ?, ?, '', '', '', '', '', '', '', '', '', "
                    "'', '', '', '')",
                    {BoundLong(id),
                     BoundText(newSku),
                     BoundText(ean),
                     BoundDouble(AtofClassic(FormatClassic("%.4f", AtofClassic(line[12])))),
                     BoundText(Cut(productType, 100)),
                     BoundDouble(cost),
                     BoundLong(d.useStock),
                     BoundLong(d.reorderLevel),
                     BoundLong(d.outOfStock),
                     BoundLong(d.useDays),
                     BoundLong(d.leadTime),
                     BoundLong(d.reorderDays),
                     BoundLong(d.calcMode),
                     BoundLong(d.calcDays),
                     BoundLong(d.packSize),
                     BoundLong(d.addLeadTime),
                     BoundLong(d.minimum),
                     BoundLong(d.packSize < 1 ? 1 : d.packSize),
                     BoundLong(d.fromComponents),
                     BoundLong(d.displayMax),
                     BoundLong(d.logStock),
                     BoundText(now)})) {
                m_bStockWriteFailed = TRUE;
                return CString();
            }
            long subId = NextFreeId(db, "TProductMinor", "nSubID");
            auto money = [](const CString& text) {
                return BoundDouble(AtofClassic(FormatClassic("%.2f", AtofClassic(text))));
            };
            // The details row for platform 0 takes price, shipping and VAT rate from entries 4, 7
            // and 5, in that order.
            if (!ExecuteBound(
                    db,
                    "INSERT INTO TProductMinor (sTitle, dPrice, dShipCost, dVATRate, sCurrency, "
                    "nSellingPlatform, nSubID, nID, nSiteStock, nState) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 0, 0)",
                    {BoundText(title), money(line[4]), money(line[7]), money(line[5]), BoundText(Cut(currency, 10)),
                     BoundLong(subId), BoundLong(id)})) {
                m_bStockWriteFailed = TRUE;
                return CString();
            }
            LogDetail("New Product added(" + title + ")");
            // Logged only when the defaults ask for it. A failed log entry sets the flag but keeps
            // the new product.
            if (d.logStock > 0 && !LogStockChange(&db, TRUE, newSku, id, 1, m_strStockLogSource + " Created", 0, 0))
                m_bStockWriteFailed = TRUE;
            // Set only after both inserts succeeded, so created never reports a product without
            // its details row.
            added = true;
            if (created) *created = TRUE;
        } else {
            LogDetail("Product already exists (" + title + ")");
        }
        if (productId) *productId = id;
        CString mainSku;
        // Read back rather than taken from the line, because a product found by platform SKU, EAN
        // or title can have a different main SKU.
        QueryBound(db, "SELECT sSKU FROM TProductMain WHERE nID = ?", {BoundLong(id)}, mainSku);
        mainSku.TrimRight();
        // A product found, not created, gets a new map row only when updateExisting is set; a line
        // without a SKU has nothing to map.
        if ((added || updateExisting) && !sku.IsEmpty()) {
            long platform = SellingPlatformOfIndex(platformIndex);
            // All five values must agree for a map row to count as known, so the same SKU under
            // another connection or item gets its own row.
            long known = QueryBoundLong(
                db,
                "SELECT nID FROM TProductMap WHERE nProductID = ? AND sSKU = ? AND "
                "nSellingPlatform = ? AND sItem = ? AND nConnectID = ?",
                {BoundLong(id), BoundText(sku), BoundLong(platform), BoundText(item), BoundLong(connectId)});
            if (known == -1) {
                CRegistryKey reg;
                long mapId = reg.ReadDWord(REG_PRODUCT_TVLO, "\\SKUCreation", "nSKUSeq", 0);
                // A stored 0 means the sequence has not been started; it then continues from the
                // largest map id in the table.
                if (mapId == 0)
                    mapId = QueryBoundLong(db, SqlLimitOne("SELECT TOP 1 nID FROM TProductMap ORDER BY nID DESC"), {});
                // Steps forward first and tests afterwards, so the stored number is not reused:
                // from 20, with 21 and 22 taken, the new id is 23.
                do {
                    ++mapId;
                } while (QueryBoundLong(db, "SELECT nID FROM TProductMap WHERE nID = ?", {BoundLong(mapId)}) != -1);
                // Saved before the map row is written, so a failed write leaves a gap instead of
                // offering the same id again.
                reg.WriteDWord(REG_PRODUCT_TVLO, "\\SKUCreation", "nSKUSeq", static_cast<int>(mapId));
                if (!AddSKUMappingValues(FALSE, id, mapId, sku, static_cast<int>(platform), item, connectId,
                                         Cut(name, 50), TRUE))
                    m_bStockWriteFailed = TRUE;
                // Patterns cached before this map row was added must not be used for the lines
                // that follow.
                FreeSkuPatternCache();
            }
        }
        return mainSku;
    } catch (...) {
        ReportCurrentException();
        // The exception ends here and is not passed on; the flag is how the caller learns that the
        // line may be incomplete.
        m_bStockWriteFailed = TRUE;
        return CString();
    }
}
