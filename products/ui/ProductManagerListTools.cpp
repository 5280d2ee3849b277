// The product list's tools: the right-click menu with the column totals,
// copying a cell or a row, printing the list and choosing the fields shown.
#include <algorithm>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "database/ViewField.h"
#include "platform/Time.h"
#include "platform/ui/Menu.h"
#include "printing/OrderListPrinter.h"
#include "printing/ui/ListCtrlPrintSource.h"
#include "products/ProductFieldList.h"
#include "products/ProductListTotals.h"
#include "products/ui/ProductFieldsDlg.h"
#include "products/ui/ProductListColumns.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/ProductManagerResources.h"

namespace {
constexpr double kTotalNotComputed = 99999999.99999;
}  // namespace

void CProductManagerDlg::OnListRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    try {
        g_nErrorCode = -22830;
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
        const int row = nm->iItem, column = nm->iSubItem;
        if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column >= m_list.GetColumnCount()) return;
        *result = 1;
        m_nClickedRow = row;
        m_nClickedColumn = column;
        CMenu menu;
        if (!menu.CreatePopupMenu()) return;
        if (m_list.GetSelectedCount() >= 2) {
            menu.AppendMenu(MF_STRING, ID_PM_TICK_SELECTED, "&Check all selected products");
            menu.AppendMenu(MF_STRING, ID_PM_UNTICK_SELECTED, "&Uncheck all selected products");
            menu.AppendMenu(MF_SEPARATOR);
        }
        const CViewField* field = GetProductField(column);
        if (field && IsProductTotalsKind(field->m_nFilterType)) {
            if (static_cast<int>(m_columnTotals.size()) != m_nColumnCount) ResetColumnTotals();
            double& total = m_columnTotals[static_cast<size_t>(column)];
            const int count = m_list.GetItemCount();
            if (total == kTotalNotComputed) {
                total = 0;
                for (int i = 0; i < count; ++i)
                    total += ProductCellNumber(m_list.GetItemText(i, column), m_strCurrencySymbol);
            }
            double ticked = 0;
            long tickedCount = 0;
            bool decimals = false;
            for (int i = 0; i < count; ++i) {
                const CString cell = m_list.GetItemText(i, column);
                decimals = decimals || cell.Find('.') >= 0;
                if (m_list.GetCheck(i)) {
                    ticked += ProductCellNumber(cell, m_strCurrencySymbol);
                    ++tickedCount;
                }
            }
            const CString prefix =
                count > 0 ? ProductCellSymbol(m_list.GetItemText(0, column), m_strCurrencySymbol) : "";
            const ProductTotalsLines lines =
                ProductTotalsMenuLines(m_list.GetColumnHeading(column), total, ticked, tickedCount, prefix, decimals);
            if (!lines.total.IsEmpty()) {
                menu.AppendMenu(MF_STRING, 0, lines.total);
                menu.AppendMenu(MF_SEPARATOR);
            }
            if (!lines.tickedTotal.IsEmpty()) {
                menu.AppendMenu(MF_STRING, 0, lines.tickedTotal);
                menu.AppendMenu(MF_STRING, 0, lines.tickedAverage);
                menu.AppendMenu(MF_SEPARATOR);
            }
        }
        menu.AppendMenu(MF_STRING, ID_PM_COPY_CELL, "Copy &item to clipboard");
        menu.AppendMenu(MF_STRING, ID_PM_COPY_ROW, "Copy &line to clipboard");
        menu.AppendMenu(MF_SEPARATOR);
        const bool editable = field && field->m_bEditAllowed && m_nMode != kProductPickMode;
        menu.AppendMenu(MF_STRING | (editable ? 0 : MF_GRAYED), ID_PM_BULK_EDIT, "&Edit item (F2)");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, IDC_PM_VIEW_DETAILS, "Show Product &Details");
        menu.AppendMenu(MF_STRING, ID_PM_CUSTOMISE, "C&ustomize Current View");
        const UINT chosen = static_cast<UINT>(
            menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, nm->ptAction.x, nm->ptAction.y, this));
        if (chosen != 0) SendMessage(WM_COMMAND, chosen, 0);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::OnCopyCell() {
    if (m_nClickedRow < 0 || m_nClickedRow >= m_list.GetItemCount() || m_nClickedColumn < 0 ||
        m_nClickedColumn >= m_list.GetColumnCount())
        return;
    CopyTextToClipboard(m_list.GetItemText(m_nClickedRow, m_nClickedColumn));
}

void CProductManagerDlg::OnCopyRow() {
    if (m_nClickedRow < 0 || m_nClickedRow >= m_list.GetItemCount()) return;
    CString text;
    for (int c = 0; c < m_list.GetColumnCount(); ++c) {
        if (c > 0) text += "\r\n";
        text += m_list.GetItemText(m_nClickedRow, c);
    }
    CopyTextToClipboard(text);
}

void CProductManagerDlg::OnPrint() {
    try {
        g_nErrorCode = -22831;
        const int ticked = CountTickedProducts();
        int answer = IDNO;
        if (ticked > 0)
            answer = AfxMessageBox(
                "Do you want to just print the selected products?\n(Choose No to print all listed Products)",
                MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        const bool selectedOnly = answer == IDYES;
        const int rows = selectedOnly ? ticked : m_list.GetItemCount();
        if (rows > 100 && AfxMessageBox("There are more than 100 products to print.\nDo you still want to print the "
                                        "product details?",
                                        MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        COrderListPrinter printer;
        printer.m_strHeading = "Product List\n";
        printer.m_bSelectedOnly = selectedOnly;
        printer.m_nSelectedCount = ticked;
        const CTime now = CTime::GetCurrentTime();
        printer.m_strFooter.Format("Printed at %s on %s", now.Format("%H:%M").GetString(),
                                   now.Format("%d %b %Y").GetString());
        printer.m_strPageFormat = "Page %d of %d (Row %d Column %d)";
        CListCtrlPrintSource source(m_list);
        printer.m_pList = &source;
        printer.PrintListControl();
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::LoadColumns() {
    m_nColumnCount = LoadProductFields();
    m_bFieldsLoaded = true;
    ProductSortOrder& order = GetProductManagerSortOrder();
    order.column = ClampProductSortColumn(order.column);
    RebuildProductColumns(m_list, m_filterFields);
    if (m_nFilterChoice >= m_nColumnCount) m_nFilterChoice = std::max(0, m_nColumnCount - 1);
    m_filterFields.SetCurSel(m_nFilterChoice);
}

void CProductManagerDlg::RebuildColumns() {
    ReleaseProductFields();
    m_bFieldsLoaded = false;
    // The rows keep their records until the refill, which reads their ticks from them.
    LoadColumns();
    FillProductList();
}

void CProductManagerDlg::OnCustomise() {
    try {
        g_nErrorCode = -22832;
        CProductFieldsDlg dialog(this);
        if (dialog.DoModal() != IDOK) return;
        RebuildColumns();
    } catch (...) {
        ReportCurrentException();
    }
}
