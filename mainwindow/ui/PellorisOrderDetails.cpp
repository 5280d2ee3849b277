// The main window opens the order details sheet of a row (double-click, "&Order") or of an order the
// Selected Orders dialog names, and lists the orders again when the sheet changed one.
#include "core/RecordFiles.h"
#include "database/OrderRowData.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/OrderDetailsSheet.h"

void CPellorisDlg::OpenOrderDetails(int row) {
    if (row < 0) row = m_lstOrders.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= m_lstOrders.GetItemCount()) return;
    auto* data = reinterpret_cast<COrderRowData*>(m_lstOrders.GetItemData(row));
    if (!data || data->m_nOrderSeq <= 0) return;
    OpenOrderDetailsOf(data->m_nOrderSeq, this);
}

void CPellorisDlg::OpenOrderDetailsOf(long orderSeq, CWnd* parent) {
    CMessageQueueFile messageQueue("LPMBK", 30, 20);
    COrderDetailsSheet sheet(orderSeq, false, m_bAutoEditWhenOpeningOrder, &messageQueue, parent,
                             m_nOrderDetailsStartPage);
    sheet.Shared().m_bUpdateStockOnPaid = m_bOtherOptionsUpdateStockOnPaid;
    if (sheet.DoModal() != IDOK) return;
    m_nOrderDetailsStartPage = sheet.GetStartPosition();
    bool changed = false;
    for (int flag = 0; flag < ORDER_CHANGED_FLAG_COUNT; ++flag)
        changed = changed || IsOrderDetailChanged(static_cast<OrderChangedFlag>(flag));
    if (changed) QueryOrderList();
}

void CPellorisDlg::OnOrderListDoubleClick(NMHDR* header, LRESULT* result) {
    OpenOrderDetails(reinterpret_cast<NMLISTVIEW*>(header)->iItem);
    *result = 0;
}
