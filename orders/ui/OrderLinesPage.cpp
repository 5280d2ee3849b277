// The "Order details" page of the order details sheet: the order's lines in a
// list with its money fields, payment and dates, edited in memory and written
// by the sheet's one save.
#include "orders/ui/OrderLinesPage.h"

#include <cstdint>
#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/FieldValueFormat.h"
#include "database/FieldValueTexts.h"
#include "orders/OrderChangedFlags.h"
#include "orders/OrderShipping.h"
#include "orders/OrderWeight.h"
#include "orders/ui/CharacterLimits.h"
#include "orders/ui/ColourCombo.h"
#include "orders/ui/OrderDetailsResources.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderItemGrid.h"
#include "orders/ui/OrderLinesResources.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "views/ui/OrderItemEdit.h"
#include "products/ProductWindows.h"

namespace {
// Registry subkey shared by the constructor, which reads LastPaymentType from it, and
// OnKillActive, which writes it.
const char* kLastDetails = "\\LastOrderLineDetails";

// Heading, default width and alignment by column index. SetRow fills columns 0 to 7 by the same
// index, and the saved widths are named by it, so moving an entry here means changing SetRow as
// well and gives the column another one's stored width.
const struct {
    const char* heading;
    int width;
    int format;
} kColumns[] = {
    {"Item Code", 66, LVCFMT_LEFT},    {"Product Code", 66, LVCFMT_LEFT}, {"Product Description", 132, LVCFMT_LEFT},
    {"No. Ordered", 51, LVCFMT_RIGHT}, {"Unit Price", 59, LVCFMT_RIGHT},  {"Total Cost", 63, LVCFMT_RIGHT},
    {"No. Shipped", 65, LVCFMT_RIGHT}, {"Message", 35, LVCFMT_LEFT}};
// Must equal the number of entries in kColumns: the loops that insert the columns and save their
// widths index up to it.
constexpr int kColumnCount = 8;

// Registry value name of a column's width, for example "OrderDetailsCol3" for "No. Ordered".
// OnInitDialog and SaveColumnWidths must both use it, or saved widths are not found again.
CString ColumnValueName(int column) {
    CString name;
    name.Format("%s%d", "OrderDetailsCol", column);
    return name;
}

CString Whole(long number) {
    CString text;
    text.Format("%ld", number);
    return text;
}

// Reads a count from typed text. atol stops at the first character that is not part of a whole
// number, so "12.7" counts as 12, and text without a leading number gives 0.
long WholeOf(const CString& text) { return std::atol(StripCurrencyPrefix(text)); }

// The line as the order line dialog shows it.
void LineToDialog(const OrderLineEntry& line, COrderItemValues& v) {
    // The names cross over: the dialog's m_sCode is the line's SKU, while m_sItemCode is its item
    // ID. DialogToLine has to keep the same pairing.
    v.m_sCode = line.m_sSKU;
    v.m_sItemCode = line.m_sItemID;
    v.m_sTitle = line.m_sTitle;
    v.m_sQuantity = Whole(line.m_nQty);
    v.m_sQuantityShipped = Whole(line.m_nShipped);
    v.m_sPrice = v.Money(line.m_dPrice);
    v.m_sTax = v.Money(line.m_dTax);
    v.m_sPnP = v.Money(line.m_dPnP);
    v.m_sPnPTax = v.Money(line.m_dPnPTax);
    v.m_sTotal = v.Money(line.m_dTotal);
    // The line stores its total and its tax apart, so the cost with tax is summed here: a total of
    // 20.00 with tax of 4.00 shows 24.00. The P&P total below is formed the same way.
    v.m_sTotalCost = v.Money(line.m_dTotal + line.m_dTax);
    v.m_sPnPTotal = v.Money(line.m_dPnP + line.m_dPnPTax);
    v.m_sCostPrice = v.Money(line.m_dCostPrice);
    v.m_sRate.Format("%.2f", line.m_dVAT);
    v.m_sWeight = v.Weight(line.m_dWeight);
    v.m_sMessage = line.m_sMessage;
    for (int i = 0; i < 5; ++i) v.m_arrOther[i] = line.m_sItemField[i];
    // The amounts handed over above are without tax, with the tax in its own fields, so both
    // inclusive flags start off.
    v.m_bShowInclusive = false;
    v.m_bPricesInclusive = false;
}

// The dialog's values into the line (its number and loaded state kept).
void DialogToLine(const COrderItemValues& v, OrderLineEntry& line) {
    // The dialog's m_sTotalCost and m_sPnPTotal are not read back: they are sums of values taken
    // here, and the line has no field for them.
    line.m_sItemID = v.m_sItemCode;
    line.m_sTitle = v.m_sTitle;
    line.m_sSKU = v.m_sCode;
    line.m_nQty = WholeOf(v.m_sQuantity);
    line.m_nShipped = WholeOf(v.m_sQuantityShipped);
    line.m_dPrice = v.Amount(v.m_sPrice);
    line.m_dTax = v.Amount(v.m_sTax);
    line.m_dPnP = v.Amount(v.m_sPnP);
    line.m_dPnPTax = v.Amount(v.m_sPnPTax);
    line.m_dTotal = v.Amount(v.m_sTotal);
    line.m_dWeight = v.Amount(v.m_sWeight);
    line.m_dCostPrice = v.Amount(v.m_sCostPrice);
    line.m_dVAT = AtofClassic(v.m_sRate);
    line.m_sMessage = v.m_sMessage;
    for (int i = 0; i < 5; ++i) line.m_sItemField[i] = v.m_arrOther[i];
}

// Edits that ApplyReadOnly switches between read-only and writable. The currency edit is not among
// them, as UpdateControls enables or disables it instead.
const UINT kReadOnlyEdits[] = {IDC_OL_PO_NUMBER, IDC_OL_INSURANCE, IDC_OL_SHIPPING, IDC_OL_INVOICE_NUMBER,
                               IDC_OL_PAYMENT_METHOD};
}  // namespace

