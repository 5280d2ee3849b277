// The main window's "&Import Orders" command: the Import Orders dialog over
// the current site, the order list queried again when orders came in, and the
// orders of "Close and Process Orders" (after the cancel file and combining)
// listed beside the filter and ticked batch by batch for their steps: the
// window's status commands, and its format addresses and printing commands
// run quietly over the ticked batch.
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "database/DataView.h"
#include "database/OrderRowData.h"
#include "import/AfterImportProcessing.h"
#include "import/ui/ImportOrdersDlg.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "mainwindow/ui/PellorisDlg.h"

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
        // While the run's orders are worked the list shows them beside its filter, uncut, and the id list and
        // the show-all flag are cleared at the end whichever way it goes.
        struct RunListScope {
            CPellorisDlg& w;
            ~RunListScope() {
                w.m_strKeptOrderIds.Empty();
                w.m_bShowAllOrders = false;
            }
        } scope{*this};
        bool worked = false;
        if (run.m_nLastImportCount > 0 || !run.m_strRunOrders.IsEmpty()) {
            UntickAllOrders();
            m_bShowAllOrders = true;
            // "Cl&ose" empties the run's orders; "Close and Proce&ss Orders" keeps them for their steps.
            if (!run.m_strRunOrders.IsEmpty() && run.m_bProcessSelect) worked = ProcessImportedOrders(run);
        }
        if (!worked) QueryOrderList();
    } catch (...) {
        ReportCurrentException();
    }
}

bool CPellorisDlg::ProcessImportedOrders(CImportOrders& run) {
    m_strKeptOrderIds = run.m_strRunOrders;
    QueryOrderList();
    bool worked = false;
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
    // The window's own commands run the steps that nothing else installed (an unseen window's are not for it).
    const ImportProcessingCommands installed = GetImportProcessingCommands();
    ImportProcessingCommands table = WithoutHiddenWindowEntries(installed);
    const auto ticked = [this] {
        CString ids;
        GetTickedOrderIds(&ids, false);
        return ids;
    };
    AddWindowStatusSteps(*this, table, ticked);
    AddWindowCommandSteps(*this, table, ticked);
    SetImportProcessingCommands(table);
    try {
        // Cancelled, held and combined orders leave the id list before the batches are ticked.
        RunWindowProcessingSteps(
            run,
            [&](const CString& batch) {
                worked = true;
                tick(batch);
            },
            [&] {
                m_strKeptOrderIds = run.m_strRunOrders;
                QueryOrderList();
            });
    } catch (...) {
        SetImportProcessingCommands(installed);
        throw;
    }
    SetImportProcessingCommands(installed);
    if (!worked) return false;
    ShowAssistantMessage("In addition to the filtered orders all the imported orders have been selected");
    tick(run.m_strRunOrders);
    return true;
}
