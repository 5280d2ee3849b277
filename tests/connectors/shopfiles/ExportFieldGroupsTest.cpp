// Field group names by code, and the group a field's text names.
#include <gtest/gtest.h>

#include "connectors/shopfiles/ExportFieldGroups.h"

namespace {

// Checks the lookup both ways: a code gives its group's name, or its number and Unknown for 16,
// and a field's text gives a code by the words in it, or 0 when none names a group.
TEST(ExportFieldGroupsTest, NamesAndTheGroupATextNames) {
    EXPECT_EQ(ExportFieldGroupName(3), "Delivery");
    EXPECT_EQ(ExportFieldGroupName(15), "Product");
    EXPECT_EQ(ExportFieldGroupName(16), "16 Unknown");
    struct Case {
        const char* text;
        long code;
    } cases[] = {
        {"OrderDetail: Qty", 10},     {"Delivery Name", 3},
        {"Original Order Totals", 1}, {"Misc", 0},
        {"Product: Bin", 15},         {"Custom Value : Entered 3", 12},
        {"Invoice Postcode", 2},      {"Order Line/Items Status", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseExportFieldGroup(c.text), c.code) << c.text;
}

}  // namespace
