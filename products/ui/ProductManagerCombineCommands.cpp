// The product manager's combine command: the ticked products folded into the
// one the user picks.
#include <vector>

#include "core/ErrorReport.h"
#include "core/WaitWindow.h"
#include "core/ui/ViewsResources.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/ViewField.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "products/ProductCombine.h"
#include "products/ProductFieldList.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/SelectedProductsDlg.h"

// Folds the ticked products into one main product chosen in a dialog, then refreshes the list. The
// ticked ids serve twice: they limit what the dialog offers and they are the set handed to
// CombineProducts, with the chosen id marking the main one. Too few ticks, a cancelled dialog or
// an unsuccessful combine leaves the rows and ticks untouched.
void CProductManagerDlg::OnCombine() {
    try {
        g_nErrorCode = -22812;
        // Rows of one product (its details rows) count once.
        const std::vector<long> ids = TickedProductIds();
        if (ids.size() < 2) {
            AfxMessageBox("Please tick at least 2 products to combine", MB_OK);
            return;
        }
        CString list;
        // Builds the list without a leading comma: ids 12, 15 and 20 give 12,15,20.
        for (long id : ids) list.AppendFormat(list.IsEmpty() ? "%ld" : ",%ld", id);
        std::vector<SelectedProductsColumn> columns;
        const int shown = m_list.GetColumnCount();
        const std::vector<long> fieldTexts = ProductColumnFieldTexts(shown);
        for (int c = 0; c < shown; ++c) {
            const CViewField* field = GetProductField(c);
            // List column c is matched with field c. Without a field the name is empty and the
            // width 100; without a field text the index is -1.
            columns.push_back({field ? field->m_sName : CString(), c < static_cast<int>(fieldTexts.size()) ? fieldTexts[c] : -1,
                               field && field->m_nWidth > 0 ? static_cast<int>(field->m_nWidth) : 100});
        }
        CSelectedProductsDlg dialog(
            "Select the main product to add the information to from the other products. The Item Type SKUs will be "
            "added to the selected product.",
            WithIdList("[TProductMain].[nID] IN (%s)", list), m_conn, columns, true, this);
        // Also stops when OK was pressed with no product chosen.
        if (dialog.DoModal() != IDOK || dialog.m_nProductID <= 0) return;
        ProductCombineChoices choices;
        choices.nMainID = dialog.m_nProductID;
        choices.bCombineStock = dialog.m_bCombineStock != FALSE;
        choices.bSwitchOffStock = dialog.m_nDisableStockOnProducts == 1;
        CString combined;
        bool ok = false;
        {
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the product details are combined", FALSE,
                             "Tarvello Order Processing");
            ok = CombineProducts(m_conn, ids, choices, combined);
        }
        if (!ok || combined.IsEmpty()) return;
        Sleep(750);
        // The reread comes before the refill, and old ticks are dropped so the combined products
        // are not still marked for the next command.
        if (m_rs.IsOpen()) m_rs.Requery();
        SetTickOfAllRows(false, false);
        FillProductList();
    } catch (...) {
        ReportCurrentException();
    }
}
