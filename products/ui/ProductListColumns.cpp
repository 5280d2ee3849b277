// The product list's columns and filter field choices.
#include "products/ui/ProductListColumns.h"

#include "core/RegistryKey.h"
#include "database/ViewField.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "products/ProductFieldList.h"

// Rebuilds the list's columns and the filter combo together from one pass over the product fields,
// so both offer the same captions.
void RebuildProductColumns(CListCtrl& list, CComboBox& filterFields) {
    filterFields.ResetContent();
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    CRegistryKey reg;
    const int count = GetProductFieldCount();
    for (int i = 0; i < count; ++i) {
        CViewField* field = GetProductField(i);
        if (!field) continue;
        CString name;
        name.Format("%s%d", "Custom2DetailsCol", i);
        // The field's own width is only the default of the read, so a stored width wins; field 3
        // looks for Custom2DetailsCol3.
        const int width = reg.ReadInt(REG_PRODUCT_TVLO, "\\ProductMgr", name, static_cast<int>(field->m_nWidth));
        list.InsertColumn(i, field->m_sCaption[0], LVCFMT_LEFT, width);
        filterFields.AddString(field->m_sCaption[0]);
    }
}
