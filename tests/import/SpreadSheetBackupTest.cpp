// Spreadsheet files turned into comma-separated text, and native order files
// read from a spreadsheet.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "XlsFixture.h"
#include "core/FileHelpers.h"
#include "core/SpreadSheetBackup.h"
#include "import/NativeOrderFileReader.h"

namespace {
class SpreadSheetBackupTest : public ProgramStateTest {};

// T makes a text cell and N a number cell; the last member tells which of the other two counts.
// The quantity 2 is thus stored as a number, as a real spreadsheet would have it.
XlsCell T(const char* text) { return XlsCell{text, 0, false}; }
XlsCell N(double value) { return XlsCell{"", value, true}; }

// Covers the values that are hard to carry over: accents, a comma, quotes, a line break within a
// cell, and whole and broken numbers.
TEST_F(SpreadSheetBackupTest, ConvertsTheSheetToCommaSeparatedText) {
    const CString path = Home() + "my orders.xls";
    WriteWholeFile(path, BuildXlsWorkbook({{T("Order ID"), T("Item title"), T("Item quantity"), T("Item price")},
                                           {T("A1"),
                                            T("Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
                                              "e, \"large\""),
                                            N(2), N(3.5)},
                                           {T("A1"), T("Two\nlines"), N(1), N(12)}}));
    CSpreadSheetBackup sheet(path, CString(), false);
    ASSERT_TRUE(sheet.Convert(","));
    // The converted file goes beside the workbook under the same name with another ending. In it,
    // numbers are written without needless decimals (2, 3.5, 12), and a line break in a cell stays
    // a bare \n inside the quotes, while rows end in \r\n.
    EXPECT_EQ(sheet.GetConvertedFile(), Home() + "my orders.csv");
    // Every value quoted, a quote inside one doubled.
    EXPECT_EQ(ReadWholeFile(sheet.GetConvertedFile()),
              "\"Order ID\",\"Item title\",\"Item quantity\",\"Item price\"\r\n"
              "\"A1\",\"Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
              "e, \"\"large\"\"\",\"2\",\"3.5\"\r\n"
              "\"A1\",\"Two\nlines\",\"1\",\"12\"\r\n");
}

// The content would be good comma-separated text, but under the ending .xls it is not taken as
// such. Convert gives false and names no file, and the order reader refuses to open it too.
TEST_F(SpreadSheetBackupTest, AFileThatIsNoSpreadsheetConvertsNothing) {
    const CString path = Home() + "broken.xls";
    WriteWholeFile(path, "Order ID,Item title\r\n1,Pen\r\n");
    CSpreadSheetBackup sheet(path, CString(), false);
    EXPECT_FALSE(sheet.Convert(","));
    EXPECT_TRUE(sheet.GetConvertedFile().IsEmpty());
    NativeReadOptions options;
    CNativeOrderFileReader reader(options);
    EXPECT_FALSE(reader.Open(path));
}

// Reads two orders out of three rows: rows with the same order ID belong together.
TEST_F(SpreadSheetBackupTest, NativeOrdersAreReadFromASpreadsheet) {
    const CString path = Home() + "shop export.xls";
    WriteWholeFile(path, BuildXlsWorkbook({{T("Order ID"), T("Invoice Customer"), T("Item title")},
                                           {T("7"), T("Hans M\xC3\xBCller"), T("Pen")},
                                           {T("7"), T(""), T("Ink")},
                                           {T("8"), T("Zo\xC3\xAB"), T("Pad")}}));
    NativeReadOptions options;
    CNativeOrderFileReader reader(options);
    ASSERT_TRUE(reader.Open(path));
    NativeOrder order;
    ASSERT_TRUE(reader.ReadOrder(order));
    // The second row of order 7 has an empty customer, and the order keeps the name from its first
    // row.
    EXPECT_EQ(order.Value(FindNativeColumn("Invoice Customer", 0)), "Hans M\xC3\xBCller");
    ASSERT_EQ(order.items.size(), 2u);
    // Items count from 0, so this is the order's second row.
    EXPECT_EQ(order.ItemValue(1, kColItemTitle), "Ink");
    // The same order object is filled again, so its values now have to be those of order 8.
    ASSERT_TRUE(reader.ReadOrder(order));
    EXPECT_EQ(order.strOrderId, "8");
    // False after the last order is the normal end of the file.
    EXPECT_FALSE(reader.ReadOrder(order));
    // The reader is closed before the folder is searched for its working files.
    reader.Close();
    // The original stays where it was, the working files are gone.
    EXPECT_TRUE(PathFileExists(path));
    CStringArray folders;
    ListFolder(Home(), folders, true, false, false);
    for (int i = 0; i < folders.GetSize(); ++i) EXPECT_NE(folders[i].Left(4), "_dwd");
}
}  // namespace
