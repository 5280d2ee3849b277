// Tests of CTime, CTimeSpan and COleDateTime.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Time.h"

namespace {

TEST(Time, CTimeFieldsFormatAndArithmetic) {
    CTime t(2024, 2, 29, 13, 45, 30);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 45);
    EXPECT_EQ(t.GetSecond(), 30);
    EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday; 1 = Sunday
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), "2024-02-29 13:45:30");
    EXPECT_EQ(t.Format("%d/%m/%y"), "29/02/24");
    EXPECT_EQ(t.Format(""), "");

    CTime next = t + CTimeSpan(1, 10, 15, 0);
    EXPECT_EQ(next.Format("%Y-%m-%d %H:%M"), "2024-03-02 00:00");
    CTimeSpan diff = next - t;
    EXPECT_EQ(diff.GetDays(), 1);
    EXPECT_EQ(diff.GetHours(), 10);
    EXPECT_EQ(diff.GetMinutes(), 15);
    EXPECT_EQ(diff.GetSeconds(), 0);
    EXPECT_EQ(diff.GetTotalMinutes(), 24 * 60 + 10 * 60 + 15);
    EXPECT_LT(t, next);

    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wDayOfWeek, 4);  // 0 = Sunday
    EXPECT_EQ(CTime(st).GetTime(), t.GetTime());
}

// "#": the long forms of "c" and "x", and numbers without their leading zeros; "%%#c" stays a literal.
TEST(Time, HashFlagGivesLongFormsAndDropsLeadingZeros) {
    const CTime t(2025, 1, 3, 7, 5, 9);
    const COleDateTime o(2024, 12, 25, 23, 59, 1);
    struct Case {
        const char* format;
        const char* fromTime;
        const char* fromOle;
    } cases[] = {
        {"%#c", "Friday, 3 January 2025 07:05:09", "Wednesday, 25 December 2024 23:59:01"},
        {"on %#x!", "on Friday, 3 January 2025!", "on Wednesday, 25 December 2024!"},
        {"%#d/%#m %#H:%#M:%#S", "3/1 7:5:9", "25/12 23:59:1"},
        {"%%#c %d", "%#c 03", "%#c 25"},
        {"%#c%#c", "Friday, 3 January 2025 07:05:09Friday, 3 January 2025 07:05:09",
         "Wednesday, 25 December 2024 23:59:01Wednesday, 25 December 2024 23:59:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.Format(c.format), c.fromTime) << c.format;
        EXPECT_EQ(o.Format(c.format), c.fromOle) << c.format;
    }
}

struct DateTime {
    int y, mo, d, h, mi, s;
};

void ExpectFields(const COleDateTime& dt, const DateTime& w) {
    EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(dt.GetYear(), w.y);
    EXPECT_EQ(dt.GetMonth(), w.mo);
    EXPECT_EQ(dt.GetDay(), w.d);
    EXPECT_EQ(dt.GetHour(), w.h);
    EXPECT_EQ(dt.GetMinute(), w.mi);
    EXPECT_EQ(dt.GetSecond(), w.s);
}

TEST(Time, OleDateSetsAndSplitsTheSameFields) {
    struct Case {
        DateTime dt;
        double serial;
        int dayOfWeek;
    };
    const std::vector<Case> cases = {
        {{1899, 12, 30, 0, 0, 0}, 0.0, 7},
        {{1899, 12, 29, 6, 0, 0}, -1.25, 6},
        {{1900, 1, 1, 12, 0, 0}, 2.5, 2},
        {{2024, 2, 29, 23, 59, 59}, 45351 + 86399.0 / 86400, 5},
        {{2000, 1, 1, 0, 0, 1}, 36526 + 1.0 / 86400, 7},
        {{9999, 12, 31, 23, 59, 59}, 2958465 + 86399.0 / 86400, 6},
        {{100, 1, 1, 0, 0, 0}, -657434, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        COleDateTime dt;
        EXPECT_EQ(dt.SetDateTime(c.dt.y, c.dt.mo, c.dt.d, c.dt.h, c.dt.mi, c.dt.s), 0);
        EXPECT_NEAR(dt.m_dt, c.serial, 1e-9);
        ExpectFields(dt, c.dt);
        ExpectFields(COleDateTime(c.serial), c.dt);
        EXPECT_EQ(dt.GetDayOfWeek(), c.dayOfWeek);
    }
    // Every few minutes over a year reads back as set.
    for (int step = 0; step < 366 * 24 * 60; step += 7) {
        int minute = step % 60, hour = (step / 60) % 24;
        COleDateTime dt(2023, 1, 1, 0, 0, 0);
        dt += COleDateTimeSpan(step / (24 * 60), hour, minute, step % 59);
        COleDateTime again(dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond());
        ASSERT_NEAR(again.m_dt, dt.m_dt, 0.5 / 86400) << step;
        ASSERT_EQ(dt.GetMinute(), minute) << step;
        ASSERT_EQ(dt.GetSecond(), step % 59) << step;
    }
}

TEST(Time, OleDateRoundsToTheNearestSecondAcrossMidnight) {
    const double justBefore = 0.4 / 86400;  // 0.4 s before midnight
    ExpectFields(COleDateTime(45352.0 - justBefore), {2024, 3, 1, 0, 0, 0});
    // Before the epoch the time is a positive fraction of a negative day.
    ExpectFields(COleDateTime(-1.0 - (1.0 - justBefore)), {1899, 12, 30, 0, 0, 0});
    ExpectFields(COleDateTime(-2.0 - justBefore), {1899, 12, 28, 0, 0, 0});
}

TEST(Time, OleDateRejectsInvalidDates) {
    const std::vector<DateTime> bad = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1},
        {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0},
    };
    for (const DateTime& b : bad) {
        COleDateTime dt;
        EXPECT_NE(dt.SetDateTime(b.y, b.mo, b.d, b.h, b.mi, b.s), 0) << b.y << "-" << b.mo << "-" << b.d;
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(dt.GetYear(), -1);
        EXPECT_EQ(dt.GetDayOfWeek(), -1);
        SYSTEMTIME st;
        EXPECT_FALSE(dt.GetAsSystemTime(st));
    }
}

