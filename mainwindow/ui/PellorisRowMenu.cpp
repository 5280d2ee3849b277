// The order list's row menu (ticking and selecting rows, column totals, copying, the cell editor, filtering on
// the clicked value, the order's details, the highlight colour of the selected orders) and the filter list's menu.
#include <cctype>
#include <cmath>
#include <set>

#include "core/ErrorReport.h"
#include "database/BoundQuery.h"
#include "database/DataView.h"
#include "database/OrderRowData.h"
#include "database/OrderStatements.h"
#include "database/ViewField.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/System.h"
#include "platform/ui/Menu.h"

namespace {

constexpr UINT kHighlightColours = 8000;
constexpr UINT kColourRange = 256;

// A column's number from its text: a leading currency symbol (any first character that cannot start a number)
// is left out; the symbol is handed back.
double CellNumber(const CString& text, CString* symbol) {
    CString value = text;
    value.Trim();
    const unsigned char first = value.IsEmpty() ? 0 : static_cast<unsigned char>(value[0]);
    if (first && !std::isdigit(first) && first != '-' && first != '+' && first != '.') {
        int length = 1;  // one whole UTF-8 character
        while (length < value.GetLength() && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80) ++length;
        if (symbol) *symbol = value.Left(length);
        value = value.Mid(length);
    }
    return atof(value);
}

CString FormatTotal(double value, const CString& symbol) {
    CString text;
    text.Format(std::floor(value) != value ? "%10.2f" : "%10.0f", value);
    text.TrimLeft();
    return symbol + text;
}

CString FormatAverage(double value, const CString& symbol) {
    CString text;
    text.Format(std::floor(value) != value ? "%10.4f" : "%10.0f", value);
    text.TrimLeft();
    if (text.Find('.') >= 0) {
        text.TrimRight('0');
        text.TrimRight('.');
    }
    return symbol + text;
}

}  // namespace

bool CPellorisDlg::IsColumnNumeric(int column) const {
    const CViewField* field = ColumnField(column);
    if (!field) return false;
    const long kind = field->m_nFilterType;
    return kind == 3 || kind == 14 || kind == 15 || field->m_nClass >= 11;
}

