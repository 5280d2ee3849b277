// Tests of the order list's views files: fallbacks, widths, the save rules,
// the view limit, the column order check and a save killed half-way.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildRole.h"
#include "ProgramStateTest.h"
#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/RegistryKey.h"
#include "database/ViewField.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/OrderListSql.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewColumnOrder.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace fs = std::filesystem;

namespace {

// Feeds COrderViews with views files written to the program folder, then checks the loaded fields,
// the message boxes and the text saved back. The fixture writes a three-field catalogue and
// removes the seeded views files, so the files a test writes decide which source LoadViews takes.
// Message boxes are collected instead of shown, and Yes/No questions get a preset reply. In these
// files ViewName1 names the view at index 0, while Order0 is a position in that same view. Further
// tests kill a child process while it saves, and run the SQL built from the shipped views on the
// site engines.
class OrderViewsTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // The low four bits of type hold the button set and the icon flags lie above them, so the
        // mask finds a Yes/No box whatever its icon. Other boxes get IDOK.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT type) {
            boxes.push_back(text);
            return (type & 0xF) == MB_YESNO ? answer : IDOK;
        });
        // Field 4 has no ID, which ends the catalogue: loads in these tests return 3 fields. Field
        // 1 alone has a width, and field 3 is an order line column that forbids editing.
        WriteWholeFile(Path(TVLO_ORDER_FIELDS_FILE),
                       "[Field1]\r\nID=1\r\nFieldSQL=TOrder.sSalesNum\r\nName=Order No\r\nWidth=80\r\n"
                       "[Field2]\r\nID=2\r\nFieldSQL=Invoice.sName\r\nName=Name\r\nSortType=1\r\n"
                       "[Field3]\r\nID=3\r\nFieldSQL=TOrderLine.sSKU\r\nName=SKU\r\nClass=10\r\nEdit=0\r\n"
                       "[Field4]\r\nName=no id, the catalogue ends\r\n");
        // The seeded views files stand aside: each test writes its own.
        DeleteFile(Path(TVLO_USER_FIELDS_FILE));
        // With the defaults gone too, a test that writes nothing gets as far as the emergency
        // view.
        DeleteFile(Path(TVLO_USER_FIELDS_DEFAULT));
    }
    void TearDown() override {
        // The backend captured this fixture, so it is taken out before the fixture is torn down.
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    static CString Path(const char* name) { return GetProgramFilePath(name); }
    static void WriteUser(const std::string& text, const char* name = TVLO_USER_FIELDS_FILE) {
        WriteWholeFile(Path(name), text);
    }
    static std::string User() { return ReadWholeFile(Path(TVLO_USER_FIELDS_FILE)); }
    std::vector<CString> boxes;
    // Read when a box is shown, so a test can change the reply between two calls.
    int answer = IDNO;
};

TEST_F(OrderViewsTest, MissingUserFileFallsBackToTheBackupThenTheDefaults) {
    WriteUser("[Views]\r\nNumViews=1\r\nViewName1=Shipped\r\n", TVLO_USER_FIELDS_DEFAULT);
    // Index 4 lies beyond the single view that will load, so LoadViews has to bring it back to 0.
    int current = 4;
    COrderViews views;
    EXPECT_EQ(views.LoadViews(current), 3);
    ASSERT_EQ(views.GetViewCount(), 1);
    EXPECT_EQ(views.m_list.m_views[0].strName, "Shipped");
    EXPECT_EQ(current, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("restored our default views"), -1);

    // A user file without its view count: the backup is taken first.
    boxes.clear();
    // Two views here against one in the defaults file: the view count below tells which of the two
    // was restored.
    WriteUser("[Views]\r\nNumViews=2\r\nViewName1=A\r\nViewName2=B\r\n", TVLO_USER_FIELDS_BACKUP);
    WriteUser("[Field1]\r\nWidth=5\r\n");
    COrderViews again;
    again.LoadViews(current);
    EXPECT_EQ(again.GetViewCount(), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("restored your last automatic backup"), -1);
}

