// The SKU-mapping row of the product record on both engines.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "products/ProductRecord.h"

namespace {

using ProductRecordTest = SiteEngineTest;

// The SKU mixes quotes, a backslash and a non-ASCII pound sign, so text that is altered on its way
// into or out of TProductMap fails the final comparison.
TEST_P(ProductRecordTest, AddsTheMappingRowWithItsTextsAsGivenAndNoneWhenDeleted) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    CProductRecord product(nullptr, &conn, FALSE, FALSE);
    const CString sku = "O'Brien \\ £5 \"x\"";
    EXPECT_GE(product.SetSKUMap(FALSE, 42, -1, sku, 3, "", -1, "", TRUE), 0);
    // The leading TRUE marks the map as deleted: the call answers -1 and adds no row, so the count
    // below stays at the one row for product 42.
    EXPECT_EQ(product.SetSKUMap(TRUE, 43, -1, "gone", 3, "", -1, "", TRUE), -1);
    EXPECT_EQ(conn.QueryLong("SELECT count(*) FROM TProductMap"), 1);
    CString stored;
    ASSERT_TRUE(
        conn.QueryString("SELECT sSKU FROM TProductMap WHERE nProductID = 42 AND nID >= 0 AND "
                         "nSellingPlatform = 3 AND nConnectID = -1",
                         stored));
    EXPECT_STREQ(stored, sku);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductRecordTest, ALL_ENGINES, EngineName);

}  // namespace
