// The money totals of one order as the order lines page keeps them, changed
// step by step as lines, insurance and shipping change.
#pragma once

#include <vector>

class COrderTotals {
public:
    double m_dInsuranceTax = 0;
    double m_dPnPTax = 0;
    double m_dGoodsTax = 0;
    double m_dTotalTax = 0;
    double m_dGrandTotal = 0;
    double m_dTotalPnP = 0;
    double m_dInsurance = 0;
    double m_dSubtotal = 0;
    double m_dSalesTotal = 0;
    long m_nItemCount = 0;
    // Not written back by the page.
    double m_dAmountPaid = 0;
    double m_dFees = 0;
    double m_dOutstanding = 0;
    // The weight the line changes added (the shipping page's order weight follows it).
    double m_dWeightAdded = 0;
    bool m_bNewOrder = false;
    bool m_bFullPaymentRequested = false;

    // Total tax, subtotal and grand total from their parts.
    void ApplyInvariants();
    // The outstanding balance from the grand total and the amount paid (0 once
    // full payment of a new order is requested).
    void SetOutstanding();
    bool AmountOutstanding() const { return !m_bFullPaymentRequested && m_dOutstanding != 0; }

    // Adds one line's change (value = quantity x price; all negated for a
    // deletion, differences for an edit). rates: the VAT rates of the slots
    // from slot 0 on, the line's own among them; when slots were in use before
    // and they are all one rate, the goods tax is that rate of the sales total.
    // False when all five are 0.
    bool AddLineTotals(double value, double tax, double pnp, double pnpTax, double weight, double vatRate,
                       const std::vector<double>& rates, int slotsInUse);
    // A typed insurance or shipping amount: its tax follows at the rate it had
    // (else the goods tax share of the subtotal, else 0). True when it changed.
    bool SetInsurance(double amount);
    bool SetShipping(double amount);

private:
    double FallbackRate() const;
    void GrandTotalChanged(double before);
};
