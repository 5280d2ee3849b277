// The main window's filter commands: the column filter dialog of the header
// menu, the stored filters (new, edit, delete, the mode switches), the
// highlight colour manager of the "..." button, the view editor and the order of the views.
#include <algorithm>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewOrder.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Gdi.h"
#include "views/ui/CustomFilter.h"
#include "views/ui/HighlightColourManager.h"
#include "views/ui/OrderListFilter.h"
#include "views/ui/ViewDisplayOrder.h"
#include "views/ui/ViewEditor.h"

namespace {

// Keeps the stored filters, their combo and the condition in RunOptions in step, and applies
// changes of filters, highlight colours and views to the order list. Filter commands settle the
// mode and the chosen index first, derive the condition from both, and then refresh the list where
// needed. View commands set m_nCurrentView, refill the view combo and reopen the list. Both combos
// rely on a row's position being the index of its filter or view.
void SayHowManyFilters() {
    CString text;
    text.Format("You can save and then select up to %ld different order filters", static_cast<long>(kMaxStoredFilters));
    ShowAssistantMessage(text);
}

}  // namespace

// True means the id belongs to this group, even if its handler stopped early or the user
// cancelled; false is returned only for ids outside the switch.
bool CPellorisDlg::RunViewsCommand(UINT id) {
    switch (id) {
    case IDC_NEW_FILTER: OnNewFilter(); return true;
    case IDC_EDIT_FILTER: OnEditFilter(); return true;
    case IDC_DELETE_FILTER: OnDeleteFilter(); return true;
    case IDC_USE_STANDARD_FILTERS: OnUseStandardFilters(); return true;
    case IDC_USE_STORED_FILTERS: OnUseStoredFilters(); return true;
    case IDC_HIGHLIGHT_SETUP: OnHighlightSetup(); return true;
    case ID_VIEW_DISPLAY_ORDER: OnChangeViewDisplayOrder(); return true;
    case ID_EDIT_ITEM: OnUpdateFieldOfSelected(); return true;
    default: return false;
    }
}

void CPellorisDlg::OnFilterOnThisField() {
    try {
        const int index = ColumnFieldIndex(m_nCurrentColumn);
        if (!ColumnField(m_nCurrentColumn)) return;
        COrderListFilter dialog(m_pViews->m_arrFields, index, m_nCurrentView, m_nDateCriteria, this);
        if (dialog.DoModal() != IDOK) return;
        // The headings show the filtered columns ("* "); the list follows the new filter.
        m_pViews->m_bViewsChanged = true;
        BuildColumns();
        OnRefreshOrders();
    } catch (...) {
        ReportCurrentException();
    }
}

CComboBox* CPellorisDlg::StoredFilterCombo() { return static_cast<CComboBox*>(GetDlgItem(IDC_STORED_FILTER_COMBO)); }

void CPellorisDlg::TakeStoredFilterCondition() {
    // The condition is empty outside stored-filter mode; a batch run keeps the one of its switch.
    if (RunOptions.bBatch) return;
    // Emptied first, so standard mode or an index of -1 leaves no condition behind from an earlier
    // choice.
    RunOptions.strStoredFilterCondition.Empty();
    if (m_nUseStoredFilters && m_nStoredFilter >= 0)
        RunOptions.strStoredFilterCondition = m_storedFilters.GetCondition(m_nStoredFilter);
}

void CPellorisDlg::LoadStoredFilters() {
    // The window's index goes in before Load and is read back after it, so the combo and the
    // condition use whatever index the store ends up with.
    m_storedFilters.m_nCurrent = m_nStoredFilter;
    m_storedFilters.Load();
    m_nStoredFilter = m_storedFilters.m_nCurrent;
    if (CComboBox* combo = StoredFilterCombo()) {
        combo->ResetContent();
        // Rows are added in store order because the other handlers use GetCurSel directly as an
        // index into m_strName and m_strSql; a sorted combo would break that.
        for (int i = 0; i < m_storedFilters.m_nCount; ++i) combo->AddString(m_storedFilters.m_strName[i]);
        combo->SetCurSel(m_nStoredFilter);
    }
    // SetCurSel sends no selection-change notification, so the condition has to be taken here
    // explicitly.
    TakeStoredFilterCondition();
}

