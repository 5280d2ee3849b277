// The main window's "&Import Orders" command: the Import Orders dialog over
// the current site, the order list queried again when orders came in, and the
// orders of "Close and Process Orders" (after the cancel file and combining)
// ticked batch by batch for their steps: the window's status commands, and its
// format addresses and printing commands run quietly over the ticked batch.
#include "commands/ImportStepCommands.h"
#include "commands/SummaryReport.h"
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/DataView.h"
#include "database/OrderRowData.h"
#include "import/AfterImportProcessing.h"
#include "import/ui/ImportOrdersDlg.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"

namespace {

// Fills the table's empty format-addresses and printing entries with the window's commands, each run as a
// batch run over the ticked orders: the kept orders are the batch, and nothing is asked, shown or previewed.
void AddWindowCommandSteps(CPellorisDlg& window, ImportProcessingCommands& table) {
    CPellorisDlg* w = &window;
    auto quietly = [w](const std::function<void()>& command) {
        return [w, command] {
            CString ids;
            if (!w->GetTickedOrderIds(&ids, false)) return;
            const CString kept = w->m_strKeptOrderIds;
            const bool batchRun = w->m_bBatchRun;
            w->m_strKeptOrderIds = ids;
            w->m_bBatchRun = true;
            auto restore = [&] {
                w->m_strKeptOrderIds = kept;
                w->m_bBatchRun = batchRun;
            };
            try {
                command();
            } catch (...) {
                restore();
                throw;
            }
            restore();
        };
    };
    if (!table.formatAddresses) table.formatAddresses = quietly([w] { w->OnFormatAddresses(); });
    if (!table.pickingList)
        table.pickingList = quietly([w] {
            CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "PrintPreview", 0);
            w->PrintOrderDocuments(kReportPickingList, false);
        });
    if (!table.packingList) table.packingList = quietly([w] { w->PrintOrderDocuments(1, false); });
    if (!table.invoices) table.invoices = quietly([w] { w->PrintOrderDocuments(1, true); });
}

}  // namespace

void CPellorisDlg::OnImportOrders() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1321;
        if (!(m_nFeaturesAvailable2 & 16)) return;
        CImportOrdersDlg dialog(m_bOtherOptionsUpdateStockOnPaid, m_hWnd, GetCurrentSiteName(),
                                (m_nFeaturesAvailable & 2) != 0, m_bCentralisedIDs, GetSiteDatabaseLocation(true),
                                (m_nFeaturesAvailable2 & 4) != 0, this);
        if (dialog.DoModal() != IDOK) return;
        m_bCentralisedIDs = dialog.m_import.m_bCentralInvoiceNumbers;
        // The import may have set the site's print fields and company details up.
        SetOptionPagesSite(nullptr);
        CImportOrders& run = dialog.m_import;
        if (run.m_nLastImportCount > 0 || !run.m_strRunOrders.IsEmpty()) {
            UntickAllOrders();
            QueryOrderList();
        }
        // "Cl&ose" empties the run's orders; "Close and Proce&ss Orders" keeps them for their steps.
        if (run.m_strRunOrders.IsEmpty() || !run.m_bProcessSelect) return;
        // Ticks the listed rows whose order is in the comma list, and only those.
        auto tick = [this](const CString& orders) {
            const CString list = "," + orders + ",";
            m_bTicking = true;
            int first = -1;
            for (int i = 0; i < m_lstOrders.GetItemCount(); ++i) {
                const auto* row = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(i));
                CString id;
                if (row) id.Format(",%ld,", row->m_nOrderSeq);
                const bool in = row && list.Find(id) >= 0;
                m_lstOrders.SetCheck(i, in ? TRUE : FALSE);
                if (in && first < 0) first = i;
            }
            m_bTicking = false;
            if (first >= 0) m_lstOrders.EnsureVisible(first, FALSE);
            UpdateButtonTexts();
        };
        // The window's own commands run the steps that nothing else installed.
        const ImportProcessingCommands installed = GetImportProcessingCommands();
        ImportProcessingCommands table = installed;
        OrderStatusStepContext context;
        context.connection = [this]() -> CDatabaseConnection* { return m_pDataView; };
        context.orders = [this] {
            CString ids;
            if (CheckSelectionLimit() || !GetTickedOrderIds(&ids, false)) return CString();
            StopAutoRefresh();
            return ids;
        };
        context.changed = [this](bool changed, const CString& ids) {
            RefreshOrderList(changed, ids);
            if (changed) PostOrderChangeNotice();
        };
        context.moveStockOnPaid = m_bOtherOptionsUpdateStockOnPaid;
        AddOrderStatusSteps(table, context);
        AddWindowCommandSteps(*this, table);
        SetImportProcessingCommands(table);
        try {
            // Cancelled, held and combined orders change the list before the batches are ticked.
            RunWindowProcessingSteps(run, tick, [this] { QueryOrderList(); });
        } catch (...) {
            SetImportProcessingCommands(installed);
            throw;
        }
        SetImportProcessingCommands(installed);
        ShowAssistantMessage("In addition to the filtered orders all the imported orders have been selected");
        tick(run.m_strRunOrders);
    } catch (...) {
        ReportCurrentException();
    }
}
