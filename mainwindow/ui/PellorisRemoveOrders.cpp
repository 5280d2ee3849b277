// The main window's "&Delete Orders" button (1010, restoring while deleted
// orders are shown; also the row menu's Delete, 32790) and "Purge Deleted
// &Orders" (32824).
#include "commands/OrderRemoval.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "database/DataView.h"
#include "platform/Time.h"
#include "platform/WaitCursor.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {

constexpr UINT kDeleteRow = 32790;
constexpr UINT kPurgeDeletedOrders = 32824;
// The list's second search field.
constexpr int kSearchField2 = 1001;

long CountIds(const CString& ids) {
    if (ids.IsEmpty()) return 0;
    long count = 1;
    for (int i = 0; i < ids.GetLength(); ++i) count += ids[i] == ',';
    return count;
}

}  // namespace

void CPellorisDlg::InstallOrderRemovalCommands() {
    m_commands.Install(IDC_DELETE_ORDERS, [this] { OnDeleteOrders(); });
    m_commands.Install(kDeleteRow, [this] { OnDeleteOrders(); });
    m_commands.Install(kPurgeDeletedOrders, [this] { OnPurgeDeletedOrders(); });
}

void CPellorisDlg::OnDeleteOrders() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1233;
        // A Delete meant for the search fields' text deletes no orders.
        if (const CWnd* focus = CWnd::GetFocus()) {
            const int id = focus->GetDlgCtrlID();
            if ((id == IDC_SEARCH_TEXT || id == kSearchField2) && focus->GetParentHandle() == m_hWnd) return;
        }
        if (CheckSelectionLimit() || !m_pDataView) return;
        CString caption;
        if (CWnd* button = GetDlgItem(IDC_DELETE_ORDERS)) button->GetWindowText(caption);
        const bool deleting = caption == "&Delete Orders";
        CString ids;
        GetTickedOrderIds(&ids, false);
        CString question;
        question.Format("Do you want to %s the %ld selected orders(s)?", deleting ? "delete" : "restore",
                        CountIds(ids));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        if (deleting)
            ShowAssistantMessage(
                "The deleted orders can be permanently removed by using Purge Orders (under the House Keeping menu "
                "option)");
        ShowFeaturesTip();
        StopAutoRefresh();
        CString changed;
        if (!ids.IsEmpty()) SetOrdersDeleted(*m_pDataView, ids, deleting, m_bDeleteOrdersStockUpdate, &changed);
        long purged = 0;
        const bool purge = deleting && m_bOtherAutoPurgeOrders;
        if (purge) {
            PurgeDeletedOrders(*m_pDataView, &purged);
            Sleep(500);
        }
        RefreshOrderList(true, ids);
        if (!changed.IsEmpty() || purged > 0) PostOrderChangeNotice();
        if (m_nDisplayDeletedOptions != 0 || purge) {
            Sleep(500);
            QueryOrderList();
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnPurgeDeletedOrders() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1234;
        if (AfxMessageBox("Are you sure that you want to permanently remove the Deleted Orders?",
                          MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        CWaitCursor wait;
        StopAutoRefresh();
        long purged = 0;
        {
            CDatabaseConnection conn;
            PurgeDeletedOrders(conn, &purged);
        }
        Sleep(500);
        RefreshOrderList(true, "");
        if (purged > 0) PostOrderChangeNotice();
        QueryOrderList();
    } catch (...) {
        ReportCurrentException();
    }
}