// Insurance and shipping have two entries each: typing only flags the order as changed, and the
// totals are worked out when the focus leaves the edit. The currency edit has its own handler
// because the list and the totals must be formatted again.
BEGIN_MESSAGE_MAP(COrderLinesPage, COrderDetailsPage)
ON_EN_CHANGE(IDC_OL_PO_NUMBER, OnTextChanged)
ON_EN_CHANGE(IDC_OL_PAYMENT_METHOD, OnTextChanged)
ON_EN_CHANGE(IDC_OL_INSURANCE, OnTextChanged)
ON_EN_CHANGE(IDC_OL_INVOICE_NUMBER, OnTextChanged)
ON_EN_CHANGE(IDC_OL_SHIPPING, OnTextChanged)
ON_CBN_SELCHANGE(IDC_OL_COLOUR, OnTextChanged)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_OL_DATE, OnDateChanged)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_OL_TIME, OnDateChanged)
ON_EN_KILLFOCUS(IDC_OL_INSURANCE, OnInsuranceOrShippingKillFocus)
ON_EN_KILLFOCUS(IDC_OL_SHIPPING, OnInsuranceOrShippingKillFocus)
ON_EN_CHANGE(IDC_OL_CURRENCY, OnCurrencyChanged)
ON_BN_CLICKED(IDC_OL_ADD_ITEM, OnAddItem)
ON_BN_CLICKED(IDC_OL_EDIT_ITEM, OnEditItem)
ON_BN_CLICKED(IDC_OL_DELETE_ITEM, OnDeleteItem)
ON_BN_CLICKED(IDC_OL_ADD_BULK, OnAddItemsInBulk)
ON_BN_CLICKED(IDC_OL_PAY, OnPayButton)
ON_NOTIFY(NM_CLICK, IDC_OL_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_OL_LIST, OnListDblClk)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_OL_LIST, OnListItemChanged)
END_MESSAGE_MAP()

COrderLinesPage::COrderLinesPage(COrderDetailsShared* shared, bool productOption, bool newOrder)
    : COrderDetailsPage(IDD_ORDER_LINES_PAGE, shared, POSITION),
      m_bProductOption(productOption),
      m_bNewOrder(newOrder) {
    RegisterOrderLinesResources();
    // Building the page clears the lines' changed flag, so OnOK writes nothing until an edit sets
    // it again.
    SetOrderDetailChanged(ORDER_LINES_CHANGED, false);
    // Proposes the payment method last stored by OnKillActive, or "Credit Card" when none is
    // stored. For a new order LoadOrder carries this value across its reload.
    m_lines.m_strPaymentMethod =
        CRegistryKey().ReadString(REG_PRODUCT_TVLO, kLastDetails, "LastPaymentType", "Credit Card");
    if (m_bNewOrder) ReadNewInvoiceNumber();
}

