// The Order Item dialog.
#include "views/ui/OrderItemEdit.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/ClassicNumbers.h"
#include "platform/Window.h"
#include "platform/ui/Edit.h"
#include "products/ProductWindows.h"
#include "views/OrderItemProduct.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {
// Edits or shows one order line, held as text in m_values, which also does the price arithmetic.
// Handlers follow one cycle: UpdateData(TRUE) reads the controls, m_values recalculates, and
// UpdateData(FALSE) shows the result. Find and More Details replace the line's product through
// TakeProduct, then convert the prices and recalculate the totals. The picker held here is shared
// by all instances of the dialog and is needed only when a search finds several products.
OrderItemProductPicker g_picker;

// The edits a viewer shows read-only.
const UINT kEditable[] = {IDC_ITEM_SKU,        IDC_ITEM_CODE,       IDC_ITEM_TITLE,  IDC_ITEM_QUANTITY,
                          IDC_ITEM_PRICE,      IDC_ITEM_TAX,        IDC_ITEM_TOTAL,  IDC_ITEM_PNP,
                          IDC_ITEM_PNP_TAX,    IDC_ITEM_RATE,       IDC_ITEM_WEIGHT, IDC_ITEM_SHIPPED,
                          IDC_ITEM_COST_PRICE, IDC_ITEM_MESSAGE,    IDC_ITEM_OTHER1, IDC_ITEM_OTHER1 + 1,
                          IDC_ITEM_OTHER1 + 2, IDC_ITEM_OTHER1 + 3, IDC_ITEM_OTHER5};
}  // namespace

// Replaces the picker for the whole program; an empty one makes SelectProduct show a message and
// give up when there is a choice to make.
void SetOrderItemProductPicker(OrderItemProductPicker picker) { g_picker = std::move(picker); }
const OrderItemProductPicker& GetOrderItemProductPicker() { return g_picker; }

BEGIN_MESSAGE_MAP(COrderItemEdit, CDialogBase)
ON_EN_KILLFOCUS(IDC_ITEM_SKU, OnCodeKillFocus)
ON_BN_CLICKED(IDC_ITEM_FIND, OnFind)
ON_BN_CLICKED(IDC_ITEM_MORE_DETAILS, OnMoreProductDetails)
ON_EN_KILLFOCUS(IDC_ITEM_QUANTITY, OnQuantityKillFocus)
ON_EN_KILLFOCUS(IDC_ITEM_TAX, OnTaxKillFocus)
ON_EN_KILLFOCUS(IDC_ITEM_PRICE, OnPriceKillFocus)
ON_EN_KILLFOCUS(IDC_ITEM_PNP, OnPriceKillFocus)
ON_EN_KILLFOCUS(IDC_ITEM_PNP_TAX, OnPriceKillFocus)
ON_EN_KILLFOCUS(IDC_ITEM_RATE, OnPriceKillFocus)
ON_EN_KILLFOCUS(IDC_ITEM_SHIPPED, OnQuantityShippedKillFocus)
ON_BN_CLICKED(IDC_ITEM_SHOW_INCLUSIVE, OnShowInclusivePrices)
ON_BN_CLICKED(IDC_ITEM_OVERRIDE_TAX, OnOverrideTax)
END_MESSAGE_MAP()

COrderItemEdit::COrderItemEdit(bool editable, const CString& currencyPrefix, bool allowProductChanges, CWnd* parent)
    : CDialogBase(IDD_ORDER_ITEM, parent),
      m_values(currencyPrefix),
      m_bEditable(editable),
      m_bAllowProductChanges(allowProductChanges) {
    // The templates must be registered before the window is created; the base constructor has by
    // now been given only the dialog's ID.
    RegisterViewsWindowsResources();
}

