// The main window's order export: the order list's rows as the export reads
// them and the commands that export through the current view.
#include <cstdlib>
#include <set>

#include "connectors/shopfiles/ExportListCtrl.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RunOptions.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/DataView.h"
#include "database/OrderDataHelpers.h"
#include "database/OrderRowData.h"
#include "database/PlaceholderText.h"
#include "database/ViewField.h"
#include "mainwindow/ExportViewList.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/CommandLogCapture.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/Cursor.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {

// The rows of the order list control: texts and ticks from the control, the
// order and the numbers from each row's data.
class COrderListRows : public CExportRows {
public:
    // Keeps a reference to the control, so the adapter must not outlive the list it reads.
    explicit COrderListRows(CListCtrl& list) : m_list(list) {}
    int GetRowCount() const override { return m_list.GetItemCount(); }
    CString GetText(int row, int column) const override { return m_list.GetItemText(row, column); }
    bool GetCheck(int row) const override { return m_list.GetCheck(row) != FALSE; }
    void SetCheck(int row, bool on) override { m_list.SetCheck(row, on ? TRUE : FALSE); }
    long GetOrderSeq(int row) const override {
        const COrderRowData* data = Data(row);
        return data ? data->m_nOrderSeq : 0;
    }
    double GetNumber(int row, int column) const override {
        const COrderRowData* data = Data(row);
        // A row without data, or a column beyond the values the row holds, counts as 0.
        return data && column < data->m_nColumns ? data->GetSortValue(column) : 0.0;
    }

private:
    const COrderRowData* Data(int row) const {
        return reinterpret_cast<const COrderRowData*>(m_list.GetItemData(row));
    }
    CListCtrl& m_list;
};

}  // namespace

void CPellorisDlg::InstallExportCommands() {
    m_commands.Install(32783, [this] { OnExportOrders(); });
    m_commands.Install(32784, [this] { OnExportCurrentView(); });
    // Goes straight to the shared export routine with settingsOnly set, without the log capture
    // and error report of OnExportCurrentView.
    m_commands.Install(35000, [this] { ExportOrdersThroughView(false, false, true); });
    m_commands.Install(35001, [this] { OnAddViewToQuickExport(); });
    // Fifty ids map onto view indexes 0 to 49, so 33043 stands for view 3. The id is captured by
    // value because the loop variable is gone when the command runs. OnExportOrders builds its
    // menu from the same base and the same limit.
    for (UINT id = 33040; id <= 33089; ++id)
        m_commands.Install(id, [this, id] { OnQuickExportCommand(static_cast<int>(id - 33040)); });
}

namespace {

// Remembers ticks by order number rather than by row, because row positions do not carry over from
// one view to another.
std::set<long> TickedOrders(CListCtrl& list) {
    std::set<long> orders;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetCheck(row))
            if (auto* data = reinterpret_cast<const COrderRowData*>(list.GetItemData(row))) orders.insert(data->m_nOrderSeq);
    return orders;
}

// Sets each row one way or the other, so ticks outside the set are cleared, and all line rows of
// an order in the set become ticked.
void TickOrders(CListCtrl& list, const std::set<long>& orders) {
    for (int row = 0; row < list.GetItemCount(); ++row) {
        auto* data = reinterpret_cast<const COrderRowData*>(list.GetItemData(row));
        list.SetCheck(row, data && orders.count(data->m_nOrderSeq) ? TRUE : FALSE);
    }
}

}  // namespace

