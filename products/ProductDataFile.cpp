// CProductRecord: product data files (a header of the 100 product column
// names and one quoted line per product), the cleaning of values a shop gave,
// the refresh of a product from its shop and the import of one file line.
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/File.h"
#include "platform/Utf8.h"
#include "products/ProductRecord.h"
#include "products/RemoteProcess.h"
#include "products/SellingPlatforms.h"
#include "products/StockLogSource.h"

namespace V = ProductValue;

namespace {
// The UTF-8 bytes of U+201D. It stands in for a plain double quote inside values, because these
// files use that character to close a field.
const char kRightDoubleQuote[] = "\xE2\x80\x9D";
constexpr int kDescriptionChars = 19999;

// Builds one file line with exactly kProductValueCount quoted fields, whatever the size of the
// array: missing values become empty fields and surplus ones are dropped, so the columns stay in
// step with the header. A value such as 5" pipe is written with U+201D, so its quote can't end the
// field early.
CString ProductLine(const CStringArray& values) {
    CString line;
    for (int i = 0; i < kProductValueCount; ++i) {
        CString value = i < values.GetSize() ? values[i] : CString();
        value.Replace("\"", kRightDoubleQuote);
        line += CString(i ? ",\"" : "\"") + value + "\"";
    }
    return line + "\r\n";
}

// Ties one bit of the first flag word to a run of value indexes. A set bit keeps the values from
// first to last, both included, and a clear bit empties them.
struct DetailBit {
    int bit;
    int first, last;  // value indexes kept by the bit
};
// Bits 0x8, 0x100 and 0x10000 are absent because ImportDetailsFromWebsite tests them itself: they
// don't follow the plain rule of one bit keeping one value.
const DetailBit kWord1[] = {
    {0x1, V::Title, V::Title},
    {0x2, V::Description, V::Description},
    {0x4, V::Price, V::Price},
    {0x10, V::Brand, V::Brand},
    {0x20, V::Manufacturer, V::Manufacturer},
    {0x40, V::ProductType, V::ProductType},
    {0x80, V::Condition, V::Condition},
    {0x200, V::SearchTerms, V::SearchTerms},
    {0x400, V::WebPage, V::WebPage},
    {0x800, V::Category, V::Category},
    {0x1000, V::SellingFormat, V::SellingFormat},
    {0x2000, V::Duration, V::Duration},
    {0x4000, V::Availability, V::Availability},
    {0x8000, V::ASIN, V::ASIN},
};
}  // namespace

