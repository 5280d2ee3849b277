// The main window's "&Format Addresses" (1012): the invoice and delivery customers of
// the ticked orders (or of the orders an import kept) rewritten by the address page's rules.
#include "core/ErrorReport.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "printing/ui/FormatAddressPage.h"

void CPellorisDlg::OnFormatAddresses() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1455;
        if (!m_bBatchRun && CheckSelectionLimit()) return;
        StopAutoRefresh();
        CString ids;
        if (m_bBatchRun) ids = m_strKeptOrderIds;
        else GetTickedOrderIds(&ids, false);
        const bool formatted = !ids.IsEmpty() && FormatAddressPage().FormatAddresses(ids);
        // Also after nothing was formatted: the timer and the buttons come back.
        RefreshOrderList(true, ids);
        if (formatted) PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
}
