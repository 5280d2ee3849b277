// The per-line and per-product tokens of templates: an order line's row of an
// order document, and one product's row of the product exports.
#include "printing/OrderLineTokens.h"

#include <iterator>
#include <memory>

#include "core/NumberFormat.h"
#include "core/TemplateTextShapers.h"
#include "core/TextHelpers.h"
#include "database/DatabaseConnection.h"
#include "database/EmbeddedExpressions.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "printing/OrderDocumentParts.h"
#include "printing/OrderRecord.h"

namespace {

CString Entry(const CStringArray& list, int line) {
    return line >= 0 && line < list.GetSize() ? list[line] : CString();
}

CString Highlighted(const CString& quantity, bool highlight, const CString& pattern) {
    if (!highlight || atol(quantity) <= 1) return quantity;
    CString text = pattern;
    text.Replace("[%%]", quantity);
    return text;
}

CString TokenName(const char* format, long n) {
    CString token;
    token.Format(format, n);
    return token;
}

struct TextColumn {
    const char* token;  // without its "%]"
    CString CDBProductDetails::*column;
};

// The text columns of the product table, in its order.
const TextColumn kProductTexts[] = {
    {"[%PRODUCT_SKU", &CDBProductDetails::m_sSKU},
    {"[%PRODUCT_EAN", &CDBProductDetails::m_sEAN},
    {"[%PRODUCT_TITLE", &CDBProductDetails::m_sTitle},
    {"[%PRODUCT_DESC", &CDBProductDetails::m_sDescription},
    {"[%PRODUCT_BIN", &CDBProductDetails::m_sBinLocation},
    {"[%PRODUCT_TYPE", &CDBProductDetails::m_sType},
    {"[%PRODUCT_AVAILABILITY", &CDBProductDetails::m_sAvailability},
    {"[%PRODUCT_BRAND", &CDBProductDetails::m_sBrand},
    {"[%PRODUCT_CATEGORY", &CDBProductDetails::m_sCategory},
    {"[%PRODUCT_CONDITION", &CDBProductDetails::m_sCondition},
    {"[%PRODUCT_CURRENCY", &CDBProductDetails::m_sCurrency},
    {"[%PRODUCT_DURATION", &CDBProductDetails::m_sDuration},
    {"[%PRODUCT_MANUFACTURER", &CDBProductDetails::m_sManufacturer},
    {"[%PRODUCT_NOTES", &CDBProductDetails::m_sNotes},
    {"[%PRODUCT_PRODUCT_TYPE", &CDBProductDetails::m_sProductType},
    {"[%PRODUCT_SEARCH_TERMS", &CDBProductDetails::m_sSearchTerms},
    {"[%PRODUCT_SELLING_FORMAT", &CDBProductDetails::m_sSellingFormat},
    {"[%PRODUCT_SHIPPING_DESTINATION", &CDBProductDetails::m_sShippingDest},
    {"[%PRODUCT_WEBPAGE", &CDBProductDetails::m_sWebPage},
    {"[%PRODUCT_ASIN", &CDBProductDetails::m_sASIN},
};

CString CDBProductDetails::*const kSuppliers[] = {&CDBProductDetails::m_sSupplier, &CDBProductDetails::m_sSupplier2,
                                                  &CDBProductDetails::m_sSupplier3};

// Per-shop product codes, order line rows only.
const TextColumn kShopCodes[] = {
    {"[%PRODUCT_ACTINIC_SKU", &CDBProductDetails::m_sActinic},
    {"[%PRODUCT_AMAZON_MP_SKU", &CDBProductDetails::m_sAmazon_mp},
    {"[%PRODUCT_AMAZON_SC_SKU", &CDBProductDetails::m_sAmazon_sc},
    {"[%PRODUCT_CUBE_CART_SKU", &CDBProductDetails::m_sCube_cart},
    {"[%PRODUCT_EDIRECTORY_SKU", &CDBProductDetails::m_sEdirectory},
    {"[%PRODUCT_INTERSPIRE_SKU", &CDBProductDetails::m_sInterspire},
    {"[%PRODUCT_EBAY_SKU", &CDBProductDetails::m_sEbay},
    {"[%PRODUCT_EBID_SKU", &CDBProductDetails::m_sEbid},
    {"[%PRODUCT_TARVELLO_SKU", &CDBProductDetails::m_sTarvello},
    {"[%PRODUCT_OSCOMMERCE_SKU", &CDBProductDetails::m_sOscommerce},
    {"[%PRODUCT_RAKUTEN_SKU", &CDBProductDetails::m_sPlaytrade},
    {"[%PRODUCT_ROMAN_CART_SKU", &CDBProductDetails::m_sRoman_cart},
    {"[%PRODUCT_XCART_SKU", &CDBProductDetails::m_sXCart},
};

struct NumberColumn {
    const char* token;
    double CDBProductDetails::*column;
};

const NumberColumn kMoney[] = {
    {"[%PRODUCT_PRICE", &CDBProductDetails::m_dPrice},
    {"[%PRODUCT_SHIP_COST", &CDBProductDetails::m_dShipCost},
    {"[%PRODUCT_COST_PRICE", &CDBProductDetails::m_dCostPrice},
    {"[%PRODUCT_COST_PRICE_SHIPPING", &CDBProductDetails::m_dShipCostPrice},
    {"[%PRODUCT_ORIGINAL_PRICE", &CDBProductDetails::m_dOriginalPrice},
};

const NumberColumn kTwoDecimals[] = {
    {"[%PRODUCT_VAT_RATE", &CDBProductDetails::m_dVATRate},
    {"[%PRODUCT_HEIGHT", &CDBProductDetails::m_dHeight},
    {"[%PRODUCT_WIDTH", &CDBProductDetails::m_dWidth},
    {"[%PRODUCT_DEPTH", &CDBProductDetails::m_dDepth},
};

const char* const kCounts[] = {"[%PRODUCT_STOCK_LEVEL", "[%PRODUCT_STOCK_REORDER_LEVEL", "[%PRODUCT_STOCK_OUT_LEVEL"};

// How the product and supplier tokens are named and written: one order line's
// row ("[%PRODUCT_SKU%]"), the product export ("[%PRODUCT_IMAGE1-%]") or the
// numbered tokens of line L of a document ("[%PRODUCT_SKU3%]", "[%PRODUCT_IMAGE1-3%]").
struct TokenForm {
    CString line;            // the line number of numbered tokens, else empty
    bool dashed;             // image and supplier-id tokens carry "-" and the line number
    bool fourDecimalWeight;  // else two decimals
    bool shopCodes;          // the per-shop codes are filled
    bool pixelWidths;        // a negative image scale is a width in pixels
    CString empty;           // what an empty text column gives
    CString Simple(const char* name) const { return name + line + "%]"; }
    CString Dashed(const char* name, long k) const {
        return name + TokenName("%ld", k) + (dashed ? "-" + line : CString()) + "%]";
    }
    // Custom values and supplier fields: "-" and the line number only when numbered.
    CString Numbered(const char* name, long k) const {
        return name + TokenName("%ld", k) + (line.IsEmpty() ? CString() : "-" + line) + "%]";
    }
};

CString ImageElement(const CString& path, double scale, const TokenForm& form) {
    if (path.IsEmpty()) return form.empty;
    CString element = "<img src=\"" + ImagePathToUrl(path) + "\"";
    if (form.pixelWidths && scale < 0) element += " width=\"" + FormatDecimalValue(-scale, "") + "\"";
    else if (scale != 0) element += " width=\"" + FormatDecimalValue(scale, "") + "%\"";
    return element + " >";
}

void FillProductTokens(CString& text, CDBProductDetails& p, const TokenForm& form) {
    auto textValue = [&](const CString& v) { return v.IsEmpty() ? form.empty : v; };
    for (const TextColumn& c : kProductTexts) ReplaceTemplateToken(text, form.Simple(c.token), textValue(p.*c.column));
    for (const NumberColumn& c : kMoney)
        ReplaceTemplateToken(text, form.Simple(c.token), FormatPrice(p.*c.column, p.m_sCurrency));
    for (const NumberColumn& c : kTwoDecimals)
        ReplaceTemplateToken(text, form.Simple(c.token), FormatAmount(p.*c.column, "", 2));
    ReplaceTemplateToken(text, form.Simple("[%PRODUCT_WEIGHT"),
                         form.fourDecimalWeight ? FormatFourDecimals(p.m_dWeight) : FormatAmount(p.m_dWeight, "", 2));
    const long counts[] = {p.m_nCurrentStock, p.m_nReorderStockLvl, p.m_nOutOfStockLvl};
    for (int i = 0; i < 3; ++i) ReplaceTemplateToken(text, form.Simple(kCounts[i]), TokenName("%ld", counts[i]));
    for (int n = 0; n < 5; ++n)
        ReplaceTemplateToken(text, form.Dashed("[%PRODUCT_IMAGE", n + 1),
                             ImageElement(p.m_sImage[n], p.m_dImageScale[n], form));
    for (int k = 0; k < 3; ++k)
        ReplaceTemplateToken(text, form.Dashed("[%PRODUCT_SUPPLIER", k + 1), textValue(p.*kSuppliers[k]));
    if (form.shopCodes)
        for (const TextColumn& c : kShopCodes) ReplaceTemplateToken(text, form.Simple(c.token), textValue(p.*c.column));
    if (text.Find("[%PRODUCT_CUSTOM") >= 0)
        for (int n = 0; n < 20; ++n)
            ReplaceTemplateToken(text, form.Numbered("[%PRODUCT_CUSTOM", n + 1), textValue(p.m_sCustVal[n]));
}

// Every product token given one value (the blank rule, or empty).
void SetProductTokens(CString& text, const TokenForm& form, const CString& value) {
    for (const TextColumn& c : kProductTexts) ReplaceTemplateToken(text, form.Simple(c.token), value);
    for (const TextColumn& c : kShopCodes) ReplaceTemplateToken(text, form.Simple(c.token), value);
    for (const NumberColumn& c : kMoney) ReplaceTemplateToken(text, form.Simple(c.token), value);
    for (const NumberColumn& c : kTwoDecimals) ReplaceTemplateToken(text, form.Simple(c.token), value);
    ReplaceTemplateToken(text, form.Simple("[%PRODUCT_WEIGHT"), value);
    for (const char* token : kCounts) ReplaceTemplateToken(text, form.Simple(token), value);
    for (long n = 1; n <= 5; ++n) ReplaceTemplateToken(text, form.Dashed("[%PRODUCT_IMAGE", n), value);
    for (long k = 1; k <= 3; ++k) ReplaceTemplateToken(text, form.Dashed("[%PRODUCT_SUPPLIER", k), value);
    if (text.Find("[%PRODUCT_CUSTOM") >= 0)
        for (long n = 1; n <= 20; ++n) ReplaceTemplateToken(text, form.Numbered("[%PRODUCT_CUSTOM", n), value);
}

// The sixteen field tokens of a supplier, then its address block.
const char* const kSupplierTokens[] = {
    "[%SUPPLIER_NAME",      "[%SUPPLIER_COMPANY",   "[%SUPPLIER_TEL_NUM",   "[%SUPPLIER_FAX_NUM",   "[%SUPPLIER_EMAIL",
    "[%SUPPLIER_ADD_LINE1", "[%SUPPLIER_ADD_LINE2", "[%SUPPLIER_ADD_LINE3", "[%SUPPLIER_ADD_LINE4", "[%SUPPLIER_COUNTY",
    "[%SUPPLIER_POSTCODE",  "[%SUPPLIER_COUNTRY",   "[%SUPPLIER_ID",        "[%SUPPLIER_VAT",       "[%SUPPLIER_CODE",
    "[%SUPPLIER_NOTES",     "[%SUPPLIER_ADD",
};

void AddLine(CStringArray& lines, const CString& line) {
    if (!line.IsEmpty()) lines.Add(line);
}

// The supplier's address lines, wrapped at the width and joined (each line escaped in HTML).
CString SupplierAddress(const CTVLOAddress& s, long countryLineMode, int wrapWidth, bool html, bool eu,
                        const CString& blank) {
    CStringArray lines;
    AddLine(lines, s.m_sName);
    AddLine(lines, s.m_sCompany);
    AddLine(lines, s.m_sAddress1);
    AddLine(lines, s.m_sAddress2);
    if (MatchesCountryList(s.m_sCountry, "KINGDOM#UK#BRITAIN#USA#CANADA#UNITED STATES#") || !eu) {
        AddLine(lines, s.m_sAddress3);
        AddLine(lines, s.m_sAddress4);
        AddLine(lines, s.m_sCounty);
        AddLine(lines, s.m_sPostCode);
        CString upper = s.m_sCountry;
        upper.MakeUpper();
        bool home = upper.Find("UK") >= 0 || upper.Find("KING") >= 0 || upper.Find("GB") >= 0;
        if (countryLineMode == 0 || (countryLineMode == 2 && !home)) AddLine(lines, s.m_sCountry);
    } else {
        AddLine(lines, JoinWithSpaces(s.m_sPostCode, s.m_sAddress3, s.m_sAddress4, s.m_sCounty));
        AddLine(lines, s.m_sCountry);
    }
    CString block = JoinAddressLines(lines, wrapWidth, html);
    return block.IsEmpty() ? blank : block;
}

// The options of a document that the supplier tokens use.
struct SupplierForm {
    bool html;
    long countryLineMode;
    int wrapWidth;
    bool euAddressFormat;
};

// Supplier k's tokens; an empty id looks nothing up and gives the blank rule.
void FillSupplierTokens(CString& text, CDatabase& database, long k, const CString& id, const TokenForm& form,
                        const SupplierForm& options) {
    if (id.IsEmpty()) {
        for (const char* name : kSupplierTokens) ReplaceTemplateToken(text, form.Numbered(name, k), form.empty);
        return;
    }
    CTVLOAddress s(&database);
    s.m_strFilter = "[sBuyerID] = ?";
    s.m_params = {CDBValue::FromText(id.GetString())};
    if (!s.Open()) return;
    bool found = !s.IsEOF();
    const CString values[] = {s.m_sName,     s.m_sCompany,   s.m_sTel,      s.m_sFax,    s.m_sEmail,    s.m_sAddress1,
                              s.m_sAddress2, s.m_sAddress3,  s.m_sAddress4, s.m_sCounty, s.m_sPostCode, s.m_sCountry,
                              s.m_sBuyerID,  s.m_sVATNumber, s.m_sCode,     s.m_sNotes};
    for (int i = 0; i < 16; ++i)
        ReplaceTemplateToken(text, form.Numbered(kSupplierTokens[i], k),
                             !found || values[i].IsEmpty() ? form.empty : DocumentValue(values[i], options.html));
    ReplaceTemplateToken(text, form.Numbered(kSupplierTokens[16], k),
                         found ? SupplierAddress(s, options.countryLineMode, options.wrapWidth, options.html,
                                                 options.euAddressFormat, form.empty)
                               : form.empty);
    s.Close();
}

// The product and supplier tokens of one line, when the text asks for them:
// the live product of the line, or the blank rule when there is none.
void FillProductAndSuppliers(CString& text, const COrderRecord& r, int line, const TokenForm& form,
                             const SupplierForm& options, CDatabase* database) {
    if (text.Find("[%PRODUCT") < 0 && text.Find("[%SUPPLIER") < 0) return;
    std::unique_ptr<CDatabaseConnection> own;
    if (!database) {
        own = std::make_unique<CDatabaseConnection>();
        database = &own->m_database;
    }
    CDBProductDetails p(database);
    p.m_strFilter = "[TProductMain].[nID] = ? AND [TProductMain].[nState] = 0";
    long productId = line >= 0 && line < r.ProductIds.GetSize() ? static_cast<long>(r.ProductIds[line]) : 0;
    p.m_params = {CDBValue::FromLong(productId)};
    if (!p.Open()) return;
    bool found = !p.IsEOF();
    if (found) FillProductTokens(text, p, form);
    else SetProductTokens(text, form, form.empty);
    if (text.Find("[%SUPPLIER") >= 0)
        for (long k = 1; k <= 3; ++k)
            FillSupplierTokens(text, *database, k, found ? p.*kSuppliers[k - 1] : CString(), form, options);
    p.Close();
}

// The record's per-line lists, in the order their tokens are filled.
struct ItemList {
    const char* token;  // without its "%]"
    const CStringArray COrderRecord::*list;
    int field;  // ITEM_FIELD index, or -1
};

const ItemList kItemsBeforeQuantity[] = {
    {"[%ITEM_ID", &COrderRecord::ITEM_ID, -1},
    {"[%ITEM_TITLE", &COrderRecord::ITEM_TITLE, -1},
    {"[%ITEM_SKU", &COrderRecord::ITEM_SKU, -1},
    {"[%ITEM_ORIG_SKU", &COrderRecord::ITEM_ORIG_SKU, -1},
    {"[%ITEM_HARMON_CODE", &COrderRecord::ITEM_HARMON_CODE, -1},
    {"[%LINE_TYPE", &COrderRecord::LINE_TYPE, -1},
};

const ItemList kItemsAfterQuantity[] = {
    {"[%ORD_ITEM_ID", &COrderRecord::ORD_ITEM_ID, -1},
    {"[%ITEM_PRICE", &COrderRecord::ITEM_PRICE, -1},
    {"[%ITEM_VAT_RATE", &COrderRecord::ITEM_VAT_RATE, -1},
    {"[%ITEM_TAX", &COrderRecord::ITEM_TAX, -1},
    {"[%ITEM_TOTAL", &COrderRecord::ITEM_TOTAL, -1},
    {"[%ITEM_WEIGHT", &COrderRecord::ITEM_WEIGHT, -1},
    {"[%ITEM_SHIPPED_QTY", &COrderRecord::ITEM_SHIPPED_QTY, -1},
    {"[%ITEM_FIELD1", nullptr, 0},
    {"[%ITEM_FIELD2", nullptr, 1},
    {"[%ITEM_FIELD3", nullptr, 2},
    {"[%ITEM_FIELD4", nullptr, 3},
    {"[%ITEM_FIELD5", nullptr, 4},
    {"[%ITEM_MESSAGE", &COrderRecord::ITEM_MESSAGE, -1},
};

const CStringArray& ListOf(const COrderRecord& r, const ItemList& item) {
    return item.list ? r.*item.list : r.ITEM_FIELD[item.field];
}

void FillItems(CString& text, const COrderRecord& r, int line, const ItemList* items, size_t count,
               const CString& suffix, bool html) {
    for (size_t i = 0; i < count; ++i)
        ReplaceTemplateToken(text, items[i].token + suffix + "%]",
                             DocumentValue(Entry(ListOf(r, items[i]), line), html));
}

void FillQuantities(CString& text, const COrderRecord& r, int line, const CString& suffix, bool highlight,
                    const CString& pattern, bool html) {
    ReplaceTemplateToken(text, "[%ITEM_QTY" + suffix + "%]",
                         Highlighted(DocumentValue(Entry(r.ITEM_QTY, line), html), highlight, pattern));
    ReplaceTemplateToken(text, "[%ITEM_ORIG_QTY" + suffix + "%]",
                         Highlighted(DocumentValue(Entry(r.ITEM_ORIG_QTY, line), html), highlight, pattern));
}

}  // namespace