TEST_F(OrderViewsTest, NoFileAtAllMakesTheEmergencyViewWithEveryField) {
    int current = 0;
    COrderViews views;
    // The result is the number of catalogue fields, not of views.
    EXPECT_EQ(views.LoadViews(current), 3);
    ASSERT_EQ(views.GetViewCount(), 1);
    EXPECT_EQ(views.m_list.m_views[0].strName, "Default View");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("created a default view"), -1);
    // The emergency view places the field at index i at position i + 1, since position 0 means not
    // shown.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(views.m_arrFields[i]->m_nOrder[0], i + 1);
    EXPECT_TRUE(views.HasLineColumns());  // the SKU line column is shown
    ASSERT_EQ(views.m_arrColumnOrder.GetSize(), 3);
    // The column order holds field indexes from 0 in display order, so the third column is index
    // 2, the SKU field.
    EXPECT_EQ(views.m_arrColumnOrder[2], 2u);
}

TEST_F(OrderViewsTest, FieldValuesComeFromTheUserFileTheCatalogueAndTheRegistry) {
    // Registry widths are stored under the field's ID, here field 2, and not under its index or
    // name.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, TVLO_SECTION_ID_WIDTHS, "2", 150);
    // Name1, Order1 and the InlineFilter keys ending in 1 belong to the view at index 1, which is
    // B, although ViewName1 names A.
    WriteUser(
        "[Views]\r\nNumViews=2\r\nViewName1=A\r\nViewName2=B\r\n"
        "[Field1]\r\nOrder1=1\r\nName1=No.\r\nSortType=3\r\nValue1=x\r\nValue2=y\r\nValue4=gap\r\n"
        "InlineFilterType1=3\r\nInlineFilterValue1=O'Neil\r\nInlineFilterOn1=1\r\n"
        "[Field2]\r\nOrder0=1\r\nWidth=60\r\nName=Buyer\r\n"
        "[Field3]\r\nEdit=1\r\nListID=4\r\n");
    int current = 1;
    COrderViews views;
    views.LoadViews(current);
    const CViewField& no = *views.m_arrFields[0];
    EXPECT_EQ(no.m_nWidth, 80);  // no registry width, no user width: the catalogue's
    EXPECT_EQ(no.m_nSortType, 3);
    // Values are read up to the first missing number: Value1 and Value2 count, and Value4 is
    // dropped because there is no Value3.
    EXPECT_EQ(no.m_arrValues.GetSize(), 2);
    // Name1 changes the caption in view 1 only; view 0 keeps the catalogue's name.
    EXPECT_EQ(no.m_sCaption[1], "No.");
    EXPECT_EQ(no.m_sCaption[0], "Order No");
    EXPECT_EQ(no.m_nInlineFilterType[1], 3);
    EXPECT_EQ(no.m_bInlineFilterOn[1], 1);
    EXPECT_EQ(no.m_nInlineFilterType[0], kNoInlineFilterCriterion);
    const CViewField& name = *views.m_arrFields[1];
    // The user file says 60 and the registry 150.
    EXPECT_EQ(name.m_nWidth, 150);  // the registry's width wins
    EXPECT_EQ(name.m_nDefaultWidth, 150);
    // A Name without a view number in the user file replaces the catalogue's caption.
    EXPECT_EQ(name.m_sCaption[1], "Buyer");
    const CViewField& sku = *views.m_arrFields[2];
    EXPECT_EQ(sku.m_nWidth, 100);  // nothing anywhere
    EXPECT_FALSE(sku.m_bEditable);
    EXPECT_FALSE(sku.m_bEditAllowed);  // the user cannot allow what the catalogue forbids
    EXPECT_EQ(sku.m_nListID, 4);
    EXPECT_FALSE(views.HasLineColumns());  // SKU has no position in view 1
}

