// Tests of the splitting of comma lists of order numbers.
#include <gtest/gtest.h>

#include <vector>

#include "core/OrderIdList.h"

TEST(OrderIdList, EmptyAndBlankItemsArePassedOver) {
    const struct {
        const char* list;
        std::vector<long> numbers;
    } cases[] = {
        {"", {}},
        {",", {}},
        {",,,", {}},
        {"7", {7}},
        {"7,8,9", {7, 8, 9}},
        {"7,,8", {7, 8}},
        {"7,8,", {7, 8}},
        {",7", {7}},
        {" 7 , 8 ", {7, 8}},
        {"7, ,8", {7, 8}},
        {" ", {}},
        {"9,7,9", {9, 7, 9}},
        {"-3,4", {-3, 4}},
        {"2147483647", {2147483647L}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitIdList(c.list), c.numbers) << "\"" << c.list << "\"";
}