void FillOrderLinePlaceholders(CString& row, const COrderRecord& r, int line, bool highlightQuantities,
                               const CString& highlightPattern, bool html, const CString& blankText,
                               long countryLineMode, int wrapWidth, bool euAddressFormat, CDatabase* database) {
    FillItems(row, r, line, kItemsBeforeQuantity, std::size(kItemsBeforeQuantity), "", html);
    ReplaceTemplateToken(row, "[%ORD_ITEM_ID%]", DocumentValue(Entry(r.ORD_ITEM_ID, line), html));
    FillQuantities(row, r, line, "", highlightQuantities, highlightPattern, html);
    FillItems(row, r, line, kItemsAfterQuantity + 1, std::size(kItemsAfterQuantity) - 1, "", html);
    ReplaceTemplateToken(row, "[%CURRENCY%]", DocumentValue(r.CURRENCY, html));
    TokenForm form{CString(), false, false, true, false, html ? blankText : CString()};
    FillProductAndSuppliers(row, r, line, form, SupplierForm{html, countryLineMode, wrapWidth, euAddressFormat},
                            database);
}

void FillNumberedLineTokens(CString& text, const COrderRecord& r, int line, const CString& lineNumber,
                            const CString* separator, bool highlightQuantities, const CString& highlightPattern,
                            bool html, const CString& blankText, long countryLineMode, int wrapWidth,
                            bool euAddressFormat, CDatabase* database) {
    const CString number = TokenName("%ld", line + 1);
    FillItems(text, r, line, kItemsBeforeQuantity, std::size(kItemsBeforeQuantity), number, html);
    // The engine's own texts: the line number and the separator are not escaped.
    if (Entry(r.LINE_TYPE, line) == "0") ReplaceTemplateToken(text, "[%LINE_NUMBER" + number + "%]", lineNumber);
    if (separator) ReplaceTemplateToken(text, "[%ORDER_LINE_SEPARATOR" + number + "%]", *separator);
    FillQuantities(text, r, line, number, highlightQuantities, highlightPattern, html);
    FillItems(text, r, line, kItemsAfterQuantity, std::size(kItemsAfterQuantity), number, html);
    TokenForm form{number, true, true, true, true, html ? blankText : CString()};
    FillProductAndSuppliers(text, r, line, form, SupplierForm{html, countryLineMode, wrapWidth, euAddressFormat},
                            database);
}

