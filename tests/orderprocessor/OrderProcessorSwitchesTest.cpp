// The order processor's switches: read only with B, exact names, flags without values.
#include <gtest/gtest.h>

#include "orderprocessor/OrderProcessorSwitches.h"

namespace {

// Turns short word lists into the argument array that the switch reader takes and checks the
// fields that come out. The program's path is put first, as on a real command line, so the tests
// list only the words after it. The three tests cover a line without the batch switch, one with
// all its values filled in, and one with flags missing, misspelt or given a bad value.
OrderProcessorSwitches Read(std::initializer_list<const char*> words) {
    CStringArray args;
    args.Add("/opt/Tarvello Orders/QW_OrderProcessor");
    for (const char* w : words) args.Add(w);
    return ReadOrderProcessorSwitches(args);
}

TEST(OrderProcessorSwitches, WithoutBatchTheCommandLineIsIgnored) {
    // Each of these switches has a meaning in batch mode, but without B the site, the order list
    // and the rule editor keep their defaults.
    OrderProcessorSwitches s = Read({"-S", "My Site", "-O", "1,2", "-G"});
    EXPECT_FALSE(s.batch);
    EXPECT_STREQ(s.site, "");
    EXPECT_STREQ(s.orderList, "");
    EXPECT_FALSE(s.editRules);
    // Both kinds of rules are on by default here. In batch mode they are on only when D or N is
    // given, as the last test shows.
    EXPECT_TRUE(s.runDeliveryRules);
    EXPECT_TRUE(s.runOtherRules);
}

TEST(OrderProcessorSwitches, BatchReadsEverySwitch) {
    // Each value is one word of the array even where it contains a blank, such as the dates and
    // the file path, so no quoting is involved.
    OrderProcessorSwitches s = Read({"-B",
                                     "-S",
                                     "My Site",
                                     "-O",
                                     "12,112",
                                     "-D",
                                     "-N",
                                     "-W",
                                     "4242",
                                     "-I",
                                     "2",
                                     "-F",
                                     "2024/03/01 00:00",
                                     "-T",
                                     "2024/03/31 23:59",
                                     "-A",
                                     "website1",
                                     "-U",
                                     "me",
                                     "-P",
                                     "secret",
                                     "-L",
                                     "/tmp/with blanks/rules.vno"});
    EXPECT_TRUE(s.batch);
    EXPECT_STREQ(s.site, "My Site");
    EXPECT_STREQ(s.orderList, "12,112");
    // D turns on the delivery rules and N the other rules; neither takes a value, so the word
    // after N is read as the next switch.
    EXPECT_TRUE(s.runDeliveryRules);
    EXPECT_TRUE(s.runOtherRules);
    EXPECT_EQ(s.logWindow, 4242);
    EXPECT_EQ(s.indent, 2);
    EXPECT_STREQ(s.fromDate, "2024/03/01 00:00");
    EXPECT_STREQ(s.toDate, "2024/03/31 23:59");
    EXPECT_STREQ(s.dsnBaseName, "website1");
    EXPECT_STREQ(s.user, "me");
    EXPECT_STREQ(s.password, "secret");
    EXPECT_STREQ(s.optionsFile, "/tmp/with blanks/rules.vno");
    // G was not among the words, and batch mode alone does not open the rules for editing.
    EXPECT_FALSE(s.editRules);
}

TEST(OrderProcessorSwitches, BatchFlagsOnlyWhenGivenAndNamesMatchExactly) {
    // The lower-case d is passed over without upsetting the switches after it: G and W are still
    // recognised.
    OrderProcessorSwitches s = Read({"-B", "-d", "-G", "-W", "x"});
    EXPECT_TRUE(s.batch);
    EXPECT_FALSE(s.runDeliveryRules);  // "d" is not "D"
    EXPECT_FALSE(s.runOtherRules);
    EXPECT_TRUE(s.editRules);
    EXPECT_EQ(s.logWindow, 0);  // not a number: no log window
    // A slash introduces a switch just as a dash does.
    s = Read({"/B", "/D"});
    EXPECT_TRUE(s.batch);
    EXPECT_TRUE(s.runDeliveryRules);
}

}  // namespace
