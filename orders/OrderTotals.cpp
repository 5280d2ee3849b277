// The money totals of one order as the order lines page keeps them, changed
// step by step as lines, insurance and shipping change.
#include "orders/OrderTotals.h"

#include "core/NumberFormat.h"

// Keeps an order's sums in step with their parts: a change updates a part and its tax,
// ApplyInvariants then rebuilds total tax, subtotal and grand total, and GrandTotalChanged carries
// the difference into the outstanding amount. The old grand total must therefore be noted before
// ApplyInvariants runs.
void COrderTotals::ApplyInvariants() {
    m_dTotalTax = m_dGoodsTax + m_dPnPTax + m_dInsuranceTax;
    m_dSubtotal = m_dSalesTotal + m_dTotalPnP + m_dInsurance;
    m_dGrandTotal = m_dSubtotal + m_dTotalTax;
}

void COrderTotals::SetOutstanding() {
    m_dOutstanding = m_bNewOrder && m_bFullPaymentRequested ? 0 : m_dGrandTotal - m_dAmountPaid;
}

// Shifts the amount by the difference, where SetOutstanding computes it afresh from the amount
// paid.
void COrderTotals::GrandTotalChanged(double before) {
    if (m_bNewOrder && m_bFullPaymentRequested) m_dOutstanding = 0;
    else m_dOutstanding += m_dGrandTotal - before;
}

bool COrderTotals::AddLineTotals(double value, double tax, double pnp, double pnpTax, double weight, double vatRate,
                                 const std::vector<double>& rates, int slotsInUse) {
    const double before = m_dGrandTotal;
    if (value == 0 && tax == 0 && pnp == 0 && pnpTax == 0 && weight == 0) return false;
    m_dWeightAdded += weight;
    m_dSalesTotal += value;
    m_dGoodsTax += tax;
    // One VAT rate over every slot: the goods tax is that rate of the sales total.
    bool oneRate = slotsInUse > 0 && !rates.empty();
    for (size_t i = 1; oneRate && i < rates.size(); ++i) oneRate = rates[i] == rates[0];
    if (oneRate) {
        // Line taxes can drift by rounding: three lines of 9.99 at 20% with 2.00 tax each sum to
        // 6.00, but 20% of 29.97 is 5.994, which replaces the sum.
        const double t = vatRate * m_dSalesTotal * 0.01;
        if (RoundTo2Places(t) != RoundTo2Places(m_dGoodsTax)) m_dGoodsTax = t;
    }
    m_dTotalPnP += pnp;
    m_dPnPTax += pnpTax;
    ApplyInvariants();
    GrandTotalChanged(before);
    return true;
}

// The result is a fraction, not a percentage, and 0 where there is no goods tax or nothing to
// divide by.
double COrderTotals::FallbackRate() const {
    return m_dGoodsTax > 0 && m_dSubtotal != 0 ? m_dGoodsTax / m_dSubtotal : 0;
}

bool COrderTotals::SetInsurance(double amount) {
    if (amount == m_dInsurance) return false;
    // Taken from the old pair before both are overwritten: 0.40 tax on 2.00 gives 0.2, so 5.00 is
    // taxed 1.00.
    const double rate = m_dInsurance != 0 ? m_dInsuranceTax / m_dInsurance : FallbackRate();
    const double before = m_dGrandTotal;
    m_dInsuranceTax = RoundTo2Places(rate * amount);
    m_dInsurance = amount;
    ApplyInvariants();
    GrandTotalChanged(before);
    return true;
}

bool COrderTotals::SetShipping(double amount) {
    if (amount == m_dTotalPnP) return false;
    // Once the amount has been 0 its own rate is lost, and the next amount uses FallbackRate.
    const double rate = m_dTotalPnP != 0 ? m_dPnPTax / m_dTotalPnP : FallbackRate();
    const double before = m_dGrandTotal;
    m_dPnPTax = RoundTo2Places(rate * amount);
    m_dTotalPnP = amount;
    ApplyInvariants();
    GrandTotalChanged(before);
    return true;
}
