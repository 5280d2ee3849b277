// The processing after an import: advanced rules by the order processor,
// courier rules, and the order processing steps of automatic runs: orders
// cancelled or held from a file, combined by their delivery address, then the
// chosen steps batch by batch.
#include "import/AfterImportProcessing.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "import/ImportOrders.h"
#include "orders/CancelOrdersFile.h"
#include "orders/OrderCombining.h"
#include "orders/OrderSaveSession.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"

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
    argv.Add(GetSiblingProgramPath("QW_OrderProcessor"));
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

// Cancels or holds the orders the cancel file lists; the marked ones leave the run's list.
void CancelOrHoldFromFile(CImportOrders& run) {
    try {
        g_nErrorCode = 110403;
        CCancelOrdersOptions options;
        options.m_strFile = run.m_strCancelOptionFile;
        options.m_strServer = run.m_strCancelOptionServer;
        options.m_strPassword = run.m_strCancelOptionPassword;
        options.m_bPassive = run.m_bCancelOptionPassive;
        options.m_nPort = static_cast<int>(run.m_nCancelOptionPort);
        options.m_nTimeout = static_cast<int>(run.m_nCancelOptionTimeout);
        options.m_strUsername = run.m_strCancelOptionUsername;
        options.m_strFolder = run.m_strCancelOptionFolder;
        options.m_nAction = run.m_nCancelOptionType == 1 ? 1 : 0;
        options.m_bRemote = run.m_bCancelOptionRemote;
        if (options.m_strFile.IsEmpty()) {
            LogLine("No file is set to get the orders to cancel or hold from");
            return;
        }
        const CString marked = FindOrderBySalesNumber(RetrieveCancelOrdersFile(options, false, true));
        if (marked.IsEmpty()) return;
        SetOrderCancelledOrOnHold(options.m_nAction, marked);
        run.m_strRunOrders = RemoveListItems(run.m_strRunOrders, marked);
    } catch (...) {
        ReportCurrentException();
    }
}

// Combines the run's orders that go to one address; the orders merged away leave the run's list and, when
// that changed it, the courier rules run again over what is left.
void CombineImportedOrders(CImportOrders& run) {
    try {
        g_nErrorCode = 110404;
        if (run.m_strRunOrders.IsEmpty()) return;
        CAutoCombineSettings settings;
        settings.m_nFields = static_cast<int>(run.m_nAutoCombineVals & ~COMBINE_COUNTRY);
        if (run.m_bAutoCombineCountry) settings.m_nFields |= COMBINE_COUNTRY;
        settings.m_bMerge = run.m_bAutoCombineMerge;
        settings.m_bChangeColour = run.m_bAutoCombineColour;
        settings.m_nColour = run.m_nAutoCombineColourVal;
        settings.m_strCountries = run.m_strAutoCombineCountryList;
        settings.m_bIncludeMemo =
            CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\ShowOrders", "IncludeMemoInOrders", true);
        CDatabaseConnection connection;
        if (!connection.IsOpen()) return;
        CStringArray groups;
        CombineUnshippedOrders(settings, connection, run.m_strRunOrders, groups);
        CString grouped;
        for (int g = 0; g < groups.GetSize(); ++g) {
            CombineOrders(connection, -1, groups[g], settings.m_bIncludeMemo, settings.m_bMerge,
                          settings.m_bChangeColour ? settings.m_nColour : -1);
            grouped = AppendToCommaList(grouped, groups[g]);
        }
        if (grouped.IsEmpty()) return;
        // Merged away: combined into another order (state 2), whichever of its group became the main order.
        std::vector<CStringArray> rows;
        ReadOrderRows(connection,
                      WithIdList("SELECT nOrderSeq FROM TOrder WHERE nOrderSeq IN (%s) AND nState = 2", grouped), {},
                      rows);
        CString gone;
        for (const CStringArray& row : rows) gone = AppendToCommaList(gone, row[0]);
        const CString left = RemoveListItems(run.m_strRunOrders, gone);
        if (left == run.m_strRunOrders) return;
        run.m_strRunOrders = left;
        if (!ReadFlag("AutoRunCRulesOnImport")) return;
        LogLine("Updating Couriers again for merged orders");
        RunStep(g_commands.applyCourierRules, "Updating couriers", run.m_strRunOrders);
    } catch (...) {
        ReportCurrentException();
    }
}

// The steps before the batches; true when either ran.
bool CancelAndCombine(CImportOrders& run) {
    if (run.m_bCancelOption) CancelOrHoldFromFile(run);
    if (run.m_bAutoCombine) CombineImportedOrders(run);
    return run.m_bCancelOption || run.m_bAutoCombine;
}

void RunProcessingSteps(CImportOrders& run) {
    long size = run.m_nLastImportCount;
    if (run.m_nProcessInBatches) size = atol(run.m_strProcessBatchSize);
    const ImportProcessingCommands& c = g_commands;
    if (c.begin) c.begin();
    // The session ends whatever happens inside it.
    try {
        CancelAndCombine(run);
        bool firstCourierCall = true;
        for (const CString& batch : SplitIntoBatches(run.m_strRunOrders, size)) {
            RunStep(c.selectOrders, "Selecting orders", batch);
            RunBatchSteps(run, firstCourierCall);
        }
    } catch (...) {
        if (c.end) c.end(run.m_strRunOrders);
        throw;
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

void RunWindowProcessingSteps(CImportOrders& run, const std::function<void(const CString& batch)>& selectBatch,
                              const std::function<void()>& requery) {
    try {
        g_nErrorCode = 110402;
        if (CancelAndCombine(run) && requery) requery();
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
        if (!hasWindow && run.m_bAutomationRun && ReadFlag("UseAutoAdvancedRulesBefore"))
            RunOrderProcessor(run.m_strRunOrders);
        ApplyCourierRules(run.m_strRunOrders);
        if (hasWindow) return;
        // An unattended run processes its orders only when its task asks for it.
        if (run.m_bAutomationRun && !run.m_bProcessAfterImport) return;
        LogLine("Order Processing");
        if (run.m_strRunOrders.IsEmpty()) return;
        LogLine("Orders found to Process");
        if (run.m_bProcessSelect) RunProcessingSteps(run);
    } catch (...) {
        ReportCurrentException();
    }
}
