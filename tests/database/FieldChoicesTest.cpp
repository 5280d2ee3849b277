// The choices of field types, the editor kinds of fields and the class tests
// of the type codes.
#include <gtest/gtest.h>

#include <string>

#include "ProgramStateTest.h"
#include "core/ProductGeneration.h"
#include "database/CourierLists.h"
#include "TestCourierLists.h"
#include "database/FieldChoices.h"
#include "database/FieldValueLists.h"
#include "database/ViewField.h"

namespace {

class FieldChoicesTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        CStringArray sizes;
        for (const char* size : {"Small", "~~", "Large", "0"}) sizes.Add(size);
        GetFieldValueLists()->SetList(5, sizes, FALSE);
        CStringArray free;
        free.Add("Any");
        GetFieldValueLists()->SetList(6, free, TRUE);
        InstallTestCourierLists({{1, "Royal Mail"}, {2, "Old Courier", false}, {3, "DPD"}},
                                {{40, 1, "First Class"}, {41, 3, "Next Day"}, {42, 1, "Dropped", false},
                                 {43, 1, "Second Class"}});
    }
    // The choices as "text=data" joined by "|", the selected one marked "*".
    static std::string Choices(long type, const char* current, long listId = 0, long courierId = -1) {
        CFieldChoices choices;
        int selected = BuildFieldChoices(type, current, choices, listId, courierId);
        std::string out;
        for (size_t i = 0; i < choices.size(); ++i) {
            if (i) out += "|";
            if (static_cast<int>(i) == selected) out += "*";
            out += std::string(choices[i].text.GetString()) + "=" + std::to_string(choices[i].data);
        }
        return out;
    }
};

