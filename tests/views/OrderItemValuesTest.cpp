// Tests of the order line texts of the order item editor: taxes, totals, the inclusive display, weights and
// the last saved line.
#include <gtest/gtest.h>

#include <clocale>

#include "ProgramStateTest.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "views/OrderItemValues.h"

namespace {
// Drives an order line the way the editor does: copy the line, change the texts of some fields,
// then call the matching leave method with the copy. That method compares the two states to decide
// what to work out again, so the copy must be taken before the change. Amounts are held as
// formatted text with prefix or unit, and the expectations check that text. The line also
// persists: saving stores it as the last line, and constructing a new one reads it back.
class OrderItemValuesTest : public ProgramStateTest {
protected:
    // A line of price 10, quantity 3, rate 20 typed over the defaults and the price left.
    static COrderItemValues TenTimesThree() {
        COrderItemValues line("\xC2\xA3");
        // The copy holds the default texts, so leaving the price sees price, quantity and rate as
        // changed and works out the amounts: 10 x 3 = 30, 20% of it is 6, together 36.
        COrderItemValues before = line;
        line.m_sPrice =
            "\xC2\xA3"
            "10.00";
        line.m_sQuantity = "3";
        line.m_sRate = "20";
        line.m_sPnP =
            "\xC2\xA3"
            "0";
        line.LeavePrice(before);
        return line;
    }
};

// A macro and not a constant, so that it joins the literal after it at compile time, as in POUND
// "0.85".
#define POUND "\xC2\xA3"
}  // namespace

TEST_F(OrderItemValuesTest, StartsFromTheLastLineOrEmpty) {
    COrderItemValues line(POUND);
    EXPECT_EQ(line.m_sCode, "NW421");
    EXPECT_EQ(line.m_sPrice, POUND "0.85");
    EXPECT_EQ(line.m_sWeight, "1.0000KG");
    EXPECT_EQ(line.m_sQuantityShipped, "0");
    EXPECT_FALSE(line.m_bShowInclusive);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\LastOrderLine", "LastItemDesc", "");  // empty reads as default
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\LastOrderLine", "LastProductCode", "AB-1");
    COrderItemValues stored(POUND);
    EXPECT_EQ(stored.m_sTitle, "Sample product title");
    EXPECT_EQ(stored.m_sCode, "AB-1");
    // With this switched off the stored line is ignored and the texts start empty, except the
    // shipped quantity, which is still "0".
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\LastOrderLine", "UseLastStoredItem", false);
    COrderItemValues empty(POUND);
    EXPECT_EQ(empty.m_sCode, "");
    EXPECT_EQ(empty.m_sPrice, "");
    EXPECT_EQ(empty.m_sQuantityShipped, "0");
}

TEST_F(OrderItemValuesTest, TaxAndTotalsOfAPriceChange) {
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // A locale that isn't installed is passed over, so on such a machine just the C locale is
        // tested.
        if (!std::setlocale(LC_ALL, locale)) continue;
        COrderItemValues line = TenTimesThree();
        EXPECT_EQ(line.m_sTax, POUND "6.00") << locale;
        EXPECT_EQ(line.m_sTotal, POUND "30.00") << locale;
        EXPECT_EQ(line.m_sTotalCost, POUND "36.00") << locale;
        EXPECT_EQ(line.m_sPnPTax, POUND "0.00") << locale;
    }
    std::setlocale(LC_ALL, "C");
}

TEST_F(OrderItemValuesTest, InclusiveDisplayAndSave) {
    COrderItemValues line = TenTimesThree();
    line.m_bShowInclusive = true;
    // The flag is changed first and the call follows; in both directions the argument is the
    // opposite of the new flag. The price goes from 10 to 12 and the total from 30 to 36, while
    // the total cost already contained the tax and stays.
    line.ToggleInclusive(false);
    EXPECT_EQ(line.m_sPrice, POUND "12.00");
    EXPECT_EQ(line.m_sTotal, POUND "36.00");
    EXPECT_EQ(line.m_sTotalCost, POUND "36.00");
    line.ConvertPrices(true);  // already inclusive: not converted again
    EXPECT_EQ(line.m_sPrice, POUND "12.00");

    COrderItemValues before = line;  // leaving the price while shown inclusive works the taxes again
    line.LeavePrice(before);
    EXPECT_EQ(line.m_sPrice, POUND "12.00");
    // The tax is worked out on the exclusive amount, 20% of 30. Taking it from the inclusive 36
    // would give 7.20.
    EXPECT_EQ(line.m_sTax, POUND "6.00");

    line.m_bShowInclusive = false;
    line.ToggleInclusive(true);
    EXPECT_EQ(line.m_sPrice, POUND "10.00");
    EXPECT_EQ(line.m_sTotal, POUND "30.00");

    line.m_bShowInclusive = true;
    line.ToggleInclusive(false);
    line.SaveAsLastLine();
    EXPECT_EQ(line.m_sPrice, POUND "10.00");  // saved tax-exclusive
    COrderItemValues next(POUND);
    EXPECT_EQ(next.m_sPrice, POUND "10.00");
    EXPECT_EQ(next.m_sTotalCost, POUND "36.00");
    // The flag is stored as on although the stored prices are exclusive, so a newly read line
    // shows 10.00 with the flag set until it is converted.
    EXPECT_TRUE(next.m_bShowInclusive);
}

