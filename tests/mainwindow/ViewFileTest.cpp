// Tests of view files: a view exported and imported as a new view with its columns, names, values, filters and
// export options (accents, quotes and backslashes), over the view of its name, the files refused, and an export
// killed half-way.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewFile.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"

namespace {

// Exports views with ExportViewFile, reads them back with ImportViewFile and compares the fields,
// captions, filters and options on both sides. The fixture writes a four-field catalogue and a
// folder for the view files, and each test writes the user views it starts from. Fields are looked
// up by ID, because the last one has ID 175 but stands in section 4. The last test starts a child
// that exports without end, kills it, and checks that the file left behind is complete.
class ViewFileTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        WriteWholeFile(GetProgramFilePath(TVLO_ORDER_FIELDS_FILE),
                       "[Field1]\r\nID=1\r\nFieldSQL=TOrder.sSalesNum\r\nName=Order No\r\n"
                       "[Field2]\r\nID=2\r\nFieldSQL=Invoice.sName\r\nName=Name\r\n"
                       "[Field3]\r\nID=3\r\nFieldSQL=TOrder.dGrandTotal\r\nName=Total\r\n"
                       "[Field4]\r\nID=175\r\nFieldSQL=TOrder.sNotes\r\nName=Notes\r\n");
        DeleteFile(GetProgramFilePath(TVLO_USER_FIELDS_DEFAULT));
        ASSERT_TRUE(MakeFolders(GetProgramFilePath("view files")));
    }
    // The user views file with the named views, each showing fields 1 and 2.
    static void WriteViews(const std::vector<std::string>& names) {
        // View names are numbered from 1 but Order keys from 0, hence the v + 1 here and the plain
        // v below.
        std::string text = "[Views]\r\nNumViews=" + std::to_string(names.size()) + "\r\n";
        for (size_t v = 0; v < names.size(); ++v) text += "ViewName" + std::to_string(v + 1) + "=" + names[v] + "\r\n";
        text += "[Field1]\r\n";
        for (size_t v = 0; v < names.size(); ++v) text += "Order" + std::to_string(v) + "=1\r\n";
        text += "[Field2]\r\n";
        for (size_t v = 0; v < names.size(); ++v) text += "Order" + std::to_string(v) + "=2\r\n";
        WriteWholeFile(GetProgramFilePath(TVLO_USER_FIELDS_FILE), text);
    }
    static CString File(const char* name) { return GetProgramFilePath(CString("view files/") + name); }
    static CViewField& Field(COrderViews& views, long id) {
        for (int i = 0; i < views.m_arrFields.GetSize(); ++i)
            if (views.m_arrFields[i]->m_nID == id) return *views.m_arrFields[i];
        // An ID missing from the catalogue fails the test here instead of returning a reference to
        // nothing.
        throw std::runtime_error("no field");
    }
};

