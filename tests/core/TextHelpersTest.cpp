// Tests of the text, list and number helpers.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/TextHelpers.h"
#include "platform/Time.h"

namespace {
// Feeds fixed inputs to the text helpers and compares the exact text, number or position that
// comes back. Many tests keep their cases in a local table and stream the input into the failure
// message, so a failing row names itself. WalkFields turns repeated GetNextDelimited calls into
// one list for the packed-list test. The last test instead compares FindText with
// std::string::find on random input. The tests share no data, but one switches the process-wide
// locale and has to put it back before it ends.
std::vector<std::string> WalkFields(const char* text, const char* open, const char* close, int& endPosition) {
    std::vector<std::string> fields;
    // A walk begins at -2, because -1 is the value that means the walk is over.
    int pos = -2;
    for (;;) {
        CString f = GetNextDelimited(text, pos, open, close);
        // The end of the text and an empty field both come back as an empty string, so the loop
        // cannot tell them apart. The position handed to the caller does: -1 after the last field,
        // another value when an empty field stopped the walk.
        if (f.IsEmpty()) break;
        fields.push_back(f.str());
    }
    endPosition = pos;
    return fields;
}
}  // namespace

TEST(PackedLists, WalkStopsAtEndOrFirstEmptyField) {
    int end = 0;
    EXPECT_EQ(WalkFields("[A][B][C]", "[", "]", end), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(end, -1);
    // The brackets of the empty field stand at positions 3 and 4, so the walk stops there and "C"
    // is not reached.
    EXPECT_EQ(WalkFields("[A][][C]", "[", "]", end), (std::vector<std::string>{"A"}));
    EXPECT_EQ(end, 4);  // still on the "]" of the empty field
    // When both marks are the same, the mark that closes one field also opens the next. If it were
    // used up, "|A|B|C|" would give A and C and lose B.
    EXPECT_EQ(WalkFields("|A|B|C|", "|", "|", end), (std::vector<std::string>{"A", "B", "C"}));
    // Text between fields is skipped, and a last field without its closing mark is not returned.
    EXPECT_EQ(WalkFields("x [A] y [B", "[", "]", end), (std::vector<std::string>{"A"}));
    // The delimiter here is one character of two bytes. The literal is split into pieces because A
    // and B are hex digits and would otherwise be read as part of the \x escape before them.
    EXPECT_EQ(WalkFields("\xC2\xA7"
                         "A"
                         "\xC2\xA7"
                         "B"
                         "\xC2\xA7",
                         "\xC2\xA7", "\xC2\xA7", end),
              (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(end, -1);

    // A finished walk stays finished: from -1 the call returns nothing although "[A]" holds a
    // field. The call also relies on the default marks, which are the square brackets.
    int pos = -1;
    EXPECT_EQ(GetNextDelimited("[A]", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(PackedLists, CountBracketedFields) {
    // The count follows the same stop rule as the walk, so "[A][][C]" counts 1. Text without
    // brackets counts as one field, an unclosed bracket as none, and the two-byte and three-byte
    // letters of the last case do not disturb the count.
    struct Case {
        const char* text;
        int count;
    } cases[] = {
        {"", 0}, {"plain", 1}, {"[A][B][C]", 3}, {"[A][][C]", 1}, {"[A", 0}, {"[\xC3\xA9][\xE2\x82\xAC]", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(CountBracketedFields(c.text), c.count) << c.text;
}

TEST(PackedLists, BracketedAndNestedText) {
    CString field;
    // The result is the position at which the next call continues: "]" stands at 5 and the second
    // "[" at 6.
    EXPECT_EQ(GetBracketedText("[2024][5]", 0, field), 6);
    EXPECT_EQ(field, "2024");
    EXPECT_EQ(GetBracketedText("[2024][5]", 6, field), -1);  // "]" ends the text
    EXPECT_EQ(field, "5");
    // Minus one is returned both for the last field and for a missing "]". Only the field tells
    // them apart: "5" in the call above, empty here.
    EXPECT_EQ(GetBracketedText("[open", 0, field), -1);
    EXPECT_EQ(field, "");

    int pos = 0;
    // Inner pairs are counted, so the "]" at 5 closes the inner bracket and the one at 7 ends the
    // field. The position moves just past it, to 8.
    EXPECT_EQ(GetNestedBracketedText("x[a[b]c]d", pos), "a[b]c");
    EXPECT_EQ(pos, 8);
    pos = 0;
    // If the outer bracket is not closed, everything after it is returned and the position goes to
    // the end of the text, here 4.
    EXPECT_EQ(GetNestedBracketedText("[a[b", pos), "a[b");
    EXPECT_EQ(pos, 4);

    // The same mark is put on both sides, even when it is an opening bracket, as the number below
    // shows.
    EXPECT_EQ(EncloseText("A", "|"), "|A|");
    EXPECT_EQ(EncloseNumber(-5, "["), "[-5[");
    EXPECT_EQ(AppendNumberToKey("Theme", 1), "Theme1");
}

TEST(PackedLists, SplitBracketPrefixTakesOneLeadingGroup) {
    // The group is cut off the text that is passed in, so each case has a returned part and a
    // remaining rest. Leading spaces go even when no complete group follows: "  [open" returns
    // nothing and leaves "[open".
    struct Case {
        const char* in;
        const char* part;
        const char* rest;
    } cases[] = {
        {"  [Site 1][25]", "Site 1", "[25]"},
        {"[][x]", "", "[x]"},
        {"[a\\b]", "a\\b", ""},
        {"x[a]", "", "x[a]"},
        {"  [open", "", "[open"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CString text = c.in;
        // This call has to come before the check of the rest, because it is what shortens the
        // text.
        EXPECT_EQ(SplitBracketPrefix(text), c.part) << c.in;
        EXPECT_EQ(text, c.rest) << c.in;
    }
}

TEST(CommaLists, AppendAndRemove) {
    // An empty item adds no comma, and an empty list gets none in front of its first item.
    EXPECT_EQ(AppendToCommaList("a,b", ""), "a,b");
    EXPECT_EQ(AppendToCommaList("", "x"), "x");
    EXPECT_EQ(JoinWithComma("a", "b"), "a,b");

    // The second text is itself a list, and every item equal to one of its entries goes, repeated
    // ones included: "b,ab,b" without "b" is "ab". Empty items survive, so "x,,y" without "y"
    // keeps the comma in "x,".
    struct Case {
        const char* list;
        const char* remove;
        const char* result;
    } cases[] = {
        {"1,2,3", "2", "1,3"}, {"1,2,3", "1,2,3", ""}, {"ab,b", "b", "ab"},  // whole items only
        {"b,ab,b", "b", "ab"}, {"a,b", "", "a,b"},     {"", "a", ""},       {"x,,y", "y", "x,"},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoveListItems(c.list, c.remove), c.result) << c.list << " - " << c.remove;

    CStringArray a;
    AddNonEmptyString(a, "");
    AddNonEmptyString(a, "x");
    EXPECT_EQ(a.GetSize(), 1);
}

TEST(Cleaning, QuotesSpacesSymbols) {
    // Quotes go only as a pair, so a quote at just one end stays. A text that is a single quote
    // character becomes empty.
    struct Case {
        const char* in;
        const char* out;
    } strip[] = {
        {"\"abc\"", "abc"}, {"\"", ""}, {"\"abc", "\"abc"}, {"abc\"", "abc\""}, {"", ""},
    };
    for (const Case& c : strip) EXPECT_EQ(StripQuotes(c.in), c.out) << c.in;

    EXPECT_EQ(RemoveSpaces(" a b "), "ab");
    // Carriage returns and line feeds are removed singly as well as in pairs, and nothing is put
    // in their place.
    CString lines("a\r\nb\nc\r");
    RemoveLineBreaks(lines);
    EXPECT_EQ(lines, "abc");

    // A currency sign goes as a whole character, both bytes of the pound sign included. A leading
    // digit or decimal point is part of the number and stays.
    struct Case2 {
        const char* in;
        const char* out;
    } drop[] = {
        {"\xC2\xA3"
         "12",
         "12"},
        {"$5", "5"},
        {"12", "12"},
        {".5", ".5"},
        {"", ""},
    };
    for (const Case2& c : drop) EXPECT_EQ(DropLeadingSymbol(c.in), c.out) << c.in;
}

// A NUL inside a value stays where it is: nothing after it is lost.
TEST(Cleaning, ANulDoesNotEndTheText) {
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold only "ab".
    const std::string nul("ab\0cd", 5);
    const CString v(nul);
    int position = -2;
    CString bracketed;
    // This result arrives through a parameter and not as a return value, so it has to be filled
    // before the table below copies it.
    GetBracketedText("[" + v + "]", 0, bracketed);
    const struct {
        const char* what;
        CString got;
        std::string want;
    } cases[] = {
        {"EncloseText", EncloseText(v, "#"), "#" + nul + "#"},
        {"AppendNumber", AppendNumber(v, 12), nul + "12"},
        {"AppendNumberToKey", AppendNumberToKey(v, 3), nul + "3"},
        {"StripQuotes", StripQuotes("\"" + v + "\""), nul},
        {"RemoveSpaces", RemoveSpaces(" " + v), nul},
        {"GetNextDelimited", GetNextDelimited("[" + v + "]", position), nul},
        {"GetBracketedText", bracketed, nul},
        {"AppendToCommaList", AppendToCommaList("x", v), "x," + nul},
        {"Utf8ToAnsi", Utf8ToAnsi(v), nul},
        {"AnsiToUtf8", AnsiToUtf8(v), nul},
        {"EscapeXml", EscapeXml(v), nul},
        {"DecodeHtmlEntities", DecodeHtmlEntities(v, true), nul},
    };
    // Comparing as std::string takes the length into account. A comparison of C strings would stop
    // at the NUL and pass even if "cd" were lost.
    for (const auto& c : cases) EXPECT_EQ(c.got.str(), c.want) << c.what;
}

TEST(Html, EncodeKeepsEveryCharacter) {
    // A maximum of -1 means no limit. Otherwise the result stays shorter than the maximum, so
    // "abcdef" with 4 gives three letters, and an entity is never cut in half. The characters in
    // "extra" are left as they are, which is why "<" survives in the case that lists it.
    struct Case {
        const char* in;
        int max;
        const char* extra;
        const char* out;
    } cases[] = {
        {"a<b", -1, "", "a&#60;b"},
        {"Fish & Chips > 2", -1, "", "Fish &amp; Chips &gt; 2"},
        {"\"\t", -1, "", "&#34;&#9;"},
        {"abcdef", 4, "", "abc"},
        {"ab<", 6, "", "ab"},  // the entity would reach the maximum
        {"\xC2\xA3"
         "5 \xE2\x82\xAC",
         -1, "", "&#163;5 &#8364;"},
        {"\xA3"
         "5",
         -1, "", "&#163;5"},                                      // Windows-1252 pound
        {"Caf\xC3\xA9 cr\xC3\xA8me", -1, "", "Cafe cr&#232;me"},  // table letter, other letter kept
        {"a<b", -1, "<", "a<b"},
        {"x\xE2\x80\x9Cy\xE2\x80\x9D", -1, "", "x&#39;y&#34;&#34;"},
    };
    for (const Case& c : cases) {
        // The encoder changes the text in place, so each row works on its own copy.
        CString text(c.in);
        EncodeHtmlText(text, c.max, c.extra);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(Html, CleanTextChars) {
    // Typographic characters become plain text that may be longer, such as three dots for one
    // ellipsis. Tab, carriage return and line feed are kept while the other control character is
    // dropped. Currency signs and accented letters pass unchanged.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\tb\r\n", "a\tb\r\n"},
        {"\xE2\x80\x9Ehi\xE2\x80\x99", "'hi'"},
        {"wait\xE2\x80\xA6", "wait..."},
        {"\xC2\xBD \xC2\xB0"
         "C",
         "1/2  degreesC"},
        {"\xE2\x84\xA2\xC2\xA9\xC2\xAE", "(TM)(c)(R)"},
        {"a\x01"
         "b",
         "ab"},
        {"\xC2\xA3\xE2\x82\xAC\xC3\xB6", "\xC2\xA3\xE2\x82\xAC\xC3\xB6"},
        {"\x96"
         "x",
         "-x"},  // Windows-1252 en dash
    };
    for (const Case& c : cases) EXPECT_EQ(CleanTextChars(c.in), c.out) << c.in;
}

TEST(Html, DecodeEntitiesAndTags) {
    // A script element goes together with its content, even when a string inside it looks like a
    // tag. Tags written as entities are removed too, so "&lt;i&gt;x&lt;/i&gt;" gives "x", but a
    // lone ">" is kept. Unknown entities stay as written, and a known one is accepted without its
    // semicolon.
    struct Case {
        const char* in;
        bool removeBreaks;
        const char* out;
    } cases[] = {
        {"<p>Caf&eacute;</p><script>var x = '<b>';</script>", false, "Caf\xC3\xA9"},
        {"  <b>Fish &amp; Chips</b>  ", false, "Fish & Chips"},
        {"&amp;lt;", false, "&lt;"},  // decoded once
        {"1&nbsp;&pound;&euro;&laquo;x&raquo;", false, "1 \xC2\xA3\xE2\x82\xAC\xC2\xABx\xC2\xBB"},
        {"&laquox", false, "\xC2\xABx"},
        {"&Auml;&auml;&szlig;&#39;&apos;&#96;", false, "\xC3\x84\xC3\xA4\xC3\x9F''`"},
        {"a &unknown; b", false, "a &unknown; b"},
        {"3 > 2", false, "3 > 2"},
        {"line\r\none", true, "lineone"},
        {"line\r\none", false, "line\r\none"},
        {"<p>a</p><script type=x>b</script>c", false, "ac"},
        {"&lt;i&gt;x&lt;/i&gt;", false, "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeHtmlEntities(c.in, c.removeBreaks), c.out) << c.in;
}

TEST(Html, CharacterSets) {
    // Bytes that are not valid UTF-8 are read as single-byte letters and converted. Text that is
    // already UTF-8 comes back unchanged, as the next line checks, so converting twice does no
    // harm to it.
    EXPECT_EQ(AnsiToUtf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(AnsiToUtf8("\xC3\xA9"), "\xC3\xA9");
    // The euro sign keeps its three UTF-8 bytes here and is not turned into a single byte.
    EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC"), "\xE2\x82\xAC");
}

TEST(Numbers, NumericTestsAndRounding) {
    // Null is not numeric but empty text is, so a caller that needs an actual number has to check
    // for empty text itself.
    EXPECT_FALSE(IsNumericText(nullptr));
    EXPECT_TRUE(IsNumericText(""));
    EXPECT_TRUE(IsNumericText("12.50"));
    // A minus sign counts only when the second argument allows it. An exponent is refused even
    // then.
    EXPECT_FALSE(IsNumericText("-1"));
    EXPECT_TRUE(IsNumericText("-1", true));
    EXPECT_FALSE(IsNumericText("1e5", true));

    // Halves are rounded away from zero by their decimal digits. As a double, 2.675 lies slightly
    // below its written value, and plain formatting to two places would give 2.67 instead of 2.68.
    // Text that is no number becomes zero, and a negative number of places acts like 0.
    struct Case {
        const char* in;
        int places;
        const char* out;
    } cases[] = {
        {"2.675", 2, "2.68"}, {"-2.5", 0, "-3"},     {"2.5", 0, "3"},    {"1.005", 2, "1.01"},
        {"12", 2, "12.00"},   {"-1.234", 1, "-1.2"}, {"abc", 2, "0.00"}, {"0.125", -1, "0"},
    };
    for (const Case& c : cases) {
        CString t(c.in);
        RoundNumberText(t, c.places);
        EXPECT_EQ(t, c.out) << c.in << " to " << c.places;
    }
    // The result is moved 0.000001 away from zero, so a negative number gets smaller and a
    // positive one larger.
    EXPECT_NEAR(RoundedAtof("-2"), -2.000001, 1e-12);
}

TEST(Numbers, SnapToVatRate) {
    // The bands do not pick the nearest rate: 9 gives 15 although 5 is closer, and 16 gives 17.5
    // although 15 is closer. From 1 to 1.2 the result is 20, while 2 gives 5.
    struct Case {
        double in, rate;
    } cases[] = {
        {0.5, 0},   {1, 20},    {1.2, 20},    {2, 5},     {4.99, 5}, {9, 15},
        {15.9, 15}, {16, 17.5}, {17.4, 17.5}, {18.5, 20}, {40, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(SnapToVatRate(c.in), c.rate) << c.in;
    // NaN compares false with every bound, so this holds the result to a definite 0.
    EXPECT_EQ(SnapToVatRate(std::nan("")), 0);
}

TEST(Numbers, CurrencyCodeOfPrice) {
    // Leading spaces are skipped, and a price without a known sign, or no price at all, counts as
    // GBP. A sign may be UTF-8 or a single Windows-1252 byte, such as \x80 for the euro.
    struct Case {
        const char* price;
        const char* code;
    } cases[] = {
        {"  \xE2\x82\xAC"
         "5.00",
         "EUR"},
        {"5.00", "GBP"},
        {"", "GBP"},
        {"$1", "USD"},
        {"\xC2\xA5"
         "100",
         "JPY"},
        {"\xA3"
         "3",
         "GBP"},
        {"\x80"
         "3",
         "EUR"},
        {"R10", "ZAR"},
        {"kr 5", "SEK"},
        {"Z\xC5\x82"
         "1",
         "PLN"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetCurrencyCodeOfPrice(c.price), c.code) << c.price;
}

TEST(Numbers, TimeText) {
    const CTime before = CTime::GetCurrentTime();
    CString date = GetTimeText(true, false), full = GetTimeText(false, false), part = GetTimeText(true, true);
    CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(date.GetLength(), 10);
    EXPECT_EQ(date.Left(4), now.Format("%Y"));
    EXPECT_EQ(full.GetLength(), 19);
    EXPECT_EQ(full.Left(10), date);
    // The hour could change between the calls. The part of the day is compared only if the hour
    // was the same before and after.
    if (before.GetHour() == now.GetHour()) {
        EXPECT_EQ(part, PartOfDayText(now.GetHour()));
    }

    // Before 11 is morning, 11 and 12 midday, from 13 on afternoon.
    EXPECT_EQ(PartOfDayText(0), "AM");
    EXPECT_EQ(PartOfDayText(10), "AM");
    EXPECT_EQ(PartOfDayText(11), "MID");
    EXPECT_EQ(PartOfDayText(12), "MID");
    EXPECT_EQ(PartOfDayText(13), "PM");
    EXPECT_EQ(PartOfDayText(23), "PM");
}

TEST(Numbers, IgnoreCommaDecimalLocale) {
    // With a comma as decimal point, the C library stops reading "2.675" at the dot and gets 2.
    // The helpers must therefore read and write numbers without regard to the locale.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    CString t("2.675");
    RoundNumberText(t, 2);
    double value = RoundedAtof("1.5");
    // The locale holds for the whole process, so it is put back before the checks. Otherwise later
    // tests would run with the comma.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(t, "2.68");
    EXPECT_NEAR(value, 1.500001, 1e-9);
}

TEST(SmallTextServices, SafeFileNames) {
    // Every character that is not allowed becomes one underscore, the dot before the extension
    // included.
    EXPECT_EQ(MakeSafeFileName("a/b:c.txt"), "a_b_c_txt");
    EXPECT_EQ(MakeSafeFileName("Order 12 <x>|\"?*%\\"), "Order_12__x_______");
    time_t before = CTime::GetCurrentTime().GetTime();
    // A name with nothing usable in it is replaced by the current time in seconds, not by a row of
    // underscores. The clock readings before and after bound the value.
    long stamp = std::atol(MakeSafeFileName("..//"));
    long stamp2 = std::atol(MakeSafeFileName(""));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, CTime::GetCurrentTime().GetTime());
    EXPECT_GE(stamp2, stamp);
}

TEST(SmallTextServices, XmlCountsAndVersions) {
    // Quotes, including the typographic one, become named entities and the pound sign a numeric
    // one, while the accented letter stays as UTF-8.
    EXPECT_EQ(EscapeXml("<a & \"b\" 'c'> \xE2\x80\x9D \xC2\xA3 \xC3\xA9"),
              "&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt; &quot; &#163; \xC3\xA9");
    EXPECT_EQ(EscapeXml("\xA3"), "&#163;");

    // The count is the number of commas plus one, so empty text counts as one item and the gap in
    // "a,,b,c" counts too.
    EXPECT_EQ(CountCommaItems(""), 1);
    EXPECT_EQ(CountCommaItems("a,,b,c"), 4);

    // A year is not simply cut to its last two digits: "2016" gives 16 but "2013" gives 12. Text
    // that starts with a letter gives 0.
    struct Case {
        const char* text;
        long version;
    } cases[] = {
        {"2016", 16}, {"2013", 12}, {"7 MU", 75}, {"11", 11}, {"V18", 0}, {"2018", 18},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSellerDeckVersion(c.text), c.version) << c.text;
}

// FindText gives what std::string::find gives: every start, needles of one to
// forty letters, matches at the ends, overlaps, NULs and texts shorter than a block.
TEST(TextServices, FindTextAgreesWithFind) {
    // The fixed seed makes every run use the same texts, so a reported round can be repeated.
    std::mt19937 random(11);
    // The length 6 takes in the NUL as a sixth letter. With so few letters, partial matches and
    // overlaps are frequent.
    const std::string letters("<a/b>\0", 6);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 80, 'a');
        for (char& c : text) c = letters[random() % letters.size()];
        std::string needle(1 + random() % 40, 'a');
        for (char& c : needle) c = letters[random() % letters.size()];
        // Often a piece of the text itself, so that there is something to find.
        if (round % 2 == 0 && !text.empty()) {
            const size_t from = random() % text.size();
            // The piece is at least one letter long and ends inside the text, so the needle is
            // never empty here.
            needle = text.substr(from, 1 + random() % (text.size() - from));
        }
        // The starts run to one past the end of the text, where a search must fail without reading
        // anything.
        for (size_t start = 0; start <= text.size() + 1; ++start)
            ASSERT_EQ(FindText(text, needle, start), text.find(needle, start))
                << "round " << round << " start " << start;
    }
    const std::string xml = "<OrderID>1</OrderID><Order><OrderIDs>2</OrderIDs></Order>";
    // The first element takes 9 + 1 + 10 = 20 characters. "<OrderID>" must not match, although it
    // differs from "<Order>" only in the last letter compared.
    EXPECT_EQ(FindText(xml, "<Order>"), 20u);
    EXPECT_EQ(FindText(xml, "</Order>", 21), xml.size() - 8);
    // An empty needle is found at the start position itself.
    EXPECT_EQ(FindText(xml, "", 3), 3u);
    EXPECT_EQ(FindText(xml, "x", xml.size() + 1), std::string::npos);
}
