// The Import Orders dialog driven as a new user does in the walks.
#pragma once

#include <gtest/gtest.h>

#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "tests/support/ui/UiTestDriver.h"

// The row of the type list whose first cell is `name`, else -1.
inline int ImportTypeRow(CListCtrl& list, const char* name) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == name) return i;
    return -1;
}

// The type `name` (added through Add when missing) selected and imported, then the dialog closed;
// the result label, " | " and the run's log lines.
inline CString ImportWithType(CImportOrdersDlg& import, const char* name) {
    import.m_import.m_dwWaitAfterFile = 0;
    auto* list = static_cast<CListCtrl*>(import.GetDlgItem(IDC_IO_TYPE_LIST));
    int row = ImportTypeRow(*list, name);
    if (row < 0) {
        ClickDlgButton(&import, IDC_IO_ADD);
        row = ImportTypeRow(*list, name);
        EXPECT_GE(row, 0) << name;
    }
    SelectListItem(&import, IDC_IO_TYPE_LIST, row);
    ClickDlgButton(&import, IDC_IO_IMPORT);
    const CString result = import.GetDlgItemTextString(IDC_IO_RESULT) + " | " + import.m_strLastRunText;
    ClickDlgButton(&import, IDOK);
    return result;
}
