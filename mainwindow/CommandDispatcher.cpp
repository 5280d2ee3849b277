// The main window's commands by id and the busy counter.
#include "mainwindow/CommandDispatcher.h"

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RunOptions.h"

// Turns a command id into a handler call. RunCommand accepts only ids that GetHandlerName knows,
// looks for a handler in the window's own map and then in the map shared by the whole program, and
// runs it with g_nBusyCount raised. A known id without a handler ends in
// ReportCommandNotAvailable, and an exception from a handler is reported here and goes no further.
// The counter and the shared map are both registered for the program state reset.
int g_nBusyCount = 0;

namespace {

// The handler is only a name as text. What actually runs is the function stored for the id in one
// of the two maps.
struct CommandName {
    UINT id;
    const char* handler;
};

// A row makes its id known; without one, Install refuses the id and RunCommand returns FALSE. Ids
// may share a name, but handlers are stored by id: 1013 and 32785 both read "OnPrintInvoice", yet
// installing a handler for 1013 leaves 32785 without one.
const CommandName kCommands[] = {
    {32, "OnSetupAvailableFeatures"},
    {1008, "OnMarkAsPaid"},
    {1009, "OnShipOrders"},
    {1010, "OnDeleteOrders"},
    {1011, "OnAdvanced"},
    {1012, "OnFormatAddresses"},
    {1013, "OnPrintInvoice"},
    {1014, "OnSendEmail"},
    {1015, "OnPrintPackingList"},
    {1016, "OnSendToCourier"},
    {1019, "OnPrintLabels"},
    {1020, "OnPrintPickingList"},
    {1021, "OnRefreshOrders"},
    {1033, "OnSearch"},
    {1386, "OnTickAll"},
    {1721, "OnArchiveByAge"},
    {1807, "OnViewMenuButton"},
    {1811, "OnCtl1811"},
    {9010, "OnCombineOrdersButton"},
    {9011, "OnAutoCombineButton"},
    {32773, "OnCopyLine"},
    {32775, "OnOpenOrder"},
    {32776, "OnCommand32776"},
    {32778, "OnNewOrder"},
    {32780, "OnOpenOrder"},
    {32779, "OnNewSite"},
    {32782, "OnImportOrders"},
    {32783, "OnExportOrders"},
    {32784, "OnExportCurrentView"},
    {32785, "OnPrintInvoice"},
    {32786, "OnPrintPackingList"},
    {32787, "OnPrintOrderView"},
    {32790, "OnDelete"},
    {32791, "OnFind"},
    {32793, "OnCustomizeView"},
    {32794, "OnOptions"},
    {32801, "OnPreviewInvoice"},
    {32802, "OnPreviewPackingList"},
    {32805, "OnShowGrid"},
    {32820, "OnManageAssistantMessages"},
    {32821, "OnQuickSetupWizard"},
    {32822, "OnBackupDatabase"},
    {32824, "OnPurgeDeletedOrders"},
    {32825, "OnArchiveNow"},
    {32826, "OnRestoreDatabase"},
    {32832, "OnIssueRefund"},
    {32833, "OnManageDatabase"},
    {32836, "OnPrintPickingList"},
    {32837, "OnPreviewPickingList"},
    {32838, "OnPrintSalesReport"},
    {32839, "OnPreviewSalesReport"},
    {32840, "OnSaveSettings"},
    {32841, "OnRestoreSettings"},
    {32842, "OnManageProducts"},
    {32843, "OnNewProduct"},
    {32844, "OnPurgeDeletedProducts"},
    {32846, "OnAverageWeight"},
    {32847, "OnPrintCurrentStockReport"},
    {32848, "OnPreviewCurrentStockReport"},
    {32849, "OnPrintOutOfStockReport"},
    {32850, "OnPreviewOutOfStockReport"},
    {32851, "OnPrintProductsToOrderReport"},
    {32852, "OnPreviewProductsToOrderReport"},
    {32853, "OnPrintStockValuationReport"},
    {32854, "OnPreviewStockValuationReport"},
    {32855, "OnPrintProfitReport"},
    {32856, "OnPreviewProfitReport"},
    {32857, "OnUpdateOrdersWithProductDetails"},
    {32858, "OnFromSelectedOrders"},
    {32859, "OnFromFile"},
    {32861, "OnAutoArchiveOptions"},
    {32862, "OnManageCustomers"},
    {32863, "OnManageSuppliers"},
    {32864, "OnRemoveCustomersWhoHaveNoOrders"},
    {32866, "OnPrintPurchaseOrders"},
    {32867, "OnPreviewPurchaseOrders"},
    {32868, "OnPreviewPurchaseOrders"},
    {32869, "OnPrintPurchaseOrders"},
    {32873, "OnGenerateSuppliersFromSKUs"},
    {32874, "OnRecalculateStockReorderLevels"},
    {32875, "OnUpdateProductStockDetails"},
    {32879, "OnSite"},
    {32882, "OnAutomaticallyImportAndProcessOrders"},
    {32883, "OnShowCommandLineOptions"},
    {32884, "OnHoldOrder"},
    {32885, "OnCancelOrder"},
    {32886, "OnCombineOrders"},
    {32888, "OnMailingLists"},
    {32901, "OnCourierSetup"},
    {32902, "OnSendToCourier"},
    {32903, "OnRunRulesToUpdateOrderCourier"},
    {32904, "OnTrackOrdersOnline"},
    {32905, "OnPrintLabels"},
    {32906, "OnCourierLabelsAlt"},
    {32919, "OnAutomaticallyCombineOrders"},
    {32920, "OnAutomaticallyCombineOrdersOptions"},
    {32921, "OnCancelLabels"},
    {32922, "OnPrintLabels"},
    {32923, "OnCourierLabelsAlt"},
    {32925, "OnSellProducts"},
    // The banner, support, NetDespatch and Click & Drop commands.
    {1080, "OnGetSupport"},
    {1082, "OnBannerClick"},
    {1965, "OnBannerClick"},
    {32911, "OnEndOfDayManifest"},
    {32918, "OnGetSupport"},
    {32935, "OnCtl32935"},
    {32974, "OnRetrieveTrackingForExportedOrders"},
    {32975, "OnRetrieveTrackingForTickedOrders"},
    {32976, "OnClickAndDropEndOfDayManifest"},
    {32977, "OnDiagnose"},
    {32990, "OnFastPick"},
    // Help, support and window lifecycle.
    {32788, "OnPrintSetup"},
    {32789, "OnExit"},
    {32795, "OnHelpContents"},
    {32796, "OnGettingStartedGuide"},
    {32797, "OnSupportDesk"},
    {32798, "OnCheckForUpdates"},
    {32823, "OnBackupOptions"},
    {32835, "OnContactUs"},
    {32878, "OnKnowledgebase"},
    {32887, "OnMacrosGuide"},
    {32907, "OnSendLogsToSupport"},
    {32978, "OnCheckForMessages"},
    {35000, "OnChangeExportOptions"},
    {35001, "OnAddViewToQuickExport"},
    {35002, "OnRepeatOrder"},
    {35010, "OnBatchCancelHoldOrders"},
    {35011, "OnManageThemes"},
    // "&Add" of the View menu: the ready-made views and the couriers set up on the courier defaults sheet.
    {32936, "OnAddDhlView"}, {32937, "OnAddFedExView"}, {32938, "OnAddMetaPackView"}, {32939, "OnAddEvri"},
    {32940, "OnAddParcelforceView"}, {32941, "OnAddParcel2GoView"}, {32942, "OnAddClickAndDropView"},
    {32943, "OnAddDmoView"}, {32944, "OnAddUKMailConsignor"}, {32945, "OnAddUKMailIConsign"},
    {32946, "OnAddUpsView"}, {32947, "OnAddYodel"}, {32949, "OnAddQuickBooksDesktopView"},
    {32950, "OnAddQuickBooksSelfEmployedView"}, {32951, "OnAddKashFlowView"}, {32952, "OnAddSageView"},
    {32953, "OnAddSageOneView"}, {32954, "OnAddTradeboxView"}, {32955, "OnAddXeroView"},
    {32957, "OnAddDefaultView"}, {32958, "OnAddOrderDetailView"}, {32959, "OnAddInvoiceAddressView"},
    {32960, "OnAddDeliveryAddressView"}, {32966, "OnAddDpdView"}, {32967, "OnAddInterlinkView"},
    {32971, "OnAddAfterShipView"}, {32993, "OnAddQuickBooksOnlineView"},
};

void ResetBusyCount() { g_nBusyCount = 0; }

// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetBusyCount);

}  // namespace

