// The automation tests' clock and time zones: a manual clock installed for the
// test, and moments named by their local date and time.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "ProgramStateTest.h"
#include "automation/AutomationClock.h"
#include "automation/LocalDay.h"
#include "automation/ScheduleOptions.h"
#include "platform/Time.h"

// TZ for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : m_env(std::in_place, "TZ", zone) { tzset(); }
    ~ScopedTimeZone() {
        m_env.reset();
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnv> m_env;
};

// The local moment, milliseconds since 1970.
inline LONGLONG At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return LocalMoment(year, month, day, hour, minute, second) + ms;
}

// "YYYY-MM-DD HH:MM:SS" in local time.
inline std::string LocalText(LONGLONG ms) {
    return CTime(static_cast<time_t>(ms / 1000)).Format("%Y-%m-%d %H:%M:%S").str();
}

class AutomationClockTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetAutomationClock(&m_clock);
    }
    void TearDown() override {
        SetAutomationClock(nullptr);
        ProgramStateTest::TearDown();
    }
    // Options made at the clock's time (they are large: on the heap).
    std::unique_ptr<CScheduleOptions> MakeOptions() { return std::make_unique<CScheduleOptions>(); }

    static CScheduleTask Task(int timeType, const char* name, int hour = 0, int minute = 0, WORD days = DAYS_EVERY_DAY,
                              int schedule = 10) {
        CScheduleTask t;
        t.TimeType = timeType;
        t.TaskName = name;
        t.Hour = hour;
        t.Min = minute;
        t.Days = days;
        t.TaskSchedule = schedule;
        return t;
    }
    static void Put(CScheduleOptions& o, const CScheduleTask& t) { o.m_Tasks[o.m_nNumTasks++] = t; }

    CManualClock m_clock;
};
