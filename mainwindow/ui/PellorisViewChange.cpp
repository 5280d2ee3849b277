// The main window's change of view in its view combo: the chosen view becomes current, its columns and orders shown.
#include "core/ErrorReport.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/PellorisDlg.h"

void CPellorisDlg::OnViewChange() {
    try {
        const int sel = m_cmbView.GetCurSel();
        if (!m_pViews || sel < 0 || sel >= m_pViews->GetViewCount() || sel == m_nCurrentView) return;
        m_nCurrentView = sel;
        RemakeColumns();
        OnRefreshOrders();
    } catch (...) {
        ReportCurrentException();
    }
}
