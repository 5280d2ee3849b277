// The "Customer" page of the order details sheet: the order's invoice and
// delivery customers, their addresses on the clipboard and the order's four
// e-mail sent flags; in new-order mode the customers of a new order, found
// among the existing ones.
#include "orders/ui/OrderCustomerPage.h"

#include <cstdlib>

#include "commands/ProduceReport.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "email/EmailFlagNames.h"
#include "email/EmailTemplateStore.h"
#include "email/OrderEmail.h"
#include "email/ui/OrderEmailWindows.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/CustomerManager.h"
#include "orders/ui/OrderDetailsResources.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderMemoPage.h"
#include "platform/ui/ComboBox.h"

namespace {
// Shows and saves the invoice and delivery customers of an order, or collects them for a new one.
// For an existing order, LoadCustomers keeps the row it read in m_loaded, and SaveCustomers runs
// the same query again and refuses the save if anything differs. For a new order the fields come
// from a source order, a customer search or typing, and OnWizardNext checks them; nothing is
// written to the database here. Both customers share one field numbering, used alike for the
// controls, the columns and m_strField. Sending an e-mail can change the order's flags, so they
// are refreshed afterwards.
const int kFieldIds[2][TVLO_CUSTOMER_FIELD_COUNT] = {
    {IDC_INV_BUYER_ID, IDC_INV_NAME, IDC_INV_COMPANY, IDC_INV_ADDRESS1, IDC_INV_ADDRESS2, IDC_INV_ADDRESS3,
     IDC_INV_ADDRESS4, IDC_INV_COUNTY, IDC_INV_POSTCODE, IDC_INV_COUNTRY, IDC_INV_PHONE, IDC_INV_FAX, IDC_INV_VAT,
     IDC_INV_EMAIL},
    {IDC_DEL_BUYER_ID, IDC_DEL_NAME, IDC_DEL_COMPANY, IDC_DEL_ADDRESS1, IDC_DEL_ADDRESS2, IDC_DEL_ADDRESS3,
     IDC_DEL_ADDRESS4, IDC_DEL_COUNTY, IDC_DEL_POSTCODE, IDC_DEL_COUNTRY, IDC_DEL_PHONE, IDC_DEL_FAX, IDC_DEL_VAT,
     IDC_DEL_EMAIL},
};
// The order must match kFieldIds, because one index selects both the control and the column. Other
// code uses fixed positions: 0 is the buyer ID, 9 the country, 12 the VAT number and 13 the e-mail
// address.
const char* const kColumns[TVLO_CUSTOMER_FIELD_COUNT] = {
    "sBuyerID", "sName",     "sCompany", "sAddress1", "sAddress2", "sAddress3",  "sAddress4",
    "sCounty",  "sPostCode", "sCountry", "sTel",      "sFax",      "sVATNumber", "sEmail"};
// These follow the order of the check boxes; the UPDATE in SaveCustomers names the same four
// columns in the same order.
const char* const kFlagColumns[4] = {"bEmailSent", "bEmailFeedback", "bEmailExtra1", "bEmailExtra2"};
const char* kLastCustomer = "\\LastOrderCustomer";
const char* kFormatAddress = "\\Format Address";

// The order's sales number, its customers' keys (empty without the row), flags, then both customers' columns.
CString LoadSql() {
    CString sql = "SELECT TOrder.sSalesNum, Invoice.nCustSeq, Delivery.nCustSeq";
    for (const char* flag : kFlagColumns) sql += CString(", TOrder.") + flag;
    for (const char* alias : {"Invoice", "Delivery"})
        for (const char* column : kColumns) sql += CString(", ") + alias + "." + column;
    // LEFT JOINs keep the order's row when a customer is missing, so the sales number and flags
    // still load. The missing key then reads as 0 through atol.
    return sql +
           " FROM (TOrder LEFT JOIN TCustomer AS Invoice ON TOrder.nInvoiceSeq = Invoice.nCustSeq) LEFT JOIN "
           "TCustomer AS Delivery ON TOrder.nDeliverySeq = Delivery.nCustSeq WHERE TOrder.nOrderSeq = ?";
}
// One sales number, two keys and four flags come first, at 0 to 6. With 14 fields the invoice
// columns are 7 to 20 and the delivery ones 21 to 34, 35 in all; the delivery country is 7 + 14 +
// 9 = 30. A column added to LoadSql before the customers must be counted here.
constexpr int kFirstCustomerColumn = 7;

const int kNewOrderControls[] = {IDC_DELIVERY_SAME_AS_INVOICE, IDC_COPY_INVOICE_TO_DELIVERY, IDC_INV_SEARCH_LABEL,
                                 IDC_INV_SEARCH_TEXT,          IDC_FIND_INVOICE_CUSTOMER,    IDC_DEL_SEARCH_LABEL,
                                 IDC_DEL_SEARCH_TEXT,          IDC_FIND_DELIVERY_CUSTOMER};
}  // namespace

