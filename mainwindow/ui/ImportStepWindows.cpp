// The main window's commands as after-import steps: over the ticked batch of
// a shown window, and over an unseen main window that an automatic import
// without a window makes for its steps and deletes after them.
#include "mainwindow/ui/ImportStepWindows.h"

#include <memory>
#include <optional>
#include <type_traits>

#include "commands/ImportStepCommands.h"
#include "commands/OrderStatusCommands.h"
#include "commands/SummaryReport.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/CourierRules.h"
#include "database/DataView.h"
#include "import/AfterImportProcessing.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"

namespace {

// The unseen window of the steps running now, and the step entries over it.
CPellorisDlg* g_window = nullptr;
// Filled and emptied together with g_window. Its entries hold the bare window pointer, so one that
// outlived the window would call into a deleted object.
ImportProcessingCommands g_session;
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool g_registered = RegisterProgramStateReset([] {
    g_window = nullptr;
    g_session = ImportProcessingCommands();
});

// Does nothing without a session, so BeginSession can call it unconditionally. Both globals are
// cleared before the delete, so an entry called while the window is being destroyed finds no
// session.
void EndSession(const CString& orders) {
    CPellorisDlg* window = g_window;
    if (!window) return;
    g_session = ImportProcessingCommands();
    g_window = nullptr;
    try {
        window->m_strKeptOrderIds = orders;
        delete window;
    } catch (...) {
        ReportCurrentException();
    }
}

void BeginSession() {
    // A session that did not end goes first.
    EndSession(CString());
    try {
        // The unique_ptr owns the window until the release at the end. On each earlier exit the
        // window is deleted and the globals stay empty, so the installed entries do nothing for
        // that import.
        auto window = std::make_unique<CPellorisDlg>();
        if (!window->OpenUnseen()) {
            theLog.AppendLogLine("The imported orders can't be processed: the site can't be opened", false, true);
            return;
        }
        CPellorisDlg* w = window.get();
        ImportProcessingCommands session;
        OrderStatusStepContext context;
        context.connection = [w]() -> CDatabaseConnection* { return w->GetDataView(); };
        // Reads the list when a step runs, not now, so SelectOrders can change the orders between
        // steps without building the table again.
        context.orders = [w] { return w->m_strKeptOrderIds; };
        // The list is refreshed after each report, while the change notice goes out only if
        // something did change.
        context.changed = [w](bool changed, const CString& ids) {
            w->RefreshOrderList(changed, ids);
            if (changed) w->PostOrderChangeNotice();
        };
        // Copied once here; a later change of the window's option does not reach this session.
        context.moveStockOnPaid = w->m_bOtherOptionsUpdateStockOnPaid;
        AddOrderStatusSteps(session, context);
        // Comes second on purpose: it fills only entries that are still empty, so those set by the
        // order status steps stay.
        AddWindowCommandSteps(*w, session, [w] { return w->m_strKeptOrderIds; });
        g_session = session;
        g_window = window.release();
    } catch (...) {
        ReportCurrentException();
    }
}

// Without a session, as after a failed start, the ids are dropped.
void SelectOrders(const CString& orders) {
    if (g_window) g_window->m_strKeptOrderIds = orders;
}

// The installed entries hand over to the session's, which exist only while its window does.
void UnseenFormatAddresses() {
    if (g_session.formatAddresses) g_session.formatAddresses();
}
void UnseenMarkPaid() {
    if (g_session.markPaid) g_session.markPaid();
}
void UnseenSetColour(long colour) {
    if (g_session.setColour) g_session.setColour(colour);
}
void UnseenShip(bool ship) {
    if (g_session.ship) g_session.ship(ship);
}
void UnseenPickingList() {
    if (g_session.pickingList) g_session.pickingList();
}
void UnseenPackingList() {
    if (g_session.packingList) g_session.packingList();
}
void UnseenInvoices() {
    if (g_session.invoices) g_session.invoices();
}
void UnseenPrintLabels() {
    if (g_session.printLabels) g_session.printLabels();
}
// Without a session the answer is false. The test comes first because calling an empty
// std::function throws.
bool UnseenSendToCouriers(bool firstCall) { return g_session.sendToCouriers && g_session.sendToCouriers(firstCall); }

template <typename Sig, typename F>
void FillEmpty(std::function<Sig>& entry, F* function) {
    // An entry somebody else has set is kept. The plain function pointer is stored as it is, which
    // lets DropIfIs recognise it later.
    if (!entry) entry = function;
}

template <typename Sig, typename F>
void DropIfIs(std::function<Sig>& entry, F* function) {
    // target gives null when the entry is empty or holds another type, such as a lambda. The
    // address is compared as well because functions of one signature share a type: UnseenMarkPaid
    // and UnseenInvoices differ only there.
    F* const* target = entry.template target<F*>();
    if (target && *target == function) entry = nullptr;
}

// The courier rules over the imported orders, on a connection of their own (window and windowless runs).
void RunImportCourierRules(const CString& orders) {
    CDatabaseConnection connection;
    if (!connection.IsOpen()) return;
    long courier = 0, service = 0;
    // The courier and service variables are required by the call and not read afterwards.
    ApplyCourierRules(orders, false, courier, service, connection);
}

}  // namespace

