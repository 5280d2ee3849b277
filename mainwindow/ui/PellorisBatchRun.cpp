// The batch run of the main window: the orders of the run ticked, each step
// of the command line in its order, then the end of the run (switch Q) or an
// interactive window.
#include "core/Log.h"
#include "core/RunOptions.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"

namespace {
void LogLine(const char* text) { theLog.AppendLogLine(text, false, false); }

// A step whose command is not built yet: its line, then the not-available line.
void NotAvailableStep(const char* line) {
    LogLine(line);
    CLogIndentScope indent(theLog);
    LogLine(TVLO_NOT_AVAILABLE_TEXT);
}
}  // namespace

void CPellorisDlg::RunBatch() {
    LogLine("Selecting all orders from given filter");
    TickAllOrders();
    long count = 0;
    for (int i = 0; i < m_lstOrders.GetItemCount(); ++i)
        if (m_lstOrders.GetCheck(i)) ++count;
    CString line;
    line.Format("%ld orders to process", count);
    LogLine(line);
    if (count > 0 && RunOptions.bEmailIfNoOrders) {
        LogLine("Email will not be sent as there are orders");
        RunOptions.bEmailIfNoOrders = false;
        RunOptions.bEmail = false;
    }
    if (count > 0 || RunOptions.bEmailIfNoOrders) {
        if (RunOptions.bExport) NotAvailableStep("Exporting Orders");
        if (RunOptions.bEmail) NotAvailableStep("Sending Emails");
        if (RunOptions.bPrintInvoices) NotAvailableStep("Printing Invoices");
        if (RunOptions.bPrintPackingLists) NotAvailableStep("Printing Packing Lists");
        if (RunOptions.bShip) NotAvailableStep("Shipping orders");
        if (RunOptions.bSendToCourier) NotAvailableStep("Sending to Courier");
    } else {
        LogLine("No orders found to process");
    }
    if (RunOptions.bQuit) {
        LogLine("Exiting");
        // Ends without the close path: nothing is saved.
        m_bClosing = true;
        EndDialog(0);
        return;
    }
    // The window stays for a user: the log gets its own window back and shows errors again.
    RunOptions.bBatch = false;
    theLog.SetQuiet(false);
    CWnd* log = GetDlgItem(IDC_WINDOW_LOG);
    theLog.SetListBox(log ? log->m_hWnd : nullptr);
}