// A new order starts with the delivery customer the same as the invoice one; an existing order
// does not use that mode.
COrderCustomerPage::COrderCustomerPage(COrderDetailsShared* shared, bool newOrder)
    : COrderDetailsPage(IDD_ORDER_CUSTOMER_PAGE, shared, POSITION),
      m_bNewOrder(newOrder),
      m_bDeliverySame(newOrder ? 1 : 0) {
    CRegistryKey reg;
    // The last country used is only a starting value: loading or copying an invoice customer
    // replaces it.
    m_strField[INVOICE][9] = reg.ReadString(REG_PRODUCT_TVLO, kLastCustomer, "Country", "United Kingdom");
    m_nTemplate[INVOICE] = reg.ReadInt(REG_PRODUCT_TVLO, kLastCustomer, "InvoiceCustomerEmailTemplate", 0);
    m_nTemplate[DELIVERY] = reg.ReadInt(REG_PRODUCT_TVLO, kLastCustomer, "DeliveryCustomerEmailTemplate", 0);
    SetOrderDetailChanged(ORDER_CUSTOMER_CHANGED, false);
}

void COrderCustomerPage::DoDataExchange(CDataExchange* dx) {
    COrderDetailsPage::DoDataExchange(dx);
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < TVLO_CUSTOMER_FIELD_COUNT; ++f) DDX_Text(dx, kFieldIds[c][f], m_strField[c][f]);
    // The four boxes and their four name controls each need consecutive IDs.
    for (int k = 0; k < 4; ++k) {
        DDX_Check(dx, IDC_EMAIL_FLAG1 + k, m_bEmailFlag[k]);
        DDX_Text(dx, IDC_EMAIL_FLAG1_NAME + k, m_strFlagName[k]);
    }
    DDX_Check(dx, IDC_DELIVERY_SAME_AS_INVOICE, m_bDeliverySame);
    DDX_Text(dx, IDC_INV_SEARCH_TEXT, m_strSearch[INVOICE]);
    DDX_Text(dx, IDC_DEL_SEARCH_TEXT, m_strSearch[DELIVERY]);
    // Without template names the combo boxes are never filled. Reading them would turn the
    // remembered indexes into -1, which WriteSettings would then store.
    if (m_pShared->m_pEmailTemplateNames) {
        DDX_CBIndex(dx, IDC_INVOICE_EMAIL_TEMPLATE, m_nTemplate[INVOICE]);
        DDX_CBIndex(dx, IDC_DELIVERY_EMAIL_TEMPLATE, m_nTemplate[DELIVERY]);
    }
}

BOOL COrderCustomerPage::OnInitDialog() {
    COrderDetailsPage::OnInitDialog();
    GetEmailFlagNames(m_strFlagName[0], m_strFlagName[1], m_strFlagName[2], m_strFlagName[3]);
    // Names are added in list order because SendEmail uses the combo's index directly in the
    // template store. A remembered index outside the list becomes 0, or -1 for an empty list: 7
    // with three names selects the first.
    if (const CStringArray* names = m_pShared->m_pEmailTemplateNames) {
        for (int id : {IDC_INVOICE_EMAIL_TEMPLATE, IDC_DELIVERY_EMAIL_TEMPLATE}) {
            auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
            for (int t = 0; t < names->GetSize(); ++t) combo->AddString((*names)[t]);
        }
        // A stored index past the list selects nothing rather than a wrong template.
        for (int& index : m_nTemplate)
            if (index < 0 || index >= names->GetSize()) index = names->GetSize() > 0 ? 0 : -1;
    }
    // In new-order mode a positive nOrderSeq is the order to copy the customers from; otherwise
    // the page starts blank apart from the country.
    if (!m_bNewOrder) LoadCustomers();
    else if (m_pShared->m_nOrderSeq > 0) CopySourceCustomers();
    OnSetActive();
    ShowData();
    return TRUE;
}

