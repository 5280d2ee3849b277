// The ten rows of the order item grid as texts: prices shown net or with tax,
// each row's total and taxes at its product's VAT rate.
#include "orders/OrderItemGridRows.h"

#include "core/NumberFormat.h"
#include "platform/ClassicNumbers.h"

// Does the grid's sums on display texts, so a currency prefix is stripped before a text is parsed.
// A recalculation turns the row to net, works out total and taxes, then adds the tax back if the
// box is ticked. m_bShowInclusive says what the user wants and m_bDisplayInclusive what the texts
// hold, and the two must agree before a row is recalculated.
double COrderItemGridRows::Amount(const CString& text) const { return AtofClassic(StripCurrencyPrefix(text)); }

void COrderItemGridRows::ConvertRowValues(OrderItemGridRow& row, bool toInclusive) {
    if (row.m_sCode.IsEmpty() && row.m_sQuantity.IsEmpty()) {
        row.m_sPrice.Empty();
        row.m_sPnP.Empty();
        return;
    }
    const double rate = Amount(row.m_sRate);
    const double price = Amount(row.m_sPrice);
    const double pnp = Amount(row.m_sPnP);
    // At a rate of 20, a net 10.00 becomes 10 * 120 * 0.01 = 12.00, and 12.00 goes back as 12 *
    // 100 / 120 = 10.00.
    if (toInclusive) {
        row.m_sPrice = Money(price * (rate + 100) * 0.01);
        row.m_sPnP = Money(pnp * (rate + 100) * 0.01);
    } else {
        row.m_sPrice = Money(price * 100 / (rate + 100));
        row.m_sPnP = Money(pnp * 100 / (rate + 100));
    }
}

void COrderItemGridRows::ConvertRow(int row, bool toInclusive) {
    OrderItemGridRow& r = m_rows[row];
    if (r.m_sCode.IsEmpty() && r.m_sQuantity.IsEmpty()) {
        ConvertRowValues(r, toInclusive);
        return;
    }
    // m_bDisplayInclusive is not changed here, so two calls to net in a row would take the tax off
    // twice.
    if (toInclusive ? m_bShowInclusive : m_bDisplayInclusive) ConvertRowValues(r, toInclusive);
}

void COrderItemGridRows::ConvertAll(bool toInclusive) {
    for (int i = 0; i < kOrderItemGridRows; ++i) ConvertRow(i, toInclusive);
    // Set after the loop, because ConvertRow reads this flag for each row it turns to net.
    if (toInclusive ? m_bShowInclusive : m_bDisplayInclusive) m_bDisplayInclusive = toInclusive;
}

void COrderItemGridRows::RecalcRow(int row) {
    OrderItemGridRow& r = m_rows[row];
    ConvertRow(row, false);
    const double price = Amount(r.m_sPrice);
    const double quantity = Amount(r.m_sQuantity);
    const double pnp = Amount(r.m_sPnP);
    const double rate = Amount(r.m_sRate);
    r.m_sTotal = Money(price * quantity);
    r.m_sTax = Money(rate * 0.01 * price * quantity);
    r.m_sPnPTax = Money(pnp * rate * 0.01);
    ConvertRow(row, true);
}

void COrderItemGridRows::TakeProduct(int row, const CString& sku, const CString& title, double price, double shipCost,
                                     double vatRate, double weight, const CString& currency) {
    if (!currency.IsEmpty()) m_format.AssignString(currency);
    OrderItemGridRow& r = m_rows[row];
    r.m_sPrice = Money(price);
    r.m_sQuantity.Format("%d", 1);
    r.m_sPnP = Money(shipCost);
    r.m_sCode = sku;
    r.m_sDescription = title;
    r.m_sRate.Format("%.2f", vatRate);
    r.m_sWeight = m_format.FormatOrderAmount(weight, false, true, 4);
    r.m_bFound = true;
    // The product's prices are net, while RecalcRow starts by taking tax off when the grid shows
    // it, so the tax has to go on first.
    ConvertRow(row, true);
    RecalcRow(row);
}

void COrderItemGridRows::NotFound(int row, const CString& sku) {
    OrderItemGridRow& r = m_rows[row];
    r.m_sPrice.Empty();
    r.m_sQuantity.Empty();
    r.m_sPnP.Empty();
    r.m_sDescription.Empty();
    r.m_sCode = sku;
    r.m_bFound = false;
}

void COrderItemGridRows::ToggleInclusive(bool wasTicked) {
    if (wasTicked && !m_bShowInclusive) ConvertAll(false);
    else if (!wasTicked && m_bShowInclusive) ConvertAll(true);
}
