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

// Fills the product tokens (their "-" forms for images and suppliers) of one
// product row and evaluates the text's embedded expressions; without a
// connection, one to the current site is opened for them.
CString FillProductPlaceholders(const CString& text, CDBProductDetails& product, CDatabaseConnection* connection);
