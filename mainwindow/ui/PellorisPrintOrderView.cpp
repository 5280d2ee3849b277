// The main window's "Print Order &View": the order list as the current view shows it,
// ticked orders only when chosen, with highlight colours and the price and number totals.
#include <vector>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "database/OrderRowData.h"
#include "database/ViewField.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Time.h"
#include "printing/OrderListPrinter.h"
#include "printing/ui/ListCtrlPrintSource.h"

void CPellorisDlg::OnPrintOrderView() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1453;
        if (CheckSelectionLimit()) return;
        COrderListPrinter printer;
        int ticked = 0;
        bool coloured = false;
        for (int i = 0; i < m_lstOrders.GetItemCount(); ++i) {
            if (m_lstOrders.GetCheck(i)) ++ticked;
            const auto* row = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(i));
            if (row && row->m_nRowColour != RGB(255, 255, 255)) coloured = true;
        }
        int answer = IDNO;
        if (ticked > 0)
            answer = AfxMessageBox("Do you want to just print the selected orders?\n(Choose No to print all Orders)",
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        if (coloured)
            printer.m_bPrintColours =
                AfxMessageBox(
                    "Do you want to print the highlight colours that have been assigned to some of your "
                    "orders?",
                    MB_YESNO | MB_ICONQUESTION) == IDYES;
        CString status;
        if (m_cmbStatus.GetCurSel() >= 0) m_cmbStatus.GetLBText(m_cmbStatus.GetCurSel(), status);
        printer.m_strHeading.Format("%s%s orders for %s%s%s%s\n", answer == IDYES ? "Selected " : "", status,
                                    GetCurrentSiteName(), "", "", "");
        printer.m_bSelectedOnly = answer == IDYES;
        printer.m_nSelectedCount = ticked;
        std::vector<int> kinds(static_cast<size_t>(m_lstOrders.GetColumnCount()), LIST_TOTAL_NONE);
        for (size_t c = 0; c < kinds.size(); ++c) {
            const CViewField* field = ColumnField(static_cast<int>(c));
            if (!field) continue;
            if (field->m_nFilterType == 3) kinds[c] = LIST_TOTAL_NUMBER;
            else if (field->m_nFilterType == 15) kinds[c] = LIST_TOTAL_MONEY;
        }
        printer.m_pTotalKinds = kinds.data();
        const CTime now = CTime::GetCurrentTime();
        printer.m_strFooter.Format("Printed at %s on %s", now.Format("%H:%M"), now.Format("%d %b %Y"));
        printer.m_strPageFormat = "Page %d of %d (Row %d Column %d)";
        CListCtrlPrintSource source(m_lstOrders, [](DWORD_PTR data) {
            const auto* row = reinterpret_cast<const COrderRowData*>(data);
            return row ? row->m_nRowColour : RGB(255, 255, 255);
        });
        printer.m_pList = &source;
        printer.PrintListControl();
    } catch (...) {
        ReportCurrentException();
    }
}
