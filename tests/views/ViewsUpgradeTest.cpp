// Tests of the one-time upgrade of the stored views.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "views/InlineFilter.h"
#include "views/ViewsUpgrade.h"

namespace {

TEST(InlineFilterTypeFor, StoredPositionsBecomeCriterionCodes) {
    struct Case {
        int type, position, code;
    } cases[] = {
        {0, 1, 0}, {26, 1, 0}, {1, 1, 1},   {13, 4, 20}, {17, 6, 39}, {23, 7, 47}, {21, 9, 0},  {2, 0, 0},
        {2, 1, 7}, {2, 3, 4},  {2, 24, 38}, {2, 25, 44}, {4, 3, 13},  {25, 0, 13}, {5, 2, 14},  {6, 1, 0},
        {7, 0, 3}, {9, 5, 15}, {11, 0, 10}, {16, 3, 45}, {3, 0, 16},  {3, 3, 42},  {20, 5, 19}, {22, 6, 44},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InlineFilterTypeFor(c.type, c.position), c.code) << c.type << "/" << c.position;
}

class ViewsUpgradeTest : public ProgramStateTest {};

TEST_F(ViewsUpgradeTest, ConvertsEachViewOnceAndRecordsTheVersion) {
    WriteWholeFile(
        GetProgramFilePath("QW_TarvelloOrderFields.ini"),
        "[Field1]\r\nID=7\r\nFilterType=1\r\n[Field2]\r\nID=9\r\nFilterType=4\r\n[Field3]\r\nName=no id\r\n");
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderUsrFields.ini"),
                   "[Views]\r\nNumViews=2\r\nViewID1=7\r\nViewID2=0\r\n"
                   "[Field1]\r\nLastString0=Smith\r\nCriteriaSelected0=2\r\nInlineFilterType1=3\r\n"
                   "[Field2]\r\nCriteriaSelected0=1\r\nCriteriaSelected1=1\r\nLastString1=x\r\n");
    UpgradeViewsIni();
    CIniCache user("QW_TarvelloOrderUsrFields.ini");
    CString text;
    int value = -1;
    user.GetInt("Views", "Version", value, 0);
    EXPECT_EQ(value, 1);
    // Field 7, view 0: the value moves, the position becomes code 2, and the
    // view that named the field switches its filter on.
    user.GetString("Field1", "InlineFilterValue0", text, "");
    EXPECT_EQ(text, "Smith");
    user.GetInt("Field1", "InlineFilterType0", value, -1);
    EXPECT_EQ(value, 2);
    user.GetInt("Field1", "InlineFilterOn0", value, -1);
    EXPECT_EQ(value, 1);
    user.GetInt("Views", "ViewID1", value, -1);
    EXPECT_EQ(value, 0);
    // View 1 was converted already.
    user.GetInt("Field1", "InlineFilterType1", value, -1);
    EXPECT_EQ(value, 3);
    // Field 9 (type 4 gives 13): written only where a value exists.
    user.GetInt("Field2", "InlineFilterType0", value, -1);
    EXPECT_EQ(value, -1);
    user.GetInt("Field2", "InlineFilterType1", value, -1);
    EXPECT_EQ(value, 13);

    // A second run leaves everything as it is.
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderUsrFields.ini"),
                   "[Views]\r\nVersion=1\r\nNumViews=2\r\nViewID1=7\r\n");
    UpgradeViewsIni();
    CIniCache again("QW_TarvelloOrderUsrFields.ini");
    again.GetInt("Views", "ViewID1", value, -1);
    EXPECT_EQ(value, 7);
}

}  // namespace
