// The bulk stock and VAT dialogs: their values from and to the registry, and
// the bulk updates of the product record they run.
#include "products/ui/BulkProductDialogs.h"

#include <cmath>
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "platform/ClassicNumbers.h"
#include "products/ProductRecord.h"
#include "products/StockDefaults.h"
#include "products/ui/ProductDialogResources.h"

namespace {
// Runs two dialogs that change stock settings, or VAT rates and prices, on many products at once,
// for a comma list of ids given at construction. The constructors fill the fields from the
// registry, DoDataExchange moves them to and from the controls, and the update buttons pass them
// to a CProductRecord on a connection made for that click. An update leaves the dialog open and
// stores nothing in the registry. OnOK does the reverse: it saves the fields as the next starting
// values and closes without touching a product.
const char kDetails[] = "\\ProductDetails";
const char kVat[] = "\\VAT";
const COLORREF kLabelColour = RGB(255, 255, 151);
}  // namespace

// Counts the commas plus one, so "12,15,40" reads "3 Products will be updated". The ids themselves
// are not looked at: a repeated id counts twice.
CString ProductsToUpdateText(const CString& ids) {
    if (ids.IsEmpty()) return "All Products will be updated";
    long count = 1;
    for (int i = 0; i < ids.GetLength(); ++i)
        if (ids[i] == ',') ++count;
    CString text;
    text.Format("%ld Product%s will be updated", count, count > 1 ? "s" : "");
    return text;
}

BEGIN_MESSAGE_MAP(CUpdateStockDetailsDlg, CDialog)
ON_BN_CLICKED(IDC_US_UPDATE, OnUpdateProducts)
END_MESSAGE_MAP()

CUpdateStockDetailsDlg::CUpdateStockDetailsDlg(const CString& ids, CWnd* parent)
    : CDialog(IDD_UPDATE_STOCK_DETAILS, parent), m_strIds(ids) {
    RegisterProductDialogResources();
    // The fields start from the same settings that new products get. OnOK writes to the same
    // names, so pressing OK here also changes the defaults of new products.
    auto text = [](const char* name) { return ReadStockDefaultText(name); };
    auto number = [](const char* name) { return std::atoi(ReadStockDefaultText(name)); };
    m_bUseStock = number("StockUseStockControl");
    m_bFromComponents = number("StockUpdateFromComponents");
    m_bLogStock = number("StockLogChanges");
    m_bAutoReorder = number("StockUseDays");
    m_strReorder = text("StockReorderLevel");
    m_strMinimum = text("StockMinReorderAmount");
    m_strOutOfStock = text("StockOutOfStock");
    m_strLeadTime = text("StockLeadTime");
    m_strPackReorder = text("StockPackSize");
    m_strReorderDays = text("StockReorderDays");
    m_strDisplayMax = text("StockDisplayMax");
    m_nCalcMode = number("StockCalcMode");
    // The mode is the index of a button in a group of three radios; a stored value outside 0 to 2
    // falls back to the first.
    if (m_nCalcMode < 0 || m_nCalcMode > 2) m_nCalcMode = 0;
    m_bAddLeadTime = number("StockAddLeadTime");
    m_strCalcDays = text("StockCalcDays");
}

void CUpdateStockDetailsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PD_LABEL, m_count);
    // A tick decides whether its setting is updated, and the matching field further down holds the
    // new value. The values are exchanged whether ticked or not.
    DDX_Check(dx, IDC_US_TICK_USE_STOCK, m_bTickUseStock);
    DDX_Check(dx, IDC_US_TICK_FROM_COMPONENTS, m_bTickFromComponents);
    DDX_Check(dx, IDC_US_TICK_AUTO_REORDER, m_bTickAutoReorder);
    DDX_Check(dx, IDC_US_TICK_REORDER, m_bTickReorder);
    DDX_Check(dx, IDC_US_TICK_MINIMUM, m_bTickMinimum);
    DDX_Check(dx, IDC_US_TICK_OUT_OF_STOCK, m_bTickOutOfStock);
    DDX_Check(dx, IDC_US_TICK_LEAD_TIME, m_bTickLeadTime);
    DDX_Check(dx, IDC_US_TICK_PACK_REORDER, m_bTickPackReorder);
    DDX_Check(dx, IDC_US_TICK_REORDER_DAYS, m_bTickReorderDays);
    DDX_Check(dx, IDC_US_TICK_CALCULATION, m_bTickCalculation);
    DDX_Check(dx, IDC_US_TICK_DISPLAY_MAX, m_bTickDisplayMax);
    DDX_Check(dx, IDC_US_TICK_LOG_STOCK, m_bTickLogStock);
    DDX_Check(dx, IDC_US_USE_STOCK, m_bUseStock);
    DDX_Check(dx, IDC_US_FROM_COMPONENTS, m_bFromComponents);
    DDX_Check(dx, IDC_US_AUTO_REORDER, m_bAutoReorder);
    DDX_Check(dx, IDC_US_LOG_STOCK, m_bLogStock);
    DDX_Check(dx, IDC_US_ADD_LEAD_TIME, m_bAddLeadTime);
    // Names the first button of the group; the field receives the zero-based position of the
    // chosen one.
    DDX_Radio(dx, IDC_US_MODE_DAYS, m_nCalcMode);
    DDX_Text(dx, IDC_US_REORDER, m_strReorder);
    DDX_Text(dx, IDC_US_MINIMUM, m_strMinimum);
    DDX_Text(dx, IDC_US_OUT_OF_STOCK, m_strOutOfStock);
    DDX_Text(dx, IDC_US_LEAD_TIME, m_strLeadTime);
    DDX_Text(dx, IDC_US_PACK_REORDER, m_strPackReorder);
    DDX_Text(dx, IDC_US_REORDER_DAYS, m_strReorderDays);
    DDX_Text(dx, IDC_US_CALC_DAYS, m_strCalcDays);
    DDX_Text(dx, IDC_US_DISPLAY_MAX, m_strDisplayMax);
}

BOOL CUpdateStockDetailsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The base call above runs DoDataExchange, which attaches m_count to its control; the colour
    // can only be set after that.
    m_count.SetBackgroundColour(kLabelColour, true);
    SetDlgItemText(IDC_PD_LABEL, ProductsToUpdateText(m_strIds));
    // Puts the controls in step with the starting ticks and mode, before any click.
    UpdateControls();
    return TRUE;
}

BOOL CUpdateStockDetailsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    // Every tick and mode radio changes what is enabled.
    const UINT id = LOWORD(wParam);
    // The range rests on how the resource ids are numbered, so a new tick must fall inside it or
    // be named here to refresh the controls. IDC_US_UPDATE is left out because the base call has
    // already run its handler.
    if ((id >= IDC_US_TICK_AUTO_REORDER && id <= IDC_US_TICK_LOG_STOCK && id != IDC_US_UPDATE) ||
        id == IDC_US_MODE_DAYS || id == IDC_US_MODE_AVERAGE || id == IDC_US_MODE_MINIMUM)
        OnChange();
    return handled;
}

// The fields must be read from the controls first, because UpdateControls judges by the fields.
void CUpdateStockDetailsDlg::OnChange() {
    UpdateData(TRUE);
    UpdateControls();
}

void CUpdateStockDetailsDlg::UpdateControls() {
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    // The lead time option belongs to mode 0 and the number of days to mode 1; mode 2 uses
    // neither.
    enable(IDC_US_ADD_LEAD_TIME, m_nCalcMode == 0);
    enable(IDC_US_CALC_DAYS, m_nCalcMode == 1);
    // With nothing ticked there is nothing to update, so the button is off. A new tick must be
    // added to this test as well.
    const bool any = m_bTickUseStock || m_bTickFromComponents || m_bTickAutoReorder || m_bTickReorder ||
                     m_bTickMinimum || m_bTickOutOfStock || m_bTickLeadTime || m_bTickPackReorder ||
                     m_bTickReorderDays || m_bTickCalculation || m_bTickDisplayMax || m_bTickLogStock;
    enable(IDC_US_UPDATE, any);
}

