// The order notes and totals helpers on both engines: stamped notes kept to
// their limit, postage spread so the lines add up, counts and paid totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>

#include "ChildRole.h"
#include "HelperSite.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "platform/Utf8.h"

namespace {

constexpr int kNotesPerChild = 100;

// Child: "schema|name": appends its notes to order 1.
TEST(OrderNotesChild, Append) {
    SKIP_UNLESS_CHILD();
    CString arg = getenv("TVLO_TEST_ARG");
    int bar = arg.Find('|');
    UseSiteOfParent(arg.Left(bar));
    CDatabaseConnection conn(TRUE);
    ASSERT_TRUE(conn.IsOpen());
    for (int i = 0; i < kNotesPerChild; ++i) {
        CString note;
        note.Format("<%s-%d>", arg.Mid(bar + 1), i);
        AppendOrderNote(1, note, &conn);
    }
}

class OrderDataHelpersTest : public HelperSiteTest {
protected:
    void AddOrder(long seq, const CString& notes = "") {
        Exec(
            "INSERT INTO TOrder (nOrderSeq, mNotes, sOrderID, dGrandTotal, sPaymentDate, nPaymentStatus) VALUES (?, "
            "?, ?, 12.5, '', 0)",
            {BoundLong(seq), BoundText(notes), BoundText("ORD-" + CString(std::to_string(seq)))});
    }
    void AddLine(long line, long seq, double pnp, double tax, long qty = 1, long type = 0) {
        Exec(
            "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, dPnP, dPnPTax, nQty, nLineType) VALUES (?, ?, ?, ?, ?, "
            "?)",
            {BoundLong(line), BoundLong(seq), BoundDouble(pnp), BoundDouble(tax), BoundLong(qty), BoundLong(type)});
    }
    CString Notes(long seq) { return Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}); }
    // "pnp/tax" of each line, in line order.
    CString Postage(long seq) {
        CRecordset rs(&conn->m_database);
        rs.m_params = {BoundLong(seq)};
        rs.Open(CRecordset::forwardOnly,
                "SELECT dPnP, dPnPTax FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq");
        CString all;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString p, t;
            rs.GetFieldValue(0, p);
            rs.GetFieldValue(1, t);
            all.AppendFormat("%s%.2f/%.2f", all.IsEmpty() ? "" : " ", atof(p), atof(t));
        }
        return all;
    }
};

TEST_P(OrderDataHelpersTest, NotesGetTheStampAndKeepQuotesAndBackslashes) {
    SKIP_HELPER_SITE();
    setenv("VNNAME", "PACKDESK", 1);
    AddOrder(1, "old\r\n");
    const CString note = "O'Brien said \"ship it\" to C:\\Orders\\new \\' done";
    AppendOrderNote(1, note, conn.get());
    AppendOrderNote(1, "second", nullptr);
    unsetenv("VNNAME");
    std::string notes = Notes(1).str();
    std::regex stamp(R"(\[PACKDESK\] \d{4}/\d{2}/\d{2}-\d{2}:\d{2}\.\d{2} :)");
    std::string expected = "old\r\n@" + note.str() + "\r\n@second\r\n";
    EXPECT_EQ(std::regex_replace(notes, stamp, "@"), expected) << notes;
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(OrderDataHelpersTest, FullNotesTakeNoMoreAndTheCutNoteIsLogged) {
    SKIP_HELPER_SITE();
    // 19999 characters of two bytes each: the limit counts characters.
    std::string full;
    for (int i = 0; i < kOrderNotesLimit; ++i) full += "\xC3\xA9";
    AddOrder(1, CString(full));
    AppendOrderNote(1, "lost note one", conn.get());
    EXPECT_EQ(Notes(1).str(), full);
    EXPECT_NE(LogText().find("lost note one"), std::string::npos);

    // Nearly full: the stamp and note are cut at the limit, never inside a character.
    std::string nearly = full.substr(0, 2 * (kOrderNotesLimit - 30));
    AddOrder(2, CString(nearly));
    AppendOrderNote(2,
                    "\xC3\xBC"
                    "berlang note that does not fit",
                    conn.get());
    std::string notes = Notes(2).str();
    EXPECT_EQ(Utf8CharCount(notes), static_cast<size_t>(kOrderNotesLimit));
    EXPECT_TRUE(IsValidUtf8(notes));
    EXPECT_NE(LogText().find("berlang note that does not fit"), std::string::npos);
}

TEST_P(OrderDataHelpersTest, NoteForAMissingOrderIsReported) {
    SKIP_HELPER_SITE();
    AppendOrderNote(99, "nowhere", conn.get());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("there is no order 99"), -1) << boxes[0].GetString();
}