namespace {
// Runs the command as a batch run of the window over ids (its id list for the command), then puts the window's
// id lists and batch flag back.
template <typename F>
auto RunAsBatch(CPellorisDlg* w, const CString& ids, const F& command) {
    const CString kept = w->m_strKeptOrderIds;
    const CString listed = w->m_strStepListedOrderIds;
    const bool batchRun = w->m_bBatchRun;
    // The batch is the command's id list; the list the window had stays listed by its refresh.
    w->m_strStepListedOrderIds = kept;
    // If the window had orders 1 to 3 and the command gets only 2, the command sees 2 as its batch
    // and 1 to 3 as the listed orders.
    w->m_strKeptOrderIds = ids;
    w->m_bBatchRun = true;
    auto restore = [&] {
        w->m_strKeptOrderIds = kept;
        w->m_strStepListedOrderIds = listed;
        w->m_bBatchRun = batchRun;
    };
    try {
        // A void result can't be kept in a variable, so the two cases are split at compile time.
        // In the other branch the result is held while the window's state is put back.
        if constexpr (std::is_void_v<decltype(command())>) {
            command();
            restore();
        } else {
            auto result = command();
            restore();
            return result;
        }
    } catch (...) {
        // The window outlives a failed command, so its lists and flag are put back before the
        // exception goes on to the caller.
        restore();
        throw;
    }
}
}  // namespace

void AddWindowCommandSteps(CPellorisDlg& window, ImportProcessingCommands& table,
                           const std::function<CString()>& orders) {
    CPellorisDlg* w = &window;
    auto quietly = [w, orders](const std::function<void()>& command) {
        return [w, orders, command] {
            // The ids are fetched at each run and before RunAsBatch changes the window, since
            // orders may read the very list it replaces. An empty list ends the step, so the
            // command never runs without orders.
            const CString ids = orders ? orders() : CString();
            if (ids.IsEmpty()) return;
            RunAsBatch(w, ids, command);
        };
    };
    if (!table.formatAddresses) table.formatAddresses = quietly([w] { w->FormatAddressesQuietly(); });
    if (!table.pickingList) table.pickingList = quietly([w] { w->PrintPickingListQuietly(); });
    if (!table.packingList) table.packingList = quietly([w] { w->PrintPackingListQuietly(); });
    if (!table.invoices) table.invoices = quietly([w] { w->PrintInvoicesQuietly(); });
    // After a send: the newest label of each order just sent.
    if (!table.printLabels) table.printLabels = quietly([w] { w->PrintCourierLabelsOfOrders(-2); });
    // Only the orders whose courier sends on import; an unseen window's run asks nobody anything.
    if (!table.sendToCouriers)
        table.sendToCouriers = [w, orders](bool firstCall) {
            const CString ids = orders ? orders() : CString();
            if (ids.IsEmpty()) return false;
            // Declared outside the condition, so that prompts stay off until the lambda ends, by
            // return or exception. For a shown window it stays empty and prompts remain possible.
            std::optional<CCourierPromptsOff> promptsOff;
            if (w->m_bUnseen) promptsOff.emplace();
            return RunAsBatch(w, ids, [&] { return w->SendToCouriers(ids, true, firstCall); });
        };
}

void AddWindowStatusSteps(CPellorisDlg& window, ImportProcessingCommands& table,
                          const std::function<CString()>& orders) {
    CPellorisDlg* w = &window;
    auto overBatch = [w, orders](const std::function<void()>& command) {
        const CString ids = orders ? orders() : CString();
        if (!ids.IsEmpty()) RunAsBatch(w, ids, command);
    };
    if (!table.markPaid) table.markPaid = [w, overBatch] { overBatch([w] { w->MarkAsPaidQuietly(); }); };
    if (!table.ship)
        table.ship = [w, overBatch](bool ship) {
            // OnShipOrders takes no argument, so the direction is set on the window beforehand, in
            // the button's caption and in m_bBatchShip.
            w->SetDlgItemText(IDC_SHIP_ORDERS, ship ? "&Ship Orders" : "Unshi&p Orders");
            const bool kept = w->m_bBatchShip;
            w->m_bBatchShip = ship;
            overBatch([w] { w->OnShipOrders(); });
            w->m_bBatchShip = kept;
        };
    if (!table.setColour)
        table.setColour = [w, overBatch](long colourId) {
            long value = -1;
            // Turns the colour's id into the value that SetColourQuietly expects. An unknown id
            // ends the step before the batch starts, leaving the orders untouched.
            if (!w->GetDataView() || !HighlightColourValueOf(*w->GetDataView(), colourId, value)) {
                CString line;
                line.Format("The site has no highlight colour %ld: the orders keep their colour", colourId);
                theLog.AppendLogLine(line, false, true);
                return;
            }
            overBatch([w, value] { w->SetColourQuietly(value); });
        };
}

