// The check of products and their components on both engines: pack sizes,
// reorder settings without days, missing components, kits that contain
// themselves, at most ten components read, siblings sharing a component.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "products/ProductValidation.h"

namespace {

// Fills the site's database with small products and kits, runs the validator on a string of ids
// and compares the whole report as one text. Add writes a product's two rows, and Validate builds
// a new validator on the fixture's connection, so no lines carry over between cases. The products
// refer to each other by id, so all of them must be in place before the first case runs.
class ProductValidationTest : public HelperSiteTest {
protected:
    // Every product starts with stock 3 and stock control off, so the zero-days error appears only
    // after a later update. Components and quantities are parallel bracketed lists: "[5][7]" with
    // "[2][1]" means two of product 5 and one of product 7.
    void Add(long id, const char* sku, long pack, const char* components = "", const char* qtys = "") {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, nSellPackSize, nCurrentStock, sComponentID, sComponentQty, "
             "bUseStockControl, bUseStockDays, nStockCalcMode, nStockCalcDays) VALUES (?, ?, 0, ?, 3, ?, ?, 0, 0, 0, "
             "7)",
             {BoundLong(id), BoundText(sku), BoundLong(pack), BoundText(components), BoundText(qtys)});
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, 0, 0)",
             {BoundLong(id), BoundLong(id), BoundText(CString("Title ") + sku)});
    }
    // The lines, joined with "|", without the summary's stars.
    CString Validate(const char* ids, bool expectOk) {
        CProductValidation v(*conn);
        EXPECT_EQ(v.ValidateProducts(ids), expectOk) << ids;
        CString all;
        for (int i = 0; i < v.m_lines.GetSize(); ++i)
            if (v.m_lines[i] != "*") all += v.m_lines[i].Trim() + "|";
        return all;
    }
};

TEST_P(ProductValidationTest, EachFaultIsReportedAndCounted) {
    SKIP_HELPER_SITE();
    // Validating 1 reports A, then its component B, and stops when B leads back to A. The error
    // names A, the product met twice, not B.
    Add(1, "A", 1, "[2]", "[1]");  // A -> B -> A
    Add(2, "B", 1, "[1]", "[1]");
    Add(3, "ZERO", 0);
    // Product 8 is reached through both 5 and 7, which is no loop, so the kit must pass and list
    // LEAF twice. Quantities are not multiplied down the tree: LEAF under C5 shows 1, although the
    // kit takes two of C5.
    Add(4, "KIT", 1, "[5][7]", "[2][1]");  // two siblings share 8
    Add(5, "C5", 1, "[8]", "[1]");
    Add(7, "C7", 1, "[8]", "[3]");
    Add(8, "LEAF", 1);
    Add(9, "GAP", 1, "[99]", "[1]");
    Add(10, "SELF", 1, "[10]", "[1]");
    // Eleven valid components come before the missing 99. Reading past the tenth entry as far as
    // the twelfth would report 99 and turn the expected success into a failure.
    Add(11, "MANY", 1, "[8][8][8][8][8][8][8][8][8][8][8][99]", "[1][1][1][1][1][1][1][1][1][1][1][1]");
    // Gives LEAF automatic reorder levels over zero days. The resulting line begins with "ERROR!"
    // and appears twice under KIT, yet that case still expects success.
    Exec("UPDATE TProductMain SET bUseStockControl = 1, bUseStockDays = 1, nStockCalcMode = 1, nStockCalcDays = 0 "
         "WHERE nID = 8");
    const char kNoDays[] = "ERROR! : Product Stock Automatic Reorder Level Calculation has 0 days for calculation|";
    struct Case {
        const char* ids;
        bool ok;
        CString lines;
    };
    const Case cases[] = {
        {"1", false,
         "Validating selected products|Product [A] : Title A - Qty [1] - Stock [3]|1 components found|Product [B] : "
         "Title B - Qty [1] - Stock [3]|1 components found|ERROR! : Product with SKU A (Title A) is already included "
         "and references itself|Errors found in some Products|"},
        {"3", false,
         "Validating selected products|Product [ZERO] : Title ZERO - Qty [0] - Stock [3]|ERROR! : [Stock] Pack size "
         "should be at 1|Errors found in some Products|"},
        {"4", true,
         CString("Validating selected products|Product [KIT] : Title KIT - Qty [1] - Stock [3]|2 components "
                 "found|Product [C5] : Title C5 - Qty [2] - Stock [3]|1 components found|Product [LEAF] : Title LEAF - "
                 "Qty [1] - Stock [3]|") +
             kNoDays + "Product [C7] : Title C7 - Qty [1] - Stock [3]|1 components found|Product [LEAF] : Title LEAF "
             "- Qty [3] - Stock [3]|" + kNoDays + "All Products Correctly Validated!|"},
        // A missing component is an error of its kit.
        {"9", false,
         "Validating selected products|Product [GAP] : Title GAP - Qty [1] - Stock [3]|1 components found|ERROR! : A "
         "component product (99) can't be found|Errors found in some Products|"},
        {"10", false,
         "Validating selected products|Product [SELF] : Title SELF - Qty [1] - Stock [3]|1 components found|ERROR! : "
         "Product with SKU SELF (Title SELF) is already included and references itself|Errors found in some "
         "Products|"},
    };
    for (const Case& k : cases) EXPECT_STREQ(Validate(k.ids, k.ok), k.lines) << k.ids;
    // Only the first ten of twelve components are read: the missing twelfth is never reached.
    const CString many = Validate("11", true);
    // The count reported is the ten components read, not the twelve stored.
    EXPECT_NE(many.Find("10 components found"), -1) << many.GetString();
    EXPECT_EQ(many.Find("(99)"), -1);
    // Ids reach the query only as whole numbers.
    EXPECT_FALSE(CProductValidation(*conn).ValidateProducts("1) OR (1=1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductValidationTest, ALL_ENGINES,
                         EngineName);

}  // namespace
