// The 100 product values of a product record and how each is stored.
#include "products/ProductColumns.h"

#include <cstdlib>

#include "core/NumberFormat.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"
#include "platform/odbc/Database.h"

namespace {
using T = ProductTable;
using K = ProductKind;
// Short names that keep each row of the table below on one line.
constexpr T M = T::Main;
constexpr T N = T::Minor;

// A row's position is its value index, so the order must match the ProductValue constants:
// Supplier is 17 and is the eighteenth row. A row put in the middle shifts every later index and
// also the order of the data file header. Header and column names can differ, as with
// MaxDisplayStockLvl, which is stored in nDisplayStockLevel. The array size is fixed by
// kProductValueCount: too many rows do not compile, but too few leave rows with a null header.
const ProductColumn kColumns[kProductValueCount] = {
    {"ID", M, "nID", K::Key, 0, 0},
    {"SKU", M, "sSKU", K::Text, 255, 255},
    {"EAN", M, "sEAN", K::Text, 50, 50},
    {"Title", N, "sTitle", K::Text, 255, 255},
    {"Description", N, "sDescription", K::Text, 20000, 20000},
    {"Price", N, "dPrice", K::Money, 0, 0},
    {"ShipCost", N, "dShipCost", K::Money, 0, 0},
    {"VATRate", N, "dVATRate", K::Money, 0, 0},
    {"Weight", M, "dWeight", K::Weight, 0, 0},
    {"Currency", N, "sCurrency", K::Text, 10, 10},
    {"Type", M, "sType", K::Text, 100, 100},
    {"CostPrice", M, "dCostPrice", K::Money, 0, 0},
    {"BinLocation", M, "sBinLocation", K::Text, 100, 100},
    {"UseStockControl", M, "bUseStockControl", K::Flag, 0, 0},
    {"CurrentStock", M, "nCurrentStock", K::Number, 0, 0},
    {"ReorderStockLvl", M, "nReorderStockLvl", K::Number, 0, 0},
    {"OutOfStockLvl", M, "nOutOfStockLvl", K::Number, 0, 0},
    {"Supplier", M, "sSupplier", K::Text, 255, 255},
    {"Notes", M, "sNotes", K::Text, 0, 0},
    {"SellingPlatform", N, "nSellingPlatform", K::Number, 0, 0},
    {"Brand", N, "sBrand", K::Text, 100, 100},
    {"Manufacturer", N, "sManufacturer", K::Text, 100, 100},
    {"ProductType", N, "sProductType", K::Text, 100, 100},
    {"Condition", N, "sCondition", K::Text, 50, 50},
    {"Image1", N, "sImage1", K::Text, 0, 0},
    {"Image2", N, "sImage2", K::Text, 0, 0},
    {"Image3", N, "sImage3", K::Text, 0, 0},
    {"Image4", N, "sImage4", K::Text, 0, 0},
    {"Image5", N, "sImage5", K::Text, 0, 0},
    {"SearchTerms", N, "sSearchTerms", K::Text, 0, 0},
    {"WebPage", N, "sWebPage", K::Text, 0, 0},
    {"Category", N, "sCategory", K::Text, 200, 200},
    {"SellingFormat", N, "sSellingFormat", K::Text, 100, 100},
    {"Duration", N, "sDuration", K::Text, 50, 50},
    {"Availability", N, "sAvailability", K::Text, 100, 100},
    {"OriginalPrice", N, "dOriginalPrice", K::Money, 0, 0},
    {"ShippingDest", N, "sShippingDest", K::Text, 100, 100},
    {"ASIN", N, "ASIN", K::Text, 100, 100},
    {"CustVal1", N, "sCustVal1", K::Text, 0, 0},
    {"CustVal2", N, "sCustVal2", K::Text, 0, 0},
    {"CustVal3", N, "sCustVal3", K::Text, 0, 0},
    {"CustVal4", N, "sCustVal4", K::Text, 0, 0},
    {"CustVal5", N, "sCustVal5", K::Text, 0, 0},
    {"CustVal6", N, "sCustVal6", K::Text, 0, 0},
    {"CustVal7", N, "sCustVal7", K::Text, 0, 0},
    {"CustVal8", N, "sCustVal8", K::Text, 0, 0},
    {"CustVal9", N, "sCustVal9", K::Text, 0, 0},
    {"CustVal10", N, "sCustVal10", K::Text, 0, 0},
    {"CustVal11", N, "sCustVal11", K::Text, 0, 0},
    {"CustVal12", N, "sCustVal12", K::Text, 0, 0},
    {"CustVal13", N, "sCustVal13", K::Text, 0, 0},
    {"CustVal14", N, "sCustVal14", K::Text, 0, 0},
    {"CustVal15", N, "sCustVal15", K::Text, 0, 0},
    {"CustVal16", N, "sCustVal16", K::Text, 0, 0},
    {"CustVal17", N, "sCustVal17", K::Text, 0, 0},
    {"CustVal18", N, "sCustVal18", K::Text, 0, 0},
    {"CustVal19", N, "sCustVal19", K::Text, 0, 0},
    {"CustVal20", N, "sCustVal20", K::Text, 0, 0},
    {"SubID", N, "nSubID", K::Key, 0, 0},
    {"SiteStock", N, "nSiteStock", K::Number, 0, 0},
    {"ShipCostPrice", M, "dShipCostPrice", K::Money, 0, 0},
    {"sActinic", M, "sActinic", K::Text, 255, 255},
    {"sAmazon_mp", M, "sAmazon_mp", K::Text, 255, 255},
    {"sAmazon_sc", M, "sAmazon_sc", K::Text, 255, 255},
    {"sCube_cart", M, "sCube_cart", K::Text, 255, 255},
    {"sEbay", M, "sEbay", K::Text, 255, 255},
    {"sEbid", M, "sEbid", K::Text, 255, 255},
    {"sTarvello", M, "sTarvello", K::Text, 255, 255},
    {"sOscommerce", M, "sOscommerce", K::Text, 255, 255},
    {"sPlaytrade", M, "sPlaytrade", K::Text, 255, 255},
    {"sRoman_cart", M, "sRoman_cart", K::Text, 255, 255},
    {"sInterspire", M, "sInterspire", K::Text, 255, 255},
    {"sEdirectory", M, "sEdirectory", K::Text, 255, 255},
    {"sXCart", M, "sXCart", K::Text, 255, 255},
    {"sSupplier2", M, "sSupplier2", K::Text, 255, 255},
    {"sSupplier3", M, "sSupplier3", K::Text, 255, 255},
    {"bUseStockDays", M, "bUseStockDays", K::Flag, 0, 0},
    {"nLeadTimeDays", M, "nLeadTimeDays", K::Number, 0, 0},
    {"nReorderDays", M, "nReorderDays", K::Number, 0, 0},
    {"nStockCalcMode", M, "nStockCalcMode", K::Number, 0, 0},
    {"nStockCalcDays", M, "nStockCalcDays", K::Number, 0, 0},
    {"nStockPackSize", M, "nStockPackSize", K::Number, 0, 0},
    {"bAddLeadTime", M, "bAddLeadTime", K::Flag, 0, 0},
    {"nMinimumLevel", M, "nMinimumLevel", K::Number, 0, 0},
    {"nSellPackSize", M, "nSellPackSize", K::Number, 0, 0},
    {"sComponentID", M, "sComponentID", K::Text, 0, 255},
    {"sComponentQty", M, "sComponentQty", K::Text, 0, 255},
    {"bComponentsOnOrder", M, "bComponentsOnOrder", K::Flag, 0, 0},
    {"dWidth", M, "dWidth", K::Money, 0, 0},
    {"dHeight", M, "dHeight", K::Money, 0, 0},
    {"dDepth", M, "dDepth", K::Money, 0, 0},
    {"dImage1Scale", M, "dImage1Scale", K::Money, 0, 0},
    {"dImage2Scale", M, "dImage2Scale", K::Money, 0, 0},
    {"dImage3Scale", M, "dImage3Scale", K::Money, 0, 0},
    {"dImage4Scale", M, "dImage4Scale", K::Money, 0, 0},
    {"dImage5Scale", M, "dImage5Scale", K::Money, 0, 0},
    {"bUpdateFromComponents", M, "bUpdateFromComponents", K::Flag, 0, 0},
    {"MaxDisplayStockLvl", M, "nDisplayStockLevel", K::Number, 0, 0},
    {"bLogStock", M, "bLogStock", K::Flag, 0, 0},
    {"sHarmonCode", M, "sHarmonCode", K::Text, 8, 0},
};
}  // namespace

