// COrderItemValues: the texts of one order line as the order item editor shows them, with the tax, total,
// weight and tax-inclusive display rules of its fields and the last saved line as the next line's default.
#pragma once

#include "platform/CString.h"
#include "views/OrderAmountFormat.h"

class COrderItemValues {
public:
    // The last saved line ("\LastOrderLine") when "UseLastStoredItem" is set, else empty fields.
    explicit COrderItemValues(const CString& currencyPrefix);

    // Price and P&P to tax-exclusive (while shown inclusive; with rateText when given) or to tax-inclusive
    // (while the inclusive box is ticked).
    void ConvertPrices(bool toInclusive, const CString& rateText = CString());
    // Total, P&P total and total cost; shown inclusive again unless keepExclusive or Override Tax.
    void RecalculateTotals(bool keepExclusive);
    // The user left price, P&P, P&P tax or rate; before holds the texts as they were. True when a tax changed.
    bool LeavePrice(const COrderItemValues& before);
    // The user left the quantity: taxes again, quantity and shipped kept sound, the weight scaled.
    void LeaveQuantity(const COrderItemValues& before);
    void LeaveQuantityShipped(const COrderItemValues& before);
    // The inclusive box changed from wasTicked to m_bShowInclusive.
    void ToggleInclusive(bool wasTicked);
    // Save: totals with exclusive prices, and the line stored as the next line's default.
    void SaveAsLastLine();

    double Amount(const CString& text) const;
    CString Money(double amount) const { return m_format.FormatOrderAmountDefault(amount, true, false); }
    CString Weight(double kilos) const { return m_format.FormatOrderAmount(kilos, false, true, 4); }

    CString m_sCode, m_sItemCode, m_sTitle, m_sPrice, m_sQuantity, m_sQuantityShipped, m_sTotal, m_sTax, m_sTotalCost,
        m_sPnP, m_sPnPTax, m_sPnPTotal, m_sRate, m_sWeight, m_sCostPrice, m_sMessage;
    CString m_arrOther[5];
    bool m_bUseLastStoredItem = true;
    bool m_bShowInclusive = false;
    bool m_bOverrideTax = false;
    // Price and P&P hold tax-inclusive values.
    bool m_bPricesInclusive = false;
    COrderAmountFormat m_format;
};
