// The main window's product commands: the product manager over every
// product, the product sheet of a new product, the stock details of all
// products, products from the ticked orders and suppliers from the SKUs.
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/WaitWindow.h"
#include "core/ui/ViewsResources.h"
#include "database/DatabaseConnection.h"
#include "import/GeneratedSuppliers.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/WaitCursor.h"
#include "products/ProductWindows.h"
#include "products/ProductsFromOrders.h"
#include "products/SupplierGeneration.h"
#include "products/ui/BulkProductDialogs.h"
#include "products/ui/GenerateSuppliersDlg.h"
#include "products/ui/ImportProductsDlgs.h"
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
    m_commands.Install(32858, [this] { OnFromSelectedOrders(); });
    m_commands.Install(32873, [this] { OnGenerateSuppliersFromSKUs(); });
}

void CPellorisDlg::OnFromSelectedOrders() {
    try {
        g_nErrorCode = -17301;
        CImportProductsFromOrders dialog(this);
        if (dialog.DoModal() != IDOK) return;
        CString nextSku = dialog.FirstSku();
        const CString group = dialog.Group();
        CString ids;
        GetTickedOrderIds(&ids, false);
        if (!ids.IsEmpty()) {
            CDatabaseConnection conn;
            if (!conn.IsOpen()) return;
            CWaitCursor wait;
            CreateProductsFromOrders(conn, ids, nextSku, group);
        }
        QueryOrderList();
        ShowAssistantMessage("The products have been imported (or updated) from the orders");
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnGenerateSuppliersFromSKUs() {
    try {
        g_nErrorCode = -17302;
        CGenerateSuppliers dialog(this);
        if (dialog.DoModal() != IDOK) return;
        dialog.GenerateList();
        const GeneratedSuppliers& found = dialog.m_found;
        const char kCaption[] = "Tarvello Order Processing";
        bool updated = false;
        if (found.supplierCount > 0) {
            CDatabaseConnection conn;
            if (!conn.IsOpen()) return;
            {
                CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS, "Please wait while the Suppliers are created",
                                 FALSE, kCaption);
                wait.SetProgressRange(static_cast<int>(found.supplierCount), IDC_MESSAGE_WINDOW_PROGRESS);
                AddGeneratedSuppliers(conn, found.suppliers, [&wait](long done) {
                    wait.SetProgressPos(static_cast<int>(done), IDC_MESSAGE_WINDOW_PROGRESS);
                });
            }
            if (dialog.m_bUpdateProducts) {
                CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS, "Please wait while the Products are updated",
                                 FALSE, kCaption);
                wait.SetProgressRange(static_cast<int>(found.pairCount), IDC_MESSAGE_WINDOW_PROGRESS);
                SetProductSuppliers(conn, found.pairs, dialog.m_bOverwrite != 0, [&wait](long done) {
                    wait.SetProgressPos(static_cast<int>(done), IDC_MESSAGE_WINDOW_PROGRESS);
                });
                updated = true;
            }
        }
        ShowAssistantMessage(updated ? "Suppliers have been added and products updated" : "Suppliers have been added");
    } catch (...) {
        ReportCurrentException();
    }
}
