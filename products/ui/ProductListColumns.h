// The product list's columns and filter field choices made from the product
// field list.
#pragma once

class CListCtrl;
class CComboBox;

// Empties the filter field combo and the list's columns, then adds one column
// (and one combo entry) per field, its width from "Custom2DetailsCol" + the
// column number in "\ProductMgr", else the field's own.
void RebuildProductColumns(CListCtrl& list, CComboBox& filterFields);
