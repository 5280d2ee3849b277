// The views file's views read as export view records and changed back,
// through the user file as the main window writes it.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "mainwindow/ExportViewList.h"

namespace {

// Takes a views file through the whole round trip: file to CViewList, list to records, edited
// records back into the same list. The list keeps the original keys, so those that the records
// don't carry survive the change. A second read from the list proves that what was written can be
// read again.
class ExportViewListTest : public ProgramStateTest {};

TEST_F(ExportViewListTest, RecordsFromTheFileAndChangesBackKeepingOtherKeys) {
    // The two views set different keys, so each also shows the defaults for what it lacks: view 2
    // has no separator and gets a comma.
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderUsrFields.ini"),
                   "[Views]\r\nNumViews=2\r\nVersion=1\r\nViewName1=One\r\nViewName2=Two\r\nIncAll2=1\r\n"
                   "ViewSortColumn2=4\r\nColumncolourText[2][12]=255\r\nSeparator1=;\r\n");
    CIniCache ini("QW_TarvelloOrderUsrFields.ini");
    CViewList list;
    ASSERT_TRUE(list.Load(ini));
    CExportViews views;
    ExportViewsFromList(list, views);
    ASSERT_EQ(views.views.size(), 2u);
    EXPECT_EQ(views.names[1], "Two");
    EXPECT_TRUE(views.views[1].IncAll);
    EXPECT_TRUE(views.views[1].ViewStoreFilter);
    EXPECT_EQ(views.views[1].Separator, ",");
    EXPECT_EQ(views.views[0].Separator, ";");
    // The file counts views and columns from 1 and the records from 0, so [2][12] becomes
    // views[1].colours[11]. The background has no key and stays at -1.
    EXPECT_EQ(views.views[1].colours[11].text, 255);
    EXPECT_EQ(views.views[1].colours[11].back, -1);

    // Spaces, brackets and a semicolon must be written as they are, without quoting or cutting.
    views.views[1].ExportFile = "/home/a b/x [1];2.csv";
    views.views[1].IncAll = false;
    views.views[0].InvoiceValue = "INV000003";
    // Must go into the list that was loaded: an empty one would have no Version or ViewSortColumn2
    // to keep.
    ExportViewsToList(views, list);
    const CString text = list.SectionText();
    EXPECT_NE(text.Find("ExportFile2=/home/a b/x [1];2.csv\r\n"), -1);
    // A key already in the file is rewritten with its new value, here from 1 to 0, and not
    // removed.
    EXPECT_NE(text.Find("IncAll2=0\r\n"), -1);
    EXPECT_NE(text.Find("InvoiceValue1=INV000003\r\n"), -1);
    EXPECT_NE(text.Find("Version=1\r\n"), -1);
    EXPECT_NE(text.Find("ViewSortColumn2=4\r\n"), -1);
    EXPECT_NE(text.Find("ColumncolourText[2][12]=255\r\n"), -1);
    EXPECT_EQ(text.Find("QuoteChar"), -1);  // still at its default: not added

    CExportViews again;
    ExportViewsFromList(list, again);
    EXPECT_EQ(again.views[1].ExportFile, views.views[1].ExportFile);
    EXPECT_EQ(again.views[0].InvoiceValue, "INV000003");
}

}  // namespace
