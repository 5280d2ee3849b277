// SKU maps on both engines: the per-platform SKU column kept in step, repeated
// and deleted maps, new map ids past the ones other programs took, order-line
// products found or created, and maps another program added matched by a new record.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "products/ProductRecord.h"
#include "products/SkuPatterns.h"

namespace {

namespace V = ProductValue;

// Drives CProductRecord against the two places that hold a platform SKU: rows in TProductMap and
// the per-platform columns of TProductMain. SetSKUMap writes both, while FindProduct,
// FindOrCreateLineProduct and AddProduct look SKUs up. Results are read back with plain SQL, and
// some rows are inserted the same way to stand for another program's writes. The registry holds
// the last map id used and the switch for wildcard matching.
class SkuMapsTest : public HelperSiteTest {
protected:
    // The id is chosen by the caller and used for the details row as well. The sEbay column starts
    // as an empty text, so a test sees only what it put there itself.
    void AddPlainProduct(long id, const CString& sku) {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, sEbay) VALUES (?, ?, 0, '')",
             {BoundLong(id), BoundText(sku)});
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, 0, 0)",
             {BoundLong(id), BoundLong(id), BoundText("Title " + sku)});
    }
};

TEST_P(SkuMapsTest, MapsKeepThePlatformColumnInStep) {
    SKIP_HELPER_SITE();
    AddPlainProduct(1, "MAIN");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    // A map id of -1 asks for a new map, and the call returns the id it was given. Platform 1 is a
    // number here, the one whose column is sEbay.
    long first = product.SetSKUMap(FALSE, 1, -1, "ABC-1", 1, "item1", 3, "eBay", TRUE);
    EXPECT_GE(first, 0);
    // A single SKU is stored bare. Brackets come in with the second one, which also rewrites the
    // first as "[ABC-1]".
    EXPECT_STREQ(Value("SELECT sEbay FROM TProductMain"), "ABC-1");
    long second = product.SetSKUMap(FALSE, 1, -1, "AB'C-2", 1, "", -1, "eBay", TRUE);
    EXPECT_EQ(second, first + 1);
    EXPECT_STREQ(Value("SELECT sEbay FROM TProductMain"), "[ABC-1][AB'C-2]");
    // The same values again: nothing to do.
    EXPECT_EQ(product.SetSKUMap(FALSE, 1, -1, "ABC-1", 1, "item1", 3, "eBay", TRUE), -1);
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMap"), "2");
    // Changed in place, then deleted.
    EXPECT_EQ(product.SetSKUMap(FALSE, 1, second, "AB'C-2", 1, "item2", 4, "renamed", TRUE), -1);
    EXPECT_STREQ(Rows("SELECT sSKU, sItem, nConnectID, sName FROM TProductMap WHERE nID = ?", {BoundLong(second)}),
                 "AB'C-2|item2|4|renamed;");
    EXPECT_EQ(product.SetSKUMap(TRUE, 1, first, "ABC-1", 1, "", -1, "", TRUE), -1);
    // The list keeps its brackets when one SKU is left, so a column with one SKU may read "X" or
    // "[X]" and lookups have to accept both.
    EXPECT_STREQ(Value("SELECT sEbay FROM TProductMain"), "[AB'C-2]");
    EXPECT_STREQ(Rows("SELECT sSKU FROM TProductMap"), "AB'C-2;");
    // A platform SKU finds the main SKU, through the map or the column.
    EXPECT_STREQ(product.FindProduct(0, "AB'C-2", "none"), "MAIN");
    // The first argument is a platform index, not a number: 0 above found the SKU mapped under
    // number 1. With -1 the same SKU is not matched and the given default comes back.
    EXPECT_STREQ(product.FindProduct(-1, "AB'C-2", "none"), "none");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(SkuMapsTest, NewMapIdsPassTheOnesOtherProgramsTook) {
    SKIP_HELPER_SITE();
    AddPlainProduct(1, "MAIN");
    // The stored counter lags behind the table: it says 10 while ids 11 and 12 are taken below.
    // The new map must get 13, and the counter must move to 13 with it.
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "\\SKUCreation", "nSKUSeq", 10);
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
        "(1, 11, 'X11', 2, '', -1, ''), (1, 12, 'X12', 2, '', -1, '')");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_EQ(product.SetSKUMap(FALSE, 1, -1, "NEW", 2, "", -1, "", TRUE), 13);
    EXPECT_EQ(CRegistryKey().ReadDWord(REG_PRODUCT_TVLO, "\\SKUCreation", "nSKUSeq", 0), 13);
    EXPECT_STREQ(Value("SELECT sAmazon_mp FROM TProductMain"), "NEW");
}

