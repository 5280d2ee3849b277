// The product manager's in-place edit: the clicked cell's value written for
// its row, the selected rows or the ticked rows.
#include <vector>

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/ViewField.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/Time.h"
#include "products/ProductFieldEdit.h"
#include "products/ProductFieldList.h"
#include "products/ui/ProductManagerDlg.h"
#include "views/ui/FieldValueEditor.h"

void CProductManagerDlg::OnEditItem() {
    try {
        g_nErrorCode = -22808;
        const int row = m_nClickedRow, col = m_nClickedColumn;
        if (row < 0 || col < 0 || row >= m_list.GetItemCount()) return;
        const CViewField* field = GetProductField(col);
        ProductFieldColumn column;
        if (!field || !GetProductFieldColumn(field->m_sFieldSQL, column)) return;
        CRect cell;
        if (!m_list.GetSubItemRect(row, col, LVIR_LABEL, cell)) return;
        POINT origin{0, 0};
        m_list.ClientToScreen(&origin);
        cell.OffsetRect(origin.x + 2, origin.y);
        cell.bottom += 2;
        std::vector<bool> isSelected(static_cast<size_t>(m_list.GetItemCount()), false);
        for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED))
            isSelected[static_cast<size_t>(i)] = true;
        const bool selected = isSelected[static_cast<size_t>(row)];
        CFieldValueEditor editor(m_list.GetItemText(row, col), *field, cell, m_list.GetCheck(row) != FALSE, selected,
                                 this);
        if (editor.DoModal() != IDOK) return;
        CDBValue value;
        CString refusal;
        if (!ProductFieldValue(column, field->m_nFilterType, editor.m_strValue, editor.m_strNumberText,
                               editor.m_strDateText, editor.m_nChoiceId, value, refusal)) {
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        std::vector<int> indexes;
        for (int i = 0; i < m_list.GetItemCount(); ++i) {
            bool chosen = false;
            switch (editor.m_nAction) {
            case CFieldValueEditor::ThisRow: chosen = i == row; break;
            case CFieldValueEditor::SelectedRows: chosen = isSelected[static_cast<size_t>(i)]; break;
            case CFieldValueEditor::TickedRows: chosen = m_list.GetCheck(i) != FALSE; break;
            default: break;
            }
            if (chosen && EntryAt(i)) indexes.push_back(i);
        }
        std::vector<ProductFieldRow> rows;
        for (int i : indexes) {
            const CProductListEntry* entry = EntryAt(i);
            rows.push_back({entry->m_nProductID, entry->m_nSellingPlatform, entry->m_nMapID});
        }
        ProductFieldEditResult result;
        WriteProductFieldEdits(m_conn, column, value, rows, CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M"), result);
        if (!result.refill) {
            for (size_t k = 0; k < indexes.size(); ++k) {
                if (!result.written[k]) continue;
                auto* entry = const_cast<CProductListEntry*>(EntryAt(indexes[k]));
                // A number keeps its plain text in the row (sorting and totals read it); the cell shows the editor's.
                const bool number = column.kind != ProductFieldColumn::Text && !editor.m_strNumberText.IsEmpty();
                if (col < entry->GetSize()) (*entry)[col] = number ? editor.m_strNumberText : editor.m_strValue;
                const CString& shown = editor.m_strValue;
                if (static_cast<size_t>(col) < entry->m_shown.size()) entry->m_shown[static_cast<size_t>(col)] = shown;
                m_list.SetItemText(indexes[k], col, shown);
            }
        }
        if (m_rs.IsOpen()) m_rs.Requery();
        ResetColumnTotals();
        if (result.refill) FillProductList();
    } catch (...) {
        ReportCurrentException();
    }
}