void COrderCustomerPage::ShowData() { ShowControls(); }

BOOL COrderCustomerPage::OnSetActive() {
    BOOL result = COrderDetailsPage::OnSetActive();
    if (m_bNewOrder)
        if (CWnd* sheet = GetParent()) sheet->SendMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
    return result;
}

void COrderCustomerPage::LoadCustomers() {
    // The column count is checked along with the read, since the fields are addressed by fixed
    // positions.
    CStringArray row;
    const bool found =
        ReadOrderRow(m_pShared->m_connection, LoadSql(), {CDBValue::FromLong(m_pShared->m_nOrderSeq)}, row) &&
        row.GetSize() == kFirstCustomerColumn + 2 * TVLO_CUSTOMER_FIELD_COUNT;
    // Emptied first, so a failed read leaves no earlier row to compare against; RefreshEmailFlags
    // does nothing while it is empty.
    m_loaded.RemoveAll();
    if (found) {
        m_loaded.Copy(row);
        m_strSalesNumber = row[0];
        m_nCustSeq[INVOICE] = atol(row[1]);
        m_nCustSeq[DELIVERY] = atol(row[2]);
        for (int k = 0; k < 4; ++k) m_bEmailFlag[k] = atol(row[3 + k]) != 0 ? 1 : 0;
        // A customer without a key is skipped and its fields keep what they had. This order relies
        // on INVOICE being 0 and DELIVERY 1, as in the SELECT.
        for (int c = 0; c < 2; ++c)
            for (int f = 0; f < TVLO_CUSTOMER_FIELD_COUNT && m_nCustSeq[c] > 0; ++f)
                m_strField[c][f] = row[kFirstCustomerColumn + c * TVLO_CUSTOMER_FIELD_COUNT + f];
    }
    ShowData();
    SetSheetCaption(m_strSalesNumber);
}

void COrderCustomerPage::CopySourceCustomers() {
    CStringArray row;
    if (!ReadOrderRow(m_pShared->m_connection, LoadSql(), {CDBValue::FromLong(m_pShared->m_nOrderSeq)}, row) ||
        row.GetSize() != kFirstCustomerColumn + 2 * TVLO_CUSTOMER_FIELD_COUNT)
        return;
    // The keys decide only what is copied and are not kept in m_nCustSeq, so the new order is not
    // tied to the source's customer rows.
    const long seq[2] = {atol(row[1]), atol(row[2])};
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < TVLO_CUSTOMER_FIELD_COUNT && seq[c] > 0; ++f)
            m_strField[c][f] = row[kFirstCustomerColumn + c * TVLO_CUSTOMER_FIELD_COUNT + f];
    // A delivery customer of its own is kept apart from the invoice one.
    if (seq[DELIVERY] > 0 && seq[DELIVERY] != seq[INVOICE]) m_bDeliverySame = 0;
}

void COrderCustomerPage::ApplyReadOnly(bool readOnly) {
    // A new order is always editable.
    readOnly = readOnly && !m_bNewOrder;
    // While the box is ticked the delivery fields are read-only, because OnWizardNext overwrites
    // them with the invoice ones.
    const bool same = m_bNewOrder && m_bDeliverySame;
    for (int c = 0; c < 2; ++c)
        for (int id : kFieldIds[c])
            if (CWnd* edit = GetDlgItem(id))
                edit->SendMessage(EM_SETREADONLY, readOnly || (c == DELIVERY && same) ? TRUE : FALSE);
    for (int id : kNewOrderControls)
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_bNewOrder ? SW_SHOW : SW_HIDE);
    // The delivery side's own copy and search controls are disabled too, as their result would be
    // overwritten in the same way.
    for (int id : {IDC_COPY_INVOICE_TO_DELIVERY, IDC_DEL_SEARCH_TEXT, IDC_FIND_DELIVERY_CUSTOMER})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!same);
    for (int id : {IDC_EDIT_ORDER_DETAILS, IDC_EMAIL_FLAGS_LABEL})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_bNewOrder ? SW_HIDE : SW_SHOW);
    for (int k = 0; k < 4; ++k) {
        for (int id : {IDC_EMAIL_FLAG1 + k, IDC_EMAIL_FLAG1_NAME + k})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_bNewOrder ? SW_HIDE : SW_SHOW);
        if (CWnd* box = GetDlgItem(IDC_EMAIL_FLAG1 + k)) box->EnableWindow(!readOnly);
    }
    // Without a main window there are no templates to send with.
    const bool email = !m_bNewOrder && m_pShared->m_pEmailTemplateNames;
    for (int id :
         {IDC_SEND_INVOICE_EMAIL, IDC_SEND_DELIVERY_EMAIL, IDC_INVOICE_EMAIL_TEMPLATE, IDC_DELIVERY_EMAIL_TEMPLATE})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(email);
}

