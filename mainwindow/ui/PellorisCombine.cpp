// The main window's combining commands: the selected or ticked orders merged
// into a main order chosen in "Selected Orders", combined automatically by
// their delivery fields, and the automatic combining options.
#include <cstdlib>
#include <optional>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RunOptions.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/ResultsDlg.h"
#include "database/OrderRowData.h"
#include "database/OrderStatements.h"
#include "mainwindow/IdList.h"
#include "mainwindow/ui/CommandLogCapture.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/OrderCombining.h"
#include "platform/Time.h"
#include "resources/tvlo/ViewsResource.h"
#include "views/ui/AutoCombineOrders.h"
#include "views/ui/SelectedOrders.h"

void CPellorisDlg::InstallCombineCommands() {
    m_commands.Install(32886, [this] { CombineSelectedOrders(false); });
    m_commands.Install(9010, [this] { CombineSelectedOrders(true); });
    m_commands.Install(32919, [this] { AutoCombineOrders(false); });
    m_commands.Install(9011, [this] { AutoCombineOrders(true); });
    m_commands.Install(32920, [this] { OnAutomaticallyCombineOrdersOptions(); });
}

CString CPellorisDlg::CombineOrderList(bool ticked) {
    CString ids;
    if (ticked) {
        GetTickedOrderIds(&ids, false);
        return ids;
    }
    // The selected rows in list order, each order once.
    for (int row = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_lstOrders.GetNextItem(row, LVNI_SELECTED)) {
        auto* data = reinterpret_cast<COrderRowData*>(m_lstOrders.GetItemData(row));
        if (data && data->m_nOrderSeq > 0) AppendUniqueId(ids, data->m_nOrderSeq);
    }
    return ids;
}

bool CPellorisDlg::CombineOrders(bool showResults, long mainOrder, const CString& orders,
                                 CDatabaseConnection* connection, bool addSummaryNote, bool merge, long colour) {
    try {
        g_nErrorCode = -17121;
        std::optional<CDatabaseConnection> own;
        if (!connection) own.emplace(FALSE);
        CDatabaseConnection& conn = connection ? *connection : *own;
        if (!conn.IsOpen()) return false;
        if (!showResults) return ::CombineOrders(conn, mainOrder, orders, addSummaryNote, merge, colour);
        CCommandLogCapture log(GetDlgItem(IDC_WINDOW_LOG));
        const bool combined = ::CombineOrders(conn, mainOrder, orders, addSummaryNote, merge, colour);
        ShowCapturedLines("Merge orders results", this);
        return combined;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void CPellorisDlg::CombineSelectedOrders(bool ticked) {
    const CString orders = CombineOrderList(ticked);
    if (orders.IsEmpty()) return;
    try {
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return;
        CSelectedOrders dialog(
            "Select the main order to add the other order(s) to. The items ordered will be added to the main order and "
            "the other orders will be removed.",
            WithIdList("TOrder.nOrderSeq IN (%s)", orders), &conn.m_database, true, this);
        if (dialog.DoModal() != IDOK) return;
        const bool combined =
            CombineOrders(true, dialog.m_nSelectedOrder, orders, &conn, dialog.m_bIncludeMemo != 0, true, -1);
        QueryOrderList();
        if (combined) PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::AutoCombineOrders(bool ticked) {
    CString question;
    question.Format("Would you like to Automatically combine the %s orders?", ticked ? "ticked" : "selected");
    bool yes = true;
    ShowAssistantMessage(question, &yes);
    if (!yes) return;
    const CString orders = CombineOrderList(ticked);
    if (orders.IsEmpty()) return;
    CMessageWindow* wait =
        RunOptions.bBatch ? nullptr
                          : ShowMessageWindow(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the orders are validated",
                                              FALSE, "Tarvello Order Processing");
    try {
        CCommandLogCapture log(GetDlgItem(IDC_WINDOW_LOG));
        CAutoCombineSettings settings;
        settings.Load();
        CDatabaseConnection conn;
        bool combined = false;
        if (conn.IsOpen()) {
            CStringArray groups;
            CombineUnshippedOrders(settings, conn, orders, groups);
            for (int g = 0; g < groups.GetSize(); ++g)
                combined |= CombineOrders(false, -1, groups[g], &conn, settings.m_bIncludeMemo, settings.m_bMerge,
                                          settings.m_bChangeColour ? settings.m_nColour : -1);
        }
        Sleep(1000);
        QueryOrderList();
        if (combined) PostOrderChangeNotice();
        CStringArray* lines = theLog.GetCapturedLines();
        if (!RunOptions.bBatch) {
            if (lines && lines->GetSize() > 0) {
                CResultsDlg results(lines, "Autocombine orders results", this);
                results.DoModal();
            } else {
                ShowAssistantMessage("No orders were found to combine");
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    if (wait) {
        wait->DestroyWindow();
        delete wait;
    }
}

void CPellorisDlg::OnAutomaticallyCombineOrdersOptions() {
    CAutoCombineSettings settings;
    settings.Load();
    CAutoCombineOrders dialog(&m_colours, this);
    dialog.m_nFieldsToCheck = settings.m_nFields;
    dialog.m_bCombine = settings.m_bMerge ? 1 : 0;
    dialog.m_bChangeColour = settings.m_bChangeColour ? 1 : 0;
    dialog.m_nColour = settings.m_nColour;
    dialog.m_strCountries = settings.m_strCountries;
    if (dialog.DoModal() != IDOK) return;
    settings.m_nFields = dialog.m_nFieldsToCheck;
    settings.m_bMerge = dialog.m_bCombine != 0;
    settings.m_bChangeColour = dialog.m_bChangeColour != 0;
    settings.m_nColour = dialog.m_nColour;
    settings.m_strCountries = dialog.m_strCountries;
    // The dialog keeps "IncludeMemoInOrders" itself.
    settings.m_bIncludeMemo = dialog.m_bIncludeMemo != 0;
    settings.Save();
}
