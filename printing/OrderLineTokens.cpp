// The per-line and per-product tokens of templates: an order line's row of an
// order document, and one product's row of the product exports.
#include "printing/OrderLineTokens.h"

#include <memory>

#include "core/NumberFormat.h"
#include "core/TemplateTextShapers.h"
#include "core/TextHelpers.h"
#include "database/DatabaseConnection.h"
#include "database/EmbeddedExpressions.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "printing/OrderRecord.h"

namespace {

CString Entry(const CStringArray& list, int line) {
    return line >= 0 && line < list.GetSize() ? list[line] : CString();
}

CString Escaped(const CString& value, bool html) {
    if (!html) return value;
    CString text = value;
    EncodeHtmlText(text);
    return text;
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
    const char* token;
    CString CDBProductDetails::*column;
};

// The text columns of the product table, in its order.
const TextColumn kProductTexts[] = {
    {"[%PRODUCT_SKU%]", &CDBProductDetails::m_sSKU},
    {"[%PRODUCT_EAN%]", &CDBProductDetails::m_sEAN},
    {"[%PRODUCT_TITLE%]", &CDBProductDetails::m_sTitle},
    {"[%PRODUCT_DESC%]", &CDBProductDetails::m_sDescription},
    {"[%PRODUCT_BIN%]", &CDBProductDetails::m_sBinLocation},
    {"[%PRODUCT_TYPE%]", &CDBProductDetails::m_sType},
    {"[%PRODUCT_AVAILABILITY%]", &CDBProductDetails::m_sAvailability},
    {"[%PRODUCT_BRAND%]", &CDBProductDetails::m_sBrand},
    {"[%PRODUCT_CATEGORY%]", &CDBProductDetails::m_sCategory},
    {"[%PRODUCT_CONDITION%]", &CDBProductDetails::m_sCondition},
    {"[%PRODUCT_CURRENCY%]", &CDBProductDetails::m_sCurrency},
    {"[%PRODUCT_DURATION%]", &CDBProductDetails::m_sDuration},
    {"[%PRODUCT_MANUFACTURER%]", &CDBProductDetails::m_sManufacturer},
    {"[%PRODUCT_NOTES%]", &CDBProductDetails::m_sNotes},
    {"[%PRODUCT_PRODUCT_TYPE%]", &CDBProductDetails::m_sProductType},
    {"[%PRODUCT_SEARCH_TERMS%]", &CDBProductDetails::m_sSearchTerms},
    {"[%PRODUCT_SELLING_FORMAT%]", &CDBProductDetails::m_sSellingFormat},
    {"[%PRODUCT_SHIPPING_DESTINATION%]", &CDBProductDetails::m_sShippingDest},
    {"[%PRODUCT_WEBPAGE%]", &CDBProductDetails::m_sWebPage},
    {"[%PRODUCT_ASIN%]", &CDBProductDetails::m_sASIN},
};

const TextColumn kSuppliers[] = {
    {"[%PRODUCT_SUPPLIER1", &CDBProductDetails::m_sSupplier},
    {"[%PRODUCT_SUPPLIER2", &CDBProductDetails::m_sSupplier2},
    {"[%PRODUCT_SUPPLIER3", &CDBProductDetails::m_sSupplier3},
};

// Per-shop product codes, order line rows only.
const TextColumn kShopCodes[] = {
    {"[%PRODUCT_ACTINIC_SKU%]", &CDBProductDetails::m_sActinic},
    {"[%PRODUCT_AMAZON_MP_SKU%]", &CDBProductDetails::m_sAmazon_mp},
    {"[%PRODUCT_AMAZON_SC_SKU%]", &CDBProductDetails::m_sAmazon_sc},
    {"[%PRODUCT_CUBE_CART_SKU%]", &CDBProductDetails::m_sCube_cart},
    {"[%PRODUCT_EDIRECTORY_SKU%]", &CDBProductDetails::m_sEdirectory},
    {"[%PRODUCT_INTERSPIRE_SKU%]", &CDBProductDetails::m_sInterspire},
    {"[%PRODUCT_EBAY_SKU%]", &CDBProductDetails::m_sEbay},
    {"[%PRODUCT_EBID_SKU%]", &CDBProductDetails::m_sEbid},
    {"[%PRODUCT_TARVELLO_SKU%]", &CDBProductDetails::m_sTarvello},
    {"[%PRODUCT_OSCOMMERCE_SKU%]", &CDBProductDetails::m_sOscommerce},
    {"[%PRODUCT_RAKUTEN_SKU%]", &CDBProductDetails::m_sPlaytrade},
    {"[%PRODUCT_ROMAN_CART_SKU%]", &CDBProductDetails::m_sRoman_cart},
    {"[%PRODUCT_XCART_SKU%]", &CDBProductDetails::m_sXCart},
};

struct NumberColumn {
    const char* token;
    double CDBProductDetails::*column;
};

const NumberColumn kMoney[] = {
    {"[%PRODUCT_PRICE%]", &CDBProductDetails::m_dPrice},
    {"[%PRODUCT_SHIP_COST%]", &CDBProductDetails::m_dShipCost},
    {"[%PRODUCT_COST_PRICE%]", &CDBProductDetails::m_dCostPrice},
    {"[%PRODUCT_COST_PRICE_SHIPPING%]", &CDBProductDetails::m_dShipCostPrice},
    {"[%PRODUCT_ORIGINAL_PRICE%]", &CDBProductDetails::m_dOriginalPrice},
};

const NumberColumn kTwoDecimals[] = {
    {"[%PRODUCT_VAT_RATE%]", &CDBProductDetails::m_dVATRate},
    {"[%PRODUCT_HEIGHT%]", &CDBProductDetails::m_dHeight},
    {"[%PRODUCT_WIDTH%]", &CDBProductDetails::m_dWidth},
    {"[%PRODUCT_DEPTH%]", &CDBProductDetails::m_dDepth},
};

const char* const kCounts[] = {"[%PRODUCT_STOCK_LEVEL%]", "[%PRODUCT_STOCK_REORDER_LEVEL%]",
                               "[%PRODUCT_STOCK_OUT_LEVEL%]"};

CString ImageElement(const CString& path, double scale, const CString& empty) {
    if (path.IsEmpty()) return empty;
    CString element = "<img src=\"" + ImagePathToUrl(path) + "\"";
    if (scale != 0) element += " width=\"" + FormatAmount(scale, "", 2) + "%\"";
    return element + " >";
}

// How the product tokens are written: order line rows or the product export.
struct ProductForm {
    bool exportRow;
    CString empty;  // an empty text column
};

void FillProductTokens(CString& text, CDBProductDetails& p, const ProductForm& form) {
    auto textValue = [&](const CString& v) { return v.IsEmpty() ? form.empty : v; };
    for (const TextColumn& c : kProductTexts) ReplaceTemplateToken(text, c.token, textValue(p.*c.column));
    for (const NumberColumn& c : kMoney) ReplaceTemplateToken(text, c.token, FormatPrice(p.*c.column, p.m_sCurrency));
    for (const NumberColumn& c : kTwoDecimals) ReplaceTemplateToken(text, c.token, FormatAmount(p.*c.column, "", 2));
    ReplaceTemplateToken(text, "[%PRODUCT_WEIGHT%]",
                         form.exportRow ? FormatValue(p.m_dWeight, "%0.4f") : FormatAmount(p.m_dWeight, "", 2));
    const long counts[] = {p.m_nCurrentStock, p.m_nReorderStockLvl, p.m_nOutOfStockLvl};
    for (int i = 0; i < 3; ++i) ReplaceTemplateToken(text, kCounts[i], TokenName("%ld", counts[i]));
    const char* tail = form.exportRow ? "-%]" : "%]";
    for (int n = 0; n < 5; ++n)
        ReplaceTemplateToken(text, TokenName("[%%PRODUCT_IMAGE%ld", n + 1) + tail,
                             ImageElement(p.m_sImage[n], p.m_dImageScale[n], form.empty));
    for (const TextColumn& c : kSuppliers) ReplaceTemplateToken(text, CString(c.token) + tail, textValue(p.*c.column));
    if (text.Find("[%PRODUCT_CUSTOM") >= 0)
        for (int n = 0; n < 20; ++n)
            ReplaceTemplateToken(text, TokenName("[%%PRODUCT_CUSTOM%ld%%]", n + 1), textValue(p.m_sCustVal[n]));
}

// Every product token of an order line row given the blank rule.
void BlankProductTokens(CString& text, const CString& blank) {
    for (const TextColumn& c : kProductTexts) ReplaceTemplateToken(text, c.token, blank);
    for (const TextColumn& c : kShopCodes) ReplaceTemplateToken(text, c.token, blank);
    for (const NumberColumn& c : kMoney) ReplaceTemplateToken(text, c.token, blank);
    for (const NumberColumn& c : kTwoDecimals) ReplaceTemplateToken(text, c.token, blank);
    ReplaceTemplateToken(text, "[%PRODUCT_WEIGHT%]", blank);
    for (const char* token : kCounts) ReplaceTemplateToken(text, token, blank);
    for (int n = 1; n <= 5; ++n) ReplaceTemplateToken(text, TokenName("[%%PRODUCT_IMAGE%ld%%]", n), blank);
    for (const TextColumn& c : kSuppliers) ReplaceTemplateToken(text, CString(c.token) + "%]", blank);
    if (text.Find("[%PRODUCT_CUSTOM") >= 0)
        for (int n = 1; n <= 20; ++n) ReplaceTemplateToken(text, TokenName("[%%PRODUCT_CUSTOM%ld%%]", n), blank);
}

const char* const kSupplierTokens[] = {
    "[%%SUPPLIER_NAME%ld%%]",      "[%%SUPPLIER_COMPANY%ld%%]",   "[%%SUPPLIER_TEL_NUM%ld%%]",
    "[%%SUPPLIER_FAX_NUM%ld%%]",   "[%%SUPPLIER_EMAIL%ld%%]",     "[%%SUPPLIER_ADD_LINE1%ld%%]",
    "[%%SUPPLIER_ADD_LINE2%ld%%]", "[%%SUPPLIER_ADD_LINE3%ld%%]", "[%%SUPPLIER_ADD_LINE4%ld%%]",
    "[%%SUPPLIER_COUNTY%ld%%]",    "[%%SUPPLIER_POSTCODE%ld%%]",  "[%%SUPPLIER_COUNTRY%ld%%]",
    "[%%SUPPLIER_ID%ld%%]",        "[%%SUPPLIER_VAT%ld%%]",       "[%%SUPPLIER_CODE%ld%%]",
    "[%%SUPPLIER_NOTES%ld%%]",     "[%%SUPPLIER_ADD%ld%%]",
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
    CString block;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString rest = lines[i];
        while (!rest.IsEmpty()) {
            if (!block.IsEmpty()) block += html ? "<br>" : "\r\n";
            CString piece;
            if (wrapWidth > 0) {
                rest += CString(' ', wrapWidth);
                piece = TakeWrappedLine(rest, wrapWidth);
                piece.TrimRight(' ');
                rest.TrimRight(' ');
            } else {
                piece = rest;
                rest.Empty();
            }
            block += Escaped(piece, html);
        }
    }
    return block.IsEmpty() ? blank : block;
}

