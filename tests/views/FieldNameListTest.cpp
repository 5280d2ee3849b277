// Tests of the field name list of a view and the field reference conversions of value expressions.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ProgramStateTest.h"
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
        m_list.BuildSelectedIdList(2, m_array);
    }
    std::vector<std::unique_ptr<CViewField>> m_fields;
    CArray<CViewField*, CViewField*> m_array;
    CFieldNameList m_list;
};
}  // namespace

TEST_F(FieldNameListTest, NamesAndIdsOfTheShownFields) {
    CString name;
    EXPECT_TRUE(m_list.FindName(12, name));
    EXPECT_EQ(name, "Citt\xC3\xAC");
    EXPECT_FALSE(m_list.FindName(5, name));  // not shown in the view
    EXPECT_EQ(m_list.FindId("Price \xE2\x82\xAC"), 3);
    EXPECT_EQ(m_list.FindId("Order 7"), 40);
    EXPECT_EQ(m_list.FindId("7"), -1);  // an id is not a name
    EXPECT_EQ(m_list.FindId("Hidden"), -1);

    m_list.RenameSelectedId(12, "Town");
    EXPECT_EQ(m_list.FindId("Town"), 12);
    EXPECT_EQ(m_list.FindId("Citt\xC3\xAC"), -1);
    EXPECT_EQ(m_list.FindId("Order 7"), 40);
    m_list.AppendSelectedId(77, "New");
    EXPECT_EQ(m_list.FindId("New"), 77);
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
        EXPECT_EQ(m_list.ExpandFieldMacros(c.stored), c.shown) << c.stored;
        EXPECT_EQ(m_list.CompressFieldMacros(c.shown), c.storedAgain) << c.shown;
    }
    EXPECT_EQ(m_list.CompressFieldMacros("[%Unknown%]"), "[%Invalid ID -1%]");
}
