// The customer details dialog of the customer and supplier manager: one
// customer's fields, the check that a new ID is free, the address or the ID on
// the clipboard.
#include "orders/ui/CustomerDetailsDlg.h"

#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "orders/ui/CharacterLimits.h"
#include "orders/ui/OrderDetailsResources.h"

namespace {
// Edits one customer's fields and closes with OK only when the ID is filled in and, for a new
// customer, not yet used in TCustomer. DoDataExchange moves the values between members and
// controls, so OnOK and OnCopyAddress call UpdateData(TRUE) before they use the members. The
// registry supplies the starting country, which OnOK writes back, and the two options that shape
// the copied address.
const char* kLastCustomer = "\\LastOrderCustomer";
const char* kFormatAddress = "\\Format Address";

}  // namespace

BEGIN_MESSAGE_MAP(CCustomerDetails, CDialogBase)
ON_BN_CLICKED(IDC_CUSTOMER_COPY_ADDRESS, OnCopyAddress)
ON_BN_CLICKED(IDC_CUSTOMER_ID_TEXT, OnCopyId)
END_MESSAGE_MAP()

CCustomerDetails::CCustomerDetails(const char* kind, bool existing, CWnd* parent)
    : CDialogBase(IDD_CUSTOMER_DETAILS, parent, 1, 0, 0), m_strKind(kind), m_bExisting(existing) {
    RegisterOrderDetailsResources();
    // The country from the last OK serves as the starting value, with "United Kingdom" when none
    // is stored.
    m_strCountry = CRegistryKey().ReadString(REG_PRODUCT_TVLO, kLastCustomer, "Country", "United Kingdom");
}

void CCustomerDetails::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    // One row ties a control to its member and its length limit. The table is rebuilt on each call
    // because it points to the members of this very object, so it must not be made static.
    struct Field {
        int id;
        CString* value;
        int max;
    } const fields[] = {
        {IDC_INV_BUYER_ID, &m_strID, 50},          {IDC_INV_NAME, &m_strName, 255},
        {IDC_INV_COMPANY, &m_strCompany, 255},     {IDC_INV_ADDRESS1, &m_strAddress[0], 255},
        {IDC_INV_ADDRESS2, &m_strAddress[1], 255}, {IDC_INV_ADDRESS3, &m_strAddress[2], 255},
        {IDC_INV_ADDRESS4, &m_strAddress[3], 255}, {IDC_INV_COUNTY, &m_strCounty, 100},
        {IDC_INV_POSTCODE, &m_strPostCode, 50},    {IDC_INV_COUNTRY, &m_strCountry, 50},
        {IDC_INV_PHONE, &m_strPhone, 100},         {IDC_INV_FAX, &m_strFax, 50},
        {IDC_INV_EMAIL, &m_strEmail, 255},         {IDC_INV_VAT, &m_strVat, 50},
        {IDC_CUSTOMER_CODE, &m_strCode, 50},       {IDC_CUSTOMER_NOTES, &m_strNotes, 10000},
    };
    for (const Field& f : fields) {
        DDX_Text(dx, f.id, *f.value);
        // As in MFC, the check directly follows the exchange of the same control, so that a
        // refusal returns the user to the right box.
        DDV_MaxChars(dx, *f.value, f.max);
    }
    DDX_Check(dx, IDC_CUSTOMER_WHOLESALE, m_bWholesale);
    DDX_Check(dx, IDC_CUSTOMER_MAILINGS, m_bIncludeInMailings);
    DDX_Text(dx, IDC_CUSTOMER_ID_TEXT, m_strCustomerId);
}

