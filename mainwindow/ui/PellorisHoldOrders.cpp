// The main window's "H&old Order" (32884) and "Can&cel Order" (32885): the
// selected orders' hold or cancel bit turned over.
#include "commands/OrderHoldToggle.h"
#include "core/ErrorReport.h"
#include "database/DataView.h"
#include "database/OrderRowData.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "resources/tvlo/MainWindowResource.h"

void CPellorisDlg::InstallHoldCommands() {
    m_commands.Install(ID_ROW_HOLD_ORDER, [this] { ToggleShippedStatusBit(kShippedStatusOnHold); });
    m_commands.Install(ID_ROW_CANCEL_ORDER, [this] { ToggleShippedStatusBit(kShippedStatusCancelled); });
}

void CPellorisDlg::ToggleShippedStatusBit(long bit) {
    CBusyScope busy;
    try {
        g_nErrorCode = -1235;
        CDataView view;
        CString ids;
        bool changed = false;
        const int count = m_lstOrders.GetSelectedCount();
        int walked = 0;
        for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0 && walked < count;
             i = m_lstOrders.GetNextItem(i, LVNI_SELECTED), ++walked) {
            // A row without its order (a line of it, or one being filled) is passed over.
            const auto* row = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(i));
            if (!row || row->m_nOrderSeq == -1) continue;
            CString id;
            id.Format("%ld", row->m_nOrderSeq);
            ids += (ids.IsEmpty() ? "" : ",") + id;
            if (ToggleOrderShippedBit(view, row->m_nOrderSeq, bit) >= 0) changed = true;
        }
        if (ids.IsEmpty()) return;
        RefreshOrderList(true, ids);
        if (changed) PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
}
