// Tests of the inline filter fragments and the date criterion ranges.
#include <gtest/gtest.h>

#include <memory>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "database/FieldValueTexts.h"
#include "database/SqlDialect.h"
#include "database/ViewField.h"
#include "views/DateCriterionRange.h"
#include "views/InlineFilter.h"

namespace {

// The tests check the text made from stored inline filters, without running it. Most put a code
// and one or two values into a slot of a CViewField and call BuildFieldFilterSql, which gives an
// SQL condition starting with " AND " and the words shown for it; BuildViewFilterSql does the same
// over a list of fields. A filter with a value that doesn't fit its code gives two empty texts, so
// it drops out rather than failing. The date tests pass a fixed day to GetDateCriterionRange and
// GetDateRange, so their results don't depend on the clock.
class InlineFilterSqlTest : public ProgramStateTest {
protected:
    std::unique_ptr<CViewField> Field(long fieldClass = 1, long sortType = 1) {
        auto f = std::make_unique<CViewField>(5, "Name", sortType, 100, "col", 1, TRUE, fieldClass, 1, FALSE, FALSE,
                                              100, TRUE, TRUE, 0);
        // Only slot 2 gets this caption, so the tests that check the words use slot 2; those using
        // slot 0 check the SQL alone.
        f->m_sCaption[2] = "Buyer";
        return f;
    }
};

TEST_F(InlineFilterSqlTest, FragmentsAndWordsOfTheCriteria) {
    // Quotes are doubled in both the SQL and the words. For code 39 the outer blanks are cut
    // before the split at the commas and the pieces are left alone: " a , b " gives 'a ' and ' b'.
    // Code 9 widens a time to its whole day, so 13:45 becomes 00:00 to 23:59.
    struct Case {
        int code;
        const char *value, *value2, *sql, *words;
    } cases[] = {
        {0, "O'Neil", "", " AND col LIKE '%O''Neil%'", "Buyer contains O''Neil"},
        {1, "ab", "", " AND col LIKE 'ab%'", "Buyer starts with ab"},
        {3, "x", "", " AND UCase(col) = UCase('x')", "Buyer = x"},
        {14, "'S'", "", " AND col = 1", "Buyer = 'S'"},  // the status letter as the column's number
        {14, "'N'", "", " AND col = 0", "Buyer = 'N'"},
        {19, "5", "12.500000", " AND col >= 5 AND col <= 12.500000", "Buyer >= 5 AND Buyer <= 12.500000"},
        {6, "2024/01/01 00:00", "2024/02/01 23:59", " AND col >= '2024/01/01 00:00' AND col <= '2024/02/01 23:59'",
         "Buyer was between 2024/01/01 00:00 AND 2024/02/01 23:59"},
        // A stored date that is not one leaves the filter out.
        {6, "2024/01/01 00:00", "2024/02'01", "", ""},
        {9, "2024/05/01 13:45", "", " AND col >= '2024/05/01 00:00' AND col <= '2024/05/01 23:59'",
         "Buyer = 2024/05/01 00:00"},
        {39, "a,b", "", " AND UCase(col) IN (UCase('a'),UCase('b'))", "Buyer is one of ('a','b')"},
        {39, " a , b ", "", " AND UCase(col) IN (UCase('a '),UCase(' b'))", "Buyer is one of ('a ',' b')"},
        {46, "it's", "", " AND UCase(col) NOT IN (UCase('it''s'))", "Buyer is not one of ('it''s')"},
        {47, "z", "", " AND col NOT LIKE '%z%'", "Buyer does not contain z"},
        {0, "", "", "", ""},
        {44, "x", "", "", ""},
        {40, "x", "", "", ""},
    };
    auto f = Field();
    for (const auto& c : cases) {
        f->m_nInlineFilterType[2] = c.code;
        f->m_sInlineFilterValue[2] = c.value;
        f->m_sInlineFilterValue2[2] = c.value2;
        // Old text in both outputs shows that the builder replaces them, even when there is no
        // filter and they must end up empty.
        CString sql = "old", words = "old";
        BuildFieldFilterSql(f.get(), 2, sql, words);
        EXPECT_EQ(sql, c.sql) << c.code << " " << c.value;
        EXPECT_EQ(words, c.words) << c.code << " " << c.value;
    }
}

TEST_F(InlineFilterSqlTest, CodedValuesAreCheckedAndWrittenAgain) {
    // Code 45 takes a platform's number or its display text. The text for 2 is fetched here rather
    // than written out, and must turn back into 2.
    const CString platform = GetSellingPlatformText("2");
    // Values are read as their kind and written afresh, never copied into the SQL: " +3 " becomes
    // 3 and "no" becomes 0. Text left over after a number refuses the whole value, as in "1; DROP
    // TABLE TOrder", and code 13 takes whole numbers only, so 3.5 is refused.
    struct Case {
        int code;
        const char *value, *value2, *sql;
    } cases[] = {
        {16, " +3 ", "", " AND col = 3"},
        {17, "1; DROP TABLE TOrder", "", ""},
        {18, "1e5", "", ""},
        {19, "5", "x", ""},
        {13, "3", "", " AND col = 3"},
        {13, "3.5", "", ""},
        {15, "1 OR 1=1", "", ""},
        {45, "4", "", " AND col = 4"},
        {45, platform, "", " AND col = 2"},
        {45, "Nowhere", "", ""},
        {10, "Yes", "", " AND col = -1"},
        {10, "no", "", " AND col = 0"},
        {10, "maybe", "", ""},
        {14, "S", "", " AND col = 1"},
        {14, "'F'", "", " AND col = 1"},
        {14, "'X'", "", ""},
        {4, "2024/05/01 10:00", "", " AND col <= '2024/05/01 10:00'"},
        {4, "yesterday", "", ""},
        {9, "someday", "", ""},
    };
    auto f = Field();
    for (const auto& c : cases) {
        f->m_nInlineFilterType[2] = c.code;
        f->m_sInlineFilterValue[2] = c.value;
        f->m_sInlineFilterValue2[2] = c.value2;
        CString sql, words;
        BuildFieldFilterSql(f.get(), 2, sql, words);
        EXPECT_EQ(sql, c.sql) << c.code << " " << c.value;
        // A refused filter must not leave words either, or the user would read of a condition that
        // isn't applied.
        if (*c.sql == 0) {
            EXPECT_EQ(words, "") << c.code << " " << c.value;
        }
    }
}

TEST_F(InlineFilterSqlTest, ClassesAndFileValues) {
    // A field of class 11 takes no filter, even with a code and value that work for class 1.
    auto link = Field(11);
    link->m_nInlineFilterType[0] = 3;
    link->m_sInlineFilterValue[0] = "x";
    CString sql, words;
    BuildFieldFilterSql(link.get(), 0, sql, words);
    EXPECT_TRUE(sql.IsEmpty());

    // Class 12 holds numbers as text, so the column goes through Val, with NULL turned into ''
    // first. The value is still checked as a number.
    auto number = Field(12, 3);
    number->m_nInlineFilterType[0] = 16;
    number->m_sInlineFilterValue[0] = "4";
    BuildFieldFilterSql(number.get(), 0, sql, words);
    EXPECT_EQ(sql, " AND Val(IIF(isnull(col), '',col)) = 4");
    // The same filter needs IF on MySQL where Jet has IIF. The setting is shared program state, so
    // it is put back before the next cases.
    SetMySqlSetting(TRUE);
    BuildFieldFilterSql(number.get(), 0, sql, words);
    EXPECT_EQ(sql, " AND Val(IF(isnull(col), '',col)) = 4");
    SetMySqlSetting(FALSE);

    const CString list = GetProgramFilePath("my list.txt");
    // The value "!!" and a path takes the list from a file, one item a line. All three line ends
    // are mixed here, and \r\n must count as one end, or an empty item would stand between a and
    // b.
    WriteWholeFile(list.GetString(), "a\r\nb\rc\nd");
    auto text = Field();
    text->m_nInlineFilterType[0] = 39;
    text->m_sInlineFilterValue[0] = "!!" + list;
    BuildFieldFilterSql(text.get(), 0, sql, words);
    EXPECT_EQ(sql, " AND UCase(col) IN (UCase('a'),UCase('b'),UCase('c'),UCase('d'))");
    // A list file that can't be found gives no filter, not an empty IN ().
    text->m_sInlineFilterValue[0] = "!!" + GetProgramFilePath("missing.txt");
    BuildFieldFilterSql(text.get(), 0, sql, words);
    EXPECT_TRUE(sql.IsEmpty());
}

TEST_F(InlineFilterSqlTest, ViewFiltersJoinTheirWords) {
    // The array holds plain pointers; a, b and c own the fields and must outlive it.
    CArray<CViewField*, CViewField*> fields;
    auto a = Field(), b = Field(), c = Field();
    for (auto* f : {a.get(), b.get(), c.get()}) fields.Add(f);
    a->m_bInlineFilterOn[2] = 1;
    a->m_nInlineFilterType[2] = 3;
    a->m_sInlineFilterValue[2] = "x";
    b->m_bInlineFilterOn[2] = 1;  // on, but its value is empty: words stay empty
    b->m_nInlineFilterType[2] = 3;
    c->m_nInlineFilterType[2] = 3;  // off
    c->m_sInlineFilterValue[2] = "y";
    // Unlike the field builder, the view builder adds to the SQL it is given, so the " 1=1" must
    // still stand in front.
    CString sql = " 1=1", words;
    BuildViewFilterSql(fields, 2, sql, words);
    EXPECT_EQ(sql, " 1=1 AND UCase(col) = UCase('x')");
    // Each filter that applies adds its words and " AND ", so the last one leaves a trailing " AND
    // " that a caller has to expect. The empty filter of b adds neither.
    EXPECT_EQ(words, "Buyer = x AND ");
}

TEST(DateCriterionRange, RangesOnGivenDays) {
    // Weeks run from Sunday to the next Sunday at 00:00. Code 29 counts today among its 30 days: 9
    // April to 8 May. Code 37 takes this week's two dates and lowers only the year, so 2024/05/05
    // becomes 2023/05/05, a Friday, and is not moved to a Sunday. Code 34 has a start and no end.
    struct Case {
        int code;
        COleDateTime now;
        const char *from, *to;
    } cases[] = {
        {7, COleDateTime(2024, 5, 8, 15, 0, 0), "2024/05/08 00:00", "2024/05/08 23:59"},
        {8, COleDateTime(2024, 3, 1, 9, 0, 0), "2024/02/29 00:00", "2024/02/29 23:59"},
        {21, COleDateTime(2024, 5, 5, 9, 0, 0), "2024/05/05 00:00", "2024/05/12 00:00"},   // a Sunday
        {21, COleDateTime(2024, 5, 11, 9, 0, 0), "2024/05/05 00:00", "2024/05/12 00:00"},  // a Saturday
        {24, COleDateTime(2024, 5, 8, 9, 0, 0), "2024/04/28 00:00", "2024/05/05 00:00"},
        {22, COleDateTime(2024, 12, 3, 9, 0, 0), "2024/12/01 00:00", "2025/01/01 00:00"},
        {25, COleDateTime(2024, 1, 3, 9, 0, 0), "2023/12/01 00:00", "2024/01/01 00:00"},
        {26, COleDateTime(2024, 1, 3, 9, 0, 0), "2023/01/01 00:00", "2024/01/01 00:00"},
        {29, COleDateTime(2024, 5, 8, 9, 0, 0), "2024/04/09 00:00", "2024/05/08 23:59"},
        {34, COleDateTime(2024, 3, 31, 9, 0, 0), "2024/03/02 00:00", ""},
        {37, COleDateTime(2024, 5, 8, 9, 0, 0), "2023/05/05 00:00", "2023/05/12 00:00"},
        {37, COleDateTime(2024, 3, 2, 9, 0, 0), "2023/02/25 00:00", "2023/03/03 00:00"},
        {38, COleDateTime(2024, 12, 8, 9, 0, 0), "2023/12/01 00:00", "2024/01/01 00:00"},
    };
    for (const auto& c : cases) {
        CString from, to;
        EXPECT_TRUE(GetDateCriterionRange(c.code, "", "", from, to, c.now)) << c.code;
        EXPECT_EQ(from, c.from) << c.code;
        EXPECT_EQ(to, c.to) << c.code;
    }
    CString from = "keep", to = "keep";
    // Code 0 has no range: the call returns false and the caller's start stays as it was.
    EXPECT_FALSE(GetDateCriterionRange(0, "", "", from, to));
    EXPECT_EQ(from, "keep");
}

// The archive ages and the older-than codes give a start only, with the older-than format; the others a
// two-bound format; codes without a range touch nothing.
TEST(DateCriterionRange, FormatsOfTheRanges) {
    const COleDateTime now(2024, 6, 28, 9, 0, 0);
    // The end and its comparison belong together. Code 31 ends at 23:59 and uses <=, while code 22
    // ends at midnight of the next month's first day and uses <; with <= an order at 2024/07/01
    // 00:00 would count as June. For the older format the start is the cutoff: code 32 keeps what
    // lies before 2024/06/22.
    const struct {
        int code;
        const char *from, *to, *older, *twoBound;
    } cases[] = {
        {40, "2024/01/01 00:00", "keep", "AND %s < '%s'", "keep"},
        {41, "2023/07/01 00:00", "keep", "AND %s < '%s'", "keep"},
        {32, "2024/06/22 00:00", "keep", "AND %s < '%s'", "keep"},
        {31, "2024/03/31 00:00", "2024/06/28 23:59", "keep", "AND %s >= '%s' AND %s <= '%s'"},
        {22, "2024/06/01 00:00", "2024/07/01 00:00", "keep", "AND %s >= '%s' AND %s < '%s'"},
        {6, "keep", "keep", "keep", "keep"},
        {39, "keep", "keep", "keep", "keep"},
    };
    for (const auto& c : cases) {
        // The mark "keep" shows which outputs a code leaves alone, so callers must set all four
        // before the call.
        CString from = "keep", to = "keep", older = "keep", twoBound = "keep";
        GetDateRange(c.code, from, to, older, twoBound, now);
        EXPECT_EQ(from, c.from) << c.code;
        EXPECT_EQ(to, c.to) << c.code;
        EXPECT_EQ(older, c.older) << c.code;
        EXPECT_EQ(twoBound, c.twoBound) << c.code;
    }
}

}  // namespace