void COrderLinesPage::DoDataExchange(CDataExchange* dx) {
    COrderDetailsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_OL_LIST, m_list);
    DDX_Control(dx, IDC_OL_COLOUR, m_colour);
    DDX_Control(dx, IDC_OL_DATE, m_date);
    DDX_Control(dx, IDC_OL_TIME, m_time);
    DDX_Control(dx, IDC_OL_OUTSTANDING, m_outstanding);
    DDX_Control(dx, IDC_OL_LINE_COUNT, m_lineCount);
    // The invoice number, PO number and payment method are bound straight to the order's fields,
    // so a successful UpdateData(TRUE) already changes the order in memory. Insurance and shipping
    // arrive as formatted texts and still have to be parsed, which OnInsuranceOrShippingKillFocus
    // does.
    DDX_Text(dx, IDC_OL_INVOICE_NUMBER, m_lines.m_strInvoiceNumber);
    DDX_Text(dx, IDC_OL_PO_NUMBER, m_lines.m_strPurchaseOrder);
    // Has to follow the DDX_Text of the PO number directly, since MFC validates the control
    // exchanged last. A longer text makes UpdateData(TRUE) return FALSE, and the handlers here
    // then stop before changing anything.
    DDV_MaxChars(dx, m_lines.m_strPurchaseOrder, TVLO_PO_NUMBER_MAX_CHARS);
    DDX_Text(dx, IDC_OL_PAYMENT_METHOD, m_lines.m_strPaymentMethod);
    DDX_Text(dx, IDC_OL_PAYMENT_STATUS, m_strPaymentStatus);
    DDX_Text(dx, IDC_OL_DATE_TEXT, m_strDateText);
    DDX_Text(dx, IDC_OL_CURRENCY, m_strCurrencyText);
    DDX_Text(dx, IDC_OL_INSURANCE, m_strInsurance);
    DDX_Text(dx, IDC_OL_SHIPPING, m_strShipping);
}

BOOL COrderLinesPage::OnInitDialog() {
    COrderDetailsPage::OnInitDialog();
    // The columns must exist before LoadOrder, because SetRow writes texts into them by index.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRegistryKey reg;
    for (int i = 0; i < kColumnCount; ++i)
        m_list.InsertColumn(i, kColumns[i].heading, kColumns[i].format,
                            static_cast<int>(reg.ReadDWord(REG_PRODUCT_TVLO, "", ColumnValueName(i),
                                                           static_cast<DWORD>(kColumns[i].width))));
    LoadOrder();
    OnSetActive();
    if (m_bNewOrder) {
        // Comes after LoadOrder, which puts back the invoice number held before it ran. ShowData
        // then brings the newly allocated number into the edit.
        AllocateNewInvoiceNumber(false);
        ShowData();
    }
    UpdateControls();
    return TRUE;
}

void COrderLinesPage::FillColours() { FillColourCombo(m_colour, m_pShared->m_connection, m_lines.m_nColour); }

