// Tests of the product generation and the texts that follow it.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/ProductGeneration.h"

namespace {

using ProductGeneration = ProgramStateTest;

TEST_F(ProductGeneration, FirstSetWinsUnlessForced) {
    ResetProductGeneration();
    EXPECT_EQ(GetProductGeneration(), 16);
    EXPECT_EQ(GetProductGenerationText(), "2016");
    EXPECT_EQ(GetSellerDeckSubkey(), "\\Sellerdeck");
    EXPECT_TRUE(IsSellerDeckBefore20());
    SetProductGeneration(30);
    SetProductGeneration(12);
    EXPECT_EQ(GetProductGeneration(), 30);
    EXPECT_EQ(GetProductGenerationText(), "30");
    SetProductGeneration(12, true);
    EXPECT_EQ(GetProductGeneration(), 12);
    SetProductGeneration(0, false, true);
    SetProductGeneration(18);
    EXPECT_EQ(GetProductGeneration(), 18);
}

TEST_F(ProductGeneration, VersionTests) {
    struct Case {
        int n;
        bool v9, v10, v11, before20, v12, v14, after13, v16, after15, v18, after17;
    } cases[] = {
        {30, false, false, false, false, false, false, true, false, true, false, true},
        {75, false, false, false, true, false, false, true, false, true, false, true},
        {8, false, false, false, true, false, false, false, false, false, false, false},
        {9, true, false, false, true, false, false, false, false, false, false, false},
        {10, true, true, false, true, false, false, false, false, false, false, false},
        {11, true, true, true, true, false, false, false, false, false, false, false},
        {12, true, true, true, true, true, false, false, false, false, false, false},
        {14, true, true, true, true, false, true, true, false, false, false, false},
        {15, true, true, true, true, false, false, true, false, false, false, false},
        {16, true, true, true, true, false, false, true, true, true, false, false},
        {18, true, true, true, true, false, false, true, false, true, true, true},
        {20, true, true, true, false, false, false, true, false, true, false, true},
    };
    for (const auto& c : cases) {
        SetProductGeneration(c.n, true);
        EXPECT_EQ(IsSellerDeckV9Plus(), c.v9) << c.n;
        EXPECT_EQ(IsSellerDeckV10Plus(), c.v10) << c.n;
        EXPECT_EQ(IsSellerDeckV11Plus(), c.v11) << c.n;
        EXPECT_EQ(IsSellerDeckBefore20(), c.before20) << c.n;
        EXPECT_EQ(IsSellerDeckV12(), c.v12) << c.n;
        EXPECT_EQ(IsSellerDeckV14(), c.v14) << c.n;
        EXPECT_EQ(IsSellerDeckAfterV13(), c.after13) << c.n;
        EXPECT_EQ(IsSellerDeckV16(), c.v16) << c.n;
        EXPECT_EQ(IsSellerDeckAfterV15(), c.after15) << c.n;
        EXPECT_EQ(IsSellerDeckV18(), c.v18) << c.n;
        EXPECT_EQ(IsSellerDeckAfterV17(), c.after17) << c.n;
        EXPECT_EQ(GetSellerDeckSubkey(), c.n > 15 ? "\\Sellerdeck" : "") << c.n;
    }
}

}  // namespace
