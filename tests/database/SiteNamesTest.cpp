// Site names that must serve as folder, data source and database name.
#include <gtest/gtest.h>

#include "database/SiteNames.h"

namespace {

// Holds CheckSiteName to both of its answers and QuoteMySqlName to its output. An accepted name
// must return true and leave the message empty, while a refused one must return false and explain
// itself through the message. The quoting test stands apart from the name check and needs no
// database.
TEST(SiteNamesTest, LettersOfAnyLanguageDigitsBlanksDashesAndUnderscoresPass) {
    // 20 characters in 40 bytes: the limit counts characters.
    for (const char* name : {"Café Zoë", "Website1", "my-shop_2",
                             "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC"
                             "\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\xC3\xA0"
                             "\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA5\xC3\xA7\xC3\xB1"
                             "\xC3\xB5\xC3\xB8",
                             "12345678901234567890", "a.b", "Shop (old)"}) {
        CString message;
        EXPECT_TRUE(CheckSiteName(name, message)) << name << ": " << message;
        EXPECT_TRUE(message.IsEmpty());
    }
}

TEST(SiteNamesTest, NamesThatCouldLeaveTheFolderOrBreakTheStatementAreRefused) {
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"", "can not be empty"},
        {"   ", "can not be empty"},
        {"../x", "start with"},
        {"..", "start with"},
        {".hidden", "start with"},
        {"a/b", "\"/\""},
        {"a\\b", "\"/\""},
        {"x`y", "\"`\""},
        {"tab\there", "control"},
        {"line\nbreak", "control"},
        {"123456789012345678901", "a maximum of 20 characters"},
        {"\xC3\x28", "can not be read"},
        {"a;UID=root", "\";\""},
        {"x[1]", "brackets"},
        {"{x}", "braces"},
    };
    for (const auto& c : cases) {
        CString message;
        EXPECT_FALSE(CheckSiteName(c.name, message)) << c.name;
        // Find gives -1 when the fragment is absent and 0 when the message starts with it, so 0
        // counts as a hit.
        EXPECT_GE(message.Find(c.says), 0) << c.name << ": " << message;
    }
}

TEST(SiteNamesTest, AMySqlNameIsQuotedWithItsBackticksDoubled) {
    EXPECT_STREQ(QuoteMySqlName("Café Zoë"), "`Café Zoë`");
    // CheckSiteName refuses a backtick, but the quoting must hold by itself: a single backtick
    // inside would end the identifier early.
    EXPECT_STREQ(QuoteMySqlName("a`b"), "`a``b`");
}

}  // namespace
