// The entries of the date and shop combos of the main window: the date mask,
// the saved sales names and the import types.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "mainwindow/FilterChoices.h"

namespace {

// Checks which entries the date and shop combos offer. Date choices follow from a bit mask and are
// flattened into one "text=code;" string, so that texts, codes and order are compared at once.
// Shop choices come from saved import settings or from the type list, depending on the flag, and
// both begin with "All". The stored data has to be in place before GetShopChoices is called.
CString Texts(const std::vector<CDateChoice>& choices) {
    CString all;
    for (const CDateChoice& c : choices) all.AppendFormat("%s=%d;", c.text, c.code);
    return all;
}

TEST(FilterChoices, DateMaskOffersItsEntriesInComboOrder) {
    // The default mask.
    EXPECT_EQ(Texts(GetDateChoices(121288, true)),
              "Ignore=0;Today=7;This Week=21;This Month=22;This Year=23;Last Year=26;Last 7 days=27;"
              "Last 30 days=29;Last 60 days=30;Last 90 days=31;");
    // Each bit stands for one entry, but its code is not the bit number: bit 0 gives code 4, bit 2
    // code 6 and bit 23 code 38. The flag puts "Ignore" in front, so false leaves it out.
    EXPECT_EQ(Texts(GetDateChoices(1 | 4 | 8388608, false)), "On or before=4;On or between=6;This month last year=38;");
    EXPECT_EQ(Texts(GetDateChoices(0, true)), "Ignore=0;");
    // With all bits set there are 24 entries, bits 0 to 23; higher bits add nothing.
    EXPECT_EQ(GetDateChoices(-1, false).size(), 24u);
    EXPECT_EQ(GetDateColumnLabel(3), "Import Date:");
    EXPECT_EQ(GetDateColumnLabel(7), "Checkout Date:");
}

class ShopChoicesTest : public ProgramStateTest {};

TEST_F(ShopChoicesTest, SalesNamesOfTheSavedImportSettingsUpToTheFirstEmptyOne) {
    CRegistryKey reg;
    // The sales name is the last field. The second text has brackets inside its file name, and the
    // third lacks its closing bracket but still gives a name. The empty fourth ends the search, so
    // "the gap" is never listed.
    const char* const stored[] = {"[1970][1][1][N][Y][0][eBay UK]", "[2023][1][/a [b] file.csv][4][O'Neil's]",
                                  "[x][Back\\slash", "", "[after][the gap]"};
    for (int i = 0; i < 5; ++i) {
        CString key;
        key.Format("ImportSettings%d", i);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", key, stored[i]);
    }
    const std::vector<CShopChoice> choices = GetShopChoices(true);
    // "All" and the three names before the empty slot.
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].text, "All");
    EXPECT_EQ(choices[1].text, "eBay UK");
    EXPECT_EQ(choices[2].text, "O'Neil's");
    EXPECT_EQ(choices[3].text, "Back\\slash");
    // These entries filter by name, so none carries a type code.
    for (const CShopChoice& c : choices) EXPECT_EQ(c.importTypeCode, 0);
}

TEST_F(ShopChoicesTest, ImportTypesWithoutANameAreLeftOut) {
    WriteWholeFile(GetProgramFilePath(TVLO_TYPES_FILE),
                   "[Import]\r\nType1=Own\r\nType2=eBay\r\nType3=\r\nType4=Bob's\r\n");
    // Drops names read earlier, so that the file just written counts.
    ClearImportTypes();
    const std::vector<CShopChoice> choices = GetShopChoices(false);
    ASSERT_GE(choices.size(), 1u);
    EXPECT_EQ(choices[0].text, "All");
    // Starts after "All". The number of types isn't fixed here; instead, each entry must have a
    // name, agree with ReadImportTypes for its own code and lie within 1 to 28.
    for (size_t i = 1; i < choices.size(); ++i) {
        EXPECT_FALSE(choices[i].text.IsEmpty());
        EXPECT_EQ(choices[i].text, ReadImportTypes(choices[i].importTypeCode));
        EXPECT_GE(choices[i].importTypeCode, 1);
        EXPECT_LE(choices[i].importTypeCode, 28);
    }
}

}  // namespace
