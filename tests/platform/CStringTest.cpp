// Tests of CString.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/CString.h"

namespace {

// Checks CString against literal inputs and expected results: slicing, searching, replacing,
// trimming, tokenizing, formatting, case mapping, buffer access, edits by position and ordering.
// Each test builds its own strings, so the tests can run in any order. Within a test one string is
// often edited step by step, so an expectation there depends on the edits above it. The wider
// checks run from tables whose loop adds the index or the input to a failure message.
TEST(CString, ExtractionClampsToTheText) {
    const CString s("abcdef");
    struct Case {
        CString got;
        const char* want;
    };
    // Out-of-range arguments are clamped, never an error. Mid(-3, 2) moves the start to 0 and
    // keeps the count of 2, giving "ab"; counting from -3 would leave nothing. Mid(4, 100) is cut
    // to the two characters left, and a negative count gives an empty text.
    const std::vector<Case> cases = {
        {s.Mid(2), "cdef"}, {s.Mid(2, 2), "cd"}, {s.Mid(-3, 2), "ab"}, {s.Mid(4, 100), "ef"},
        {s.Mid(6), ""},     {s.Mid(100), ""},    {s.Mid(1, -1), ""},   {s.Mid(1, 0), ""},
        {s.Left(3), "abc"}, {s.Left(0), ""},     {s.Left(-1), ""},     {s.Left(100), "abcdef"},
        {s.Right(2), "ef"}, {s.Right(0), ""},    {s.Right(-4), ""},    {s.Right(100), "abcdef"},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CString, FindsForwardAndBackward) {
    const CString s("a,b;a,c");
    EXPECT_EQ(s.Find('a'), 0);
    EXPECT_EQ(s.Find('a', 1), 4);
    // A negative start counts as 0, while a start past the end finds nothing.
    EXPECT_EQ(s.Find('a', -5), 0);
    EXPECT_EQ(s.Find('a', 5), -1);
    EXPECT_EQ(s.Find('a', 100), -1);
    EXPECT_EQ(s.Find("a,c"), 4);
    // The result counts from the beginning of the text, not from the start position: 4, not 3.
    EXPECT_EQ(s.Find("a,", 1), 4);
    EXPECT_EQ(s.Find("zz"), -1);
    // The text has 7 characters, so 7 is the position just past the last "c" at 6 and nothing is
    // left to search.
    EXPECT_EQ(s.Find("c", 7), -1);
    EXPECT_EQ(s.ReverseFind('a'), 4);
    EXPECT_EQ(s.ReverseFind(','), 5);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(CString().ReverseFind('x'), -1);
    // The argument is a set of characters: ';' at 3 comes before 'c' at 6, whatever their order in
    // the set.
    EXPECT_EQ(s.FindOneOf(";c"), 3);
}

TEST(CString, ReplacesEveryOccurrenceAndCounts) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* want;
        int count;
    };
    // Matches are taken from left to right without overlap, so "aaa" holds "aa" once and becomes
    // "ba". Inserted text is not searched again, or "-" to "--" would never end. An empty search
    // text changes nothing and counts 0. The pound sign stands in its own literal because a hex
    // escape takes every hex digit that follows, and the "5" would join it.
    const std::vector<Case> cases = {
        {"a-b-c", "-", "--", "a--b--c", 2},
        {"aaa", "aa", "b", "ba", 1},
        {"abc", "x", "y", "abc", 0},
        {"abc", "", "y", "abc", 0},
        {"abcabc", "bc", "", "aa", 2},
        {"\xC2\xA3"
         "5",
         "\xC2\xA3", "GBP ", "GBP 5", 1},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_EQ(s, c.want) << c.text;
    }
    CString path("a\\b\\c");
    EXPECT_EQ(path.Replace('\\', '/'), 2);
    EXPECT_EQ(path, "a/b/c");
}

