// The batch run of the main window (switch B): the orders of the stored
// filter are ticked and the steps the switches ask for run in a fixed order.
#pragma once

#include "platform/Collections.h"
#include "platform/Types.h"

// Commands the batch steps run.
enum : UINT {
    kCommandShipOrders = 1009,
    kCommandPrintInvoice = 1013,
    kCommandSendEmail = 1014,
    kCommandPrintPackingList = 1015,
    kCommandSendToCourier = 1016,
};

// What the batch run needs of the main window.
class CBatchRunWindow {
public:
    virtual ~CBatchRunWindow() = default;
    virtual void TickAllOrders() = 0;
    virtual int GetCheckedCount() = 0;
    // Runs a window command by id (CMainWindowCommands::RunCommand).
    virtual BOOL RunCommand(UINT id) = 0;
    // Ends the dialog with the result (switch Q).
    virtual void EndDialog(int result) = 0;
    // Exports the ticked orders with the current view; false when the export
    // is not there, and the run then logs that it is not available.
    virtual bool ExportOrders(bool append) {
        (void)append;
        return false;
    }
    // The e-mail templates by name, and the choice of one.
    virtual void GetEmailTemplateNames(CStringArray& names) { names.RemoveAll(); }
    virtual void SelectEmailTemplate(int index) { (void)index; }
};

// The template of that exact name (the last when several match), else 0.
int FindEmailTemplate(const CStringArray& names, const CString& name);

// Runs the steps of RunOptions on the window. Without Q the run ends as an
// interactive window: bBatch is cleared and the log gets back ownLogWindow and
// its own (not quiet) state, so later errors show.
void RunBatch(CBatchRunWindow& window, HWND ownLogWindow);
