// The product list's field list, shared by every product manager window: the
// fields the user chose in "QW_TarvelloOrderProductUsrFields.ini", defined in
// "QW_TarvelloOrderProductFields.ini" with the flags of their order fields,
// its use count, the default column and the cell texts of a product row.
#pragma once

#include <vector>

#include "platform/CString.h"

class CViewField;

// Reads the field files into the list (freeing the last one) and counts one
// more use; the number of columns, at least 1 (the default "SKU" column).
int LoadProductFields();
// One use less; the last release frees the list.
void ReleaseProductFields();
int GetProductFieldCount();
long GetProductFieldUseCount();
// Column i of the list, or null.
CViewField* GetProductField(int column);
// A stored sort column past the last column becomes the last one; 99 (the product id) stays.
int ClampProductSortColumn(int sortColumn);
// The field-text number each of the first columnCount columns reads (-1 for a
// column that shows nothing), for a record that binds only those
// (CDBProductDetails::BindOnlyFieldTexts) and a fill that looks each up once.
std::vector<long> ProductColumnFieldTexts(int columnCount);
// The text a column's raw text shows.
CString ProductCellText(const CString& raw, int column, const CString& currencySymbol);
