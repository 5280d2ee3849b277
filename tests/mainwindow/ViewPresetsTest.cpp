// Tests of the ready-made views: every shipped file imports with fields of the catalogue only and the standard
// views come back as a new installation has them; a view of the same name replaced only on Yes; the view limit;
// a missing file named bare; the keys a file leaves out; the shop-type list's positions and their import types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "database/ViewField.h"
#include "mainwindow/FilterChoices.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewPresets.h"
#include "platform/File.h"
#include "platform/Window.h"

namespace {

// Loads the shipped views into one COrderViews, imports view files into it and checks the result,
// the target index, the message, the questions asked and the columns that come out. Import passes
// a callback that records each question and returns a fixed answer, so a test decides what the
// user would have chosen. Columns turns the per-field positions into one list of ids that compares
// directly with a file's sections. The import type test at the end uses none of this state.
class ViewPresetsTest : public ProgramStateTest {
protected:
    // The views of a new installation from the shipped files.
    void SetUp() override {
        ProgramStateTest::SetUp();
        int current = 0;
        // A fatal failure here keeps the test body from running, so the tests can count on views 0
        // to 3 and on 4 as the index of the first one added.
        ASSERT_GT(m_views.LoadViews(current), 100);
        ASSERT_EQ(m_views.GetViewCount(), 4);
    }
    // Searches by m_nID, not by array index, and returns nullptr for an unknown id.
    CViewField* Field(long id) {
        for (int i = 0; i < m_views.m_arrFields.GetSize(); ++i)
            if (m_views.m_arrFields[i]->m_nID == id) return m_views.m_arrFields[i];
        return nullptr;
    }
    // The view's shown field ids by position.
    std::vector<long> Columns(int view) {
        // Positions count from 1 and 0 means not shown, so slot 0 stays empty: field 57 at
        // position 1 and field 1 at position 3 give {0, 57, 0, 1}. Gaps inside are kept, empty
        // places at the end are cut, and a view that shows nothing gives an empty list.
        std::vector<long> ids(m_views.m_arrFields.GetSize() + 1, 0);
        for (int i = 0; i < m_views.m_arrFields.GetSize(); ++i) {
            const long at = m_views.m_arrFields[i]->m_nOrder[view];
            if (at > 0 && at < static_cast<long>(ids.size())) ids[at] = m_views.m_arrFields[i]->m_nID;
        }
        while (!ids.empty() && ids.back() == 0) ids.pop_back();
        return ids;
    }
    ViewPresetResult Import(const char* file, int answer = IDYES) {
        // Reset for each call, so the questions and the target a test reads belong to its last
        // import.
        m_questions.clear();
        m_target = -1;
        return ImportViewPreset(
            m_views, file, m_target,
            [&](const CString& question) {
                m_questions.push_back(question);
                return answer;
            },
            m_message);
    }
    COrderViews m_views;
    int m_target = -1;
    CString m_message;
    std::vector<CString> m_questions;
};

TEST_F(ViewPresetsTest, EveryShippedFileImportsWithCatalogueFieldsAndTheStandardViewsComeBackAsShipped) {
    std::vector<std::vector<long>> standard;
    for (int v = 0; v < 4; ++v) standard.push_back(Columns(v));
    int files = 0;
    for (const CViewPresetCommand& c : kViewPresetCommands) {
        if (!c.file) continue;
        ++files;
        // Each column of the file names a field of the catalogue, in order from position 1.
        CIniCache file(GetProgramFilePath(c.file), false, false);
        CString name;
        ASSERT_TRUE(file.GetString("ViewDetails", "Name", name)) << c.file;
        // Starts with the empty slot 0 to match Columns, so the size of 5 asked for below means at
        // least four columns.
        std::vector<long> ids{0};
        for (int k = 1;; ++k) {
            int id = 0;
            if (!file.GetInt("Field" + std::to_string(k), "ID", id)) break;
            EXPECT_TRUE(Field(id)) << c.file << ": field " << id;
            ids.push_back(id);
        }
        EXPECT_GE(ids.size(), 5u) << c.file;
        ASSERT_EQ(Import(c.file), ViewPresetResult::Imported) << c.file << ": " << m_message.GetString();
        EXPECT_STREQ(m_views.m_list.m_views[m_target].strName, name) << c.file;
        EXPECT_EQ(Columns(m_target), ids) << c.file;
    }
    EXPECT_EQ(files, 23);
    EXPECT_EQ(m_views.GetViewCount(), 4 + 19) << "the four standard views replaced, the others added";
    for (int v = 0; v < 4; ++v) EXPECT_EQ(Columns(v), standard[v]) << m_views.m_list.m_views[v].strName.GetString();
    // Added views start at index 4, so 14 is the eleventh of them; the index depends on the order
    // of kViewPresetCommands.
    const CViewListEntry& ups = m_views.m_list.m_views[14];
    EXPECT_STREQ(ups.strName, "UPS") << "appended in menu order";
    EXPECT_STREQ(ups.GetOption("Exportable"), "1");
    EXPECT_STREQ(ups.GetOption("Separator"), ",");
}

TEST_F(ViewPresetsTest, TheSameNameIsReplacedOnYesAndNoOrCancelChangeNothing) {
    CViewField& total = *Field(20);
    // Hides field 20 in view 0, and the next line changes a caption there, so a replaced view can
    // be told from an untouched one: the import puts the field back at position 7.
    total.m_nOrder[0] = 0;
    Field(1)->m_sCaption[0] = "Number";
    m_views.m_bViewsChanged = false;
    // The text of the whole user file is the snapshot, so a declined import that altered anything
    // written there is noticed.
    const CString before = m_views.BuildUserFileText();
    for (int answer : {IDNO, IDCANCEL}) {
        EXPECT_EQ(Import("Default.vnv", answer), ViewPresetResult::Declined);
        ASSERT_EQ(m_questions.size(), 1u);
        EXPECT_STREQ(m_questions[0], "A view called Default View already exists. Do you want to overwrite this view?");
        EXPECT_TRUE(m_message.IsEmpty());
        EXPECT_FALSE(m_views.m_bViewsChanged);
        EXPECT_EQ(m_views.BuildUserFileText(), before);
    }
    ASSERT_EQ(Import("Default.vnv"), ViewPresetResult::Imported);
    EXPECT_EQ(m_target, 0);
    EXPECT_EQ(m_views.GetViewCount(), 4);
    EXPECT_EQ(total.m_nOrder[0], 7);
    EXPECT_STREQ(Field(1)->m_sCaption[0], "Order No");
    EXPECT_TRUE(m_views.m_bViewsChanged);
}

TEST_F(ViewPresetsTest, OneViewMoreUpTo199ThenRefusedEvenOverAViewOfTheSameName) {
    // Fills the list directly with the names "View 4" to "View 197", so the next import becomes
    // view 199 at index 198.
    while (m_views.GetViewCount() < 198) {
        CViewListEntry entry;
        entry.strName.Format("View %d", m_views.GetViewCount());
        m_views.m_list.m_views.push_back(entry);
    }
    ASSERT_EQ(Import("UPS.vnv"), ViewPresetResult::Imported);
    EXPECT_EQ(m_target, 198);
    EXPECT_EQ(m_views.GetViewCount(), 199);
    // DHL would be a new view, while the other two names exist by now; at the limit all three are
    // refused without a question.
    for (const char* file : {"DHL.vnv", "UPS.vnv", "Default.vnv"}) {
        EXPECT_EQ(Import(file), ViewPresetResult::Refused) << file;
        EXPECT_STREQ(
            m_message,
            "You have too many views.\n\nYou should delete one of the existing views before importing another one");
        EXPECT_TRUE(m_questions.empty());
        EXPECT_EQ(m_views.GetViewCount(), 199);
    }
}

TEST_F(ViewPresetsTest, AMissingFileIsNamedBare) {
    DeleteFile(GetProgramFilePath("DPD.vnv"));
    EXPECT_EQ(Import("DPD.vnv"), ViewPresetResult::Refused);
    EXPECT_STREQ(m_message, "The view file, DPD.vnv, does no exist");
    EXPECT_EQ(m_views.GetViewCount(), 4);
}

TEST_F(ViewPresetsTest, KeysLeftOutUnknownFieldsAndANameDifferingInCase) {
    // These two values belong to the field and not to one view, so overwriting them for a missing
    // key would affect the other views too.
    Field(57)->m_bEditAllowed = 1;
    Field(57)->m_nListID = 3;
    // Index 3 is the last view before the imported one, which lands at 4 and takes this caption.
    Field(44)->m_sCaption[3] = "Post code";
    WriteFileText(GetProgramFilePath("My export.vnv"),
                  "[ViewDetails]\r\nVersion=5\r\nName=default view\r\n"
                  "[Field1]\r\nID=57\r\nName=E-mail\r\n"
                  "[Field2]\r\nID=9999\r\nName=Nothing\r\n"
                  "[Field3]\r\nID=1\r\nName=No.\r\nInlineFilterType=3\r\nInlineFilterValue=A-1\r\nInlineFilterOn=1\r\n"
                  "[Field5]\r\nID=20\r\n");
    ASSERT_EQ(Import("My export.vnv"), ViewPresetResult::Imported);
    EXPECT_TRUE(m_questions.empty()) << "names are compared with their case";
    EXPECT_EQ(m_target, 4);
    EXPECT_EQ(m_views.GetViewCount(), 5);
    // Section 2 names no field: its place stays empty and section 3 is still column 3; 4 ends the list.
    EXPECT_EQ(Columns(4), (std::vector<long>{0, 57, 0, 1}));
    CViewField& email = *Field(57);
    EXPECT_STREQ(email.m_sCaption[4], "E-mail");
    EXPECT_EQ(email.m_nInlineFilterType[4], kNoInlineFilterCriterion);
    EXPECT_FALSE(email.m_bInlineFilterOn[4]);
    EXPECT_EQ(email.m_bEditAllowed, 1) << "no \"Edit\" in the file";
    EXPECT_EQ(email.m_nListID, 3) << "no \"ListID\" in the file";
    CViewField& number = *Field(1);
    EXPECT_EQ(number.m_nInlineFilterType[4], 3);
    EXPECT_STREQ(number.m_sInlineFilterValue[4], "A-1");
    EXPECT_TRUE(number.m_bInlineFilterOn[4]);
    // Its section 5 comes after the missing section 4, so it is not read and the field stays
    // hidden.
    EXPECT_EQ(Field(20)->m_nOrder[4], 0);
    // A field the file leaves out takes the view before's caption.
    EXPECT_STREQ(Field(44)->m_sCaption[4], "Post code");
}

TEST(ImportTypeFlagsTest, ListPositionsSkipTheTypesNotOffered) {
    const CImportTypeFlags flags;
    struct Case {
        int position, code;
    };
    // Position 11 gives code 11, 12 gives 13 and 13 gives 16, so codes 12, 14 and 15 are skipped.
    // Position 25 is the last; 26, a negative or a far too large position gives 0, the same code
    // as position 0.
    for (const Case& c : {Case{0, 0}, {11, 11}, {12, 13}, {13, 16}, {25, 28}, {26, 0}, {-1, 0}, {1000, 0}})
        EXPECT_EQ(flags.TypeOfListIndex(c.position), c.code) << c.position;
}

}  // namespace
