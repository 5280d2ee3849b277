// The order value conversions: dates by layout code, amounts, quotes, the
// quote before a comma, the scrambler and the country table.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "import/OrderCountryTable.h"
#include "import/OrderValueConversions.h"

namespace {
using C = COrderValueConversions;

// ParseDate has three kinds of result here: a converted "yyyy/mm/dd hh:mm", the text unchanged, or
// an empty string. Seconds and zone are dropped, and a text without a time gets 12:00. Code 0
// turns the short year 20 into 2020 and 99 into 1999. Code 3 reads the day first, so "05/03/2020
// 10:30:00" is 5 March.
TEST(OrderValueConversionsTest, DatesFollowTheirLayoutCode) {
    const struct {
        const char* text;
        long code;
        const char* result;
    } cases[] = {
        {"2020-05-03T10:30:00+00:00", 2, "2020/05/03 10:30"},
        {"May 03, 2020", 13, "2020/05/03 12:00"},
        {"Jan-05-20", 0, "2020/01/05 12:00"},
        {"Jan-05-99", 0, "1999/01/05 12:00"},
        {"05/03/2020 10:30:00", 3, "2020/03/05 10:30"},
        {"05/03/2020", 3, "0000/03/05 12:00"},  // without a time the year is never found
        {"05/03/2000 10:30:00", 3, ""},
        {"0/0/2020 10:30:00", 3, ""},
        {"20200503", 1, "20200503"},
        {"12.05.2020", 1, "12.05.2020"},
        {"any text at all", 8, "any text at all"},
        {"", 1, ""},
        {"5/Mar/2020 09:15", 1, "2020/03/05 09:15"},
        {"Tue, 05 Mar 2020 09:15:00 +0000", 14, "2020/03/05 09:15"},
    };
    // The rows share one check, so the message carries text and code to tell which row failed.
    for (const auto& c : cases) EXPECT_EQ(C::ParseDate(c.text, c.code), c.result) << c.text << " code " << c.code;
}

// A date whose first part has four digits reads as year, month and day in
// every layout; each layout's own form reads as before.
TEST(OrderValueConversionsTest, AFourDigitFirstPartIsTheYearInEveryLayout) {
    // Code 8 is absent because it hands its text back unconverted; the second table below covers
    // it.
    const long codes[] = {1, 0, 2, 13, 25, 26, 3, 4, 5, 6, 7, 9, 10, 12, 14};
    // The rows vary the separator, the month's form and the padding: "2024/3/5 9:05" must come out
    // as "2024/03/05 09:05". The year 2000 and a zero month and day still give an empty result.
    const struct {
        const char* text;
        const char* result;
    } yearFirst[] = {
        {"2024/03/05", "2024/03/05 12:00"},
        {"2024/03/05 ", "2024/03/05 12:00"},  // as the native reader passes it
        {"2024-03-05 10:30:15", "2024/03/05 10:30"},
        {"2024/3/5 9:05", "2024/03/05 09:05"},
        {"2024-Mar-05", "2024/03/05 12:00"},
        {"2024.03.05 23:59", "2024/03/05 23:59"},
        {"2024-03-05T10:30:00+00:00", "2024/03/05 10:30"},
        {"2000/03/05", ""},
        {"2024/00/00", ""},
    };
    for (long code : codes)
        for (const auto& c : yearFirst)
            EXPECT_EQ(C::ParseDate(c.text, code), c.result) << c.text << " code " << code;
    // The layouts' own forms.
    const struct {
        const char* text;
        long code;
        const char* result;
    } own[] = {
        {"16/09/2018 19:11:44", 1, "2018/09/16 19:11"},
        {"24-Jul-18-19:41:17", 0, "2018/07/24 19:41"},
        {"2018-06-17T13:06:34+00:00", 2, "2018/06/17 13:06"},
        {"June 16, 2018 ", 13, "2018/06/16 12:00"},
        {"8th Nov 2018 21:28:43 ", 26, "2018/11/08 21:28"},
        {"2018/06/12 11:01", 8, "2018/06/12 11:01"},  // the stored form stays as it came
        {"2024/03/05", 8, "2024/03/05"},
        {"12.05.2020", 1, "12.05.2020"},
        {"20200503", 1, "20200503"},
    };
    for (const auto& c : own) EXPECT_EQ(C::ParseDate(c.text, c.code), c.result) << c.text << " code " << c.code;
}

// ParseAmount moves its result 0.000001 away from zero, so "-1.005" becomes -1.005001 and a text
// without a number gives 0.000001, not 0. Code that compares a parsed amount with exactly zero
// would miss it.
TEST(OrderValueConversionsTest, AmountsAndRounding) {
    EXPECT_DOUBLE_EQ(C::ParseAmount("-1.005"), -1.005001);
    EXPECT_DOUBLE_EQ(C::ParseAmount("2.5"), 2.500001);
    EXPECT_DOUBLE_EQ(C::ParseAmount("abc"), 0.000001);
    // The step up lies between 2.498 and 2.499, a little below the usual half.
    EXPECT_EQ(C::RoundNearest(2.499), 3);
    EXPECT_EQ(C::RoundNearest(2.498), 2);
    EXPECT_DOUBLE_EQ(C::RoundMoney(C::ParseAmount("12.345")), 12.35);
    EXPECT_DOUBLE_EQ(C::RoundMoney(-3.456), -3.46);
}

// The opening quote decides: without one, a closing quote stays too. A lone quote is both first
// and last character and must leave an empty text.
TEST(OrderValueConversionsTest, StripQuotesDropsOnlyQuotes) {
    EXPECT_EQ(C::StripQuotes("\"abc\""), "abc");
    EXPECT_EQ(C::StripQuotes("\"abc"), "abc");  // the last character stays when it is no quote
    EXPECT_EQ(C::StripQuotes("\""), "");
    EXPECT_EQ(C::StripQuotes("abc\""), "abc\"");
    EXPECT_EQ(C::StripQuotes(""), "");
}

TEST(OrderValueConversionsTest, QuoteBeforeCommaBecomesTheOpeningQuoteMark) {
    const CString text = "say \"hi\",there,\"x\",\"y\"";
    EXPECT_EQ(C::EscapeQuoteBeforeComma(text, false), text);
    // The quote after hi changes, while the one after x stays although a comma follows it as well.
    // The new mark takes three UTF-8 bytes, so the text grows by two.
    EXPECT_EQ(C::EscapeQuoteBeforeComma(text, true), "say \"hi\xE2\x80\x9C,there,\"x\",\"y\"");
    EXPECT_EQ(C::EscapeQuoteBeforeComma("\",a", true), "\",a");  // not at the first character
}

TEST(OrderValueConversionsTest, EncryptFieldKeepsLengthAndCharacterClasses) {
    CString text = "Hans M\xC3\xBCller, 12 High St.";
    const CString before = text;
    C::EncryptField(text);
    ASSERT_EQ(text.GetLength(), before.GetLength());
    EXPECT_NE(text, before);
    for (int i = 0; i < text.GetLength(); ++i) {
        // The character class functions need values in the unsigned char range; a plain char can
        // be negative for the bytes of the umlaut.
        const unsigned char a = before[i], b = text[i];
        EXPECT_EQ(islower(a) != 0, islower(b) != 0) << i;
        EXPECT_EQ(isupper(a) != 0, isupper(b) != 0) << i;
        EXPECT_EQ(isdigit(a) != 0, isdigit(b) != 0) << i;
        // Blanks, punctuation and both bytes of the umlaut must pass through unchanged, which
        // keeps the text valid UTF-8.
        if (!isalnum(a)) {
            EXPECT_EQ(a, b) << i;
        }
    }
    // The same input must give the same output on each call.
    CString again = before;
    C::EncryptField(again);
    EXPECT_EQ(again, text);
}

class OrderCountryTableTest : public ProgramStateTest {};

TEST_F(OrderCountryTableTest, CodesAndNamesCompareWithoutCase) {
    // The file has to exist before Build is called, since the lookups below expect its entries.
    WriteWholeFile(Home() + "QW_Countries.ini",
                   "[Country1]\r\nName=United Kingdom\r\nCode=GB\r\n[Country2]\r\nName=\xC3\x85land Islands\r\n"
                   "Code=AX\r\n[Country3]\r\nName=A country with a name longer than the table keeps\r\nCode=LONG1\r\n");
    COrderCountryTable table;
    table.Build();
    EXPECT_EQ(table.CountryNameFromCode("GB"), "United Kingdom");
    EXPECT_EQ(table.CountryNameFromCode("gb"), "United Kingdom");
    EXPECT_EQ(table.CountryNameFromCode("ax"), "\xC3\x85land Islands");
    // The two lookups differ on a miss: an unknown code comes back as itself, an unknown name
    // gives an empty text.
    EXPECT_EQ(table.CountryNameFromCode("ZZ"), "ZZ");
    // Long entries are cut: LONG1 is found under its first four characters, and the name comes
    // back with 37.
    EXPECT_EQ(table.CountryNameFromCode("LONG"), "A country with a name longer than the");
    EXPECT_EQ(table.CountryCodeFromName("united kingdom"), "GB");
    // Ignoring case has to work beyond ASCII: the file has the capital letter (C3 85), the query
    // the small one (C3 A5).
    EXPECT_EQ(table.CountryCodeFromName("\xC3\xA5land islands"), "AX");
    EXPECT_EQ(table.CountryCodeFromName("Narnia"), "");
}
}  // namespace
