// The selling platform numberings: index, number, SKU column, details platform.
#include <gtest/gtest.h>

#include "products/SellingPlatforms.h"

namespace {

// Checks the platform numberings against fixed tables, without a database: first from an index to
// its number, SKU column and details platform, then from numbers and product value positions back
// to an index. The numberings are neither a constant offset nor one to one. Index 4 is number 6
// while index 5 is number 5, and indexes 12 and 14 share number 13.
TEST(SellingPlatforms, IndexesNumbersAndColumnsAgree) {
    const struct {
        int index;
        long number;
        const char* column;
        int details;
    } cases[] = {
        {0, 1, "sEbay", 1},       {1, 2, "sAmazon_mp", 2},  {2, 3, "sAmazon_sc", 2},    {3, 4, "sPlaytrade", 3},
        {4, 6, "sTarvello", 5},   {5, 5, "sRoman_cart", 0}, {6, 7, "sEbid", 0},         {7, 8, "sOscommerce", 0},
        {8, 9, "sActinic", 4},    {9, 10, "sCube_cart", 0}, {10, 11, "sInterspire", 9}, {11, 12, "sEdirectory", 7},
        {12, 13, "sXCart", 0},    {13, 20, "sTarvello", 0}, {14, 13, "sTarvello", 0},   {15, 14, "sTarvello", 0},
        {26, 25, "sTarvello", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SellingPlatformOfIndex(c.index), c.number) << c.index;
        EXPECT_STREQ(SkuColumnOfIndex(c.index), c.column) << c.index;
        EXPECT_EQ(DetailsPlatformOfIndex(c.index), c.details) << c.index;
    }
    // An index of -1 falls back to the first platform's number and column.
    EXPECT_EQ(SellingPlatformOfIndex(-1), 1);
    EXPECT_STREQ(SkuColumnOfIndex(-1), "sEbay");
}

// Where two indexes share a number, only one comes back: 13 gives 12, not 14. Number 0 is read
// like 6, and both give index 4.
TEST(SellingPlatforms, NumbersGiveBackTheirIndex) {
    const struct {
        long number;
        int index;
        const char* column;
    } cases[] = {
        {0, 4, "sTarvello"},   {6, 4, "sTarvello"},   {1, 0, "sEbay"},       {4, 3, "sPlaytrade"},
        {5, 5, "sRoman_cart"}, {7, 6, "sEbid"},       {13, 12, "sXCart"},    {14, 15, "sTarvello"},
        {25, 26, "sTarvello"}, {26, -1, "sTarvello"}, {-3, -1, "sTarvello"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlatformIndexOfNumber(c.number), c.index) << c.number;
        // Unknown numbers give sTarvello, although index -1 gives sEbay, so the column can't be
        // found by simply chaining the two index functions.
        EXPECT_STREQ(SkuColumnOfNumber(c.number), c.column) << c.number;
    }
    // The per-platform columns of the product values belong to their own platforms.
    const char* columns[] = {"sActinic",    "sAmazon_mp",  "sAmazon_sc",  "sCube_cart", "sEbay",
                             "sEbid",       "sTarvello",   "sOscommerce", "sPlaytrade", "sRoman_cart",
                             "sInterspire", "sEdirectory", "sXCart"};
    // The value positions follow their own order: 61 is sActinic, index 8, and 65 is sEbay, index
    // 0.
    for (int value = 61; value <= 73; ++value)
        EXPECT_STREQ(SkuColumnOfIndex(PlatformIndexOfValue(value)), columns[value - 61]) << value;
    EXPECT_EQ(PlatformIndexOfValue(60), -1);
    EXPECT_EQ(PlatformIndexOfValue(74), -1);
}

}  // namespace