void COrderLinesPage::LoadOrder() {
    // Holds off the change handlers while the list and controls are refilled. Without it
    // OnListItemChanged would move the selection, and filling the edits could flag the order as
    // changed.
    m_bLoaded = false;
    // Kept so that a reload can return to the same row.
    const int previous = m_nSelected;
    if (m_bNewOrder) {
        // A new order keeps the page's invoice number and payment method; it starts now.
        const CString invoice = m_lines.m_strInvoiceNumber, payment = m_lines.m_strPaymentMethod;
        // Only the first load takes the default currency; a later reload keeps the one already
        // set.
        if (m_lines.m_strCurrency.IsEmpty()) m_lines.m_strCurrency = GetDefaultImportCurrency();
        // With an order number given, that order is read as the source of the new one. With none,
        // or when the read fails, the lines are cleared and the currency chosen above is put back,
        // since clearing is not relied on to keep it.
        if (m_pShared->m_nOrderSeq <= 0 || !m_lines.Load(m_pShared->m_connection, m_pShared->m_nOrderSeq, true)) {
            const CString currency = m_lines.m_strCurrency;
            m_lines.Clear(true);
            m_lines.m_strCurrency = currency;
        }
        // Put back after the load or the clearing, either of which may have replaced them.
        m_lines.m_strInvoiceNumber = invoice;
        m_lines.m_strPaymentMethod = payment;
        m_lines.m_strOrderDate = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
        m_lines.m_totals.SetOutstanding();
    } else {
        m_lines.Load(m_pShared->m_connection, m_pShared->m_nOrderSeq, false);
    }
    // The pickers are about to show the loaded date, so TakeControls leaves the order's date text
    // alone until the user changes one of them.
    m_bDateChanged = false;
    if (!m_bNewOrder) SetSheetCaption(m_lines.m_strSalesNum);
    // Must come before the rows and totals are shown, as SetRow and ShowTotals format every amount
    // through m_format.
    m_format.AssignString(m_lines.m_strCurrency);
    m_strCurrencyText = m_lines.m_strCurrency;
    m_strDateText = FormatDateForDisplay(m_lines.m_strOrderDate, 1);
    m_strPaymentStatus = GetPaymentStatusText(Whole(m_lines.m_nPaymentStatus), TRUE);
    if (m_lines.m_bTooManyLines) {
        CString text;
        text.Format("The order has more than %ld order lines", static_cast<long>(kMaxOrderLines));
        AfxMessageBox(text, MB_OK);
    }
    // Without a window only the fields and texts above are refreshed; there is no list or picker
    // to fill.
    if (m_hWnd) {
        const COleDateTime when(ParseDisplayDate(m_lines.m_strOrderDate));
        m_date.SetTime(when);
        m_time.SetTime(when);
        m_list.DeleteAllItems();
        for (int slot = 0; slot < m_lines.SlotsInUse(); ++slot) SetRow(m_list.GetItemCount(), slot);
        const int rows = m_list.GetItemCount();
        // Keeps the old row if it still exists, otherwise takes the nearest one: row 4 of a list
        // now holding 3 rows becomes row 2. With no earlier selection the first row is taken, and
        // an empty list gives -1.
        m_nSelected = rows == 0 ? -1 : previous < 0 ? 0 : previous >= rows ? rows - 1 : previous;
        if (m_nSelected >= 0) SelectRow(m_nSelected);
        FillColours();
        ShowData();
    }
    m_bLoaded = true;
}

void COrderLinesPage::SetRow(int row, int slot, bool withMessage) {
    const OrderLineEntry& line = m_lines.m_slots[static_cast<size_t>(slot)];
    // A row number at or past the end inserts a new row; a lower one rewrites the existing row in
    // place.
    if (row >= m_list.GetItemCount()) m_list.InsertItem(row, line.m_sItemID);
    else m_list.SetItemText(row, 0, line.m_sItemID);
    m_list.SetItemText(row, 1, line.m_sSKU);
    m_list.SetItemText(row, 2, line.m_sTitle);
    m_list.SetItemText(row, 3, Whole(line.m_nQty));
    m_list.SetItemText(row, 4, m_format.FormatOrderAmountDefault(line.m_dPrice, true, false));
    m_list.SetItemText(row, 5, m_format.FormatOrderAmountDefault(line.m_dTotal, true, false));
    m_list.SetItemText(row, 6, Whole(line.m_nShipped));
    m_list.SetItemText(row, 7, withMessage ? line.m_sMessage : CString());
    // Ties the row to its line. After a deletion row numbers and slot numbers can differ, so code
    // that needs the line must go through this value and not through the row number.
    m_list.SetItemData(row, static_cast<DWORD_PTR>(slot));
}

bool COrderLinesPage::AppendLine(const OrderLineEntry& line, bool withMessage) {
    int slot = -1;
    m_lines.AddLine(line, &slot);
    // Follows AddLine at once, so that the weight it added reaches the order weight.
    MarkChanged();
    if (slot < 0) return false;
    const int row = m_list.GetItemCount();
    SetRow(row, slot, withMessage);
    m_nSelected = row;
    SelectRow(row);
    return true;
}

void COrderLinesPage::SelectRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    // The other rows are deselected before the wanted one is selected. Each step may call
    // OnListItemChanged, which takes the first selected row as m_nSelected, so this order lets it
    // settle on the wanted row.
    for (int other = m_list.GetNextItem(-1, LVNI_SELECTED); other >= 0;
         other = m_list.GetNextItem(other, LVNI_SELECTED))
        if (other != row) m_list.SetItemState(other, 0, LVIS_SELECTED);
    m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    m_list.EnsureVisible(row, FALSE);
}

