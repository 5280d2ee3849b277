// The product manager's reorder-level and kit stock commands over the ticked
// products; their work is the product record's.
#include "core/ErrorReport.h"
#include "core/ResultsRunScope.h"
#include "core/WaitWindow.h"
#include "core/ui/ResultsDlg.h"
#include "core/ui/ViewsResources.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "products/ProductRecord.h"
#include "products/ui/ProductManagerDlg.h"

void CProductManagerDlg::OnRecalculateReorderLevels() {
    try {
        g_nErrorCode = -22816;
        long count = 0;
        const CString ids = GetTickedProductIdList(count);
        if (count == 0) {
            AfxMessageBox("Please tick the products to recalulate stock levels for", MB_OK);
            return;
        }
        CString outOfStock;
        {
            CProductRecord product(nullptr, nullptr, FALSE, FALSE);
            outOfStock = product.RecalculateReorderLevels(FALSE, ids);
        }
        if (outOfStock.IsEmpty() || !IsSqlIdList(outOfStock)) return;
        if (AfxMessageBox("Some of the products are now out stock.\n\nDo you want to see the out of stock products?",
                          MB_YESNO) != IDYES)
            return;
        CDatabaseConnection connection;
        if (!connection.IsOpen()) return;
        CDBProductDetails products(&connection.m_database);
        products.m_strFilter = WithIdList("TProductMain.nID in (%s)", outOfStock);
        products.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";
        if (!products.Open()) return;
        CProductManagerDlg outOfStockProducts(products, connection, kProductManagerMode, this);
        outOfStockProducts.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::OnStockFromComponents() {
    try {
        g_nErrorCode = -22817;
        long count = 0;
        const CString ids = GetTickedProductIdList(count);
        if (count == 0) {
            AfxMessageBox("Tick the products to update stock levels for", MB_OK);
            return;
        }
        CStringArray lines;
        CResultsRunScope run(theLog, theLog.GetListBox());
        {
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the products are validated", FALSE,
                             "Tarvello Order Processing");
            CProductRecord product(nullptr, nullptr, TRUE, FALSE);
            product.CheckComponentStock(ids, CString(), FALSE);
        }
        lines.Copy(run.TakeLines());
        CResultsDlg results(&lines, "Validating selected products results", this);
        results.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
