// The included file of an order's e-mail: its placeholders filled from the
// order, and refused when the order's data would name another folder.
#include "email/OrderEmail.h"

#include <gtest/gtest.h>

#include <map>

#include "ProgramStateTest.h"

namespace {

// Fills path templates from a table of order numbers and compares each result with the expected
// path, where an empty result means the path was refused. A lambda stands in for the order's
// placeholder lookup.
class OrderEmailTest : public ProgramStateTest {};

TEST_F(OrderEmailTest, IncludedFilePathTakesNoFolderFromTheOrder) {
    const struct {
        const char* orderNumber;
        const char* path;
        const char* expected;
    } cases[] = {
        {"A-1001", "/srv/terms/[%ORD_NUM%].pdf", "/srv/terms/A-1001.pdf"},
        {"A-1001", " /srv/my terms/terms.pdf ", "/srv/my terms/terms.pdf"},
        {"Zoë's", "/srv/[%ORD_NUM%] [%UNKNOWN%].pdf", "/srv/Zoë's [%UNKNOWN%].pdf"},
        {"../../etc/passwd", "/srv/terms/[%ORD_NUM%]", ""},
        {"a/b", "/srv/terms/[%ORD_NUM%].pdf", ""},
        {"a\\b", "/srv/terms/[%ORD_NUM%].pdf", ""},
        {"..", "/srv/[%ORD_NUM%]/x.pdf", ""},
        {"A-1", "/srv/[%ORD_NUM", "/srv/[%ORD_NUM"},
    };
    for (const auto& c : cases) {
        const std::map<CString, CString> values = {{"[%ORD_NUM%]", c.orderNumber}};
        // A token missing from the map is handed back unchanged, so [%UNKNOWN%] stays in the third
        // path. The unclosed "[%ORD_NUM" of the last case must come out as it went in, too.
        const auto fill = [&](const CString& token) {
            auto it = values.find(token);
            return it == values.end() ? token : it->second;
        };
        EXPECT_EQ(CString(c.expected), FillIncludedFilePath(c.path, fill)) << c.path << " / " << c.orderNumber;
    }
}

}  // namespace
