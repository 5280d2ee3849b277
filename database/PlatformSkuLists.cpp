// The per-platform SKU lists of one product (13 bracketed lists gathered from
// its TProductMap rows) and the removal of one SKU from a stored list column.
#include "database/PlatformSkuLists.h"

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "database/BoundQuery.h"
#include "platform/Utf8.h"

namespace {
// One set for the whole process, with no product id kept beside it. ClearPlatformSkuLists has to
// run before another product's SKUs are gathered, or both end up in the same lists.
CString g_arrPlatformSkus[kPlatformSkuListCount];
const bool kStateResetRegistered = RegisterProgramStateReset(ClearPlatformSkuLists);

// The position is the platform number (0 sEbay, 6 sEbid, 12 sXCart), so entries cannot be
// reordered, and a new one needs kPlatformSkuListCount raised with it.
constexpr const char* kListColumns[] = {"sEbay",       "sAmazon_mp",  "sAmazon_sc",  "sPlaytrade", "sTarvello",
                                        "sRoman_cart", "sEbid",       "sOscommerce", "sActinic",   "sCube_cart",
                                        "sInterspire", "sEdirectory", "sXCart"};

// Turns a bare "AB" into "[AB]" and leaves a text that already has a bracket alone. An empty text
// would become "[]", which is why both callers test for empty first.
CString AsList(const CString& list) { return list.Find('[') < 0 ? "[" + list + "]" : list; }
}  // namespace

void ClearPlatformSkuLists() {
    for (CString& list : g_arrPlatformSkus) list.Empty();
}

int AddToPlatformSkuList(const CString& sku, int platform) {
    // The mapping comes before the check, so an empty SKU for platform 20 returns 6, not 20.
    if (platform > 12) platform = 6;
    if (platform < 0 || sku.IsEmpty()) return platform;
    CString& list = g_arrPlatformSkus[platform];
    CString item = "[" + sku + "]";
    if (list.IsEmpty()) {
        list = item;
        return 0;
    }
    list = AsList(list);
    // The search includes the brackets, so "[ABC]" in the list does not stop "[AB]" from being
    // added.
    if (list.Find(item) < 0) list += item;
    return 0;
}

CString GetPlatformSkuList(int platform) {
    if (platform < 0 || platform >= kPlatformSkuListCount) return CString();
    // Only the returned copy is shortened; the gathered list keeps its full length.
    return CString(Utf8Left(g_arrPlatformSkus[platform].str(), 254));
}

// The number goes straight into the array, so the caller must keep it within 0 to 12.
const char* PlatformSkuColumnOfIndex(int platform) { return kListColumns[platform]; }

CString PlatformSkuColumn(const CString& name) {
    for (const char* column : kListColumns)
        if (name.CompareNoCase(column) == 0) return column;
    return CString();
}

// The list is edited as passed in and then written over the whole column, so the caller has to
// hand over the column's current content.
BOOL RemoveFromProductList(CDatabaseConnection& db, const CString& column, CString list, const CString& item,
                           long productId) {
    try {
        g_nErrorCode = -12441;
        if (list.IsEmpty()) return FALSE;
        // A column name cannot be a bound parameter. Only a spelling taken from kListColumns
        // therefore reaches the SQL text.
        CString name = PlatformSkuColumn(column);
        if (name.IsEmpty()) {
            theLog.WriteToFile("No SKU list column is called " + column + ": nothing was removed", true);
            return FALSE;
        }
        list = AsList(list);
        // The whole bracketed item, so "[AB]" never matches inside "[XAB]".
        CString bracketed = item.Find('[') == 0 ? item : "[" + item + "]";
        int at = list.Find(bracketed);
        int close = at < 0 ? -1 : list.Find(']', at);
        if (close < 0) return FALSE;
        // Cuts the first occurrence, brackets included. Removing "CD" from "[AB][CD]" has at = 4
        // and close = 7, which leaves "[AB]".
        list = list.Left(at) + list.Mid(close + 1);
        ExecuteBound(db, "UPDATE TProductMain SET " + name + " = ? WHERE nID = ?",
                     {BoundText(list), BoundLong(productId)});
    } catch (...) {
        ReportCurrentException();
    }
    return FALSE;
}
