// "&Track Orders Online" (32904): the ticked orders' tracking pages uploaded
// with the Track Online settings of the current site, the run's lines shown
// in "Order tracking results".
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/TextHelpers.h"
#include "couriers/framework/ui/TrackOptions.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {
// Turns the ticked orders into one tracking run. The command's handler collects their ids, asks
// one question for the whole batch, and passes ids, view settings and the log window to an options
// object that the main window creates on first use and then keeps. Once the run returns, the list
// is refreshed and the order change notice is posted.
constexpr UINT kTrackOrdersOnline = 32904;
}  // namespace

void CPellorisDlg::InstallTrackCommand() {
    m_commands.Install(kTrackOrdersOnline, [this] { OnTrackOrdersOnline(); });
}

CTrackOptions& CPellorisDlg::TrackOptionsPage() {
    // Made on the first call only; later calls get the same object for as long as m_pTrackOptions
    // holds it.
    if (!m_pTrackOptions) m_pTrackOptions = std::make_shared<CTrackOptions>();
    return *m_pTrackOptions;
}

void CPellorisDlg::OnTrackOrdersOnline() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1461;
        if (CheckSelectionLimit()) return;
        CString ids;
        if (!GetTickedOrderIds(&ids, false) || ids.IsEmpty()) return;
        const long count = static_cast<long>(CountCommaItems(ids));
        CString question;
        question.Format("Do you want to create tracking details for %ld selected customer(s)?", count);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        ShowAssistantMessage(
            "To not be asked before tracking each of the orders untick\n'Ask before creating tracking details for "
            "each order' on the Order Tracking options");
        StopAutoRefresh();
        CTrackingPrintSettings print;
        // This points into m_pViews rather than copying the fields, so the views must stay alive
        // until SendTrackingDetails returns; it is null when no views are loaded.
        print.viewFields = m_pViews ? &m_pViews->m_arrFields : nullptr;
        print.pricesIncludeTax = m_bOtherPricesIncludeVAT;
        print.currentView = m_nCurrentView;
        CWnd* log = GetDlgItem(IDC_WINDOW_LOG);
        TrackOptionsPage().SendTrackingDetails(ids, print, log ? log->m_hWnd : nullptr, count, this);
        RefreshOrderList(true, ids);
        PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
}