void COrderCustomerPage::OnCopyInvoiceToDelivery() {
    // Brings the text typed so far into m_strField; otherwise the copy would use old values and
    // ShowData would put them back over the typing.
    if (!UpdateData(TRUE)) return;
    for (int f = 0; f < TVLO_CUSTOMER_FIELD_COUNT; ++f) m_strField[DELIVERY][f] = m_strField[INVOICE][f];
    ShowData();
}

void COrderCustomerPage::OnFindCustomer(int customer) {
    if (!UpdateData(TRUE)) return;
    bool taken = false;
    try {
        g_nErrorCode = -5112;
        CDatabaseConnection& conn = m_pShared->m_connection;
        CTVLOAddress rows(&conn.m_database);
        // The user's text travels as a parameter, and the same pattern is tried on three columns.
        // The ESCAPE '!' in the filter has to agree with the character ContainsLikePattern escapes
        // wildcards with.
        const CDBValue pattern = CDBValue::FromText(ContainsLikePattern(m_strSearch[customer]));
        rows.m_strFilter =
            "nType = ? AND (sBuyerID LIKE ? ESCAPE '!' OR sCompany LIKE ? ESCAPE '!' OR sName LIKE ? ESCAPE '!')";
        // Parameters are bound by position: the type first, then the pattern three times. The
        // customer index doubles as the nType value searched for.
        rows.m_params = {CDBValue::FromLong(customer), pattern, pattern, pattern};
        // True is compared as 1 in MySQL mode and -1 otherwise. The condition is added last, so
        // its parameter goes last as well.
        if (CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", "CustomerWholesaleOnly", false)) {
            rows.m_strFilter += " AND bWholesale = ?";
            rows.m_params.push_back(CDBValue::FromLong(IsMySqlMode() ? 1 : -1));
        }
        // Being at both BOF and EOF means no rows. Otherwise one step forward shows whether there
        // is a second row, and MoveFirst undoes the step so that a single match can be used
        // directly.
        if (rows.Open() && !(rows.IsBOF() && rows.IsEOF())) {
            rows.MoveNext();
            const bool several = !rows.IsEOF();
            rows.MoveFirst();
            taken = true;
            if (several) {
                // With several matches the manager runs in select mode over this same recordset
                // and leaves it on the chosen row, so the values below are read the same way in
                // both cases. Its type argument is 1 for invoice and 2 for delivery, one more than
                // the stored type.
                CCustomerManager manager(customer == INVOICE ? 1 : 2, "Customer", rows, conn, false, this);
                taken = manager.DoModal() == IDOK && !rows.IsEOF();
            }
            if (taken) {
                // This list must stay in the order of kColumns, as it is copied by index.
                const CString values[TVLO_CUSTOMER_FIELD_COUNT] = {
                    rows.m_sBuyerID,  rows.m_sName,     rows.m_sCompany,   rows.m_sAddress1, rows.m_sAddress2,
                    rows.m_sAddress3, rows.m_sAddress4, rows.m_sCounty,    rows.m_sPostCode, rows.m_sCountry,
                    rows.m_sTel,      rows.m_sFax,      rows.m_sVATNumber, rows.m_sEmail};
                for (int f = 0; f < TVLO_CUSTOMER_FIELD_COUNT; ++f) m_strField[customer][f] = values[f];
                m_strWholesale[customer] = rows.m_bWholesale ? "Y" : "";
                m_strMailings[customer] = rows.m_bIncMailings ? "Y" : "";
            }
        }
    } catch (CException* e) {
        // The exception is caught by pointer, so the handler has to release it.
        e->Delete();
        taken = false;
    } catch (...) {
        ReportCurrentException();
        return;
    }
    if (!taken) {
        ShowAssistantMessage("There are no matching customers found");
        return;
    }
    ShowData();
}

