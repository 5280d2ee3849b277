// Tests of the UTF-8 and Windows-1252 text helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"

namespace {

TEST(Utf8, ValidatesWellFormedSequencesOnly) {
    struct Case {
        std::string text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"plain", true},
        {"\xC2\xA3", true},           // £
        {"\xE2\x82\xAC", true},       // €
        {"\xF0\x9F\x98\x80", true},   // U+1F600
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"\xC3\x28", false},          // bad continuation
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\x80", false},      // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE2\x82", false},          // cut short
        {"caf\xE9", false},           // Windows-1252
        {"\x80", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8, AnsiTextFallsBackToWindows1252) {
    EXPECT_EQ(DecodeAnsiText("caf\xC3\xA9"), "caf\xC3\xA9");  // valid UTF-8 stays
    EXPECT_EQ(DecodeAnsiText("caf\xE9 \x80"
                             "5 \x93q\x94 \xA3"),
              "caf\xC3\xA9 \xE2\x82\xAC"
              "5 \xE2\x80\x9Cq\xE2\x80\x9D \xC2\xA3");
    EXPECT_EQ(DecodeAnsiText("\x81"), "\xC2\x81");  // undefined bytes become C1 controls
}

TEST(Utf8, Windows1252RoundTripsEveryByte) {
    for (int b = 1; b < 256; ++b) {
        std::string utf8 = Windows1252ToUtf8(std::string(1, static_cast<char>(b)));
        size_t i = 0;
        uint32_t cp = Utf8Next(utf8, i);
        EXPECT_EQ(i, utf8.size()) << b;
        EXPECT_EQ(Utf8CodePointToWindows1252(cp), b) << "byte " << b;
    }
    EXPECT_EQ(Utf8CodePointToWindows1252(0x4E2D), -1);
}

TEST(Utf8, PrefixCutsNeverSplitACharacter) {
    const std::string s =
        "a\xC2\xA3\xE2\x82\xAC\xF0\x9F\x98\x80"
        "b";  // a £ € U+1F600 b
    const std::vector<std::string> want = {
        "", "a", "a\xC2\xA3", "a\xC2\xA3\xE2\x82\xAC", "a\xC2\xA3\xE2\x82\xAC\xF0\x9F\x98\x80", s, s,
    };
    for (size_t n = 0; n < want.size(); ++n) {
        EXPECT_EQ(Utf8Left(s, n), want[n]) << n;
        EXPECT_TRUE(IsValidUtf8(Utf8Left(s, n))) << n;
    }
    EXPECT_EQ(Utf8CharCount(s), 5u);
    // A stray byte counts as one character.
    EXPECT_EQ(Utf8CharCount("a\xFF"
                            "b"),
              3u);
    EXPECT_EQ(Utf8Left("a\xFF\xC2\xA3", 2), "a\xFF");
    EXPECT_EQ(Utf8Left("\xE2\x82", 1), "\xE2");
}

TEST(Utf8, Utf16ConversionsHandleSurrogates) {
    const std::u16string units = u"a\u00A3\U0001F600";
    EXPECT_EQ(Utf16ToUtf8(units.data(), units.size()), "a\xC2\xA3\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToUtf16("a\xC2\xA3\xF0\x9F\x98\x80"), units);
    const char16_t lone[] = {0xDC00, u'x', 0xD800};
    EXPECT_EQ(Utf16ToUtf8(lone, 3), "\xEF\xBF\xBDx\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("\xFF"), std::u16string(1, u'\uFFFD'));
}

}  // namespace