// The mode is stored first because TakeStoredFilterCondition reads it. The list is not refreshed
// here; callers do that themselves.
void CPellorisDlg::ShowFilterHint(bool stored) {
    m_nUseStoredFilters = stored ? 1 : 0;
    SetDlgItemText(IDC_HEADER_HINT, GetFilterHintText(stored));
    CheckDlgButton(IDC_USE_STANDARD_FILTERS, stored ? 0 : 1);
    CheckDlgButton(IDC_USE_STORED_FILTERS, stored ? 1 : 0);
    TakeStoredFilterCondition();
}

void CPellorisDlg::OnNewFilter() {
    try {
        SayHowManyFilters();
        OnRefreshOrders();
        if (m_storedFilters.m_nCount >= kMaxStoredFilters) {
            CString text;
            text.Format("All %d stored filters are in use; delete one before you save another", kMaxStoredFilters);
            AfxMessageBox(text);
            return;
        }
        CCustomFilter dialog(false, this);
        dialog.m_strSql = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOLastSQL", "");
        // Proposes the first free name from count + 1 upwards. With "Filter 1", "Filter 3" and
        // "Filter 4" stored, the count is 3, "Filter 4" is taken, and "Filter 5" is offered.
        for (long n = m_storedFilters.m_nCount + 1;; ++n) {
            dialog.m_strName.Format("Filter %ld", n);
            if (m_storedFilters.FindByName(dialog.m_strName) < 0) break;
        }
        // A name already in use brings the same dialog object back; only Cancel or an unused name
        // ends the loop.
        for (;;) {
            if (dialog.DoModal() != IDOK) return;
            if (m_storedFilters.FindByName(dialog.m_strName) < 0) break;
            AfxMessageBox("There is already a filter with that name");
        }
        if (!m_storedFilters.Add(dialog.m_strName, dialog.m_strSql)) return;
        LoadStoredFilters();
        UpdateButtonTexts();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnEditFilter() {
    try {
        SayHowManyFilters();
        CComboBox* combo = StoredFilterCombo();
        const int sel = combo ? combo->GetCurSel() : -1;
        if (sel < 0 || sel >= m_storedFilters.m_nCount) return;
        // Remembered so that the list is refreshed only if the condition in force really changes.
        // In standard mode it is empty before and after, so an edit there is saved without a
        // refresh.
        const CString before = RunOptions.strStoredFilterCondition;
        m_nStoredFilter = sel;
        CCustomFilter dialog(true, this);
        dialog.m_strName = m_storedFilters.m_strName[sel];
        dialog.m_strSql = m_storedFilters.m_strSql[sel];
        if (dialog.DoModal() != IDOK) return;
        // Only the SQL is taken back from the dialog; the stored name stays as it was.
        m_storedFilters.m_strSql[sel] = dialog.m_strSql;
        m_storedFilters.Save();
        LoadStoredFilters();
        UpdateButtonTexts();
        if (RunOptions.strStoredFilterCondition != before) OnRefreshOrders();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnDeleteFilter() {
    try {
        CComboBox* combo = StoredFilterCombo();
        const int sel = combo ? combo->GetCurSel() : -1;
        if (sel < 0 || sel >= m_storedFilters.m_nCount) return;
        CString question;
        // GetString hands Format a plain character pointer, as %s needs in a variable argument
        // list.
        question.Format("Do you want to remove the %s filter?", m_storedFilters.m_strName[sel].GetString());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        CStoredFilters& f = m_storedFilters;
        f.Remove(sel);
        combo->DeleteString(sel);
        // Must follow Remove, as it needs the lowered count. Deleting row 2 of three leaves two
        // filters and selects row 1; deleting row 0 keeps 0, now the next filter; deleting the
        // last one left gives -1, which clears the combo's selection.
        m_nStoredFilter = std::min(sel, f.m_nCount - 1);
        f.m_nCurrent = m_nStoredFilter;
        combo->SetCurSel(m_nStoredFilter);
        // Without a filter left the list goes back to the standard filters.
        ShowFilterHint(f.m_nCount > 0 && m_nUseStoredFilters);
        OnRefreshOrders();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnUseStandardFilters() {
    ShowFilterHint(false);
    UpdateButtonTexts();
    OnRefreshOrders();
}

void CPellorisDlg::OnUseStoredFilters() {
    ShowFilterHint(true);
    UpdateButtonTexts();
    // Takes the combo's current row as the filter and refreshes the list, so no separate refresh
    // is needed here.
    OnStoredFilterChange();
}

void CPellorisDlg::OnStoredFilterChange() {
    CComboBox* combo = StoredFilterCombo();
    const int sel = combo ? combo->GetCurSel() : -1;
    // Without a selected row the earlier index and condition stay, but the list is still
    // refreshed.
    if (sel >= 0) {
        m_nStoredFilter = sel;
        m_storedFilters.m_nCurrent = sel;
        TakeStoredFilterCondition();
    }
    OnRefreshOrders();
}

void CPellorisDlg::OnHighlightSetup() {
    try {
        CHighlightColourManager manager(this);
        if (manager.DoModal() != IDOK) return;
        // The colour list, its counts and the rows' colours follow the saved colours.
        FillColourFilter(false, nullptr);
        OnRefreshOrders();
    } catch (...) {
        ReportCurrentException();
    }
}

// Rows follow the order of m_list, since OnViewChange takes the combo position as the view index.
// Set m_nCurrentView before calling this. Selecting the row here does not trigger OnViewChange, so
// callers run Reopen themselves.
void CPellorisDlg::FillViewCombo() {
    m_cmbView.ResetContent();
    for (const CViewListEntry& v : m_pViews->m_list.m_views) m_cmbView.AddString(v.strName);
    m_cmbView.SetCurSel(m_nCurrentView);
}

void CPellorisDlg::OnChangeViewDisplayOrder() {
    CBusyScope busy;
    try {
        if (!m_pViews) return;
        CStringArray names;
        for (const CViewListEntry& v : m_pViews->m_list.m_views) names.Add(v.strName);
        CViewDisplayOrder dialog(m_nCurrentView, names, this);
        if (dialog.DoModal() != IDOK) return;
        // A local copy is passed for ReorderViews to update, so m_nCurrentView stays untouched if
        // the reordering is refused.
        int current = m_nCurrentView;
        if (!ReorderViews(*m_pViews, dialog.m_arrOrder, current)) return;
        m_nCurrentView = current;
        FillViewCombo();
        Reopen(true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::PaintBackground(DRAWITEMSTRUCT* item) {
    CDC* dc = item ? item->pDC : nullptr;
    if (!dc) return;
    // The layer draws whole items only, so a selected item is always drawn as such.
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // Blue marks a selected item, orange any other.
    dc->FillSolidRect(item->rcItem, selected ? RGB(0, 150, 255) : RGB(255, 150, 0));
    RECT corner{item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom};
    dc->DrawText("", &corner, DT_LEFT | DT_SINGLELINE);
}

void CPellorisDlg::OnCustomizeView() {
    try {
        if (!m_pViews) return;
        CViewEditor editor(*m_pViews, m_nCurrentView, m_bDisplayInlineEditAllowed, this);
        if (editor.DoModal() != IDOK) return;
        // The editor can end on another view than it started with, so its index is taken over
        // before the combo and the list are rebuilt from it.
        m_nCurrentView = editor.m_nCurrentView;
        FillViewCombo();
        Reopen(true);
        m_pViews->m_bViewsChanged = true;
    } catch (...) {
        ReportCurrentException();
    }
}
