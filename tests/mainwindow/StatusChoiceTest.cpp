// The status filter the main window starts on: an older version's "RecordType"
// moved on once per settings generation, kept within the combo's items.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "mainwindow/StatusChoice.h"

namespace {

using StatusChoiceTest = ProgramStateTest;

TEST_F(StatusChoiceTest, OlderChoicesMoveOnUntilTheSettingsAreSaved) {
    // Nothing stored: 4, then 5, then 6 ("All").
    EXPECT_EQ(ReadStartStatusChoice(8), 6);
    struct Case {
        int recordType;
        int upgrade3, upgrade4;
        int expected;
    } cases[] = {
        {4, 0, 0, 6},  {4, 1, 0, 5},  {4, 1, 1, 4},  // each move once
        {2, 0, 0, 3},  {0, 0, 0, 0},                 // only a choice above 0 moves up
        {12, 1, 1, 7}, {-5, 1, 1, 0},                // the last item, the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordType);
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", c.recordType);
        reg.WriteInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade3", c.upgrade3);
        reg.WriteInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade4", c.upgrade4);
        reg.WriteInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade5", 1);
        EXPECT_EQ(ReadStartStatusChoice(8), c.expected);
    }
}

TEST_F(StatusChoiceTest, EmailTemplatesOfReportTypeThreeBecomeFourOnce) {
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TEMPLATE_COUNT, 3);
    const int types[] = {3, 2, 3};
    for (int i = 0; i < 3; ++i)
        reg.WriteInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TemplateValueName(TEMPLATE_REPORT_TYPE, i), types[i]);
    auto typeOf = [&](int i) {
        return reg.ReadInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TemplateValueName(TEMPLATE_REPORT_TYPE, i), -1);
    };
    // Once the settings save has marked the move done, a type 3 stays.
    reg.WriteInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade5", 1);
    ReadStartStatusChoice(8);
    EXPECT_EQ(typeOf(0), 3);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade5", 0);
    ReadStartStatusChoice(8);
    EXPECT_EQ(typeOf(0), 4);
    EXPECT_EQ(typeOf(1), 2);
    EXPECT_EQ(typeOf(2), 4);
}

}  // namespace
