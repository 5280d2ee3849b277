// The main window's product commands: the product manager over every
// product, the product sheet of a new product, the stock details of all
// products, products from the ticked orders, from a file and suppliers from
// the SKUs, the ticked orders' lines linked again, reorder levels and the
// purge of deleted products.
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "core/ui/ViewsResources.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/ProductDataHelpers.h"
#include "database/ProductPurges.h"
#include "import/GeneratedSuppliers.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/WaitCursor.h"
#include "products/ProductRecord.h"
#include "products/ProductWindows.h"
#include "products/ProductsFromOrders.h"
#include "products/SupplierGeneration.h"
#include "products/ui/BulkProductDialogs.h"
#include "products/ui/GenerateSuppliersDlg.h"
#include "products/ui/ImportProductsDlgs.h"
#include "products/ui/ProductFileImport.h"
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
    m_commands.Install(32857, [this] { OnUpdateOrdersWithProductDetails(); });
    m_commands.Install(32859, [this] { OnFromFile(); });
    m_commands.Install(32874, [this] { OnRecalculateStockReorderLevels(); });
    m_commands.Install(32844, [this] { OnPurgeDeletedProducts(); });
}

void CPellorisDlg::OnUpdateOrdersWithProductDetails() {
    try {
        g_nErrorCode = -17303;
        if (AfxMessageBox("Do you want to update the selected orders with the current product details?\n\nFor "
                          "example, the order weight or new SKU.",
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return;
        CString ids;
        GetTickedOrderIds(&ids, false);
        if (ids.IsEmpty()) return;
        {
            CWaitCursor wait;
            CStringArray orders;
            conn.QueryStringList(WithIdList("SELECT nOrderSeq FROM TOrder WHERE nOrderSeq in (%s)", ids), orders);
            for (int i = 0; i < orders.GetSize(); ++i) {
                const long orderSeq = atol(orders[i]);
                LinkOrderLinesToProducts(conn, orderSeq, true);
                RecalcOrderWeight(conn, orderSeq, true);
            }
        }
        QueryOrderList();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnFromFile() {
    try {
        g_nErrorCode = -17304;
        CRegistryKey reg;
        ProductFileImportChoices choices;
        choices.nOrderType = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductImportType", 0);
        choices.strFile = reg.ReadString(REG_PRODUCT_TVLO, "", "ProductImportFilename", "");
        choices.nChoice = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductImportOverwrite", 0);
        choices.bUpdateExisting = reg.ReadBool(REG_PRODUCT_TVLO, "", "ProductImportUpdate", false);
        choices.strFileHeaders = reg.ReadString(REG_PRODUCT_TVLO, "", "ProductImportFileHeaders", "");
        CString ids;
        if (!ImportProductsFromFile(this, choices, false, CString(), &ids)) return;
        reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductImportType", choices.nOrderType);
        reg.WriteString(REG_PRODUCT_TVLO, "", "ProductImportFilename", choices.strFile);
        reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductImportOverwrite", choices.nChoice);
        reg.WriteBool(REG_PRODUCT_TVLO, "", "ProductImportUpdate", choices.bUpdateExisting);
        reg.WriteString(REG_PRODUCT_TVLO, "", "ProductImportFileHeaders", choices.strFileHeaders);
        bool show = false;
        ShowAssistantMessage("Would you like to see imported products?", &show);
        if (show && !ids.IsEmpty()) ShowProductList(this, ids, nullptr);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnRecalculateStockReorderLevels() {
    try {
        g_nErrorCode = -17305;
        CString outOfStock;
        {
            CProductRecord product(nullptr, nullptr, FALSE, FALSE);
            outOfStock = product.RecalculateReorderLevels(FALSE, "");
        }
        if (!outOfStock.IsEmpty() &&
            AfxMessageBox("Some of the products are now out stock.\n\nDo you want to see the out of stock products?",
                          MB_YESNO) == IDYES)
            ShowProductList(this, outOfStock, nullptr);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnPurgeDeletedProducts() {
    try {
        g_nErrorCode = -17306;
        if (!m_bOtherAutoPurgeProducts &&
            AfxMessageBox("Are you sure that you want to permanently remove the Deleted Products?",
                          MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        PurgeDeletedProducts(nullptr);
    } catch (...) {
        ReportCurrentException();
    }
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