TEST_P(SkuMapsTest, OrderLinesFindOrCreateTheirProductOnce) {
    SKIP_HELPER_SITE();
    AddPlainProduct(1, "MAIN");
    // No map row is added, so only the bracketed column can lead from EB-2 to MAIN.
    Exec("UPDATE TProductMain SET sEbay = '[EB-1][EB-2]' WHERE nID = 1");
    CStringArray line;
    line.SetSize(24);
    line[1] = "Line title";
    line[2] = "EB-2";
    line[4] = "4.5";
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    // Starts as TRUE so that the check for false proves the call wrote it, just as id starts at a
    // value no product has.
    BOOL added = TRUE;
    long id = -1;
    // A SKU in the platform's bracketed list.
    EXPECT_STREQ(product.FindOrCreateLineProduct(&added, line, "GBP", "Type", &id, 0, FALSE, -1, "", -1, "n", -1),
                 "MAIN");
    EXPECT_FALSE(added);
    EXPECT_EQ(id, 1);
    // No match: created with a map row for the line's platform.
    line[2] = "BRAND-NEW";
    EXPECT_STREQ(product.FindOrCreateLineProduct(&added, line, "GBP", "Type", &id, 0, FALSE, 2.5, "it", 7, "shop", -1),
                 "BRAND-NEW");
    EXPECT_TRUE(added);
    EXPECT_EQ(id, 2);
    // The platform was passed as index 0 and is stored as number 1.
    EXPECT_STREQ(Rows("SELECT nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName FROM TProductMap"),
                 "2|BRAND-NEW|1|it|7|shop;");
    // The cost price is the 2.5 passed as an argument, not the 4.5 in the line. The new SKU also
    // goes into sEbay, bare because it is the only one.
    EXPECT_STREQ(Rows("SELECT dCostPrice, sType, sEbay FROM TProductMain WHERE nID = 2"), "2.5|Type|BRAND-NEW;");
    // Met again: the map finds it.
    EXPECT_STREQ(product.FindOrCreateLineProduct(&added, line, "GBP", "Type", &id, 0, FALSE, -1, "", -1, "n", -1),
                 "BRAND-NEW");
    EXPECT_FALSE(added);
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMain"), "2");
}

