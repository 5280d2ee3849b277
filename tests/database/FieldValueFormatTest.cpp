// Display texts of stored field values by type code, stored dates and the data
// country code.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ProgramStateTest.h"
#include "TestCourierLists.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/CourierLists.h"
#include "database/FieldValueFormat.h"
#include "database/ViewField.h"
#include "platform/ClassicNumbers.h"
#include "platform/LocaleCountry.h"
#include "platform/Time.h"

namespace {

// Fixture that pins the product generation and the data country code before each test, so that
// date order and code texts do not follow the machine's own settings. UseCountryCode changes the
// code within a test, and Format runs one value through a throwaway field in which only the type
// code matters.
class FieldValueFormatTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // Type 21 has no texts at this generation, which is why its case in the table below
        // expects an empty result.
        SetProductGeneration(30, true);
        UseCountryCode(44);
    }
    // The code is read once and then kept, so the reset has to go with the write: without it a
    // code read earlier would stay in force. A code of 0 counts as not set and sends the next read
    // to the locale.
    static void UseCountryCode(int code) {
        ResetDataCountryCode();
        CRegistryKey().WriteDWord(REG_PRODUCT_UTILITIES, "", "DataCountryCode", code);
    }
    static CString Format(long type, const char* value, int decimals = 2, const char* prefix = "") {
        CViewField field(7, "Field", 1, 100, "TOrder.sField", type, TRUE, 1, 1, FALSE, FALSE, 100, TRUE, TRUE, 0);
        return FormatFieldValue(value, field, decimals, prefix);
    }
};

