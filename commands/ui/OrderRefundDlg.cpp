// The "Order Refund" dialog: how much of an order is refunded and how the
// refund is labelled, remembered under "\RefundOptions".
#include "commands/ui/OrderRefundDlg.h"

#include <iterator>
#include <mutex>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/OrderRefundResource.h"

namespace {
#include "resources/tvlo/OrderRefundDialogs.inc"

// Lets the user choose how an order is refunded and keeps the answers, apart from the amount, in
// the registry for next time. The constructor loads the remembered options into public members,
// OnInitDialog reads the order's total and customer and shows them, and OnOK takes the controls
// back into the members and stores them. Choices copies members into the record the refund works
// with, so it gives the user's answers once the dialog has ended with IDOK. The amount starts from
// the order's grand total each time.
const char kSection[] = "\\RefundOptions";
const COLORREF kHintColour = RGB(255, 255, 151);

// Each pair is a control id and how it follows a resize. The note takes the extra height as well
// as the width, which is why the two buttons move down while the rows above it only stretch to the
// right.
const UINT kAnchors[][2] = {
    {IDC_REFUND_DETAILS_GROUP, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_INVOICE, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_TOTAL, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_CUSTOMER, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_COMPANY, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_AMOUNT_GROUP, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_OPTIONS_GROUP, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_TEXT, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_SKU, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_HINT, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_PREFIX, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_PRINT, ANCHOR_STRETCH_RIGHT},
    {IDC_REFUND_NOTE, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
    {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
};

void RegisterOrderRefundDialog() {
    static std::once_flag once;
    // If the registration throws, call_once leaves the flag unset and the next dialog tries again.
    std::call_once(once, [] { RegisterResourceTables(kOrderRefundDialogs, std::size(kOrderRefundDialogs)); });
}
}  // namespace

BEGIN_MESSAGE_MAP(COrderRefundDlg, CDialogBase)
ON_BN_CLICKED(IDC_REFUND_ALL, OnRefundAmountChoice)
ON_BN_CLICKED(IDC_REFUND_PART, OnRefundAmountChoice)
ON_BN_CLICKED(IDC_REFUND_AMEND, OnRefundAmountChoice)
END_MESSAGE_MAP()

COrderRefundDlg::COrderRefundDlg(long orderSeq, CWnd* parent)
    : CDialogBase(IDD_ORDER_REFUND, parent), m_nOrderSeq(orderSeq) {
    // The template has to be known before the window is created, and the constructor runs ahead of
    // that.
    RegisterOrderRefundDialog();
    CRegistryKey reg;
    m_bShowAfter = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "RefundAndAmend", true) ? 1 : 0;
    m_nAmountChoice = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "RefundAmount", 0);
    // The value is an index into three radio buttons, so a stored 3 or -1 falls back to 0, the
    // first one.
    if (m_nAmountChoice < 0 || m_nAmountChoice > 2) m_nAmountChoice = 0;
    m_bRestock = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "RefundRestock", 0) ? 1 : 0;
    m_strText = reg.ReadString(REG_PRODUCT_TVLO, kSection, "RefundText", "Refund for invoice");
    m_strSku = reg.ReadString(REG_PRODUCT_TVLO, kSection, "RefundSKU", "Refund");
    m_strPrefix = reg.ReadString(REG_PRODUCT_TVLO, kSection, "RefundPrefix", "REF-");
    m_strPrintText = reg.ReadString(REG_PRODUCT_TVLO, kSection, "RefundPrint", "Refund");
    m_bCopyShipping = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "RefundShip", false) ? 1 : 0;
}

void COrderRefundDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_REFUND_HINT, m_hint);
    DDX_Control(dx, IDC_REFUND_NOTE, m_note);
    // Carries the index of the checked button, counted from IDC_REFUND_ALL, so the order of the
    // radio buttons in the template fixes what a stored 0, 1 or 2 selects.
    DDX_Radio(dx, IDC_REFUND_ALL, m_nAmountChoice);
    DDX_Text(dx, IDC_REFUND_AMOUNT, m_dAmount);
    DDX_Check(dx, IDC_REFUND_RESTOCK, m_bRestock);
    DDX_Text(dx, IDC_REFUND_TEXT, m_strText);
    DDX_Text(dx, IDC_REFUND_SKU, m_strSku);
    DDX_Text(dx, IDC_REFUND_PREFIX, m_strPrefix);
    DDX_Text(dx, IDC_REFUND_PRINT, m_strPrintText);
    DDX_Check(dx, IDC_REFUND_SHIPPING, m_bCopyShipping);
    DDX_Check(dx, IDC_REFUND_SHOW, m_bShowAfter);
}