BOOL CCustomerDetails::OnInitDialog() {
    CDialogBase::OnInitDialog();
    SetWindowText(m_strKind);
    static const UINT kLayout[][2] = {
        {IDC_INV_BUYER_ID, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_NAME, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_COMPANY, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_ADDRESS1, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_ADDRESS2, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_ADDRESS3, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_ADDRESS4, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_COUNTY, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_POSTCODE, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_COUNTRY, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_PHONE, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_FAX, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_EMAIL, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_INV_VAT, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_CUSTOMER_CODE, ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
        {IDC_CUSTOMER_NOTES_LABEL, ANCHOR_MOVE_X_HALF | ANCHOR_RIGHTWARDS},
        {IDC_CUSTOMER_NOTES, ANCHOR_MOVE_X_HALF | ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS | ANCHOR_STRETCH_DOWN},
        {IDC_CUSTOMER_ID_TEXT, ANCHOR_STRETCH_RIGHT},
        {IDC_CUSTOMER_WHOLESALE, ANCHOR_MOVE_DOWN},
        {IDC_CUSTOMER_MAILINGS, ANCHOR_MOVE_DOWN},
        {IDC_CUSTOMER_FRAME, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
        {IDC_CUSTOMER_COPY_ADDRESS, ANCHOR_MOVE_DOWN},
        {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
        {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    };
    InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
    // The ID of an existing customer cannot be edited, which is why OnOK may skip CheckNewId for
    // it.
    if (m_bExisting)
        if (CWnd* id = GetDlgItem(IDC_INV_BUYER_ID)) id->EnableWindow(FALSE);
    return TRUE;
}

// Returns the text of the refusal, or an empty string when the ID is free. A deleted customer
// still occupies its ID, so the first query ignores the state, and the second reads it only to
// choose the message: state 0 reports an existing buyer, another state a deleted one.
CString CCustomerDetails::CheckNewId() const {
    CDatabaseConnection db;
    const long seq = QueryBoundLong(db, "SELECT nCustSeq FROM TCustomer WHERE sBuyerID = ?", {BoundText(m_strID)});
    if (seq == -1) return CString();
    const long state = QueryBoundLong(db, "SELECT nState FROM TCustomer WHERE nCustSeq = ?", {BoundLong(seq)});
    if (state != 0)
        return "That buyer already exists as a deleted ID. Please use a different name or purge the Customer & "
               "Suppliers.";
    return "That buyer already exists please use a different ID.";
}

void CCustomerDetails::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Written before the ID checks, so the country is remembered even when the ID is then refused
    // and the dialog cancelled.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, kLastCustomer, "Country", m_strCountry);
    if (m_strID.IsEmpty()) {
        CString text;
        text.Format("You must enter an ID for the %s", m_strKind.GetString());
        AfxMessageBox(text, MB_OK);
        return;
    }
    if (!m_bExisting) {
        // The dialog stays open after a refusal, with everything typed still in place, and the
        // next OK checks the ID again.
        const CString refusal = CheckNewId();
        if (!refusal.IsEmpty()) {
            AfxMessageBox(refusal, MB_OK);
            return;
        }
    }
    EndDialog(IDOK);
}

// Puts each part on a line of its own, the last one also ending in a line break. With includeAll
// the ID comes first and the contact details and the two flags come last, 17 parts instead of 9.
// With skipEmpty, the name "Ann", the post code "AB1" and nothing else give two lines; without it
// they give nine, seven of them blank.
CString CCustomerDetails::FormatAddress(bool includeAll, bool skipEmpty) const {
    CStringArray parts;
    if (includeAll) parts.Add(m_strID);
    for (const CString* v : {&m_strName, &m_strCompany, &m_strAddress[0], &m_strAddress[1], &m_strAddress[2],
                             &m_strAddress[3], &m_strCounty, &m_strPostCode, &m_strCountry})
        parts.Add(*v);
    if (includeAll) {
        for (const CString* v : {&m_strPhone, &m_strFax, &m_strEmail, &m_strVat, &m_strCode}) parts.Add(*v);
        // An unticked box adds an empty part, so without skipEmpty the number of lines stays the
        // same for every customer.
        parts.Add(m_bWholesale ? "Wholesale" : "");
        parts.Add(m_bIncludeInMailings ? "Include In Mailing Lists" : "");
    }
    CString text;
    for (int i = 0; i < parts.GetSize(); ++i)
        if (!skipEmpty || !parts[i].IsEmpty()) text += parts[i] + "\r\n";
    return text;
}

void CCustomerDetails::OnCopyAddress() {
    // Takes over what is typed at this moment, so the copy includes changes not yet confirmed with
    // OK. Text that fails a length check stops the copy.
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    // This value decides whether empty parts are dropped: true, also the default, leaves them out.
    const bool skipEmpty = reg.ReadBool(REG_PRODUCT_TVLO, kFormatAddress, "Include CR customer details", true);
    const bool includeAll = reg.ReadBool(REG_PRODUCT_TVLO, kFormatAddress, "Include all customer details", true);
    CopyTextToClipboard(FormatAddress(includeAll, skipEmpty));
}

void CCustomerDetails::OnCopyId() {
    // Copies m_strCustomerId, the text of the clicked control, not the buyer ID held in m_strID.
    if (AfxMessageBox("Do you want to copy the customer ID to the clipboard?", MB_YESNO) == IDYES)
        CopyTextToClipboard(m_strCustomerId);
}