// Slot of the selected line, or -1 when no row is selected or the stored number is out of range.
// Callers test for a negative value before indexing m_slots.
int COrderLinesPage::SelectedSlot() const {
    if (m_nSelected < 0 || m_nSelected >= m_list.GetItemCount()) return -1;
    const int slot = static_cast<int>(m_list.GetItemData(m_nSelected));
    return slot >= 0 && slot < m_lines.SlotsInUse() ? slot : -1;
}

void COrderLinesPage::ShowTotals() {
    const COrderTotals& t = m_lines.m_totals;
    auto money = [&](double amount) { return m_format.FormatOrderAmountDefault(amount, true, false); };
    // These two go to member texts because their edits are filled by data exchange; the remaining
    // totals are display only and are set directly below.
    m_strInsurance = money(t.m_dInsurance);
    m_strShipping = money(t.m_dTotalPnP);
    if (!m_hWnd) return;
    SetDlgItemText(IDC_OL_TOTAL_SALES, money(t.m_dSalesTotal));
    SetDlgItemText(IDC_OL_SUBTOTAL, money(t.m_dSubtotal));
    SetDlgItemText(IDC_OL_TAX, money(t.m_dTotalTax));
    SetDlgItemText(IDC_OL_TOTAL, money(t.m_dGrandTotal));
    SetDlgItemText(IDC_OL_TAX_PAID, money(t.m_dFees));
    // Shows zero once nothing counts as outstanding, whatever m_dOutstanding still holds.
    SetDlgItemText(IDC_OL_OUTSTANDING, money(t.AmountOutstanding() ? t.m_dOutstanding : 0));
}

void COrderLinesPage::ShowData() {
    // Goes first, because it renews the insurance and shipping texts that are bound to edits.
    ShowTotals();
    ShowControls();
}

BOOL COrderLinesPage::OnSetActive() {
    BOOL result = COrderDetailsPage::OnSetActive();
    // The lines may have been read just now: an order of too many lines stays read-only.
    ApplyReadOnly(!(IsUnlocked() || m_bNewOrder));
    if (m_bNewOrder) {
        if (CWnd* edit = GetDlgItem(IDC_EDIT_ORDER_DETAILS)) edit->ShowWindow(SW_HIDE);
        if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent()))
            sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    }
    if (CWnd* invoice = GetDlgItem(IDC_OL_INVOICE_NUMBER)) invoice->SetFocus();
    return result;
}

void COrderLinesPage::ApplyReadOnly(bool readOnly) {
    const bool locked = readOnly || m_lines.m_bTooManyLines;
    for (UINT id : kReadOnlyEdits)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetReadOnly(locked ? TRUE : FALSE);
    // A locked order shows its date as text, an editable one shows the two pickers; the two forms
    // are never visible together.
    if (CWnd* text = GetDlgItem(IDC_OL_DATE_TEXT)) text->ShowWindow(locked ? SW_SHOW : SW_HIDE);
    if (m_date.m_hWnd) m_date.ShowWindow(locked ? SW_HIDE : SW_SHOW);
    if (m_time.m_hWnd) m_time.ShowWindow(locked ? SW_HIDE : SW_SHOW);
    UpdateControls();
}

void COrderLinesPage::UpdateControls() {
    if (!m_hWnd) return;
    const bool editable = IsEditable();
    const bool selected = SelectedSlot() >= 0;
    const bool canAdd = editable && m_lines.CanAddLine();
    const COrderTotals& t = m_lines.m_totals;
    GetDlgItem(IDC_OL_EDIT_ITEM)->EnableWindow(selected && editable);
    GetDlgItem(IDC_OL_ADD_ITEM)->EnableWindow(canAdd);
    GetDlgItem(IDC_OL_ADD_BULK)->EnableWindow(canAdd);
    // Needs at least two rows, so the last line of an order cannot be deleted. OnDeleteItem checks
    // the same condition again.
    GetDlgItem(IDC_OL_DELETE_ITEM)->EnableWindow(selected && editable && m_list.GetItemCount() >= 2);
    GetDlgItem(IDC_OL_CURRENCY)->EnableWindow(editable);
    m_colour.EnableWindow(editable);
    GetDlgItem(IDC_OL_PAY)
        ->EnableWindow((IsUnlocked() || m_bNewOrder) && !m_lines.m_bTooManyLines && t.AmountOutstanding());
    const bool outstanding = t.AmountOutstanding();
    m_outstanding.SetBold(outstanding, false);
    m_outstanding.SetBackgroundColour(outstanding ? RGB(255, 0, 0) : GetSysColor(COLOR_BTNFACE), true);
    // More rows than the list shows at once: the count on red.
    CRect client;
    m_list.GetClientRect(&client);
    // Estimates how many rows fit: a client height of 180 gives (180 - 20) / 16 = 10, so the
    // eleventh line turns the count red. A height of 20 or less counts as one row.
    const int visibleRows = client.Height() > 20 ? (client.Height() - 20) / 16 : 1;
    const long rows = m_list.GetItemCount();
    CString text;
    if (rows > visibleRows) text.Format("%ld order lines in total", rows);
    else text.Format(rows == 1 ? "%ld order line" : "%ld order lines", rows);
    m_lineCount.SetWindowText(text);
    m_lineCount.SetBackgroundColour(rows > visibleRows ? RGB(255, 0, 0) : GetSysColor(COLOR_WINDOW), true);
}

