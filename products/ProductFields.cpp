// The product-field table: caption, placeholder token, export heading and kind
// of every product value that templates and exports can name.
#include "products/ProductFields.h"

// Holds the fixed table of product values and builds the two parallel lists of a delimited export
// from it, one row at a time. Rows are addressed by position, so inserting or moving one changes
// what a row number means to its callers. The last number of a row is its ProductFieldKind and
// decides whether the token is quoted. The table has 59 real rows, 0 to 58, and the empty marker
// at 59; a new row goes before the marker and kProductFieldRows grows with it, because a row has
// no default constructor and the array must be filled exactly.
const ProductFieldMacro g_productFieldMacros[kProductFieldRows] = {
    {"SKU", "[%PRODUCT_SKU%]", "SKU", 0},
    {"EAN", "[%PRODUCT_EAN%]", "EAN", 0},
    {"Title", "[%PRODUCT_TITLE%]", "Title", 0},
    {"Description", "[%PRODUCT_DESC%]", "Description", 0},
    {"Bin Location", "[%PRODUCT_BIN%]", "Bin Location", 0},
    {"Price", "[%PRODUCT_PRICE%]", "Price", 2},
    {"Shipping Costs", "[%PRODUCT_SHIP_COST%]", "Shipping Cost", 2},
    {"Vat Rate", "[%PRODUCT_VAT_RATE%]", "Vat Rate", 2},
    {"Weight", "[%PRODUCT_WEIGHT%]", "Weight", 2},
    {"Height", "[%PRODUCT_HEIGHT%]", "Height", 2},
    {"Width", "[%PRODUCT_WIDTH%]", "Width", 2},
    {"Depth", "[%PRODUCT_DEPTH%]", "Depth", 2},
    {"Type", "[%PRODUCT_TYPE%]", "Ty[e", 0},
    {"Stock Level", "[%PRODUCT_STOCK_LEVEL%]", "Stock Level", 1},
    {"Minimum Stock Level", "[%PRODUCT_STOCK_OUT_LEVEL%]", "", 1},
    {"Cost Price", "[%PRODUCT_COST_PRICE%]", "Cost Price", 2},
    {"Shipping Cost Price", "[%PRODUCT_COST_PRICE_SHIPPING%]", "Shipping Cost Price", 2},
    {"Original Price", "[%PRODUCT_ORIGINAL_PRICE%]", "Original Price", 2},
    {"Availibility", "[%PRODUCT_AVAILABILITY%]", "Availability", 0},
    {"Brand", "[%PRODUCT_BRAND%]", "Brand", 0},
    {"Category", "[%PRODUCT_CATEGORY%]", "Category", 0},
    {"Condition", "[%PRODUCT_CONDITION%]", "Condition", 0},
    {"Currency", "[%PRODUCT_CURRENCY%]", "Currency", 0},
    {"Duration", "[%PRODUCT_DURATION%]", "Duration", 0},
    {"Image 1", "[%PRODUCT_IMAGE1-%]", "Image 1", 0},
    {"Image 2", "[%PRODUCT_IMAGE2-%]", "Image 2", 0},
    {"Image 3", "[%PRODUCT_IMAGE3-%]", "Image 3", 0},
    {"Image 4", "[%PRODUCT_IMAGE4-%]", "Image 4", 0},
    {"Image 5", "[%PRODUCT_IMAGE5-%]", "Image 5", 0},
    {"Manufacturer", "[%PRODUCT_MANUFACTURER%]", "Manufacturer", 0},
    {"Notes", "[%PRODUCT_NOTES%]", "Notes", 0},
    {"Search Terms", "[%PRODUCT_SEARCH_TERMS%]", "Search Terms", 0},
    {"Selling Format", "[%PRODUCT_SELLING_FORMAT%]", "Selling Format", 0},
    {"Shipping Destination", "[%PRODUCT_SHIPPING_DESTINATION%]", "Shipping Destination", 0},
    {"Supplier 1", "[%PRODUCT_SUPPLIER1-%]", "Supplier", 0},
    {"Supplier 2", "[%PRODUCT_SUPPLIER2-%]", "Supplier 2", 0},
    {"Supplier 3", "[%PRODUCT_SUPPLIER3-%]", "Supplier 3", 0},
    {"Webpage", "[%PRODUCT_WEBPAGE%]", "Web Page", 0},
    {"Asin", "[%PRODUCT_ASIN%]", "Asin", 0},
    {"Custom1", "[%PRODUCT_CUSTOM1%]", "Custom 1", 0},
    {"Custom2", "[%PRODUCT_CUSTOM2%]", "Custom 2", 0},
    {"Custom3", "[%PRODUCT_CUSTOM3%]", "Custom 3", 0},
    {"Custom4", "[%PRODUCT_CUSTOM4%]", "Custom 4", 0},
    {"Custom5", "[%PRODUCT_CUSTOM5%]", "Custom 5", 0},
    {"Custom6", "[%PRODUCT_CUSTOM6%]", "Custom 6", 0},
    {"Custom7", "[%PRODUCT_CUSTOM7%]", "Custom 7", 0},
    {"Custom8", "[%PRODUCT_CUSTOM8%]", "Custom 8", 0},
    {"Custom9", "[%PRODUCT_CUSTOM9%]", "Custom 9", 0},
    {"Custom10", "[%PRODUCT_CUSTOM10%]", "Custom 10", 0},
    {"Custom11", "[%PRODUCT_CUSTOM11%]", "Custom 11", 0},
    {"Custom12", "[%PRODUCT_CUSTOM12%]", "Custom 12", 0},
    {"Custom13", "[%PRODUCT_CUSTOM13%]", "Custom 13", 0},
    {"Custom14", "[%PRODUCT_CUSTOM14%]", "Custom 14", 0},
    {"Custom15", "[%PRODUCT_CUSTOM15%]", "Custom 15", 0},
    {"Custom16", "[%PRODUCT_CUSTOM16%]", "Custom 16", 0},
    {"Custom17", "[%PRODUCT_CUSTOM17%]", "Custom 17", 0},
    {"Custom18", "[%PRODUCT_CUSTOM18%]", "Custom 18", 0},
    {"Custom19", "[%PRODUCT_CUSTOM19%]", "Custom 19", 0},
    {"Custom20", "[%PRODUCT_CUSTOM20%]", "Custom 20", 0},
    {"", "", "", 0},
};

// Called once for each exported column, with the same two strings passed on from call to call,
// starting empty. Row 0 and then row 5 give "[%PRODUCT_SKU%]",[%PRODUCT_PRICE%] in the field list
// and SKU,Price in the header list.
void AppendProductField(int row, CString& fieldList, CString& headerList, char separator) {
    // The end marker, row 59, is refused like a row out of range; both lists are then left
    // untouched.
    if (row < 0 || row >= kProductFieldRows - 1) return;
    const ProductFieldMacro& field = g_productFieldMacros[row];
    if (!fieldList.IsEmpty()) fieldList += separator;
    // The quotes go around the placeholder, so text put in its place later may contain the
    // separator and still be one field. Stock and amount kinds stay bare.
    if (field.m_nKind == PRODUCT_FIELD_TEXT) fieldList += "\"" + field.m_strToken + "\"";
    else fieldList += field.m_strToken;
    if (!headerList.IsEmpty()) headerList += separator;
    // Headings are added without quotes, so a heading in the table must not contain the separator
    // in use; none has a comma, the default.
    headerList += field.m_strHeading;
}
