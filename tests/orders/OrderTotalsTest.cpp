// The order totals arithmetic of the lines page and the order item grid's row
// arithmetic, as tables: currency rounding, tax, discounts, refunds.
#include <gtest/gtest.h>

#include <vector>

#include "ProgramStateTest.h"
#include "orders/OrderItemGridRows.h"
#include "orders/OrderTotals.h"

namespace {

class OrderTotalsTest : public ProgramStateTest {};

struct LineChange {
    double value, tax, pnp, pnpTax, weight, rate;
    std::vector<double> rates;
    int slotsInUse;
};

// Every invariant of the totals after each step.
void ExpectInvariants(const COrderTotals& t) {
    EXPECT_DOUBLE_EQ(t.m_dTotalTax, t.m_dGoodsTax + t.m_dPnPTax + t.m_dInsuranceTax);
    EXPECT_DOUBLE_EQ(t.m_dSubtotal, t.m_dSalesTotal + t.m_dTotalPnP + t.m_dInsurance);
    EXPECT_DOUBLE_EQ(t.m_dGrandTotal, t.m_dSubtotal + t.m_dTotalTax);
}

TEST_F(OrderTotalsTest, LineChangesFollowTheSingleRateRuleAndTheInvariants) {
    const struct {
        const char* name;
        std::vector<LineChange> changes;
        double goodsTax, salesTotal, grandTotal, outstanding;
    } cases[] = {
        // The first line never takes the rule: its own rounded tax stands.
        {"first line", {{9.99, 2.00, 0, 0, 0.5, 20, {20}, 0}}, 2.00, 9.99, 11.99, 11.99},
        // A second line of one rate: 20% of 6.66 = 1.332, not the 1.34 of the rounded line taxes.
        {"two lines one rate",
         {{3.33, 0.67, 0, 0, 0, 20, {20}, 0}, {3.33, 0.67, 0, 0, 0, 20, {20, 20}, 1}},
         1.332,
         6.66,
         7.992,
         7.992},
        // Line taxes that agree with the rate at 2 decimals stand: 2 x 2.00 against 3.996.
        {"rule agrees",
         {{9.99, 2.00, 0, 0, 0, 20, {20}, 0}, {9.99, 2.00, 0, 0, 0, 20, {20, 20}, 1}},
         4,
         19.98,
         23.98,
         23.98},
        // Two rates: exactly the sum of the line taxes.
        {"mixed rates", {{10, 2, 0, 0, 0, 20, {20}, 0}, {10, 0.5, 0, 0, 0, 5, {20, 5}, 1}}, 2.5, 20, 22.5, 22.5},
        // A discount line (negative value and tax) at the same rate keeps the rule.
        {"discount", {{50, 10, 0, 0, 0, 20, {20}, 0}, {-5, -1, 0, 0, 0, 20, {20, 20}, 1}}, 9, 45, 54, 54},
        // A refund order: every amount negative.
        {"refund", {{-12.5, -2.5, -3, -0.6, 0, 20, {20}, 0}}, -2.5, -12.5, -18.6, -18.6},
        // P&P of a line is added with its tax.
        {"pnp", {{10, 2, 4.5, 0.9, 0, 20, {20}, 0}}, 2, 10, 17.4, 17.4},
        // An edit that changes no amount (only the title) changes nothing.
        {"title only", {{10, 2, 0, 0, 0, 20, {20}, 0}, {0, 0, 0, 0, 0, 20, {20}, 1}}, 2, 10, 12, 12},
        // Editing the only line: the rule over one slot, 20% of 7.77 = 1.554.
        {"only line edited",
         {{7.77, 1.55, 0, 0, 0, 20, {20}, 0}, {0, 0.01, 0, 0, 0, 20, {20}, 1}},
         1.554,
         7.77,
         9.324,
         9.324},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COrderTotals t;
        for (const LineChange& l : c.changes)
            t.AddLineTotals(l.value, l.tax, l.pnp, l.pnpTax, l.weight, l.rate, l.rates, l.slotsInUse);
        EXPECT_NEAR(c.goodsTax, t.m_dGoodsTax, 1e-9);
        EXPECT_NEAR(c.salesTotal, t.m_dSalesTotal, 1e-9);
        EXPECT_NEAR(c.grandTotal, t.m_dGrandTotal, 1e-9);
        EXPECT_NEAR(c.outstanding, t.m_dOutstanding, 1e-9);
        ExpectInvariants(t);
    }
}

TEST_F(OrderTotalsTest, AllZeroChangeLeavesTotalsWeightAndBalanceAlone) {
    COrderTotals t;
    t.m_dSalesTotal = 10;
    t.m_dGoodsTax = 2;
    t.m_dAmountPaid = 5;
    t.ApplyInvariants();
    t.SetOutstanding();
    EXPECT_FALSE(t.AddLineTotals(0, 0, 0, 0, 0, 20, {20, 20}, 2));
    EXPECT_DOUBLE_EQ(7, t.m_dOutstanding);
    EXPECT_DOUBLE_EQ(0, t.m_dWeightAdded);
    EXPECT_TRUE(t.AddLineTotals(0, 0, 0, 0, 0.25, 20, {20, 20}, 2));
    EXPECT_DOUBLE_EQ(0.25, t.m_dWeightAdded);
}

TEST_F(OrderTotalsTest, InsuranceAndShippingTaxFollowTheirRate) {
    const struct {
        const char* name;
        double insurance, insuranceTax, goodsTax, sales, pnp, pnpTax;
        double newInsurance, newShipping;
        double insuranceTaxAfter, pnpTaxAfter;
    } cases[] = {
        // No insurance, no goods tax: no tax on the insurance.
        {"untaxed order", 0, 0, 0, 10, 0, 0, 3, 0, 0, 0},
        // No insurance but goods tax: the goods tax share of the subtotal (2 / 12 of 3 = 0.5).
        {"goods tax share", 0, 0, 2, 10, 2, 0, 3, 2, 0.5, 0},
        // Insurance had its own rate (10%): it stays, rounded to pence.
        {"own rate", 5, 0.5, 2, 10, 0, 0, 3.33, 0, 0.33, 0},
        // Shipping keeps its rate of 20%: 4.99 gives 1.00 (0.998 rounded).
        {"shipping rate", 0, 0, 2, 10, 5, 1, 0, 4.99, 0, 1.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COrderTotals t;
        t.m_dInsurance = c.insurance;
        t.m_dInsuranceTax = c.insuranceTax;
        t.m_dGoodsTax = c.goodsTax;
        t.m_dSalesTotal = c.sales;
        t.m_dTotalPnP = c.pnp;
        t.m_dPnPTax = c.pnpTax;
        t.ApplyInvariants();
        t.SetOutstanding();
        EXPECT_EQ(c.newInsurance != c.insurance, t.SetInsurance(c.newInsurance));
        EXPECT_EQ(c.newShipping != c.pnp, t.SetShipping(c.newShipping));
        EXPECT_NEAR(c.insuranceTaxAfter, t.m_dInsuranceTax, 1e-9);
        EXPECT_NEAR(c.pnpTaxAfter, t.m_dPnPTax, 1e-9);
        ExpectInvariants(t);
        EXPECT_NEAR(t.m_dGrandTotal, t.m_dOutstanding, 1e-9);
    }
}

TEST_F(OrderTotalsTest, FullPaymentOfANewOrderKeepsTheBalanceAtZero) {
    COrderTotals t;
    t.m_bNewOrder = true;
    t.m_bFullPaymentRequested = true;
    t.AddLineTotals(10, 2, 0, 0, 0, 20, {20}, 0);
    EXPECT_DOUBLE_EQ(0, t.m_dOutstanding);
    EXPECT_FALSE(t.AmountOutstanding());
    t.SetInsurance(4);
    EXPECT_DOUBLE_EQ(0, t.m_dOutstanding);
}

TEST_F(OrderTotalsTest, GridRowsConvertEveryRowAndComputeAtTheProductRate) {
    COrderItemGridRows grid("£", true);
    // Found rows at 20%: 10.00 shows 12.00 with the box ticked.
    grid.TakeProduct(0, "MUG", "Mug", 10, 2.5, 20, 0.35, "");
    grid.TakeProduct(3, "CUP", "Cup", 4.99, 0, 5, 0.1, "");
    EXPECT_EQ("£12.00", grid.m_rows[0].m_sPrice);
    EXPECT_EQ("£3.00", grid.m_rows[0].m_sPnP);
    EXPECT_EQ("£10.00", grid.m_rows[0].m_sTotal);
    EXPECT_EQ("£2.00", grid.m_rows[0].m_sTax);
    EXPECT_EQ("£0.50", grid.m_rows[0].m_sPnPTax);
    EXPECT_EQ("0.3500KG", grid.m_rows[0].m_sWeight);
    EXPECT_EQ("20.00", grid.m_rows[0].m_sRate);
    // Quantity 3 at the next recalculation; only P&P changed: its tax follows.
    grid.m_rows[0].m_sQuantity = "3";
    grid.m_rows[0].m_sPnP = "£6.00";
    grid.RecalcRow(0);
    EXPECT_EQ("£30.00", grid.m_rows[0].m_sTotal);
    EXPECT_EQ("£6.00", grid.m_rows[0].m_sTax);
    EXPECT_EQ("£1.00", grid.m_rows[0].m_sPnPTax);
    EXPECT_EQ("£12.00", grid.m_rows[0].m_sPrice);
    // A typed row without Find, and an empty row.
    grid.m_rows[5].m_sQuantity = "2";
    grid.m_rows[5].m_sPrice = "£1.00";
    grid.m_rows[7].m_sPrice = "£9.00";
    // To net: every found row, not only the first.
    grid.ConvertAll(false);
    EXPECT_FALSE(grid.m_bDisplayInclusive);
    EXPECT_EQ("£10.00", grid.m_rows[0].m_sPrice);
    EXPECT_EQ("£4.99", grid.m_rows[3].m_sPrice);
    EXPECT_FALSE(grid.m_rows[5].m_bFound);
    EXPECT_EQ("", grid.m_rows[7].m_sPrice);
    // Unticked, then ticked: the display follows the box.
    grid.m_bShowInclusive = false;
    grid.ToggleInclusive(true);
    EXPECT_EQ("£10.00", grid.m_rows[0].m_sPrice);
    grid.m_bShowInclusive = true;
    grid.ToggleInclusive(false);
    EXPECT_EQ("£5.24", grid.m_rows[3].m_sPrice);
    // A failed search empties the row and leaves it not found.
    grid.NotFound(3, "");
    EXPECT_FALSE(grid.m_rows[3].m_bFound);
    EXPECT_EQ("", grid.m_rows[3].m_sQuantity);
    EXPECT_EQ("", grid.m_rows[3].m_sDescription);
}

}  // namespace
