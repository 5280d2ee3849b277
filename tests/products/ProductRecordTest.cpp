// The SKU-mapping row of the product record on both engines.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "products/ProductRecord.h"

namespace {

using ProductRecordTest = SiteEngineTest;

TEST_P(ProductRecordTest, AddsTheMappingRowWithItsTextsAsGivenAndNoneWhenDeleted) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    CProductRecord product("", &conn, FALSE, FALSE);
    const CString sku = "O'Brien \\ £5 \"x\"";
    ASSERT_TRUE(product.AddSKUMappingValues(FALSE, 42, -1, sku, 3, "", -1, "", TRUE));
    ASSERT_TRUE(product.AddSKUMappingValues(TRUE, 43, -1, "gone", 3, "", -1, "", TRUE));
    ASSERT_TRUE(product.AddSKUMappingValues(FALSE, 44, -1, "later", 3, "", -1, "", FALSE));
    EXPECT_EQ(conn.QueryLong("SELECT count(*) FROM TProductMap"), 1);
    CString stored;
    ASSERT_TRUE(
        conn.QueryString("SELECT sSKU FROM TProductMap WHERE nProductID = 42 AND nID = -1 AND "
                         "nSellingPlatform = 3 AND nConnectID = -1",
                         stored));
    EXPECT_STREQ(stored, sku);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductRecordTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
