// Tests of the scrambling of stored texts.
#include <gtest/gtest.h>

#include <string>

#include "core/Scrambler.h"

namespace {
CString Scrambled(const CString& plain) {
    CString s;
    ScrambleText(plain, s);
    return s;
}
}  // namespace

TEST(Scrambler, EmptyAndShortTexts) {
    CString out("x");
    ScrambleText("", out);
    EXPECT_EQ(out, "");
    ScrambleTextReversed("", out);
    EXPECT_EQ(out, "");
    UnscrambleTextReversed("a", out);
    EXPECT_EQ(out, "");
}

TEST(Scrambler, KnownValuesPinTheConstant) {
    // Values stored by any program must keep reading back: these fix the routine.
    EXPECT_EQ(Scrambled("A"), "82");  // first byte always rotated by one bit
    EXPECT_EQ(Scrambled("ab"), "c298");
    EXPECT_EQ(Scrambled("Secret"), "a6598d93ace8");
    EXPECT_EQ(Scrambled("\xC2\xA3"), "8547");
}

TEST(Scrambler, RoundTripsInBothForms) {
    std::string allBytes;
    for (int b = 1; b < 256; ++b) allBytes += static_cast<char>(b);
    const CString texts[] = {"p",
                             "password",
                             "P\xC3\xA4sswort \xC2\xA3\xE2\x82\xAC",
                             CString(allBytes),
                             CString(std::string(3000, '\xFF')),
                             CString(std::string(3999, 'z'))};
    for (const CString& plain : texts) {
        CString s, back;
        ScrambleText(plain, s);
        EXPECT_EQ(s.GetLength(), 2 * plain.GetLength());
        EXPECT_EQ(s.SpanIncluding("0123456789abcdef"), s);
        UnscrambleText(s, back);
        EXPECT_EQ(back, plain);

        ScrambleTextReversed(plain, s);
        EXPECT_EQ(s.GetLength(), 2 * plain.GetLength());
        UnscrambleTextReversed(s, back);
        EXPECT_EQ(back, plain);
    }
}

TEST(Scrambler, PositionChangesTheResultAndLongTextsGetSeparators) {
    CString s = Scrambled("AAAA");
    EXPECT_NE(s.Mid(0, 2), s.Mid(2, 2));

    CString longText = Scrambled(CString(std::string(kScrambleSeparatorInterval + 10, 'q')));
    EXPECT_EQ(longText.GetLength(), 2 * (kScrambleSeparatorInterval + 10) + 3);
    EXPECT_EQ(longText.Mid(2 * (kScrambleSeparatorInterval + 1), 3), "\"\n\"");

    CString plain;
    UnscrambleText("zz41", plain);  // an invalid pair reads as 0 and ends the text
    EXPECT_EQ(plain.GetLength(), 0);
}
