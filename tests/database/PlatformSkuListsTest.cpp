// The per-platform SKU lists and the removal of a SKU from a stored list.
#include <gtest/gtest.h>

#include "HelperSite.h"
#include "database/BoundQuery.h"
#include "database/PlatformSkuLists.h"
#include "platform/Utf8.h"

namespace {

// Keeps SKU lists in memory, one for each platform number, with each SKU in square brackets, and
// takes single SKUs out of such lists when they are stored in a product row. The first tests add,
// read and clear the lists without a database. The later one runs on each engine and reads the
// product row back to see what was stored.
class PlatformSkuListsTest : public ProgramStateTest {};

TEST_F(PlatformSkuListsTest, SkusAreAddedOnceToTheirPlatformsList) {
    EXPECT_EQ(AddToPlatformSkuList("A", 0), 0);
    EXPECT_EQ(AddToPlatformSkuList("B", 0), 0);
    EXPECT_EQ(AddToPlatformSkuList("A", 0), 0);
    EXPECT_EQ(AddToPlatformSkuList("AB", 0), 0);
    EXPECT_STREQ(GetPlatformSkuList(0), "[A][B][AB]");
    // Above 12 counts as 6; a negative platform or an empty SKU changes nothing.
    EXPECT_EQ(AddToPlatformSkuList("X", 40), 0);
    // The call before gave 0, the result for an accepted SKU, a repeated one included. A refused
    // call gives the platform number instead, after the limit: 20 comes back as 6.
    EXPECT_STREQ(GetPlatformSkuList(6), "[X]");
    EXPECT_EQ(AddToPlatformSkuList("Y", -1), -1);
    EXPECT_EQ(AddToPlatformSkuList("", 3), 3);
    EXPECT_EQ(AddToPlatformSkuList("", 20), 6);
    EXPECT_STREQ(GetPlatformSkuList(3), "");
    // Reading does not apply the limit: 13 gives an empty list, not that of platform 6.
    EXPECT_STREQ(GetPlatformSkuList(13), "");
    EXPECT_STREQ(GetPlatformSkuList(-1), "");
    ClearPlatformSkuLists();
    EXPECT_STREQ(GetPlatformSkuList(0), "");
}

TEST_F(PlatformSkuListsTest, AListIsCutToWholeCharacters) {
    CString sku;
    // Each character takes two bytes, so a cut counted in bytes could split one.
    for (int i = 0; i < 300; ++i) sku += "\xC3\xA9";
    AddToPlatformSkuList(sku, 1);
    AddToPlatformSkuList("second", 1);
    CString list = GetPlatformSkuList(1);
    EXPECT_EQ(Utf8CharCount(list.str()), 254u);
    EXPECT_TRUE(IsValidUtf8(list.str()));
}

using RemoveFromProductListTest = HelperSiteTest;

TEST_P(RemoveFromProductListTest, TheWholeItemGoesAndTheListIsStoredAsText) {
    SKIP_HELPER_SITE();
    const CString hostile = "'; DROP TABLE TOrder; --";
    Exec("INSERT INTO TProductMain (nID, sEbay, sXCart) VALUES (1, 'old', 'old')");
    const struct {
        const char* column;
        CString list, item;
        const char* ebay;
    } cases[] = {
        {"sEbay", "[XAB][AB][B]", "AB", "[XAB][B]"},
        {"SEBAY", "[A][" + hostile + "]", hostile, "[A]"},
        {"sEbay", "plain", "plain", ""},
        {"sEbay", "[A][B]", "C", ""},          // not there: nothing is stored
        {"sEbay", "", "A", ""},                // an empty list: nothing is stored
        {"sSKU = 'x' --", "[A][B]", "A", ""},  // not a list column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column + CString(" ") + c.list);
        // With old in the column, a stored empty list can be told from nothing stored.
        Exec("UPDATE TProductMain SET sEbay = 'old'");
        // False comes back in each of these cases, stored or not, so only the row shows the
        // outcome.
        EXPECT_FALSE(RemoveFromProductList(*conn, c.column, c.list, c.item, 1));
        CString expected = *c.ebay || c.list == "plain" ? CString(c.ebay) : CString("old");
        EXPECT_STREQ(Rows("SELECT sEbay, sXCart FROM TProductMain"), expected + "|old;");
    }
    EXPECT_STREQ(Rows("SELECT count(*) FROM TOrder"), "0;");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, RemoveFromProductListTest, ALL_ENGINES,
                         EngineName);

}  // namespace