// There is no floor at 0, so each call must match one earlier increment. An extra call would leave
// -1, which is also "not 0" for code that waits for the counter.
void DecrementBusyCount() { --g_nBusyCount; }

// In batch mode the text is only logged, as a message box would hold the run until somebody
// clicked it. RunBatch clears bBatch when it ends without quitting, so later calls show the box.
void ReportCommandNotAvailable() {
    if (RunOptions.bBatch) {
        theLog.AppendLogLine(TVLO_NOT_AVAILABLE_TEXT, false, false);
        return;
    }
    theLog.ShowAndLog(TVLO_NOT_AVAILABLE_TEXT, "Tarvello Order Processing", MB_OK | MB_ICONINFORMATION);
}

// The range is tested before the table, so a table row with an id from 33040 to 33089 would never
// be reached. The result points to a string literal and needs no freeing.
const char* CMainWindowCommands::GetHandlerName(UINT id) {
    // The quick export list: one command per view, 50 at most.
    if (id >= 33040 && id <= 33089) return "OnQuickExportCommand";
    for (const CommandName& c : kCommands)
        if (c.id == id) return c.handler;
    return nullptr;
}

// A second call for the same id replaces the first handler. An empty function is stored too:
// IsInstalled then says true, while RunCommand passes over it to the program-wide handler.
bool CMainWindowCommands::Install(UINT id, MainWindowCommand handler) {
    if (!IsKnownCommand(id)) return false;
    m_handlers[id] = std::move(handler);
    return true;
}

namespace {
// Shared by all CMainWindowCommands objects. A program state reset empties it, after which the
// handlers have to be set again before their commands work.
std::map<UINT, MainWindowCommand> g_programCommands;
const bool g_programCommandsRegistered = RegisterProgramStateReset([] { g_programCommands.clear(); });
}  // namespace

// The id is not checked here. A handler for an unknown id is stored but never runs, because
// RunCommand turns such an id away first.
void SetProgramCommand(UINT id, MainWindowCommand handler) { g_programCommands[id] = std::move(handler); }

BOOL CMainWindowCommands::RunCommand(UINT id) {
    if (!IsKnownCommand(id)) return FALSE;
    // Raised before the lookup, so the counter also covers the "not available" message box. The
    // destructor lowers it on every way out from here.
    CBusyScope busy;
    // A copy, so the running function stays alive even if the command replaces or clears its own
    // entry in a map.
    MainWindowCommand handler;
    if (auto own = m_handlers.find(id); own != m_handlers.end() && own->second) handler = own->second;
    else if (auto all = g_programCommands.find(id); all != g_programCommands.end()) handler = all->second;
    if (!handler) {
        ReportCommandNotAvailable();
        return TRUE;
    }
    // The report is made inside the catch block, while the exception is still the current one.
    // TRUE is returned afterwards all the same: it means that the id was known, not that the
    // command succeeded.
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}
