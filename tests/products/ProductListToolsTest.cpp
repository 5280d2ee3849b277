// The product list's tools without a window: the choice of fields shown (ids
// out of range dropped, the user file written through ".bak" and ".new" and
// replaced by rename) and the right-click menu's totals texts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "platform/File.h"
#include "products/ProductFieldChoice.h"
#include "products/ProductListTotals.h"

namespace {

class ProductListToolsTest : public ProgramStateTest {
protected:
    void Write(const char* name, const char* text) { WriteWholeFile(GetProgramFilePath(name), text); }
    std::string Read(const char* name) { return ReadWholeFile(GetProgramFilePath(name)); }
    bool Exists(const char* name) { return PathFileExists(GetProgramFilePath(name)) != FALSE; }
    void WriteFourFields() {
        Write(PRODUCT_FIELDS_FILE,
              "[Field1]\r\nName=SKU\r\nIDMap=1\r\n[Field2]\r\nName=Title\r\nIDMap=2\r\n[Field3]\r\nName=Price\r\nIDMap="
              "4\r\n[Field4]\r\nName=Stock\r\nIDMap=9\r\n[Field6]\r\nName=Past a gap\r\nIDMap=3\r\n");
    }
};

TEST_F(ProductListToolsTest, OutOfRangeIdsAreDroppedAndAMissingUserFileSelectsNothing) {
    WriteFourFields();
    std::vector<long> none;
    ProductFieldChoice missing = ReadProductFieldChoice();
    EXPECT_EQ(missing.names.size(), 4u);
    EXPECT_EQ(missing.available, (std::vector<long>{1, 2, 3, 4}));
    EXPECT_EQ(missing.selected, none);
    // 0, 5 and 6 lie outside the four fields; the list stops at its gap.
    Write(PRODUCT_USER_FIELDS_FILE,
          "[Field1]\r\nID=3\r\n[Field2]\r\nID=0\r\n[Field3]\r\nID=1\r\n[Field4]\r\nID=5\r\n[Field5]\r\nID=6\r\n"
          "[Field7]\r\nID=2\r\n");
    ProductFieldChoice choice = ReadProductFieldChoice();
    EXPECT_EQ(choice.selected, (std::vector<long>{3, 1}));
    EXPECT_EQ(choice.available, (std::vector<long>{2, 4}));
    EXPECT_STREQ(choice.names[2], "Price");
}

TEST_F(ProductListToolsTest, WritingKeepsABackupAndTheNewFileAndReplacesTheListWhole) {
    WriteFourFields();
    // No list yet: no backup.
    ASSERT_TRUE(WriteProductUserFields({4, 2}));
    EXPECT_FALSE(Exists(PRODUCT_USER_FIELDS_BACKUP));
    EXPECT_EQ(ReadProductFieldChoice().selected, (std::vector<long>{4, 2}));
    const std::string first = Read(PRODUCT_USER_FIELDS_FILE);
    EXPECT_EQ(Read(PRODUCT_USER_FIELDS_NEW), first);
    // A second write backs the first list up; a stale ".new" is not merged into the new one.
    Write(PRODUCT_USER_FIELDS_NEW, "[Field9]\r\nID=3\r\n");
    ASSERT_TRUE(WriteProductUserFields({1}));
    EXPECT_EQ(Read(PRODUCT_USER_FIELDS_BACKUP), first);
    EXPECT_EQ(ReadProductFieldChoice().selected, (std::vector<long>{1}));
    EXPECT_EQ(Read(PRODUCT_USER_FIELDS_NEW).find("Field9"), std::string::npos);
    EXPECT_FALSE(Exists(PRODUCT_USER_FIELDS_FILE ".tmp"));
    // Nothing chosen: an empty list, not the old one.
    ASSERT_TRUE(WriteProductUserFields({}));
    EXPECT_TRUE(ReadProductFieldChoice().selected.empty());
}

TEST_F(ProductListToolsTest, AFailedWriteLeavesTheOldListWhole) {
    WriteFourFields();
    Write(PRODUCT_USER_FIELDS_FILE, "[Field1]\r\nID=2\r\n");
    // The new file cannot be made where a folder of its name stands.
    ASSERT_TRUE(CreateDirectory(GetProgramFilePath(PRODUCT_USER_FIELDS_NEW)));
    EXPECT_FALSE(WriteProductUserFields({1, 3}));
    EXPECT_EQ(Read(PRODUCT_USER_FIELDS_FILE), "[Field1]\r\nID=2\r\n");
    RemoveDirectory(GetProgramFilePath(PRODUCT_USER_FIELDS_NEW));
}

TEST_F(ProductListToolsTest, TotalsTextsFollowTheMenusFormats) {
    const CString pound = "\xC2\xA3";
    EXPECT_DOUBLE_EQ(ProductCellNumber(pound + "1.50", pound), 1.5);
    EXPECT_DOUBLE_EQ(ProductCellNumber("", pound), 0);
    EXPECT_DOUBLE_EQ(ProductCellNumber("n/a", ""), 0);
    EXPECT_DOUBLE_EQ(ProductCellNumber("$2.25", ""), 2.25);
    EXPECT_STREQ(ProductCellSymbol(pound + "1.50", ""), pound);
    EXPECT_STREQ(ProductCellSymbol("-3", pound), "");
    struct Case {
        double total, ticked;
        long count;
        const char *totalLine, *tickedLine, *averageLine;
    };
    const Case cases[] = {
        {4.0, 0, 0,
         "Total of 'Price' = \xC2\xA3"
         "4",
         "", ""},
        {4.5, 10, 2,
         "Total of 'Price' = \xC2\xA3"
         "4.50",
         "2 checked orders total is \xC2\xA3"
         "10",
         "2 checked orders average is \xC2\xA3"
         "5"},
        {0, 3, 2, "",
         "2 checked orders total is \xC2\xA3"
         "3",
         "2 checked orders average is \xC2\xA3"
         "1.5"},
        {0, 10, 1, "",
         "1 checked order total is \xC2\xA3"
         "10",
         "1 checked order average is \xC2\xA3"
         "10"},
        {0, 10, 3, "",
         "3 checked orders total is \xC2\xA3"
         "10",
         "3 checked orders average is \xC2\xA3"
         "3.3333"},
        {0, 0, 2, "", "", ""},
    };
    for (const Case& c : cases) {
        const ProductTotalsLines lines = ProductTotalsMenuLines("Price", c.total, c.ticked, c.count, pound, false);
        EXPECT_STREQ(lines.total, c.totalLine) << c.total;
        EXPECT_STREQ(lines.tickedTotal, c.tickedLine) << c.ticked;
        EXPECT_STREQ(lines.tickedAverage, c.averageLine) << c.ticked;
    }
    // Cells of 1.50 and 2.50 show their sum as money.
    EXPECT_STREQ(ProductTotalsMenuLines("Price", 1.5 + 2.5, 0, 0, pound, true).total,
                 "Total of 'Price' = \xC2\xA3"
                 "4.00");
    EXPECT_STREQ(FormatProductTotal(1.5 + 2.5, ""), "4");
    EXPECT_STREQ(FormatProductTotal(-12.345, ""), "-12.35");
    EXPECT_TRUE(IsProductTotalsKind(10) && IsProductTotalsKind(15) && !IsProductTotalsKind(1));
}

}  // namespace
