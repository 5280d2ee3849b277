// The main window's "&Edit item (F2)": the field value editor placed over the current cell of the order list, and
// the new value written for one row, the selected rows or the ticked rows; and the ticked orders' average weight.
#include <optional>
#include <set>
#include <vector>

#include "commands/OrderListCellWrite.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "database/BoundQuery.h"
#include "database/DataView.h"
#include "database/OrderRowData.h"
#include "database/OrderStatements.h"
#include "database/ViewField.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/OrderEditLock.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ListCtrlHitTest.h"
#include "resources/tvlo/MainWindowResource.h"
#include "views/ListFieldUpdate.h"
#include "views/ui/FieldValueEditor.h"

namespace {

// Takes the order's edit lock for the write; false when another computer holds it. A lock taken is given back.
class CRowWriteLock {
public:
    // Three outcomes matter here. RECORD_FILE_DONE means the lock is held and must be given back,
    // RECORD_FILE_HELD tells the caller to leave the row alone, and any other result sets neither
    // flag, so the destructor has nothing to release.
    CRowWriteLock(const CString& folder, long orderSeq) : m_folder(folder) {
        const int taken = m_lock.Take(folder, GetCurrentSiteName(), orderSeq);
        m_bHeldElsewhere = taken == RECORD_FILE_HELD;
        m_bTaken = taken == RECORD_FILE_DONE;
    }
    // Runs however the row's pass ends, by continue or by an exception as well, so a lock that was
    // taken does not outlast the write it was taken for.
    ~CRowWriteLock() {
        if (m_bTaken) m_lock.m_register.Update(m_folder, m_lock.GetEntry(), false, true, false);
    }
    bool HeldElsewhere() const { return m_bHeldElsewhere; }

private:
    COrderEditLock m_lock;
    // Kept for the destructor, which must name the same folder the lock was taken in.
    CString m_folder;
    bool m_bHeldElsewhere = false, m_bTaken = false;
};

}  // namespace

// Remembers the clicked cell, which OnUpdateFieldOfSelected later edits, then works out what the
// click does to selection and ticks. The hit test comes from the live cursor position because the
// notice alone does not tell a click on the check box from one on the text.
void CPellorisDlg::OnOrderListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    // What the click makes happen (ticks, posted commands) must not come back in here.
    static bool s_inClick = false;
    if (s_inClick) return;
    s_inClick = true;
    try {
        g_nErrorCode = -17126;
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
        LVHITTESTINFO hit;
        POINT cursor{0, 0};
        if (GetCursorPos(&cursor)) {
            CRect at(cursor.x, cursor.y, cursor.x, cursor.y);
            m_lstOrders.ScreenToClient(&at);
            hit.pt = POINT{at.left, at.top};
            m_lstOrders.SubItemHitTest(&hit);
        }
        // The cursor elsewhere (a click the keyboard or a test made): the row and column of the notice.
        if (hit.iItem != nm->iItem) {
            hit.iItem = nm->iItem;
            hit.iSubItem = nm->iSubItem;
            hit.flags = LVHT_ONITEMLABEL;
        }
        // Stored before the range check, so a click below the last row leaves -1 here and a later
        // edit command finds no cell to open.
        m_nCurrentRow = hit.iItem;
        m_nCurrentColumn = hit.iSubItem;
        const int row = hit.iItem;
        if (row >= 0 && row < m_lstOrders.GetItemCount()) {
            bool selected = false;
            for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0 && !selected;
                 i = m_lstOrders.GetNextItem(i, LVNI_SELECTED))
                selected = i == row;
            if (selected) m_lstOrders.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            // LVHT_ONITEM combines the icon, label and state icon bits. A hit on the check box
            // sets the state icon bit alone, so the first test passes and the second sees that the
            // other two bits are missing.
            if ((hit.flags & LVHT_ONITEMSTATEICON) && (hit.flags & LVHT_ONITEM) != LVHT_ONITEM) {
                // The check box: the clicked row alone stays selected.
                for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0;
                     i = m_lstOrders.GetNextItem(i, LVNI_SELECTED))
                    if (i != row) m_lstOrders.SetItemState(i, 0, LVIS_SELECTED);
            } else if (m_bSetCheckWhenSelect) {
                // A click away from the check box turns the row's tick over, and the command
                // posted below carries the new state to the rest of the selection.
                const bool ticked = !m_lstOrders.GetCheck(row);
                m_lstOrders.SetCheck(row, ticked ? TRUE : FALSE);
                // The other selected rows follow.
                PostMessage(WM_COMMAND, ticked ? ID_ROW_CHECK_SELECTED : ID_ROW_UNCHECK_SELECTED, 0);
            }
        }
        // Posted rather than called, so it is handled after this click has finished and the ticks
        // have settled.
        PostMessage(WM_COMMAND, IDC_RESET_COUNT, 0);
    } catch (...) {
        ReportCurrentException();
    }
    // Reached after an exception too, since the catch above swallows it. If the flag stayed set,
    // all later clicks in the list would be ignored.
    s_inClick = false;
}

