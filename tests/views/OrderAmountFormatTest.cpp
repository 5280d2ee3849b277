// Tests of the amount formatter of the order-line screens.
#include <gtest/gtest.h>

#include <clocale>

#include "ProgramStateTest.h"
#include "core/NumberFormat.h"
#include "views/OrderAmountFormat.h"

namespace {
// Runs one table of amounts through the formatter, once in the starting locale and once in a
// locale whose decimal separator is a comma, and expects identical text. Further tests cover the
// variant that takes its decimals from the user setting, and the prefix being replaced and used as
// plain text.
class OrderAmountFormat : public ProgramStateTest {};

const char* const kPound = "\xC2\xA3";

struct Case {
    double amount;
    bool usePrefix;
    bool weight;
    long decimals;
    const char* text;
};

const Case kCases[] = {
    {3, true, false, 2,
     "\xC2\xA3"
     "3.00"},
    {2.5, true, false, 2,
     "\xC2\xA3"
     "2.50"},
    {1.5, true, false, 4,
     "\xC2\xA3"
     "1.50"},
    {1.25, true, false, 4,
     "\xC2\xA3"
     "1.25"},
    {1.2345, true, false, 4,
     "\xC2\xA3"
     "1.2345"},
    {1.2340, true, false, 4,
     "\xC2\xA3"
     "1.234"},
    {10, true, false, 4,
     "\xC2\xA3"
     "10.00"},
    {100, false, false, 4, "100.00"},
    {2.6, true, false, 0,
     "\xC2\xA3"
     "3"},
    {20, true, false, 0,
     "\xC2\xA3"
     "20"},
    {-1.5, true, false, 2,
     "\xC2\xA3"
     "-1.50"},
    {-0.125, false, false, 4, "-0.125"},
    {2.5, false, true, 2, "2.5000KG"},
    {2.5, false, true, 0, "2.5000KG"},
    {2.5, true, true, 4,
     "\xC2\xA3"
     "2.5000KG"},
    {0, false, true, 2, "0.0000KG"},
    {12.5, false, false, 2, "12.50"},
};

void ExpectCases(const COrderAmountFormat& format) {
    for (const Case& c : kCases)
        EXPECT_EQ(format.FormatOrderAmount(c.amount, c.usePrefix, c.weight, c.decimals), c.text)
            << c.amount << " decimals " << c.decimals << (c.weight ? " weight" : "");
}
}  // namespace

TEST_F(OrderAmountFormat, AmountsAndWeights) { ExpectCases(COrderAmountFormat(kPound)); }

TEST_F(OrderAmountFormat, CommaDecimalLocaleKeepsThePoint) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    ExpectCases(COrderAmountFormat(kPound));
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

TEST_F(OrderAmountFormat, DefaultUsesTheUserDecimalPlaces) {
    COrderAmountFormat format("$");
    EXPECT_EQ(format.FormatOrderAmountDefault(1.5, true, false), "$1.50");
    EXPECT_EQ(format.FormatOrderAmountDefault(1.23456, true, false), "$1.23");
    // The same object picks up the new setting, so it is read at formatting time and not at
    // construction.
    SetNumberOfDecimalPlaces(4);
    EXPECT_EQ(format.FormatOrderAmountDefault(1.23456, true, false), "$1.2346");
    EXPECT_EQ(format.FormatOrderAmountDefault(1.5, false, false), "1.50");
    EXPECT_EQ(format.FormatOrderAmountDefault(1.5, false, true), "1.5000KG");
}

TEST_F(OrderAmountFormat, PrefixIsTextNotFormat) {
    // Used as a printf format, this prefix would read arguments that don't exist and write through
    // one of them.
    COrderAmountFormat format("%s%n");
    EXPECT_EQ(format.FormatOrderAmount(7, true, false, 2), "%s%n7.00");
    EXPECT_EQ(format.CopyString(), "%s%n");
    EXPECT_EQ(format.AssignString(kPound), "%s%n");
    EXPECT_EQ(format.CopyString(), kPound);
    EXPECT_EQ(format.AssignString("%s%n"), kPound);  // the caller restores the prefix it had
    EXPECT_EQ(format.FormatNumberText(-42), "-42");
    EXPECT_EQ(format.FormatNumberText(2147483647L), "2147483647");
}
