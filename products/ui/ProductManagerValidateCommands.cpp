// The product manager's validation of the ticked products: their components,
// and their order type SKUs against the websites, the maps found not for sale
// or duplicated removed as the user chooses.
#include <optional>

#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/ResultsRunScope.h"
#include "core/WaitWindow.h"
#include "core/ui/ResultsDlg.h"
#include "core/ui/ViewsResources.h"
#include "database/DatabaseConnection.h"
#include "products/ProductSkuMapRemoval.h"
#include "products/ProductValidation.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/SkuMapDialogs.h"

namespace {
const char kCaption[] = "Tarvello Order Processing";
}

// Runs in three steps: the ticked ids are confirmed by the user, validated under a wait window,
// and the lines gathered in the validation object are shown.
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
            // The inner block ends the wait window before the results dialog opens, and also
            // before the handler reports if the validation throws.
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the products are validated", FALSE,
                             kCaption);
            validation.ValidateProducts(ids);
        }
        // The dialog is given a pointer to the validation's own lines, so the validation object
        // has to stay alive until DoModal returns.
        CResultsDlg results(&validation.m_lines, "Validating selected products results", this);
        results.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::OnItemsNoLongerForSale() { CheckOrderTypeSKUs(true); }

void CProductManagerDlg::OnDuplicateItems() { CheckOrderTypeSKUs(false); }

// Both menu commands end here. The flag picks the question and is passed on to the check;
// everything after that is shared, including the removal of both kinds of map.
void CProductManagerDlg::CheckOrderTypeSKUs(bool checkNotForSale) {
    try {
        g_nErrorCode = -22815;
        long count = 0;
        const CString ids = GetTickedProductIdList(count);
        if (count == 0) {
            AfxMessageBox("Tick the products to validate", MB_OK);
            return;
        }
        if (AfxMessageBox(checkNotForSale ? "Do you want to check for Order Type SKUs that are no longer available "
                                            "for sale?"
                                          : "Do you want to check for Duplicate Order Type SKUs?",
                          MB_YESNO) != IDYES)
            return;
        // Only the check is collected: a failed removal afterwards is shown to the user.
        std::optional<CResultsRunScope> run(std::in_place, theLog, theLog.GetListBox());
        CString notForSale, duplicates;
        bool incomplete = false;
        CStringArray lines;
        {
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the products are checked", FALSE, kCaption);
            CRemoteProcess remote(false);
            // The maps not for sale are the return value, while the duplicates and the incomplete
            // mark come back through the arguments.
            notForSale = remote.CollectProductStock(m_conn, ids, duplicates, incomplete, checkNotForSale);
            if (incomplete) {
                // An incomplete check logs this line in place of both sections, so the user does
                // not see lists that rest on a partial reading.
                theLog.AppendLogLine("The items for sale of a website could not be read: nothing is removed", false,
                                     true);
                LogSkuMapSection(m_conn, notForSale, "Order Type SKUs not linked to items for sale",
                                 "--------------------------------------------");
                LogSkuMapSection(m_conn, duplicates, "Duplicated Order Type SKUs", "--------------------------");
            }
        }
        // Copied while the run still exists, since the capture ends with it; the results dialog
        // below then works on this separate array.
        lines.Copy(run->TakeLines());
        // The optional lets the run end here, in the middle of the method, before any of the
        // dialogs below open.
        run.reset();
        if (incomplete) {
            // A website's list was not read: its maps are unjudged, so nothing is offered for removal.
            CResultsDlg results(&lines, "Validating linked product SKUs", this);
            results.DoModal();
            return;
        }
        // Reached after a complete check, so two empty lists really mean that no map was found at
        // fault.
        if (notForSale.IsEmpty() && duplicates.IsEmpty()) {
            AfxMessageBox("All the setup product links are valid", MB_OK);
            return;
        }
        CSKUMapsToRemoveDlg choose(&m_conn, notForSale, duplicates, this);
        // Confirming with nothing chosen ends the command just as Cancel does; m_strTotal holds
        // the maps picked from both lists.
        if (choose.DoModal() != IDOK || choose.m_strTotal.IsEmpty()) return;
        long removed = 0;
        {
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the products are updated", FALSE, kCaption);
            // The removal works from the user's choice and not from the lists found, so a map the
            // user left out stays.
            removed = RemoveProductSkuMaps(m_conn, choose.m_strTotal);
        }
        // Skipped when nothing was removed, as the product list then still matches the database.
        if (removed > 0) RefillAfterChange();
    } catch (...) {
        ReportCurrentException();
    }
}

CString CProductManagerDlg::RemoveListEntry(const CString& list, const CString& item) {
    return RemoveFromBracketList(list, item);
}
