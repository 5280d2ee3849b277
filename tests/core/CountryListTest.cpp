// The country list read once from QW_Countries.ini.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/CountryList.h"
#include "core/FileHelpers.h"
#include "platform/ProgramFolder.h"

namespace {

// The tests share one cached list per process, so each depends on the base fixture to start it
// from a clean state with Home() as the program folder.
class CountryListTest : public ProgramStateTest {
protected:
    // Joins sections 1 to last in one string and writes it over the whole file. The extra text
    // follows them, which lets a test leave a gap in the section numbers.
    void WriteCountries(int last, const std::string& extra = "") {
        std::string text;
        for (int i = 1; i <= last; ++i)
            text += "[Country" + std::to_string(i) + "]\r\nName=Land " + std::to_string(i) + "\r\nCode=L" +
                    std::to_string(i) + "\r\n";
        WriteWholeFile(Home() + "QW_Countries.ini", text + extra);
    }
};

TEST_F(CountryListTest, CountStartsAt260AndGrowsWithSectionsFromThere) {
    WriteCountries(250);
    long count = 0;
    const CountryEntry* list = GetCountryList(count);
    EXPECT_EQ(count, 260);
    // An entry's index is its section number minus one, so Country250 is in list[249].
    EXPECT_STREQ(list[249].Name, "Land 250");
    EXPECT_STREQ(list[249].Code, "L250");
    EXPECT_TRUE(list[250].Name.IsEmpty());
    EXPECT_TRUE(list[259].Name.IsEmpty());

    // Cached until the program state is reset.
    WriteCountries(250, "[Country260]\r\nName=Far\r\nCode=FA\r\n[Country261]\r\nName=Further\r\nCode=FU\r\n");
    GetCountryList(count);
    EXPECT_EQ(count, 260);
    ResetCountryList();
    list = GetCountryList(count);
    // The gap from 251 to 259 does not stop the search: sections 260 and 261 are found, 262 is
    // not, and the count of 262 includes the empty entry after the last one.
    EXPECT_EQ(count, 262);
    EXPECT_STREQ(list[259].Code, "FA");
    EXPECT_STREQ(list[260].Code, "FU");
    EXPECT_TRUE(list[261].Name.IsEmpty());
}

TEST_F(CountryListTest, MissingFileGives260EmptyEntries) {
    std::remove(GetProgramFilePath("QW_Countries.ini"));  // once seeded, a deleted file stays deleted
    long count = 0;
    const CountryEntry* list = GetCountryList(count);
    EXPECT_EQ(count, 260);
    EXPECT_TRUE(list[0].Name.IsEmpty());
}

TEST_F(CountryListTest, SeededListHoldsTheCountriesWithTheirCodes) {
    WriteWholeFile(Home() + "QW_Countries.ini", ReadWholeFile(GetResourceFolder() + "QW_Countries.ini"));
    long count = 0;
    const CountryEntry* list = GetCountryList(count);
    // The next line indexes count - 1, so a wrong count has to end the test here.
    ASSERT_GE(count, 260);
    EXPECT_TRUE(list[count - 1].Name.IsEmpty());
    auto codeOf = [&](const char* name) {
        for (long i = 0; i < count; ++i)
            if (list[i].Name == name) return list[i].Code;
        // A name that is not found shows up in the failure text as this word.
        return CString("(missing)");
    };
    EXPECT_STREQ(codeOf("United Kingdom"), "GB");
    EXPECT_STREQ(codeOf("France"), "FR");
    EXPECT_STREQ(codeOf("Côte d'Ivoire"), "CI");
    EXPECT_STREQ(codeOf("Germany"), "DE");
    EXPECT_STREQ(codeOf("Åland Islands"), "AX");
}

}  // namespace