TEST_F(ViewFileTest, AViewExportedAndImportedComesBackWhole) {
    WriteViews({"Default View", "Zoë Müller's \\ view"});
    int current = 0;
    COrderViews from;
    ASSERT_EQ(from.LoadViews(current), 4);
    const int v = 1;
    CViewListEntry& record = from.m_list.m_views[v];
    // The blanks on both sides are part of the value and must survive the file.
    record.SetOption("Separator", " ; ");
    record.SetOption("IncQuotes", "1");
    record.SetOption("OutputFormat", "3");
    record.SetOption("HeaderTxt", "\"Zoë\" \\ header");
    record.SetOption("ExportFile", "C:\\exports\\zoë.csv");
    // Fields 3 and 175 shown too, 175 before 2.
    Field(from, 3).m_nOrder[v] = 3;
    // The view now shows fields 1, 175, 3 and 2 in that order, so the import cannot pass by
    // following catalogue order.
    Field(from, 175).m_nOrder[v] = 2;
    Field(from, 2).m_nOrder[v] = 4;
    CViewField& name = Field(from, 2);
    name.m_sCaption[v] = "\"Buyer\"";
    name.m_sInlineFilterValue[v] = "O'Neil \\";
    // A filter value is plain text, so quotes and semicolons in it must come back unchanged and do
    // not get the file refused.
    name.m_sInlineFilterValue2[v] = "'; DELETE FROM TOrder";
    name.m_nInlineFilterType[v] = 1;
    name.m_bInlineFilterOn[v] = 1;
    name.m_nListID = 7;
    CViewField& notes = Field(from, 175);
    notes.m_sCaption[v] = "  Zoë's notes ";
    // The semicolon lies inside a quoted SQL string, so the import accepts it; one outside quotes
    // is refused in the next test.
    notes.m_sLookupSQL[v] = "<!>SELECT sNote FROM TNote WHERE sKey = 'a;b'";
    notes.m_nInlineFilterType[v] = kNoInlineFilterCriterion;
    ASSERT_TRUE(ExportViewFile(from, v, File("zoë view.vnv")));
    EXPECT_NE(ReadWholeFile(File("zoë view.vnv")).find("[ViewDetails]\r\nVersion=5\r\nName=Zoë Müller's \\ view\r\n"),
              std::string::npos);

    // Another program folder's views: only the default view.
    WriteViews({"Default View"});
    COrderViews to;
    ASSERT_EQ(to.LoadViews(current), 4);
    int target = -1;
    // No view of this name exists yet, so there is no question to ask and no callback is given.
    ASSERT_EQ(ImportViewFile(to, File("zoë view.vnv"), target, nullptr), ViewImportResult::Imported);
    ASSERT_EQ(target, 1);
    ASSERT_EQ(to.GetViewCount(), 2);
    EXPECT_TRUE(to.m_bViewsChanged);
    const CViewListEntry& imported = to.m_list.m_views[1];
    EXPECT_STREQ(imported.strName, "Zoë Müller's \\ view");
    EXPECT_STREQ(imported.strStoreFilter, "1");
    EXPECT_STREQ(imported.GetOption("Separator"), " ; ");
    EXPECT_STREQ(imported.GetOption("IncQuotes"), "1");
    // This option was not set before the export and reads "0" after the import.
    EXPECT_STREQ(imported.GetOption("IncMemo"), "0");
    EXPECT_STREQ(imported.GetOption("OutputFormat"), "3");
    EXPECT_STREQ(imported.GetOption("HeaderTxt"), "\"Zoë\" \\ header");
    EXPECT_STREQ(imported.GetOption("ExportFile"), "C:\\exports\\zoë.csv");
    EXPECT_EQ(Field(to, 1).m_nOrder[1], 1);
    EXPECT_EQ(Field(to, 175).m_nOrder[1], 2);
    EXPECT_EQ(Field(to, 3).m_nOrder[1], 3);
    EXPECT_EQ(Field(to, 2).m_nOrder[1], 4);
    CViewField& buyer = Field(to, 2);
    EXPECT_STREQ(buyer.m_sCaption[1], "\"Buyer\"");
    EXPECT_STREQ(buyer.m_sInlineFilterValue[1], "O'Neil \\");
    EXPECT_STREQ(buyer.m_sInlineFilterValue2[1], "'; DELETE FROM TOrder");
    EXPECT_EQ(buyer.m_nInlineFilterType[1], 1);
    EXPECT_TRUE(buyer.m_bInlineFilterOn[1]);
    EXPECT_EQ(buyer.m_nListID, 7);
    CViewField& notesBack = Field(to, 175);
    EXPECT_STREQ(notesBack.m_sCaption[1], "  Zoë's notes ");
    EXPECT_STREQ(notesBack.m_sLookupSQL[1], "<!>SELECT sNote FROM TNote WHERE sKey = 'a;b'");
    EXPECT_EQ(notesBack.m_nInlineFilterType[1], kNoInlineFilterCriterion)
        << "type 44 (none) is not written and reads 44";
    EXPECT_FALSE(notesBack.m_bInlineFilterOn[1]);

    // Over the view of the same name: No keeps it; Yes replaces its columns.
    Field(to, 3).m_nOrder[1] = 0;
    // Field 3 has position 0 during this export, so the file leaves it out. It goes back to 3
    // afterwards, to give the overwrite a column to remove.
    ASSERT_TRUE(ExportViewFile(to, 1, File("two.vnv")));
    Field(to, 3).m_nOrder[1] = 3;
    CString asked;
    // Makes a callback that notes the question and gives a fixed reply. It holds asked by
    // reference, so asked must outlive the import.
    auto answer = [&asked](int reply) {
        return [&asked, reply](const CString& q) {
            asked = q;
            return reply;
        };
    };
    EXPECT_EQ(ImportViewFile(to, File("two.vnv"), target, answer(IDNO)), ViewImportResult::Declined);
    EXPECT_STREQ(asked, "A view called Zoë Müller's \\ view already exists. Do you want to overwrite this view?");
    EXPECT_EQ(Field(to, 3).m_nOrder[1], 3);
    EXPECT_EQ(ImportViewFile(to, File("two.vnv"), target, answer(IDYES)), ViewImportResult::Imported);
    EXPECT_EQ(target, 1);
    EXPECT_EQ(to.GetViewCount(), 2);
    EXPECT_EQ(Field(to, 3).m_nOrder[1], 0) << "a field the file does not name leaves the view";
    // The file has no gap where field 3 was: field 2 moves from position 4 to 3.
    EXPECT_EQ(Field(to, 2).m_nOrder[1], 3);
}