void COrderLinesPage::MarkChanged() {
    SetOrderDetailChanged(ORDER_LINES_CHANGED);
    m_bLinesChanged = true;
    // The weight the line changes added goes to the shipping page's order weight.
    if (double& added = m_lines.m_totals.m_dWeightAdded; added != 0) {
        AddToOrderWeight(added);
        // added is a reference, so this clears the field in the totals themselves. If it kept its
        // value, the next change would add the same weight again.
        added = 0;
    }
}

void COrderLinesPage::OnTextChanged() {
    // Text put in by the program is ignored: m_bShowing covers the display of values and m_bLoaded
    // the loading of the order.
    if (!m_bShowing && m_bLoaded) SetOrderDetailChanged(ORDER_LINES_CHANGED);
}

void COrderLinesPage::OnDateChanged(NMHDR*, LRESULT* result) {
    if (!m_bShowing && m_bLoaded) {
        // Tells TakeControls to build the order date from the pickers.
        m_bDateChanged = true;
        SetOrderDetailChanged(ORDER_LINES_CHANGED);
    }
    *result = 0;
}

void COrderLinesPage::OnInsuranceOrShippingKillFocus() {
    if (m_bShowing || !IsEditable() || !UpdateData(TRUE)) return;
    COrderTotals& t = m_lines.m_totals;
    // Both results are stored before they are tested. Joined directly with ||, a changed insurance
    // would skip SetShipping and the new shipping amount would be lost.
    const bool insurance = t.SetInsurance(AtofClassic(StripCurrencyPrefix(m_strInsurance)));
    const bool shipping = t.SetShipping(AtofClassic(StripCurrencyPrefix(m_strShipping)));
    if (insurance || shipping) {
        ShowData();
        UpdateControls();
    }
}

void COrderLinesPage::OnCurrencyChanged() {
    if (m_bShowing || !m_bLoaded) return;
    // While this is set, the change and kill-focus handlers of the page return without acting, so
    // reading the edits sets nothing else off.
    m_bShowing = true;
    UpdateData(TRUE);
    m_bShowing = false;
    // Only a single character is taken as the new currency. An edit emptied on the way to another
    // symbol leaves the amounts in the old format.
    if (CharacterCount(m_strCurrencyText, false) != 1) return;
    m_format.AssignString(m_strCurrencyText);
    // Formats the rows again with the new symbol. The amounts themselves are not converted.
    for (int row = 0; row < m_list.GetItemCount(); ++row) SetRow(row, static_cast<int>(m_list.GetItemData(row)));
    ShowData();
    SetOrderDetailChanged(ORDER_LINES_CHANGED);
}

void COrderLinesPage::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Keeps the handler from running inside itself should selecting the row raise another click
    // notification.
    if (m_bClickRunning) return;
    m_bClickRunning = true;
    // A click beside the rows can leave nothing selected. m_nSelected then becomes -1, SelectRow
    // does nothing and UpdateControls disables Edit and Delete.
    m_nSelected = m_list.GetNextItem(-1, LVNI_SELECTED);
    SelectRow(m_nSelected);
    UpdateControls();
    m_bClickRunning = false;
}

void COrderLinesPage::OnListDblClk(NMHDR*, LRESULT* result) {
    *result = 0;
    OnEditItem();
}

void COrderLinesPage::OnListItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (!m_bLoaded) return;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    // A change that leaves no row selected, such as the deselecting step in SelectRow, keeps the
    // last known row; only OnListClick can clear it.
    if (row >= 0) m_nSelected = row;
    UpdateControls();
}