// Returning -1 keeps the wizard on this page and 0 lets it move on. Each refusal puts the focus on
// the field to fill in.
LRESULT COrderCustomerPage::OnWizardNext() {
    if (!UpdateData(TRUE)) return -1;
    if (m_strField[INVOICE][0].IsEmpty()) {
        AfxMessageBox("You must enter an invoice Buyer ID (you can use the Company or Person's name)");
        GetDlgItem(IDC_INV_BUYER_ID)->SetFocus();
        return -1;
    }
    // The delivery ID is required only when that customer is entered separately; otherwise it is
    // about to be copied from the invoice side.
    if (!m_bDeliverySame && m_strField[DELIVERY][0].IsEmpty()) {
        AfxMessageBox("You must enter a delivery Buyer ID (you can use the Company or Person's name)");
        GetDlgItem(IDC_DEL_BUYER_ID)->SetFocus();
        return -1;
    }
    if (m_bDeliverySame) {
        // Makes the delivery fields complete in their own right, so a reader of m_strField need
        // not look at the box.
        for (int f = 0; f < TVLO_CUSTOMER_FIELD_COUNT; ++f) m_strField[DELIVERY][f] = m_strField[INVOICE][f];
        ShowData();
        WriteSettings();
    }
    return 0;
}

void COrderCustomerPage::WriteSettings() {
    CRegistryKey reg;
    // The constructor reads these three values back the next time a page is created; index 9 is
    // the country.
    reg.WriteString(REG_PRODUCT_TVLO, kLastCustomer, "Country", m_strField[INVOICE][9]);
    reg.WriteInt(REG_PRODUCT_TVLO, kLastCustomer, "InvoiceCustomerEmailTemplate", m_nTemplate[INVOICE]);
    reg.WriteInt(REG_PRODUCT_TVLO, kLastCustomer, "DeliveryCustomerEmailTemplate", m_nTemplate[DELIVERY]);
}

BOOL COrderCustomerPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    const bool field = id >= IDC_INV_NAME && id <= IDC_DEL_FAX;
    // Edit controls also send EN_CHANGE when the program sets their text. m_bShowing keeps the
    // page's own filling from marking the order as changed.
    if ((code == EN_CHANGE && field && !m_bShowing) ||
        (code == BN_CLICKED && id >= IDC_EMAIL_FLAG1 && id < IDC_EMAIL_FLAG1 + 4)) {
        SetOrderDetailChanged(ORDER_CUSTOMER_CHANGED);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DELIVERY_SAME_AS_INVOICE) {
        // The box must be read before ApplyReadOnly, which decides from m_bDeliverySame what to
        // lock.
        if (UpdateData(TRUE)) ApplyReadOnly(!(IsUnlocked() || m_bNewOrder));
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_COPY_INVOICE_TO_DELIVERY) {
        OnCopyInvoiceToDelivery();
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_FIND_INVOICE_CUSTOMER || id == IDC_FIND_DELIVERY_CUSTOMER)) {
        OnFindCustomer(id == IDC_FIND_INVOICE_CUSTOMER ? INVOICE : DELIVERY);
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_COPY_INVOICE_ADDRESS || id == IDC_COPY_DELIVERY_ADDRESS)) {
        OnCopyAddress(id == IDC_COPY_INVOICE_ADDRESS ? INVOICE : DELIVERY);
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_SEND_INVOICE_EMAIL || id == IDC_SEND_DELIVERY_EMAIL)) {
        SendEmail(id == IDC_SEND_INVOICE_EMAIL ? INVOICE : DELIVERY);
        return TRUE;
    }
    return COrderDetailsPage::OnCommand(wParam, lParam);
}

