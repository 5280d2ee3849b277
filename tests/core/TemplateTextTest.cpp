// The template helpers that need no database: value shapers, date tokens,
// keyed look-ups and style sheets put into the page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>

#include "ProgramStateTest.h"
#include "core/DatePlaceholders.h"
#include "core/InlineStyleSheets.h"
#include "core/KeyedEntry.h"
#include "core/TemplateTextShapers.h"
#include "platform/Time.h"

namespace {

TEST(TemplateTextShapers, PadLeftCutsAndAlignsByCharacters) {
    struct Case {
        const char* text;
        int width;
        const char* expected;
    } cases[] = {
        {"ab", 5, "   ab"},  {"abcdefg", 3, "abc"}, {"", 2, "  "},
        {"£12", 5, "  £12"}, {"Zoë", 2, "Zo"},      {"Müller", 3, "Mül"},
    };
    for (const Case& c : cases) EXPECT_STREQ(PadLeft(c.text, c.width), c.expected) << c.text;
}

TEST(TemplateTextShapers, TakeWrappedLineBreaksAtTheLastSpace) {
    struct Case {
        const char* text;
        int width;
        const char* line;
        const char* rest;
    } cases[] = {
        {"aaa bbb", 5, "aaa  ", " bbb"},
        {"aaaa bbb", 4, "aaaa", " bbb"},  // the rest begins with a space: no break back
        {"aaaaaaa", 3, "aaa", "aaaa"},    // no space: cut at the width
        {" abcdef", 5, "abc  ", "def"},   // a space only first counts as the last position
        {"ab", 5, "ab   ", ""},
        {"Crème Brûlée", 8, "Crème   ", " Brûlée"},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        EXPECT_STREQ(TakeWrappedLine(text, c.width), c.line) << c.text;
        EXPECT_STREQ(text, c.rest) << c.text;
    }
    // The callers pad with the width in spaces and take lines until the text is used up.
    CString text = CString("one two three four") + CString(' ', 8);
    CString lines;
    for (int i = 0; i < 10 && !CString(text).Trim().IsEmpty(); ++i) lines += TakeWrappedLine(text, 8) + "|";
    EXPECT_STREQ(lines, "one two |three   |four    |");
}

TEST(TemplateTextShapers, JoinGroupAndCountryList) {
    EXPECT_STREQ(JoinWithSpaces("Ann", "B", "B", "Smith"), "Ann B Smith");
    EXPECT_STREQ(JoinWithSpaces("Ann", "", "C", ""), "Ann C");
    EXPECT_STREQ(JoinWithSpaces("", "Smith", "", ""), " Smith");

    EXPECT_STREQ(FormatInGroupsOfFour("123456789012"), "1234-5678-9012");
    EXPECT_STREQ(FormatInGroupsOfFour("12345678901234"), "123456-7890-1234");
    EXPECT_STREQ(FormatInGroupsOfFour("1234"), "1234");
    EXPECT_STREQ(FormatInGroupsOfFour("12345"), "1-2345");
    EXPECT_STREQ(FormatInGroupsOfFour(""), "");

    EXPECT_TRUE(MatchesCountryList("United Kingdom", ""));
    EXPECT_FALSE(MatchesCountryList("Ireland", ""));
    EXPECT_TRUE(MatchesCountryList("uk", ""));
    EXPECT_TRUE(MatchesCountryList("Côte d'Ivoire", "CÔTE#"));
    EXPECT_FALSE(MatchesCountryList("France", "GERMANY#SPAIN#"));
    EXPECT_TRUE(MatchesCountryList("Spain", "GERMANY#SPAIN"));  // a last word without "#"
    EXPECT_FALSE(MatchesCountryList("Spain", "spain#"));        // words compare as written
    EXPECT_FALSE(MatchesCountryList("Spain", "##"));            // empty words match nothing
}

TEST(TemplateTextShapers, FileKindsAndImageAddresses) {
    struct Kind {
        const char* path;
        int kind;
    } kinds[] = {{"a.jpg", 1},      {"C:\\x\\B.JPEG", 1}, {"p.png", 1}, {"g.Gif", 1},       {"t.txt", 2},
                 {"page.HTM", 2},   {"page.html", 2},     {"a.bmp", 0}, {"noextension", 0}, {"a.", 0},
                 {"a.JPG][PNG", 0}, {"a.PG", 0}};
    for (const Kind& k : kinds) EXPECT_EQ(GetFileKindByExtension(k.path), k.kind) << k.path;

    struct Url {
        const char* path;
        const char* url;
    } urls[] = {
        {"C:\\Images\\a.jpg", "file:///C:\\Images\\a.jpg"},
        {"\\\\server\\share\\a.jpg", "\\\\server\\share\\a.jpg"},
        {"C:\\Images\\a.txt", "C:\\Images\\a.txt"},
        {"/home/me/My Pictures/a#1.png", "file:///home/me/My%20Pictures/a%231.png"},
        {"//server/share/a.jpg", "//server/share/a.jpg"},
        {"images/a.jpg", "images/a.jpg"},
        {"http://shop.example/a.jpg", "http://shop.example/a.jpg"},
        {"C", "C"},
    };
    for (const Url& u : urls) EXPECT_STREQ(ImagePathToUrl(u.path), u.url) << u.path;
}

class TemplateTextTest : public ProgramStateTest {};

TEST_F(TemplateTextTest, DateTokensGiveTodayAndTomorrow) {
    CTime before = CTime::GetCurrentTime();
    CString text = "[%DATE%] [%DATETIME%] [%TOMORROW_DATE%] [%TOMORROW_DATETIME%] [%DATE%]";
    ReplaceDatePlaceholders(text);
    CTime after = CTime::GetCurrentTime();
    auto expected = [](CTime t) {
        CTime next = t + CTimeSpan(86400);
        return t.Format("%d/%m/%Y ") + t.Format("%d/%m/%Y %H:%M ") + next.Format("%d/%m/%Y ") +
               next.Format("%d/%m/%Y %H:%M ") + t.Format("%d/%m/%Y");
    };
    EXPECT_TRUE(text == expected(before) || text == expected(after)) << text.GetString();
}

struct Entry {
    int key;
    const char* name;
};

TEST_F(TemplateTextTest, KeyedEntriesFromTheLastHitAndNoneForAMissingKey) {
    Entry a{10, "a"}, b{11, "b"}, c{12, "c"};
    CPtrArray table;
    for (Entry* e : {&a, &b, &c}) table.Add(e);
    EXPECT_EQ(FindKeyedEntry(table, 11), &b);
    EXPECT_EQ(FindKeyedEntry(table, 12), &c);
    EXPECT_EQ(FindKeyedEntry(table, 10), &a);  // wraps around
    EXPECT_EQ(FindKeyedEntry(table, 99), nullptr);
    EXPECT_EQ(FindKeyedEntry(table, 12), &c);
    // Another, shorter table starts from the top when the cursor lies past its end.
    CPtrArray shorter;
    shorter.Add(&b);
    EXPECT_EQ(FindKeyedEntry(shorter, 11), &b);
    EXPECT_EQ(FindKeyedEntry(CPtrArray(), 11), nullptr);
    table.Add(nullptr);
    EXPECT_EQ(FindKeyedEntry(table, 13), nullptr);
}

TEST_F(TemplateTextTest, StyleSheetsOfTheProgramFolderGoIntoThePage) {
    ASSERT_TRUE(MakeFolders(Home() + "Style Sheets"));
    WriteWholeFile(Home() + "Style Sheets/my sheet.css", "td { color: red; }");
    WriteWholeFile(Home() + "plain.css", "p { margin: 0; }");
    WriteWholeFile(Home() + "empty.css", "");
    TempFolder outside;
    WriteWholeFile(outside.File("secret.css"), "secret");
    ASSERT_EQ(symlink(outside.File("secret.css"), Home() + "linked.css"), 0);
    const char tail[] = "\" rel=\"stylesheet\" type=\"text/css\">";
    auto link = [&](const CString& name) { return "<link href=\"" + name + tail; };

    CString html = "<head>" + link("Style Sheets/my sheet.css") + link("plain.css") + link("missing.css") +
                   link("empty.css") + "</head><body>" + link("plain.css") + "</body>";
    InlineStyleSheets(html);
    EXPECT_STREQ(html,
                 "<head><style type=\"text/css\">\r\ntd { color: red; }\r\n</style>"
                 "<style type=\"text/css\">\r\np { margin: 0; }\r\n</style>" +
                     link("missing.css") + link("empty.css") + "</head><body>" +
                     "<style type=\"text/css\">\r\np { margin: 0; }\r\n</style></body>");

    // Names that lead outside the program folder stay links.
    for (CString name : {outside.File("secret.css"), "../" + outside.File("secret.css").Mid(1),
                         CString("Style Sheets/../../secret.css"), CString("..\\secret.css"), CString("linked.css"),
                         CString("C:\\secret.css")}) {
        CString page = link(name);
        InlineStyleSheets(page);
        EXPECT_STREQ(page, link(name)) << name.GetString();
    }
    // Without its closing quote, or its ">", the link is left alone.
    for (CString page :
         {CString("<p><link href=\"plain.css rel=stylesheet"), CString("<link href=\"plain.css\" rel")}) {
        CString before = page;
        InlineStyleSheets(page);
        EXPECT_STREQ(page, before);
    }
}

}  // namespace