void COrderLinesPage::OnAddItem() {
    try {
        g_nErrorCode = -1160;
        // UpdateData(TRUE) takes over what was typed so far, before ShowData displays the fields
        // again, and stops here if an edit does not validate.
        if (!IsEditable() || !m_lines.CanAddLine() || !UpdateData(TRUE)) return;
        COrderItemEdit dlg(true, m_format.CopyString(), m_bProductOption, this);
        if (dlg.DoModal() != IDOK) return;
        // The first line decides the currency of the order. This has to precede AppendLine, which
        // fills a slot and formats the new row with m_format.
        if (m_lines.SlotsInUse() == 0) {
            m_format.AssignString(dlg.CurrencyPrefix());
            m_strCurrencyText = dlg.CurrencyPrefix();
        }
        OrderLineEntry line;
        DialogToLine(dlg.m_values, line);
        if (!AppendLine(line, true)) return;
        ShowData();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderLinesPage::OnEditItem() {
    try {
        g_nErrorCode = -1161;
        const int slot = SelectedSlot();
        if (slot < 0) return;
        const bool editable = IsEditable();
        // A locked order skips this, since its line is only opened for viewing.
        if (editable && !UpdateData(TRUE)) return;
        COrderItemEdit dlg(editable, m_format.CopyString(), m_bProductOption, this);
        LineToDialog(m_lines.m_slots[static_cast<size_t>(slot)], dlg.m_values);
        if (dlg.DoModal() == IDOK && editable) {
            // Starts from a copy of the stored line, so fields the dialog does not carry survive
            // and the stored line stays untouched until EditLine receives the result.
            OrderLineEntry line = m_lines.m_slots[static_cast<size_t>(slot)];
            DialogToLine(dlg.m_values, line);
            m_lines.EditLine(slot, line);
            MarkChanged();
            // The line keeps its slot, so only the selected row is rewritten.
            SetRow(m_nSelected, slot);
            SelectRow(m_nSelected);
            ShowData();
        }
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderLinesPage::OnDeleteItem() {
    try {
        g_nErrorCode = -1162;
        const int slot = SelectedSlot();
        if (!IsEditable() || slot < 0 || m_list.GetItemCount() < 2) return;
        if (AfxMessageBox("Are you sure that you want to remove this item from the order?", MB_YESNOCANCEL) != IDYES)
            return;
        if (!UpdateData(TRUE)) return;
        m_lines.DeleteLine(slot);
        // The other rows keep their stored slot numbers, which relies on DeleteLine leaving the
        // remaining lines in their slots.
        m_list.DeleteItem(m_nSelected);
        MarkChanged();
        // After the last row is deleted the selection moves up: removing row 2 of 3 leaves two
        // rows and selects row 1. In other cases the row that moved into the gap is selected.
        if (m_nSelected >= m_list.GetItemCount()) m_nSelected = m_list.GetItemCount() - 1;
        SelectRow(m_nSelected);
        ShowData();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderLinesPage::OnAddItemsInBulk() {
    try {
        g_nErrorCode = -1163;
        if (!IsEditable() || !m_lines.CanAddLine() || !UpdateData(TRUE)) return;
        COrderItemGrid grid(m_format.CopyString(), this);
        if (grid.DoModal() != IDOK) return;
        const COrderItemGridRows& rows = grid.m_rows;
        for (const OrderItemGridRow& r : rows.m_rows) {
            // Rows without a found product are skipped. Room is checked again for each row because
            // every added line uses some up: with room for three lines, only the first three of
            // five found rows are added.
            if (!r.m_bFound || !m_lines.CanAddLine()) continue;
            OrderLineEntry line;
            // The grid has one code per row, so it serves as both item ID and SKU.
            line.m_sItemID = line.m_sSKU = r.m_sCode;
            line.m_sTitle = r.m_sDescription;
            line.m_nQty = WholeOf(r.m_sQuantity);
            line.m_dPrice = rows.Amount(r.m_sPrice);
            line.m_dTax = rows.Amount(r.m_sTax);
            line.m_dPnP = rows.Amount(r.m_sPnP);
            line.m_dPnPTax = rows.Amount(r.m_sPnPTax);
            line.m_dTotal = rows.Amount(r.m_sTotal);
            line.m_dWeight = rows.Amount(r.m_sWeight);
            line.m_dVAT = AtofClassic(r.m_sRate);
            AppendLine(line, false);
        }
        // Once after the loop is enough, as AppendLine already shows each new row.
        ShowData();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderLinesPage::OnPay() {
    try {
        g_nErrorCode = -1164;
        // A new order has nothing stored to mark as paid, so the payment is only requested here.
        if (m_bNewOrder) return RequestFullPayment();
        auto* sheet = dynamic_cast<COrderDetailsSheet*>(GetParent());
        // The cast gives null when the page sits in another kind of sheet. Payment also needs the
        // order to be unlocked.
        if (!sheet || !IsUnlocked()) return;
        const long order = m_pShared->m_nOrderSeq;
        SYSTEMTIME now;
        GetLocalTime(&now);
        const CString when = FormatDispatchDate(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
        // Every page's changes and the payment in one transaction.
        const bool saved = sheet->SaveAllPages([&](COrderSaveSession& session) {
            return m_lines.MarkPaid(session, order, when, m_pShared->m_bUpdateStockOnPaid);
        });
        if (saved) {
            // Set only after the save succeeded, so the opener never sees a payment that was not
            // stored.
            m_bMarkedPaid = true;
            sheet->RefreshPages();
        }
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL COrderLinesPage::OnKillActive() {
    // Returning FALSE keeps the page active, so the user has to correct the text before leaving
    // it.
    if (!UpdateData(TRUE)) return FALSE;
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, kLastDetails, "LastPaymentType", m_lines.m_strPaymentMethod);
    return CPropertyPage::OnKillActive();
}

void COrderLinesPage::SaveColumnWidths() {
    // A page that was never opened has no list, and the stored widths must then stay as they are.
    if (!m_list.m_hWnd) return;
    CRegistryKey reg;
    for (int i = 0; i < kColumnCount; ++i)
        reg.WriteDWord(REG_PRODUCT_TVLO, "", ColumnValueName(i), static_cast<DWORD>(m_list.GetColumnWidth(i)));
}

// Expects a successful UpdateData(TRUE) beforehand, as m_strCurrencyText is taken as it stands.
void COrderLinesPage::TakeControls() {
    m_lines.m_strCurrency = m_strCurrencyText;
    // With nothing selected in the combo the order keeps its colour.
    if (m_colour.m_hWnd && m_colour.GetCurSel() >= 0) m_lines.m_nColour = SelectedColour(m_colour);
    // The day comes from one picker and the hour and minute from the other. An untouched date is
    // not rebuilt, so its stored text stays exactly as loaded.
    if (m_bDateChanged) {
        COleDateTime date, time;
        m_date.GetTime(date);
        m_time.GetTime(time);
        m_lines.m_strOrderDate =
            FormatDispatchDate(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute());
    }
}

// Page's part in the sheet's save. It writes only for an existing, editable order whose lines are
// flagged as changed; a new order is left to the wizard. Invalid edits, a missing session and a
// failed Save all end in SaveFailed.
void COrderLinesPage::OnOK() {
    SaveColumnWidths();
    m_bSaveSucceeded = true;
    // The stock results are cleared first, so AfterCommit reports only what this save found.
    m_strOutOfStock.Empty();
    m_bStockMoved = false;
    if (m_hWnd && !UpdateData(TRUE)) {
        SaveFailed();
    } else if (!m_bNewOrder && IsOrderDetailChanged(ORDER_LINES_CHANGED) && IsEditable()) {
        // The remaining control values must be in m_lines before Save writes them.
        TakeControls();
        COrderSaveSession* session = BeginSave();
        if (!session || !m_lines.Save(*session, m_pShared->m_nOrderSeq, m_strOutOfStock, m_bStockMoved)) SaveFailed();
    }
    CPropertyPage::OnOK();
}

// Reports the stock effects that Save collected during OnOK. The questions wait until this point
// so that no message box is open while the order is being written.
void COrderLinesPage::AfterCommit() {
    if (m_bStockMoved)
        ShowAssistantMessage(
            "Some products have had stock levels changes you you may need to update the stock levels on your "
            "websites.");
    if (!m_strOutOfStock.IsEmpty() &&
        AfxMessageBox("Some of the products are now out stock.\n\nDo you want to see the out of stock products?",
                      MB_YESNO) == IDYES)
        ShowProductList(this, m_strOutOfStock, nullptr);
    // Cleared once reported, so another call without a new save shows nothing.
    m_strOutOfStock.Empty();
    m_bStockMoved = false;
}
