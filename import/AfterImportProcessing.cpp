// The processing after an import: advanced rules by the order processor,
// courier rules, and the order processing steps of automatic runs.
#include "import/AfterImportProcessing.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "import/ImportOrders.h"
#include "platform/Process.h"

namespace {

ImportProcessingCommands g_commands;
const bool g_commandsRegistered = RegisterProgramStateReset([] { g_commands = ImportProcessingCommands(); });

const int kOrderProcessorWaitSeconds = 300;

void LogLine(const CString& text) { theLog.AppendLogLine(text, false, false); }

bool ReadFlag(const char* name) { return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", name, false); }

// Runs the command when it is installed; else logs that it is not available.
template <typename F, typename... A>
void RunStep(const F& command, const char* what, A... args) {
    if (!command) {
        LogLine(CString(what) + " is not available yet");
        return;
    }
    try {
        command(args...);
    } catch (...) {
        ReportCurrentException();
    }
}

void RunOrderProcessor(const CString& orders) {
    LogLine("Running Order Processor before Courier Rules");
    if (orders.IsEmpty()) {
        LogLine("No orders to process");
        return;
    }
    CStringArray argv;
    argv.Add(GetProgramFilePath("QW_OrderProcessor"));
    argv.Add("-A");
    argv.Add(GetDsnBaseName());
    for (const char* a : {"-B", "-N", "-O"}) argv.Add(a);
    argv.Add(orders);
    CString line = argv[0];
    for (int i = 1; i < argv.GetSize(); ++i) line += " " + argv[i];
    LogLine(line);
    PROCESS_INFORMATION info;
    if (!CreateProcessArgv(argv, 0, nullptr, &info)) {
        theLog.ShowAndLog("Unable to run Order Processor, please check that they are installed correctly", "Error",
                          MB_OK);
        return;
    }
    WaitForProcess(theLog.GetListBox(), info.hProcess, kOrderProcessorWaitSeconds);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

void ApplyCourierRules(const CString& orders) {
    if (!ReadFlag("AutoRunCRulesOnImport")) {
        LogLine("Couriers will not be updated for imported orders");
        return;
    }
    LogLine("Updating Couriers for imported orders");
    RunStep(g_commands.applyCourierRules, "Updating couriers", orders);
}

void RunBatchSteps(CImportOrders& run, bool& firstCourierCall) {
    const ImportProcessingCommands& c = g_commands;
    if (run.m_bProcessFormatAddress) {
        LogLine("Formatting customer addresses");
        RunStep(c.formatAddresses, "Formatting addresses");
    }
    if (run.m_bProcessPaid) {
        LogLine("Marking orders as paid");
        RunStep(c.markPaid, "Marking orders as paid");
    }
    if (run.m_nUnpaidColour != -1) {
        LogLine("Setting order colour");
        RunStep(c.setColour, "Setting the order colour", run.m_nUnpaidColour);
    }
    if (run.m_bProcessShip || run.m_bProcessUnship) {
        CString line;
        line.Format("Marking the order as %sshipped", run.m_bProcessUnship ? "un" : "");
        LogLine(line);
        RunStep(c.ship, "Shipping orders", run.m_bProcessShip);
    }
    if (run.m_bProcessPickingList) {
        LogLine("Printing Picking List");
        RunStep(c.pickingList, "Printing picking lists");
    }
    if (run.m_bProcessPackingList) {
        LogLine("Printing Packing List");
        RunStep(c.packingList, "Printing packing lists");
    }
    if (run.m_bProcessInvoice) {
        LogLine("Printing Invoice");
        RunStep(c.invoices, "Printing invoices");
    }
    if (run.m_bProcessCourierLabel) {
        if (!ReadFlag("AutoRunCouriersOnImport")) {
            LogLine("Main option not set for Creating Courier Labels");
        } else {
            LogLine("Main option set for Creating Courier labels");
            if (!c.sendToCouriers) {
                LogLine("Sending orders to couriers is not available yet");
            } else {
                bool sent = false;
                try {
                    sent = c.sendToCouriers(firstCourierCall);
                } catch (...) {
                    ReportCurrentException();
                }
                firstCourierCall = false;
                if (sent && ReadFlag("PrintLabelAfterCourierSubmit")) RunStep(c.printLabels, "Printing labels");
            }
        }
    }
}

void RunProcessingSteps(CImportOrders& run) {
    long size = run.m_nLastImportCount;
    if (run.m_nProcessInBatches) size = atol(run.m_strProcessBatchSize);
    const ImportProcessingCommands& c = g_commands;
    if (c.begin) c.begin();
    if (run.m_bCancelOption) LogLine("Setting orders on hold or cancelled from a file is not available yet");
    if (run.m_bAutoCombine) LogLine("Combining orders automatically is not available yet");
    bool firstCourierCall = true;
    for (const CString& batch : SplitIntoBatches(run.m_strRunOrders, size)) {
        RunStep(c.selectOrders, "Selecting orders", batch);
        RunBatchSteps(run, firstCourierCall);
    }
    if (c.end) c.end(run.m_strRunOrders);
}

}  // namespace

void SetImportProcessingCommands(const ImportProcessingCommands& commands) { g_commands = commands; }

const ImportProcessingCommands& GetImportProcessingCommands() { return g_commands; }

std::vector<CString> SplitIntoBatches(const CString& list, long size) {
    std::vector<CString> batches;
    CString batch;
    long inBatch = 0;
    for (int start = 0; start < list.GetLength();) {
        int comma = list.Find(',', start);
        if (comma < 0) comma = list.GetLength();
        const CString item = list.Mid(start, comma - start);
        // An empty item ends the walk.
        if (item.IsEmpty()) break;
        batch += (inBatch ? "," : "") + item;
        if (++inBatch == size) {
            batches.push_back(batch);
            batch.Empty();
            inBatch = 0;
        }
        start = comma + 1;
    }
    if (inBatch) batches.push_back(batch);
    return batches;
}

void RunWindowProcessingSteps(CImportOrders& run, const std::function<void(const CString& batch)>& selectBatch) {
    try {
        g_nErrorCode = 110402;
        if (run.m_bCancelOption) LogLine("Setting orders on hold or cancelled from a file is not available yet");
        if (run.m_bAutoCombine) LogLine("Combining orders automatically is not available yet");
        const long size = run.m_nProcessInBatches ? atol(run.m_strProcessBatchSize) : 10000;
        bool firstCourierCall = true;
        for (const CString& batch : SplitIntoBatches(run.m_strRunOrders, size)) {
            if (selectBatch) selectBatch(batch);
            RunBatchSteps(run, firstCourierCall);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void RunProcessingAfterImport(CImportOrders& run, bool hasWindow) {
    try {
        g_nErrorCode = 110401;
        if (!hasWindow && run.m_bAutomatic && ReadFlag("UseAutoAdvancedRulesBefore"))
            RunOrderProcessor(run.m_strRunOrders);
        ApplyCourierRules(run.m_strRunOrders);
        if (hasWindow) return;
        LogLine("Order Processing");
        if (run.m_strRunOrders.IsEmpty()) return;
        LogLine("Orders found to Process");
        if (run.m_bProcessSelect) RunProcessingSteps(run);
    } catch (...) {
        ReportCurrentException();
    }
}