// Moves text without any validation, so a half-typed number reaches m_values as it stands and its
// methods have to cope with it.
void COrderItemEdit::DoDataExchange(CDataExchange* dx) {
    try {
        g_nErrorCode = -1143;
        COrderItemValues& v = m_values;
        DDX_Text(dx, IDC_ITEM_SKU, v.m_sCode);
        DDX_Text(dx, IDC_ITEM_CODE, v.m_sItemCode);
        DDX_Text(dx, IDC_ITEM_TITLE, v.m_sTitle);
        DDX_Text(dx, IDC_ITEM_QUANTITY, v.m_sQuantity);
        DDX_Text(dx, IDC_ITEM_PRICE, v.m_sPrice);
        DDX_Text(dx, IDC_ITEM_TAX, v.m_sTax);
        DDX_Text(dx, IDC_ITEM_TOTAL, v.m_sTotal);
        DDX_Text(dx, IDC_ITEM_PNP, v.m_sPnP);
        DDX_Text(dx, IDC_ITEM_PNP_TAX, v.m_sPnPTax);
        DDX_Text(dx, IDC_ITEM_RATE, v.m_sRate);
        DDX_Text(dx, IDC_ITEM_WEIGHT, v.m_sWeight);
        DDX_Text(dx, IDC_ITEM_PNP_TOTAL, v.m_sPnPTotal);
        DDX_Text(dx, IDC_ITEM_TOTAL_COST, v.m_sTotalCost);
        DDX_Text(dx, IDC_ITEM_SHIPPED, v.m_sQuantityShipped);
        DDX_Text(dx, IDC_ITEM_COST_PRICE, v.m_sCostPrice);
        DDX_Text(dx, IDC_ITEM_MESSAGE, v.m_sMessage);
        // Relies on five consecutive control IDs, the last being IDC_ITEM_OTHER1 + 4.
        for (int i = 0; i < 5; ++i) DDX_Text(dx, IDC_ITEM_OTHER1 + i, v.m_arrOther[i]);
        // DDX_Check works on int, so the bool fields pass through temporaries. When the controls
        // are being filled, the copy back simply stores the same values.
        int useLast = v.m_bUseLastStoredItem, inclusive = v.m_bShowInclusive, overrideTax = v.m_bOverrideTax;
        DDX_Check(dx, IDC_ITEM_USE_LAST, useLast);
        DDX_Check(dx, IDC_ITEM_SHOW_INCLUSIVE, inclusive);
        DDX_Check(dx, IDC_ITEM_OVERRIDE_TAX, overrideTax);
        v.m_bUseLastStoredItem = useLast != 0;
        v.m_bShowInclusive = inclusive != 0;
        v.m_bOverrideTax = overrideTax != 0;
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL COrderItemEdit::OnInitDialog() {
    try {
        g_nErrorCode = -1149;
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {
            {IDC_ITEM_CODE, 133},
            {IDC_ITEM_TITLE, 389},
            {IDC_ITEM_PRODUCT_GROUP, 389},
            {IDC_ITEM_LINE_GROUP, 134},
            {IDC_ITEM_PNP_GROUP, 134},
            {IDC_ITEM_RATE_GROUP, 134},
            {IDC_ITEM_OTHER_GROUP, 134},
            {IDC_ITEM_MESSAGE, 134},
            {IDOK, 10},
            {IDC_ITEM_MORE_DETAILS, 10},
            {IDCANCEL, 10},
            {IDC_ITEM_PRICE_LABEL, 6},
            {IDC_ITEM_QUANTITY_LABEL, 6},
            {IDC_ITEM_TAX_LABEL, 6},
            {IDC_ITEM_TOTAL_LABEL, 6},
            {IDC_ITEM_TOTAL_COST_LABEL, 6},
            {IDC_ITEM_PNP_LABEL, 6},
            {IDC_ITEM_PNP_TAX_LABEL, 6},
            {IDC_ITEM_PNP_TOTAL_LABEL, 6},
            {IDC_ITEM_RATE_LABEL, 6},
            {IDC_ITEM_WEIGHT_LABEL, 6},
            {IDC_ITEM_COST_PRICE_LABEL, 6},
            {IDC_ITEM_SHIPPED_LABEL, 6},
            {IDC_ITEM_MESSAGE_LABEL, 6},
            {IDC_ITEM_QUANTITY, 6},
            {IDC_ITEM_PRICE, 6},
            {IDC_ITEM_TAX, 6},
            {IDC_ITEM_TOTAL, 6},
            {IDC_ITEM_PNP, 6},
            {IDC_ITEM_PNP_TAX, 6},
            {IDC_ITEM_RATE, 6},
            {IDC_ITEM_WEIGHT, 6},
            {IDC_ITEM_PNP_TOTAL, 6},
            {IDC_ITEM_TOTAL_COST, 6},
            {IDC_ITEM_SHIPPED, 6},
            {IDC_ITEM_COST_PRICE, 6},
            {IDC_ITEM_OTHER1, 6},
            {IDC_ITEM_OTHER1 + 1, 6},
            {IDC_ITEM_OTHER1 + 2, 6},
            {IDC_ITEM_OTHER1 + 3, 6},
            {IDC_ITEM_OTHER5, 6},
            {IDC_ITEM_USE_LAST, 6},
            {IDC_ITEM_SHOW_INCLUSIVE, 6},
            {IDC_ITEM_OVERRIDE_TAX, 6},
        };
        InitLayout(kLayout, std::size(kLayout));
        GetDlgItem(IDC_ITEM_FIND)->EnableWindow(m_bEditable);
        // Read-only edits, unlike disabled ones, still let a viewer select and copy the text.
        if (!m_bEditable)
            for (UINT id : kEditable) static_cast<CEdit*>(GetDlgItem(id))->SetReadOnly(TRUE);
        for (UINT id : {IDC_ITEM_USE_LAST, IDC_ITEM_SHOW_INCLUSIVE, IDC_ITEM_OVERRIDE_TAX})
            GetDlgItem(id)->EnableWindow(m_bEditable);
        GetDlgItem(IDC_ITEM_MORE_DETAILS)->EnableWindow(m_bEditable && m_bAllowProductChanges);
        SetDlgItemText(IDOK, m_bEditable ? "&Save" : "OK");
        UpdateData(FALSE);
        m_values.RecalculateTotals(false);
        SetTaxLabels();
        UpdateData(FALSE);
        // Run after the controls are filled, because it reads them all back before enabling or
        // disabling the tax box.
        OnOverrideTax();
        // OnOverrideTax returns at once for a viewer, so the tax box is disabled separately here.
        if (!m_bEditable) GetDlgItem(IDC_ITEM_TAX)->EnableWindow(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void COrderItemEdit::SetTaxLabels() {
    const char* label = m_values.m_bShowInclusive ? "Included Tax" : "Tax";
    SetDlgItemText(IDC_ITEM_TAX_LABEL, label);
    SetDlgItemText(IDC_ITEM_PNP_TAX_LABEL, label);
}

// Leaving the SKU box looks nothing up; the typed code enters m_values with the next
// UpdateData(TRUE).
void COrderItemEdit::OnCodeKillFocus() {}

// Serves the price, postage, postage tax and rate boxes alike, so LeavePrice gets the old values
// as well as the new to tell what changed. The controls are rewritten only when it returns true.
void COrderItemEdit::OnPriceKillFocus() {
    try {
        g_nErrorCode = -1159;
        const COrderItemValues before = m_values;
        UpdateData(TRUE);
        if (m_values.LeavePrice(before)) UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemEdit::OnQuantityKillFocus() {
    try {
        g_nErrorCode = -1155;
        // The copy must be taken before UpdateData(TRUE), which overwrites the old quantity that
        // LeaveQuantity is given for comparison.
        const COrderItemValues before = m_values;
        UpdateData(TRUE);
        m_values.LeaveQuantity(before);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemEdit::OnQuantityShippedKillFocus() {
    try {
        g_nErrorCode = -1160;
        const COrderItemValues before = m_values;
        UpdateData(TRUE);
        m_values.LeaveQuantityShipped(before);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

// Needs no copy of the earlier values: the totals are recalculated from whatever the tax box now
// holds.
void COrderItemEdit::OnTaxKillFocus() {
    try {
        g_nErrorCode = -1156;
        UpdateData(TRUE);
        m_values.RecalculateTotals(false);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemEdit::OnOverrideTax() {
    try {
        g_nErrorCode = -1145;
        if (!m_bEditable) return;
        UpdateData(TRUE);
        // The tax can be typed over only while the override box is ticked.
        GetDlgItem(IDC_ITEM_TAX)->EnableWindow(m_values.m_bOverrideTax);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemEdit::OnShowInclusivePrices() {
    try {
        g_nErrorCode = -1162;
        // The check box has already flipped when the click arrives, but m_values still holds the
        // state before it. On ticking, wasTicked is false and m_bShowInclusive becomes true after
        // the read.
        const bool wasTicked = m_values.m_bShowInclusive;
        UpdateData(TRUE);
        m_values.ToggleInclusive(wasTicked);
        UpdateData(FALSE);
        SetTaxLabels();
    } catch (...) {
        ReportCurrentException();
    }
}

// Copies the product's current row into the line as text. With withQuantity the line starts afresh
// at quantity 1 with nothing shipped; without it the quantity, shipped count and old totals stay,
// and the caller must recalculate.
void COrderItemEdit::TakeProduct(const CDBProductDetails& product, bool withQuantity) {
    COrderItemValues& v = m_values;
    CString currency = product.m_sCurrency;
    currency.Trim();
    // A product with a blank currency leaves the line's present format in place.
    if (!currency.IsEmpty()) v.m_format.AssignString(currency);
    v.m_sCode = product.m_sSKU;
    v.m_sTitle = product.m_sTitle;
    v.m_sPrice = v.Money(product.m_dPrice);
    if (withQuantity) v.m_sQuantity = "1";
    v.m_sRate = FormatClassic("%.2f", product.m_dVATRate);
    // Read back from the two-decimal text so that the tax agrees with the rate on show: 8.376
    // becomes "8.38" and is charged as 8.38.
    const double rate = v.Amount(v.m_sRate);
    // The quantity has to be settled by now: 3 items at 10.00 and 20% give 20 * 0.01 * 30 = 6.00.
    v.m_sTax = v.Money(rate * 0.01 * (v.Amount(v.m_sQuantity) * product.m_dPrice));
    v.m_sPnP = v.Money(product.m_dShipCost);
    // Postage is taxed once for the line, not per item: 4.00 at 20% gives 0.80 whatever the
    // quantity.
    v.m_sPnPTax = v.Money(rate * 0.01 * product.m_dShipCost);
    v.m_sWeight = v.Weight(product.m_dWeight);
    v.m_sCostPrice = v.Money(product.m_dCostPrice);
    if (withQuantity) {
        v.m_sTotal.Empty();
        v.m_sPnPTotal.Empty();
        v.m_sTotalCost.Empty();
        v.m_sQuantityShipped = "0";
    }
    // The amounts just written have no tax added, so the flag must say so before the callers run
    // ConvertPrices(true).
    v.m_bPricesInclusive = false;
}

// Returns TRUE with the recordset on the row to use. An empty set gives FALSE, and a single match
// is accepted without asking.
BOOL COrderItemEdit::SelectProduct(CDBProductDetails& products, CDatabaseConnection& connection) {
    if (products.IsEOF()) return FALSE;
    // Stepping one row on shows whether there is a second match; MoveFirst then returns to the
    // first.
    products.MoveNext();
    const bool several = !products.IsEOF();
    products.MoveFirst();
    if (!several) return TRUE;
    if (!g_picker) {
        AfxMessageBox("The product manager is not available yet.", MB_OK);
        return FALSE;
    }
    // OnFind reads the current row next, so the picker must leave products positioned on the
    // user's choice.
    return g_picker(this, products, connection);
}

void COrderItemEdit::OnFind() {
    try {
        g_nErrorCode = -1146;
        UpdateData(TRUE);
        // Declared before the recordset that uses its database, so it is destroyed after it.
        CDatabaseConnection connection;
        if (!connection.IsOpen()) return;
        CDBProductDetails products(&connection.m_database);
        if (!OpenProductsBySku(products, m_values.m_sCode)) return;
        if (!SelectProduct(products, connection)) {
            if (AfxMessageBox("No matching products found.\n\nDo you want to create a new product?", MB_YESNO) != IDYES)
                return;
            products.m_strFilter = "[TProductMain].[nState] = 0";
            // The new filter has no placeholder, so the parameters of the SKU search must go
            // before the query is run again.
            products.m_params.clear();
            if (!products.Requery() || !SelectProduct(products, connection)) return;
        }
        TakeProduct(products, true);
        m_values.ConvertPrices(true);
        UpdateData(FALSE);
        m_values.RecalculateTotals(false);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemEdit::OnMoreProductDetails() {
    try {
        g_nErrorCode = -1147;
        UpdateData(TRUE);
        // The product is stored from unconverted prices; the matching call with true further down
        // restores the way the line shows them.
        m_values.ConvertPrices(false);
        CDatabaseConnection connection;
        const long id = AddOrAmendLineProduct(connection, m_values);
        if (id == -1) {
            AfxMessageBox("There was a problem adding or amending the product", MB_OK);
        } else if (ShowProductSheet(id, 0, &connection, true, false)) {
            // Yes to copying back: the line takes the product as the sheet saved it, its quantity kept.
            CDBProductDetails product(&connection.m_database);
            // The ID is bound to the single question mark. If the row cannot be read, the line
            // keeps its own values.
            product.m_strFilter = "[TProductMain].[nID] = ? AND [TProductMinor].[nSellingPlatform] = 0";
            product.m_params = {CDBValue::FromLong(id)};
            if (product.Open() && !product.IsEOF()) TakeProduct(product, false);
        }
        // Runs on every outcome, including a failed save or a refusal to copy back, because the
        // prices were converted before the product was stored.
        m_values.ConvertPrices(true);
        UpdateData(FALSE);
        m_values.RecalculateTotals(false);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemEdit::OnOK() {
    try {
        g_nErrorCode = -1148;
        UpdateData(TRUE);
        m_values.SaveAsLastLine();
        UpdateData(FALSE);
        // Reached only if the steps above succeed; an exception is reported and the dialog stays
        // open with the entries intact.
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
