// FastPick's look-up and comment store on both engines: the order by its order or invoice number, the comment
// into a custom column (row made when missing) or the notes, and two processes commenting the same orders at once.
#include "../database/HelperSite.h"
#include "../support/ChildRole.h"
#include "commands/FastPickOrders.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"

namespace {

constexpr int kRaceOrders = 60;

class FastPickOrdersTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, mNotes) VALUES (1, '12345', 'INV-9', '')");
        Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, mNotes) VALUES (2, 'O''Neil;1', '12345', '')");
    }
    CString Rows(long seq) { return Value("SELECT COUNT(*) FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(seq)}); }
};

TEST_P(FastPickOrdersTest, FindsByOrderOrInvoiceNumberAsBoundText) {
    SKIP_HELPER_SITE();
    // An order without numbers is never what an empty scan finds.
    Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, mNotes) VALUES (3, '', '', '')");
    const struct {
        const char* number;
        bool byInvoice;
        long seq;
    } cases[] = {{"12345", false, 1},  {"12345", true, 2},     {"INV-9", true, 1},
                 {"INV-9", false, -1}, {"O'Neil;1", false, 2}, {"' OR '1'='1", false, -1},
                 {"", false, -1},      {"", true, -1},         {"99999", false, -1}};
    for (const auto& c : cases) EXPECT_EQ(FindFastPickOrder(*conn, c.number, c.byInvoice), c.seq) << c.number;
    EXPECT_EQ(FindFastPickOrder(*conn, "12345" + CString('x', 400), false), -1);
}

TEST_P(FastPickOrdersTest, CommentsGoToTheChosenColumnOrTheNotes) {
    SKIP_HELPER_SITE();
    // No row yet: one is made with the comment in C7.
    ASSERT_TRUE(StoreFastPickComment(*conn, 1, "first \\ 'q'", false, 7));
    EXPECT_EQ(Rows(1), "1");
    EXPECT_EQ(Value("SELECT C7 FROM TCustomValues WHERE nOrderSeq = 1"), "first \\ 'q'");
    // A row there: only the column changes, still one row.
    Exec("UPDATE TCustomValues SET C2 = 'keep' WHERE nOrderSeq = 1");
    ASSERT_TRUE(StoreFastPickComment(*conn, 1, "second", false, 7));
    EXPECT_EQ(Rows(1), "1");
    EXPECT_EQ(Value("SELECT C7 FROM TCustomValues WHERE nOrderSeq = 1"), "second");
    EXPECT_EQ(Value("SELECT C2 FROM TCustomValues WHERE nOrderSeq = 1"), "keep");
    // A stored custom field out of range is kept to 1..50.
    EXPECT_EQ(FastPickCustomColumn(0), "C1");
    EXPECT_EQ(FastPickCustomColumn(51), "C50");
    EXPECT_EQ(FastPickCustomColumn(-7), "C1");
    ASSERT_TRUE(StoreFastPickComment(*conn, 1, "top", false, 999));
    EXPECT_EQ(Value("SELECT C50 FROM TCustomValues WHERE nOrderSeq = 1"), "top");
    // No order of that number: no row.
    ASSERT_TRUE(StoreFastPickComment(*conn, 77, "x", false, 7));
    EXPECT_EQ(Rows(77), "0");
    // The memo: appended as a stamped note, the notes kept to their limit.
    ASSERT_TRUE(StoreFastPickComment(*conn, 2, "packed", true, 7));
    EXPECT_NE(Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 2").Find(":packed"), -1);
    EXPECT_EQ(Rows(2), "0");
    // A comment longer than a custom column goes whole to the notes, cut only in the column.
    const CString longComment = CString('L', kFastPickTextLimit + 40) + "end";
    ASSERT_TRUE(StoreFastPickComment(*conn, 2, longComment, true, 7));
    EXPECT_NE(Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 2").Find(longComment), -1);
    ASSERT_TRUE(StoreFastPickComment(*conn, 1, longComment, false, 7));
    EXPECT_EQ(Value("SELECT C7 FROM TCustomValues WHERE nOrderSeq = 1"), longComment.Left(kFastPickTextLimit));
    // Cut in whole characters: 300 two-byte letters keep 255 of them.
    CString accents;
    for (int i = 0; i < 300; ++i) accents += "\xc3\xa9";
    ASSERT_TRUE(StoreFastPickComment(*conn, 1, accents, false, 7));
    EXPECT_EQ(Value("SELECT C7 FROM TCustomValues WHERE nOrderSeq = 1"), accents.Left(2 * kFastPickTextLimit));
    Exec("UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = 2", {BoundText(CString('n', kOrderNotesLimit - 5))});
    ASSERT_TRUE(StoreFastPickComment(*conn, 2, CString('c', 1000), true, 7));
    EXPECT_LE(Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 2").GetLength(), kOrderNotesLimit);
}

// The child: comments every race order in C7 with its own mark (arg "schema|mark"); B through the cluster's
// second node.
TEST(FastPickOrdersChild, Comments) {
    SKIP_UNLESS_CHILD();
    CString arg = std::getenv("TVLO_TEST_ARG");
    const int bar = arg.Find('|');
    UseSiteOfParent(arg.Left(bar));
    CDatabaseConnection c;
    ASSERT_TRUE(c.IsOpen());
    const CString mark = arg.Mid(bar + 1);
    for (long seq = 100; seq < 100 + kRaceOrders; ++seq) ASSERT_TRUE(StoreFastPickComment(c, seq, mark, false, 7));
}

TEST_P(FastPickOrdersTest, TwoProcessesCommentingAtOnceLeaveOneRowEach) {
    SKIP_HELPER_SITE();
    for (long seq = 100; seq < 100 + kRaceOrders; ++seq)
        Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (?, 'R')", {BoundLong(seq)});
    const CString schema = GetParam() == Engine::Sqlite ? CString() : m_schema;
    CString races;
    races.Format("%d", kRaceOrders);
    HANDLE a = StartChild("FastPickOrdersChild.Comments", "comment", schema + "|A", "commands_tests");
    HANDLE b = StartChild("FastPickOrdersChild.Comments", "comment", schema + "|B", "commands_tests", 2);
    EXPECT_EQ(FinishChild(a), 0u);
    EXPECT_EQ(FinishChild(b), 0u);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TCustomValues WHERE nOrderSeq >= 100"), races);
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT nOrderSeq) FROM TCustomValues WHERE nOrderSeq >= 100"), races);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TCustomValues WHERE nOrderSeq >= 100 AND C7 IN ('A', 'B')"), races);
}

INSTANTIATE_TEST_SUITE_P(Engines, FastPickOrdersTest, ALL_ENGINES, EngineName);

}  // namespace
