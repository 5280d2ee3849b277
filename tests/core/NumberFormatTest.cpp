// Tests of amounts, currency symbols, stored times and counters.
#include <gtest/gtest.h>

#include <clocale>

#include "ProgramStateTest.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"

namespace {
class NumberFormat : public ProgramStateTest {
protected:
    // The settings of the number formats live in the "\TVLO" section of the product key.
    void SetTvloValue(const char* name, int value) { CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", name, value); }
};

const char* const kPound = "\xC2\xA3";
const char* const kEuro = "\xE2\x82\xAC";
}  // namespace

TEST_F(NumberFormat, CurrencySymbols) {
    struct Case {
        const char* code;
        const char* fallback;
        const char* symbol;
    } cases[] = {
        {"usd", "", "$"},    {kEuro, "", kEuro}, {"q", "", kPound},       {"q", "$", "$"},  {"XYZ", "", kPound},
        {"GBP", "", kPound}, {"", "", kPound},   {"jpy", "", "\xC2\xA5"}, {"sek", "", "k"}, {"\x80", "", kEuro},
    };
    for (const Case& c : cases) EXPECT_EQ(LookupCurrencySymbol(c.code, c.fallback), c.symbol) << c.code;

    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "DefaultImportCurrency", "$");  // not the place
    EXPECT_EQ(GetDefaultImportCurrency(), kPound);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\TVLO", "DefaultImportCurrency", "$");
    EXPECT_EQ(GetDefaultImportCurrency(), "$");
    EXPECT_EQ(LookupCurrencySymbol("q"), "$");
}

TEST_F(NumberFormat, DecimalPlacesAreCachedAndStored) {
    EXPECT_EQ(GetNumberOfDecimalPlaces(), 2);
    EXPECT_EQ(ApplyDecimalPlaces("%.2f", 2), "%.2f");
    EXPECT_EQ(FormatPrice(3.14159, "$"), "$3.14");

    SetNumberOfDecimalPlaces(4);
    EXPECT_EQ(ApplyDecimalPlaces("%s%.2f and %.2f", 2), "%s%.4f and %.4f");
    EXPECT_EQ(ApplyDecimalPlaces3("%.3f"), "%.4f");
    EXPECT_EQ(FormatPrice(3.14159, "$"), "$3.1416");
    ClearDecimalPlacesCache();
    EXPECT_EQ(GetNumberOfDecimalPlaces(), 4);  // read back from the registry
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NumberOfDecimalPlaces", 0), 4);
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "NumberOfDecimalPlaces", 0), 0);

    SetTvloValue("NumberOfDecimalPlaces", 3);
    EXPECT_EQ(GetNumberOfDecimalPlaces(), 4);  // served from the cache
}

TEST_F(NumberFormat, Amounts) {
    struct Case {
        double value;
        const char* prefix;
        int decimals;
        const char* text;
    } cases[] = {
        {12.5, kPound, 4,
         "\xC2\xA3"
         "12.50"},
        {12.345, kPound, 4,
         "\xC2\xA3"
         "12.345"},
        {3.0, "", 3, "3.00"},
        {3.0, "", 1, "3.0"},
        {-0.5, "", 2, "-0.50"},
        {7, "%s%d", 2, "%s%d7.00"},  // the prefix is text, never a format
    };
    for (const Case& c : cases) EXPECT_EQ(FormatAmount(c.value, c.prefix, c.decimals), c.text) << c.value;

    EXPECT_EQ(FormatFourDecimals(1.5), "1.5000");
    EXPECT_EQ(FormatValue(2.5, "%.1f kg"), "2.5 kg");
    EXPECT_EQ(FormatText2("%s-%s", "a", "b"), "a-b");
    EXPECT_DOUBLE_EQ(RoundTo2Places(2.345678), 2.35);
    EXPECT_DOUBLE_EQ(RoundTo4Places(2.345678), 2.3457);

    struct Strip {
        const char* in;
        const char* out;
    } strips[] = {
        {"\xC2\xA3"
         "12.50",
         "12.50"},
        {" $-3 ", "-3"},
        {"12", "12"},
        {"$$5", "$5"},
        {"", ""},
        {"\xA3"
         "2",
         "2"},
    };
    for (const Strip& s : strips) EXPECT_EQ(StripCurrencyPrefix(s.in), s.out) << s.in;
}

