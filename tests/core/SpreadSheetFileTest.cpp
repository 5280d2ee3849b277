// Spreadsheet tables in workbooks and delimited text files: written whole,
// read back by FreeXL and by a second reader (python3-xlrd), backups, other
// worksheets kept, the rules of rows and headers and a failed Commit.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "ToolRunner.h"
#include "XlsSheetsText.h"
#include "core/SpreadSheetBackup.h"
#include "core/XlsWorkbookFile.h"
#include "platform/File.h"

namespace {
class SpreadSheetFileTest : public ProgramStateTest {
protected:
    static CStringArray Row(std::initializer_list<const char*> values) {
        CStringArray row;
        for (const char* v : values) row.Add(v);
        return row;
    }
    static CString Sheets(const CString& path) { return XlsSheetsText(path); }
};

const char kName[] =
    "Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
    "e";

TEST_F(SpreadSheetFileTest, ANewWorkbookHoldsTheSheetAsTextCellsForBothReaders) {
    const CString path = Home() + "export folder/orders 1.XLS";
    ASSERT_TRUE(CreateDirectory(Home() + "export folder"));
    CSpreadSheetBackup sheet(path, "Orders", true);
    EXPECT_TRUE(sheet.IsExcel());
    sheet.BeginTransaction();
    ASSERT_TRUE(sheet.AddHeaders(Row({"Order", "Name", "Note"}), false));
    const std::string longText(300, 'x');
    ASSERT_TRUE(sheet.AddRow(Row({"1001", kName, "a\",\"b 'q'"})));
    ASSERT_TRUE(sheet.AddRow(Row({"1002", longText.c_str()})));
    EXPECT_FALSE(PathFileExists(path)) << "nothing is written before the commit";
    ASSERT_TRUE(sheet.Commit()) << sheet.GetLastErrorText().GetString();
    // A value holding "," stays one cell; a text longer than its column is cut to 255 characters.
    EXPECT_STREQ(Sheets(path), CString("Orders:Order|Name|Note;1001|") + kName + "|a\",\"b 'q';1002|" +
                                   CString(std::string(255, 'x').c_str()) + "|;\n");
    const CString out = Home() + "xlrd.txt";
    const CString script = Home() + "read.py";
    WriteWholeFile(script,
                   "import sys, xlrd\n"
                   "book = xlrd.open_workbook(sys.argv[1])\n"
                   "with open(sys.argv[2], 'w', encoding='utf-8') as out:\n"
                   "    for s in book.sheets():\n"
                   "        out.write(s.name + ':' + ';'.join('|'.join(c.value for c in s.row(r)) for r in "
                   "range(s.nrows)) + '\\n')\n");
    ASSERT_EQ(RunTool(Args({"/usr/bin/python3", script, path, out}), Home() + "xlrd.log"), 0)
        << ReadWholeFile(Home() + "xlrd.log");
    EXPECT_EQ(ReadWholeFile(out), std::string("Orders:Order|Name|Note;1001|") + kName + "|a\",\"b 'q';1002|" +
                                      std::string(255, 'x') + "|\n");
}

TEST_F(SpreadSheetFileTest, BackupSheetOtherSheetsAndAFailedCommit) {
    const CString path = Home() + "orders.xls";
    {
        CSpreadSheetBackup first(path, "Products", false);
        ASSERT_TRUE(first.AddHeaders(Row({"SKU"}), false));
        ASSERT_TRUE(first.AddRow(Row({"MUG"})));
    }
    {
        CSpreadSheetBackup sheet(path, "Orders", true);
        sheet.BeginTransaction();
        ASSERT_TRUE(sheet.AddHeaders(Row({"Order", "Total"}), false));
        ASSERT_TRUE(sheet.AddRow(Row({"1", "12.50"})));
        ASSERT_TRUE(sheet.Commit());
    }
    // Over rows already there the backup worksheet gets a copy of them; a header there already is refused.
    CSpreadSheetBackup again(path, "Orders", true);
    EXPECT_TRUE(again.BackupMade());
    EXPECT_STREQ(Sheets(path),
                 "Products:SKU;MUG;\nOrders:Order|Total;1|12.50;\nCSpreadSheetBackup:Order|Total;1|12.50;\n");
    EXPECT_FALSE(again.AddHeaders(Row({"Total"}), false));
    EXPECT_STREQ(again.GetLastErrorText(), "XLS Export:Duplicate header row field:Total");
    EXPECT_FALSE(again.AddRow(Row({"2", "3", "4"})));
    EXPECT_STREQ(again.GetLastErrorText(),
                 "XLS Export:Number of columns to be added cannot be greater than the number of fields");
    // The backup worksheet is there already: no second one.
    CSpreadSheetBackup third(path, "Orders", true);
    EXPECT_FALSE(third.BackupMade());
    // A commit that cannot write keeps the old workbook and the rows.
    const std::string before = ReadWholeFile(path);
    third.BeginTransaction();
    const std::string wide(255, 'w');
    for (int i = 0; i < 14000; ++i) ASSERT_TRUE(third.AddRow(Row({"9", wide.c_str()})));
    EXPECT_FALSE(third.Commit());
    EXPECT_STREQ(third.GetLastErrorText(), "XLS Export:The workbook is too big to be written");
    EXPECT_TRUE(ReadWholeFile(path) == before);
    EXPECT_EQ(third.GetTotalRows(), 14002);
}

TEST_F(SpreadSheetFileTest, TextFilesTheirLinesBackupsAndPadding) {
    for (const char* name : {"list.xlsx", "list.csv", "list.txt"}) {
        CSpreadSheetBackup text(Home() + name, ",", false);
        EXPECT_FALSE(text.IsExcel()) << name;
    }
    const CString path = Home() + "list.csv";
    WriteWholeFile(path, "\"a\",\"b\"\r\n\"single\"\r\nplain,two,three\r\n");
    CSpreadSheetBackup text(path, ",", true);
    // The backup holds the rows read, each value quoted.
    EXPECT_EQ(ReadWholeFile(path + ".bak"), "\"a\",\"b\"\r\n\"single\"\r\n\"plain\",\"two\",\"three\"\r\n");
    EXPECT_EQ(text.GetTotalColumns(), 3);
    CStringArray values;
    ASSERT_TRUE(text.ReadRow(values, 2));
    ASSERT_EQ(values.GetSize(), 1);
    EXPECT_STREQ(values[0], "single");
    ASSERT_TRUE(text.ReadRow(values, 3));
    EXPECT_STREQ(values[2], "three");
    EXPECT_FALSE(text.ReadRow(values, 4));
    EXPECT_STREQ(text.GetLastErrorText(), "XLS Export:Desired row is greater than total number of rows in spreadsheet");
    // Row 5 of a table of 3: one empty row, then the row.
    ASSERT_TRUE(text.AddRow(Row({"x"}), 5));
    EXPECT_EQ(text.GetTotalRows(), 5);
    EXPECT_EQ(ReadWholeFile(path),
              "\"a\",\"b\"\r\n\"single\"\r\n\"plain\",\"two\",\"three\"\r\n\"\",\"\",\"\"\r\n\"x\"\r\n");
    // A header line alone counts as a sheet.
    WriteWholeFile(Home() + "head.csv", "\"h1\",\"h2\"\r\n");
    CSpreadSheetBackup head(Home() + "head.csv", ",", false);
    EXPECT_TRUE(head.SheetExists());
    EXPECT_EQ(head.GetTotalColumns(), 2);
}

TEST_F(SpreadSheetFileTest, ConvertWritesTheOtherKindOnlyIntoAnEmptyFile) {
    const CString path = Home() + "order.xls";
    {
        CSpreadSheetBackup sheet(path, "Orders", false);
        sheet.BeginTransaction();
        sheet.AddHeaders(Row({"Order ID", "Title"}), false);
        sheet.AddRow(Row({"7", "Mug \"big\""}));
        ASSERT_TRUE(sheet.Commit());
    }
    CSpreadSheetBackup sheet(path, "Orders", false);
    ASSERT_TRUE(sheet.Convert(","));
    EXPECT_EQ(sheet.GetConvertedFile(), Home() + "order.csv");
    EXPECT_EQ(ReadWholeFile(Home() + "order.csv"), "\"Order ID\",\"Title\"\r\n\"7\",\"Mug \"\"big\"\"\"\r\n");
    EXPECT_FALSE(sheet.Convert(","));
    // Text to a workbook: equal captions become numbers and the old header a row.
    WriteWholeFile(Home() + "pair.csv", "\"a\",\"a\"\r\n\"1\",\"2\"\r\n");
    CSpreadSheetBackup text(Home() + "pair.csv", ",", false);
    ASSERT_TRUE(text.Convert("Sheet1"));
    EXPECT_STREQ(Sheets(Home() + "pair.xls"), "Sheet1:1|2;a|a;1|2;\n");
}
}  // namespace
