// Tests of the classic-locale number texts: rounding without the text gives what the text reads back as.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/ClassicNumbers.h"

namespace {

// Compares rounding, writing and reading of numbers with a reference: FormatClassicRaw or Format
// for texts, and strtod for reading. ThroughText is the reference for rounding: it writes the
// value with the given decimals and reads that text back. It relies on AtofClassic, which has its
// own test against strtod further down, so a failure there can also explain one in the rounding
// tests. Fixed lists hold the edge cases, and generators with constant seeds add many ordinary
// amounts.
double ThroughText(double value, int decimals) {
    CString format;
    // The doubled percent sign leaves one in the result, so 2 decimals give "%.2f".
    format.Format("%%.%df", decimals);
    return AtofClassic(tvlo_detail::FormatClassicRaw(format, value));
}

TEST(ClassicNumbers, RoundedIsWhatTheTextReadsBackAs) {
    // Ties of the binary value (0.125, 2.5), near-ties that are not (2.675, 1.005), signs, zeros and extremes.
    const double fixed[] = {0,
                            -0.0,
                            0.125,
                            0.375,
                            -0.125,
                            2.5,
                            2.675,
                            1.005,
                            -0.004,
                            0.005,
                            1e-320,
                            123.455,
                            1e15,
                            1e22,
                            -1e300,
                            4503599627370495.5,
                            9.995,
                            0.045,
                            0.07,
                            -0.1,
                            36,
                            1125899906842.62,
                            1125899906842.63,
                            -112589990684262.4,
                            1.0 / 3,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest()};
    for (int decimals : {0, 2, 4, 17})
        for (double v : fixed) {
            SCOPED_TRACE(testing::Message() << v << " to " << decimals);
            const double a = RoundedClassic(v, decimals), b = ThroughText(v, decimals);
            EXPECT_EQ(a, b);
            // Equality treats 0.0 and -0.0 as the same, so the sign is checked apart: -0.004 to
            // two decimals is written "-0.00" and reads back as -0.0.
            EXPECT_EQ(std::signbit(a), std::signbit(b));
        }
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> money(-100000, 100000);
    // Odd rounds use the amount at full precision, even rounds one with three decimals. A third
    // decimal of 5 then turns up often, which is the near-tie that rounding to two decimals can
    // get wrong.
    for (int i = 0; i < 20000; ++i) {
        // Amounts as a file gives them: a few decimals, read as the nearest double.
        const double v = i % 2 ? money(random) : std::round(money(random) * 1000) / 1000;
        // ASSERT stops at the first mismatch instead of reporting up to 40000 of them.
        for (int decimals : {2, 4}) ASSERT_EQ(RoundedClassic(v, decimals), ThroughText(v, decimals)) << v;
    }
}

// The texts without printf are printf's, byte for byte, whatever the value.
TEST(ClassicNumbers, FixedAndWholeTextsAreTheFormattedOnes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double fixed[] = {0,
                            -0.0,
                            0.125,
                            -0.125,
                            2.5,
                            2.675,
                            1.005,
                            -0.004,
                            0.005,
                            1e-320,
                            123.455,
                            1e22,
                            -1e300,
                            9.995,
                            0.045,
                            0.07,
                            -0.1,
                            36,
                            1125899906842.62,
                            1125899906842.63,
                            -112589990684262.4,
                            1.0 / 3,
                            std::nan(""),
                            -std::nan(""),
                            inf,
                            -inf,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest()};
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> money(-100000, 100000);
    std::vector<double> values(std::begin(fixed), std::end(fixed));
    // Whole pence and whole thousandths besides any amount.
    for (int i = 0; i < 6000; ++i) {
        // A scale of 1 marks an amount that is left unrounded, not one rounded to whole units; 100
        // and 1000 round to two and three decimals.
        const double scale = i % 3 == 0 ? 1 : i % 3 == 1 ? 100 : 1000;
        values.push_back(scale == 1 ? money(random) : std::round(money(random) * scale) / scale);
    }
    // The largest double has 309 digits before the point, so with 17 decimals its text is 327
    // characters long, and 328 with a minus sign. Any fixed buffer behind FixedClassic must hold
    // that.
    for (int decimals : {0, 1, 2, 3, 4, 6, 17})
        for (double v : values) {
            CString format;
            format.Format("%%.%df", decimals);
            // Texts are compared, not numbers, so NaN can be checked although it never equals
            // itself, and "-0.00" differs from "0.00".
            ASSERT_STREQ(FixedClassic(v, decimals), tvlo_detail::FormatClassicRaw(format, v)) << v << " " << decimals;
        }
    // The smallest long has no positive counterpart in the type, so simply negating it before
    // writing the digits would overflow.
    for (long v : {0L, 7L, -1L, 2147483647L, std::numeric_limits<long>::max(), std::numeric_limits<long>::min()}) {
        CString expected;
        expected.Format("%ld", v);
        EXPECT_STREQ(WholeClassic(v), expected);
    }
}

// The fixed formats taken without printf give printf's text; other formats still go to printf.
TEST(ClassicNumbers, FormatClassicOfOneAmountIsPrintfsText) {
    const double values[] = {0, -0.0, 0.125, 2.675, 1.005, -0.004, 1e22, 1.0 / 3, 4.5, -12.3456789,
                             std::nan(""), std::numeric_limits<double>::infinity()};
    // The list mixes plain fixed formats with ones that have a width, a tail or many decimals. In
    // "%.04f" the leading zero belongs to the precision, which is 4, and in "%0.2f" the zero flag
    // has no effect without a width.
    for (const char* format : {"%.2f", "%0.2f", "%.04f", "%.0f", "%0.9f", "%.02f", "%8.2f", "%.2f%%", "%.12f"})
        for (double v : values)
            EXPECT_STREQ(FormatClassic(format, v), tvlo_detail::FormatClassicRaw(format, v)) << format << " " << v;
    EXPECT_STREQ(FormatClassic("%.2f", 2.5f), "2.50");
    // The result is the number of decimals when the whole format is a plain fixed one, and -1
    // otherwise.
    EXPECT_EQ(tvlo_detail::FixedDecimalsOf("%.2f"), 2);
    EXPECT_EQ(tvlo_detail::FixedDecimalsOf("%0.04f"), 4);
    // One trailing blank is enough for -1. "%.12f" is valid for printf and still gives -1, so the
    // number of decimals is limited too. The last two formats end early, so reading must stop at
    // the end of the text.
    for (const char* other : {"%8.2f", "%.2f ", "%.12f", "%.f", "%2f", "%.2g", "", "%"})
        EXPECT_EQ(tvlo_detail::FixedDecimalsOf(other), -1) << other;
}

// Plain decimals of every length read as strtod reads them in the "C" locale, and so
// do the texts around them (signs, blanks, points without digits, exponents, tails).
TEST(ClassicNumbers, AtofReadsEveryTextAsStrtod) {
    // Several texts are read only in part: "12a" gives 12 and "1,5" gives 1, while "0x1A" is
    // hexadecimal and gives 26. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it
    // reads as the even neighbour 9007199254740992.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "0.0",
                                      "-0.00",
                                      "12",
                                      "123.99",
                                      "0012.50",
                                      "1.",
                                      ".5",
                                      "-.5",
                                      "+3",
                                      " 7",
                                      "7 ",
                                      "1e3",
                                      "12a",
                                      "-",
                                      "",
                                      ".",
                                      "1..2",
                                      "0x1A",
                                      "1,5",
                                      "--1",
                                      "9007199254740993",
                                      "999999999999999",
                                      "9999999999999999",
                                      "0.000000000000001",
                                      "123456789.123456",
                                      "View Order",
                                      "\xC2\xA3"
                                      "12",
                                      "[%12%]",
                                      "N/A",
                                      "Inf",
                                      "-infinity",
                                      "\t5",
                                      "\n-3",
                                      "\v+.5"};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text = i % 3 ? "" : "-";
        // Up to 17 whole digits and 7 decimals make at most 24 digits, more than a double can
        // keep, so texts that need correct rounding occur beside short ones that fit exactly.
        const int whole = 1 + static_cast<int>(random() % 17), fraction = static_cast<int>(random() % 8);
        for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
        // The point is added only when digits follow it; "1." is covered by the fixed list.
        if (fraction) text += '.';
        for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // strtod follows the current C locale, which is "C" at program start. The expected values
        // hold only while no earlier code in the process has chosen a locale with another decimal
        // point.
        const double expected = std::strtod(text.c_str(), nullptr), read = AtofClassic(text.c_str());
        // "-0" must read as negative zero, while "-" holds no number and gives positive zero; the
        // equality check below cannot tell them apart.
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
        ASSERT_EQ(read, expected) << text;
    }
}

TEST(ClassicNumbers, RoundedKeepsNotANumberAndInfinity) {
    // NaN is unequal even to itself, so the test asks whether both routes agree on being NaN.
    // Infinity equals itself and can be compared directly.
    EXPECT_TRUE(std::isnan(RoundedClassic(std::nan(""), 2)) == std::isnan(ThroughText(std::nan(""), 2)));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundedClassic(inf, 2), ThroughText(inf, 2));
    EXPECT_EQ(RoundedClassic(-inf, 4), ThroughText(-inf, 4));
}

}  // namespace
