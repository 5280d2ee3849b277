// The customer and supplier manager's row commands: new, copy and edit
// through the details dialog, delete and undelete, and a customer's orders.
#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "orders/CustomerDeletion.h"
#include "orders/ui/CustomerDetailsDlg.h"
#include "orders/ui/CustomerManager.h"
#include "orders/ui/CustomerManagerResources.h"
#include "platform/Time.h"
#include "platform/WaitCursor.h"
#include "views/ui/SelectedOrders.h"

// Runs the manager's row commands on the recordset, the database and the visible list. New, copy
// and edit share EditDetails, which shows the dialog and returns true only when the values were
// stored; the command then queries the recordset again before it touches the list. The recordset's
// current row is separate from the list selection, so PositionOnSelected must run before row
// values are read. Deletion works on the ticked rows instead, using the nCustSeq in their item
// data. Handlers catch their exceptions and report them, so none leaves a command.
CustomerDetailsValues CCustomerManager::CurrentValues() const { return CustomerDetailsOf(m_rs); }

// Copies the values into the dialog and back into v, so fields without a control keep what the
// caller passed. With existing false, custSeq is ignored and -1 is stored under, with no earlier
// values to compare.
bool CCustomerManager::EditDetails(bool existing, long type, CustomerDetailsValues v, long custSeq) {
    // Taken before the dialog changes v; for an existing row the store compares against it to
    // detect another user's change.
    const CustomerDetailsValues listed = v;
    CCustomerDetails dlg(m_strType, existing, this);
    for (int i = 0; i < 4; ++i) dlg.m_strAddress[i] = v.address[i];
    dlg.m_strID = v.id;
    dlg.m_strName = v.name;
    dlg.m_strCompany = v.company;
    // A new entry without a country keeps the one the dialog starts with; an existing row shows
    // its own, even when empty.
    if (existing || !v.country.IsEmpty()) dlg.m_strCountry = v.country;
    dlg.m_strCounty = v.county;
    dlg.m_strPostCode = v.postCode;
    dlg.m_strPhone = v.tel;
    dlg.m_strFax = v.fax;
    dlg.m_strEmail = v.email;
    dlg.m_strVat = v.vat;
    dlg.m_strCode = v.code;
    dlg.m_strNotes = v.notes;
    dlg.m_bWholesale = v.wholesale ? 1 : 0;
    dlg.m_bIncludeInMailings = v.mailings ? 1 : 0;
    if (existing) dlg.m_strCustomerId.Format("%ld", custSeq);
    if (dlg.DoModal() != IDOK) return false;
    for (int i = 0; i < 4; ++i) v.address[i] = dlg.m_strAddress[i];
    v.id = dlg.m_strID;
    v.name = dlg.m_strName;
    v.company = dlg.m_strCompany;
    v.country = dlg.m_strCountry;
    v.county = dlg.m_strCounty;
    v.postCode = dlg.m_strPostCode;
    v.tel = dlg.m_strPhone;
    v.fax = dlg.m_strFax;
    v.email = dlg.m_strEmail;
    v.vat = dlg.m_strVat;
    v.code = dlg.m_strCode;
    v.notes = dlg.m_strNotes;
    v.wholesale = dlg.m_bWholesale != 0;
    v.mailings = dlg.m_bIncludeInMailings != 0;
    switch (StoreCustomerDetails(m_conn, type, v, existing ? custSeq : -1, existing ? &listed : nullptr)) {
    case CustomerStoreResult::Stored: return true;
    case CustomerStoreResult::IdTaken: AfxMessageBox(TVLO_CUSTOMER_ID_TAKEN, MB_OK); break;
    // The callers return at once on false, so the list has to be refreshed here for the user to
    // see the other change.
    case CustomerStoreResult::ChangedElsewhere: {
        CString text;
        text.Format("Your changes can't be saved. Someone else has changed the %s.", m_strType.GetString());
        AfxMessageBox(text, MB_OK);
        // The row as it is now.
        m_rs.Requery();
        FillList(false);
        break;
    }
    case CustomerStoreResult::Failed: break;
    }
    return false;
}

