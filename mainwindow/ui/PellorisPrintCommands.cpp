// The main window's print and preview commands of invoices, packing lists, purchase
// orders and the picking list, sales and profit reports over the ticked orders, and
// the stock reports.
#include "commands/MailingListReport.h"
#include "commands/ProduceReport.h"
#include "commands/ReportSupplierChoice.h"
#include "commands/StockReport.h"
#include "core/AssistantMessage.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/ui/MessageWindow.h"
#include "database/OrderRowData.h"
#include "mainwindow/IdList.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/CustomerManager.h"
#include "products/ui/ProductWindowsInstall.h"
#include "printing/ui/EnterSupplierDlg.h"

CString CPellorisDlg::TickedOrderLineIds() {
    CString ids;
    for (int i = 0; i < m_lstOrders.GetItemCount(); ++i) {
        if (!m_lstOrders.GetCheck(i)) continue;
        auto* row = reinterpret_cast<COrderRowData*>(m_lstOrders.GetItemData(i));
        if (row && row->m_nOrderLineSeq > 0) AppendUniqueId(ids, row->m_nOrderLineSeq);
    }
    return ids;
}

namespace {

constexpr const char* kCaption = "Tarvello Order Processing";
constexpr const char* kPickingWait = "Please wait while the picking list is created";
constexpr const char* kSalesWait = "Please wait while the sales are calculated";
constexpr const char* kProfitWait = "Please wait while the profit is calculated";

// The message window over the main window while a report is made, removed on every path.
class CReportWait {
public:
    CReportWait(HWND owner, const char* text) {
        if (text) m_wait = ShowMessageWindow(owner, IDD_MESSAGE_WINDOW, text, FALSE, kCaption);
    }
    ~CReportWait() {
        if (!m_wait) return;
        m_wait->DestroyWindow();
        delete m_wait;
    }
    CReportWait(const CReportWait&) = delete;
    CReportWait& operator=(const CReportWait&) = delete;

private:
    CMessageWindow* m_wait = nullptr;
};

}  // namespace

void CPellorisDlg::InstallPrintCommands() {
    const struct {
        UINT id;
        long kind;
        bool invoice;
    } documents[] = {{1013, 1, true},   {32785, 1, true}, {1015, 1, false},
                     {32786, 1, false}, {32801, 2, true}, {32802, 2, false}};
    for (const auto& d : documents) m_commands.Install(d.id, [this, d] { PrintOrderDocuments(d.kind, d.invoice); });
    // Purchase orders: print (32866, 32869) and preview (32867, 32868).
    for (UINT id : {32866u, 32869u, 32867u, 32868u})
        m_commands.Install(id, [this, id] { PrintOrderDocuments(id == 32866 || id == 32869 ? 1 : 2, false, true); });
    const struct {
        UINT id;
        long kind;
        const char* section;
        bool preview;
        const char* wait;
    } reports[] = {{1020, kReportPickingList, "\\PickingList", false, kPickingWait},
                   {32836, kReportPickingList, "\\PickingList", false, kPickingWait},
                   {32837, kReportPickingList, "\\PickingList", true, kPickingWait},
                   {32838, kReportSales, "\\Sales", false, kSalesWait},
                   {32839, kReportSales, "\\Sales", true, kSalesWait},
                   {32855, kReportProfit, "\\Profit", false, kProfitWait},
                   {32856, kReportProfit, "\\Profit", true, kProfitWait}};
    for (const auto& r : reports)
        m_commands.Install(r.id, [this, r] { PrintSummaryReport(r.kind, r.section, r.preview, r.wait); });
    // The stock reports (32847 to 32854).
    for (UINT id = 32847; id <= 32854; ++id)
        m_commands.Install(id, [this, id] {
            CStockReportRequest request;
            if (!StockReportCommand(id, request)) return;
            CStockReportOptions options;
            options.useCurrentStock = m_bOtherOptionsStockUseCurrentStock;
            options.inBatchesOnReport = m_bOtherOptionsStockInBatchesOnReport;
            ProduceStockReport(request, options, m_hWnd);
        });
    // A report for one supplier: the question, then the Enter Supplier dialog.
    SetReportSupplierHook(ChooseReportSupplier);
    SetEnterSupplierPicker(SelectSupplierInManager);
    InstallProductWindows();
    InstallMailingListReport();
}