TEST_F(FieldValueFormatTest, ValuesShowByTheirTypeCode) {
    // Types 24 and 25 store a position in these lists, not an id: "0" is the courier with id 1,
    // "1" the switched-off one and "2" the one with an empty name, which shows as a single blank.
    InstallTestCourierLists({{1, "Royal Mail"}, {2, "Old Courier", false}, {3, ""}},
                            {{40, 1, "First Class"}, {41, 1, "Dropped", false}});
    // A code without a text shows as stored, such as "12" for type 4. Type 13 moves what stands
    // before the first slash to the end, "a/b/c" to "b/c/a", but leaves "abc/" alone because
    // nothing follows the slash. Type 18 cuts 12.7 to 12, while type 15 rounds 9.999 to 10.00 and
    // puts the prefix in front.
    struct Case {
        long type;
        const char* value;
        int decimals;
        const char* prefix;
        const char* shown;
    } cases[] = {
        {1, "as stored", 2, "", "as stored"},
        {1, "~~", 2, "", ""},
        {3, "12.7", 2, "", "12.7"},
        {4, "0", 2, "", "Payment pending"},
        {4, "7", 2, "", "7"},
        {4, "9", 2, "", "Partly paid"},
        {4, "11", 2, "", "Overpaid"},
        {4, "12", 2, "", "12"},
        {5, "N", 2, "", "Pending"},
        {5, "F", 2, "", "Complete"},
        {5, "S", 2, "", "Shipped"},
        {5, "X", 2, "", "X"},
        {8, "2", 2, "", "Data Entry Printed"},
        {9, "3", 2, "", "Exported"},
        {10, "3.14159", 3, "\xC2\xA3", "3.142"},
        {10, "abc", 0, "", "0"},
        {11, "-1", 2, "", "Yes"},
        {11, "1", 2, "", "Yes"},
        {11, "0", 2, "", "No"},
        {11, "", 2, "", "No"},
        {11, "2", 2, "", "2"},
        {13, "abc/def", 2, "", "def/abc"},
        {13, "abc/", 2, "", "abc/"},
        {13, "abc", 2, "", "abc"},
        {13, "a/b/c", 2, "", "b/c/a"},
        {14, "abc", 2, "", "0.00"},
        {14, "1234.5", 2, "", "1234.50"},
        {15, "9.999", 2, "\xC2\xA3",
         "\xC2\xA3"
         "10.00"},
        {15, "2.5", 2, "\xE2\x82\xAC",
         "\xE2\x82\xAC"
         "2.50"},
        {16, "5", 2, "", "Tarvello"},
        {16, "9", 2, "", "9"},
        {17, "2", 2, "", "Held"},
        {18, "12.7", 2, "", "12"},
        {19, "abc", 2, "", "0"},
        {20, "1.5", 2, "", "1.5000"},
        {21, "3", 2, "", ""},  // no custom statuses before the catalog version of them
        {22, "12.7", 2, "", "12.7"},
        {23, "x", 2, "", "x"},
        {24, "0", 2, "", "Royal Mail"},
        {24, "1", 2, "", ""},   // switched off: "~~"
        {24, "2", 2, "", " "},  // a courier without a name
        {24, "9", 2, "", "9"},  // none at that position
        {25, "0", 2, "", "First Class"},
        {25, "1", 2, "", ""},  // all services: "~~" when off
        {25, "5", 2, "", "5"},
        {99, "other", 2, "", "other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.type, c.value, c.decimals, c.prefix), c.shown) << c.type << " " << c.value;
}

TEST_F(FieldValueFormatTest, TypeTenKeepsTheCallersPrefixForLaterColumns) {
    // One variable serves both calls, as it would for the columns of a row, so a change made to it
    // by the first call would show in the second.
    CString prefix = "\xC2\xA3";
    CViewField number(1, "N", 3, 100, "", 10, TRUE, 1, 1, FALSE, FALSE, 100, FALSE, FALSE, 0);
    CViewField price(2, "P", 4, 100, "", 15, TRUE, 1, 2, FALSE, FALSE, 100, FALSE, FALSE, 0);
    // Type 10 leaves the prefix out of its own text.
    EXPECT_EQ(FormatFieldValue("2", number, 1, prefix), "2.0");
    // This would read "3.00" without the sign if the call for type 10 had emptied the caller's
    // prefix.
    EXPECT_EQ(FormatFieldValue("3", price, 2, prefix),
              "\xC2\xA3"
              "3.00");
}

// The number types print as printf's "%.*f" would and read their text as strtod would,
// halves, signs, tails and out-of-range texts included.
TEST_F(FieldValueFormatTest, NumberTypesMatchPrintfAndStrtod) {
    // Decimal halves are mostly not exact in binary: 2.675 is held slightly below its written
    // value and prints as 2.67. Among the others, "12ab" stops at its tail, "0x1A" reads as 26,
    // "1e400" overflows to infinity and "-1e-400" underflows to a negative zero that keeps its
    // sign in print.
    const char* const texts[] = {"0",
                                 "-0",
                                 "2.675",
                                 "1.005",
                                 "-1.005",
                                 "0.125",
                                 "1e3",
                                 "+4.5",
                                 " 7.25",
                                 "12ab",
                                 "0x1A",
                                 "inf",
                                 "-nan",
                                 "1e400",
                                 "-1e-400",
                                 "",
                                 "123456789012.345",
                                 "9.995",
                                 "-0.004",
                                 ".5",
                                 "5.",
                                 "1,5",
                                 "0012.50",
                                 "-0.00",
                                 "-12.3",
                                 "99999999999.99",
                                 "999999999999.99",
                                 "1234567890123",
                                 "12345678901234",
                                 "7.1234",
                                 "-7.12345"};
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    // Amounts and weights as stored, of every length.
    std::mt19937 random(3);
    // The fixed seed gives the same 3000 texts on every run. Every fourth one is negative; each
    // has 1 to 15 whole digits, leading zeros possible, and 0 to 5 decimals, with no point when
    // there are none.
    for (int i = 0; i < 3000; ++i) {
        std::string text = i % 4 ? "" : "-";
        for (int d = 0, whole = 1 + static_cast<int>(random() % 15); d < whole; ++d)
            text += static_cast<char>('0' + random() % 10);
        if (int fraction = static_cast<int>(random() % 6)) {
            text += '.';
            for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
        }
        all.push_back(text);
    }
    for (const std::string& each : all) {
        const char* text = each.c_str();
        // Names the text in any failure below, since the comparisons themselves print only the
        // results.
        SCOPED_TRACE(text);
        const double read = strtod(text, nullptr);
        const double ours = AtofClassic(text);
        // NaN is unequal even to itself, so it is compared by kind and sign.
        if (std::isnan(read)) {
            EXPECT_TRUE(std::isnan(ours) && std::signbit(ours) == std::signbit(read));
        }
        else EXPECT_EQ(ours, read);
        // Large enough for the longest text here, 15 digits with a sign, a point and four
        // decimals.
        char expected[128];
        for (int decimals : {0, 1, 2, 3}) {
            // Printed from strtod's number and not from ours, so that an error in reading cannot
            // cancel out one in formatting.
            snprintf(expected, sizeof expected, "%.*f", decimals, read);
            EXPECT_STREQ(Format(10, text, decimals), expected);
        }
        snprintf(expected, sizeof expected, "%.2f", read);
        EXPECT_STREQ(Format(14, text), expected);
        // The prefix goes before the minus sign: -12.3 gives "$-12.30".
        EXPECT_STREQ(Format(15, text, 2, "$"), CString("$") + expected);
        snprintf(expected, sizeof expected, "%.4f", read);
        EXPECT_STREQ(Format(20, text), expected);
    }
    // printf takes a negative precision as none given and falls back to six decimals.
    EXPECT_STREQ(Format(10, "2.5", -1), "2.500000");
}

TEST_F(FieldValueFormatTest, NumbersKeepTheirPointUnderACommaLocale) {
    // setlocale acts on the whole process. German writes a decimal comma, which would show in any
    // text made with the locale's own number format.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    CString price = Format(15, "1234.5", 2, "\xE2\x82\xAC"), weight = Format(20, "0.25"), ten = Format(10, "7.126", 2);
    double money = ParseStoredMoney("1999", 2);
    // Back to "C" before the checks, so that neither they nor later tests run under the German
    // locale.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(price,
              "\xE2\x82\xAC"
              "1234.50");
    EXPECT_EQ(weight, "0.2500");
    EXPECT_EQ(ten, "7.13");
    EXPECT_DOUBLE_EQ(money, 19.99);
}

TEST_F(FieldValueFormatTest, StoredDatesShowDayOrMonthFirst) {
    // Parts are read by position: "2019/05/2114:30" lacks the blank, so the hour is read from "4:"
    // and the minute from "0", giving 04:00. A time of midnight is left out. A month outside 1 to
    // 12 or a day outside 1 to 31 returns the stored text, whereas February 31 runs on to March 3.
    struct Case {
        const char* stored;
        int withTime;
        const char* dayFirst;
        const char* monthFirst;
    } cases[] = {
        {"2019/05/21 14:30", 1, "21 May 2019 14:30", "May 21 2019 14:30"},
        {"2019-05-21 14:30:59", 1, "21 May 2019 14:30", "May 21 2019 14:30"},
        {"2019/05/21 14:30", 0, "21 May 2019", "May 21 2019"},
        {"2019/05/21 14:3", 1, "21 May 2019 14:03", "May 21 2019 14:03"},
        {"2019/05/2114:30", 1, "21 May 2019 04:00", "May 21 2019 04:00"},
        {"2019/05/21 14:30x", 1, "21 May 2019 14:30", "May 21 2019 14:30"},
        {"2019/05/21x", 1, "21 May 2019", "May 21 2019"},
        {"2019/05/21 00:00", 1, "21 May 2019", "May 21 2019"},
        {"2019/05/01", 1, "01 May 2019", "May 01 2019"},
        {"2019/13/01", 1, "2019/13/01", "2019/13/01"},
        {"2019/00/10", 1, "2019/00/10", "2019/00/10"},
        {"2019/05/32", 1, "2019/05/32", "2019/05/32"},
        {"1900/01/01", 1, "1900/01/01", "1900/01/01"},
        {"not a date", 1, "not a date", "not a date"},
        {"", 1, "", ""},
        // Outside the range of the old time type, still shown.
        {"1969/07/20 20:17", 1, "20 Jul 1969 20:17", "Jul 20 1969 20:17"},
        {"1901/01/01", 1, "01 Jan 1901", "Jan 01 1901"},
        {"2045/12/31 23:59", 1, "31 Dec 2045 23:59", "Dec 31 2045 23:59"},
        // Parts beyond their range run on, as a date built from them does.
        {"2019/02/31", 1, "03 Mar 2019", "Mar 03 2019"},
        {"2019/02/29", 1, "01 Mar 2019", "Mar 01 2019"},
        {"2020/02/29", 1, "29 Feb 2020", "Feb 29 2020"},
        {"2019/05/21 10:75", 1, "21 May 2019 11:15", "May 21 2019 11:15"},
        {"2019/12/31 24:30", 1, "01 Jan 2020 00:30", "Jan 01 2020 00:30"},
        // Parts read by position as numbers with their blanks and signs.
        {"2019/5/21", 1, "01 May 2019", "May 01 2019"},
        {"2019/ 6/ 2  9:+5", 1, "02 Jun 2019 09:05", "Jun 02 2019 09:05"},
        {"2019/06/-1", 1, "2019/06/-1", "2019/06/-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateForDisplay(c.stored, c.withTime), c.dayFirst) << c.stored;
    UseCountryCode(1);
    // Only the order of day and month changes with the code; texts that are no valid date come
    // back as stored in both passes.
    for (const Case& c : cases) EXPECT_EQ(FormatDateForDisplay(c.stored, c.withTime), c.monthFirst) << c.stored;
    CViewField date(3, "Date", 2, 100, "", 2, TRUE, 1, 1, FALSE, FALSE, 100, FALSE, FALSE, 0);
    // Type 2 goes through the same date format, with the time included.
    EXPECT_EQ(FormatFieldValue("2019/05/21 14:30", date, 2, ""), "May 21 2019 14:30");
}

TEST_F(FieldValueFormatTest, MonthNamesAreEnglishInAnyLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    // These four months are abbreviated differently in German, so a name taken from the locale
    // would fail.
    CString march = FormatDateForDisplay("2020/03/05", 1), may = FormatDateForDisplay("2020/05/05", 1),
            october = FormatDateForDisplay("2020/10/05", 1), december = FormatDateForDisplay("2020/12/05", 1);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(march, "05 Mar 2020");
    EXPECT_EQ(may, "05 May 2020");
    EXPECT_EQ(october, "05 Oct 2020");
    EXPECT_EQ(december, "05 Dec 2020");
}

TEST_F(FieldValueFormatTest, StoredDatesAndAmountsReadBackAsNumbers) {
    EXPECT_DOUBLE_EQ(ParseStoredDate(""), 0);
    // December 30, 1899 is day zero of COleDateTime, so this date and an empty text both read as
    // 0.
    EXPECT_DOUBLE_EQ(ParseStoredDate("1899/12/30"), 0);
    EXPECT_DOUBLE_EQ(ParseStoredDate("2019/05/21"), COleDateTime(2019, 5, 21, 0, 0, 0).m_dt);
    EXPECT_DOUBLE_EQ(ParseDisplayDate("2019/05/21 14:30"), COleDateTime(2019, 5, 21, 14, 30, 0).m_dt);
    // The time counts only in a text longer than 10 characters; seconds never.
    EXPECT_DOUBLE_EQ(ParseStoredDate("2019-05-21 14:30:45"), COleDateTime(2019, 5, 21, 14, 30, 0).m_dt);
    EXPECT_DOUBLE_EQ(ParseStoredDate("1969/07/20 20:17"), COleDateTime(1969, 7, 20, 20, 17, 0).m_dt);
    EXPECT_DOUBLE_EQ(ParseStoredDate("2019/02/31"), COleDateTime(2019, 3, 3, 0, 0, 0).m_dt);
    // A month that does not exist reads as 0, just like an empty text; nothing is thrown.
    EXPECT_DOUBLE_EQ(ParseStoredDate("2019/13/01"), 0);
    // The time is the fraction of the day, so two times on one day compare in order.
    EXPECT_LT(ParseStoredDate("2019/05/21 09:00"), ParseStoredDate("2019/05/21 10:00"));
    // Months met before, and months that share a place among those kept, read alike every time.
    for (int pass = 0; pass < 2; ++pass) {
        // The years lie on both sides of day zero and reach 9999, the last year COleDateTime can
        // hold. The second pass repeats all 84 months after each has been read once.
        for (int year : {1850, 1899, 1900, 2019, 2024, 2075, 9999}) {
            for (int month = 1; month <= 12; ++month) {
                const CString stored = FormatClassic("%04d/%02d/15 10:20", year, month);
                ASSERT_DOUBLE_EQ(ParseStoredDate(stored), COleDateTime(year, month, 15, 10, 20, 0).m_dt) << stored;
            }
        }
        // Checked in both passes, so invalid dates must still give 0 once valid months have been
        // read.
        EXPECT_DOUBLE_EQ(ParseStoredDate("0000/00/00"), 0);
        EXPECT_DOUBLE_EQ(ParseStoredDate("2024/00/10"), 0);
        // COleDateTime begins at the year 100, so 99 is out of range.
        EXPECT_DOUBLE_EQ(ParseStoredDate("0099/05/10"), 0);
    }

    EXPECT_DOUBLE_EQ(DivideBy100Rounded("1999", 2), 19.99);
    // Amounts are stored in hundredths and rounded after the division: 1999 is 19.99 and becomes
    // 20 with no decimals, and 12346 is 123.46 and becomes 123.5 with one.
    EXPECT_DOUBLE_EQ(ParseStoredMoney("1999", 0), 20);
    EXPECT_DOUBLE_EQ(ParseStoredMoney("12346", 1), 123.5);
    EXPECT_DOUBLE_EQ(ParseStoredMoney("-250", 2), -2.5);
    EXPECT_DOUBLE_EQ(ParseStoredMoney("", 2), 0);
    EXPECT_DOUBLE_EQ(ParseStoredMoney("abc", 2), 0);
}

TEST_F(FieldValueFormatTest, CountryCodeComesFromTheLocaleWhenNotSet) {
    // The territory is the part after the underscore, with or without an encoding or modifier
    // behind it. A locale without one gives 0.
    struct Case {
        const char* lang;
        long code;
    } cases[] = {{"en_US.UTF-8", 1}, {"en_GB.UTF-8", 44}, {"de_DE@euro", 49}, {"fr_CA", 2}, {"C", 0}, {"", 0}};
    // LC_ALL and LC_TIME take precedence over LANG, so they are blanked for the cases to count.
    ScopedEnv all("LC_ALL", ""), time("LC_TIME", "");
    for (const Case& c : cases) {
        ScopedEnv lang("LANG", c.lang);
        // Must come after LANG is set and before the first read, as that read fixes the code.
        UseCountryCode(0);
        EXPECT_EQ(GetDataCountryCode(), c.code) << c.lang;
        // stored for the next start
        EXPECT_EQ(CRegistryKey().ReadDWord(REG_PRODUCT_UTILITIES, "", "DataCountryCode", -5), c.code) << c.lang;
    }
    {
        ScopedEnv lang("LANG", "en_US.UTF-8");
        UseCountryCode(0);
        EXPECT_EQ(FormatDateForDisplay("2019/05/21 14:30", 1), "May 21 2019 14:30");
        // read once: a later change of the locale or the value does not count
        CRegistryKey().WriteDWord(REG_PRODUCT_UTILITIES, "", "DataCountryCode", 44);
        EXPECT_EQ(FormatDateForDisplay("2019/05/21", 1), "May 21 2019");
    }
    // A value that is set wins over the locale.
    ScopedEnv lang("LANG", "en_US.UTF-8");
    UseCountryCode(44);
    EXPECT_EQ(GetDataCountryCode(), 44);
    // Lower case is accepted, and an unknown territory gives 0.
    EXPECT_EQ(GetTerritoryCountryCode("gb"), 44);
    EXPECT_EQ(GetTerritoryCountryCode("XX"), 0);
}

}  // namespace
