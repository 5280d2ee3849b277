// Tests of the order save session on both engines: one transaction for every
// page's writes, the stored-value check, and texts that must come back unchanged.
#include "orders/OrderSaveSession.h"

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "database/BoundQuery.h"

namespace {

// Runs every test on a freshly written demo site, once for each engine the suite is instantiated
// with, through one connection that the test and its save session share. A test loads a row with
// Row, hands it back to StoredValuesUnchanged between Begin and Finish, and reads the row again to
// see what was kept. Once a check or a write has failed, the session refuses whatever follows,
// Finish included, until the next Begin.
class OrderSaveSessionTest : public SiteEngineTest {
protected:
    // A return in the base SetUp does not leave this one, so the skip is asked for again. conn
    // then stays null, which is why each test starts with the skip macro.
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteDemoOrders(*conn);
    }
    void TearDown() override {
        conn.reset();
        SiteEngineTest::TearDown();
    }
    CStringArray Row(const char* sql, long order) {
        CStringArray values;
        EXPECT_TRUE(ReadOrderRow(*conn, sql, {BoundLong(order)}, values));
        return values;
    }
    std::unique_ptr<CDatabaseConnection> conn;
};

// The load and the check use this same statement, so their values line up: index 0 is the notes,
// index 1 the colour.
const char* kNotes = "SELECT mNotes, nColourSeq FROM TOrder WHERE nOrderSeq = ?";
const char* kWriteNotes = "UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ?";

// 19,500 characters, two of every three outside ASCII.
CString LongMemo() {
    CString memo;
    // One round is 3 characters but 1 + 2 + 3 = 6 bytes in UTF-8, so the memo has 39,000 bytes.
    for (int i = 0; i < 6500; ++i) memo += "aé€";
    return memo;
}

TEST_P(OrderSaveSessionTest, WritesCommitOnceAndTextsComeBackUnchanged) {
    SKIP_SITE_WITHOUT_MARIADB();
    CString eacute255;
    for (int i = 0; i < 255; ++i) eacute255 += "é";
    for (const CString& text : {CString("Zoë Müller, Straße 5"), CString("It's 5 € – '; DROP TABLE TOrder; --"),
                                CString("back\\slash \\' and \"quotes\""), LongMemo(), eacute255}) {
        // Read again in each round, because the round before has committed other notes and an
        // older row would fail the check.
        CStringArray loaded = Row(kNotes, 6);
        COrderSaveSession session(*conn);
        ASSERT_TRUE(session.Begin());
        ASSERT_TRUE(session.StoredValuesUnchanged(kNotes, {BoundLong(6)}, loaded));
        ASSERT_TRUE(session.Execute(kWriteNotes, {BoundText(text), BoundLong(6)}));
        ASSERT_TRUE(session.Finish());
        EXPECT_EQ(text, Row(kNotes, 6)[0]);
    }
    EXPECT_EQ(8, conn->QueryLong("SELECT COUNT(*) FROM TOrder"));
}

// Another program changed a loaded column (even only its case): the save is
// refused and rolled back, the other program's value stays.
TEST_P(OrderSaveSessionTest, ChangeByAnotherProgramRefusesTheSave) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(ExecuteBound(*conn, kWriteNotes, {BoundText("ring the bell"), BoundLong(2)}));
    CStringArray loaded = Row(kNotes, 2);
    {
        CDatabaseConnection other;
        ASSERT_TRUE(ExecuteBound(other, kWriteNotes, {BoundText("Ring the bell"), BoundLong(2)}));
    }
    COrderSaveSession session(*conn);
    ASSERT_TRUE(session.Begin());
    // Written before the check on purpose: the refusal must also undo a write that had already
    // succeeded, which the colour comparison at the end shows.
    EXPECT_TRUE(session.Execute("UPDATE TOrder SET nColourSeq = ? WHERE nOrderSeq = ?", {BoundLong(7), BoundLong(2)}));
    EXPECT_FALSE(session.StoredValuesUnchanged(kNotes, {BoundLong(2)}, loaded));
    EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, session.GetReason());
    EXPECT_FALSE(session.Execute(kWriteNotes, {BoundText("mine"), BoundLong(2)}));
    EXPECT_FALSE(session.Finish());
    CStringArray now = Row(kNotes, 2);
    EXPECT_EQ("Ring the bell", now[0]);
    EXPECT_EQ(loaded[1], now[1]);
}

// A write that fails at the end rolls back the writes before it; the session
// can then save again.
TEST_P(OrderSaveSessionTest, FailingLastWriteRollsBackEverything) {
    SKIP_SITE_WITHOUT_MARIADB();
    CStringArray before = Row(kNotes, 3);
    // Counted before the session deletes the lines, so the test does not depend on how many the
    // demo order has.
    const long lines = conn->QueryLong("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = 3");
    COrderSaveSession session(*conn);
    ASSERT_TRUE(session.Begin());
    ASSERT_TRUE(session.Execute(kWriteNotes, {BoundText("changed"), BoundLong(3)}));
    ASSERT_TRUE(session.Execute("DELETE FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(3)}));
    EXPECT_FALSE(session.Execute("UPDATE TOrder SET nNoSuchColumn = 1 WHERE nOrderSeq = ?", {BoundLong(3)}));
    EXPECT_TRUE(session.IsRefused());
    EXPECT_FALSE(session.Finish());
    EXPECT_EQ(before[0], Row(kNotes, 3)[0]);
    EXPECT_EQ(lines, conn->QueryLong("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = 3"));
    EXPECT_FALSE(boxes.empty());

    // The same session object is used again, so Begin has to clear the refusal.
    ASSERT_TRUE(session.Begin());
    EXPECT_TRUE(session.Execute(kWriteNotes, {BoundText("second try"), BoundLong(3)}));
    EXPECT_TRUE(session.Finish());
    EXPECT_EQ("second try", Row(kNotes, 3)[0]);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderSaveSessionTest, ALL_ENGINES, EngineName);

}  // namespace
