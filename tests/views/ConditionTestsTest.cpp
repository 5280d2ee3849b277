// Condition tests of print fields: the three tests, the two-part and template
// rules, and the choice of a print field's row.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>

#include "views/ConditionTests.h"

namespace {

// One row of a print field's conditions: the field to look at, the check text with its optional
// operator, and the value chosen if the row passes.
struct Row {
    const char *field, *check, *value;
};

// Spreads the rows over three parallel arrays, where one index stands for one row, and returns the
// value of the chosen row, or an empty text if none is chosen.
CString Choose(std::initializer_list<Row> rows, const CConditionValues& order) {
    // The list is handed over to the caller, so the pointer here frees it.
    std::unique_ptr<CStringArray> list(GetConditionFieldList());
    CStringArray names, checks, values;
    for (const Row& r : rows) {
        names.Add(r.field);
        checks.Add(r.check);
        values.Add(r.value);
    }
    return EvaluateConditionRows(*list, names, checks, values, order);
}

TEST(ConditionFieldList, HoldsTheFieldsInTheirNumberedOrder) {
    std::unique_ptr<CStringArray> list(GetConditionFieldList());
    // Stops the test on a wrong size, since the lines below index up to 110. The order matters
    // beyond the list: the tests further down fill CConditionValues by the same numbers, such as 1
    // for Delivery Country and 7 for Notes. Custom Value n stands at 59 + n.
    ASSERT_EQ(list->GetSize(), kConditionFieldCount);
    EXPECT_EQ((*list)[5], "Postal Service AND Delivery Country");
    EXPECT_EQ((*list)[41], "Grand Total");
    EXPECT_EQ((*list)[59], "Weight");
    EXPECT_EQ((*list)[60], "Custom Value 1");
    EXPECT_EQ((*list)[109], "Custom Value 50");
    EXPECT_EQ((*list)[110], "Template Name");
}

TEST(ConditionTests, TextNumberAndDateTestsFollowTheirOperators) {
    // A leading operator picks the comparison. For texts, > and < are not alphabetical: "East
    // Germany" passes ">Germany" and "Royal Mail" passes "<Royal". For numbers and dates both
    // include the limit itself. Numbers compare by value after one leading character that is no
    // digit is dropped, so "£10.50" equals 10.5, while "GBP10.50" leaves "BP10.50", which is no
    // number. A date without a time counts as midnight, so 14:30 on a day is past that day's own
    // limit.
    struct Case {
        BOOL (*test)(const CString&, const CString&);
        const char *order, *check;
        bool expected;
    } cases[] = {
        {TestTextCondition, "France", "", true},
        {TestTextCondition, "France", "france", false},  // no operator: exact
        {TestTextCondition, "France", "France", true},
        {TestTextCondition, "East Germany", ">Germany", true},
        {TestTextCondition, "Germany", ">East Germany", false},
        {TestTextCondition, "Royal Mail", "<Royal", true},
        {TestTextCondition, "France", "=France", true},
        {TestTextCondition, "France", "#France", false},
        {TestTextCondition, "Zoë Müller", "%Müller", true},
        {TestTextCondition, "Straße 5", "%STRASSE", false},
        {TestNumberCondition, "£100.00", "<100", true},  // at most
        {TestNumberCondition, "£100.00", ">100", true},  // at least
        {TestNumberCondition, "€99.99", ">100", false},
        {TestNumberCondition, "GBP10.50", "=10.5", false},  // a letter prefix of three: only one character is dropped
        {TestNumberCondition, "£10.50", "=10.5", true},
        {TestNumberCondition, "£10.50", "#10.5", false},
        {TestNumberCondition, "£10.50", "%10", false},  // never
        {TestNumberCondition, "£10.50", "£10.50", true},
        {TestNumberCondition, "£10.50", "x", false},
        {TestDateCondition, "05 Jan 2024", ">05 Jan 2024", true},
        {TestDateCondition, "04 Jan 2024 23:59", ">05 Jan 2024", false},
        {TestDateCondition, "05 Jan 2024 14:30", ">05 Jan 2024 14:00", true},
        {TestDateCondition, "05 Jan 2024 14:30", "<05 Jan 2024 14:00", false},
        {TestDateCondition, "05 Jan 2024 14:30", "=05 Jan 2024 14:30", true},
        {TestDateCondition, "05 Jan 2024 14:30", "%2024", true},
        {TestDateCondition, "05 Jan 2023 14:30", "%2024", false},
        {TestDateCondition, "05 Jan 2024", "05 jan 2024", false},
    };
    // A BOOL may be any nonzero number, so it is turned into a bool before comparing.
    for (const Case& c : cases) EXPECT_EQ(c.test(c.order, c.check) != FALSE, c.expected) << c.order << " " << c.check;
}

TEST(ConditionTests, NumbersIgnoreACommaDecimalLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    // Under a comma locale a locale-dependent reading would stop at the point and compare 10 with
    // 10, which passes as "at most". Read correctly, 10.50 is above 10.4 and the test fails.
    bool below = TestNumberCondition("£10.50", "<10.4") != FALSE;
    bool equal = TestNumberCondition("€10.50", "=10.5") != FALSE;
    // The locale belongs to the whole process, so it is put back before the checks and before
    // other tests run.
    std::setlocale(LC_ALL, "C");
    EXPECT_FALSE(below);
    EXPECT_TRUE(equal);
}

TEST(ConditionTests, DateTextsAreReadDayMonthYearAndTime) {
    COleDateTime d = ParseConditionDate("05 Jan 2024 14:30");
    EXPECT_EQ(d.Format("%Y/%m/%d %H:%M"), "2024/01/05 14:30");
    EXPECT_EQ(ParseConditionDate("31 Dec 1999").Format("%Y/%m/%d %H:%M"), "1999/12/31 00:00");
    // An unreadable text still gives a COleDateTime object, so the status has to be looked at. A
    // well-formed text with an impossible day, such as 31 Feb, is invalid too.
    EXPECT_NE(ParseConditionDate("").GetStatus(), COleDateTime::valid);
    EXPECT_NE(ParseConditionDate("31 Feb 2024").GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(IsConditionDateText("05 Mar 2024"));
    EXPECT_FALSE(IsConditionDateText("2024/03/05"));
    EXPECT_TRUE(IsConditionDateText("abc"));  // too short: an empty piece counts as found
}

// The order of the separator list decides, not the position in the text. Operators stay with their
// part, as in "=Royal Mail", and the blanks around "+" are not part of either side.
TEST(ConditionTests, PairsSplitAtTheFirstSeparatorOfTheList) {
    struct Case {
        const char *text, *left, *right;
        bool found;
    } cases[] = {
        {"Royal Mail AND France", "Royal Mail", "France", true},
        {"=Royal Mail&&%Germany", "=Royal Mail", "%Germany", true},
        {"a + b", "a", "b", true},
        {"a||b AND c", "a||b", "c", true},  // " AND " is tried first
        {"a||b", "a", "b", true},
        {"Royal Mail", "", "", false},
    };
    for (const Case& c : cases) {
        // Both start out filled, so the case without a separator proves that a failed split
        // empties them.
        CString left = "x", right = "y";
        EXPECT_EQ(SplitConditionPair(c.text, left, right) != FALSE, c.found) << c.text;
        EXPECT_EQ(left, c.left) << c.text;
        EXPECT_EQ(right, c.right) << c.text;
    }
}

// The kinds decide how a field is edited and may differ from how it is tested. Names must match in
// upper and lower case, and Template Name is a kind of its own, not a text field.
TEST(ConditionTests, FieldKindsForTheEditor) {
    EXPECT_TRUE(IsNumberConditionField("Grand Total"));
    EXPECT_FALSE(IsNumberConditionField("Weight"));  // tested as a number, edited as text
    EXPECT_TRUE(IsTextConditionField("Weight"));
    EXPECT_TRUE(IsDateConditionField("Invoice Date"));
    EXPECT_FALSE(IsDateConditionField("invoice date"));
    EXPECT_TRUE(IsTemplateNameConditionField("Template Name"));
    EXPECT_FALSE(IsTextConditionField("Template Name"));
}

TEST(EvaluateConditionRows, TheFirstPassingRowWinsElseTheFirstFallback) {
    auto order = [](const char* country) {
        CConditionValues v;
        v.values[1] = country;
        return v;
    };
    std::initializer_list<Row> rows = {
        {"Delivery Country", "=France", "A"}, {"Delivery Country", "%Germany", "B"}, {"", "", "C"}, {"", "", "D"}};
    // France passes the first row. East Germany fails it but contains "Germany", so B wins. Spain
    // fails both and gets C, the first row with an empty field name; D is not reached.
    EXPECT_EQ(Choose(rows, order("France")), "A");
    EXPECT_EQ(Choose(rows, order("East Germany")), "B");
    EXPECT_EQ(Choose(rows, order("Spain")), "C");
    // An unknown field never passes and is no fallback; an empty check value always passes.
    EXPECT_EQ(Choose({{"Delivery Land", "", "X"}}, order("Spain")), "");
    EXPECT_EQ(Choose({{"Delivery Land", "", "X"}, {"Delivery Country", "", "Y"}}, order("Spain")), "Y");
    // Field names are matched with their case, so this one counts as unknown and the fallback wins
    // even though the check is empty.
    EXPECT_EQ(Choose({{"delivery country", "", "X"}, {"", "", "Z"}}, order("Spain")), "Z");
}

TEST(EvaluateConditionRows, TwoPartAndTemplateNameRows) {
    CConditionValues v;
    // The first part of a pair is tested against the postal service held here; the entry under the
    // pair's own number holds just the second part.
    v.values[0] = "Royal Mail";
    v.values[kPostalServiceAndDeliveryCountry] = "France";
    v.values[kPostalServiceAndListedOn] = "eBay";
    v.values[kTemplateNameCondition] = "invoice.htm";
    EXPECT_EQ(Choose({{"Postal Service AND Delivery Country", "Royal Mail||France", "both"}}, v), "both");
    EXPECT_EQ(Choose({{"Postal Service AND Delivery Country", "Royal Mail||Spain", "both"}, {"", "", "no"}}, v), "no");
    // Each half is tested with its own operator: "Royal Mail" against "<Royal" and "eBay" against
    // "=eBay".
    EXPECT_EQ(Choose({{"Postal Service AND Listed On", "<Royal AND =eBay", "ebay"}}, v), "ebay");
    // Without a separator the pair does not pass.
    EXPECT_EQ(Choose({{"Postal Service AND Listed On", "Royal Mail", "x"}, {"", "", "no"}}, v), "no");
    // Template names are compared without regard to case, unlike the text fields.
    EXPECT_EQ(Choose({{"Template Name", "INVOICE.HTM", "inv"}}, v), "inv");
    EXPECT_EQ(Choose({{"Template Name", "Packing.htm", "pack"}, {"", "", "other"}}, v), "other");
}

TEST(EvaluateConditionRows, HostileRowTextsAreOnlyCompared) {
    CConditionValues v;
    v.values[7] = "<script>alert(1)</script>";
    v.values[51] = "#!#<!>DELETE FROM TOrder#!#";
    // Just the first character is an operator; the "<" after it belongs to the text searched for.
    EXPECT_EQ(Choose({{"Notes", "%<!>DELETE", "note"}}, v), "note");
    EXPECT_EQ(Choose({{"Invoice Name", "<script>alert(1)</script>", "name"}}, v), "");  // "<" is an operator
    // Starting with "=" makes the rest, with its own "<", plain text to compare.
    EXPECT_EQ(Choose({{"Invoice Name", "=<script>alert(1)</script>", "name"}}, v), "name");
}

}  // namespace
