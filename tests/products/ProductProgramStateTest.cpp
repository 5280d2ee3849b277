// The products' program-wide state: the stock-log source and the products-added
// count go with ResetProgramState().
#include <gtest/gtest.h>

#include "core/ProgramState.h"
#include "products/ProductsAddedCount.h"
#include "products/StockLogSource.h"

TEST(ProductProgramState, TheStockLogSourceAndTheAddedCountAreReset) {
    SetStockLogSource("Imported:Native");
    AddToProductsAddedCount(3);
    AddToProductsAddedCount(2);
    EXPECT_STREQ(GetStockLogSource(), "Imported:Native");
    EXPECT_EQ(GetProductsAddedCount(), 5);
    ResetProgramState();
    EXPECT_STREQ(GetStockLogSource(), "");
    EXPECT_EQ(GetProductsAddedCount(), 0);
}
