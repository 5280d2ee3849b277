// The batch run of the main window.
#include "mainwindow/BatchRun.h"

#include "core/Log.h"
#include "core/RunOptions.h"
#include "mainwindow/CommandDispatcher.h"

namespace {
// Takes the main window through one unattended pass: it ticks the orders, counts them, then runs
// the export, e-mail, print, shipping and courier steps that RunOptions switches on, each after
// its own log line. Everything reaches the window through CBatchRunWindow, and the steps after the
// export go as command ids to RunCommand, whose result is not looked at. RunOptions is shared
// state that the run itself changes, so the order of the tests matters.
void Log(const char* text) { theLog.AppendLogLine(text, false, false); }
}  // namespace

int FindEmailTemplate(const CStringArray& names, const CString& name) {
    int found = 0;
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == name) found = i;
    return found;
}

void RunBatch(CBatchRunWindow& window, HWND ownLogWindow) {
    Log("Selecting all orders from given filter");
    window.TickAllOrders();
    const int count = window.GetCheckedCount();
    CString line;
    line.Format("%ld orders to process", static_cast<long>(count));
    Log(line);
    // With orders ticked, both e-mail flags are cleared, so the e-mail step is skipped even though
    // bEmail was set. This has to come before the next test: with 0 orders the flag stays set and
    // lets the steps run.
    if (count > 0 && RunOptions.bEmailIfNoOrders) {
        Log("Email will not be sent as there are orders");
        RunOptions.bEmailIfNoOrders = false;
        RunOptions.bEmail = false;
    }
    if (count > 0 || RunOptions.bEmailIfNoOrders) {
        if (RunOptions.bExport) {
            Log("Exporting Orders");
            if (!window.ExportOrders(RunOptions.bAppendExport)) Log(TVLO_NOT_AVAILABLE_TEXT);
        }
        if (RunOptions.bEmail) {
            if (!RunOptions.strEmailTemplate.IsEmpty()) {
                CStringArray names;
                window.GetEmailTemplateNames(names);
                // An empty list selects nothing, because the index 0 given for an unmatched name
                // would not exist in it.
                if (names.GetSize() > 0)
                    window.SelectEmailTemplate(FindEmailTemplate(names, RunOptions.strEmailTemplate));
            }
            Log("Sending Emails");
            window.RunCommand(kCommandSendEmail);
        }
        if (RunOptions.bPrintInvoices) {
            Log("Printing Invoices");
            window.RunCommand(kCommandPrintInvoice);
        }
        if (RunOptions.bPrintPackingLists) {
            Log("Printing Packing Lists");
            window.RunCommand(kCommandPrintPackingList);
        }
        if (RunOptions.bShip) {
            Log("Shipping orders");
            window.RunCommand(kCommandShipOrders);
        }
        if (RunOptions.bSendToCourier) {
            Log("Sending to Courier");
            window.RunCommand(kCommandSendToCourier);
        }
    } else {
        Log("No orders found to process");
    }
    if (RunOptions.bQuit) {
        Log("Exiting");
        window.EndDialog(0);
        return;
    }
    RunOptions.bBatch = false;
    theLog.SetListBox(ownLogWindow);
    theLog.SetQuiet(false);
}
