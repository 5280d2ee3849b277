// The order list around a processing command: the timer and the processing controls stopped before it works,
// and after it the changed orders stamped and listed again with the ticked rows kept.
#include "core/ErrorReport.h"
#include "core/RunOptions.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/DataView.h"
#include "database/OrderStatements.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Time.h"

namespace {

const int kProcessingControls[] = {IDC_ORDER_LIST,
                                   IDC_FORMAT_ADDRESSES,
                                   IDC_MARK_PAID,
                                   IDC_SHARED_CC,
                                   IDC_SHIP_ORDERS,
                                   IDC_SEND_EMAIL,
                                   IDC_EMAIL_TEMPLATE_COMBO,
                                   IDC_SEARCH,
                                   IDC_LOGGED_ON_USERS,
                                   IDC_PRINT_INVOICE,
                                   IDC_SEND_TO_COURIER,
                                   IDC_PRINT_LABELS,
                                   IDC_PRINT_PACKING_LIST,
                                   IDC_DELETE_ORDERS,
                                   IDC_ADVANCED,
                                   IDC_ADVANCED_SETUP,
                                   IDC_PRINT_PICKING_LIST};

}  // namespace

void CPellorisDlg::EnableProcessingButtons(bool enable) {
    if (RunOptions.bBatch) return;
    for (int id : kProcessingControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void CPellorisDlg::StopAutoRefresh() {
    m_bTimerStepsEnabled = false;
    if (m_nTimerId) KillTimer(m_nTimerId), m_nTimerId = 0;
    EnableProcessingButtons(false);
}

void CPellorisDlg::RefreshOrderList(bool refresh, const CString& orderIds, bool noStamp, bool noRequery) {
    EnableProcessingButtons(true);
    UpdateButtonTexts();
    try {
        g_nErrorCode = -17140;
        if (refresh && m_pDataView && !orderIds.IsEmpty()) {
            if (!noStamp) {
                const CString now = COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
                ExecuteBound(*m_pDataView,
                             WithIdList("UPDATE TOrder SET sOrderChangeDate = ? WHERE nOrderSeq IN (%s)", orderIds),
                             {BoundText(now)});
            }
            if (!noRequery && !RunOptions.bBatch && !m_bUnseen) {
                // The changed orders stay listed (kept by their bare ids) beside the window's id list; the query
                // keeps the ticks and brings the buttons up to date.
                const CString kept = m_strKeptOrderIds;
                const int storedFilters = m_nUseStoredFilters;
                m_strKeptOrderIds = AppendToCommaList(AppendToCommaList(m_strStepListedOrderIds, kept), orderIds);
                m_nUseStoredFilters = 0;
                QueryOrderList();
                m_nUseStoredFilters = storedFilters;
                m_strKeptOrderIds = kept;
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    if (RunOptions.bBatch || m_bUnseen) return;
    m_bTimerStepsEnabled = true;
    if (!m_nTimerId) m_nTimerId = SetTimer(IDT_MAIN_TIMER, 2000);
}