void CUpdateStockDetailsDlg::OnUpdateProducts() {
    try {
        g_nErrorCode = -25501;
        UpdateData(TRUE);
        CDatabaseConnection conn;
        CProductRecord record(nullptr, &conn, FALSE, FALSE);
        // Each tick stands directly before the value it governs; m_bTickCalculation governs three:
        // the mode, the lead time option and the days. Many neighbouring arguments are of like
        // type, so two swapped ones could compile unnoticed.
        record.UpdateStockSettings(m_bTickUseStock, m_bUseStock, m_bTickFromComponents, m_bFromComponents,
                                   m_bTickAutoReorder, m_bAutoReorder, m_bTickReorder, m_strReorder, m_bTickMinimum,
                                   m_strMinimum, m_bTickOutOfStock, m_strOutOfStock, m_bTickLeadTime, m_strLeadTime,
                                   m_bTickPackReorder, m_strPackReorder, m_bTickReorderDays, m_strReorderDays,
                                   m_bTickCalculation, m_nCalcMode, m_bAddLeadTime, m_strCalcDays, m_bTickDisplayMax,
                                   m_strDisplayMax, m_bTickLogStock, m_bLogStock, m_strIds);
        // Reached only when the update threw nothing. A later click that fails does not set it
        // back.
        m_bUpdated = true;
    } catch (...) {
        ReportCurrentException();
    }
}

void CUpdateStockDetailsDlg::OnOK() {
    // When a field cannot be read, the dialog stays open and no setting is written.
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    auto text = [&](const char* name, const CString& value) {
        reg.WriteString(REG_PRODUCT_TVLO, kDetails, name, value);
    };
    // The choice between number and text must match the number column of kDefaults in
    // StockDefaults.cpp, which decides how the setting is read back.
    auto number = [&](const char* name, int value) { reg.WriteInt(REG_PRODUCT_TVLO, kDetails, name, value); };
    number("StockUseStockControl", m_bUseStock);
    number("StockUpdateFromComponents", m_bFromComponents);
    number("StockLogChanges", m_bLogStock);
    number("StockUseDays", m_bAutoReorder);
    text("StockReorderLevel", m_strReorder);
    text("StockMinReorderAmount", m_strMinimum);
    text("StockOutOfStock", m_strOutOfStock);
    text("StockLeadTime", m_strLeadTime);
    text("StockPackSize", m_strPackReorder);
    text("StockReorderDays", m_strReorderDays);
    text("StockDisplayMax", m_strDisplayMax);
    number("StockCalcMode", m_nCalcMode);
    number("StockAddLeadTime", m_bAddLeadTime);
    text("StockCalcDays", m_strCalcDays);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CUpdateVATDetailsDlg, CDialog)
ON_BN_CLICKED(IDC_UV_UPDATE_RATE, OnUpdateTaxVatRate)
ON_BN_CLICKED(IDC_UV_CALCULATE, OnCalculatePriceAdjustment)
ON_BN_CLICKED(IDC_UV_UPDATE_PRICES, OnUpdatePricesAndTaxVatRate)
END_MESSAGE_MAP()

CUpdateVATDetailsDlg::CUpdateVATDetailsDlg(const CString& ids, CWnd* parent)
    : CDialog(IDD_UPDATE_VAT_DETAILS, parent), m_strIds(ids) {
    RegisterProductDialogResources();
    CRegistryKey reg;
    // Only a stored 0 means an increase; any other value, or none, selects a decrease.
    m_nDirection = reg.ReadInt(REG_PRODUCT_TVLO, kVat, "Adjustment", 1) == 0 ? 0 : 1;
    // The defaults fit together: going from a rate of 17.5 to 20 gives 2.08333, the result of
    // OnCalculatePriceAdjustment for these rates.
    m_strPercentage = reg.ReadString(REG_PRODUCT_TVLO, kVat, "AdjustmentPercentage", "2.08333");
    m_strNewRate = reg.ReadString(REG_PRODUCT_TVLO, kVat, "NewRate", "20");
    m_strOldRate = reg.ReadString(REG_PRODUCT_TVLO, kVat, "OldRate", "17.5");
    m_strRate = reg.ReadString(REG_PRODUCT_TVLO, kVat, "Rate", "20");
}

void CUpdateVATDetailsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PD_LABEL, m_count);
    DDX_Control(dx, IDC_UV_HELPER_TEXT, m_texts[0]);
    DDX_Control(dx, IDC_UV_RATE_TEXT, m_texts[1]);
    DDX_Control(dx, IDC_UV_ADJUST_TEXT, m_texts[2]);
    DDX_Text(dx, IDC_UV_RATE, m_strRate);
    DDX_Text(dx, IDC_UV_OLD_RATE, m_strOldRate);
    DDX_Text(dx, IDC_UV_NEW_RATE, m_strNewRate);
    DDX_Text(dx, IDC_UV_PERCENTAGE, m_strPercentage);
    DDX_Radio(dx, IDC_UV_INCREASE, m_nDirection);
}

BOOL CUpdateVATDetailsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_count.SetBackgroundColour(kLabelColour, true);
    for (CColourLabel& label : m_texts) label.SetBackgroundColour(kLabelColour, true);
    SetDlgItemText(IDC_PD_LABEL, ProductsToUpdateText(m_strIds));
    return TRUE;
}

void CUpdateVATDetailsDlg::OnCalculatePriceAdjustment() {
    UpdateData(TRUE);
    const double o = AtofClassic(m_strOldRate), n = AtofClassic(m_strNewRate);
    // The percentage by which a price before tax must fall for the price with tax to stay the
    // same. From 17.5 to 20 it is 100 - 100 * 117.5 / 120 = 2.08333; from 20 to 17.5 it is
    // -2.12766, a rise.
    const double p = 100 - 100 * (100 + o) / (100 + n);
    // The sign is dropped from the text because the direction radio carries it. Equal rates give 0
    // and count as a decrease.
    m_strPercentage = FormatClassic("%.05f", std::fabs(p));
    m_nDirection = p >= 0 ? 1 : 0;
    // Writes the fields back to the controls, so the result can be seen and changed before it is
    // used.
    UpdateData(FALSE);
}

void CUpdateVATDetailsDlg::OnUpdateTaxVatRate() {
    try {
        g_nErrorCode = -25701;
        UpdateData(TRUE);
        CDatabaseConnection conn;
        CProductRecord record(nullptr, &conn, FALSE, FALSE);
        // Takes the rate from its own box, not the new rate that the price update uses.
        record.SetVatRate(AtofClassic(m_strRate), m_strIds);
        m_bUpdated = true;
    } catch (...) {
        ReportCurrentException();
    }
}

void CUpdateVATDetailsDlg::OnUpdatePricesAndTaxVatRate() {
    try {
        g_nErrorCode = -25702;
        UpdateData(TRUE);
        CDatabaseConnection conn;
        CProductRecord record(nullptr, &conn, FALSE, FALSE);
        // Uses the percentage as it stands in the box. It is not worked out again here, so a new
        // rate typed after the last calculation goes along with the earlier percentage. The second
        // argument is true for an increase.
        record.AdjustPrices(AtofClassic(m_strPercentage), m_nDirection == 0, AtofClassic(m_strNewRate), m_strIds);
        m_bUpdated = true;
    } catch (...) {
        ReportCurrentException();
    }
}

void CUpdateVATDetailsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, kVat, "Adjustment", m_nDirection);
    // The percentage and the rates are stored as the typed text, without conversion, so they come
    // back exactly as entered.
    reg.WriteString(REG_PRODUCT_TVLO, kVat, "AdjustmentPercentage", m_strPercentage);
    reg.WriteString(REG_PRODUCT_TVLO, kVat, "NewRate", m_strNewRate);
    reg.WriteString(REG_PRODUCT_TVLO, kVat, "OldRate", m_strOldRate);
    reg.WriteString(REG_PRODUCT_TVLO, kVat, "Rate", m_strRate);
    EndDialog(IDOK);
}