TEST_P(SkuMapsTest, AnOrderLineSkuFindsTheMapThenTheListThenThePlatformColumnThenTheMainSku) {
    SKIP_HELPER_SITE();
    // Each step takes away the match before it; deleted products never match.
    AddPlainProduct(1, "BY MAP");
    AddPlainProduct(2, "BY LIST");
    AddPlainProduct(3, "BY COLUMN");
    // Lower case on purpose: the main SKU must match X-1 regardless of case and be returned as it
    // is stored.
    AddPlainProduct(4, "x-1");
    AddPlainProduct(5, "DELETED");
    // The trailing spaces must not appear in the result, which is expected as plain "BY MAP".
    Exec("UPDATE TProductMain SET sSKU = 'BY MAP  ' WHERE nID = 1");
    Exec("UPDATE TProductMain SET sEbay = '[A][X-1][B]' WHERE nID = 2");
    Exec("UPDATE TProductMain SET sEbay = 'X-1' WHERE nID = 3");
    // Product 5 would match through its list and, with the lowest map id, through its map row too.
    // Only its state of 1 rules it out.
    Exec("UPDATE TProductMain SET sEbay = '[X-1]', nState = 1 WHERE nID = 5");
    Exec("DELETE FROM TProductMinor WHERE nID = 2");
    // The last row maps X-1 for platform 2 and survives the first delete. Matching it for a line
    // of platform 1 would return BY MAP again in step 1, where BY LIST is expected.
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
        "(5, 1, 'X-1', 1, '', -1, ''), (1, 2, 'X-1', 1, '', -1, ''), (1, 3, 'X-1', 2, '', -1, '')");
    // The steps add up. Each statement removes the current winner, so the next product in the
    // order of precedence has to be found.
    const char* steps[] = {"", "DELETE FROM TProductMap WHERE nProductID = 1 AND nSellingPlatform = 1",
                           "UPDATE TProductMain SET sEbay = '[A][B]' WHERE nID = 2",
                           "UPDATE TProductMain SET sEbay = '' WHERE nID = 3"};
    const char* found[] = {"BY MAP", "BY LIST", "BY COLUMN", "x-1"};
    CStringArray line;
    line.SetSize(24);
    line[1] = "Line title";
    line[2] = "X-1";
    for (int step = 0; step < 4; ++step) {
        if (*steps[step]) Exec(steps[step]);
        // A new record for each step, so nothing an earlier lookup kept can hide the change just
        // made.
        CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
        BOOL added = TRUE;
        long id = -1;
        EXPECT_STREQ(product.FindOrCreateLineProduct(&added, line, "GBP", "", &id, 0, FALSE, -1, "", -1, "n", -1),
                     found[step])
            << step;
        EXPECT_FALSE(added);
        // Products 1 to 4 are numbered in the order of precedence, so step 0 finds product 1 and
        // step 3 finds product 4.
        EXPECT_EQ(id, step + 1);
    }
    // Product 2 had no details row and got one; the others kept theirs alone.
    EXPECT_STREQ(Rows("SELECT nID, count(*) FROM TProductMinor GROUP BY nID ORDER BY nID"), "1|1;2|1;3|1;4|1;5|1;");
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMain"), "5");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(SkuMapsTest, AProductAnotherProgramAddedDuringTheTransactionIsTakenWhole) {
    SKIP_HELPER_SITE();
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "an SQLite transaction holds the write lock from its start";
    AddPlainProduct(1, "OLD");
    CStringArray line;
    line.SetSize(24);
    line[1] = "New title";
    line[2] = "NEW";
    ASSERT_TRUE(conn->m_database.BeginTrans());
    // More than a check: on an engine that fixes a transaction's view at its first read, this read
    // fixes it before product 2 exists. The later lookup then has to cope with a row that plain
    // reads here may not show.
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMain"), "1");
    {
        // A second connection, outside the open transaction, plays the other program. Its product
        // 2 is in place before the first connection looks for NEW.
        CDatabaseConnection other;
        ASSERT_TRUE(other.IsOpen());
        CProductRecord product(nullptr, &other, FALSE, FALSE);
        long id = -1;
        EXPECT_STREQ(product.FindOrCreateLineProduct(nullptr, line, "GBP", "", &id, 0, FALSE, -1, "", -1, "n", -1),
                     "NEW");
        EXPECT_EQ(id, 2);
        // Set after the product was added, so the stock update below must work from these values
        // and not from those of a new product.
        other.m_database.ExecuteSQL("UPDATE TProductMain SET bUseStockControl = 1, nCurrentStock = 10 WHERE nID = 2");
    }
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    BOOL added = TRUE;
    long id = -1;
    EXPECT_STREQ(product.FindOrCreateLineProduct(&added, line, "GBP", "", &id, 0, FALSE, -1, "", -1, "n", -1), "NEW");
    // The product must be recognised as existing. Creating it again would give a second NEW or a
    // second details row, which the row check after the commit would show.
    EXPECT_FALSE(added);
    EXPECT_EQ(id, 2);
    product.UpdateStockForOrder(-1, "NEW", "New title", 1, 0, 1, 2, "", "Order");
    EXPECT_FALSE(product.StockWriteFailed());
    conn->m_database.CommitTrans();
    EXPECT_STREQ(Rows("SELECT nID, nSellingPlatform FROM TProductMinor ORDER BY nSubID"), "1|0;2|0;");
    // 10 becomes 8, so the other connection's stock level was the starting point and was not
    // overwritten.
    EXPECT_STREQ(Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 2"), "8");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(SkuMapsTest, APatternAnotherProgramAddedMatchesInTheNextRecord) {
    SKIP_HELPER_SITE();
    // Turns on wildcard matching, under which each question mark in a mapped SKU stands for one
    // character.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherUseWildCards", true);
    AddPlainProduct(1, "ONE");
    AddPlainProduct(2, "TWO");
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
        "(1, 1, 'CARTON\?\?\?', 1, '', -1, '')");
    // Each call builds its own record, so the second lookup shows whether a new record notices a
    // map row added since the first. The returned id tells which product matched.
    auto find = [&](const char* sku) {
        CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
        product.m_astrValues[V::SKU] = sku;
        return product.AddProduct(nullptr, TRUE, TRUE, FALSE, 0, FALSE, -1, TRUE);
    };
    // The three question marks take "abc". This lookup also runs before the BOX pattern exists, so
    // a pattern list kept from here would miss it.
    EXPECT_EQ(find("CARTONabc"), 1);
    // Another program's map row, not through this program's cache release.
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
        "(2, 2, 'BOX\?\?', 1, '', -1, '')");
    EXPECT_EQ(find("BOX12"), 2);
    // Both lookups went through AddProduct, so an unchanged count shows that they matched and
    // added nothing.
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMain"), "2");
}

INSTANTIATE_TEST_SUITE_P(Engines, SkuMapsTest, ALL_ENGINES, EngineName);

}  // namespace
