// Tests of the order edit lock between two processes named apart (VNNAME).
#include "orders/OrderEditLock.h"

#include <cstdlib>

#include "ChildRole.h"
#include "ProgramStateTest.h"
#include "platform/File.h"

namespace {

class OrderEditLockTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
    }
    void TearDown() override {
        unsetenv("VNNAME");
        ProgramStateTest::TearDown();
    }
    CString m_folder;
};

// Child: as BETA, meets ALPHA's lock on order 12 of Shop and takes it over.
TEST(OrderEditLockChild, TakesOrderOver) {
    SKIP_UNLESS_CHILD();
    setenv("VNNAME", "BETA", 1);
    COrderEditLock lock;
    int first = lock.Take(std::getenv("TVLO_TEST_ARG"), "Shop", 12);
    int second = first == RECORD_FILE_HELD && lock.GetHolder() == "ALPHA" ? lock.TakeOver() : -1;
    bool held = lock.IsHeld();
    // _exit leaves the entry behind, as a program still editing the order.
    _exit(second == RECORD_FILE_DONE && held ? 0 : 10 + first);
}

TEST_F(OrderEditLockTest, SecondProcessTakesTheOrderOverAndTheFirstLosesItsSaveTest) {
    EXPECT_EQ("Shop12", FormatOrderLockEntry("Shop", 12));
    EXPECT_EQ("Main12", FormatOrderLockEntry("Main", 12));
    setenv("VNNAME", "ALPHA", 1);
    COrderEditLock lock;
    ASSERT_EQ(RECORD_FILE_DONE, lock.Take(m_folder, "Shop", 12));
    EXPECT_TRUE(lock.IsHeld());
    {
        // Another site's order 12 is another entry.
        setenv("VNNAME", "GAMMA", 1);
        COrderEditLock other;
        EXPECT_EQ(RECORD_FILE_DONE, other.Take(m_folder, "Main", 12));
        setenv("VNNAME", "ALPHA", 1);
    }
    EXPECT_EQ(0u, FinishChild(StartChild("OrderEditLockChild.TakesOrderOver", "beta", m_folder, "orders_tests")));
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_EQ(RECORD_FILE_HELD, lock.Take(m_folder, "Shop", 12));
    EXPECT_EQ("BETA", lock.GetHolder());
}

// Without a database folder nothing is registered and the save test fails.
TEST_F(OrderEditLockTest, NoFolderHoldsNothing) {
    COrderEditLock lock;
    EXPECT_EQ(RECORD_FILE_LISTED, lock.Take("", "Shop", 12));
    EXPECT_FALSE(lock.IsHeld());
}

}  // namespace
