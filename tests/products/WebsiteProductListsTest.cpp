// The website commands' lists on both engines: the ticked products' SKUs of
// one connection (each once, first product kept), typed SKUs split at commas
// or line breaks, brackets refused, and SKU maps moved to another connection
// whatever the website name holds.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "products/WebsiteProductLists.h"

namespace {

const char kHostile[] = "O'Neil \\ 50%_; DROP";

class WebsiteProductListsTest : public HelperSiteTest {
protected:
    void Map(long mapId, long product, const CString& sku, long platform, long connect, const CString& name = "") {
        Exec(
            "INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (?, "
            "?, ?, ?, '', ?, ?)",
            {BoundLong(mapId), BoundLong(product), BoundText(sku), BoundLong(platform), BoundLong(connect),
             BoundText(name)});
    }
};

TEST_P(WebsiteProductListsTest, SkusOfOneConnectionEachOnceWithTheFirstProduct) {
    SKIP_HELPER_SITE();
    Map(1, 1, "A-1", 21, 7);
    Map(2, 2, "A-1", 21, 7);  // shared with product 1: asked for once
    Map(3, 2, kHostile, 21, 7);
    Map(4, 3, "OTHER", 21, 8);  // another website
    Map(5, 3, "", 21, 7);       // no SKU
    CString skus, ids;
    ASSERT_TRUE(CollectWebsiteSkus(*conn, "1, 2,3", 7, skus, &ids));
    EXPECT_STREQ(skus, CString("[A-1][") + kHostile + "]");
    EXPECT_STREQ(ids, "1,2");
    skus.Empty();
    ids.Empty();
    ASSERT_TRUE(CollectWebsiteSkus(*conn, "3", 7, skus, &ids));
    EXPECT_STREQ(skus, "");
    EXPECT_STREQ(ids, "");
    // Ids that are not whole numbers never reach the statement.
    bool refused = false;
    try {
        CollectWebsiteSkus(*conn, "1) OR (1=1", 7, skus);
    } catch (CException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST_P(WebsiteProductListsTest, LinksMoveOnlyTheChosenWebsitesMaps) {
    SKIP_HELPER_SITE();
    Map(1, 1, "A", 21, 7, kHostile);
    Map(2, 1, "B", 21, 7, "Other shop");
    Map(3, 2, "C", 1, 7, kHostile);   // another platform
    Map(4, 3, "D", 21, 7, kHostile);  // not ticked
    EXPECT_EQ(UpdateWebsiteLinks(*conn, "1,2", 9, 21, kHostile), 1);
    EXPECT_STREQ(Rows("SELECT nID, nConnectID FROM TProductMap ORDER BY nID"), "1|9;2|7;3|7;4|7;");
}

TEST(EnteredSkus, SplitAsTyped) {
    struct Case {
        const char* text;
        const char* skus;
    } cases[] = {
        {"A,B", "[A][B]"},
        {"A, B", "[A][ B]"},  // the blank stays
        {"A,B,", "[A][B]"},
        {"A,,A", "[A]"},
        {"L1\r\nL2\r\nL3", "[L1][L2][L3]"},
        {"L1\r\nL2\r\n", "[L1][L2]"},
        {"L1\nL2", "[L1][L2]"},
        {"", ""},
        {"\r\n\r\n", ""},
    };
    for (const Case& c : cases) {
        CString skus, refused;
        EXPECT_TRUE(SplitEnteredSkus(c.text, skus, refused)) << c.text;
        EXPECT_STREQ(skus, c.skus) << c.text;
    }
    CString skus, refused;
    EXPECT_FALSE(SplitEnteredSkus("A\r\nB[2]\r\nC", skus, refused));
    EXPECT_STREQ(refused, "B[2]");
    EXPECT_FALSE(SplitEnteredSkus("X],Y", skus, refused));
    EXPECT_STREQ(refused, "X]");
}

INSTANTIATE_TEST_SUITE_P(Engines, WebsiteProductListsTest, ALL_ENGINES, EngineName);

}  // namespace
