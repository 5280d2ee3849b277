// Removing chosen SKU maps on both engines: each map's SKU leaves the column
// of its own platform unless a map left in place still holds it, a product
// whose write fails keeps its maps and columns, and 12,000 maps go in batches
// of 5000.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "products/ProductSkuMapRemoval.h"

namespace {

const char kHostile[] = "O'Neil \\ 50%_";

class ProductSkuMapRemovalTest : public HelperSiteTest {
protected:
    void Add(long id, const char* ebay, const char* amazon, const char* own, const char* xcart) {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, sEbay, sAmazon_sc, sTarvello, sXCart) VALUES (?, ?, 0, ?, "
             "?, ?, ?)",
             {BoundLong(id), BoundText("P"), BoundText(ebay), BoundText(amazon), BoundText(own), BoundText(xcart)});
    }
    void Map(long mapId, long product, const CString& sku, long platform) {
        Exec("INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (?, "
             "?, ?, ?, '', 0, '')",
             {BoundLong(mapId), BoundLong(product), BoundText(sku), BoundLong(platform)});
    }
};

TEST_P(ProductSkuMapRemovalTest, EachSkuLeavesItsOwnPlatformsColumn) {
    SKIP_HELPER_SITE();
    Add(1, "[E1][AB]", (CString("[") + kHostile + "]").GetString(), "[AB12][AB]", "[X1]");
    Add(2, "[E2]", "", "", "");
    Map(10, 1, "AB", 1);       // eBay
    Map(11, 1, kHostile, 3);   // Amazon seller central
    Map(12, 1, "AB", 6);       // the program's own column: [AB12] stays
    Map(13, 1, "X1", 13);      // XCart
    Map(14, 1, "KEEP", 1);     // not chosen
    Map(15, 1, "E1", 1);       // not chosen: its duplicate 16 goes, [E1] stays
    Map(16, 1, "E1", 1);
    Map(20, 2, "E2", 1);
    if (GetParam() == Engine::MariaDb)
        Exec("CREATE TRIGGER TRefuse BEFORE DELETE ON TProductMap FOR EACH ROW IF OLD.nProductID = 2 THEN SIGNAL "
             "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    else
        Exec("CREATE TRIGGER TRefuse BEFORE DELETE ON TProductMap WHEN OLD.nProductID = 2 BEGIN SELECT RAISE(ABORT, "
             "'refused'); END");
    EXPECT_EQ(RemoveProductSkuMaps(*conn, "10,11,12,13,16,20,999"), 5);
    EXPECT_STREQ(Rows("SELECT nID, sEbay, sAmazon_sc, sTarvello, sXCart FROM TProductMain ORDER BY nID"),
                 "1|[E1]||[AB12]|;2|[E2]|||;");
    EXPECT_STREQ(Rows("SELECT nID FROM TProductMap ORDER BY nID"), "14;15;20;");
    EXPECT_FALSE(boxes.empty()) << "the refused product is reported";
    // Anything but whole numbers removes nothing.
    EXPECT_EQ(RemoveProductSkuMaps(*conn, "14) OR (1=1"), 0);
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TProductMap"), "3;");
}

TEST_P(ProductSkuMapRemovalTest, TwelveThousandMapsGoInBatchesOfFiveThousand) {
    SKIP_HELPER_SITE();
    CString ids;
    ASSERT_TRUE(conn->m_database.BeginTrans());
    for (long p = 1; p <= 3000; ++p) {
        CString own;
        for (int k = 0; k < 4; ++k) own.AppendFormat("[S%ld-%d]", p, k);
        Add(p, "", "", own, "");
        for (int k = 0; k < 4; ++k) {
            const long mapId = p * 10 + k;
            CString sku;
            sku.Format("S%ld-%d", p, k);
            Map(mapId, p, sku, 6);
            ids.AppendFormat(ids.IsEmpty() ? "%ld" : ",%ld", mapId);
        }
    }
    ASSERT_TRUE(conn->m_database.CommitTrans());
    std::vector<int> batches;
    EXPECT_EQ(RemoveProductSkuMaps(*conn, ids, 5000, &batches), 12000);
    EXPECT_EQ(batches, (std::vector<int>{5000, 5000, 2000}));
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TProductMap"), "0;");
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TProductMain WHERE sTarvello <> ''"), "0;");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductSkuMapRemovalTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

}  // namespace
