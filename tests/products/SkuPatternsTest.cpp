// SKU patterns of the SKU map on both engines: exact, partial and wildcard
// SKUs, cache order and the settings that switch them on.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "products/SkuPatterns.h"

namespace {

using SkuPatternsTest = HelperSiteTest;

TEST_P(SkuPatternsTest, TheFirstMatchingPatternGivesTheProduct) {
    SKIP_HELPER_SITE();
    const struct {
        long id, product;
        const char* sku;
    } rows[] = {{1, 10, "CARTON???SIZE???"}, {2, 20, "CARTON#"}, {3, 30, "CARTONlglSIZE002"}, {4, 40, "Cr\xC3\xA8me?"}};
    for (const auto& r : rows)
        Exec(
            "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (?, ?, "
            "?, 6, '', -1, '')",
            {BoundLong(r.product), BoundLong(r.id), BoundText(r.sku)});
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUs", true);
    // Wildcards off: no pattern, not even the partial ones.
    EXPECT_EQ(MatchSkuPattern(*conn, "CARTON#lg8162"), -1);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherUseWildCards", true);
    const struct {
        const char* sku;
        long product;
    } cases[] = {
        {"CARTONlglSIZE002", 10},  // the earlier wildcard wins over the later exact row
        {"CARTON#lg8162", 20},     {"CARTON#", 20},
        {"CARTONlglSIZE0022", -1}, {"Cr\xC3\xA8mes", 40},  // "?" stands for one character
        {"carton#x", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchSkuPattern(*conn, c.sku), c.product) << c.sku;
    reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUs", false);
    EXPECT_EQ(MatchSkuPattern(*conn, "CARTON#lg8162"), -1);
    // The cache does not see new rows until it is freed.
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (50, 5, "
        "'NEW', 6, '', -1, '')");
    EXPECT_EQ(MatchSkuPattern(*conn, "NEW"), -1);
    FreeSkuPatternCache();
    EXPECT_EQ(MatchSkuPattern(*conn, "NEW"), 50);
}

INSTANTIATE_TEST_SUITE_P(Engines, SkuPatternsTest, ALL_ENGINES, EngineName);

}  // namespace
