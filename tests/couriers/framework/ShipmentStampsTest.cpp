// Bracketed lists and shipment stamps of the order's tracking texts.
#include <gtest/gtest.h>

#include "CourierSite.h"
#include "ProgramStateTest.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/ShipmentStamps.h"

namespace {

class ShipmentStampsTest : public ProgramStateTest {};

// A list not yet starting with a bracket is wrapped whole before the item is added, so "A" and "B"
// give "[A][B]". An empty item still adds its brackets.
TEST_F(ShipmentStampsTest, AppendBracketedText) {
    struct Case {
        const char *list, *item, *expected;
    } cases[] = {
        {"", "A", "[A]"},     {"A", "B", "[A][B]"}, {"[A]", "B", "[A][B]"},
        {"[A]", "", "[A][]"}, {"", "", "[]"},       {"a]b", "c", "[a]b][c]"},
    };
    for (const Case& c : cases) EXPECT_EQ(AppendBracketedText(c.list, c.item), c.expected) << c.list << "+" << c.item;
}

TEST_F(ShipmentStampsTest, StampOfNowItsReferenceAndItsDate) {
    // The stamp ends at the minute and the 59 seconds are cut off, not rounded up: 09:05:59 gives
    // 0905.
    time_t now = LocalMoment(2025, 2, 3, 9, 5, 59);
    SetCourierClock([now] { return now; });
    CString stamp = MakeShipmentStamp("JOB1");
    EXPECT_EQ(stamp, "JOB1|202502030905|");
    EXPECT_EQ(StripShipmentStamp(stamp), "JOB1");
    EXPECT_EQ(FormatShipmentStampDate(stamp), "03 Feb 2025 09:05");
    EXPECT_EQ(MakeShipmentStamp("O'Brien \\ ;]"), "O'Brien \\ ;]|202502030905|");
    struct Case {
        const char *stamp, *reference, *date;
    } cases[] = {
        {"JOB1", "JOB1", ""},
        {"JOB1|2025", "JOB1", ""},
        {"|202412312359|", "", "31 Dec 2024 23:59"},
        {"", "", ""},
    };
    // A text without a full stamp still yields the part before the bar as its reference, but its
    // date is empty; "JOB1|2025" shows both.
    for (const Case& c : cases) {
        EXPECT_EQ(StripShipmentStamp(c.stamp), c.reference) << c.stamp;
        EXPECT_EQ(FormatShipmentStampDate(c.stamp), c.date) << c.stamp;
    }
}

}  // namespace