void COrderCustomerPage::SendEmail(int customer) {
    if (!m_pShared->m_pEmailTemplateNames) return;
    CEmailTemplateStore* store = m_pShared->m_pEmailTemplates;
    if (!store) {
        AfxMessageBox("Sending e-mails from the order details is not available yet.", MB_ICONINFORMATION);
        return;
    }
    // Brings in the template chosen in the combo box, which is read from m_nTemplate next.
    if (!UpdateData(TRUE)) return;
    const int index = m_nTemplate[customer];
    // The index came from the list of names, so it is checked again against the store before use;
    // -1 means nothing is selected.
    if (index < 0 || index >= store->m_nTemplateCount) return;
    const CEmailTemplate& t = store->m_Templates[static_cast<size_t>(index)];
    // The earlier setting is kept and put back at the end. Neither the try block nor its handlers
    // return, so both normal and failed runs reach that line.
    const bool quiet = theLog.SetQuiet(true);
    try {
        g_nErrorCode = -5113;
        // A parent of another type gives a null sheet, and the memo steps are then skipped.
        auto* sheet = dynamic_cast<COrderDetailsSheet*>(GetParent());
        COrderMemoPage* memo = sheet ? sheet->GetMemoPage() : nullptr;
        bool memoSaved = false;
        // The question comes up only if the template has one of its memo options set and the memo
        // page holds unsaved edits. Answering No still sends the e-mail.
        if ((t.AddToMemo || t.AddToMemo2) && memo && IsOrderDetailChanged(ORDER_MEMO_CHANGED) &&
            AfxMessageBox("You have made changes to the Memo details.\nDo you want save these changes before sending "
                          "the email?",
                          MB_YESNO) == IDYES) {
            COrderSaveSession& session = m_pShared->m_session;
            // Only the memo is saved here; changes to the customers stay pending until OK. If the
            // save fails its reason is shown, and the e-mail is still sent.
            memoSaved = session.Run([memo](COrderSaveSession&) { return memo->SaveMemo(); });
            if (memoSaved) SetOrderDetailChanged(ORDER_MEMO_CHANGED, false);
            else if (!session.GetReason().IsEmpty()) AfxMessageBox(session.GetReason(), MB_ICONWARNING);
        }
        // The main window's e-mail run over this order alone, on the sheet's connection.
        COrderEmailRun run(*store);
        UseOrderEmailWindows(run, this);
        CReportRequest request;
        request.kind = kReportEmail;
        request.orderIds.Format("%ld", m_pShared->m_nOrderSeq);
        request.email = &run;
        request.templateIndex = index;
        request.connection = &m_pShared->m_connection;
        ProduceReport(request);
        // A memo just saved has no pending edits and is read again outright; otherwise the page
        // itself handles the reload.
        if (memo && memoSaved) memo->LoadMemo();
        else if (memo) memo->ReloadIfLoaded();
        RefreshEmailFlags();
    } catch (CException* e) {
        const CString text = e->GetErrorText();
        e->Delete();
        ReportErrorText(text);
    } catch (...) {
        ReportCurrentException();
    }
    theLog.SetQuiet(quiet);
}

void COrderCustomerPage::RefreshEmailFlags() {
    CStringArray row;
    // Refreshing needs a complete earlier row to compare with, and a new one of the same size;
    // otherwise the boxes stay as they are.
    if (m_loaded.GetSize() != kFirstCustomerColumn + 2 * TVLO_CUSTOMER_FIELD_COUNT ||
        !ReadOrderRow(m_pShared->m_connection, LoadSql(), {CDBValue::FromLong(m_pShared->m_nOrderSeq)}, row) ||
        row.GetSize() != m_loaded.GetSize())
        return;
    for (int k = 0; k < 4; ++k) {
        const int column = 3 + k;
        // A box the user has not changed takes the database's flag. For example, loaded 0, box
        // clear and database -1 ticks the box, while a box the user ticked or cleared keeps the
        // user's choice.
        if (m_bEmailFlag[k] == (atol(m_loaded[column]) != 0 ? 1 : 0)) m_bEmailFlag[k] = atol(row[column]) != 0 ? 1 : 0;
        // The flags become the new basis for comparison; without this the next SaveCustomers would
        // be refused because of the e-mail's own flag change. The address columns are left as
        // loaded, so another program's edit to them is still noticed.
        m_loaded[column] = row[column];
    }
    ShowData();
}