// index is not checked and must be from 0 to kProductValueCount - 1, so test the -1 of
// FindProductColumn before passing its result on. The reference points into the constant table and
// can be kept.
const ProductColumn& GetProductColumn(int index) { return kColumns[index]; }

CString ProductDataFileHeader() {
    CString header;
    // Joins the names in index order, with a comma before each one but the first, so the line
    // starts "ID,SKU,EAN". The names hold no commas or quotes and are therefore written without
    // quoting.
    for (int i = 0; i < kProductValueCount; ++i) header += CString(i ? "," : "") + kColumns[i].header;
    return header;
}

// Looks for the header name, not the database column: "maxdisplaystocklvl" gives 97, while
// "nDisplayStockLevel" gives -1. The text is not trimmed, so a name with a space before it is not
// found either.
int FindProductColumn(const CString& header) {
    for (int i = 0; i < kProductValueCount; ++i)
        if (header.CompareNoCase(kColumns[i].header) == 0) return i;
    return -1;
}

// The column's kind alone decides how the text is converted; insert matters only for texts. The
// caller has to pair the result with column.column in its SQL, as the value carries no column
// name.
CDBValue ProductColumnValue(const ProductColumn& column, const CString& value, bool insert) {
    switch (column.kind) {
    case ProductKind::Text: {
        // The two limits can differ for one column: sComponentID is kept whole on insert and cut
        // to 255 characters on update, while sHarmonCode is cut to 8 on insert and kept whole on
        // update. Pass the flag that fits the statement being built.
        int chars = insert ? column.insertChars : column.updateChars;
        // A limit of 0 means no cut, so it must not reach Utf8Left as a length, where it would ask
        // for no characters at all.
        return CDBValue::FromText(chars > 0 ? Utf8Left(value.str(), chars) : value.str());
    }
    // Money also covers values that are not amounts, such as VATRate, the width, height and depth,
    // and the image scales, so these keep two decimals as well: 12.346 is stored as 12.35.
    case ProductKind::Money: return CDBValue::FromDouble(RoundTo2Places(AtofClassic(value)));
    // Weights have a kind of their own because two decimals would lose too much of a small one:
    // 0.0042 stays 0.0042 here but would become 0 as Money.
    case ProductKind::Weight: return CDBValue::FromDouble(RoundTo4Places(AtofClassic(value)));
    // Takes keys, numbers and flags. atol stops at the first character that is not part of a whole
    // number, so "12.9" gives 12 and an empty text gives 0. A flag has to arrive as a number:
    // "yes" or "true" is stored as 0, and a value other than 0 or 1 is not changed to one of them.
    default: return CDBValue::FromLong(atol(value));
    }
}