void FillSupplierTokens(CString& row, CDatabase& database, long n, const CString& id, bool html, const CString& blank,
                        long countryLineMode, int wrapWidth, bool eu) {
    if (id.IsEmpty()) {
        for (const char* format : kSupplierTokens) ReplaceTemplateToken(row, TokenName(format, n), blank);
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
        ReplaceTemplateToken(row, TokenName(kSupplierTokens[i], n),
                             !found || values[i].IsEmpty() ? blank : Escaped(values[i], html));
    ReplaceTemplateToken(row, TokenName(kSupplierTokens[16], n),
                         found ? SupplierAddress(s, countryLineMode, wrapWidth, html, eu, blank) : blank);
    s.Close();
}

}  // namespace

void FillOrderLinePlaceholders(CString& row, const COrderRecord& r, int line, bool highlightQuantities,
                               const CString& highlightPattern, bool html, const CString& blankText,
                               long countryLineMode, int wrapWidth, bool euAddressFormat, CDatabase* database) {
    struct LineToken {
        const char* token;
        const CStringArray* list;
    };
    const LineToken tokens[] = {
        {"[%ITEM_ID%]", &r.ITEM_ID},
        {"[%ITEM_TITLE%]", &r.ITEM_TITLE},
        {"[%ITEM_SKU%]", &r.ITEM_SKU},
        {"[%ITEM_ORIG_SKU%]", &r.ITEM_ORIG_SKU},
        {"[%ITEM_HARMON_CODE%]", &r.ITEM_HARMON_CODE},
        {"[%LINE_TYPE%]", &r.LINE_TYPE},
        {"[%ORD_ITEM_ID%]", &r.ORD_ITEM_ID},
    };
    for (const LineToken& t : tokens) ReplaceTemplateToken(row, t.token, Escaped(Entry(*t.list, line), html));
    ReplaceTemplateToken(row, "[%ITEM_QTY%]",
                         Highlighted(Escaped(Entry(r.ITEM_QTY, line), html), highlightQuantities, highlightPattern));
    ReplaceTemplateToken(
        row, "[%ITEM_ORIG_QTY%]",
        Highlighted(Escaped(Entry(r.ITEM_ORIG_QTY, line), html), highlightQuantities, highlightPattern));
    const LineToken more[] = {
        {"[%ITEM_PRICE%]", &r.ITEM_PRICE},     {"[%ITEM_VAT_RATE%]", &r.ITEM_VAT_RATE},
        {"[%ITEM_TAX%]", &r.ITEM_TAX},         {"[%ITEM_TOTAL%]", &r.ITEM_TOTAL},
        {"[%ITEM_WEIGHT%]", &r.ITEM_WEIGHT},   {"[%ITEM_SHIPPED_QTY%]", &r.ITEM_SHIPPED_QTY},
        {"[%ITEM_FIELD1%]", &r.ITEM_FIELD[0]}, {"[%ITEM_FIELD2%]", &r.ITEM_FIELD[1]},
        {"[%ITEM_FIELD3%]", &r.ITEM_FIELD[2]}, {"[%ITEM_FIELD4%]", &r.ITEM_FIELD[3]},
        {"[%ITEM_FIELD5%]", &r.ITEM_FIELD[4]}, {"[%ITEM_MESSAGE%]", &r.ITEM_MESSAGE},
    };
    for (const LineToken& t : more) ReplaceTemplateToken(row, t.token, Escaped(Entry(*t.list, line), html));
    ReplaceTemplateToken(row, "[%CURRENCY%]", Escaped(r.CURRENCY, html));

    if (row.Find("[%PRODUCT") < 0 && row.Find("[%SUPPLIER") < 0) return;
    std::unique_ptr<CDatabaseConnection> own;
    if (!database) {
        own = std::make_unique<CDatabaseConnection>();
        database = &own->m_database;
    }
    const CString blank = html ? blankText : CString();
    CDBProductDetails p(database);
    p.m_strFilter = "[TProductMain].[nID] = ? AND [TProductMain].[nState] = 0";
    long productId = line >= 0 && line < r.ProductIds.GetSize() ? static_cast<long>(r.ProductIds[line]) : 0;
    p.m_params = {CDBValue::FromLong(productId)};
    if (!p.Open()) return;
    bool found = !p.IsEOF();
    if (found) {
        FillProductTokens(row, p, ProductForm{false, blank});
        for (const TextColumn& c : kShopCodes)
            ReplaceTemplateToken(row, c.token, (p.*c.column).IsEmpty() ? blank : p.*c.column);
    } else {
        BlankProductTokens(row, blank);
    }
    if (row.Find("[%SUPPLIER") >= 0) {
        const CString ids[] = {p.m_sSupplier, p.m_sSupplier2, p.m_sSupplier3};
        for (long n = 1; n <= 3; ++n)
            FillSupplierTokens(row, *database, n, found ? ids[n - 1] : CString(), html, blank, countryLineMode,
                               wrapWidth, euAddressFormat);
    }
    p.Close();
}

CString FillProductPlaceholders(const CString& text, CDBProductDetails& product, CDatabaseConnection* connection) {
    CString filled = text;
    FillProductTokens(filled, product, ProductForm{true, CString()});
    std::unique_ptr<CDatabaseConnection> own;
    if (!connection) {
        own = std::make_unique<CDatabaseConnection>();
        connection = own.get();
    }
    return ExpandEmbeddedExpressions(*connection, filled, product.m_sCurrency);
}