CString COrderCustomerPage::FormatAddress(int customer, bool includeAll, bool skipEmpty) const {
    // Buyer ID to Country, then Phone, Fax, Email and TAX/VAT No.
    static const int kOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12};
    CString text;
    // Ten lines end at the country; fourteen add phone, fax, e-mail and VAT number. Each line
    // written ends with a line break, the last one too.
    for (int i = 0; i < (includeAll ? 14 : 10); ++i) {
        const CString& value = m_strField[customer][kOrder[i]];
        if (skipEmpty && value.IsEmpty()) continue;
        text += value + "\r\n";
    }
    return text;
}

void COrderCustomerPage::OnCopyAddress(int customer) {
    // The copied text includes edits that have not been saved yet.
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    const bool skipEmpty = reg.ReadBool(REG_PRODUCT_TVLO, kFormatAddress, "Include CR customer details", true);
    const bool includeAll = reg.ReadBool(REG_PRODUCT_TVLO, kFormatAddress, "Include all customer details", true);
    CopyTextToClipboard(FormatAddress(customer, includeAll, skipEmpty));
}

bool COrderCustomerPage::SaveCustomers() {
    COrderSaveSession* session = BeginSave();
    if (!session) return false;
    const CDBValue key = CDBValue::FromLong(m_pShared->m_nOrderSeq);
    // Whatever another program changed since loading (the rows' keys, flags or addresses) refuses the save.
    if (!session->StoredValuesUnchanged(LoadSql(), {key}, m_loaded)) return false;
    for (int c = 0; c < 2; ++c) {
        // An order without its customer row has nothing to write into.
        if (m_nCustSeq[c] <= 0) continue;
        // Both sides may point to the same TCustomer row. It is then written once, in the invoice
        // pass, and the delivery pass is skipped so that it can't overwrite the merged result.
        const bool shared = m_nCustSeq[DELIVERY] == m_nCustSeq[INVOICE];
        if (c == DELIVERY && shared) continue;
        CString sql = "UPDATE TCustomer SET ";
        CDBParams values;
        for (int f = 0; f < TVLO_CUSTOMER_FIELD_COUNT; ++f) {
            sql += CString(f ? ", " : "") + kColumns[f] + " = ?";
            // One row for both customers: a field edited on the delivery side is kept, else the invoice side's.
            const bool deliveryEdited =
                shared && m_strField[DELIVERY][f] != m_loaded[kFirstCustomerColumn + TVLO_CUSTOMER_FIELD_COUNT + f];
            // With a shared row loaded as "Leeds", changing only the invoice town to "Hull" writes
            // "Hull"; changing the delivery one to "York" writes "York", even if the invoice side
            // was edited as well.
            values.push_back(CDBValue::FromText(m_strField[deliveryEdited ? DELIVERY : c][f].str()));
        }
        // The key is pushed last because its placeholder follows the SET list.
        values.push_back(CDBValue::FromLong(m_nCustSeq[c]));
        if (!session->Execute(sql + " WHERE nCustSeq = ?", values)) return false;
    }
    CDBParams flags;
    // A ticked box is the database's true value.
    for (int k = 0; k < 4; ++k) flags.push_back(CDBValue::FromLong(m_bEmailFlag[k] ? (IsMySqlMode() ? 1 : -1) : 0));
    flags.push_back(key);
    return session->Execute(
        "UPDATE TOrder SET bEmailSent = ?, bEmailFeedback = ?, bEmailExtra1 = ?, bEmailExtra2 = ? "
        "WHERE nOrderSeq = ?",
        flags);
}

void COrderCustomerPage::OnOK() {
    m_bSaveSucceeded = true;
    // If the controls can't be read, the page stops here: no save, no settings and no base OnOK. A
    // failed save, in contrast, carries on with both of the last two steps.
    if (m_hWnd && !UpdateData(TRUE)) {
        SaveFailed();
        return;
    }
    // A new order's customers are written by the wizard that owns the page.
    if (!m_bNewOrder && IsOrderDetailChanged(ORDER_CUSTOMER_CHANGED) && !SaveCustomers()) SaveFailed();
    WriteSettings();
    CPropertyPage::OnOK();
}
