// The main window's "&Manage..." commands of customers and suppliers: the
// customer and supplier manager over the current site's rows of each kind;
// and the removal of customers without orders.
#include "core/ErrorReport.h"
#include "core/WaitWindow.h"
#include "core/ui/ViewsResources.h"
#include "database/CustomerPurge.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/CustomerManager.h"
#include "platform/Time.h"

void CPellorisDlg::InstallCustomerCommands() {
    m_commands.Install(32862, [this] { ManageCustomers(false); });
    m_commands.Install(32863, [this] { ManageCustomers(true); });
    m_commands.Install(32864, [this] { RemoveCustomersWithoutOrders(true); });
}

// The menu passes true. With false there is no question, no hold on the automatic refresh and no
// reload of the list, but the purge, the wait window and the pause are the same.
void CPellorisDlg::RemoveCustomersWithoutOrders(bool interactive) {
    try {
        g_nErrorCode = -1690;
        if (interactive &&
            AfxMessageBox("Are you sure that you want to permanently remove the deleted Customers & Suppliers?",
                          MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        {
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW,
                             "Please wait while the Customers && Suppliers are validated && purged", FALSE,
                             "Tarvello Order Processing");
            // Only a run that refreshes the list afterwards holds its refresh.
            if (interactive) StopAutoRefresh();
            {
                // The inner block closes the connection before the pause and before the list is
                // read again. The leading :: calls the database function and not this method of
                // the same name.
                CDatabaseConnection conn;
                if (conn.IsOpen()) ::RemoveCustomersWithoutOrders(conn);
            }
            Sleep(500);
        }
        if (!interactive) return;
        RefreshOrderList(true, "");
        PostOrderChangeNotice();
        QueryOrderList();
    } catch (...) {
        ReportCurrentException();
    }
}

// Customers and suppliers share one recordset class and are told apart by nType: 2 is a supplier,
// anything lower a customer.
void CPellorisDlg::ManageCustomers(bool suppliers) {
    try {
        g_nErrorCode = -3301;
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return;
        CTVLOAddress rows(&conn.m_database);
        // Set before Open, because the recordset builds its query from the filter at that moment.
        rows.m_strFilter = suppliers ? "nType = 2" : "nType < 2";
        rows.Open();
        // The manager works on rows and conn directly. Both are declared before it and so outlive
        // it.
        CCustomerManager manager(suppliers ? 3 : -1, suppliers ? "Supplier" : "Customer", rows, conn, true, this);
        manager.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
