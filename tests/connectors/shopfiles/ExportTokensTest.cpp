// Export file names, texts, separators, line numbers and unique values.
#include <gtest/gtest.h>

#include "connectors/shopfiles/ExportTokens.h"

namespace {

// Checks the helpers that turn placeholders and counters into export text, comparing each result
// with a literal string. One values object is filled step by step, so later expectations depend on
// the fields and flags set before them. The number helpers instead carry their state in a counter
// or flag owned by the caller.
TEST(ExportTokens, FileNameTokens) {
    CExportTokenValues values;
    values.now = CTime(2025, 3, 3, 14, 5, 9);
    values.site = "Main";
    values.numExported = 7;
    EXPECT_EQ(ReplaceExportNameTokens("C:\\Out\\orders_[%DATE%]_[%MULT%].csv", values), "C:\\Out\\orders_2025-03-03_PM.csv");
    EXPECT_EQ(ReplaceExportNameTokens("/o/[%TIME%]-[%NUM_EXPORTED%]-[%SITE%][%SINGLE_ORDER%].txt", values),
              "/o/2025-03-03-14-05-09-7-Main.txt");
    // Tokens without their values stay.
    EXPECT_EQ(ReplaceExportNameTokens("[%ORD_NUM%]_[%BATCH_NUMBER%]", values), "[%ORD_NUM%]_[%BATCH_NUMBER%]");
    values.hasOrderNumber = values.hasBatchNumber = true;
    values.batchNumber = 12;
    // Values are cleaned before they go in, one underscore per character: "../x" becomes "___x".
    // The slashes and the space of the template itself stay, so a value cannot add a folder level.
    values.orderNumber = "../x";
    EXPECT_EQ(ReplaceExportNameTokens("/o/a b/[%ORD_NUM%]_[%BATCH_NUMBER%].csv", values), "/o/a b/___x_12.csv");
    values.orderNumber = "A:1\\2\n";
    values.site = "s/../t";
    EXPECT_EQ(ReplaceExportNameTokens("[%ORD_NUM%][%SITE%]", values), "A_1_2_s____t");
    // The hours sit on both sides of each change: 10 is still AM, 11 and 12 are MID, and 13 starts
    // PM.
    struct Hour {
        int hour;
        const char* part;
    } hours[] = {{0, "AM"}, {10, "AM"}, {11, "MID"}, {12, "MID"}, {13, "PM"}, {23, "PM"}};
    for (const Hour& h : hours) EXPECT_EQ(ExportDayPart(h.hour), h.part) << h.hour;
}

TEST(ExportTokens, TextsAndSeparators) {
    CExportTokenValues values;
    values.now = CTime(2025, 12, 31, 9, 0, 0);
    values.fileName = "/tmp/a b.csv";
    values.site = "Shop";
    values.numExported = 3;
    EXPECT_EQ(ReplaceExportTextTokens("H[%NEW_LINE%][%FILENAME%][%TAB%][%NUM_EXPORTED%] [%DATE%] [%MULT%] [%SITE%]",
                                      values),
              "H\r\n/tmp/a b.csv\t3 2025-12-31 AM Shop");
    EXPECT_EQ(ExportSeparatorText("\\t"), "\t");
    EXPECT_EQ(ExportSeparatorText("%NEW_LINE%"), "\r\n");
    EXPECT_EQ(ExportSeparatorText(";"), ";");
}

TEST(ExportTokens, LineNumbersAndUniqueValues) {
    // The counter moves once per text, not once per placeholder: 4 becomes 5 and both marks show
    // 5. A text without the mark leaves it at 5.
    long counter = 4;
    EXPECT_EQ(ReplaceLineNumber("<n>#LINE#/#LINE#</n>", counter), "<n>5/5</n>");
    EXPECT_EQ(ReplaceLineNumber("plain", counter), "plain");
    EXPECT_EQ(counter, 5);
    bool used = false;
    EXPECT_EQ(ReplaceInvoiceNumberToken("no token", "INV1", used), "no token");
    EXPECT_FALSE(used);
    EXPECT_EQ(ReplaceInvoiceNumberToken("%INV_NUM%-%INV_NUM%", "INV000009", used), "INV000009-INV000009");
    EXPECT_TRUE(used);
    // The trailing digits are raised and keep their zero padding, growing only when they overflow:
    // 000009 gives 000010, but 9 gives 10. Without digits, a 1 is appended.
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {{"INV000001", "INV000002"}, {"INV000009", "INV000010"}, {"A9", "A10"}, {"X", "X1"}, {"", "1"},
                 {"99", "100"}};
    for (const Case& c : cases) EXPECT_EQ(NextInvoiceValue(c.from), c.to) << c.from;
}

}  // namespace
