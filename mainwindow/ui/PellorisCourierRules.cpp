// The main window's "&Run Rules to Update Order Courier" (32903): the courier
// rules over the ticked orders (the kept orders while the window runs an
// import's step), their lines shown in a results window.
#include <optional>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierRules.h"
#include "database/DataView.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/ViewsResource.h"

void CPellorisDlg::InstallCourierRulesCommand() {
    // The rules' expressions take the order list's money symbol.
    SetCourierRulesCurrencySymbol("\xC2\xA3");
    m_commands.Install(ID_ROW_RUN_COURIER_RULES, [this] { OnRunRulesToUpdateOrderCourier(); });
}

// The wait window, the capture and the quiet setting are undone after the try block, not inside
// it. A failure in the rules is reported first, and then the same closing steps run as after
// success.
void CPellorisDlg::OnRunRulesToUpdateOrderCourier() {
    CBusyScope busy;
    const bool quiet = m_bBatchRun;
    CRegistryKey reg;
    if (!quiet && reg.ReadBool(REG_PRODUCT_TVLO, "", "ConfirmAllCourierActions", true) &&
        AfxMessageBox("Do you want to update order couriers using the courier rules?",
                      MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    const bool wasQuiet = theLog.SetQuiet(true);
    // Optional because a batch run captures nothing, and because it has to be ended by hand at a
    // fixed point below.
    std::optional<CLogListBoxScope> capture;
    CMessageWindow* wait = nullptr;
    if (!quiet) {
        CWnd* logList = GetDlgItem(IDC_WINDOW_LOG);
        capture.emplace(theLog, logList ? logList->GetSafeHwnd() : nullptr);
        if (!RunOptions.bBatch)
            wait =
                ShowMessageWindow(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the couriers are setup in the orders",
                                  FALSE, "Tarvello Order Processing");
    }
    try {
        g_nErrorCode = -1347;
        StopAutoRefresh();
        CString ids;
        if (m_bBatchRun) ids = m_strKeptOrderIds;
        else GetTickedOrderIds(&ids, false);
        if (!ids.IsEmpty()) {
            // The view is opened only when there are orders. If it does not open, the rules are
            // skipped, yet the list is still refreshed.
            CDataView view;
            long courier = 0, service = 0;
            if (view.IsOpen()) ApplyCourierRules(ids, false, courier, service, view);
        }
        // Runs for an empty order list too, with false as its first argument; the change notice is
        // left out in that case.
        RefreshOrderList(!ids.IsEmpty(), ids);
        if (!ids.IsEmpty()) PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
    if (wait) {
        wait->DestroyWindow();
        delete wait;
    }
    if (!quiet) {
        theLog.AppendLogLine(
            "Untick 'Show detailed processing information' on the Couriers tab in the Options, to not show these "
            "messages",
            false, false);
        // This is the log's own list and not a copy, so the dialog must be finished before the
        // capture is reset.
        CStringArray* lines = theLog.GetCapturedLines();
        if (!RunOptions.bBatch && reg.ReadBool(REG_PRODUCT_TVLO, "", "OnlyShowCourierErrors", true) && lines &&
            lines->GetSize() > 0) {
            CResultsDlg results(lines, "Update order couriers results", this);
            results.DoModal();
        }
    }
    // The capture ends before the former quiet setting returns, the reverse of the order in which
    // they were set up. In a batch run the reset does nothing.
    capture.reset();
    theLog.SetQuiet(wasQuiet);
}
