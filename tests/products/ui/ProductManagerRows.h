// The product manager's list as a test reads it: the first column's texts and the row of a text.
#pragma once

#include "products/ui/ProductManagerDlg.h"

// Column 0 of every row, joined by ",".
inline CString Skus(CProductManagerDlg& m) {
    CString skus;
    for (int i = 0; i < m.m_list.GetItemCount(); ++i) skus += (i ? "," : "") + m.m_list.GetItemText(i, 0);
    return skus;
}

// The first row whose column 0 reads sku; -1 for none.
inline int RowOf(CProductManagerDlg& m, const char* sku) {
    for (int i = 0; i < m.m_list.GetItemCount(); ++i)
        if (m.m_list.GetItemText(i, 0) == sku) return i;
    return -1;
}