// Exports the ticked orders through another view and then puts the user's view, kept ids, batch
// option and ticks back. The steps are save, switch, tick again, export and restore.
void CPellorisDlg::OnQuickExportCommand(int view) {
    const std::set<long> ticked = TickedOrders(m_lstOrders);
    if (ticked.empty()) {
        ShowAssistantMessage("You should select (tick) orders before exporting");
        return;
    }
    // Commands exist for fifty views whatever the real number, so the index has to be checked
    // against the list.
    if (!m_pViews || view < 0 || view >= m_pViews->GetViewCount()) return;
    long tickedRows = 0;
    for (int row = 0; row < m_lstOrders.GetItemCount(); ++row) tickedRows += m_lstOrders.GetCheck(row) ? 1 : 0;
    // The first view of that name.
    const CString name = m_pViews->m_list.m_views[static_cast<size_t>(view)].strName;
    // When views 2 and 5 share a name, choosing 5 exports through 2. The search ends at the chosen
    // view at the latest.
    int target = view;
    for (int v = 0; v < m_pViews->GetViewCount(); ++v)
        if (m_pViews->m_list.m_views[static_cast<size_t>(v)].strName == name) {
            target = v;
            break;
        }
    // Copies of all that the export changes for a while, taken before the try so that the
    // restoring code can rely on them after a failure.
    const int previous = m_nCurrentView;
    const CString kept = m_strKeptOrderIds;
    const bool batch = RunOptions.bBatch;
    CString file;
    try {
        if (target != previous) {
            // The other view lists the ticked orders whatever its own conditions.
            CString ids;
            GetTickedOrderIds(&ids, false);
            m_strKeptOrderIds = ids;
            // SetCurSel sends no change notice, so OnViewChange has to be called by hand.
            m_cmbView.SetCurSel(target);
            OnViewChange();
            TickOrders(m_lstOrders, ticked);
        }
        // Makes ExportOrdersThroughView limit itself to ticked rows and, through
        // OnExportCurrentView, export at once.
        m_bQuickExportTicked = true;
        RunOptions.bBatch = true;  // the export asks nothing
        OnExportCurrentView();
        file = m_strLastExportFile;
    } catch (...) {
        ReportCurrentException();
    }
    RunOptions.bBatch = batch;
    m_bQuickExportTicked = false;
    // The kept ids must go back before OnViewChange below, or the user's own view would be listed
    // with the export's ids.
    m_strKeptOrderIds = kept;
    if (target != previous) {
        m_cmbView.SetCurSel(previous);
        OnViewChange();
    }
    TickOrders(m_lstOrders, ticked);
    // An empty name means no file was made. OnExportCurrentView has its own messages for that in
    // batch mode, so nothing is added here.
    if (!file.IsEmpty()) {
        CString text;
        text.Format("The %ld selected orders were exported to %s", tickedRows, file.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
}

void CPellorisDlg::OnExportOrders() {
    if (CheckSelectionLimit() || !m_pViews) return;
    m_lstOrders.SetFocus();
    const bool ticked = m_lstOrders.GetCheckedCount() > 0;
    if (!ticked) ShowAssistantMessage("You can export any selected orders to any view");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 32784, "Export orders with Current view");
    const bool current = m_nCurrentView >= 0 && m_nCurrentView < m_pViews->GetViewCount();
    // A view whose option is missing or "0" reads as 0 and gets the offer to be added. A view
    // already on the quick export list does not.
    if (current && std::atol(m_pViews->m_list.m_views[static_cast<size_t>(m_nCurrentView)].GetOption("Exportable")) == 0)
        menu.AppendMenu(MF_STRING, 35001, "Add current view to Quick e&xport list");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, "Export selected orders with following Quick Export views");
    // The id comes from the view's index, not from its place in the menu, so skipped views leave
    // gaps: views 0 and 3 get 33040 and 33043.
    for (int v = 0; v < m_pViews->GetViewCount() && v < 50; ++v) {
        const CViewListEntry& view = m_pViews->m_list.m_views[static_cast<size_t>(v)];
        if (std::atol(view.GetOption("Exportable")) == 0) continue;
        menu.AppendMenu(MF_STRING | (ticked ? 0 : MF_GRAYED), 33040 + static_cast<UINT>(v), view.strName);
    }
    RunMenuAtCursor(menu);
}

void CPellorisDlg::RunMenuAtCursor(CMenu& menu) {
    POINT at = {0, 0};
    GetCursorPos(&at);
    // TPM_RETURNCMD hands back the chosen id instead of sending a command message, and 0 when the
    // menu is dismissed.
    const UINT chosen =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
    if (chosen != 0) RunCommand(chosen);
}

