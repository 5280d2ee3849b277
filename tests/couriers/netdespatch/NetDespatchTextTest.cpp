// The text operations of the NetDespatch messages: element and attribute
// look-ups, splitting, and the date, flag and weight forms.
#include <gtest/gtest.h>

#include "CourierSite.h"
#include "ProgramStateTest.h"
#include "couriers/framework/CourierTexts.h"
#include "couriers/netdespatch/NetDespatchText.h"

namespace {

using List = std::vector<std::string>;

// The look-up returns the text of the element at an index, counted from 0, and cuts that element
// out of the string it was given. When the element is missing or unclosed the string stays whole.
// A negative index acts like 0, and "bb" is not taken for "b".
TEST(NetDespatchTextTest, ElementLookUpTakesTheElementOut) {
    struct Case {
        const char* xml;
        const char* name;
        int index;
        const char* value;
        const char* rest;
        List attributes;  // {"?"}: the list keeps what it held
    } cases[] = {
        {"<a><b>1</b><b>2</b></a>", "b", 0, "1", "<a><b>2</b></a>", {}},
        {"<a><b>1</b><b>2</b></a>", "b", 1, "2", "<a><b>1</b></a>", {}},
        {"<a><b>1</b><b>2</b></a>", "b", 2, "", "<a><b>1</b><b>2</b></a>", {"?"}},
        {"<bb>x</bb><b>y</b>", "b", 0, "y", "<bb>x</bb>", {}},
        {"<b id=\"7\" kind='k'>v</b>", "b", 0, "v", "", {"id=\"7\"", "kind='k'"}},
        {"<b  id=\"7\"   x=1 >v</b>", "b", 0, "v", "", {"id=\"7\"", "x=1"}},
        {"x<b id=\"7\"/>y", "b", 0, "", "xy", {"id=\"7\""}},
        {"x<b id=\"7\" />y<b>z</b>", "b", 0, "", "xy<b>z</b>", {"id=\"7\""}},
        {"<b id=\"7\">unclosed", "b", 0, "", "<b id=\"7\">unclosed", {"id=\"7\""}},
        {"<b id=\"7\"", "b", 0, "", "<b id=\"7\"", {"?"}},
        {"", "b", 0, "", "", {"?"}},
        // The next closing tag ends the value, nested or not.
        {"<b><b>in</b>out</b>", "b", 0, "<b>in", "out</b>", {}},
        {"<b>1</b>", "b", -1, "1", "", {}},
        {"<status>ERROR &amp; more</status>", "status", 0, "ERROR &amp; more", "", {}},
    };
    for (const Case& c : cases) {
        // A copy, because the look-up changes its argument and the table's text is needed again
        // below.
        std::string xml = c.xml;
        // The placeholder shows whether the list was written: it survives when no complete opening
        // tag is found, but is replaced when the tag is read and only the closing one is missing.
        List attributes = {"?"};
        EXPECT_EQ(GetXmlTagValueAt(xml, c.name, attributes, c.index), c.value) << c.xml << " #" << c.index;
        EXPECT_EQ(xml, c.rest) << c.xml << " #" << c.index;
        EXPECT_EQ(attributes, c.attributes) << c.xml << " #" << c.index;
        // The form without an attribute list must return the same value and leave the same rest.
        std::string again = c.xml;
        EXPECT_EQ(GetXmlTagValue(again, c.name, c.index), c.value) << c.xml;
        EXPECT_EQ(again, c.rest) << c.xml;
    }
}

TEST(NetDespatchTextTest, AttributeValues) {
    // An entry matches when it contains the name anywhere, and the last match wins. That is why
    // "jobNumber" gives J2 from jobNumber2, "=" gives the last entry, and "OK" finds the code
    // entry through its value.
    const List attributes = {"code=\"OK\"", "jobNumber=\"J1\"", "url=\"a=b\"",      "empty=\"\"",
                             "bare=x",      "one=\"half",       "jobNumber2=\"J2\""};
    // Stripping takes the text between the first two quotes. A lone quote, or a pair with nothing
    // between, is returned with its quotes.
    struct Case {
        const char* name;
        bool strip;
        const char* value;
    } cases[] = {
        {"code", true, "OK"}, {"code", false, "\"OK\""}, {"url", true, "a=b"},  {"empty", true, "\"\""},
        {"bare", true, "x"},  {"one", true, "\"half"},   {"missing", true, ""}, {"jobNumber", true, "J2"},
        {"=", true, "J2"},    {"OK", false, "\"OK\""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetXmlAttribute(attributes, c.name, c.strip), c.value) << c.name;
    // An entry without an equals sign has no value, even when it is the name itself.
    EXPECT_EQ(GetXmlAttribute({"a", "code"}, "code", true), "");
    EXPECT_EQ(GetXmlAttribute({}, "code", true), "");
    EXPECT_EQ(GetXmlAttribute({"x=a\"b\"c\"d\""}, "x", true), "b");
}

TEST(NetDespatchTextTest, SplitDropsEmptyPieces) {
    // The delimiters are a set of single characters, not one separator text. With an empty set the
    // whole text is one piece.
    struct Case {
        const char *text, *delimiters;
        List pieces;
    } cases[] = {
        {"2024-03-14T09:05:00Z", "T", {"2024-03-14", "09:05:00Z"}},
        {"", "T", {}},
        {"TTT", "T", {}},
        {"a,,b;c", ",;", {"a", "b", "c"}},
        {",a,", ",", {"a"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitStdString(c.text, c.delimiters), c.pieces) << c.text;
}

TEST(NetDespatchTextTest, DatesInWinterAndSummer) {
    // Must come before the moments below, which are worked out by the zone in force.
    ZoneForTest zone("Europe/London");
    const time_t january = LocalMoment(2024, 1, 14, 9, 5, 30);
    const time_t july = LocalMoment(2024, 7, 14, 9, 5, 30);
    // The summer-time hour is added before the UTC break-down: the UK clock time.
    EXPECT_EQ(FormatNetDespatchDate(january, false, true), "2024-01-14T09:05:30Z");
    // 09:05:30 in July is 08:05:30 UTC, and the added hour brings it back to 09:05:30. In January
    // nothing is added.
    EXPECT_EQ(FormatNetDespatchDate(july, false, true), "2024-07-14T09:05:30Z");
    EXPECT_EQ(FormatNetDespatchDate(january, false, false), "2024-01-14T09:05:30Z");
    EXPECT_EQ(FormatNetDespatchDate(july, false, false), "2024-07-14T09:05:30Z");
    // The short form puts the day first and cuts the seconds, so 23:59:59 stays 23:59 in the next
    // check.
    EXPECT_EQ(FormatNetDespatchDate(july, true, true), "14-07-2024 09:05");
    EXPECT_EQ(FormatNetDespatchDate(LocalMoment(2024, 12, 31, 23, 59, 59), true, false), "31-12-2024 23:59");
    // Elsewhere the UTC form is UTC, plus the summer hour.
    ZoneForTest newYork("America/New_York");
    EXPECT_EQ(FormatNetDespatchDate(LocalMoment(2024, 1, 14, 9, 5, 30), false, true), "2024-01-14T14:05:30Z");
    // 09:05:30 in New York is 13:05:30 UTC in July, and the summer hour makes it 14:05:30, the
    // same as in January, when UTC is five hours ahead.
    EXPECT_EQ(FormatNetDespatchDate(LocalMoment(2024, 7, 14, 9, 5, 30), false, true), "2024-07-14T14:05:30Z");
    ZoneForTest utc("UTC");
    EXPECT_EQ(FormatNetDespatchDate(0, false, true), "1970-01-01T00:00:00Z");
}

TEST(NetDespatchTextTest, FlagsAndWeights) {
    EXPECT_EQ(FormatBoolText(true), "TRUE");
    EXPECT_EQ(FormatBoolText(false), "FALSE");
    struct Case {
        // Amounts have four decimals and no thousands separator; 0.12345 is rounded up to 0.1235,
        // not cut.
        double value;
        const char* text;
    } cases[] = {{1.2, "1.2000"}, {0, "0.0000"}, {0.12345, "0.1235"}, {1234.5, "1234.5000"}, {-0.25, "-0.2500"}};
    for (const Case& c : cases) EXPECT_EQ(FormatAmount4(c.value), c.text) << c.value;
}

}  // namespace