void BlankNumberedLineTokens(CString& text, int lineCount) {
    for (long number = lineCount + 1; number <= 200; ++number) {
        bool items = text.Find("[%ITEM") >= 0, products = text.Find("[%PRODUCT") >= 0,
             suppliers = text.Find("[%SUPPLIER") >= 0;
        if (!items && !products && !suppliers) break;
        const CString n = TokenName("%ld", number);
        if (items) {
            for (const ItemList& item : kItemsBeforeQuantity)
                if (CString(item.token) != "[%LINE_TYPE") ReplaceTemplateToken(text, item.token + n + "%]", "");
            ReplaceTemplateToken(text, "[%ITEM_QTY" + n + "%]", "");
            ReplaceTemplateToken(text, "[%ITEM_ORIG_QTY" + n + "%]", "");
            for (size_t i = 1; i < std::size(kItemsAfterQuantity); ++i)
                ReplaceTemplateToken(text, kItemsAfterQuantity[i].token + n + "%]", "");
        }
        if (text.Find("[%LINE_TYPE") >= 0) ReplaceTemplateToken(text, "[%LINE_TYPE" + n + "%]", "");
        TokenForm form{n, true, true, true, true, CString()};
        if (products) SetProductTokens(text, form, CString());
        if (suppliers)
            for (long k = 1; k <= 3; ++k)
                for (int i = 0; i < 16; ++i) ReplaceTemplateToken(text, form.Numbered(kSupplierTokens[i], k), "");
    }
}

CString FillProductPlaceholders(const CString& text, CDBProductDetails& product, CDatabaseConnection* connection) {
    CString filled = text;
    FillProductTokens(filled, product, TokenForm{CString(), true, true, false, false, CString()});
    std::unique_ptr<CDatabaseConnection> own;
    if (!connection) {
        own = std::make_unique<CDatabaseConnection>();
        connection = own.get();
    }
    return ExpandEmbeddedExpressions(*connection, filled, product.m_sCurrency);
}