TEST_F(NumberFormat, AmountsIgnoreCommaDecimalLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    CString amount = FormatAmount(12.5, "", 2), four = FormatFourDecimals(0.25);
    double rounded = RoundTo2Places(1.234);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(amount, "12.50");
    EXPECT_EQ(four, "0.2500");
    EXPECT_DOUBLE_EQ(rounded, 1.23);
}

TEST_F(NumberFormat, StoredTimeForm) {
    CTime t(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(FormatStoredTime(t), "[2024][3][5][7][8][9]");
    EXPECT_EQ(ParseStoredTime("[2024][3][5][7][8][9]"), t);
    CTime december(2023, 12, 31, 23, 59, 0);
    EXPECT_EQ(ParseStoredTime(FormatStoredTime(december)), december);

    for (const char* bad : {"", "[2024][3][5]", "abc", "[2024][13][5][7][8][9]", "[2024][x][5][7][8][9]"})
        EXPECT_EQ(ParseStoredTime(bad).GetTime(), 0) << bad;
}

TEST_F(NumberFormat, InvoiceNumbers) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"INV00099", "INV00100"},
        {"A9", "A10"},
        {"ORD-7B", "ORD-08"},
        {"12", "13"},
        {"ABC", "ABC1"},
        {"", "1"},
        {"AMZ20240000099", "AMZ20240000100"},
    };
    for (const Case& c : cases) EXPECT_EQ(IncrementInvoiceNumber(c.in, false), c.out) << c.in;

    EXPECT_EQ(IncrementInvoiceNumber("0099", true), "0100");            // default step 1
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "InvoiceSeqInc", 7);  // not the place
    EXPECT_EQ(IncrementInvoiceNumber("0099", true), "0100");
    SetTvloValue("InvoiceSeqInc", 5);
    EXPECT_EQ(IncrementInvoiceNumber("0099", true), "0104");
    EXPECT_EQ(IncrementInvoiceNumber("0099", false), "0100");
}

TEST_F(NumberFormat, NamesAndListTexts) {
    EXPECT_EQ(NumberedName("Site", 0, 0), "Site");
    EXPECT_EQ(NumberedName("Site", 2, 0), "Site2");
    EXPECT_EQ(NumberedName("Site", 1, 1), "Site");

    struct Take {
        const char* list;
        int count;
        const char* taken;
        const char* rest;
    } takes[] = {
        {"a,b,c", 2, "a,b", "c,"},
        {"", 3, "", ""},
        {"a,b", 5, "a,b", ""},
        {"a,b,", 1, "a", "b,"},
    };
    for (const Take& t : takes) {
        CString taken;
        EXPECT_EQ(TakeListItems(t.list, taken, t.count), t.rest) << t.list;
        EXPECT_EQ(taken, t.taken) << t.list;
    }

    struct Add {
        const char* list;
        const char* name;
        const char* out;
    } adds[] = {
        {"", "x", "x"}, {"a", "b", "[a][b]"}, {"[a][b]", "a", "[a][b]"}, {"[a]", "", "[a]"}, {"[ab]", "a", "[ab][a]"},
    };
    for (const Add& a : adds) EXPECT_EQ(AddToBracketedList(a.list, a.name), a.out) << a.list << " + " << a.name;
    Add removes[] = {
        {"[a][b]", "a", "[b]"},   {"[a][b]", "c", "[a][b]"}, {"a", "a", ""}, {"ab", "a", "ab"},
        {"[ab][a]", "a", "[ab]"}, {"[a]", "", "[a]"},        {"", "a", ""},
    };
    for (const Add& r : removes) EXPECT_EQ(RemoveFromBracketList(r.list, r.name), r.out) << r.list << " - " << r.name;

    struct Ext {
        const char* path;
        const char* list;
        bool listed;
    } exts[] = {
        {"orders.csv", "[CSV][TXT]", true}, {"orders.CsV", "[csv]", true}, {"orders", "[CSV]", false},
        {"a.b.txt", "[TXT]", true},         {"x.xml", "[CSV]", false},     {"x.cs", "[CSV]", false},
    };
    for (const Ext& e : exts) EXPECT_EQ(HasListedExtension(e.path, e.list), e.listed) << e.path;
}
