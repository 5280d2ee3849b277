// The rule file's test and action lists, and the shipped rule file.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "database/SqlDialect.h"
#include "orderprocessor/RuleFileEntry.h"
#include "platform/ProgramFolder.h"

namespace {

// Checks how ReadRuleFile turns an ini file into its two lists, tests from the Rule sections and
// actions from the Action sections. The first two tests write their own file in the home folder
// and read it back, and the last reads the shipped file from the resource folder.
class RuleFileTest : public ProgramStateTest {};

TEST_F(RuleFileTest, ListsEndAtTheFirstSectionWithoutAnId) {
    WriteWholeFile(Home() + "QW_OrderStatus.ini",
                   "[Rule1]\r\nID=1\r\nName=Colour\r\nSQL=[TOrder].[nColourSeq] = %s\r\nType=1\r\n"
                   "[Rule2]\r\nID=7\r\n"
                   "[Rule3]\r\nName=No id\r\nSQL=x\r\n"
                   "[Rule4]\r\nID=4\r\nName=Never read\r\n"
                   "[Action1]\r\nID=1\r\nName=Colour\r\nSQL=nColourSeq = %s\r\nType=1\r\n");
    RuleFileLists lists = ReadRuleFile();
    // Rule3 has a name and SQL but no ID, so reading stops there; Rule4 is left out although its
    // ID is valid. The actions are counted on their own and still yield their entry.
    ASSERT_EQ(lists.tests.size(), 2u);
    EXPECT_STREQ(lists.tests[0].Name, "Colour");
    EXPECT_STREQ(lists.tests[0].SQL, "[TOrder].[nColourSeq] = %s");
    EXPECT_EQ(lists.tests[0].Type, 1);
    // Missing keys read as empty texts and Type 0.
    EXPECT_EQ(lists.tests[1].ID, 7);
    EXPECT_STREQ(lists.tests[1].Name, "");
    EXPECT_STREQ(lists.tests[1].SQL, "");
    EXPECT_EQ(lists.tests[1].Type, 0);
    ASSERT_EQ(lists.actions.size(), 1u);
    EXPECT_STREQ(lists.actions[0].SQL, "nColourSeq = %s");

    // A missing file gives two empty lists.
    RuleFileLists none = ReadRuleFile(Home() + "no such file.ini");
    EXPECT_TRUE(none.tests.empty());
    EXPECT_TRUE(none.actions.empty());
}

TEST_F(RuleFileTest, ServerModeDropsTheBracketsOfTheSql) {
    WriteWholeFile(Home() + "rules with blanks.ini",
                   "[Rule1]\r\nID=1\r\nName=[kept]\r\nSQL=[TOrder].[nColourSeq] = %s\r\nType=1\r\n");
    SetMySqlSetting(TRUE);
    SetMySqlMode(TRUE);
    RuleFileLists lists = ReadRuleFile(Home() + "rules with blanks.ini");
    ASSERT_EQ(lists.tests.size(), 1u);
    // The brackets go from the SQL text only; the same characters in Name must survive.
    EXPECT_STREQ(lists.tests[0].SQL, "TOrder.nColourSeq = %s");
    EXPECT_STREQ(lists.tests[0].Name, "[kept]");
}

TEST_F(RuleFileTest, ShippedRuleFileStartsWithAColourTestAndAColourAction) {
    RuleFileLists lists = ReadRuleFile(GetResourceFolder() + "QW_OrderStatus.ini");
    ASSERT_GE(lists.tests.size(), 1u);
    // The size checks are fatal because the lines below index tests[0] and actions[1]; a shorter
    // list would be read out of range.
    ASSERT_GE(lists.actions.size(), 2u);
    EXPECT_EQ(lists.tests[0].Type, RULE_VALUE_COLOUR);
    EXPECT_NE(lists.tests[0].SQL.Find("nColourSeq"), -1);
    EXPECT_EQ(lists.actions[1].Type, RULE_VALUE_COLOUR);
    EXPECT_NE(lists.actions[1].SQL.Find("nColourSeq"), -1);
    for (const RuleFileEntry& e : lists.tests) EXPECT_FALSE(e.Name.IsEmpty());
    for (const RuleFileEntry& e : lists.actions) EXPECT_FALSE(e.Name.IsEmpty());
}

}  // namespace
