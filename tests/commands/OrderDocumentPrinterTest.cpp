// Label sheet placeholders: the next label's become ordinary, unused ones go.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "commands/OrderDocumentPrinter.h"

namespace {

TEST(OrderDocumentPrinterTest, LabelPlaceholdersOfASheet) {
    CString sheet = "[%ORD_NUM#1#%] [%DEL_ADD#2#%] [%ORD_NUM#12#%]";
    COrderDocumentPrinter::NextLabelOnSheet(sheet, 2);
    EXPECT_EQ(sheet, "[%ORD_NUM#1#%] [%DEL_ADD%] [%ORD_NUM#12#%]");
    struct Case {
        const char* sheet;
        const char* stripped;
    } cases[] = {
        {"<td>[%ORD_NUM#3#%]</td><td>[%DEL_ADD#3#%]</td>", "<td></td><td></td>"},
        {"[%ORD_NUM%] [%A#2#%]", "[%ORD_NUM%] "},
        // An end without "[%" before it stays, and the search still ends.
        {"x#%] y [%B#4#%]", "x#%] y "},
        {"#%]#%]", "#%]#%]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CString text = c.sheet;
        COrderDocumentPrinter::StripUnusedLabels(text);
        EXPECT_EQ(text, c.stripped) << c.sheet;
    }
}

}  // namespace