void CPellorisDlg::OnRightClickOrderList(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
    if (nm->iItem < 0 || nm->iItem >= m_lstOrders.GetItemCount()) return;
    *result = 1;  // the menu is the click's whole answer
    m_nCurrentRow = nm->iItem;
    m_nCurrentColumn = nm->iSubItem;
    const int row = m_nCurrentRow, column = m_nCurrentColumn;
    const bool inHeader = column >= 0 && column < m_lstOrders.GetColumnCount();
    int selected = 0;
    std::set<long> selectedOrders, tickedOrders;
    auto seqOf = [this](int item) {
        const auto* data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(item));
        return data ? data->m_nOrderSeq : 0L;
    };
    for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_lstOrders.GetNextItem(i, LVNI_SELECTED))
        ++selected, selectedOrders.insert(seqOf(i));
    for (int i = 0; i < m_lstOrders.GetItemCount(); ++i)
        if (m_lstOrders.GetCheck(i)) tickedOrders.insert(seqOf(i));
    const bool anyTicked = !tickedOrders.empty();

    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_ROW_REPEAT_ORDER, "Generate &Repeat Order");
    menu.AppendMenu(MF_SEPARATOR);
    if (selected >= 2) {
        menu.AppendMenu(MF_STRING, ID_ROW_CHECK_SELECTED, "&Check all selected orders");
        menu.AppendMenu(MF_STRING, ID_ROW_UNCHECK_SELECTED, "&Uncheck all selected orders");
        menu.AppendMenu(MF_SEPARATOR);
    }
    if (anyTicked) {
        menu.AppendMenu(MF_STRING, ID_ROW_SELECT_TICKED, "&Select all ticked o&rders");
        menu.AppendMenu(MF_STRING, ID_ROW_UNSELECT_TICKED, "U&nselect all ticked orders");
        menu.AppendMenu(MF_SEPARATOR);
    }
    if (inHeader && IsColumnNumeric(column)) {
        CString symbol, firstSymbol;
        double total = 0, tickedTotal = 0;
        long tickedCount = 0;
        for (int i = 0; i < m_lstOrders.GetItemCount(); ++i) {
            CString* found = i == 0 ? &firstSymbol : &symbol;
            const double value = CellNumber(m_lstOrders.GetItemText(i, column), found);
            total += value;
            if (m_bGetSelectedItemsTotal && m_lstOrders.GetCheck(i)) tickedTotal += value, ++tickedCount;
        }
        CString entry;
        if (total != 0) {
            entry.Format("Total of '%s' = %s", m_lstOrders.GetColumnHeading(column), FormatTotal(total, firstSymbol));
            menu.AppendMenu(MF_STRING, 0, entry);
            menu.AppendMenu(MF_SEPARATOR);
        }
        if (tickedTotal != 0) {
            const char* plural = tickedCount > 1 ? "s" : "";
            entry.Format("%ld Ticked Order%s Total is %s", tickedCount, plural, FormatTotal(tickedTotal, firstSymbol));
            menu.AppendMenu(MF_STRING, 0, entry);
            entry.Format("%ld Ticked Order%s Average is %s", tickedCount, plural,
                         FormatAverage(tickedTotal / tickedCount, firstSymbol));
            menu.AppendMenu(MF_STRING, 0, entry);
            menu.AppendMenu(MF_SEPARATOR);
        }
    }
    menu.AppendMenu(MF_STRING, ID_ROW_COPY_ITEM, "Copy &Item to Clipboard");
    menu.AppendMenu(MF_STRING, ID_ROW_COPY_LINE, "Copy &Line to Clipboard");
    menu.AppendMenu(MF_SEPARATOR);
    if (inHeader) {
        const CViewField* field = ColumnField(column);
        const bool editable = m_bDisplayInlineEditAllowed && field && field->m_bEditAllowed;
        menu.AppendMenu(MF_STRING | (editable ? 0 : MF_GRAYED), ID_EDIT_ITEM, "&Edit item (F2)");
        menu.AppendMenu(MF_SEPARATOR);
    }
    if (anyTicked) {
        menu.AppendMenu(MF_STRING, ID_ROW_AVERAGE_WEIGHT, "Calculate Ticked Orders A&verage Weight");
        menu.AppendMenu(MF_SEPARATOR);
    }
    const CViewField* field = inHeader ? ColumnField(column) : nullptr;
    if (!m_nUseStoredFilters && field && field->m_nClass != 11) {
        if (field->IsDateType()) {
            menu.AppendMenu(MF_STRING, ID_ROW_FILTER_EQUAL, "&Filter Order List on Dates Equal to This Date");
            menu.AppendMenu(MF_STRING, ID_ROW_FILTER_LESS, "&Filter Order List on Dates Equal to or Before This Date");
            menu.AppendMenu(MF_STRING, ID_ROW_FILTER_GREATER,
                            "&Filter Order List on Dates Equal to or After This Date");
        } else {
            menu.AppendMenu(MF_STRING, ID_ROW_FILTER_EQUAL, "&Filter Order List on Items Equal to This Value");
            if (field->IsNumericType()) {
                menu.AppendMenu(MF_STRING, ID_ROW_FILTER_LESS,
                                "&Filter Order List on Items Less Than or Equal to This Value");
                menu.AppendMenu(MF_STRING, ID_ROW_FILTER_GREATER,
                                "&Filter Order List On Items Greater Than or Equal to This Value");
            }
        }
        menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_STRING, ID_ROW_ORDER_DETAILS, "Show Order &Details");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_ROW_SEND_TO_COURIER, "Send to Co&urier");
    menu.AppendMenu(MF_STRING, ID_ROW_RUN_COURIER_RULES, "Run Rules to U&pdate Order Courier");
    menu.AppendMenu(MF_SEPARATOR);
    LVITEM item;
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    const int image = m_lstOrders.GetItem(&item) ? item.iImage : -1;
    if (image == 0 || image == 4)
        menu.AppendMenu(MF_STRING, ID_ROW_HOLD_ORDER, image == 0 ? "H&old Order" : "UnH&old Order");
    if (image == 0 || image == 5)
        menu.AppendMenu(MF_STRING, ID_ROW_CANCEL_ORDER, image == 0 ? "Can&cel Order" : "UnCan&cel Order");
    if (image != 3) menu.AppendMenu(MF_STRING, ID_ROW_ISSUE_REFUND, "Issue Re&fund");
    const bool combineSelected = selectedOrders.size() > 1, combineTicked = tickedOrders.size() > 1;
    if (combineSelected || combineTicked) {
        menu.AppendMenu(MF_SEPARATOR);
        if (combineSelected) menu.AppendMenu(MF_STRING, ID_ROW_COMBINE_SELECTED, "Co&mbine Selected Orders");
        if (combineTicked) menu.AppendMenu(MF_STRING, ID_ROW_COMBINE_TICKED, "Combine Tic&ked Orders");
        menu.AppendMenu(MF_SEPARATOR);
        if (combineSelected)
            menu.AppendMenu(MF_STRING, ID_ROW_AUTO_COMBINE_SELECTED, "Automatically Combi&ne Selected Orders");
        if (combineTicked)
            menu.AppendMenu(MF_STRING, ID_ROW_AUTO_COMBINE_TICKED, "Automatically Combi&ne Ticked Orders");
    }
    CMenu colours;
    if (m_colours.GetCount() > 0) {
        colours.CreatePopupMenu();
        for (int i = 0; i < m_colours.GetCount() && i < static_cast<int>(kColourRange); ++i) {
            const UINT id = kHighlightColours + static_cast<UINT>(i);
            colours.AppendMenu(MF_STRING, id, i == 0 ? "None" : m_colours.Entry(i).m_sName.GetString());
            const long rgb = m_colours.Entry(i).m_nRGB;
            if (i > 0 && rgb != -1) colours.SetMenuItemColour(id, MF_BYCOMMAND, static_cast<COLORREF>(rgb));
        }
        menu.AppendMenu(MF_SEPARATOR);
        menu.InsertMenu(static_cast<UINT>(menu.GetMenuItemCount()), MF_BYPOSITION | MF_POPUP, 0, "Highlight Colour",
                        &colours);
    }
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, nm->ptAction.x, nm->ptAction.y, this));
    if (chosen != 0) RunCommand(chosen);
}

