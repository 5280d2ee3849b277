// Rule values turned into SQL text and the SQL-word check.
#include <gtest/gtest.h>

#include "orderprocessor/RuleValue.h"

namespace {

// Runs tables of rule values through FormatRuleValue and HasSqlKeyword, printing the value of a
// failing row.
TEST(RuleValue, FormatRuleValueQuotesTextListsAndLeavesNumbers) {
    struct Case {
        const char* value;
        const char* sql;
    } cases[] = {
        {"a,b", "'a','b'"},
        {"a, b", "'a',' b'"},
        {"12, 13", "12, 13"},
        {"12.5", "12.5"},
        {"O'Neil", "'O''Neil'"},
        {"O'Neil,d'Arc", "'O''Neil','d''Arc'"},
        {"'kept as is'", "'kept as is'"},
        {"\"double\" quoted", "'double' quoted"},
        {"back\\slash", "'back\\slash'"},
        {"-5", "'-5'"},
        {"Café Zoë", "'Café Zoë'"},
    };
    // A list of plain numbers stays bare, while one text item gets every item quoted, the blank
    // after a comma included: "a, b" gives 'a',' b'. A minus sign makes -5 text.
    for (const Case& c : cases) EXPECT_STREQ(FormatRuleValue(c.value), c.sql) << c.value;
}

TEST(RuleValue, HasSqlKeywordFindsTheWordsInAnyCase) {
    struct Case {
        const char* value;
        bool keyword;
    } cases[] = {
        {"TOrder.sSalesSource = 'x'", true},
        {"sOrderID in (1,2)", true},
        {"left(sName,2)", true},
        {"select 1", true},
        {"a where b", true},
        {"sName like 'a%'", true},
        {"O'Neil", false},
        {"x=y", false},
        {"Inside", false},
        {"selection", false},
    };
    // Words match whole only: "Inside" holds "in" and "selection" holds "select", yet neither
    // counts.
    for (const Case& c : cases) EXPECT_EQ(HasSqlKeyword(c.value), c.keyword) << c.value;
}

}  // namespace
