// Tests of the value rules of the in-place field value editor: numbers keep the cell's decimals and currency
// sign, pastes are cut on whole characters.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "ProgramStateTest.h"
#include "views/FieldValueEditing.h"

namespace {
using FieldValueEditingTest = ProgramStateTest;

// The old cell text gives the number of decimals and the currency sign; a sign typed by the user
// is dropped. So "£2" typed over "€1.000" becomes "€2.000", and "$9" over "12.5" becomes "9.0"
// without a sign. Emptying the cell leaves the value empty but gives the number 0.
TEST_F(FieldValueEditingTest, EditedNumbersTakeTheCellsDecimalsAndCurrencySign) {
    const struct {
        const char *entry, *typed, *value, *number;
    } cases[] = {
        {"\xC2\xA3"
         "12.50",
         "13.4",
         "\xC2\xA3"
         "13.40",
         "13.40"},
        {"\xC2\xA3"
         "12.50",
         "13.456",
         "\xC2\xA3"
         "13.45",
         "13.45"},  // cut, not rounded
        {"7", "7.9", "7", "7"},
        {"12.5", "$9", "9.0", "9.0"},
        {"\xE2\x82\xAC"
         "1.000",
         "\xC2\xA3"
         "2",
         "\xE2\x82\xAC"
         "2.000",
         "2.000"},
        {"5", "", "", "0"},
        {"0.25", "-1.5", "-1.50", "-1.50"},
    };
    // The comma locale must give the same texts, with a point. It is skipped where it is not
    // installed.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        for (const auto& c : cases) {
            CString value = c.typed, number;
            NormaliseEditedNumber(c.entry, value, number);
            EXPECT_STREQ(value, c.value) << c.entry << " " << c.typed << " " << locale;
            EXPECT_STREQ(number, c.number) << c.entry << " " << c.typed << " " << locale;
        }
    }
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(IsNumberEditType(22));
    EXPECT_FALSE(IsNumberEditType(1));
}

TEST_F(FieldValueEditingTest, PastesAreCutOnAWholeCharacter) {
    std::string accents;
    for (int i = 0; i < 600; ++i) accents += "\xC3\xA9";  // 1200 bytes
    // At 2 bytes a character, 1023 would split the 512th, so 511 characters or 1022 bytes remain.
    // One "x" in front makes 1023 fit exactly.
    const CString cut = CutToWholeCharacters(accents.c_str(), 1023);
    EXPECT_EQ(cut.GetLength(), 1022);
    EXPECT_EQ(CutToWholeCharacters(("x" + accents).c_str(), 1023).GetLength(), 1023);
    std::string euros;
    for (int i = 0; i < 400; ++i) euros += "\xE2\x82\xAC";  // 1200 bytes
    // 341 characters of 3 bytes fill 1023 exactly; after "ab" just 340 fit, giving 1022.
    EXPECT_EQ(CutToWholeCharacters(euros.c_str(), 1023).GetLength(), 1023);
    EXPECT_EQ(CutToWholeCharacters(("ab" + euros).c_str(), 1023).GetLength(), 1022);
    EXPECT_STREQ(CutToWholeCharacters("short", 1023), "short");
}
}  // namespace