void CPellorisDlg::OnRightClickFilterList(NMHDR* header, LRESULT* result) {
    *result = 1;
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_HEADER_REMOVE_ALL_FILTERS, "&Remove all filters");
    if (m_storedFilters.m_nCount < kMaxStoredFilters)
        menu.AppendMenu(MF_STRING, IDC_NEW_FILTER, "&Save as Stored Filter");
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, nm->ptAction.x, nm->ptAction.y, this));
    if (chosen != 0) RunCommand(chosen);
}

bool CPellorisDlg::RunRowMenuCommand(UINT id) {
    switch (id) {
    case ID_ROW_CHECK_SELECTED:
    case ID_ROW_UNCHECK_SELECTED:
        m_bQuerying = true;
        for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_lstOrders.GetNextItem(i, LVNI_SELECTED))
            m_lstOrders.SetCheck(i, id == ID_ROW_CHECK_SELECTED);
        m_bQuerying = false;
        UpdateButtonTexts();
        PostMessage(WM_COMMAND, MAKELONG(IDC_RESET_COUNT, 0), 0);
        return true;
    case ID_ROW_SELECT_TICKED:
    case ID_ROW_UNSELECT_TICKED:
        m_bQuerying = true;
        for (int i = 0; i < m_lstOrders.GetItemCount(); ++i) {
            if (!m_lstOrders.GetCheck(i)) continue;
            const UINT state = id == ID_ROW_SELECT_TICKED ? LVIS_SELECTED : 0;
            m_lstOrders.SetItemState(i, state, LVIS_SELECTED);
        }
        m_bQuerying = false;
        UpdateButtonTexts();
        PostMessage(WM_COMMAND, MAKELONG(IDC_RESET_COUNT, 0), 0);
        return true;
    case ID_ROW_COPY_ITEM:
    case ID_ROW_COPY_LINE: {
        const int row = m_nCurrentRow;
        if (row < 0 || row >= m_lstOrders.GetItemCount()) return true;
        CString text;
        if (id == ID_ROW_COPY_ITEM) {
            if (m_nCurrentColumn >= 0 && m_nCurrentColumn < m_lstOrders.GetColumnCount())
                text = m_lstOrders.GetItemText(row, m_nCurrentColumn);
        } else {
            for (int c = 0; c < m_lstOrders.GetColumnCount(); ++c)
                text += (c ? "\r\n" : "") + m_lstOrders.GetItemText(row, c);
        }
        SetClipboardText(text);
        return true;
    }
    case ID_ROW_FILTER_EQUAL:
    case ID_ROW_FILTER_LESS:
    case ID_ROW_FILTER_GREATER: OnFilterOnValue(id); return true;
    case ID_ROW_ORDER_DETAILS: OpenOrderDetails(m_nCurrentRow); return true;
    default: break;
    }
    if (id >= kHighlightColours && id < kHighlightColours + kColourRange) {
        OnColourCommand(static_cast<int>(id - kHighlightColours));
        return true;
    }
    return false;
}

