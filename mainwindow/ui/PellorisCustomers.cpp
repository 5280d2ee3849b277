// The main window's "&Manage..." commands of customers and suppliers: the
// customer and supplier manager over the current site's rows of each kind.
#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/CustomerManager.h"

void CPellorisDlg::InstallCustomerCommands() {
    m_commands.Install(32862, [this] { ManageCustomers(false); });
    m_commands.Install(32863, [this] { ManageCustomers(true); });
}

void CPellorisDlg::ManageCustomers(bool suppliers) {
    try {
        g_nErrorCode = -3301;
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return;
        CTVLOAddress rows(&conn.m_database);
        rows.m_strFilter = suppliers ? "nType = 2" : "nType < 2";
        rows.Open();
        CCustomerManager manager(suppliers ? 3 : -1, suppliers ? "Supplier" : "Customer", rows, conn, true, this);
        manager.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
