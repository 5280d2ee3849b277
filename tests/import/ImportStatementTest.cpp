// CImportStatement: numbers bound as their "%.Nf" texts read back, whatever
// the text looks like, and the statements it builds.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "import/ImportStatement.h"
#include "platform/ClassicNumbers.h"

namespace {

double Bound(const std::string& text, int decimals) {
    CImportStatement s;
    s.Number("dValue", CString(text.c_str()), decimals);
    EXPECT_EQ(s.Values().size(), 1u);
    return s.Values()[0].d;
}

// Bit for bit, as the text parsed and rounded through its "%.Nf" form.
void ExpectAsRounded(const std::string& text, int decimals) {
    const double expected = RoundedClassic(AtofClassic(text.c_str()), decimals);
    const double bound = Bound(text, decimals);
    EXPECT_EQ(std::signbit(bound), std::signbit(expected)) << text;
    EXPECT_EQ(bound, expected) << text << " to " << decimals;
}

TEST(ImportStatementTest, NumbersAreTheirRoundedTexts) {
    const char* const texts[] = {
        "0",
        "-0",
        "12.5",
        "12.34",
        "12.345",
        "2.675",
        "1.005",
        "0.125",
        "-0.125",
        "-0.001",
        "999999999.99",
        "1000000000.5",
        "123456789012345.67",
        "1e3",
        "+5",
        " 7",
        "7 ",
        "12,5",
        "",
        "abc",
        "0.00005",
        "0.00015",
        "-12.",
        ".5",
        "1.23456",
        "35184372088832.25",
        "99999999.995",
    };
    for (const char* text : texts)
        for (int decimals : {2, 4}) ExpectAsRounded(text, decimals);
    // Random plain decimals of up to six places over the money range and beyond.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const long long whole = static_cast<long long>(random() % 2000000000000LL) - 1000000000000LL;
        const int places = static_cast<int>(random() % 7);
        std::string text = std::to_string(whole >> (random() % 40));
        if (places > 0) {
            text += '.';
            for (int p = 0; p < places; ++p) text += static_cast<char>('0' + random() % 10);
        }
        ExpectAsRounded(text, 2);
        ExpectAsRounded(text, 4);
    }
}

TEST(ImportStatementTest, InsertAndUpdateNameEveryColumnOnce) {
    CImportStatement s;
    s.Text("sName", "O'Brien \"x\"", 0);
    s.Integer("nQty", CString("3"));
    s.Number("dPrice", CString("1.5"), 2);
    EXPECT_STREQ(s.InsertSql("TOrderLine"), "INSERT INTO TOrderLine (sName, nQty, dPrice) VALUES (?, ?, ?)");
    EXPECT_STREQ(s.UpdateSql("TOrderLine", "nOrderLineSeq"),
                 "UPDATE TOrderLine SET sName = ?, nQty = ?, dPrice = ? WHERE nOrderLineSeq = ?");
    EXPECT_EQ(s.Values()[0].s, "O'Brien \"x\"");
    EXPECT_EQ(s.Values()[1].n, 3);
}

// A later statement over an earlier one: common columns take the later values
// (matched by text whatever pointer names them), new ones are added, the earlier
// order is kept; the moving form gives the same row.
TEST(ImportStatementTest, OverwriteMatchesColumnsByTextAndKeepsTheOrder) {
    const char ownName[] = "sName";  // the same text at another address
    for (bool move : {false, true}) {
        CImportStatement first, later;
        first.Text("sName", "Ann");
        first.Integer("nQty", 1L);
        first.Number("dPrice", 2.0, 2);
        later.Number("dPrice", 3.25, 2);
        later.Text("sNote", "late");
        later.Text(ownName, "Bea");
        if (move) first.Overwrite(std::move(later));
        else first.Overwrite(later);
        EXPECT_STREQ(first.InsertSql("T"), "INSERT INTO T (sName, nQty, dPrice, sNote) VALUES (?, ?, ?, ?)");
        ASSERT_EQ(first.Values().size(), 4u);
        EXPECT_EQ(first.Values()[0].s, "Bea");
        EXPECT_EQ(first.Values()[1].n, 1);
        EXPECT_DOUBLE_EQ(first.Values()[2].d, 3.25);
        EXPECT_EQ(first.Values()[3].s, "late");
        ASSERT_NE(first.Find(ownName), nullptr);
        EXPECT_EQ(first.Find(ownName)->s, "Bea");
        EXPECT_EQ(first.Find("sMissing"), nullptr);
    }
}

// The kept INSERT text is made again when the table or the column list changes.
TEST(ImportStatementTest, TheKeptInsertTextFollowsItsColumns) {
    CInsertSqlCache cache;
    CImportStatement a;
    a.Text("sName", "x");
    a.Integer("nQty", 1L);
    EXPECT_STREQ(cache.Of(a, "T1"), "INSERT INTO T1 (sName, nQty) VALUES (?, ?)");
    a.Clear();
    a.Text("sName", "y");
    a.Integer("nQty", 2L);
    EXPECT_STREQ(cache.Of(a, "T1"), "INSERT INTO T1 (sName, nQty) VALUES (?, ?)");
    EXPECT_STREQ(cache.Of(a, "T2"), "INSERT INTO T2 (sName, nQty) VALUES (?, ?)");
    a.Integer("nMore", 3L);
    EXPECT_STREQ(cache.Of(a, "T2"), "INSERT INTO T2 (sName, nQty, nMore) VALUES (?, ?, ?)");
    CImportStatement fewer;
    fewer.Text("sName", "z");
    EXPECT_STREQ(cache.Of(fewer, "T2"), "INSERT INTO T2 (sName) VALUES (?)");
}

}  // namespace
