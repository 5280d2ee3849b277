// The Main Details page: loading and saving the product's main values, the
// prices shown including tax, and the weight with the components'.
#include "products/ui/ProductMainDetailsPage.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/ProductDataHelpers.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/ui/ProductSheetResources.h"

namespace V = ProductValue;

namespace {
// Holds the product's main values as text between the product record, the controls and the save.
// Price and P&P are the delicate part: they are loaded and saved without tax but may be shown with
// it, and m_bPricesIncludeTax tells which form the members hold now. Handlers that change the tax
// box or the rate first read the controls, then convert, then write the controls back. Save takes
// the amounts back to excluding tax before it fills the record.
CString Fixed(double value, int decimals) {
    CString text;
    text.Format(decimals == 4 ? "%.04f" : "%.02f", value);
    return text;
}
// Text that does not start with a number, or is empty, counts as 0.
double Number(const CString& text) { return std::atof(text); }
double Rate(const CString& text) { return std::atof(StripCurrencyPrefix(text)); }
}  // namespace

BEGIN_MESSAGE_MAP(CProductMainDetailsPage, CProductPage)
ON_BN_CLICKED(IDC_PMD_INCLUDING_TAX, OnShowIncludingTax)
ON_EN_KILLFOCUS(IDC_PMD_TAX_RATE, OnTaxRateKillFocus)
ON_EN_KILLFOCUS(IDC_PMD_WEIGHT, OnWeightKillFocus)
ON_BN_CLICKED(IDC_PP_ACTION, OnUpdate)
END_MESSAGE_MAP()