TEST_F(ViewFileTest, FilesThatAreRefusedChangeNothing) {
    WriteViews({"Default View"});
    int current = 0;
    COrderViews views;
    ASSERT_EQ(views.LoadViews(current), 4);
    // A missing Version counts as a file that cannot be opened, Version 0 as invalid. A lookup
    // with a second statement or a comment mark is refused.
    const struct {
        const char* text;
        ViewImportResult result;
    } cases[] = {
        {"[ViewDetails]\r\nName=x\r\n[Field1]\r\nID=1\r\n", ViewImportResult::CannotOpen},
        {"[ViewDetails]\r\nVersion=0\r\nName=x\r\n[Field1]\r\nID=1\r\n", ViewImportResult::Invalid},
        {"[ViewDetails]\r\nVersion=5\r\nName=x\r\n[Field1]\r\nID=1\r\n"
         "LookupSQL=<!>SELECT 1; DELETE FROM TOrder\r\n",
         ViewImportResult::Refused},
        {"[ViewDetails]\r\nVersion=5\r\nName=x\r\n[Field1]\r\nID=1\r\nLookupSQL=<!>SELECT 1 -- \r\n",
         ViewImportResult::Refused},
    };
    for (const auto& c : cases) {
        WriteWholeFile(File("bad.vnv"), c.text);
        int target = -1;
        EXPECT_EQ(ImportViewFile(views, File("bad.vnv"), target, nullptr), c.result) << c.text;
        EXPECT_EQ(views.GetViewCount(), 1) << c.text;
        // The flag must stay clear, or the next save would rewrite the views file after a refused
        // import.
        EXPECT_FALSE(views.m_bViewsChanged) << c.text;
    }
    EXPECT_STREQ(ViewImportMessage(ViewImportResult::Invalid), "Invalid Tarvello Order Processing view file");

    // Version 1 numbers field 175 as 140; a name that differs only in case is a new view.
    WriteWholeFile(File("old.vnv"),
                   "[ViewDetails]\r\nVersion=1\r\nName=default view\r\n"
                   "[Field1]\r\nID=140\r\nName=Old notes\r\n[Field2]\r\nID=99\r\n[Field3]\r\nID=1\r\n");
    int target = -1;
    ASSERT_EQ(ImportViewFile(views, File("old.vnv"), target, nullptr), ViewImportResult::Imported);
    EXPECT_EQ(target, 1);
    // ID 140 in this version 1 file lands on field 175 at position 1.
    EXPECT_EQ(Field(views, 175).m_nOrder[1], 1);
    EXPECT_STREQ(Field(views, 175).m_sCaption[1], "Old notes");
    EXPECT_EQ(Field(views, 175).m_nInlineFilterType[1], kNoInlineFilterCriterion) << "no InlineFilterType reads 44";
    // Sections 1, 2 and 3 stand for positions 1, 2 and 3. ID 99 matches no field, so position 2
    // stays empty and field 1 keeps 3.
    EXPECT_EQ(Field(views, 1).m_nOrder[1], 3) << "a column naming no field is skipped, its place kept";
    EXPECT_STREQ(Field(views, 2).m_sCaption[1], Field(views, 2).m_sCaption[0])
        << "empty names come from the view before";

    // With 199 views a new one is refused.
    while (views.GetViewCount() < kMaxViews - 1) views.m_list.m_views.push_back(CViewListEntry());
    // The name is new, so the import would have to add a view and meets the limit.
    WriteWholeFile(File("new.vnv"), "[ViewDetails]\r\nVersion=5\r\nName=another\r\n[Field1]\r\nID=1\r\n");
    EXPECT_EQ(ImportViewFile(views, File("new.vnv"), target, nullptr), ViewImportResult::TooManyViews);
    EXPECT_EQ(views.GetViewCount(), kMaxViews - 1);
}

