// The stock follow-up of an import on both engines: a changed-products list
// naming each product once a line gives what the list of each product once gives.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/StockFollowUp.h"

namespace {

// Runs on each engine and adds only the products; the recalculation itself is called by the test.
class StockFollowUpTest : public HelperSiteTest {
protected:
    // Components and quantities are two lists read side by side: "[1][2]" with "[2][1]" means two
    // of product 1 and one of product 2. Only a product with components gets the flag to take its
    // stock from them. The minimum level is 5 and the reorder level starts at 0.
    void AddProduct(long id, long stock, const CString& components = "", const CString& qtys = "") {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, sComponentID, "
            "sComponentQty, bUpdateFromComponents, bUseStockDays, nStockCalcMode, nReorderDays, nStockCalcDays, "
            "nMinimumLevel, nOutOfStockLvl, nReorderStockLvl, bComponentsOnOrder, bAddLeadTime, nLeadTimeDays, "
            "bLogStock) VALUES (?, ?, 0, 1, ?, ?, ?, ?, 1, 0, 30, 90, 5, 0, 0, 0, 0, 0, 1)",
            {BoundLong(id), BoundText("P" + CString(std::to_string(id))), BoundLong(stock), BoundText(components),
             BoundText(qtys), BoundLong(components.IsEmpty() ? 0 : 1)});
        // The second row has the same id in TProductMinor and carries the title.
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES (?, ?, ?, "
            "0, 0, 0)",
            {BoundLong(id), BoundLong(id), BoundText("Title " + CString(std::to_string(id)))});
    }
};

// Compares three lists of changed products over the same four products. Kit 3 can be made min(7 /
// 2, 5 / 1) = 3 times, so its stock becomes 3. Kit 4 contains itself and stays at 0, and the
// calculation must still come to an end.
TEST_P(StockFollowUpTest, RepeatedProductsGiveWhatEachOnceGives) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    struct Case {
        // The list starts with a comma and is changed by the call: product 3 is added at its end,
        // once, however often the others are repeated.
        const char* changed;
        const char* changedAfter;
    };
    // Each once, once a line, and one kit (of itself and of a kit) named again and again.
    const Case cases[] = {{",1,2", ",1,2,3"}, {",1,1,2,1,2", ",1,1,2,1,2,3"}, {",4,4,4", ",4,4,4,3"}};
    CString expectedRows, expectedLevels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        // Every case starts from the same stock; the levels written by the case before would
        // otherwise hide a difference.
        Exec("DELETE FROM TProductMain");
        Exec("DELETE FROM TProductMinor");
        Exec("DELETE FROM TStockLog");
        AddProduct(1, 7);
        AddProduct(2, 5);
        AddProduct(3, 0, "[1][2]", "[2][1]");
        AddProduct(4, 0, "[3][4]", "[1][1]");
        CString changed = c.changed;
        const CString below = RecalculateChangedStock(changed, false);
        EXPECT_STREQ(changed, c.changedAfter);
        const CString rows = Rows("SELECT nID, nCurrentStock, nReorderStockLvl FROM TProductMain ORDER BY nID");
        // The first case, with each product named once, sets the standard for the second. The
        // reorder level of 5 in its rows is the products' minimum level.
        if (expectedRows.IsEmpty()) {
            expectedRows = rows;
            expectedLevels = below;
            EXPECT_STREQ(rows, "1|7|5;2|5|5;3|3|5;4|0|0;");
        } else if (CString(c.changed) != ",4,4,4") {
            // Only the list with repeats is held against the first case; the kit's list starts
            // from other products, so its rows are not compared.
            EXPECT_STREQ(rows, expectedRows);
            EXPECT_STREQ(below, expectedLevels);
        }
    }
    // An import may run with nobody at the screen, so the recalculation must not have shown a
    // message box in any case.
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

INSTANTIATE_TEST_SUITE_P(Engines, StockFollowUpTest, ALL_ENGINES, EngineName);

}  // namespace
