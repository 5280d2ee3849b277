// The main window's print and preview commands of invoices, packing lists and
// the picking list, sales and profit reports, over the ticked orders.
#include "commands/MailingListReport.h"
#include "commands/ProduceReport.h"
#include "commands/ReportSupplierChoice.h"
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

void CPellorisDlg::InstallPrintCommands() {
    const struct {
        UINT id;
        long kind;
        bool invoice;
    } documents[] = {{1013, 1, true},   {32785, 1, true}, {1015, 1, false},
                     {32786, 1, false}, {32801, 2, true}, {32802, 2, false}};
    for (const auto& d : documents) m_commands.Install(d.id, [this, d] { PrintOrderDocuments(d.kind, d.invoice); });
    const struct {
        UINT id;
        long kind;
        const char* section;
        int preview;
    } reports[] = {{1020, kReportPickingList, "\\PickingList", 0},
                   {32836, kReportPickingList, "\\PickingList", 0},
                   {32837, kReportPickingList, "\\PickingList", 1},
                   {32838, kReportSales, "\\Sales", 0},
                   {32839, kReportSales, "\\Sales", 1}};
    for (const auto& r : reports)
        m_commands.Install(r.id, [this, r] {
            CRegistryKey().WriteInt(REG_PRODUCT_TVLO, r.section, "PrintPreview", r.preview);
            PrintOrderDocuments(r.kind, false);
        });
    // A report for one supplier: the question, then the Enter Supplier dialog.
    SetReportSupplierHook(ChooseReportSupplier);
    SetEnterSupplierPicker(SelectSupplierInManager);
    InstallProductWindows();
    InstallMailingListReport();
}

void CPellorisDlg::PrintOrderDocuments(long kind, bool invoice) {
    // A step after an import (m_bBatchRun) prints the kept orders as batch mode does: nothing is asked or shown.
    const bool quiet = RunOptions.bBatch || m_bBatchRun;
    // Too many ticked orders: printing refuses them outside batch runs, a preview always.
    if ((kind == 2 || (kind == 1 && !quiet)) && CheckSelectionLimit()) return;
    CReportRequest request;
    request.kind = kind;
    if (m_bBatchRun) request.orderIds = m_strKeptOrderIds;
    if (m_bBatchRun ? request.orderIds.IsEmpty() : !GetTickedOrderIds(&request.orderIds, false)) {
        if (quiet) theLog.AppendLogLine("Please select an order first", false, true);
        else ShowAssistantMessage("Please select an order first");
        return;
    }
    if (kind == 1 || kind == 2) {
        request.invoice = invoice || m_bPrintInvoiceAndPackList;
        request.packingList = !invoice || m_bPrintInvoiceAndPackList;
    }
    // Line mode: the ticked lines of a view of order lines, in the list's order (reports use them too).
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
    // Printing (not previewing) shows a wait window outside batch runs.
    CMessageWindow* wait = nullptr;
    if (kind == 1 && !quiet)
        wait = ShowMessageWindow(
            m_hWnd, IDD_MESSAGE_WINDOW,
            invoice ? "Please wait while the invoices are printed" : "Please wait while the packing lists are printed",
            FALSE, "Tarvello Order Processing");
    CReportOutcome outcome = ProduceReport(request);
    if (wait) {
        wait->DestroyWindow();
        delete wait;
    }
    // Printed marks show in the list; a step keeps the batch's rows ticked for the steps after it.
    if (outcome.changed && m_bBatchRun) RefreshOrderList(true, request.orderIds, true);
    else if (outcome.changed && !RunOptions.bBatch) QueryOrderList();
}
