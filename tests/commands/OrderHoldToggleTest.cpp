// Holding and cancelling on both engines: only the command's bit turns over,
// and two processes turning different bits of one order at once keep both.
#include <thread>

#include "../database/HelperSite.h"
#include "../support/ChildRole.h"
#include "commands/OrderHoldToggle.h"
#include "database/BoundQuery.h"

namespace {

class OrderHoldToggleTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, nShippedStatus) VALUES (1, 'S1', 0)");
    }
    CString Status() { return Value("SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = 1"); }
};

TEST_P(OrderHoldToggleTest, OnlyTheCommandsBitTurnsOver) {
    SKIP_HELPER_SITE();
    const struct {
        long before, bit, after;
    } cases[] = {
        {0, kShippedStatusOnHold, 4},  {4, kShippedStatusOnHold, 0},       {12, kShippedStatusOnHold, 8},
        {12, kShippedStatusCancelled, 4}, {1, kShippedStatusCancelled, 9}, {257, kShippedStatusOnHold, 261},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " bit " << c.bit);
        Exec("UPDATE TOrder SET nShippedStatus = ? WHERE nOrderSeq = 1", {BoundLong(c.before)});
        EXPECT_EQ(ToggleOrderShippedBit(*conn, 1, c.bit), c.after);
        EXPECT_EQ(atol(Status()), c.after);
    }
    EXPECT_EQ(ToggleOrderShippedBit(*conn, 99, kShippedStatusOnHold), -1) << "no such order";
}

// The child: turns its bit over an even number of times (arg "schema|bit").
TEST(OrderHoldToggleChild, Toggles) {
    SKIP_UNLESS_CHILD();
    CString arg = std::getenv("TVLO_TEST_ARG");
    const int bar = arg.Find('|');
    UseSiteOfParent(arg.Left(bar));
    CDatabaseConnection c;
    ASSERT_TRUE(c.IsOpen());
    const long bit = atol(arg.Mid(bar + 1));
    for (int i = 0; i < 501; ++i) ASSERT_NE(ToggleOrderShippedBit(c, 1, bit), -1);
}

TEST_P(OrderHoldToggleTest, TwoProcessesTogglingDifferentBitsKeepBoth) {
    SKIP_HELPER_SITE();
    const CString schema = GetParam() == Engine::Sqlite ? CString() : m_schema;
    HANDLE hold = StartChild("OrderHoldToggleChild.Toggles", "toggle", schema + "|4", "commands_tests");
    HANDLE cancel = StartChild("OrderHoldToggleChild.Toggles", "toggle", schema + "|8", "commands_tests");
    EXPECT_EQ(FinishChild(hold), 0u);
    EXPECT_EQ(FinishChild(cancel), 0u);
    // Each bit turned over an odd number of times: both set.
    EXPECT_EQ(Status(), "12");
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderHoldToggleTest, ALL_ENGINES,
                         EngineName);

}  // namespace
