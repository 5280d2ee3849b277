// The main program's switches read into RunOptions.
#include "mainwindow/RunSwitches.h"

#include <cstdlib>

#include "core/CommandLine.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "database/StripWhere.h"
#include "mainwindow/NumberedKey.h"
#include "mainwindow/StoredFilters.h"
#include "platform/Window.h"

namespace {

// Turns the one-letter switches of the command line into fields of the global RunOptions and logs
// what was asked for. ReadRunSwitches tests them one by one through Has and Flag, and the order
// matters: B comes before F because a missing filter is logged only in batch mode, and X before V
// because the view line depends on the export flag. The results for help and for a missing filter
// end the reading early, leaving later switches unread.
void Log(const char* text) { theLog.AppendLogLine(text, false, false); }

// On false the caller's value keeps what it held, so a default set beforehand survives.
bool Has(const CPellorisCommandLineInfo& info, const char* name, CString* value = nullptr) {
    CString v;
    if (!info.GetOption(name, v)) return false;
    if (value) *value = v;
    return true;
}

// A flag switch: sets the flag and logs its line (none for null).
void Flag(const CPellorisCommandLineInfo& info, const char* name, bool& flag, const char* line) {
    // Flags are only ever raised here; a switch that is absent leaves the field as it was.
    if (!Has(info, name)) return;
    flag = true;
    if (line) Log(line);
}

}  // namespace

// Reads the registry slot by slot instead of going through CStoredFilters, so gaps between slots
// do no harm. The condition is changed only on success.
bool FindStoredFilterCondition(const CString& name, CString& condition) {
    CRegistryKey reg;
    for (long slot = 0; slot < kMaxStoredFilters; ++slot) {
        const CString sql = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", NumberedKey("TVLOSQL", slot), "");
        const CString stored = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", NumberedKey("TVLOName", slot), "");
        if (sql.IsEmpty() || stored.IsEmpty() || stored != name) continue;
        condition = StripWhere(sql);
        return true;
    }
    return false;
}

RunSwitchResult ReadRunSwitches(const CPellorisCommandLineInfo& info, CString* filterName) {
    RunOptionsData& o = RunOptions;
    CString value;
    Flag(info, "R", o.bRepairAtStart, nullptr);
    if (Has(info, "L")) {
        theLog.LoadLogToFileSetting();
        theLog.SetLogToFile(1);
        g_nErrorCode = -999;
    }
    if (Has(info, "N")) {
        o.bArchiveAllowed = false;
        Log("Don't archive");
    }
    if (Has(info, "?")) {
        Log("Show help");
        return RunSwitchResult::ShowHelp;
    }
    if (Has(info, "B")) {
        o.bBatch = true;
        CString window, indent;
        // Without W the text stays empty and atoll gives 0, so the list box handle is made from 0.
        Has(info, "W", &window);
        if (Has(info, "I", &indent)) theLog.Indent(std::atoi(indent));
        theLog.SetQuiet(true);
        theLog.SetListBox(WindowHandleFromNumber(std::atoll(window)));
        Log(" Order Processing run in batch mode");
        Log("<---------------------------------->");
        theLog.Indent(1);
    }
    if (Has(info, "F", &value) && !value.IsEmpty()) {
        // Handed out before the lookup so that the caller can name the filter even when it is not
        // found.
        if (filterName) *filterName = value;
        if (!FindStoredFilterCondition(value, o.strStoredFilterCondition)) {
            if (o.bBatch) {
                CString line;
                line.Format("Filter %s is not found", value);
                Log(line);
            }
            return RunSwitchResult::FilterNotFound;
        }
        CString line;
        line.Format("%s Filter is being used", value);
        Log(line);
    }
    Flag(info, "X", o.bExport, "Export Orders");
    Flag(info, "L", o.bAppendExport, "--- Append orders to end of file (when exporting)");
    Flag(info, "K", o.bExportPackingLists, "Export Packing Lists");
    Flag(info, "E", o.bEmail, "Email");
    if (Has(info, "T", &value) && !value.IsEmpty()) {
        o.strEmailTemplate = value;
        CString line;
        line.Format("Email Template %s is being used", value);
        Log(line);
    }
    Flag(info, "A", o.bOneEmail, "Only one email will be sent");
    // Unlike F, T and V, an empty value still counts: the flag is set and the settings text is
    // empty.
    if (Has(info, "M", &value)) {
        o.bOtherEmailSettings = true;
        o.strEmailSettings = value;
        Log("Different email settings will be used");
    }
    Flag(info, "P", o.bPrintInvoices, "Print Invoices");
    Flag(info, "D", o.bPrintPackingLists, "Print Packing Lists");
    Flag(info, "H", o.bShip, "Mark as Shipped");
    Flag(info, "Q", o.bQuit, "Quit when complete");
    if (Has(info, "S", &value)) o.strSite = value;
    Flag(info, "C", o.bChooseSite, nullptr);
    if (Has(info, "V", &value) && !value.IsEmpty()) {
        o.strView = value;
        if (o.bExport) Log("Order Processing exporting a view");
    }
    Flag(info, "U", o.bEmailIfNoOrders, "Still email if no orders. Only send 1 email");
    Flag(info, "G", o.bSendToCourier, "Send orders to Courier");
    Flag(info, "O", o.bNoRefresh, "No Refresh");
    Flag(info, "Z", o.bFastPick, "FastPick Mode");
    if (o.bBatch) {
        theLog.Indent(-1);
        Log("<------------------------------------------->");
    }
    return RunSwitchResult::Run;
}