BOOL COrderRefundDlg::OnInitDialog() {
    try {
        g_nErrorCode = -17112;
        CStringArray row;
        {
            // The block ends the connection's life before the controls are set up. The left join
            // still yields the order when it has no customer record.
            CDatabaseConnection db;
            if (db.IsOpen())
                QueryBoundRow(db,
                              "SELECT o.sInvoiceNumber, o.sCurrency, o.dGrandTotal, c.sName, c.sCompany FROM TOrder o "
                              "LEFT JOIN TCustomer c ON c.nCustSeq = o.nInvoiceSeq WHERE o.nOrderSeq = ?",
                              {BoundLong(m_nOrderSeq)}, row);
        }
        // Set before the base call so that the first exchange can put the total into the amount
        // box. Unless the row holds five fields, the amount stays 0 and the order's details below
        // are not filled in.
        if (row.GetSize() == 5) m_dAmount = atof(row[2]);
        CDialogBase::OnInitDialog();
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        if (row.GetSize() == 5) {
            CString total;
            // With a symbol of $ and a total of 49.5 this shows $49.50.
            total.Format("%s%.2f", LookupCurrencySymbol(row[1]).GetString(), m_dAmount);
            SetDlgItemText(IDC_REFUND_INVOICE, row[0]);
            SetDlgItemText(IDC_REFUND_TOTAL, total);
            SetDlgItemText(IDC_REFUND_CUSTOMER, row[3]);
            SetDlgItemText(IDC_REFUND_COMPANY, row[4]);
        }
        m_hint.SetBackgroundColour(kHintColour, true);
        m_note.SetBackgroundColour(kHintColour, true);
        // Runs after the base call because it reads the radio buttons, which must already show the
        // remembered choice.
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// The amount can be edited only for a partial refund, and restocking can be chosen only for a full
// one. Disabling leaves the control's value in place, and OnOK still reads it.
void COrderRefundDlg::UpdateControls() {
    GetDlgItem(IDC_REFUND_AMOUNT)->EnableWindow(IsDlgButtonChecked(IDC_REFUND_PART) == BST_CHECKED);
    GetDlgItem(IDC_REFUND_RESTOCK)->EnableWindow(IsDlgButtonChecked(IDC_REFUND_ALL) == BST_CHECKED);
}

void COrderRefundDlg::OnRefundAmountChoice() { UpdateControls(); }

void COrderRefundDlg::OnOK() {
    try {
        g_nErrorCode = -17113;
        // Fails when a field does not convert, such as letters in the amount. The dialog then
        // stays open and nothing is stored.
        if (!UpdateData(TRUE)) return;
        CRegistryKey reg;
        reg.WriteBool(REG_PRODUCT_TVLO, kSection, "RefundAndAmend", m_bShowAfter != 0);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "RefundAmount", m_nAmountChoice);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "RefundRestock", m_bRestock ? 1 : 0);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "RefundText", m_strText);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "RefundSKU", m_strSku);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "RefundPrefix", m_strPrefix);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "RefundPrint", m_strPrintText);
        reg.WriteBool(REG_PRODUCT_TVLO, kSection, "RefundShip", m_bCopyShipping != 0);
    } catch (...) {
        ReportCurrentException();
        // After an error the dialog stays open, though values written before it remain in the
        // registry.
        return;
    }
    EndDialog(IDOK);
}

// Reads the members and not the controls, so it also works after the window is gone. Before OnOK
// it gives the loaded options.
CRefundChoices COrderRefundDlg::Choices() const {
    CRefundChoices c;
    c.amount = m_dAmount;
    c.amountChoice = m_nAmountChoice;
    c.restock = m_bRestock != 0;
    c.text = m_strText;
    c.sku = m_strSku;
    c.prefix = m_strPrefix;
    c.copyShipping = m_bCopyShipping != 0;
    return c;
}