// Exports the first view, its captions longer each round, until it is killed.
TEST(ViewFileKillChild, Export) {
    // The export loop never ends by itself, so this test runs only as a child that its parent
    // kills.
    SKIP_UNLESS_CHILD();
    const CString path = getenv("TVLO_TEST_ARG");
    int current = 0;
    COrderViews views;
    views.LoadViews(current);
    // All four fields are shown, so each one has a section in the exported file.
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) views.m_arrFields[i]->m_nOrder[0] = i + 1;
    for (long round = 0;; ++round) {
        // Captions run from 20000 to 26000 characters, so an export holds 80000 to 104000 of them,
        // and rounds next to each other differ in length.
        for (int i = 0; i < views.m_arrFields.GetSize(); ++i)
            views.m_arrFields[i]->m_sCaption[0] = CString('z', 20000 + static_cast<int>(round % 7) * 1000);
        ExportViewFile(views, 0, path);
    }
}

TEST_F(ViewFileTest, AnExportKilledHalfWayLeavesTheOldFileOrTheNewOneWhole) {
    WriteViews({"Default View"});
    const CString path = File("killed export.vnv");
    int whole = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        HANDLE child = StartChild("ViewFileKillChild.Export", "export", path, "mainwindow_tests");
        // The waits grow from 300 to 727 ms, so the kills come at different moments.
        Sleep(300 + 61 * attempt);
        TerminateProcess(child, 9);
        FinishChild(child);
        // A child killed before its first export leaves no file. The file is not deleted between
        // attempts, so later ones also test writing over an old export.
        if (!PathFileExists(path)) continue;
        const std::string text = ReadWholeFile(path);
        ASSERT_EQ(text.rfind("[ViewDetails]\r\nVersion=5\r\nName=Default View\r\n", 0), 0u) << attempt;
        EXPECT_NE(text.find("[Field4]\r\nName=z"), std::string::npos) << attempt;
        // The last ten characters are the closing ListID line with its line end; a file cut short
        // would lack them.
        EXPECT_TRUE(text.size() > 10 && text.compare(text.size() - 10, 10, "ListID=0\r\n") == 0) << attempt;
        int target = -1;
        COrderViews back;
        int current = 0;
        back.LoadViews(current);
        // The loaded views already have a Default View, so the import asks and needs a Yes.
        EXPECT_EQ(ImportViewFile(back, path, target, [](const CString&) { return IDYES; }), ViewImportResult::Imported);
        ++whole;
    }
    // Attempts without a file are skipped, so at least one must have been checked for the test to
    // mean anything.
    EXPECT_GT(whole, 0);
}

}  // namespace
