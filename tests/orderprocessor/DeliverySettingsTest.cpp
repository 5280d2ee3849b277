// The order processor's rules and settings stored in "\TarvelloDelivery".
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/RegistryKey.h"
#include "orderprocessor/DeliverySettings.h"

namespace {

// Checks the order processor's settings from both sides of the registry. Some tests write raw
// values with reg and look at what LoadDeliverySettings makes of them; the round trip saves a full
// set, reads single values under their stored names and then loads the whole again. NumMappings
// decides how many numbered rules are loaded, whatever else is stored in the section.
class DeliverySettingsTest : public ProgramStateTest {
protected:
    // Reaches the same section as the load and save functions, but value by value.
    CRegistryKey reg;
    const char* section = "\\TarvelloDelivery";
};

TEST_F(DeliverySettingsTest, NothingStoredGivesTheDefaults) {
    DeliverySettings s = LoadDeliverySettings();
    EXPECT_EQ(s.UpdateInterval, 15);
    EXPECT_FALSE(s.SchedulerOn);
    EXPECT_FALSE(s.PlaySound);
    EXPECT_STREQ(s.Website, kDefaultDeliveryWebsite);
    EXPECT_NE(s.Website.Find("/scripts/wsisa.dll/ws_refquickpod.html?lc_SearchValue=[%ORD_NUM%]"), -1);
    EXPECT_STREQ(s.Website2, "");
    EXPECT_TRUE(s.rules.empty());

    // A rule whose values are missing: the registry defaults, not a new record's.
    reg.WriteInt(REG_PRODUCT_TVLO, section, "NumMappings", 1);
    s = LoadDeliverySettings();
    ASSERT_EQ(s.rules.size(), 1u);
    EXPECT_EQ(s.rules[0].DelAction, 0);
    EXPECT_EQ(s.rules[0].NonDelAction, 0);
    EXPECT_FALSE(s.rules[0].DeliveryCheck);
    EXPECT_TRUE(s.rules[0].Memo);
    EXPECT_TRUE(s.rules[0].StoreDelivery);
}

TEST_F(DeliverySettingsTest, RulesRoundTripUnderTheirNumberedNames) {
    DeliverySettings s;
    s.UpdateInterval = 3600;
    s.SchedulerOn = true;
    s.Sound = "/sounds/with blanks/ding.wav";
    s.Website2 = "http://127.0.0.1:8080/c?n=[%ORD_NUM%]";
    // Twelve rules take the numbers 0 to 11, so names with two digits are covered as well.
    for (int n = 0; n < 12; ++n) {
        DeliveryRuleRecord r;
        r.Name.Format("Rule %d", n);
        r.Test = n;
        // A quote, a backslash, double quotes and an accented letter must all come back unchanged.
        r.Value = "O'Neil, back\\slash \"quoted\" Café";
        r.DelAction = n + 1;
        r.DelActionValue = "255";
        r.NonDelAction = 2;
        r.NonDelActionValue = "x";
        r.DeliveryCheck = n % 2 == 0;
        // The two flags follow different patterns, so a mix-up would show: rule 2 has only
        // DeliveryCheck set, rule 3 only Memo, rule 0 both and rule 1 neither.
        r.Memo = n % 3 == 0;
        r.StoreDelivery = false;
        s.rules.push_back(r);
    }
    SaveDeliverySettings(s);
    // The number is joined straight to the name and counts from 0, so the twelfth rule is stored
    // as MappingName11.
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_TVLO, section, "MappingName11", ""), "Rule 11");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, section, "MappingTest10", -1), 10);
    // Saving also sets this value to 1; the default of 0 would show that it was missing.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, section, "Upgrade1", 0), 1);

    DeliverySettings back = LoadDeliverySettings();
    EXPECT_EQ(back.UpdateInterval, 3600);
    EXPECT_TRUE(back.SchedulerOn);
    EXPECT_STREQ(back.Sound, s.Sound);
    EXPECT_STREQ(back.Website2, s.Website2);
    ASSERT_EQ(back.rules.size(), 12u);
    for (int n = 0; n < 12; ++n) {
        const DeliveryRuleRecord &a = s.rules[n], &b = back.rules[n];
        EXPECT_STREQ(b.Name, a.Name);
        EXPECT_EQ(b.Test, a.Test);
        EXPECT_STREQ(b.Value, a.Value);
        EXPECT_EQ(b.DelAction, a.DelAction);
        EXPECT_STREQ(b.DelActionValue, a.DelActionValue);
        EXPECT_EQ(b.NonDelAction, a.NonDelAction);
        EXPECT_STREQ(b.NonDelActionValue, a.NonDelActionValue);
        EXPECT_EQ(b.DeliveryCheck, a.DeliveryCheck);
        EXPECT_EQ(b.Memo, a.Memo);
        EXPECT_EQ(b.StoreDelivery, a.StoreDelivery);
    }

    // Fewer rules: the later ones stay stored but are not read.
    s.rules.resize(2);
    SaveDeliverySettings(s);
    // Two rules come back although twelve are stored, because the saved count limits the reading.
    EXPECT_EQ(LoadDeliverySettings().rules.size(), 2u);
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_TVLO, section, "MappingName5", ""), "Rule 5");
}

TEST_F(DeliverySettingsTest, BooleansAreTrueOnlyForOneAndTheCountIsHeldToTheTable) {
    reg.WriteInt(REG_PRODUCT_TVLO, section, "SchedulerOn", 2);
    reg.WriteInt(REG_PRODUCT_TVLO, section, "NumMappings", 1);
    // Memo defaults to true when missing, so the false expected below shows that 7 is taken as a
    // stored value that is not 1.
    reg.WriteInt(REG_PRODUCT_TVLO, section, "MappingMemo0", 7);
    reg.WriteInt(REG_PRODUCT_TVLO, section, "MappingDeliveryCheck0", 1);
    DeliverySettings s = LoadDeliverySettings();
    EXPECT_FALSE(s.SchedulerOn);
    ASSERT_EQ(s.rules.size(), 1u);
    EXPECT_FALSE(s.rules[0].Memo);
    EXPECT_TRUE(s.rules[0].DeliveryCheck);

    // A negative count loads no rules, and a count beyond the table is cut to kMaxDeliveryRules;
    // neither is reported as an error.
    reg.WriteInt(REG_PRODUCT_TVLO, section, "NumMappings", -3);
    EXPECT_TRUE(LoadDeliverySettings().rules.empty());
    reg.WriteInt(REG_PRODUCT_TVLO, section, "NumMappings", 100000);
    EXPECT_EQ(LoadDeliverySettings().rules.size(), static_cast<size_t>(kMaxDeliveryRules));
}

}  // namespace
