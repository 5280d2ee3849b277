// The order-list row data of earlier fills freed a little at a time, never the rows of the fill shown.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "database/OrderRowData.h"

namespace {

using OrderRowDataTest = ProgramStateTest;

TEST_F(OrderRowDataTest, OldRowsGoOldestFirstAndTheShownFillStays) {
    EXPECT_FALSE(FreeOldOrderRowData(150)) << "nothing to free";
    // Two earlier fills of 200 rows, then the fill shown (its first row is the mark).
    for (int i = 0; i < 400; ++i) NewOrderRowData(i, 3);
    g_pFirstOrderRowData = nullptr;
    for (int i = 0; i < 5; ++i) NewOrderRowData(1000 + i, 3);
    COrderRowData* shown = g_pFirstOrderRowData;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->m_nOrderSeq, 1000);
    g_arrOrderRowData.Add(nullptr);  // an entry already taken off counts too
    struct Step {
        int most;
        bool freed;
        int left;
        long first;
    } steps[] = {{150, true, 256, 150}, {150, true, 106, 300}, {150, true, 6, 1000}, {150, true, 6, 1000}};
    for (const Step& s : steps) {
        EXPECT_EQ(FreeOldOrderRowData(s.most), s.freed);
        ASSERT_EQ(g_arrOrderRowData.GetSize(), s.left);
        EXPECT_EQ(g_arrOrderRowData[0]->m_nOrderSeq, s.first);
    }
    // Without a mark every row is an old one.
    g_pFirstOrderRowData = nullptr;
    EXPECT_TRUE(FreeOldOrderRowData(4));
    ASSERT_EQ(g_arrOrderRowData.GetSize(), 2);
    EXPECT_EQ(g_arrOrderRowData[0]->m_nOrderSeq, 1004);
    EXPECT_TRUE(FreeOldOrderRowData(150));
    EXPECT_EQ(g_arrOrderRowData.GetSize(), 0);
    EXPECT_FALSE(FreeOldOrderRowData(150));
}

}  // namespace