TEST_F(FieldChoicesTest, EveryTypeOffersTheCodesItsTableOrListDefines) {
    struct Case {
        long type;
        const char* current;
        long listId;
        long courierId;
        const char* choices;
    } cases[] = {
        // Payment statuses: code 7 has no text and is skipped, 8 to 11 are offered.
        {4, "Paid", 0, -1,
         "Payment pending=0|Received=1|Rejected=2|Error=3|Preauthorised=4|Waiting for card details=5|Pending=6|"
         "PSP Test Mode=8|Partly paid=9|*Paid=10|Overpaid=11"},
        // Shipped statuses are letters: only the current text.
        {5, "Shipped", 0, -1, "*Shipped=0"},
        {8, "Printed", 0, -1, "Not Printed=0|*Printed=1|Data Entry Printed=2|Exported=3"},
        {9, "Unknown", 0, -1, "Not Printed=0|Printed=1|Data Entry Printed=2|Exported=3|*Unknown=4"},
        {11, "Yes", 0, -1, "No=0|*Yes=1"},
        {16, "Ebay", 0, -1,
         "All=0|*Ebay=1|Amazon=2|Playtrade=3|Actinic=4|Tarvello=5|Google=6|Edirectory=7|Shopzilla=8"},
        {17, "", 0, -1, "Pending=0|In Progress=1|Held=2|Released=3|Rejected=4|*=5"},
        // No custom order statuses at this catalog version: nothing to offer, and the enumeration ends.
        {21, "x", 0, -1, "*x=200"},
        {23, "as stored", 0, -1, "*as stored=0"},
        // Couriers: a switched-off one is not offered.
        {24, "DPD", 0, -1, "Royal Mail=0|*DPD=2"},
        // Services of one courier carry their service ids; "~~" for the switched-off one.
        {25, "Second Class", 0, 1, "First Class=40|*Second Class=43"},
        {25, "Next Day", 0, 3, "*Next Day=41"},
        // All services: a switched-off one is "~~" there too.
        {25, "", 0, -1, "First Class=40|Next Day=41|Second Class=43|*=4"},
        // A value list: "~~" is skipped, a value equal to its index still counts.
        {1, "Large", 5, -1, "Small=0|*Large=2|0=3"},
        {3, "Medium", 5, -1, "Small=0|Large=2|0=3|*Medium=4"},
        // A current text of "~~" is never offered.
        {1, "~~", 5, -1, "Small=0|Large=2|0=3"},
        // No list, or a list id that does not exist: only the current text.
        {1, "free text", 0, -1, "*free text=0"},
        {14, "1.00", 77, -1, "*1.00=0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Choices(c.type, c.current, c.listId, c.courierId), c.choices) << c.type << " " << c.current;
}

TEST_F(FieldChoicesTest, AddFieldChoiceEndsAfterTheLastCode) {
    CFieldChoices combo;
    int selected = -1;
    EXPECT_EQ(AddFieldChoice(4, 7, selected, "", combo, 0, -1), 7);  // no text, but not the end
    EXPECT_TRUE(combo.empty());
    EXPECT_EQ(AddFieldChoice(4, 11, selected, "Overpaid", combo, 0, -1), 11);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(AddFieldChoice(4, 12, selected, "", combo, 0, -1), -1);
    EXPECT_EQ(AddFieldChoice(1, 4, selected, "", combo, 5, -1), -1);
    EXPECT_EQ(AddFieldChoice(24, -1, selected, "", combo, 0, -1), -1);
    EXPECT_EQ(combo.size(), 1u);
}

TEST_F(FieldChoicesTest, EditorKindFollowsTypeListAndEditFlags) {
    struct Case {
        long type;
        long listId;
        BOOL editable;
        BOOL editAllowed;
        int kind;
    } cases[] = {
        {2, 0, TRUE, TRUE, FIELD_EDITOR_DATE},   {4, 0, TRUE, TRUE, FIELD_EDITOR_LIST},
        {5, 0, TRUE, TRUE, FIELD_EDITOR_LIST},   {12, 0, TRUE, TRUE, FIELD_EDITOR_LIST},
        {21, 0, TRUE, TRUE, FIELD_EDITOR_LIST},  {25, 0, TRUE, TRUE, FIELD_EDITOR_LIST},
        {23, 5, TRUE, TRUE, FIELD_EDITOR_NONE},  {1, 0, TRUE, TRUE, FIELD_EDITOR_TEXT},
        {14, 77, TRUE, TRUE, FIELD_EDITOR_TEXT}, {1, 5, TRUE, TRUE, FIELD_EDITOR_LIST},
        {3, 6, TRUE, TRUE, FIELD_EDITOR_COMBO},  {2, 0, FALSE, TRUE, FIELD_EDITOR_NONE},
        {11, 0, FALSE, TRUE, FIELD_EDITOR_NONE}, {1, 6, FALSE, FALSE, FIELD_EDITOR_NONE},
        {1, 6, TRUE, FALSE, FIELD_EDITOR_NONE},  // the user's "Edit" counts only when the shipped one is set
    };
    for (const Case& c : cases) {
        CViewField field(1, "F", 1, 100, "", c.type, TRUE, 1, 1, FALSE, FALSE, 100, c.editable, c.editAllowed,
                         c.listId);
        EXPECT_EQ(GetFieldEditorKind(field), c.kind) << c.type << " list " << c.listId;
    }
}

TEST_F(FieldChoicesTest, ViewFieldStartsWithItsValuesAndEmptyViews) {
    CViewField field(12, "Order Date", 2, 80, "TOrder.sOrderDate", 2, TRUE, 11, 3, TRUE, FALSE, 100, TRUE, TRUE, 4);
    EXPECT_EQ(field.m_nID, 12);
    EXPECT_EQ(field.m_sName, "Order Date");
    EXPECT_EQ(field.m_nSortType, 2);
    EXPECT_EQ(field.m_nSortTypeInUse, 2);
    EXPECT_EQ(field.m_nWidth, 80);
    EXPECT_EQ(field.m_nDefaultWidth, 100);
    EXPECT_EQ(field.m_sFieldSQL, "TOrder.sOrderDate");
    EXPECT_EQ(field.m_nClass, 11);
    EXPECT_EQ(field.m_nListID, 4);
    EXPECT_TRUE(field.m_bNoExport && !field.m_bTotal && field.m_bEnabled && field.m_bEditable);
    EXPECT_EQ(field.m_nOrder[0], 3);
    for (int view : {1, kMaxFieldViews - 1}) {
        EXPECT_EQ(field.m_nOrder[view], 0);
        EXPECT_EQ(field.m_nInlineFilterType[view], 44);
        EXPECT_EQ(field.m_bInlineFilterOn[view], 0);
        EXPECT_TRUE(field.m_sTemplate[view].IsEmpty() && field.m_sCaption[view].IsEmpty());
    }
    EXPECT_EQ(field.m_nInlineFilterType[0], 44);
    EXPECT_FALSE(field.m_bHasReferences || field.m_nOperator);
}

TEST_F(FieldChoicesTest, TypeCodesAnswerTheirClassTests) {
    std::string dates, numbers, coded, choice;
    for (long type = 0; type <= 26; ++type) {
        CViewField field(1, "F", 1, 100, "", type, TRUE, 1, 1, FALSE, FALSE, 100, FALSE, FALSE, 0);
        std::string code = std::to_string(type) + " ";
        if (field.IsDateType()) dates += code;
        if (field.IsNumericType()) numbers += code;
        if (field.IsCodedType()) coded += code;
        if (field.IsChoiceType()) choice += code;
    }
    EXPECT_EQ(dates, "2 ");
    EXPECT_EQ(numbers, "3 10 14 15 18 19 20 22 ");
    EXPECT_EQ(coded, "4 8 9 11 16 24 25 ");
    EXPECT_EQ(choice, numbers);
}

}  // namespace
