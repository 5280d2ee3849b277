// The main window's "&Issue Refund" (32832): the refund dialog over the current row's order, the refund written
// and marked, then the list again with the refund opened when asked; and the row menu's order entry commands.
#include "commands/OrderRefund.h"
#include "commands/ui/OrderRefundDlg.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "database/DatabaseConnection.h"
#include "database/OrderRowData.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Time.h"

void CPellorisDlg::OnIssueRefund() {
    CBusyScope busy;
    try {
        g_nErrorCode = -17114;
        if (CheckSelectionLimit()) return;
        const int row = m_nCurrentRow;
        if (row < 0 || row >= m_lstOrders.GetItemCount()) return;
        const auto* data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(row));
        if (!data) return;
        if (data->m_nOrderType == 1) {
            ShowAssistantMessage("You can not refund a refund. You should amend or delete the refund.");
            return;
        }
        const long refunded = data->m_nOrderSeq;
        if (refunded == -1) return;
        COrderRefundDlg dialog(refunded, this);
        if (dialog.DoModal() != IDOK) return;
        long refundSeq = -1;
        RefundOutcome outcome = RefundOutcome::NotWritten;
        {
            CDatabaseConnection db;
            if (!db.IsOpen()) return;
            refundSeq = IssueOrderRefund(db, refunded, dialog.Choices(), m_bOtherOptionsUpdateStockOnPaid,
                                         GetDefaultImportCurrency(), outcome);
        }
        if (outcome == RefundOutcome::NotWritten) {
            ShowAssistantMessage("There was a problem creating the refund");
            return;
        }
        if (outcome == RefundOutcome::NotMarked) {
            // Nothing of the refund was kept.
            ShowAssistantMessage("There was a problem defining this order as a refund");
            return;
        }
        Sleep(1000);
        QueryOrderList();
        if (refundSeq != -1 && dialog.m_bShowAfter && SelectOrderInList(refundSeq))
            OpenOrderDetailsOf(refundSeq, 1, this);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::InstallOrderEntryCommands() {
    m_commands.Install(ID_ROW_ISSUE_REFUND, [this] { OnIssueRefund(); });
    m_commands.Install(ID_ROW_REPEAT_ORDER, [this] { OnRepeatOrder(); });
    m_commands.Install(ID_ROW_AVERAGE_WEIGHT, [this] { OnAverageWeight(); });
}
