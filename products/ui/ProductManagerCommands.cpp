// The product manager's everyday commands: new, copy, view, delete and
// undelete, the stock and tax dialogs, help, and the commands still to come.
#include <vector>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/ProductPurges.h"
#include "database/SqlQuoting.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "orders/ui/AddStockDlg.h"
#include "platform/AppHelp.h"
#include "platform/ui/Dialog.h"
#include "products/ProductFieldList.h"
#include "products/ui/BulkProductDialogs.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/ProductManagerResources.h"
#include "products/ui/ProductSheet.h"
#include "products/ui/StockLogSettingsDlg.h"

// Carries out the product manager's commands on the selected or ticked rows. Most open a dialog
// and refill the whole list only if it reports a change; viewing a product instead refreshes its
// one row in place. Deleting sets a state on the product rather than removing its row directly,
// which lets the same handler reinstate it.
void CProductManagerDlg::OnNew() {
    if (OpenProductSheet(-1, 0, &m_conn, false, true)) RefillAfterChange();
}

// Takes both the product id and the selling platform from the selected row; with no row selected
// nothing opens.
void CProductManagerDlg::OnCopy() {
    int index = -1;
    const CProductListEntry* entry = GetSelectedRowRecord(index);
    if (entry && OpenProductSheet(entry->m_nProductID, entry->m_nSellingPlatform, &m_conn, false, true))
        RefillAfterChange();
}

void CProductManagerDlg::OnViewDetails() {
    try {
        g_nErrorCode = -22804;
        int index = -1;
        // The row's record is handed out as const, but it is updated below to match the saved
        // product.
        auto* entry = const_cast<CProductListEntry*>(GetSelectedRowRecord(index));
        if (!entry || !OpenProductSheet(entry->m_nProductID, entry->m_nSellingPlatform, &m_conn, false, false)) return;
        // The row shows the product as saved, in place; its record keeps the raw texts.
        CDBProductDetails saved(&m_conn.m_database, m_rs.MapColumnsOn());
        // Both keys are needed, because the list can hold one product under several selling
        // platforms and only this row is to be refreshed.
        saved.m_strFilter = "[TProductMain].[nID] = ? AND [TProductMinor].[nSellingPlatform] = ?";
        saved.m_params = {BoundLong(entry->m_nProductID), BoundLong(entry->m_nSellingPlatform)};
        // If the product can no longer be read, the row keeps its old texts.
        if (!saved.Open() || saved.IsEOF()) return;
        CProductListRow raw;
        FillProductListRow(saved, m_list.GetColumnCount(), raw);
        // Sized before the loop, which writes the shown texts by index.
        entry->m_shown.resize(static_cast<size_t>(raw.GetSize()));
        for (int c = 0; c < raw.GetSize(); ++c) {
            (*entry)[c] = raw[c];
            // The record keeps the raw value and the formatted text apart; the list cell shows the
            // formatted one.
            entry->m_shown[static_cast<size_t>(c)] = ProductCellText(raw[c], c, m_strCurrencySymbol);
            m_list.SetItemText(index, c, entry->m_shown[static_cast<size_t>(c)]);
        }
        entry->m_nState = saved.m_nState;
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::OnDelete() {
    try {
        g_nErrorCode = -22803;
        // The button's caption decides the direction: exactly "&Delete" removes, any other text
        // reinstates. A changed caption has to be changed here too.
        const bool deleting = GetDlgItemTextString(IDC_PM_DELETE) == "&Delete";
        CString question;
        question.Format("Are you sure you want to %s the selected products?", deleting ? "remove" : "reinstate");
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        // The ticked records are gathered first and the list is refilled only after the last of
        // them has been used.
        std::vector<const CProductListEntry*> ticked;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            if (m_list.GetCheck(i))
                if (auto* entry = reinterpret_cast<const CProductListEntry*>(m_list.GetItemData(i)))
                    ticked.push_back(entry);
        for (const CProductListEntry* entry : ticked) {
            if (deleting) {
                // A kit lists its components as "[id]"; the brackets are no wildcards here.
                CString pattern;
                // The brackets make the match exact: [12] is not found inside [123] or [112], as a
                // bare 12 would be.
                pattern.Format("[%ld]", entry->m_nProductID);
                CString user;
                bool found = false;
                // Only kits with state 0 are searched, so a removed kit does not hold back its
                // components.
                if (!QueryBound(m_conn,
                                "SELECT nID FROM TProductMain WHERE sComponentID LIKE ? ESCAPE '!' AND "
                                "TProductMain.nState = 0",
                                {BoundText(ContainsLikePattern(pattern).c_str())}, user, &found))
                    continue;  // not known whether a kit needs it: left as it is
                if (found) {
                    // The record may have fewer than two shown texts, so each is checked before
                    // use and an empty one stands in.
                    const std::vector<CString>& shown = entry->ShownTexts();
                    CString text;
                    text.Format(
                        "This product (%s - %s) is used as a component of another product. Are you sure you want "
                        "to remove the selected product?",
                        shown.empty() ? "" : shown[0].GetString(), shown.size() < 2 ? "" : shown[1].GetString());
                    // No skips this product only; the other ticked ones are still handled.
                    if (AfxMessageBox(text, MB_YESNO) != IDYES) continue;
                }
            }
            // State 1 marks the product as removed and 0 brings it back. The update is by product
            // id, so it applies whichever platform row was ticked.
            ExecuteBound(m_conn, "UPDATE TProductMain SET nState = ? WHERE nID = ?",
                         {BoundLong(deleting ? 1 : 0), BoundLong(entry->m_nProductID)});
        }
        // On unless the setting is 0, and run before the refill so the list reflects the purge.
        if (CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "OtherAutoPurgeProducts", 1) != 0)
            PurgeDeletedProducts(&m_conn);
        RefillAfterChange();
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::OnUpdateDefaults() {
    long count = 0;
    CUpdateStockDetailsDlg dialog(GetTickedProductIdList(count), nullptr);
    dialog.DoModal();
    // The refill depends on m_bUpdated and not on how the dialog was closed.
    if (dialog.m_bUpdated) RefillAfterChange();
}

void CProductManagerDlg::OnChangeTaxRate() {
    long count = 0;
    const CString ids = GetTickedProductIdList(count);
    // GetTickedProductIdList fills count along with the ids; with nothing ticked the dialog is not
    // opened.
    if (count == 0) {
        AfxMessageBox("Tick the products to adjust the TAX rate for", MB_OK);
        return;
    }
    CUpdateVATDetailsDlg dialog(ids, nullptr);
    dialog.DoModal();
    if (dialog.m_bUpdated) RefillAfterChange();
}

void CProductManagerDlg::OnAddStock() {
    try {
        g_nErrorCode = -22805;
        const bool positioned = PositionOnSelectedProduct();
        // The dialog works on the manager's own recordset at the selected product, or gets null
        // when it could not be positioned.
        CAddStock dialog(positioned ? &m_rs : nullptr, nullptr);
        dialog.DoModal();
        if (dialog.m_bChanged) RefillAfterChange();
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::OnStockLogSettings() {
    CStockLogSettingsDlg dialog(this);
    dialog.DoModal();
}

// The help context is the dialog's resource id added to HID_BASE_RESOURCE.
void CProductManagerDlg::OnShowHelp() { CallApplicationHelp(HID_BASE_RESOURCE + IDD_PRODUCT_MANAGER, HELP_CONTEXT); }
