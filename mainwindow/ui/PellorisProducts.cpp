// The main window's product commands: the product manager over every
// product, the product sheet of a new product, and the stock details of all
// products.
#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "products/ProductWindows.h"
#include "products/ui/BulkProductDialogs.h"
#include "products/ui/ProductWindowsInstall.h"

void CPellorisDlg::InstallProductCommands() {
    m_commands.Install(32842, [this] {
        CDatabaseConnection conn;
        if (conn.IsOpen()) ShowProductManager(this, conn);
    });
    m_commands.Install(32843, [] { ShowProductSheet(-1, 0, nullptr, false, true); });
    m_commands.Install(32875, [] {
        CUpdateStockDetailsDlg dialog("", nullptr);
        dialog.DoModal();
    });
}