void CCustomerManager::OnNew() {
    try {
        g_nErrorCode = -21010;
        // A new supplier is stored as type 2 and anything else as type 0, whichever address type
        // is being listed.
        if (!EditDetails(false, IsSupplier() ? 2 : 0, CustomerDetailsValues(), -1)) return;
        m_rs.Requery();
        FillList(false);
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomerManager::OnCopy() {
    try {
        g_nErrorCode = -21011;
        if (!PositionOnSelected()) return;
        CustomerDetailsValues v = CurrentValues();
        // The copy starts without an ID because the store rejects one already in use; the type is
        // taken from the source row.
        v.id.Empty();
        if (!EditDetails(false, m_rs.m_nType, v, -1)) return;
        m_rs.Requery();
        FillList(false);
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomerManager::OnViewDetails() {
    try {
        g_nErrorCode = -21012;
        if (!PositionOnSelected()) return;
        const long custSeq = m_rs.m_nCustSeq;
        const int row = GetSelectedIndex();
        const CustomerDetailsValues v = CurrentValues();
        if (!EditDetails(true, m_rs.m_nType, v, custSeq)) return;
        m_rs.Requery();
        // Requery moves the recordset off the edited row, so it is positioned again before
        // m_bWholesale and RowTexts are read.
        if (!PositionOnSelected()) return;
        // A row that no longer meets the wholesale-only filter leaves the list without a full
        // refill.
        if (m_settings.m_bWholesaleOnly && !m_rs.m_bWholesale) {
            m_list.DeleteItem(row);
            UpdateStatusText();
            UpdateButtons();
            return;
        }
        auto* item = reinterpret_cast<CCustomerListItem*>(m_list.GetItemData(row));
        if (!item) return;
        std::vector<CString> texts = RowTexts();
        // The item's texts and the visible cells are updated together, because SortRows rebuilds
        // the rows from the items. Refreshing one row also leaves the other ticks alone.
        for (size_t c = 0; c < item->texts.size(); ++c) {
            item->texts[c] = texts[c];
            m_list.SetItemText(row, static_cast<int>(c), texts[c]);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomerManager::OnDelete() {
    try {
        g_nErrorCode = -21013;
        // The first selected row decides the direction for the whole run, while the ticks decide
        // which rows are handled. If its state is 1, the ticked rows are reinstated; with no
        // selection they are removed.
        const int selected = GetSelectedIndex();
        auto* current = selected >= 0 ? reinterpret_cast<CCustomerListItem*>(m_list.GetItemData(selected)) : nullptr;
        const bool undelete = current && current->state != 0;
        CString question;
        question.Format("Are you sure you want to %s the selected %ss?", undelete ? "reinstate" : "remove",
                        m_strType.GetString());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        CWaitCursor wait;
        bool tell = true;
        for (int i = 0; i < m_list.GetItemCount(); ++i) {
            if (!m_list.GetCheck(i)) continue;
            auto* item = reinterpret_cast<CCustomerListItem*>(m_list.GetItemData(i));
            if (!item) continue;
            if (undelete) {
                UndeleteCustomerRow(m_conn, item->custSeq);
                continue;
            }
            // Only a refusal because of orders is announced. After a No the loop still tries the
            // remaining rows, but silently.
            if (DeleteCustomerRow(m_conn, item->custSeq) != CustomerDeleteResult::Referenced || !tell) continue;
            CString text;
            const CString& id = item->texts[0];
            const char* type = m_strType.GetString();
            if (!id.IsEmpty())
                text.Format(
                    "%s can not be removed because orders still reference the %s.\n\nDo you still want to be "
                    "told about %ss that can't be removed?",
                    id.GetString(), type, type);
            else
                text.Format(
                    "%s can not be removed because orders still reference the %s\n\nDo you still want to be "
                    "told about %ss that can't be removed?",
                    type, type, type);
            const int answer = AfxMessageBox(text, MB_YESNOCANCEL);
            // Cancel ends the loop only: rows already removed stay removed, and the reload below
            // still runs.
            if (answer == IDCANCEL) break;
            if (answer == IDNO) tell = false;
        }
        Sleep(750);
        m_rs.Requery();
        FillList(false);
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomerManager::OnShowOrders() {
    try {
        g_nErrorCode = -21014;
        const int selected = GetSelectedIndex();
        if (selected < 0) return;
        // The condition is plain SQL text without parameters, so the ID must be quoted here.
        // Orders are matched by buyer ID on either side, not by nCustSeq.
        const CString id = m_conn.m_database.QuoteText(m_list.GetItemText(selected, 0));
        const CString condition = "([Invoice].[sBuyerID] = " + id + " OR [Delivery].[sBuyerID] = " + id + ")";
        CSelectedOrders orders("", condition, &m_conn.m_database, false, this);
        orders.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
