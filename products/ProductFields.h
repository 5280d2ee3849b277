// The product-field table: caption, placeholder token, export heading and kind
// of every product value that templates and exports can name.
#pragma once

#include "platform/CString.h"

enum ProductFieldKind : int32_t {
    PRODUCT_FIELD_TEXT = 0,
    PRODUCT_FIELD_STOCK = 1,
    PRODUCT_FIELD_AMOUNT = 2,
};

struct ProductFieldMacro {
    ProductFieldMacro(const char* caption, const char* token, const char* heading, int32_t kind)
        : m_strCaption(caption), m_strToken(token), m_strHeading(heading), m_nKind(kind) {}
    CString m_strCaption;
    CString m_strToken;
    CString m_strHeading;
    int32_t m_nKind;
};

constexpr int kProductFieldRows = 60;  // the last row is the end marker (empty caption)
extern const ProductFieldMacro g_productFieldMacros[kProductFieldRows];

// Appends a row to a delimited export's field and header lists: text tokens go
// between double quotes, numbers bare; the separator goes before each
// appended item of a list that is not empty.
void AppendProductField(int row, CString& fieldList, CString& headerList, char separator = ',');