TEST_F(OrderViewsTest, SaveWritesOnlyWhatDiffersAndKeepsBackups) {
    // The filter types test the save rules: 44 means no filter, 10 needs a value and has none, 17
    // stands without a value.
    const std::string original =
        "[Views]\r\nNumViews=1\r\nViewName1=A\r\nIncAll1=1\r\nVersion=1\r\n"
        "[Field1]\r\nOrder0=1\r\nSortType=3\r\nInlineFilterType0=44\r\n"
        "[Field2]\r\nOrder0=2\r\nInlineFilterType0=10\r\n[Field3]\r\nInlineFilterType0=17\r\n";
    WriteUser(original);
    int current = 0;
    {
        COrderViews views;
        views.LoadViews(current);
        // Without a change the user file stays byte for byte, even the filter types a rewrite
        // would drop, but both backups are still made.
        views.SaveViews();  // nothing changed
        EXPECT_EQ(User(), original);
        EXPECT_EQ(ReadWholeFile(Path(TVLO_USER_FIELDS_BACKUP)), original);
        EXPECT_EQ(std::distance(fs::directory_iterator(Path("ViewsBackup").GetString()), fs::directory_iterator()),
                  1);  // the first dated backup
        // With the folder removed, a second dated backup would show by creating it again.
        fs::remove_all(Path("ViewsBackup").GetString());
        views.SaveViews();  // within 30 days of the last dated backup
        EXPECT_FALSE(fs::exists(Path("ViewsBackup").GetString()));

        views.m_arrFields[1]->m_sCaption[0] = "Customer";
        // Writing to a field directly does not mark the views as changed, so the test sets the
        // flag that makes SaveViews rewrite the file.
        views.m_bViewsChanged = true;
        views.SaveViews();
    }
    const std::string saved = User();
    // SortType now stands before Order0, the reverse of the original text, and no Name0 follows
    // because the caption equals the catalogue's.
    EXPECT_NE(saved.find("[Field1]\r\nSortType=3\r\nOrder0=1\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[Field2]\r\nOrder0=2\r\nName0=Customer\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("InlineFilterType0=44"), std::string::npos);
    EXPECT_EQ(saved.find("InlineFilterType0=10"), std::string::npos);  // an operator that needs a value, without
    EXPECT_NE(saved.find("InlineFilterType0=17"), std::string::npos);
    EXPECT_NE(saved.find("IncAll1=1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Version=1\r\n"), std::string::npos);
    // The file used while saving must not be left behind.
    EXPECT_FALSE(fs::exists(Path(TVLO_USER_FIELDS_NEW).GetString()));
    // The width goes to the registry under the field's ID; 80 came from the catalogue.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_SECTION_ID_WIDTHS, "1", 0), 80);

    COrderViews reloaded;
    reloaded.LoadViews(current);
    EXPECT_EQ(reloaded.m_arrFields[1]->m_sCaption[0], "Customer");
    EXPECT_EQ(reloaded.m_arrFields[0]->m_nSortType, 3);
    EXPECT_EQ(reloaded.m_list.m_views[0].GetOption("IncAll"), "1");
}

// Column colours belong to their view and column: read whatever the case of the key, -1 and keys beyond the
// views or the 200 columns are no colours, a key of another form is kept as it was, and the writer writes only the
// colours set.
TEST_F(OrderViewsTest, ColumnColoursLoadAndSaveWithTheirView) {
    // Colour keys read [view][column], both counted from 1. In memory the views count from 0,
    // while the map keeps the column number as its key.
    WriteUser(
        "[Views]\r\nNumViews=2\r\nViewName1=A\r\nViewName2=B\r\n"
        "ColumncolourText[1][3]=255\r\ncolumncolourback[2][1]=16764108\r\nColumncolourBack[1][3]=-1\r\n"
        "ColumncolourBack[3][1]=65280\r\nColumncolourBack[1][201]=65280\r\nColumncolourBack[1][0]=65280\r\n"
        "ColumncolourBack[1][2]x=65280\r\n[Field1]\r\nOrder0=1\r\n");
    int current = 0;
    {
        COrderViews views;
        views.LoadViews(current);
        ASSERT_EQ(views.m_list.m_views.size(), 2u);
        const auto& a = views.m_list.m_views[0].columnColours;
        const auto& b = views.m_list.m_views[1].columnColours;
        // Column 3 is the only entry: its text colour is 255 and its back colour -1. Columns 0 and
        // 201 and the key ending in x add none.
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a.at(3).text, 255);
        EXPECT_EQ(a.at(3).back, -1);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b.at(1).back, 16764108);
        EXPECT_EQ(b.at(1).text, -1);
        // The pair is text, then back. Text 0 is a real colour and must be written, as only -1
        // means none, and 200 is the last column allowed.
        views.m_list.m_views[0].columnColours[200] = {0, 8421504};
        views.m_bViewsChanged = true;
        views.SaveViews();
    }
    const std::string saved = User();
    // The key read in lower case is written back in the writer's own spelling.
    for (const char* line : {"ColumncolourText[1][3]=255\r\n", "ColumncolourBack[2][1]=16764108\r\n",
                             "ColumncolourText[1][200]=0\r\n", "ColumncolourBack[1][200]=8421504\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
    EXPECT_EQ(saved.find("=-1"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("[3][1]"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("[1][201]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ColumncolourBack[1][2]x=65280"), std::string::npos) << "another key, kept as it was";
    COrderViews reloaded;
    reloaded.LoadViews(current);
    EXPECT_EQ(reloaded.m_list.m_views[0].columnColours.size(), 2u);
    EXPECT_EQ(reloaded.m_list.m_views[0].columnColours.at(200).back, 8421504);
    EXPECT_EQ(reloaded.m_list.m_views[1].columnColours.at(1).back, 16764108);
}

TEST_F(OrderViewsTest, AtMostTwoHundredViewsLoadAndTheRestIsReported) {
    std::string text = "[Views]\r\nNumViews=201\r\n";
    for (int v = 1; v <= 201; ++v) text += "ViewName" + std::to_string(v) + "=View " + std::to_string(v) + "\r\n";
    // Order199 belongs to the last view that loads, Order200 to the one that is cut off.
    text += "[Field1]\r\nOrder199=1\r\nOrder200=1\r\n";
    WriteUser(text);
    int current = 250;
    COrderViews views;
    views.LoadViews(current);
    EXPECT_EQ(views.GetViewCount(), 200);
    // The count from the file is kept beside the 200 loaded views, so that the message can name
    // 201.
    EXPECT_EQ(views.m_nViewsNamed, 201);
    EXPECT_EQ(views.m_list.m_views[199].strName, "View 200");
    // An index past the end goes to the last view here: 250 becomes 199.
    EXPECT_EQ(current, 199);
    EXPECT_EQ(views.m_arrFields[0]->m_nOrder[199], 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("201 views"), -1);
}

TEST_F(OrderViewsTest, ColumnOrderProblemsAreReportedOnceAndCanRestoreTheSavedViews) {
    WriteUser("[Views]\r\nNumViews=1\r\nViewName1=Saved\r\n", TVLO_USER_FIELDS_BACKUP);
    // Fields 2 and 3 both claim position 2 in the only view.
    WriteUser(
        "[Views]\r\nNumViews=1\r\nViewName1=A\r\n[Field1]\r\nOrder0=1\r\n[Field2]\r\nOrder0=2\r\n"
        "[Field3]\r\nOrder0=2\r\n");
    int current = 0;
    COrderViews views;
    views.LoadViews(current);
    // Loading runs the column order check itself: one box names the problem, the next offers the
    // saved views.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "There are at least 2 items with an Order number of 2");
    EXPECT_NE(boxes[1].Find("previously saved views"), -1);
    EXPECT_FALSE(views.m_bRestoredSavedViews);  // answered No

    boxes.clear();
    answer = IDYES;
    views.m_arrFields[2]->m_nOrder[0] = 0;  // fills the last slot: fine
    EXPECT_FALSE(CheckViewColumnOrder(views, 0));
    EXPECT_TRUE(boxes.empty());
    views.m_arrFields[0]->m_nOrder[0] = 3;  // the last slot is taken before the field without one comes
    views.m_arrFields[1]->m_nOrder[0] = 9;  // and a gap
    // True means a problem was found. The positions are now 3, 9 and none, yet only one problem is
    // named before the question.
    EXPECT_TRUE(CheckViewColumnOrder(views, 0));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "There is a gap in the allocated IDs 9");
    // Yes puts the backup's text into the user file.
    EXPECT_NE(User().find("ViewName1=Saved"), std::string::npos);
}

// The child (in the parent's program folder) saves changed views over and
// over until it is killed.
TEST(OrderViewsKillChild, Save) {
    // The loop below has no end, so an ordinary run of the tests has to skip this one.
    SKIP_UNLESS_CHILD();
    int current = 0;
    COrderViews views;
    views.LoadViews(current);
    for (long round = 0;; ++round) {
        // The round number in each caption makes successive saves differ, and filling every field
        // in every view makes a save long enough to be interrupted.
        for (int i = 0; i < views.m_arrFields.GetSize(); ++i)
            for (int v = 0; v < views.GetViewCount(); ++v)
                views.m_arrFields[i]->m_sCaption[v].Format("Caption %ld of a long enough text to take time", round);
        views.m_bViewsChanged = true;
        views.SaveViews();
    }
}

TEST_F(OrderViewsTest, SaveKilledHalfWayLeavesAWholeFile) {
    // The shipped catalogue with 200 views: each save writes about a megabyte.
    WriteWholeFile(Path(TVLO_ORDER_FIELDS_FILE), ReadWholeFile(GetResourceFolder() + TVLO_ORDER_FIELDS_FILE));
    std::string text = "[Views]\r\nNumViews=200\r\n";
    for (int v = 1; v <= 200; ++v) text += "ViewName" + std::to_string(v) + "=V\r\n";
    text += "[Field1]\r\nOrder0=1\r\n";
    // Written once only: each later attempt starts from the file the killed child before it left.
    WriteUser(text);
    bool rewritten = false;
    // Kills at five moments, and on until one save has landed (a slow machine
    // may not finish the first within the early ones).
    for (int attempt = 0; attempt < 5 || (!rewritten && attempt < 12); ++attempt) {
        HANDLE child = StartChild("OrderViewsKillChild.Save", "save", CString(), "mainwindow_tests");
        // The first five waits run from 700 to 1392 ms. From attempt 5 a second more is added each
        // time: 700 + 865 + 1000 = 2565 ms.
        Sleep(700 + 173 * attempt + (attempt >= 5 ? 1000 * (attempt - 4) : 0));
        // The child gets no chance to finish or tidy up, so the file is read as a sudden end
        // leaves it.
        TerminateProcess(child, 9);
        FinishChild(child);
        const std::string user = User();
        ASSERT_GE(user.size(), text.size() / 2) << attempt;
        // The old file, or a new one whole: the view list ends it.
        const auto endsWith = [&user](const std::string& end) {
            return user.size() >= end.size() && user.compare(user.size() - end.size(), end.size(), end) == 0;
        };
        // The starting text ends with Order0=1, so a file that matches neither ending nor that
        // text was cut short.
        EXPECT_TRUE(user == text || endsWith("ViewName200=V\r\n") || endsWith("ViewStoreFilter200=\r\n"))
            << attempt << ": " << user.substr(user.size() > 80 ? user.size() - 80 : 0);
        rewritten = rewritten || user != text;
        EXPECT_NE(user.find("[Views]\r\nNumViews=200\r\n"), std::string::npos) << attempt;
    }
    // If each kill came before the first save had landed, the untouched file would pass the checks
    // above and prove nothing.
    EXPECT_TRUE(rewritten);
}

// The shipped catalogue and views load without a message, every view's
// columns in order, and every column is one the site database has.
class ShippedViewsTest : public SiteEngineTest {};

TEST_P(ShippedViewsTest, LoadCleanlyAndQueryOnTheSite) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    int current = 0;
    COrderViews views;
    ASSERT_EQ(views.LoadViews(current), 168);
    ASSERT_EQ(views.GetViewCount(), 4);
    // The text after the check is evaluated only when it fails, so boxes[0] is not read while the
    // list is empty.
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
    const char* names[] = {"Default View", "Order Detail", "Invoice Address", "Delivery Address"};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(views.m_list.m_views[v].strName, names[v]);
        EXPECT_FALSE(CheckViewColumnOrder(views, v));
        EXPECT_GE(CountShownColumns(views, v), 9);
    }
    EXPECT_TRUE(boxes.empty());
    // Indexes 68 to 117 are fifty fields of class 11; 118 to 167 are the fifty TCustomValues
    // columns, C1 to C50.
    for (int i = 68; i < 118; ++i) EXPECT_EQ(views.m_arrFields[i]->m_nClass, 11);
    EXPECT_EQ(views.m_arrFields[118]->m_sFieldSQL, "TCustomValues.C1");
    EXPECT_EQ(views.m_arrFields[167]->m_sFieldSQL, "TCustomValues.C50");
    // A view of every field: a line view on the site.
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) views.m_arrFields[i]->m_nOrder[1] = i + 1;
    // The positions were set directly, so the class flags are worked out again for view 1 before
    // the SQL is built from it.
    views.UpdateClassFlags(1);
    ASSERT_FALSE(CheckViewColumnOrder(views, 1));
    COrderListQueryInput in;
    in.statusItemData = 0;
    in.sortValue = 5;
    COrderListSql out;
    ASSERT_TRUE(BuildOrderListSql(views, 1, in, out));
    CDatabaseConnection conn;
    // One customer, one order and one line, joined by the number 1, should give exactly one row.
    ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sName) VALUES (1, 'Ann')"));
    ASSERT_TRUE(
        conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, nState) VALUES (1, 1, 1, 0)"));
    ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU) VALUES (1, 1, 'A')"));
    CStringArray ids;
    // Running the statement is the real check: a catalogue column that the database lacks makes
    // the query fail.
    ASSERT_TRUE(conn.QueryStringList(out.sql + " ORDER BY " + out.sortColumn, ids)) << out.sql.GetString();
    EXPECT_EQ(ids.GetSize(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShippedViewsTest, ALL_ENGINES, EngineName);

}  // namespace
