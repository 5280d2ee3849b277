// The order list's count text for orders and order lines, cut or whole.
#include <gtest/gtest.h>

#include "mainwindow/OrderCountText.h"

TEST(OrderCountTextTest, OrdersLinesCutAndTicked) {
    const struct {
        long orders, rows;
        bool lines, cut;
        long ticked;
        const char* text;
    } cases[] = {
        {3, 7, true, true, 2, " 3 Orders, 7 Items (some not shown)  : 2 Selected"},
        {3, 3, false, false, 0, " 3 Orders : 0 Selected"},
        {1, 1, false, true, 1, " 1 Orders (some not shown)  : 1 Selected"},
    };
    for (const auto& c : cases) EXPECT_EQ(OrderCountText(c.orders, c.rows, c.lines, c.cut, c.ticked), c.text);
}
