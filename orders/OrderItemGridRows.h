// The ten rows of the order item grid as texts: prices shown net or with tax,
// each row's total and taxes at its product's VAT rate.
#pragma once

#include "views/OrderAmountFormat.h"

constexpr int kOrderItemGridRows = 10;

struct OrderItemGridRow {
    CString m_sPrice, m_sQuantity, m_sPnP, m_sCode, m_sDescription, m_sRate, m_sTax, m_sPnPTax, m_sTotal, m_sWeight;
    bool m_bFound = false;
};

class COrderItemGridRows {
public:
    COrderItemGridRows(const CString& currency, bool showInclusive)
        : m_bShowInclusive(showInclusive), m_bDisplayInclusive(showInclusive), m_format(currency) {}

    // One row's price and P&P to tax-inclusive (only while the box is ticked)
    // or to net (only while the grid shows tax-inclusive values).
    void ConvertRow(int row, bool toInclusive);
    // Every row; the grid counts as showing tax-inclusive values once all are converted.
    void ConvertAll(bool toInclusive);
    // Total, tax and P&P tax of the row from its net price, quantity, P&P and rate.
    void RecalcRow(int row);
    // A found product's values in the row, then RecalcRow.
    void TakeProduct(int row, const CString& sku, const CString& title, double price, double shipCost, double vatRate,
                     double weight, const CString& currency);
    // The row's values emptied after a failed search; the code becomes sku.
    void NotFound(int row, const CString& sku);
    // The check box was switched from wasTicked to m_bShowInclusive.
    void ToggleInclusive(bool wasTicked);

    double Amount(const CString& text) const;
    CString Money(double amount) const { return m_format.FormatOrderAmount(amount, true, false, 2); }

    OrderItemGridRow m_rows[kOrderItemGridRows];
    // "Show Price, Postage and Packaging including Ta&x".
    bool m_bShowInclusive = false;
    // The prices and P&P shown hold tax (with empty rows: as the box says).
    bool m_bDisplayInclusive = false;
    COrderAmountFormat m_format;

private:
    void ConvertRowValues(OrderItemGridRow& row, bool toInclusive);
};
