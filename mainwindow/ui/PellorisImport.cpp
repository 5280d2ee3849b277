// The main window's "&Import Orders" command: the Import Orders dialog over
// the current site, then the order list queried again when orders came in.
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "import/ui/ImportOrdersDlg.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"

void CPellorisDlg::OnImportOrders() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1321;
        if (!(m_nFeaturesAvailable2 & 16)) return;
        CImportOrdersDlg dialog(m_bOtherOptionsUpdateStockOnPaid, m_hWnd, GetCurrentSiteName(),
                                (m_nFeaturesAvailable & 2) != 0, m_bCentralisedIDs, GetSiteDatabaseLocation(true),
                                (m_nFeaturesAvailable2 & 4) != 0, this);
        if (dialog.DoModal() != IDOK) return;
        m_bCentralisedIDs = dialog.m_import.m_bCentralInvoiceNumbers;
        if (dialog.m_import.m_nLastImportCount > 0 || !dialog.m_import.m_strRunOrders.IsEmpty()) {
            UntickAllOrders();
            QueryOrderList();
        }
    } catch (...) {
        ReportCurrentException();
    }
}
