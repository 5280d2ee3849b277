// The order document engine's companions: the row and separator pair, decimal
// values with a prefix, and the label image names.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "printing/OrderDocumentParts.h"
#include "printing/OrderRecord.h"

namespace {

// Adds nothing to its base; the last test uses the Home() folder that the base provides.
class OrderDocumentPartsTest : public ProgramStateTest {};

TEST_F(OrderDocumentPartsTest, TheRowAndItsSeparatorBothGetTheLinesTokens) {
    COrderRecord r;
    r.ITEM_SKU.Add("MUG-1");
    r.ITEM_SKU.Add("<TEA>");
    r.ITEM_QTY.Add("2");
    r.ITEM_QTY.Add("1");
    CString row = "<td>[%ITEM_SKU%]</td>", separator = "<!-- after [%ITEM_SKU%] x[%ITEM_QTY%] -->";
    // The line index counts from 0, so 1 picks the second line, <TEA> with quantity 1. Both texts
    // are changed in place, and the SKU is escaped in the separator too, although it stands inside
    // an HTML comment there.
    FillOrderLinePair(row, r, 1, true, "<b>[%%]</b>", true, "&nbsp;", 0, 0, false, separator);
    EXPECT_EQ(row, "<td>&lt;TEA&gt;</td>");
    EXPECT_EQ(separator, "<!-- after &lt;TEA&gt; x1 -->");
}

TEST_F(OrderDocumentPartsTest, DecimalValuesTakeTheirPrefixAsText) {
    struct Case {
        double value;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {0, "£", "£0.00"},
        {12.345, "€", "€12.35"},
        {-3.5, "", "-3.50"},
        // A format character in the prefix is only text.
        {1, "%s%n%d ", "%s%n%d 1.00"},
        {2.5, "100%", "100%2.50"},
    };
    // The value gets two decimals, so 12.345 gives 12.35, and the prefix is put before it
    // unchanged.
    for (const Case& c : cases) EXPECT_EQ(FormatDecimalValue(c.value, c.prefix), c.expected) << c.prefix;
}

TEST_F(OrderDocumentPartsTest, LabelImageNames) {
    EXPECT_EQ(MakeRLabelImageName(""), "");
    // The extension is replaced by "R.PNG", also in a path with backslashes, and the file doesn't
    // have to exist.
    EXPECT_EQ(MakeRLabelImageName("C:\\Labels\\L 1.pdf"), "C:\\Labels\\L 1R.PNG");
    CString folder = Home() + "label images";
    ASSERT_TRUE(MakeFolders(folder));
    CString label = folder + "/A 1.png";
    // This name, unlike the one above, is returned only when the image exists: empty now, and the
    // full path once the file has been written.
    EXPECT_EQ(MakeDOCRLabelImageName(label), "");
    WriteWholeFile(folder + "/A 1DOCR.PNG", "png");
    EXPECT_EQ(MakeDOCRLabelImageName(label), folder + "/A 1DOCR.PNG");
    EXPECT_EQ(MakeDOCRLabelImageName(""), "");
}

}  // namespace
