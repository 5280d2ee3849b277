// Tests of the field id table of a view and the field reference conversions of value expressions.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ProgramStateTest.h"
#include "core/ProgramState.h"
#include "database/ViewField.h"
#include "views/FieldNameList.h"

namespace {
class FieldNameListTest : public ProgramStateTest {
protected:
    // "€" and "ì" end in the byte of the old separator.
    void SetUp() override {
        ProgramStateTest::SetUp();
        const struct {
            long id;
            const char* caption;
            long order;
        } fields[] = {{3, "Price \xE2\x82\xAC", 1}, {12, "Citt\xC3\xAC", 2}, {5, "Hidden", 0}, {40, "Order 7", 3}};
        for (const auto& f : fields) {
            m_fields.push_back(std::make_unique<CViewField>(f.id, "base", 1, 100, "", 1, TRUE, 1, 0, FALSE, FALSE, 100,
                                                            TRUE, TRUE, 0));
            m_fields.back()->m_nOrder[2] = f.order;
            m_fields.back()->m_sCaption[2] = f.caption;
            m_array.Add(m_fields.back().get());
        }
        BuildFieldIdTable(2, m_array);
    }
    std::vector<std::unique_ptr<CViewField>> m_fields;
    CArray<CViewField*, CViewField*> m_array;
};
}  // namespace

TEST_F(FieldNameListTest, NamesAndIdsOfTheShownFields) {
    EXPECT_EQ(FieldMacroForId(12), "[%Citt\xC3\xAC%]");
    EXPECT_EQ(FieldMacroForId(5), "[%Invalid ID [5]%]");  // not shown in the view
    EXPECT_EQ(FieldIdForName("Price \xE2\x82\xAC"), 3);
    EXPECT_EQ(FieldIdForName("Order 7"), 40);
    EXPECT_EQ(FieldIdForName("7"), -1);  // an id is not a name
    EXPECT_EQ(FieldIdForName("Hidden"), -1);

    EXPECT_TRUE(RenameFieldId(12, "Town"));
    EXPECT_EQ(FieldIdForName("Town"), 12);
    EXPECT_EQ(FieldIdForName("Citt\xC3\xAC"), -1);
    EXPECT_EQ(FieldIdForName("Order 7"), 40);
    const CString before = FieldIdTableText();
    EXPECT_TRUE(RenameFieldId(99, "Nobody"));
    EXPECT_EQ(FieldIdTableText(), before) << "a missing id changes nothing";
    AddFieldIdEntry(77, "New");
    EXPECT_EQ(FieldIdForName("New"), 77);
    AddFieldIdEntry(78, "New");
    EXPECT_EQ(FieldIdForName("New"), 77) << "the first of two equal names";
}

TEST_F(FieldNameListTest, ExpressionsConvertBothWays) {
    const struct {
        const char* stored;
        const char* shown;
        const char* storedAgain;
    } cases[] = {
        {"[%3%] + [%12%]", "[%Price \xE2\x82\xAC%] + [%Citt\xC3\xAC%]", "[%3%] + [%12%]"},
        {"x [%40%]y", "x [%Order 7%]y", "x [%40%]y"},
        {"[%5%]", "[%Invalid ID [5]%]", "[%Invalid ID -1%]"},
        {"[%3%] [%12", "[%Price \xE2\x82\xAC%] [%12", "[%3%] [%12"},
        {"no tokens", "no tokens", "no tokens"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandFieldMacros(c.stored), c.shown) << c.stored;
        EXPECT_EQ(CompressFieldMacros(c.shown), c.storedAgain) << c.shown;
    }
    EXPECT_EQ(CompressFieldMacros("[%Unknown%]"), "[%Invalid ID -1%]");
}

// One table for the process: the main window's view fills it, and a program state reset empties it, so that
// the next test or window starts from nothing.
TEST_F(FieldNameListTest, OneTableForTheProcessEmptiedByTheReset) {
    BuildViewFieldIdList(2, m_array);
    EXPECT_EQ(ExpandFieldMacros("[%40%]"), "[%Order 7%]");
    BuildViewFieldIdList(7, m_array);  // a view with no shown field
    EXPECT_EQ(FieldIdTableText(), "");
    BuildViewFieldIdList(2, m_array);
    ResetProgramState();
    EXPECT_EQ(FieldIdTableText(), "");
    EXPECT_EQ(ExpandFieldMacros("[%40%]"), "[%Invalid ID [40]%]");
}