TEST(Time, OleDateArithmeticRoundTrips) {
    COleDateTime start(2024, 2, 28, 22, 30, 15);
    COleDateTime end = start + COleDateTimeSpan(1, 2, 3, 4);
    ExpectFields(end, {2024, 3, 1, 0, 33, 19});
    COleDateTimeSpan span = end - start;
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    ExpectFields(end - span, {2024, 2, 28, 22, 30, 15});

    COleDateTimeSpan hour = COleDateTime(2024, 3, 1, 0, 0, 0) - COleDateTime(2024, 2, 29, 23, 0, 0);
    EXPECT_EQ(hour.GetDays(), 0);
    EXPECT_EQ(hour.GetHours(), 1);
    EXPECT_EQ(hour.GetMinutes(), 0);
    EXPECT_NEAR(hour.GetTotalHours(), 1.0, 1e-6);

    EXPECT_EQ(end.Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 00:33:19");
    EXPECT_EQ(end.GetDayOfYear(), 61);
    EXPECT_LT(start, end);
}

TEST(Time, OleSpanPartsAgreeWhenRounded) {
    struct Case {
        double days;
        LONG d;
        int h, m, s;
    };
    const std::vector<Case> cases = {
        {1.0 - 0.2 / 86400, 1, 0, 0, 0},         // a hair under a day
        {(2 * 3600 - 0.3) / 86400, 0, 2, 0, 0},  // a hair under two hours
        {(3600 + 59.6) / 86400, 0, 1, 1, 0},
        {1.5, 1, 12, 0, 0},
        {-1.5, -1, 12, 0, 0},
        {COleDateTimeSpan(3, 4, 5, 6).m_span, 3, 4, 5, 6},
    };
    for (const Case& c : cases) {
        COleDateTimeSpan span(c.days);
        EXPECT_EQ(span.GetDays(), c.d) << c.days;
        EXPECT_EQ(span.GetHours(), c.h) << c.days;
        EXPECT_EQ(span.GetMinutes(), c.m) << c.days;
        EXPECT_EQ(span.GetSeconds(), c.s) << c.days;
    }
}

TEST(Time, OleDateParsesCommonForms) {
    struct Case {
        const char* text;
        bool ok;
        DateTime want;
    };
    const std::vector<Case> cases = {
        {"2024-03-05 10:30:15", true, {2024, 3, 5, 10, 30, 15}},
        {"2024/03/05 10:30", true, {2024, 3, 5, 10, 30, 0}},
        {"05/03/2024", true, {2024, 3, 5, 0, 0, 0}},
        {" 31.12.2023 23:59:59 ", true, {2023, 12, 31, 23, 59, 59}},
        {"2024-02-30", false, {}},
        {"2024-03/05", false, {}},
        {"hello", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        COleDateTime dt;
        EXPECT_EQ(dt.ParseDateTime(c.text), c.ok) << c.text;
        if (c.ok) ExpectFields(dt, c.want);
    }
}

}  // namespace