TEST_P(OrderDataHelpersTest, TwoProgramsAddingNotesAtOnceLoseNone) {
    SKIP_HELPER_SITE();
    AddOrder(1);
    HANDLE a = StartChild("OrderNotesChild.Append", "notes", m_schema + "|a", "database_tests");
    HANDLE b = StartChild("OrderNotesChild.Append", "notes", m_schema + "|b", "database_tests");
    EXPECT_EQ(FinishChild(a, 120000), 0u);
    EXPECT_EQ(FinishChild(b, 120000), 0u);
    CString notes = Notes(1);
    for (const char* name : {"a", "b"}) {
        for (int i = 0; i < kNotesPerChild; ++i) {
            CString note;
            note.Format("<%s-%d>\r\n", name, i);
            EXPECT_NE(notes.Find(note), -1) << note.GetString();
        }
    }
    EXPECT_EQ(std::count(notes.str().begin(), notes.str().end(), '\n'), 2 * kNotesPerChild);
}

struct PostageCase {
    const char* name;
    std::vector<std::pair<double, double>> lines;  // present P&P and tax of each line
    double pnp, tax;
    const char* expected;
};

TEST_P(OrderDataHelpersTest, PostageIsSpreadSoTheLinesAddUp) {
    SKIP_HELPER_SITE();
    const PostageCase cases[] = {
        {"equal shares, the last takes the rest",
         {{1, 0.2}, {1, 0.2}, {1, 0.2}},
         10,
         2,
         "3.30/0.66 3.30/0.66 3.40/0.68"},
        {"no present P&P: halves", {{0, 0}, {0, 0}}, 10.01, 0.03, "5.00/0.01 5.01/0.02"},
        // Each line is whole pence before it counts, so the remainder is exact.
        {"shares that do not divide", {{1, 0}, {1, 0}, {1, 0}}, 7.77, 0, "2.56/0.00 2.56/0.00 2.65/0.00"},
        // The shares are rounded before they are applied, so P&P may move by a penny.
        {"only the tax changes", {{1, 0.1}, {2, 0.2}}, 3, 0.9, "0.99/0.30 2.01/0.60"},
        {"uneven shares", {{0.5, 0}, {1.5, 0}}, 4.99, 1, "1.25/0.00 3.74/1.00"},
    };
    long seq = 0;
    for (const PostageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++seq;
        AddOrder(seq);
        long line = seq * 10;
        for (auto [pnp, tax] : c.lines) AddLine(++line, seq, pnp, tax);
        SpreadOrderPostage(*conn, seq, c.pnp, c.tax);
        EXPECT_STREQ(Postage(seq), c.expected);
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(OrderDataHelpersTest, PaidTotalsAndCountsOfAnImportedOrder) {
    SKIP_HELPER_SITE();
    Exec(
        "INSERT INTO TOrder (nOrderSeq, sOrderID, dGrandTotal, sPaymentDate, nPaymentStatus, dTotalPaid) VALUES "
        "(1, 'A-1', 20, '2024-05-01', 10, 0), (2, 'B-2', 30, '', 10, 9), (3, 'C-3', 40, '2024-05-01', 6, 5), (4, "
        "'D-4', 50, NULL, 1, 7)");
    AddLine(1, 1, 0, 0, 2);
    AddLine(2, 1, 0, 0, 3);
    AddLine(3, 1, 0, 0, 1, 2);  // not an item line
    for (long seq : {1L, 2L, 3L, 4L}) SetOrderPaidTotals(*conn, seq);
    EXPECT_STREQ(Rows("SELECT nOrderSeq, dTotalPaid, dOriginalGrandTotal, nTotalItems, nTotalLines FROM TOrder ORDER "
                      "BY nOrderSeq"),
                 "1|20|20|6|2;2|0|30||0;3|5|40||0;4|0|50||0;");
    EXPECT_STREQ(Rows("SELECT DISTINCT sOrigOrderID FROM TOrderLine"), "A-1;");
}

TEST_P(OrderDataHelpersTest, ScalarDoubleReadsNumbersAndLogsAFailure) {
    SKIP_HELPER_SITE();
    AddOrder(1);
    Exec("UPDATE TOrder SET dWeight = 2.75, sCurrency = 'abc', sSalesNum = '4.5' WHERE nOrderSeq = 1");
    EXPECT_DOUBLE_EQ(QueryScalarDouble(*conn, "SELECT dWeight FROM TOrder WHERE nOrderSeq = ?", {BoundLong(1)}), 2.75);
    EXPECT_DOUBLE_EQ(QueryScalarDouble(*conn, "SELECT sSalesNum FROM TOrder"), 4.5);
    EXPECT_EQ(QueryScalarDouble(*conn, "SELECT sCurrency FROM TOrder"), 0);
    EXPECT_EQ(QueryScalarDouble(*conn, "SELECT dWeight FROM TOrder WHERE nOrderSeq = 2"), 0);
    EXPECT_EQ(QueryScalarDouble(*conn, "SELECT dNoSuchColumn FROM TOrder"), 0);
    EXPECT_NE(LogText().find("dNoSuchColumn"), std::string::npos);
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderDataHelpersTest, ALL_ENGINES, EngineName);

}  // namespace