bool CPellorisDlg::SelectReportOrders(CReportRequest& request, bool quiet) {
    if (m_bBatchRun) request.orderIds = m_strKeptOrderIds;
    if (m_bBatchRun ? request.orderIds.IsEmpty() : !GetTickedOrderIds(&request.orderIds, false)) {
        if (quiet) theLog.AppendLogLine("Please select an order first", false, true);
        else ShowAssistantMessage("Please select an order first");
        return false;
    }
    // Line mode: the ticked lines of a view of order lines, in the list's order (reports use them too).
    const long kind = request.kind;
    const bool reportKind = kind >= kReportPickingList && kind <= kReportProfit;
    if ((m_bDisplayOnlyIncludeSelectedLines || reportKind) && m_pViews && m_pViews->HasLineColumns() && !quiet)
        request.lineIds = TickedOrderLineIds();
    request.batchRun = quiet;
    request.displayZeroShippedItems = m_bDisplayZeroShippedItems;
    request.reports.pickingCompact = m_bPickingCompact;
    request.reports.pickingImages = m_bPickingListIncludeImages;
    request.reports.pickingOrders = m_bPickingIncludeOrders;
    request.reports.pickingTime = m_bPickingIncludeTime;
    request.reports.pickingGroupBySku = m_bPickingListGroupBySKU;
    request.reports.pickingSelectSupplier = m_bPickingListSelectSupplier;
    request.reports.salesOrders = m_bSalesIncludeOrders;
    request.reports.salesTime = m_bSalesIncludeTime;
    request.reports.profitOrders = m_bProfitIncludeOrders;
    request.reports.salesGroupingName = m_strSalesGroupingName;
    request.reports.salesGroupingSql = m_strSalesGroupingSQL;
    return true;
}

void CPellorisDlg::FinishReportRun(const CReportRequest& request, const CReportOutcome& outcome) {
    // Printed marks show in the list; a step keeps the batch's rows ticked for the steps after it.
    if (outcome.changed && m_bBatchRun) RefreshOrderList(true, request.orderIds, true);
    else if (outcome.changed && !RunOptions.bBatch) QueryOrderList();
}

void CPellorisDlg::PrintOrderDocuments(long kind, bool invoice, bool purchaseOrder) {
    // A step after an import (m_bBatchRun) prints the kept orders as batch mode does: nothing is asked or shown.
    const bool quiet = RunOptions.bBatch || m_bBatchRun;
    // Too many ticked orders: printing refuses them outside batch runs, a preview always.
    if ((kind == 2 || (kind == 1 && !quiet)) && CheckSelectionLimit()) return;
    CReportRequest request;
    request.kind = kind;
    if (!SelectReportOrders(request, quiet)) return;
    // Purchase orders alone, or invoices and packing lists (both when the window prints them together).
    request.purchaseOrder = purchaseOrder;
    if (!purchaseOrder) {
        request.invoice = invoice || m_bPrintInvoiceAndPackList;
        request.packingList = !invoice || m_bPrintInvoiceAndPackList;
    }
    const char* text = nullptr;
    if (purchaseOrder) text = "Please wait while the Purchase Orders are created";
    else if (kind == 1)
        text = invoice ? "Please wait while the invoices are printed" : "Please wait while the packing lists are printed";
    CReportOutcome outcome;
    {
        CReportWait wait(m_hWnd, quiet ? nullptr : text);
        outcome = ProduceReport(request);
    }
    FinishReportRun(request, outcome);
}

void CPellorisDlg::PrintSummaryReport(long kind, const char* section, bool preview, const char* waitText) {
    // The picking list printed by the window's own automatic run is neither limited nor announced.
    const bool automatic = kind == kReportPickingList && !preview && m_bBatchRun;
    if (!automatic && CheckSelectionLimit()) return;
    const bool quiet = RunOptions.bBatch || m_bBatchRun;
    // Each run starts its counters afresh: the report keeps no state between runs.
    CReportRequest request;
    request.kind = kind;
    if (!SelectReportOrders(request, quiet)) return;
    CReportOutcome outcome;
    {
        CReportWait wait(m_hWnd, automatic || RunOptions.bBatch ? nullptr : waitText);
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, section, "PrintPreview", preview);
        outcome = ProduceReport(request);
    }
    FinishReportRun(request, outcome);
}
