// The per-line and per-product tokens of templates: an order line's row of an
// order document, and one product's row of the product exports.
#pragma once

#include "platform/CString.h"

class CDatabase;
class CDatabaseConnection;
class CDBProductDetails;
class COrderRecord;

// Fills one order line's row (line counts from 0): the [%ITEM_...%] tokens
// from the record and, when the row asks for them, the [%PRODUCT_...%] tokens
// of the line's live product and the [%SUPPLIER...%] tokens of its three
// suppliers. In HTML every record and supplier value is escaped. A product
// that is not found, or an empty supplier id, gives those tokens the blank
// rule (the blank text in HTML, else nothing). database: an open connection
// of the caller, else the call opens its own.
void FillOrderLinePlaceholders(CString& row, const COrderRecord& record, int line, bool highlightQuantities,
                               const CString& highlightPattern, bool html, const CString& blankText,
                               long countryLineMode, int wrapWidth, bool euAddressFormat,
                               CDatabase* database = nullptr);

// The numbered tokens of one line of a document ("[%ITEM_SKU3%]",
// "[%PRODUCT_CUSTOM12-3%]", "[%SUPPLIER_NAME2-3%]") in the whole text, by the
// rules of the row. "[%LINE_NUMBERn%]" takes lineNumber only for an ordinary
// line; "[%ORDER_LINE_SEPARATORn%]" takes the separator only when one is given.
void FillNumberedLineTokens(CString& text, const COrderRecord& record, int line, const CString& lineNumber,
                            const CString* separator, bool highlightQuantities, const CString& highlightPattern,
                            bool html, const CString& blankText, long countryLineMode, int wrapWidth,
                            bool euAddressFormat, CDatabase* database = nullptr);

// The numbered tokens of the lines after the last one, up to line 200, made
// empty; it stops at the first number once the text holds no item, product
// or supplier token.
void BlankNumberedLineTokens(CString& text, int lineCount);

// Fills the product tokens (their "-" forms for images and suppliers) of one
// product row and evaluates the text's embedded expressions; without a
// connection, one to the current site is opened for them.
CString FillProductPlaceholders(const CString& text, CDBProductDetails& product, CDatabaseConnection* connection);