CProductMainDetailsPage::CProductMainDetailsPage(COurPages& sheet)
    : CProductPage(IDD_PRODUCT_MAIN_DETAILS, sheet, COurPages::MainDetails) {
    try {
        g_nErrorCode = -22301;
        CRegistryKey reg;
        // Must be known before OnInitDialog, whose first conversion depends on it.
        m_bShowIncludingTax = reg.ReadInt(REG_PRODUCT_TVLO, "\\ProductDetails", "UseVATInclusivePrices", 0) == 1;
        if (const CDBProductDetails* p = Product()) {
            m_strSKU = p->m_sSKU;
            m_strEAN = p->m_sEAN;
            m_strTitle = p->m_sTitle;
            m_strDescription = p->m_sDescription;
            m_strPrice = Fixed(p->m_dPrice, 2);
            m_strTaxRate = Fixed(p->m_dVATRate, 2);
            m_strCustomsCode = p->m_sHarmonCode;
            m_strCurrency = p->m_sCurrency;
            m_strPnP = Fixed(p->m_dShipCost, 2);
            m_strWeight = Fixed(p->m_dWeight, 4);
            m_strHeight = Fixed(p->m_dHeight, 2);
            m_strWidth = Fixed(p->m_dWidth, 2);
            m_strDepth = Fixed(p->m_dDepth, 2);
            m_strGroup = p->m_sType;
            // The total starts as the product's own weight and is calculated only for a product
            // with components and a connection.
            m_strTotalWeight = m_strWeight;
            if (!p->m_sComponentID.IsEmpty() && m_pConnection)
                m_strTotalWeight = Fixed(GetProductWeight(*m_pConnection, "", "", m_nProductID, 0, false), 4);
        } else {
            // A new product starts with the rate last stored by OnOK, or 20.0 when none is stored.
            m_strTaxRate = reg.ReadString(REG_PRODUCT_TVLO, "\\ProductDetails", "UseVATRate", "20.0");
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductMainDetailsPage::DoDataExchange(CDataExchange* dx) {
    CProductPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PMD_SKU, m_strSKU);
    DDX_Text(dx, IDC_PMD_EAN, m_strEAN);
    DDX_Text(dx, IDC_PMD_TITLE, m_strTitle);
    // Must directly follow the title's DDX_Text, because a DDV check applies to the control
    // exchanged last.
    DDV_MaxChars(dx, m_strTitle, 255);
    DDX_Text(dx, IDC_PMD_DESCRIPTION, m_strDescription);
    DDX_Text(dx, IDC_PMD_PRICE, m_strPrice);
    DDX_Text(dx, IDC_PMD_TAX_RATE, m_strTaxRate);
    DDX_Text(dx, IDC_PMD_CUSTOMS_CODE, m_strCustomsCode);
    DDX_Text(dx, IDC_PMD_CURRENCY, m_strCurrency);
    DDX_Text(dx, IDC_PMD_PNP, m_strPnP);
    DDX_Text(dx, IDC_PMD_WEIGHT, m_strWeight);
    DDX_Text(dx, IDC_PMD_TOTAL_WEIGHT, m_strTotalWeight);
    DDX_Text(dx, IDC_PMD_HEIGHT, m_strHeight);
    DDX_Text(dx, IDC_PMD_WIDTH, m_strWidth);
    DDX_Text(dx, IDC_PMD_DEPTH, m_strDepth);
    DDX_Text(dx, IDC_PMD_GROUP, m_strGroup);
    DDX_Check(dx, IDC_PMD_INCLUDING_TAX, m_bShowIncludingTax);
}

BOOL CProductMainDetailsPage::OnInitDialog() {
    CProductPage::OnInitDialog();
    try {
        // The constructor loads amounts without tax, so they are converted once here before
        // UpdateData(FALSE) shows them.
        ConvertPrices(false);
        if (m_strCurrency.IsEmpty()) m_strCurrency = GetDefaultImportCurrency();
        UpdateData(FALSE);
        SetCaptions();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CProductMainDetailsPage::SetCaptions() {
    SetDlgItemText(IDC_PMD_PRICE_LABEL, m_bShowIncludingTax ? "Pri&ce including Tax" : "Pri&ce:");
    SetDlgItemText(IDC_PMD_PNP_LABEL, m_bShowIncludingTax ? "P&&&P including Tax" : "P&&&P");
}

// Converts both amounts in place. Going to excluding does nothing unless the members include tax;
// going to including does nothing unless the box is ticked. The second direction does not test
// m_bPricesIncludeTax, so its callers must hold amounts without tax, or tax would be added twice.
void CProductMainDetailsPage::ConvertPrices(bool toExcluding, const CString& rateOverride) {
    if (toExcluding) {
        if (!m_bPricesIncludeTax) return;
        const CString rateText = rateOverride.IsEmpty() ? m_strTaxRate : rateOverride;
        const double r = Rate(rateText);
        auto back = [&](CString& amount, const Shown& shown) {
            // Left as it was shown at the same rate: the amount it came from, not a rounded copy of it.
            if (amount == shown.including && Rate(shown.rate) == r) amount = shown.excluding;
            else amount = Fixed(Number(amount) * 100 / (r + 100), 2);
        };
        back(m_strPrice, m_shownPrice);
        back(m_strPnP, m_shownPnP);
        m_bPricesIncludeTax = false;
    } else {
        if (!m_bShowIncludingTax) return;
        const double r = Rate(m_strTaxRate);
        auto forth = [&](CString& amount, Shown& shown) {
            // Remembers the source text, the rounded result and the rate, which the way back needs
            // to recognise an untouched amount.
            shown.excluding = amount;
            amount = Fixed(Number(amount) * (r + 100) * 0.01, 2);
            shown.including = amount;
            shown.rate = m_strTaxRate;
        };
        forth(m_strPrice, m_shownPrice);
        forth(m_strPnP, m_shownPnP);
        m_bPricesIncludeTax = true;
    }
}

void CProductMainDetailsPage::OnShowIncludingTax() {
    // UpdateData overwrites the member, so the earlier state is kept to tell which way the box
    // went. The same exchange picks up amounts typed before the click.
    const int before = m_bShowIncludingTax;
    UpdateData(TRUE);
    if (before && !m_bShowIncludingTax) {
        m_bShowIncludingTax = 1;  // the conversion back still needs the amounts shown with tax
        ConvertPrices(true);
        m_bShowIncludingTax = 0;
    } else if (!before && m_bShowIncludingTax) {
        ConvertPrices(false);
    }
    UpdateData(FALSE);
    SetCaptions();
}

void CProductMainDetailsPage::OnTaxRateKillFocus() {
    // The shown amounts were made with the old rate, which UpdateData replaces, so it is saved
    // first.
    const CString oldRate = m_strTaxRate;
    UpdateData(TRUE);
    if (oldRate == m_strTaxRate) return;
    // Takes the tax off at the old rate before adding it at the new one. With 10.00 shown as 12.00
    // at 20, a change to 5 goes back to 10.00 and then shows 10.50.
    ConvertPrices(true, oldRate);
    ConvertPrices(false);
    UpdateData(FALSE);
}

void CProductMainDetailsPage::OnWeightKillFocus() { m_bWeightChanged = true; }

BOOL CProductMainDetailsPage::OnSetActive() {
    // The components add to the total weight, so arriving while m_pActivePage holds Components
    // counts as a weight change, and OnUpdate will recalculate even if the weight box was not
    // touched.
    if (m_pActivePage && *m_pActivePage == COurPages::Components && m_nProductID != -1) m_bWeightChanged = true;
    return CProductPage::OnSetActive();
}

void CProductMainDetailsPage::OnUpdate() {
    // A product without an id (-1) has no stored weight to total.
    if (m_nProductID == -1 || !m_bWeightChanged) return;
    try {
        g_nErrorCode = -22302;
        UpdateData(TRUE);
        // The weight is worked out through the connection by product id, so the page's values must
        // be saved before it is asked for.
        m_sheet.SaveProduct(false);
        m_strTotalWeight =
            m_pConnection ? Fixed(GetProductWeight(*m_pConnection, "", "", m_nProductID, 0, true), 4) : "0.0000";
        // Puts the tax back for display. It relies on the amounts being without tax at this point,
        // the state in which Save leaves them.
        ConvertPrices(false);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductMainDetailsPage::OnOK() {
    UpdateData(TRUE);
    CRegistryKey reg;
    // Both settings are kept for later sheets: the box for every product, the rate as the start
    // value of a new one.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\ProductDetails", "UseVATInclusivePrices", m_bShowIncludingTax ? 1 : 0);
    reg.WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", "UseVATRate", m_strTaxRate);
    CProductPage::OnOK();
}

void CProductMainDetailsPage::Save(CProductRecord& record) {
    // The record takes amounts without tax. The members stay that way afterwards, so a page that
    // remains open must convert again, as OnUpdate does.
    ConvertPrices(true);
    CStringArray& v = record.m_astrValues;
    v[V::SKU] = m_strSKU;
    v[V::EAN] = m_strEAN;
    v[V::Title] = m_strTitle;
    v[V::Description] = m_strDescription;
    v[V::Price] = m_strPrice;
    v[V::VATRate] = m_strTaxRate;
    v[V::Currency] = m_strCurrency;
    v[V::ShipCost] = m_strPnP;
    v[V::Weight] = m_strWeight;
    v[V::Type] = m_strGroup;
    v[V::Width] = m_strWidth;
    v[V::Height] = m_strHeight;
    v[V::Depth] = m_strDepth;
    // Assigning by index does not grow a CStringArray, so the record must arrive with at least 100
    // values. The total weight is not written, as it is derived.
    v[99] = m_strCustomsCode;
}
