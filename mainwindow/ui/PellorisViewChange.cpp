// The main window's change of view in its view combo, and the reopening of the list after a change of views or
// orders: the chosen view becomes current, its columns and orders shown; a fault in the view's column order can put
// the saved views back and close the window.
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewColumnOrder.h"
#include "mainwindow/ui/PellorisDlg.h"

void CPellorisDlg::SaveViewSettings() {
    KeepColumnWidths();
    SaveFilterChoices();
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Theme", m_nTheme);
}

void CPellorisDlg::CloseWithoutSaving() {
    m_bDoNotSave = true;
    PostMessage(WM_CLOSE);
}

void CPellorisDlg::OnViewChange() {
    try {
        g_nErrorCode = -13301;
        const int sel = m_cmbView.GetCurSel();
        if (!m_pViews || sel < 0 || sel >= m_pViews->GetViewCount() || sel == m_nCurrentView) return;
        SaveViewSettings();
        m_nCurrentView = sel;
        Reopen(true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::Reopen(bool untick) {
    CBusyScope busy;
    try {
        g_nErrorCode = -13302;
        if (!m_pViews) return;
        const bool wasLineMode = IsLineMode();
        if (CheckViewColumnOrder(*m_pViews, m_nCurrentView)) return CloseWithoutSaving();
        RemakeColumns();
        if (m_bDisplayOnlyIncludeSelectedLines && untick && wasLineMode != IsLineMode()) {
            // Ticks of orders mean nothing to a list of lines, and the other way round.
            m_bTicksKept = false;
            UntickAllOrders();
        }
        QueryOrderList();
    } catch (...) {
        ReportCurrentException();
    }
}
