// COrderLinesPage in new-order mode, the lines step of the add-order wizard:
// the new order's invoice number, full payment requested, and leaving the step.
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/NextId.h"
#include "orders/ui/OrderLinesPage.h"
#include "orders/ui/OrderLinesResources.h"

namespace {
// Keeps the new order's invoice number in m_lines.m_strInvoiceNumber, from the registry through
// the id allocator and back to the registry. OnWizardNext is the gate: it returns 0 to leave the
// step and -1 to stay. It stores the number once no order uses it; a number in use can be
// replaced, and the next press of Next checks again.
const char* kLastDetails = "\\LastOrderLineDetails";

bool SeparateOfflineNumbers() {
    return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "NativeUseDifferentInvoiceNumbers", false);
}
}  // namespace

void COrderLinesPage::ReadNewInvoiceNumber() {
    CRegistryKey reg;
    CString& invoice = m_lines.m_strInvoiceNumber;
    invoice = reg.ReadString(REG_PRODUCT_TVLO, kLastDetails, "LastInvoiceNumberUsed", "00000001");
    // The number just read is the default here, so the offline sequence starts from it until it
    // has a value of its own. With neither stored, the result is 00000001.
    if (SeparateOfflineNumbers())
        invoice = reg.ReadString(REG_PRODUCT_TVLO, kLastDetails, "LastOfflineInvoiceNumberUsed", invoice);
}

void COrderLinesPage::AllocateNewInvoiceNumber(bool handOut) {
    CString start = m_lines.m_strInvoiceNumber;
    // Shown only: the site's company counter is read, not moved, so Cancel leaves the site as it was.
    if (!handOut && m_bCentralisedIds) {
        CString stored;
        bool found = false;
        // A failed query, no row or an empty value leaves the page's own number as the starting
        // point.
        if (QueryBound(m_pShared->m_connection, "SELECT sInvoiceID FROM TCompany", {}, stored, &found, TRUE) && found &&
            !stored.IsEmpty())
            start = stored;
    }
    const CString next = AllocateNextId(&m_pShared->m_connection, start, true, handOut && m_bCentralisedIds,
                                        m_pShared->m_strDatabaseLocation, false);
    // An empty result means no number was allocated, and the page keeps the one it had.
    if (!next.IsEmpty()) m_lines.m_strInvoiceNumber = next;
}

void COrderLinesPage::StoreNewInvoiceNumber() {
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, kLastDetails,
                               SeparateOfflineNumbers() ? "LastOfflineInvoiceNumberUsed" : "LastInvoiceNumberUsed",
                               m_lines.m_strInvoiceNumber);
}

void COrderLinesPage::RequestFullPayment() {
    SetDlgItemText(IDC_OL_PAY, "Full Payment requested");
    m_lines.m_totals.m_bFullPaymentRequested = true;
    m_lines.m_totals.SetOutstanding();
    m_bMarkedPaid = true;
    ShowData();
    UpdateControls();
}

LRESULT COrderLinesPage::OnWizardNext() {
    if (!UpdateData(TRUE)) return -1;
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, kLastDetails, "LastPaymentType", m_lines.m_strPaymentMethod);
    // The add-item dialog opens at once, but the step is not left even if an item is added; Next
    // must be pressed again.
    if (m_lines.m_totals.m_nItemCount < 1) {
        AfxMessageBox("You must add at least 1 item to the order", MB_OK);
        OnAddItem();
        return -1;
    }
    const CString& invoice = m_lines.m_strInvoiceNumber;
    // The number counts as used if an order has it as invoice number or as sales number; -1 stands
    // for no such order.
    const long used = QueryBoundLong(m_pShared->m_connection,
                                     "SELECT nOrderSeq FROM TOrder WHERE sInvoiceNumber = ? OR sSalesNum = ?",
                                     {BoundText(invoice), BoundText(invoice)});
    if (used == -1) {
        StoreNewInvoiceNumber();
        TakeControls();
        return 0;
    }
    if (AfxMessageBox("The invoice number is currently being used. Do you want to use the next available sequential "
                      "invoice number?",
                      MB_YESNO) == IDYES) {
        AllocateNewInvoiceNumber(true);
        ShowData();
    }
    return -1;
}