void CPellorisDlg::OnExportCurrentView() {
    if (CheckSelectionLimit()) return;
    CString file;
    CStringArray lines;
    {
        // The capture ends with this block, so the lines are copied out while it is still in force
        // and shown afterwards.
        CCommandLogCapture capture(GetDlgItem(IDC_WINDOW_LOG));
        file = ExportOrdersThroughView(RunOptions.bBatch, m_bQuickExportTicked, false);
        if (CStringArray* captured = theLog.GetCapturedLines()) lines.Copy(*captured);
    }
    m_strLastExportFile = file;
    // Outside batch mode a missing file is not reported here. In batch mode the captured log lines
    // serve as the explanation: one goes into a message box, several into a results window, and
    // none gives the general text.
    if (!file.IsEmpty() || !RunOptions.bBatch) return;
    if (lines.GetSize() == 1) {
        AfxMessageBox(lines[0], MB_OK);
    } else if (lines.GetSize() > 1) {
        CResultsDlg results(&lines, "Export Error", this);
        results.DoModal();
    } else {
        AfxMessageBox("There was an error exporting file. It can not be created", MB_OK);
    }
}

void CPellorisDlg::OnAddViewToQuickExport() {
    if (!m_pViews || m_nCurrentView < 0 || m_nCurrentView >= m_pViews->GetViewCount()) return;
    // OnExportOrders tests this option, so from now on its menu lists the view and no longer
    // offers to add it.
    m_pViews->m_list.m_views[static_cast<size_t>(m_nCurrentView)].SetOption("Exportable", "1");
    m_pViews->m_bViewsChanged = true;
}

CString CPellorisDlg::ExportOrdersThroughView(bool noConfirmation, bool exportAtOnce, bool settingsOnly, bool append,
                                              bool placeholders) {
    // The empty result means no file, as callers expect.
    if (!m_pViews) return CString();
    CExportListCtrl list;
    // The export works on its own copy of the views. Changes it makes there come back to the main
    // list at the end, when it reports any.
    ExportViewsFromList(m_pViews->m_list, list.m_views);
    list.m_nCurrentView = m_nCurrentView;
    list.m_bTickedOnly = m_bQuickExportTicked;
    // Columns are added in display order, so export column p is also column p of the list control
    // that COrderListRows reads. The caption is the one the field has in the current view.
    for (int p = 0; p < m_arrDisplayOrder.GetSize(); ++p) {
        const CViewField* field = m_pViews->m_arrFields[static_cast<int>(m_arrDisplayOrder[p])];
        CExportColumn column;
        column.caption = field->m_sCaption[m_nCurrentView];
        column.name = field->m_sName;
        column.notExported = field->m_bNoExport != 0;
        column.numeric = field->IsNumericType() != FALSE;
        column.group = field->m_nClass;
        list.m_columns.push_back(column);
    }
    // Must stay alive until ExportOrders returns, because the export holds its address.
    COrderListRows rows(m_lstOrders);
    list.m_pRows = &rows;
    list.m_hParent = GetSafeHwnd();
    list.m_calls.log = [](const CString& text) { theLog.AppendLogLine(text, false, false); };
    list.m_calls.message = [](const CString& text) {
        theLog.ShowAndLog(text, "Tarvello Order Processing", MB_OK | MB_ICONINFORMATION);
    };
    list.m_calls.ask = [](const CString& text) { return AfxMessageBox(text, MB_YESNOCANCEL); };
    CDataView* site = m_pDataView;
    // The number stays empty when there is no data view to ask.
    list.m_calls.orderNumber = [site](long orderSeq) {
        CString number;
        if (site) QueryBound(*site, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)}, number);
        return number;
    };
    const auto note = [site](long orderSeq, const CString& memo) { AppendOrderNote(orderSeq, memo, site); };
    // Left empty when placeholders are not wanted.
    std::function<CString(const CString&)> text;
    if (placeholders) text = ReplaceCompanyPlaceholders;
    // The last two arguments are in the opposite order to this method's own parameters: append
    // comes before settingsOnly. Both are bool, so the compiler would not notice a swap.
    const CString result = list.ExportOrders(note, text, noConfirmation, exportAtOnce, append, settingsOnly);
    if (list.m_bViewsChanged) {
        ExportViewsToList(list.m_views, m_pViews->m_list);
        m_pViews->m_bViewsChanged = true;
    }
    return result;
}
