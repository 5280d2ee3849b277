// The look-ups of the expression language: country codes and names, accent
// removal and UK postcode zones.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "database/CountryTable.h"
#include "database/PostcodeZone.h"
#include "database/RemoveAccents.h"
#include "platform/ProgramFolder.h"

namespace {

class TextLookupsTest : public ProgramStateTest {
protected:
    // Copies the country file from the resource folder into the test's home folder. Call it before
    // the first look-up of a test, because the table is built then and later changes to the file
    // are not seen.
    void SeedCountries() {
        WriteWholeFile(Home() + "QW_Countries.ini", ReadWholeFile(GetResourceFolder() + "QW_Countries.ini"));
    }
};

// Matching ignores case, also for accented letters, and accepts UTF-8 and Windows-1252 spellings
// and a trailing space. A name that is not found comes back as it was given, so a caller cannot
// take every result for a code.
TEST_F(TextLookupsTest, CountryCodesOfNames) {
    SeedCountries();
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"uk", "GB"},
        {"UK", "GB"},
        {"United Kingdom", "GB"},
        {"FRANCE", "FR"},
        {"Côte d'Ivoire", "CI"},
        {"CÔTE D'IVOIRE", "CI"},
        {"côte d'ivoire", "CI"},
        {"C\xF4te d'Ivoire", "CI"},  // Windows-1252 bytes
        {"Germany ", "DE"},
        // Found without the brackets, then shortened down to 10 characters.
        {"Korea, Republic of", "KR"},
        {"Bolivia, Plurinational State of (the)", "BO"},
        {"Atlantis", "Atlantis"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(LookupCountryCode(c.name), c.code) << c.name;
}

// Names come back in lower case, whatever the case of the code. An unknown code is returned
// unchanged.
TEST_F(TextLookupsTest, CountryNamesOfCodes) {
    SeedCountries();
    EXPECT_STREQ(LookupCountryName("GB"), "united kingdom");
    EXPECT_STREQ(LookupCountryName("ci"), "côte d'ivoire");
    EXPECT_STREQ(LookupCountryName("QQ"), "QQ");
}

TEST_F(TextLookupsTest, TableIsBuiltOnceUntilReset) {
    WriteWholeFile(Home() + "QW_Countries.ini", "[Country1]\r\nName=Narnia\r\nCode=NN\r\n");
    EXPECT_STREQ(LookupCountryCode("Narnia"), "NN");
    WriteWholeFile(Home() + "QW_Countries.ini", "[Country1]\r\nName=Oz\r\nCode=OZ\r\n");
    // The second file is not read: the name comes back as "Oz", where a rebuilt table would have
    // given the code "OZ".
    EXPECT_STREQ(LookupCountryCode("Oz"), "Oz");
}

// The result can be longer than the input in characters, as Æ becomes AE, while ß becomes the
// single letter B. Characters without a replacement, such as ť, × and €, stay. With dots set, a
// full stop becomes a space, so "St. John's" gets two spaces in a row and keeps its apostrophe.
TEST_F(TextLookupsTest, RemoveAccentsByCharacter) {
    const struct {
        const char* in;
        bool dots;
        const char* out;
    } cases[] = {
        {"Crème Brûlée", false, "Creme Brulee"},
        {"Cr\xE8me Br\xFBl\xE9"
         "e",
         false, "Creme Brulee"},  // Windows-1252 bytes
        {"Šťž Ž š ž Ÿ Ý", false, "Sťz Z s z Y Y"},
        {"Æsir Straße Øre Ðe Ñu Çà ºx", false, "AEsir StraBe Ore De Nu Ca ox"},
        {"àáâãäå èéêë ìíîï òóôõöø ùúûü ýÿ ñ ç", false, "aaaaaa eeee iiii oooooo uuuu yy n c"},
        {"ÀÁÂÃÄÅ ÈÉÊË ÌÍÎÏ ÒÓÔÕÖØ ÙÚÛÜ", false, "AAAAAA EEEE IIII OOOOOO UUUU"},
        {"St. John's × 2 € ½", true, "St  John's × 2 € ½"},
        {"a.b", false, "a.b"},
    };
    for (const auto& c : cases) EXPECT_STREQ(RemoveAccents(c.in, c.dots), c.out) << c.in;
}

// The letters alone do not settle the zone, the district number counts too: AB1 is in 7 but AB45
// in 8, and TR1 is in 3 but TR21 in 11. Case and the space are optional, and an empty postcode
// gives "1".
TEST_F(TextLookupsTest, PostcodeZones) {
    const struct {
        const char* postcode;
        const char* zone;
    } cases[] = {
        {"SW1A 1AA", "1"},  {"", "1"},         {"M1 1AE", "1"},    {"LL58 8AA", "2"}, {"PL10 1AA", "3"},
        {"TR1 1AA", "3"},   {"SA14 8AA", "4"}, {"LL21 0AA", "5"},  {"SY20 8AA", "6"}, {"LD1 5AA", "6"},
        {"DD1 1AA", "7"},   {"G12 8QQ", "7"},  {"AB1 2CD", "7"},   {"PA17 5AA", "7"}, {"IV1 1AA", "8"},
        {"PH20 1AA", "8"},  {"AB45 1AA", "8"}, {"ze1 0aa", "9"},   {"HS1 2AA", "9"},  {"PA62 6AA", "9"},
        {"PO30 1AA", "10"}, {"po411aa", "10"}, {"TR21 0AA", "11"}, {"IM1 1AA", "12"}, {"BT1 1AA", "13"},
        {"JE2 3AA", "14"},  {"GY1 1AA", "14"},
    };
    for (const auto& c : cases) EXPECT_STREQ(GetPostcodeZone(c.postcode), c.zone) << c.postcode;
}

}  // namespace
