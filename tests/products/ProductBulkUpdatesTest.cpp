// Bulk product updates on both engines: stock settings, VAT rates and prices
// of the listed products or of all, each one transaction over chunks of ids,
// and the supplier of a SKU.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "products/ProductRecord.h"

namespace {

// Runs bulk changes through one CProductRecord per test and reads the tables back with SQL, since
// the return value alone would not show which rows were touched. Ids go in as a comma-separated
// text, where an empty text means every product. Stock settings also report through message boxes,
// which the tests collect in boxes and check for success and failure. Each test adds its own
// products first, after the skip check.
const char kHostile[] = "O'Neil \\ 50%_[1]";

class ProductBulkUpdatesTest : public HelperSiteTest {
protected:
    void Add(long id, const CString& sku, const CString& supplier = "") {
        // Both levels start at 7, so a product that an update passes over still reads 7.
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, sSupplier, nState, bUseStockControl, nReorderStockLvl, "
            "nOutOfStockLvl, nStockCalcMode, nStockCalcDays) VALUES (?, ?, ?, 0, 0, 7, 7, 0, 7)",
            {BoundLong(id), BoundText(sku), BoundText(supplier)});
        // Two details rows per product, numbered id * 10 + platform: product 2 gets 20 and 21.
        for (long platform : {0L, 1L})
            Exec(
                "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, dVATRate, nSellingPlatform, nState) VALUES "
                "(?, ?, 'T', 20, 0, ?, 0)",
                {BoundLong(id), BoundLong(id * 10 + platform), BoundLong(platform)});
    }
    // Only the reorder level, from a text.
    BOOL SetReorderLevel(CProductRecord& product, const CString& level, const CString& ids) {
        // Each flag switches on the setting that follows it, and here just the reorder level's is
        // TRUE. The level is a text, so a test can also pass something that is not a number.
        return product.UpdateStockSettings(FALSE, 0, FALSE, 0, FALSE, 0, TRUE, level, FALSE, "", FALSE, "", FALSE, "",
                                           FALSE, "", FALSE, "", FALSE, 0, 0, "", FALSE, "", FALSE, 0, ids);
    }
    CString Levels() { return Rows("SELECT nID, nReorderStockLvl FROM TProductMain ORDER BY nID"); }
};

TEST_P(ProductBulkUpdatesTest, StockSettingsChangeTheListedProductsInOneTransaction) {
    SKIP_HELPER_SITE();
    Add(1, "A");
    Add(2, "B");
    Add(1201, "C");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    // A text that is not a number is stored as 0 and the update still succeeds.
    EXPECT_TRUE(SetReorderLevel(product, "abc", "2"));
    EXPECT_STREQ(Levels(), "1|7;2|0;1201|7;");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("|Selected products have been updated"), -1) << boxes[0].GetString();
    // Every group, on every product.
    EXPECT_TRUE(product.UpdateStockSettings(TRUE, 1, TRUE, 1, TRUE, 1, TRUE, "5", TRUE, "4", TRUE, "3", TRUE, "2", TRUE,
                                            "6", TRUE, "30", TRUE, 2, 1, "90", TRUE, "12", TRUE, 1, ""));
    EXPECT_STREQ(Rows("SELECT nID, bUseStockControl, bUpdateFromComponents, bUseStockDays, nReorderStockLvl, "
                      "nMinimumLevel, nOutOfStockLvl, nLeadTimeDays, nStockPackSize, nReorderDays, nStockCalcMode, "
                      "bAddLeadTime, nStockCalcDays, nDisplayStockLevel, bLogStock FROM TProductMain ORDER BY nID"),
                 "1|1|1|1|5|4|3|2|6|30|2|1|90|12|1;2|1|1|1|5|4|3|2|6|30|2|1|90|12|1;"
                 "1201|1|1|1|5|4|3|2|6|30|2|1|90|12|1;");
    // The empty id list changes the wording from selected to all products.
    EXPECT_NE(boxes.back().Find("|All products have been updated"), -1) << boxes.back().GetString();

    // 1,201 ids run as three statements of one transaction: the last one refused undoes the first.
    CString ids;
    // Builds "1,2,3" and so on up to 1201. Just 1, 2 and 1201 exist; the ids between them match no
    // row and are no error.
    for (long id = 1; id <= 1201; ++id) ids.AppendFormat(id > 1 ? ",%ld" : "%ld", id);
    // Each engine has its own way to refuse a row. The trigger fires for product 1201 at level 9
    // alone, so the later update to 8 passes with it still in place. The refusal undoes its own
    // statement; earlier statements go back only if the transaction is rolled back.
    if (IsServer(GetParam()))
        Exec(
            "CREATE TRIGGER TRefuse BEFORE UPDATE ON TProductMain FOR EACH ROW IF NEW.nID = 1201 AND "
            "NEW.nReorderStockLvl = 9 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    else
        Exec(
            "CREATE TRIGGER TRefuse BEFORE UPDATE OF nReorderStockLvl ON TProductMain WHEN NEW.nID = 1201 AND "
            "NEW.nReorderStockLvl = 9 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Boxes from the updates above already say "have been updated", so the loop below starts after
    // them.
    const size_t before = boxes.size();
    EXPECT_FALSE(SetReorderLevel(product, "9", ids));
    // The 5 comes from the update of every group. Had the first ids been committed by themselves,
    // products 1 and 2 would read 9.
    EXPECT_STREQ(Levels(), "1|5;2|5;1201|5;");
    // The failure is reported, never as an update.
    ASSERT_GT(boxes.size(), before);
    for (size_t i = before; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].Find("have been updated"), -1);
    // The same ids with an accepted level go through, so the failed run leaves the connection
    // usable.
    EXPECT_TRUE(SetReorderLevel(product, "8", ids));
    EXPECT_STREQ(Levels(), "1|8;2|8;1201|8;");
    // A list that holds anything but whole numbers changes nothing.
    EXPECT_FALSE(SetReorderLevel(product, "1", "1) OR (1=1"));
    EXPECT_FALSE(SetReorderLevel(product, "1", "1,2;DELETE FROM TProductMain"));
    EXPECT_STREQ(Levels(), "1|8;2|8;1201|8;");
}

