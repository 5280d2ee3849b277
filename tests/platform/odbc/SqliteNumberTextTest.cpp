// Numbers read as text from a site file: the layer's own conversion against SQLite's.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/odbc/SqliteNumberText.h"

namespace {

// Checks two number-to-text conversions against a reference. For reals the reference is SQLite
// itself: one prepared CAST on an in-memory database is bound, stepped and reset for each value.
// The real conversion may decline a value by returning false, and must then leave the caller's
// string alone; when it accepts, its text must equal SQLite's exactly. Whole numbers are compared
// with std::to_string.
class SqliteNumberTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT CAST(?1 AS TEXT)", -1, &st, nullptr), SQLITE_OK);
    }
    void TearDown() override {
        // The statement goes first, since sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    std::string SqliteText(double value) {
        sqlite3_bind_double(st, 1, value);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        // The text is copied before the reset, which ends the life of SQLite's pointer.
        std::string text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Without the reset the next bind would fail, as the statement would still be in the
        // middle of a run.
        sqlite3_reset(st);
        return text;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
};

TEST_F(SqliteNumberTextTest, RealsShowAsSqliteShowsThemOrAreLeftToIt) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  0.1,
                                  123.99,
                                  1e14,
                                  99999999999999.9,
                                  1e-4,
                                  1.5e-4,
                                  0.00012,
                                  1e15,
                                  1e-5,
                                  1e20,
                                  M_PI,
                                  -M_PI,
                                  1.0 / 3,
                                  2e-300,
                                  1e300,
                                  0.3,
                                  12345.5,
                                  1e14 + 1,
                                  0.0001234567890123456,
                                  999999999999999.0};
    // A fixed seed, so a failing value turns up again on the next run.
    std::mt19937_64 random(16);
    // Amounts as shops send them, and doubles of every size and precision.
    for (int i = 0; i < 20000; ++i) values.push_back(static_cast<double>(random() % 10000000) / 100);
    // Refunds and large totals, up to 15 digits of hundredths.
    for (int i = 0; i < 20000; ++i)
        values.push_back(-static_cast<double>(random() % (i % 2 ? 100000 : 1000000000000000)) / 100);
    // Rounds to 0 to 16 decimals, then shifts by a power from -8 to 15: 3.14159 with 2 digits
    // becomes 3.14, and with power -3 about 0.00314.
    for (int i = 0; i < 20000; ++i) {
        double mantissa = std::uniform_real_distribution<double>(-10, 10)(random);
        int digits = static_cast<int>(random() % 17);
        double scale = std::pow(10.0, digits);
        values.push_back(std::round(mantissa * scale) / scale * std::pow(10.0, static_cast<int>(random() % 24) - 8));
    }
    // Counts accepted values. Without the lower bound below, a conversion that declined all 60025
    // values would pass.
    int shortcut = 0;
    for (double v : values) {
        std::string text = "unchanged";
        if (!SqliteRealText(v, text)) {
            EXPECT_EQ(text, "unchanged");
            continue;
        }
        ++shortcut;
        ASSERT_EQ(text, SqliteText(v)) << std::hexfloat << v;
    }
    // Most values take the quick way; long fractions and exponents are left to SQLite.
    EXPECT_GT(shortcut, 30000);
    std::string text;
    for (double v : std::vector<double>{1e15, 1e-5, M_PI, 1.0 / 3, HUGE_VAL, NAN})
        EXPECT_FALSE(SqliteRealText(v, text)) << v;
}

TEST_F(SqliteNumberTextTest, WholeNumbersAreTheirDigits) {
    std::string text;
    // INT64_MIN has no positive counterpart in 64 bits, so simply negating it would overflow. The
    // string is reused, so each call must replace the digits before it.
    for (long long v : std::initializer_list<long long>{0, 5, -5, INT64_MAX, INT64_MIN}) {
        SqliteIntegerText(v, text);
        EXPECT_EQ(text, std::to_string(v));
    }
}

}  // namespace