void CPellorisDlg::OnFilterOnValue(UINT id) {
    CViewField* field = ColumnField(m_nCurrentColumn);
    const int row = m_nCurrentRow;
    if (!field || !m_pViews || row < 0 || row >= m_lstOrders.GetItemCount()) return;
    const bool date = field->IsDateType() != FALSE, kindTwo = field->m_nFilterType == 2;
    long code = 0;
    if (id == ID_ROW_FILTER_EQUAL) code = field->IsNumericType() || date ? 10 : 3;
    else if (id == ID_ROW_FILTER_LESS) code = kindTwo ? 4 : 43;
    else code = kindTwo ? 5 : 42;
    const CString value = m_lstOrders.GetItemText(row, m_nCurrentColumn);
    const int view = m_nCurrentView;
    for (int c = 0; c < m_arrDisplayOrder.GetSize(); ++c)
        if (CViewField* other = ColumnField(c)) other->m_bInlineFilterOn[view] = 0;
    field->m_sInlineFilterValue[view] = value;
    field->m_sInlineFilterValue2[view].Empty();
    field->m_nInlineFilterType[view] = code;
    field->m_bInlineFilterOn[view] = 1;
    field->m_bChanged = 1;
    m_pViews->m_bViewsChanged = true;
    // The headings of filtered columns carry their mark ("* ") as the columns are made.
    BuildColumns();
    OnRefreshOrders();
}

void CPellorisDlg::OnColourCommand(int colour) {
    try {
        g_nErrorCode = -17131;
        if (colour < 0 || colour >= m_colours.GetCount() || !m_pDataView) return;
        const long rgb = m_colours.Entry(colour).m_nRGB;
        CString ids;
        for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0;
             i = m_lstOrders.GetNextItem(i, LVNI_SELECTED)) {
            const auto* data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(i));
            if (!data || data->m_nOrderSeq == -1) continue;
            CString id;
            id.Format("%ld", data->m_nOrderSeq);
            ids += (ids.IsEmpty() ? "" : ",") + id;
        }
        if (ids.IsEmpty()) return;
        StopAutoRefresh();
        bool written = false;
        try {
            written =
                ExecuteBound(*m_pDataView, WithIdList("UPDATE TOrder SET nColourSeq = ? WHERE nOrderSeq IN (%s)", ids),
                             {BoundLong(rgb)});
        } catch (...) {
            ReportCurrentException();
        }
        // Restarts the timer whatever happened.
        RefreshOrderList(written, ids);
        if (written) PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
}