TEST_P(ProductBulkUpdatesTest, VatRatesAndPricesChangeEveryDetailsRow) {
    SKIP_HELPER_SITE();
    Add(1, "A");
    Add(2, "B");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_TRUE(product.SetVatRate(17.5, "1"));
    // Both details rows of product 1 take the rate, and product 2 keeps 0.
    EXPECT_STREQ(Rows("SELECT nSubID, dVATRate FROM TProductMinor ORDER BY nSubID"), "10|17.5;11|17.5;20|0;21|0;");
    // The first number is a percentage, TRUE raises and FALSE lowers the price, and the third
    // value becomes the VAT rate.
    EXPECT_TRUE(product.AdjustPrices(10, TRUE, 20, "1"));
    EXPECT_TRUE(product.AdjustPrices(10, FALSE, 5, "2"));
    // From 20, ten percent up is 22 and ten percent down is 18.
    EXPECT_STREQ(Rows("SELECT nSubID, dPrice, dVATRate FROM TProductMinor ORDER BY nSubID"),
                 "10|22|20;11|22|20;20|18|5;21|18|5;");
    EXPECT_TRUE(product.SetVatRate(0, ""));
    // The rates added up to 20 + 20 + 5 + 5 = 50 before, so 0 shows that all four rows were reset.
    EXPECT_STREQ(Value("SELECT SUM(dVATRate) FROM TProductMinor"), "0");
}

TEST_P(ProductBulkUpdatesTest, TheSupplierOfASkuIsSetOnceOrOverwritten) {
    SKIP_HELPER_SITE();
    Add(1, kHostile);
    Add(2, "HAS", "Old");
    // Differs from kHostile just where that has % and _. Read as wildcards they would fit "ab",
    // and this product would get the supplier too; it has to stay empty.
    Add(3, "O'Neil \\ 50ab[1]");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    product.SetSupplierForSKU(kHostile, "Zo\xC3\xAB's \\ Supplies", FALSE);
    // FALSE fills in an empty supplier but keeps one that is there, so this stays "Old".
    product.SetSupplierForSKU("HAS", "New", FALSE);
    // A SKU that no product has changes nothing and adds no product, even with overwriting on.
    product.SetSupplierForSKU("NONE", "New", TRUE);
    EXPECT_STREQ(Rows("SELECT nID, sSupplier FROM TProductMain ORDER BY nID"), "1|Zo\xC3\xAB's \\ Supplies;2|Old;3|;");
    product.SetSupplierForSKU("HAS", "New", TRUE);
    EXPECT_STREQ(Value("SELECT sSupplier FROM TProductMain WHERE nID = 2"), "New");
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductBulkUpdatesTest, ALL_ENGINES,
                         EngineName);

}  // namespace