// Mode 0 appends one line straight to the file. The other modes build a file in memory and are
// called in order: 1 starts the buffer with the header, 2 adds a line and can be repeated, 3
// writes the buffer to fileName. Without values, the record's own m_astrValues are used.
BOOL CProductRecord::WriteProductDataFile(const CString& fileName, const CStringArray* values, int mode) {
    try {
        g_nErrorCode = -1256;
        const CStringArray& row = values ? *values : m_astrValues;
        switch (mode) {
        case 0: {
            // Asked before the open, which creates a missing file. Afterwards a new file could no
            // longer be told from an old one, and the header belongs only in a new one.
            const bool existed = WaitForFile(fileName, 1, 0);
            CFile file;
            if (!file.Open(fileName, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::modeAppend))
                return FALSE;
            CString text = existed ? CString() : ProductDataFileHeader() + "\r\n";
            text += ProductLine(row);
            file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
            file.Close();
            return TRUE;
        }
        case 1: m_strFileBuffer = ProductDataFileHeader() + "\r\n"; return TRUE;
        case 2: m_strFileBuffer += ProductLine(row); return TRUE;
        // The buffer is kept after writing, so another mode 3 writes the same text again until
        // mode 1 starts afresh.
        case 3: return WriteFileText(fileName, m_strFileBuffer) ? TRUE : FALSE;
        default: return FALSE;
        }
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}

// Filters m_astrValues in place: values whose details weren't chosen are emptied, the rest are
// cleaned. FetchWebsiteDetails calls it between filling the array and AddProduct, so the fetched
// values are already there when PrepareValues runs here.
void CProductRecord::ImportDetailsFromWebsite(int flags1, int flags2, const CString& scale) {
    try {
        g_nErrorCode = -1257;
        PrepareValues();
        CRegistryKey reg;
        // Zero in flags1 means "use the saved settings" and replaces flags2 as well, so a caller
        // can't pass 0 to ask for no details. The default 65527 is 0xFFF7, every low bit but 0x8,
        // so by default the stock level is emptied below.
        if (flags1 == 0) {
            flags1 = reg.ReadDWord(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 65527);
            flags2 = reg.ReadDWord(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails2", 3);
        }
        CString scaleText =
            scale.IsEmpty() ? reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", "30") : scale;
        const bool verbose = reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", false);
        CStringArray& v = m_astrValues;
        for (const DetailBit& b : kWord1)
            if (!(flags1 & b.bit))
                for (int i = b.first; i <= b.last; ++i) v[i].Empty();
        // Either bit keeps the stock level. With flags1 at 0x10000 alone, the table above empties
        // its values but the stock stays.
        if (!(flags1 & 0x8) && !(flags1 & 0x10000)) v[V::CurrentStock].Empty();
        for (int i = 0; i < 5; ++i) {
            if (flags1 & 0x100) {
                v[V::Image1Scale + i] = scaleText;
            } else {
                v[V::Image1 + i].Empty();
                v[V::Image1Scale + i].Empty();
            }
        }
        // This bit works the other way round: setting it empties these values. Without it they are
        // kept, and no other bit controls them.
        if (flags1 & 0x10000) {
            v[V::EAN].Empty();
            v[V::Notes].Empty();
            for (int i = 0; i < 3; ++i) v[V::CustVal1 + i].Empty();
        }
        if (!(flags2 & 0x1)) v[V::Width] = v[V::Height] = v[V::Depth] = CString();
        if (!(flags2 & 0x2)) v[V::Weight].Empty();
        if (verbose) theLog.AppendLogLine("Check for HTML encoded characters in product details", false, false);
        // Cut before entities are decoded, so the limit applies to the text as the shop sent it,
        // where an ampersand written as an entity takes five places.
        v[V::Description] = CString(Utf8Left(v[V::Description].str(), kDescriptionChars));
        // Values are bound when written, so apostrophes stay single; a double
        // quote becomes U+201D so that no value breaks a quoted file line.
        bool any = false;
        for (int i = 0; i < kProductValueCount; ++i) {
            // Decoding comes first because an entity can itself turn into a double quote, which
            // the replacement then has to catch.
            v[i] = DecodeHtmlEntities(v[i], true);
            v[i].Replace("\"", kRightDoubleQuote);
            if (i >= 1 && !v[i].IsEmpty()) any = true;
        }
        if (verbose && any) {
            theLog.AppendLogLine("Details retrieved", false, false);
            CLogIndentScope indent(theLog);
            for (int i = 1; i < kProductValueCount; ++i)
                if (!v[i].IsEmpty()) theLog.AppendLogLine(CString(Utf8Left(v[i].str(), 255)), false, false);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// Finds the shop's item id, fetches its details into m_astrValues, filters them and saves the
// product. With checkOnly it stops after the fetch, so TRUE then means only that the details could
// be had and nothing was saved.
BOOL CProductRecord::FetchWebsiteDetails(long productId, long sellingPlatform, long connectId, int flags1, int flags2,
                                         const CString& scale, BOOL checkOnly, const CString& item, HWND owner,
                                         KnownWebsiteItems* known) {
    try {
        g_nErrorCode = -1253;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return FALSE;
        PrepareValues();
        CString itemId = item;
        if (itemId.IsEmpty())
            QueryBound(db, "SELECT sItem FROM TProductMap WHERE nProductID = ? AND nConnectID = ?",
                       {BoundLong(productId), BoundLong(connectId)}, itemId);
        if (itemId.IsEmpty()) {
            CString sku;
            bool found = false;
            // This lookup ignores the connection and serves only to name a SKU in the log. A
            // product without any map row fails silently.
            QueryBound(db, "SELECT sSKU FROM TProductMap WHERE nProductID = ?", {BoundLong(productId)}, sku, &found);
            if (found) {
                CString line;
                line.Format("Product with SKU %s's has not been setup correctly (remote connection details)", sku);
                theLog.AppendLogLine(line, false, true);
            }
            return FALSE;
        }
        // An item already known on this connection answers a check without asking the shop. A real
        // import can't take this way out, since it needs the values themselves.
        if (checkOnly && known && known->count({connectId, itemId.str()})) return TRUE;
        m_astrValues[V::ID].Format("%ld", productId);
        if (!GetWebsiteProductDetails(&db, sellingPlatform, connectId, itemId, m_astrValues, owner, known))
            return FALSE;
        if (checkOnly) return TRUE;
        ImportDetailsFromWebsite(flags1, flags2, scale);
        SetStockLogSource("Imported:" + ReadImportTypes(static_cast<int>(sellingPlatform)));
        return AddProduct(nullptr, TRUE, FALSE, TRUE, PlatformIndexOfNumber(sellingPlatform), FALSE, -1, FALSE) != -1;
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}

CString CProductRecord::ImportProduct(const CProductRecord& source, BOOL updateExisting, BOOL onlyNonEmpty,
                                      long* productId, long connectId, const CString& name, long sellingPlatform,
                                      BOOL skipPlatformColumns, int* resultFlags) {
    return ImportProduct(source.m_astrValues, updateExisting, onlyNonEmpty, productId, connectId, name, sellingPlatform,
                         skipPlatformColumns, resultFlags);
}

// Returns the stored SKU, or an empty string on failure. resultFlags adds up 1 for added, 2 for
// updated and 4 for at least one SKU map set. If a step after AddProduct throws, productId already
// holds the id while the result is empty and the flags are 0.
CString CProductRecord::ImportProduct(const CStringArray& source, BOOL updateExisting, BOOL onlyNonEmpty,
                                      long* productId, long connectId, const CString& name, long sellingPlatform,
                                      BOOL skipPlatformColumns, int* resultFlags) {
    if (productId) *productId = -1;
    if (resultFlags) *resultFlags = 0;
    try {
        g_nErrorCode = -1242;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return CString();
        PrepareValues();
        for (int i = 0; i < kProductValueCount; ++i) m_astrValues[i] = i < source.GetSize() ? source[i] : CString();
        int platformIndex = -1;
        // When several platform columns are filled, the last one decides the index given to
        // AddProduct.
        for (int i = V::FirstPlatformSku; i <= V::LastPlatformSku; ++i)
            if (!m_astrValues[i].IsEmpty()) platformIndex = PlatformIndexOfValue(i);
        const int mapIndex = sellingPlatform == -1 ? -1 : PlatformIndexOfNumber(sellingPlatform);
        BOOL added = FALSE;
        long id =
            AddProduct(&added, onlyNonEmpty, FALSE, updateExisting, platformIndex, TRUE, mapIndex, skipPlatformColumns);
        if (productId) *productId = id;
        if (id == -1) return CString();
        CString result;
        QueryBound(db, "SELECT sSKU FROM TProductMain WHERE nID = ?", {BoundLong(id)}, result);
        result.TrimRight();
        // 2 says that updating was allowed and a product id came back, not that a value really
        // changed.
        int flags = added ? 1 : (updateExisting ? 2 : 0);
        if (!skipPlatformColumns) {
            for (int i = V::FirstPlatformSku; i <= V::LastPlatformSku; ++i) {
                const CString value = m_astrValues[i];
                if (value.IsEmpty()) continue;
                const long columnNumber = SellingPlatformOfIndex(PlatformIndexOfValue(i));
                // A platform given by the caller overrides the column's own, so every filled
                // column is then mapped to that one platform.
                const long number = sellingPlatform != -1 ? sellingPlatform : columnNumber;
                const CString column = GetProductColumn(i).column;
                // A value without "[" is a single SKU, mapped with connectId and, for some
                // columns, an item id taken from the row. A bracketed list is split below, and
                // each of its SKUs is mapped without an item and with connection -1.
                if (value.Find('[') < 0) {
                    CString item;
                    if (column == "sAmazon_sc") item = m_astrValues[V::SKU];
                    else if (column == "sEbay") item = m_astrValues[V::EAN];
                    else if (column == "sTarvello" && sellingPlatform != -1) item = m_astrValues[V::EAN];
                    if (SetSKUMap(FALSE, id, -1, value, number, item, connectId, name, TRUE) >= 0) flags |= 4;
                    continue;
                }
                int position = -2;
                for (;;) {
                    CString sku = GetNextDelimited(value, position);
                    // The end is told by the position, not by an empty SKU, so empty entries can
                    // be skipped without ending the list.
                    if (position == -1) break;
                    if (sku.IsEmpty()) continue;
                    if (SetSKUMap(FALSE, id, -1, sku, number, "", -1, name, TRUE) >= 0) flags |= 4;
                }
            }
        }
        if (resultFlags) *resultFlags = flags;
        return result;
    } catch (...) {
        ReportCurrentException();
        return CString();
    }
}
