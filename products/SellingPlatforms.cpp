// The numberings of the selling platforms and their SKU columns.
#include "products/SellingPlatforms.h"

#include "database/PlatformSkuLists.h"
#include "database/SqlDialect.h"

namespace {
// Translates between platform indexes, selling platform numbers, SKU columns and product value
// indexes by small tables and ranges, and builds the two product look-ups by platform SKU. The
// position in each table is the key, so entries must not be reordered. The number tables and
// PlatformIndexOfNumber have to be changed together.
const long kNumbers[] = {1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 20, 13};
constexpr int kListedNumbers = static_cast<int>(sizeof(kNumbers) / sizeof(kNumbers[0]));
// Product values 61-73 in their order: sActinic, sAmazon_mp, sAmazon_sc, sCube_cart, sEbay, sEbid,
// sTarvello, sOscommerce, sPlaytrade, sRoman_cart, sInterspire, sEdirectory, sXCart.
const int kValueIndexes[] = {8, 1, 2, 9, 0, 6, 4, 7, 3, 5, 10, 11, 12};
}  // namespace

long SellingPlatformOfIndex(int platformIndex) {
    if (platformIndex < 0) platformIndex = 0;
    // The table covers indexes 0 to 14; beyond it the number is the index less one, so 15 gives
    // 14.
    return platformIndex < kListedNumbers ? kNumbers[platformIndex] : platformIndex - 1;
}

// Not a full inverse of SellingPlatformOfIndex, since that gives 13 for both index 12 and index
// 14; here 13 gives 12.
int PlatformIndexOfNumber(long number) {
    if (number == 0 || number == 6) return 4;
    if (number >= 1 && number <= 4) return static_cast<int>(number - 1);
    if (number == 5) return 5;
    if (number >= 7 && number <= 13) return static_cast<int>(number - 1);
    if (number >= 14 && number <= 25) return static_cast<int>(number + 1);
    return -1;
}

CString SkuColumnOfIndex(int platformIndex) {
    if (platformIndex < 0) platformIndex = 0;
    return platformIndex < kPlatformSkuListCount ? PlatformSkuColumnOfIndex(platformIndex) : "sTarvello";
}

CString SkuColumnOfNumber(long sellingPlatform) {
    int index = PlatformIndexOfNumber(sellingPlatform);
    return index < 0 ? CString("sTarvello") : SkuColumnOfIndex(index);
}

// A negative index falls to the default 0 here; it does not count as index 0, which gives 1.
int DetailsPlatformOfIndex(int platformIndex) {
    switch (platformIndex) {
    case 0: return 1;
    case 1:
    case 2: return 2;
    case 3: return 3;
    case 4: return 5;
    case 8: return 4;
    case 10: return 9;
    case 11: return 7;
    default: return 0;
    }
}

int PlatformIndexOfValue(int valueIndex) {
    if (valueIndex < 61 || valueIndex > 73) return -1;
    // Value 65 reads entry 4 and gives index 0; the range check above keeps the subscript within
    // the 13 entries.
    return kValueIndexes[valueIndex - 61];
}

CString PlatformMapQuery() {
    return SqlLimitOne(
        "SELECT TOP 1 TProductMap.nProductID FROM TProductMap INNER JOIN TProductMain ON TProductMap.nProductID = "
        "TProductMain.nID WHERE TProductMap.sSKU = ? AND TProductMap.nSellingPlatform = ? AND TProductMain.nState = 0");
}

CDBParams PlatformMapParams(const CString& sku, long sellingPlatform) {
    return {CDBValue::FromText(sku.str()), CDBValue::FromLong(sellingPlatform)};
}

// The column name is joined into the text, so it must come from the SKU column functions and not
// from input.
CString PlatformListQuery(const CString& column) {
    return "SELECT nID FROM TProductMain WHERE " + column + " >= ? AND " + column + " < ? AND INSTR(" + column +
           ", ?) > 0 AND nState = 0";
}

// The values follow the order of the three question marks. Searching for the SKU with both
// brackets keeps "AB" from matching inside "[ABC]".
CDBParams PlatformListParams(const CString& sku) {
    return {CDBValue::FromText("["), CDBValue::FromText("\\"), CDBValue::FromText(("[" + sku + "]").str())};
}
