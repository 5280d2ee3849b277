// The product manager's validation of the ticked products and their
// components, its lines shown in the results window.
#include "core/ErrorReport.h"
#include "core/WaitWindow.h"
#include "core/ui/ResultsDlg.h"
#include "core/ui/ViewsResources.h"
#include "database/DatabaseConnection.h"
#include "products/ProductValidation.h"
#include "products/ui/ProductManagerDlg.h"

void CProductManagerDlg::OnProductsAndComponents() {
    try {
        g_nErrorCode = -22813;
        long count = 0;
        const CString ids = GetTickedProductIdList(count);
        if (count == 0) {
            AfxMessageBox("Tick the products to validate", MB_OK);
            return;
        }
        if (AfxMessageBox("Do you want to validate the selected (ticked) products?", MB_YESNO) != IDYES) return;
        CProductValidation validation(m_conn);
        {
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the products are validated", FALSE,
                             "Tarvello Order Processing");
            validation.ValidateProducts(ids);
        }
        CResultsDlg results(&validation.m_lines, "Validating selected products results", this);
        results.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