// Opens the editor over the cell remembered by the last click, then writes the one entered value
// to the chosen rows. Rows are handled independently: one that is locked or can't be written is
// passed over and the others still go ahead.
void CPellorisDlg::OnUpdateFieldOfSelected() {
    try {
        g_nErrorCode = -17125;
        if (!m_bDisplayInlineEditAllowed || !m_pDataView) return;
        const int row = m_nCurrentRow;
        if (row < 0 || row >= m_lstOrders.GetItemCount()) return;
        CViewField* field = ColumnField(m_nCurrentColumn);
        if (!field || !field->m_bEditAllowed) return;
        CRect cell;
        if (!m_lstOrders.GetSubItemRect(row, m_nCurrentColumn, LVIR_BOUNDS, cell)) return;
        // The cell rectangle is in the list's client coordinates and the editor gets screen
        // coordinates. With the list's corner at (200, 150), a cell starting at (30, 40) moves to
        // (230, 190).
        POINT origin{0, 0};
        m_lstOrders.ClientToScreen(&origin);
        cell.OffsetRect(origin.x, origin.y);
        // Gives 0 for a row that carries no data.
        auto seqOf = [this](int item) {
            const auto* data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(item));
            return data ? data->m_nOrderSeq : 0L;
        };
        // The editor is told whether the current row belongs to the selection, as the cell last
        // clicked need not be a selected one.
        bool selected = false;
        for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_lstOrders.GetNextItem(i, LVNI_SELECTED))
            selected = selected || i == row;
        CFieldValueEditor editor(m_lstOrders.GetItemText(row, m_nCurrentColumn), *field, cell,
                                 m_lstOrders.GetCheck(row) != FALSE, selected, this);
        // A courier service is chosen among the services of the order's courier.
        if (field->m_nFilterType == 25)
            editor.m_nCourier = QueryBoundLong(*m_pDataView, "SELECT nCourier FROM TOrder WHERE nOrderSeq = ?",
                                               {BoundLong(seqOf(row))});
        if (editor.DoModal() != IDOK) return;

        // The row list is complete before the first write, and its size later decides the wording
        // of the lock message. The selected or ticked rows need not include the current row.
        std::vector<int> rows;
        if (editor.m_nAction == CFieldValueEditor::SelectedRows) {
            for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0;
                 i = m_lstOrders.GetNextItem(i, LVNI_SELECTED))
                rows.push_back(i);
        } else if (editor.m_nAction == CFieldValueEditor::TickedRows) {
            for (int i = 0; i < m_lstOrders.GetItemCount(); ++i)
                if (m_lstOrders.GetCheck(i)) rows.push_back(i);
        } else {
            rows.push_back(row);
        }
        // Converted once, so all rows receive the same value.
        const CDBValue value = ListFieldValue(field->m_nFilterType, editor.m_strValue, editor.m_strNumberText,
                                              editor.m_strDateText, editor.m_nChoiceId);
        const CString folder = GetSiteDatabaseLocation(true);
        int locked = 0;
        for (int item : rows) {
            const auto* data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(item));
            if (!data) continue;
            // The lock lives for one pass of the loop. Two line rows of one order therefore take
            // and release it one after the other instead of overlapping.
            CRowWriteLock lock(folder, data->m_nOrderSeq);
            if (lock.HeldElsewhere()) {
                ++locked;
                continue;
            }
            CListFieldTarget target;
            // A row without a target for this field, or whose write fails, is skipped here. It
            // keeps its old text in the list and is not counted as locked.
            if (!GetListFieldTarget(*m_pDataView, *field, data->m_nOrderSeq, data->m_nOrderLineSeq, target)) continue;
            if (!WriteOrderListCell(*m_pDataView, target, value)) continue;
            // The courier and service names go with their numbers.
            if (field->m_nFilterType == 24 || field->m_nFilterType == 25)
                ExecuteBound(*m_pDataView,
                             field->m_nFilterType == 24 ? "UPDATE TOrder SET sCourierAct = ? WHERE nOrderSeq = ?"
                                                        : "UPDATE TOrder SET sTrackingInfoAct = ? WHERE nOrderSeq = ?",
                             {BoundText(editor.m_strValue), BoundLong(data->m_nOrderSeq)}, TRUE);
            // Done last, so the list shows the new text just for rows whose write succeeded.
            m_lstOrders.SetItemText(item, m_nCurrentColumn, editor.m_strValue);
        }
        if (locked > 0) {
            // Goes by the rows asked for, not by the rows locked: one locked row out of three
            // gives "Some of the orders".
            const bool several = rows.size() > 1;
            CString text;
            text.Format("%s order%s were locked by another user and can't be updated", several ? "Some of the" : "The",
                        several ? "s" : "");
            AfxMessageBox(text);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnAverageWeight() {
    try {
        g_nErrorCode = -17127;
        // Line rows of one order count once.
        std::set<long> orders;
        CString ids;
        for (int i = 0; i < m_lstOrders.GetItemCount(); ++i) {
            if (!m_lstOrders.GetCheck(i)) continue;
            const auto* data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(i));
            // The insert reports false for an order already seen, so ticked rows of orders 12, 12
            // and 15 give the list "12,15" and a count of 2. Rows without a real order number are
            // left out.
            if (!data || data->m_nOrderSeq <= 0 || !orders.insert(data->m_nOrderSeq).second) continue;
            CString id;
            id.Format("%ld", data->m_nOrderSeq);
            ids += (ids.IsEmpty() ? "" : ",") + id;
        }
        // Also keeps the division below from having a zero divisor and the id list from being
        // empty.
        if (orders.empty()) return;
        // Holds a separate connection for the length of this method, made when the view has none
        // open.
        std::optional<CDatabaseConnection> own;
        CDatabaseConnection* db = m_pDataView;
        if (!db || !db->IsOpen()) db = &own.emplace();
        CString sql;
        // The doubled percent sign survives Format as %s, the place for the id list. The divisor
        // is the number of ticked orders, and Sum skips nulls, so an order without a weight lowers
        // the average as a zero would.
        sql.Format("SELECT Sum(dWeight) / %ld From TOrder WHERE nOrderSeq in (%%s)", static_cast<long>(orders.size()));
        double average = 0;
        if (!db->QueryDouble(WithIdList(sql, ids), average)) return;
        CString text;
        text.Format("%0.5f", average);
        // Zeros go first, then the point they leave bare: "2.50000" becomes "2.5" and "10.00000"
        // becomes "10." and then "10". The five decimals guarantee a point, which stops the
        // trimming before it reaches the whole number.
        text.TrimRight('0');
        text.TrimRight('.');
        CString shown;
        shown.Format("The average order weight for the ticked orders is %s", text.GetString());
        AfxMessageBox(shown, MB_OK | MB_ICONINFORMATION);
    } catch (...) {
        ReportCurrentException();
    }
}
