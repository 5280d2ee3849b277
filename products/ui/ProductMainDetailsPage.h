// CProductMainDetailsPage: the product sheet's Main Details page (223): the
// product's identity, price and postage shown with or without tax, tax rate,
// currency, weight and size.
#pragma once

#include "products/ui/ProductSheet.h"

class CProductMainDetailsPage : public CProductPage {
public:
    explicit CProductMainDetailsPage(COurPages& sheet);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    void Save(CProductRecord& record) override;

    // Price and P&P between excluding and including tax (rate: the tax rate text unless given).
    void ConvertPrices(bool toExcluding, const CString& rateOverride = CString());
    void OnShowIncludingTax();
    void OnTaxRateKillFocus();
    void OnWeightKillFocus();
    void OnUpdate();

    CString m_strSKU, m_strEAN, m_strTitle, m_strDescription, m_strPrice, m_strTaxRate, m_strCustomsCode, m_strCurrency,
        m_strPnP, m_strWeight, m_strTotalWeight, m_strHeight, m_strWidth, m_strDepth, m_strGroup;
    int m_bShowIncludingTax = 0;
    bool m_bPricesIncludeTax = false;
    bool m_bWeightChanged = false;

    DECLARE_MESSAGE_MAP()

private:
    void SetCaptions();
    // What the last conversion to including tax made of each amount, so that an amount left as shown goes back
    // to the very text it came from.
    struct Shown {
        CString excluding, including, rate;
    };
    Shown m_shownPrice, m_shownPnP;
};