void InstallHiddenImportWindow() {
    // Starts from the installed table, so commands already set there survive. The three session
    // entries below are replaced in any case.
    ImportProcessingCommands table = GetImportProcessingCommands();
    table.begin = &BeginSession;
    table.selectOrders = &SelectOrders;
    table.end = &EndSession;
    FillEmpty(table.formatAddresses, &UnseenFormatAddresses);
    FillEmpty(table.markPaid, &UnseenMarkPaid);
    FillEmpty(table.setColour, &UnseenSetColour);
    FillEmpty(table.ship, &UnseenShip);
    FillEmpty(table.pickingList, &UnseenPickingList);
    FillEmpty(table.packingList, &UnseenPackingList);
    FillEmpty(table.invoices, &UnseenInvoices);
    FillEmpty(table.printLabels, &UnseenPrintLabels);
    FillEmpty(table.sendToCouriers, &UnseenSendToCouriers);
    FillEmpty(table.applyCourierRules, &RunImportCourierRules);
    SetImportProcessingCommands(table);
}

// Works on a copy and removes an entry only if it is still the one installed above. The courier
// rules entry stays, since it uses its own connection and no hidden window.
ImportProcessingCommands WithoutHiddenWindowEntries(const ImportProcessingCommands& table) {
    ImportProcessingCommands t = table;
    DropIfIs(t.begin, &BeginSession);
    DropIfIs(t.selectOrders, &SelectOrders);
    DropIfIs(t.end, &EndSession);
    DropIfIs(t.formatAddresses, &UnseenFormatAddresses);
    DropIfIs(t.markPaid, &UnseenMarkPaid);
    DropIfIs(t.setColour, &UnseenSetColour);
    DropIfIs(t.ship, &UnseenShip);
    DropIfIs(t.pickingList, &UnseenPickingList);
    DropIfIs(t.packingList, &UnseenPackingList);
    DropIfIs(t.invoices, &UnseenInvoices);
    DropIfIs(t.printLabels, &UnseenPrintLabels);
    DropIfIs(t.sendToCouriers, &UnseenSendToCouriers);
    return t;
}

// Null outside a session.
CPellorisDlg* HiddenImportWindow() { return g_window; }

bool CPellorisDlg::OpenUnseen() {
    try {
        g_nErrorCode = -1322;
        // Both flags are set before the window is built, so code that runs during its creation
        // already sees an unseen batch window.
        m_bUnseen = true;
        m_bBatchRun = true;
        if (!BuildFromTemplate(IDD_TVLO_DIALOG, nullptr)) return false;
        UpdateData(FALSE);
        // The settings name the site the window last showed; this run's site stays current.
        const CString local = GetLocalSiteName(), remote = GetRemoteSiteName();
        // LoadSettings can change all three site values, so they are read before it and put back
        // before the data view is made.
        const bool useLocal = GetUseLocalSites();
        LoadSettings(this, 0);
        SetLocalSiteName(local);
        SetRemoteSiteName(remote);
        SetUseLocalSites(useLocal);
        m_pDataView = new CDataView();
        // On failure the window is left partly set up; BeginSession then deletes it.
        if (!m_pDataView->IsOpen()) return false;
        SetOptionPagesSite(m_pDataView);
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

namespace {
// The command with the window's quiet flag set; the flag as it was afterwards.
template <typename Command>
void RunQuietly(CPellorisDlg& window, Command command) {
    // Inside RunAsBatch the flag is already true and stays so; on a direct call from a shown
    // window it returns to false.
    const bool kept = window.m_bBatchRun;
    window.m_bBatchRun = true;
    try {
        command();
    } catch (...) {
        window.m_bBatchRun = kept;
        throw;
    }
    window.m_bBatchRun = kept;
}
}  // namespace

void CPellorisDlg::FormatAddressesQuietly() {
    RunQuietly(*this, [this] { OnFormatAddresses(); });
}

void CPellorisDlg::MarkAsPaidQuietly() {
    SetDlgItemText(IDC_MARK_PAID, "&Mark as Paid");
    RunQuietly(*this, [this] { OnMarkAsPaid(); });
}

void CPellorisDlg::SetColourQuietly(long colour) {
    RunQuietly(*this, [this, colour] { ColourUnpaidOrders(colour); });
}

void CPellorisDlg::PrintPickingListQuietly() {
    // Written to the registry and not put back, so the setting stays 0 after the run.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "PrintPreview", 0);
    RunQuietly(*this, [this] { PrintOrderDocuments(kReportPickingList, false); });
}

void CPellorisDlg::PrintPackingListQuietly() {
    // Packing list and invoice share the first argument; the second one picks between them, false
    // here and true for invoices.
    RunQuietly(*this, [this] { PrintOrderDocuments(1, false); });
}

void CPellorisDlg::PrintInvoicesQuietly() {
    RunQuietly(*this, [this] { PrintOrderDocuments(1, true); });
}