TEST_F(OrderItemValuesTest, QuantityKeepsWeightAndShippedSound) {
    // Weight follows quantity in proportion: 2 to 3 turns 2 KG into 3 KG. A weight of 0 ends as
    // 1.5, the result 1 KG for the old two would give. From quantity 0 there is no ratio, so the
    // weight stays. A negative quantity becomes 0, shipped is lowered to the new quantity, and an
    // unchanged quantity leaves even the weight's text alone.
    struct Case {
        const char *from, *to, *weight, *shipped;
        const char *quantity, *newWeight, *newShipped;
    } cases[] = {
        {"2", "3", "2.0000KG", "0", "3", "3.0000KG", "0"}, {"2", "3", "0", "0", "3", "1.5000KG", "0"},
        {"0", "5", "2.0000KG", "0", "5", "2.0000KG", "0"}, {"2", "-2", "2.0000KG", "0", "0", "0.0000KG", "0"},
        {"5", "3", "5.0000KG", "5", "3", "3.0000KG", "3"}, {"3", "3", "0", "0", "3", "0", "0"},
    };
    for (const Case& c : cases) {
        COrderItemValues line(POUND);
        line.m_sQuantity = c.from;
        line.m_sWeight = c.weight;
        line.m_sQuantityShipped = c.shipped;
        COrderItemValues before = line;
        line.m_sQuantity = c.to;
        line.LeaveQuantity(before);
        EXPECT_EQ(line.m_sQuantity, c.quantity) << c.from << " to " << c.to;
        EXPECT_EQ(line.m_sWeight, c.newWeight) << c.from << " to " << c.to;
        EXPECT_EQ(line.m_sQuantityShipped, c.newShipped) << c.from << " to " << c.to;
    }
    COrderItemValues line(POUND);
    line.m_sQuantity = "3";
    // The shipped quantity is held between 0 and the ordered 3: -1 becomes 0 and 7 becomes 3.
    for (auto [typed, kept] : {std::pair{"-1", "0"}, {"7", "3"}, {"2", "2"}}) {
        COrderItemValues before = line;
        line.m_sQuantityShipped = typed;
        line.LeaveQuantityShipped(before);
        EXPECT_EQ(line.m_sQuantityShipped, kept) << typed;
    }
}

TEST_F(OrderItemValuesTest, OverrideTaxSurvivesARateChangeOnly) {
    COrderItemValues line = TenTimesThree();
    line.m_bOverrideTax = true;
    line.m_sTax = POUND "1.00";
    // The typed tax is kept and just the sum is renewed: 30 + 1 = 31.
    line.RecalculateTotals(false);  // leaving the tax field
    EXPECT_EQ(line.m_sTotalCost, POUND "31.00");
    COrderItemValues before = line;
    line.m_sRate = "5";
    line.LeavePrice(before);
    EXPECT_EQ(line.m_sTax, POUND "1.00");
    EXPECT_EQ(line.m_sTotalCost, POUND "31.00");
    before = line;
    // Unlike the rate, a new price replaces the typed tax even though the override flag is still
    // set.
    line.m_sPrice = POUND "20";
    line.LeavePrice(before);
    EXPECT_EQ(line.m_sTax, POUND "3.00");  // 5% of 60
}

TEST_F(OrderItemValuesTest, FourDecimalPlaces) {
    SetNumberOfDecimalPlaces(4);
    COrderItemValues line(POUND);
    EXPECT_EQ(line.Money(1.5), POUND "1.50");
    EXPECT_EQ(line.Money(1.23456), POUND "1.2346");
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        COrderItemValues item(POUND);
        COrderItemValues before = item;
        item.m_sPrice = POUND "1.2345";
        item.m_sQuantity = "3";
        item.m_sRate = "20";
        item.m_sPnP = POUND "0.5";
        item.LeavePrice(before);
        // 1.2345 x 3 = 3.7035, and 20% of that is 0.7407; rounding to two places anywhere on the
        // way would show here.
        EXPECT_EQ(item.m_sTax, POUND "0.7407") << locale;
        EXPECT_EQ(item.m_sTotal, POUND "3.7035") << locale;
        EXPECT_EQ(item.m_sPnPTax, POUND "0.10") << locale;
        EXPECT_EQ(item.m_sPnPTotal, POUND "0.60") << locale;
    }
    std::setlocale(LC_ALL, "C");
}
