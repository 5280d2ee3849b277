// Combining products on both engines: maps moved to the main product once
// each, a product without maps giving its own SKU, kits re-pointed, stock
// added up, the others removed or kept with stock control off, the main
// product's SKU columns rebuilt; a failure anywhere changes nothing.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "products/ProductCombine.h"

namespace {

const char kHostile[] = "O'Neil \\ 50%_[1]";

class ProductCombineTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "OtherAutoPurgeProducts", 0);
        Seed();
    }
    void Seed() {
        for (const char* table : {"TProductMain", "TProductMinor", "TProductMap"}) Exec(CString("DELETE FROM ") + table);
        Add(1, "MAIN", 5, "");
        Add(2, "DUP", 7, "");
        Add(3, kHostile, 11, "");
        // Kits: 4 uses 2; 5 uses 2 and the main product already.
        Add(4, "KIT", 0, "[2]");
        Add(5, "KIT2", 0, "[2][1]");
        Add(12, "OTHER", 1, "");
        Map(1, 1, "M-EBAY", 1, "ITEM1", 3);
        Map(2, 2, "M-EBAY", 1, "ITEM1", 3);  // the main product's map again
        Map(3, 2, "D-AMZ", 3, "", -1);
        Map(4, 2, "X-CART", 13, "", -1);
        Exec("UPDATE TProductMain SET sXCart = '[KEEP]' WHERE nID = 1");
    }
    void Add(long id, const char* sku, long stock, const char* components) {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, sComponentID) VALUES (?, "
             "?, 0, 1, ?, ?)",
             {BoundLong(id), BoundText(sku), BoundLong(stock), BoundText(components)});
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, 'T', 0, 0)",
             {BoundLong(id), BoundLong(id)});
    }
    void Map(long mapId, long product, const char* sku, long platform, const char* item, long connect) {
        Exec("INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (?, "
             "?, ?, ?, ?, ?, ?)",
             {BoundLong(mapId), BoundLong(product), BoundText(sku), BoundLong(platform), BoundText(item),
              BoundLong(connect), BoundText(sku)});
    }
    CString Main() {
        return Rows("SELECT sSKU, nSellingPlatform, sItem, nConnectID, sName FROM TProductMap WHERE nProductID = 1 "
                    "ORDER BY sSKU, nSellingPlatform");
    }
    CString Products() {
        return Rows("SELECT nID, nState, bUseStockControl, nCurrentStock, sComponentID FROM TProductMain ORDER BY nID");
    }
};

TEST_P(ProductCombineTest, TheOthersFoldIntoTheMainProduct) {
    SKIP_HELPER_SITE();
    struct Case {
        bool combineStock, switchOff;
        const char* products;
    };
    const Case cases[] = {
        // Removed: the others deleted, kits point at the main product (twice where it was there already).
        {true, false, "1|0|1|23|;2|1|1|7|;3|1|1|11|;4|0|1|0|[1];5|0|1|0|[1][1];12|0|1|1|;"},
        // Stock control off: the others stay live, the main product keeps its stock.
        {false, true, "1|0|1|5|;2|0|0|7|;3|0|0|11|;4|0|1|0|[1];5|0|1|0|[1][1];12|0|1|1|;"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.switchOff);
        Seed();
        CString combined;
        ASSERT_TRUE(CombineProducts(*conn, {3, 1, 2, 3}, {1, k.combineStock, k.switchOff}, combined));
        EXPECT_EQ(combined, "2,3");
        EXPECT_STREQ(Products(), k.products);
        // One map for the shared eBay item; the product without maps gives its own SKU on platform 6.
        EXPECT_STREQ(Main(), (CString("D-AMZ|3||-1|D-AMZ;M-EBAY|1|ITEM1|3|M-EBAY;") + kHostile + "|6||-1|" +
                              kHostile + ";X-CART|13||-1|X-CART;")
                                 .GetString());
        EXPECT_STREQ(Rows("SELECT sEbay, sAmazon_sc, sTarvello, sXCart FROM TProductMain WHERE nID = 1"),
                     (CString("[M-EBAY]|[D-AMZ]|[") + kHostile + "]|[X-CART];").GetString());
    }
}

TEST_P(ProductCombineTest, AFailedStepLeavesEveryProductAsItWas) {
    SKIP_HELPER_SITE();
    const CString before = Products() + Main();
    if (IsServer(GetParam()))
        Exec("CREATE TRIGGER TRefuse BEFORE UPDATE ON TProductMain FOR EACH ROW IF NEW.nID = 5 THEN SIGNAL SQLSTATE "
             "'45000' SET MESSAGE_TEXT = 'refused'; END IF");
    else
        Exec("CREATE TRIGGER TRefuse BEFORE UPDATE ON TProductMain WHEN NEW.nID = 5 BEGIN SELECT RAISE(ABORT, "
             "'refused'); END");
    CString combined = "x";
    EXPECT_FALSE(CombineProducts(*conn, {1, 2, 3}, {1, true, false}, combined));
    EXPECT_TRUE(combined.IsEmpty());
    EXPECT_STREQ(Products() + Main(), before);
    EXPECT_FALSE(conn->m_database.IsInTransaction());
    EXPECT_NE(AllBoxes().Find("none of them were changed"), -1) << AllBoxes().GetString();
    // A main product that is not among the ticked ones combines nothing.
    EXPECT_FALSE(CombineProducts(*conn, {2, 3}, {1, true, false}, combined));
    EXPECT_STREQ(Products() + Main(), before);
}

TEST_P(ProductCombineTest, RemovedProductsArePurgedWhenTheSettingIsOn) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "OtherAutoPurgeProducts", 1);
    CString combined;
    ASSERT_TRUE(CombineProducts(*conn, {1, 12}, {1, false, false}, combined));
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TProductMain WHERE nID = 12"), "0;");
    EXPECT_STREQ(Rows("SELECT sTarvello FROM TProductMain WHERE nID = 1"), "[OTHER];");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductCombineTest, ALL_ENGINES,
                         EngineName);

}  // namespace