TEST(CString, TrimsWhitespaceCharactersAndSets) {
    EXPECT_EQ(CString(" \t a b \r\n").Trim(), "a b");
    EXPECT_EQ(CString(" \t a b \r\n").TrimLeft(), "a b \r\n");
    EXPECT_EQ(CString(" \t a b \r\n").TrimRight(), " \t a b");
    EXPECT_EQ(CString("xxhixx").Trim('x'), "hi");
    EXPECT_EQ(CString("xxhixx").TrimLeft('x'), "hixx");
    EXPECT_EQ(CString("xxhixx").TrimRight('x'), "xxhi");
    EXPECT_EQ(CString("-=a=b-=").Trim("-="), "a=b");
    // The argument is a set, not a prefix: x, y and x all go, although "xy" as a unit would match
    // only once before the "x" that precedes "hi".
    EXPECT_EQ(CString("xyxhixy").TrimLeft("xy"), "hixy");
    EXPECT_EQ(CString("xyxhixy").TrimRight("xy"), "xyxhi");
    EXPECT_EQ(CString("   ").Trim(), "");
    EXPECT_EQ(CString("").Trim("ab"), "");
}

TEST(CString, TokenizesSkippingEmptyFields) {
    const CString s(",a,,b;c,");
    std::vector<std::string> tokens;
    int pos = 0;
    // The position, not an empty token, ends the loop: it turns -1 when no token is left, so it
    // must be tested before the token is stored.
    for (CString t = s.Tokenize(",;", pos); pos >= 0; t = s.Tokenize(",;", pos)) tokens.push_back(t.str());
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));

    pos = 0;
    EXPECT_EQ(CString("").Tokenize(",", pos), "");
    EXPECT_EQ(pos, -1);
    pos = 0;
    EXPECT_EQ(CString(",,,").Tokenize(",", pos), "");
    EXPECT_EQ(pos, -1);
    pos = 0;
    // The last token still leaves the position at 0 or above, and only the next call reports -1.
    // Otherwise the loop above would drop "c". That next call is made on a fresh CString, which
    // works because the progress is kept in pos alone.
    EXPECT_EQ(CString("last").Tokenize(",", pos), "last");
    EXPECT_GE(pos, 0);
    EXPECT_EQ(CString("last").Tokenize(",", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CString, FormatTakesCStringArguments) {
    CString name("Smith"), s;
    // CString and std::string objects are passed where printf itself needs a char pointer, so
    // Format has to hand over their text.
    s.Format("%s ordered %d at %s, %.2f", name, 3, std::string("noon"), 2.5);
    EXPECT_EQ(s, "Smith ordered 3 at noon, 2.50");
    s.AppendFormat(" [%s]", CString("x"));
    EXPECT_EQ(s, "Smith ordered 3 at noon, 2.50 [x]");

    CString longText('y', 3000), big;
    // 3000 characters and two brackets make 3002; checking the tail as well shows that a long
    // result is not cut.
    big.Format("<%s>", longText);
    EXPECT_EQ(big.GetLength(), 3002);
    EXPECT_EQ(big.Right(2), "y>");

    // The string may be one of its own arguments.
    CString self("abc");
    // The arguments must be read before the old text is overwritten or released.
    self.Format("%s-%s", self, self);
    EXPECT_EQ(self, "abc-abc");
    CString selfLong('z', 1000);
    selfLong.Format("%s!", selfLong);
    EXPECT_EQ(selfLong, CString('z', 1000) + "!");
}

// One whole number in "%d", "%ld" or "%lld" is written without printf: the same text,
// the value cut to the type the format names; any other format still goes to printf.
TEST(CString, FormatOfOneWholeNumberIsPrintfsText) {
    // The values lie on both sides of the 32-bit limits. With a 32-bit int, 2147483648 is cut to
    // -2147483648, and 4294967301, which is 2^32 + 5, is cut to 5.
    const long long values[] = {0, 7, -1, 2147483647LL, 2147483648LL, -2147483649LL, 4294967301LL,
                                std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
    char expected[64];
    for (long long v : values) {
        CString s;
        s.Format("%d", static_cast<int>(v));
        std::snprintf(expected, sizeof expected, "%d", static_cast<int>(v));
        EXPECT_STREQ(s, expected);
        s.Format("%d", v);  // a wider value than the format names is cut, as printf reads it
        EXPECT_STREQ(s, expected) << v;
        s.Format("%i", static_cast<short>(v));
        std::snprintf(expected, sizeof expected, "%i", static_cast<short>(v));
        EXPECT_STREQ(s, expected);
        // The width of long differs between platforms, so the expected text goes through the same
        // cast.
        s.Format("%ld", static_cast<long>(v));
        std::snprintf(expected, sizeof expected, "%ld", static_cast<long>(v));
        EXPECT_STREQ(s, expected);
        s.Format("%lld", v);
        std::snprintf(expected, sizeof expected, "%lld", v);
        EXPECT_STREQ(s, expected);
    }
    CString s;
    s.Format("%5d|", 42);
    EXPECT_EQ(s, "   42|");
    s.Format("%d%%", 42);
    EXPECT_EQ(s, "42%");
    s.Format("%u", 42u);
    EXPECT_EQ(s, "42");
    s.Format("%c", 'A');
    EXPECT_EQ(s, "A");
    s.Format("%d", true);
    EXPECT_EQ(s, "1");
}

TEST(CString, FormatKeepsTheNulsOfTextArguments) {
    // The length is given because a plain char pointer would end the text at its first NUL.
    const CString note(std::string("no\0te", 5));
    const std::string raw("a\0b\0", 4);
    CString s;
    s.Format("[%s|%d|%s|%s]", note, 7, raw, "plain");
    // The 20 bytes are 5 for note, 1 for the number, 4 for raw, 5 for "plain" and 5 for brackets
    // and bars. The comparison uses str() with an explicit length, since a bare literal would stop
    // at the first NUL.
    EXPECT_EQ(s.str(), std::string("[no\0te|7|a\0b\0|plain]", 20));
    s.AppendFormat("%s.", note);
    EXPECT_EQ(s.str(), std::string("[no\0te|7|a\0b\0|plain]no\0te.", 26));
    // A marker that the texts already hold is not taken for a NUL.
    const CString both(std::string("\x01\x1A@\0", 4));
    s.Format("%s", both);
    EXPECT_EQ(s.str(), both.str());
    // The string as its own argument.
    CString self(note);
    self.Format("%s+%s", self, self);
    EXPECT_EQ(self.str(), note.str() + "+" + note.str());
}

TEST(CString, ComparesWithoutCaseOverLatinLetters) {
    struct Case {
        const char* a;
        const char* b;
        int noCase;
    };
    // The results are exactly -1, 0 or 1. Folding case does not drop accents, so "é" and "e" stay
    // different.
    const std::vector<Case> cases = {
        {"abc", "ABC", 0},
        {"\xC3\x89"
         "cole",
         "\xC3\xA9"
         "COLE",
         0},  // École / éCOLE
        {"M\xC3\x9C"
         "LLER",
         "m\xC3\xBC"
         "ller",
         0},                                  // MÜLLER / müller
        {"\xC5\x92uvre", "\xC5\x93UVRE", 0},  // Œuvre / œUVRE
        {"apple", "Banana", -1},
        {"b", "A", 1},
        {"\xC3\xA9", "e", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.noCase) << c.a << " / " << c.b;
    EXPECT_EQ(CString("apple").Compare("Banana"), 1);  // byte-wise: 'a' > 'B'
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
}

TEST(CString, ChangesCaseOfWholeUtf8Characters) {
    CString s(
        "gr\xC3\xB6\xC3\x9F"
        "e caf\xC3\xA9 \xC5\x93 \xC3\xBF \xE2\x82\xAC");  // größe café œ ÿ €
    // Mapping works on characters, not bytes: "ÿ" (C3 BF) becomes "Ÿ" (C5 B8), where taking 0x20
    // off the last byte would give "ß". "ß" and "€" stay as they are, so MakeLower restores the
    // first text.
    s.MakeUpper();
    EXPECT_EQ(s,
              "GR\xC3\x96\xC3\x9F"
              "E CAF\xC3\x89 \xC5\x92 \xC5\xB8 \xE2\x82\xAC");
    s.MakeLower();
    EXPECT_EQ(s,
              "gr\xC3\xB6\xC3\x9F"
              "e caf\xC3\xA9 \xC5\x93 \xC3\xBF \xE2\x82\xAC");
    CString stray(
        "a\xFF"
        "b");
    // The byte FF never occurs in UTF-8; it is kept, and the letters around it still change.
    EXPECT_EQ(stray.MakeUpper(),
              "A\xFF"
              "B");
    CString rev(
        "a\xC2\xA3"
        "b");
    // The two bytes of the pound sign keep their order; reversing byte by byte would leave invalid
    // UTF-8.
    EXPECT_EQ(rev.MakeReverse(),
              "b\xC2\xA3"
              "a");
}

TEST(CString, BufferAccessSetsTheLength) {
    CString s("old text");
    char* p = s.GetBuffer(32);
    std::strcpy(p, "hi");
    // Without an argument the new length is found from the terminator strcpy wrote, so the rest of
    // "old text" no longer counts.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hi");
    EXPECT_EQ(s.GetLength(), 2);

    p = s.GetBuffer(0);
    EXPECT_STREQ(p, "hi");
    p[0] = 'H';
    s.ReleaseBuffer();
    EXPECT_EQ(s, "Hi");

    p = s.GetBufferSetLength(5);
    // No terminator is copied here, so the length is passed to ReleaseBuffer explicitly.
    std::memcpy(p, "abcde", 5);
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "abc");
    s.ReleaseBuffer(10);  // longer than the buffer: unchanged
    EXPECT_EQ(s, "abc");
}

TEST(CString, EditsByPosition) {
    CString s("abc");
    EXPECT_EQ(s.Insert(1, "XY"), 5);
    EXPECT_EQ(s, "aXYbc");
    // A position past the end appends. Insert and Delete return the new length, whereas Remove
    // returns how many characters it took out.
    EXPECT_EQ(s.Insert(100, '!'), 6);
    EXPECT_EQ(s, "aXYbc!");
    EXPECT_EQ(s.Delete(1, 2), 4);
    EXPECT_EQ(s, "abc!");
    EXPECT_EQ(s.Delete(2, 100), 2);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(s.Delete(5), 2);
    EXPECT_EQ(CString("a-b-c").Remove('-'), 2);
}

}  // namespace

TEST(CString, PairsTuplesAndVectorsOfTextsCompareByText) {
    // Made in the reverse order of their texts, so their buffers lie the other way round.
    std::vector<CString> texts;
    for (int i = 0; i < 50; ++i) {
        CString s;
        // Two digits with a leading zero make text order match number order, from "49" down to
        // "00".
        s.Format("%02d", 49 - i);
        texts.push_back(s);
    }
    std::vector<std::pair<CString, int>> pairs;
    for (const CString& s : texts) pairs.emplace_back(s, 0);
    std::sort(pairs.begin(), pairs.end());
    // Comparing through str() keeps the check independent of the CString operators that the sort
    // used.
    for (size_t i = 1; i < pairs.size(); ++i) EXPECT_LT(pairs[i - 1].first.str(), pairs[i].first.str());
    const std::vector<CString> b{"b"}, az{"a", "z"};
    // The first elements decide, although az is longer.
    EXPECT_TRUE(b > az);
    const auto a2 = std::make_tuple(CString("a"), 2), b1 = std::make_tuple(CString("b"), 1);
    EXPECT_TRUE(a2 < b1);
    EXPECT_EQ(CString("x") <=> CString("x"), std::strong_ordering::equal);
}
