// The day's run plan: its entries, the waits it hands out, and what a suspend,
// a clock change or a long run does to it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "AutomationTestClock.h"
#include "core/FileHelpers.h"
#include "core/Log.h"

namespace {

// Turns the plan into one text per entry, in plan order, so a single vector comparison checks
// times, tasks, order and count together. A negative task index is the synchronisation entry,
// which has no row in m_Tasks, so it is shown as "sync" and the table is not indexed for it.
std::vector<std::string> PlanEntries(const CScheduleOptions& o) {
    std::vector<std::string> entries;
    for (int i = 0; i < o.GetPlanCount(); ++i) {
        const int task = o.GetPlanTask(i);
        entries.push_back(LocalText(o.GetPlanTime(i)) + " " +
                          (task < 0 ? std::string("sync") : std::string(o.m_Tasks[task].TaskName.str())));
    }
    return entries;
}

// Builds the expected half-past-the-hour entries, with both end hours included: 2 to 23 gives 22
// texts. It works on clock labels alone and knows nothing of time zones, so a skipped or repeated
// hour has to be allowed for by the caller.
std::vector<std::string> Hourly(const char* day, int fromHour, int toHour, const char* name) {
    std::vector<std::string> out;
    for (int h = fromHour; h <= toHour; ++h) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %02d:30:00 %s", day, h, name);
        out.push_back(text);
    }
    return out;
}

// One row of the table test: a zone, a local starting time and two functions. The functions are
// called inside the loop, after the row's zone and clock are set, so anything they work out from
// local time uses that zone.
struct PlanCase {
    const char* label;
    const char* zone;
    int year, month, day, hour, minute, second;
    std::function<void(CScheduleOptions&)> setUp;
    std::function<std::vector<std::string>()> expected;
};

// Drive plays a whole day against the test clock and returns what ran. ExpectSound then checks the
// rules that hold in each scenario, and the tests compare the exact times themselves.
class SchedulePlanTest : public AutomationClockTest {
protected:
    // A run handed out by the plan: its task, planned time and the moment it started.
    struct Run {
        // Index into m_Tasks, or -1 for the synchronisation entry. Runs of that entry are recorded
        // too, so tests that count runs by task must expect the key -1.
        int task;
        // Planned and started are both wall time in milliseconds, so they can be compared
        // directly. They differ when a run was held up by another run, a suspend or a clock
        // change.
        LONGLONG planned;
        LONGLONG started;
    };
    // Plays the window's part until the clock passes until: timer 3 in steps of
    // at most 60 s, each run lasting runMs; events happen at their wall time.
    std::vector<Run> Drive(CScheduleOptions& o, LONGLONG until, LONGLONG runMs,
                           std::vector<std::pair<LONGLONG, std::function<void()>>> events = {}) {
        std::vector<Run> runs;
        size_t next = 0;
        // Moves the clock by ms but stops at each event on the way. With 60000 ms to go and an
        // event 59000 ms ahead, it advances 59000, fires the event, then advances the last 1000.
        // That remainder still passes after an event that itself moves the clock.
        auto advance = [&](LONGLONG ms) {
            // Looks at the next event alone, so the list must be in time order. An event exactly
            // at the end of the step fires within it.
            while (next < events.size() && events[next].first <= m_clock.WallMs() + ms) {
                const LONGLONG before = events[next].first - m_clock.WallMs();
                // The comma joins both actions under the if: the time spent reaching the event is
                // taken off the step. An event already behind the clock fires at once and costs
                // nothing.
                if (before > 0) m_clock.Advance(before), ms -= before;
                // The index moves on before the event is called, so an event that sets the clock
                // back cannot fire a second time.
                events[next++].second();
            }
            m_clock.Advance(ms);
        };
        while (m_clock.WallMs() < until) {
            CString text;
            DWORD wait = o.PlanNextRun(text, false);
            for (;;) {
                // Capping the step at a minute means the wait is asked for again at least that
                // often, which is how a clock change in the middle of a long wait gets noticed. A
                // wait of 0 still passes through here, so events due now are fired.
                advance(std::min<DWORD>(wait, 60000));
                wait = o.GetWaitForNextRun();
                if (wait == 0) break;
            }
            // A wait can end at or beyond the limit. Such a run is left out, so expected lists
            // hold only runs that start before until.
            if (m_clock.WallMs() >= until) break;
            o.PrepareNextRun();
            // Read after PrepareNextRun and before the run's duration is added, so started is the
            // moment the run begins and not when it ends.
            runs.push_back({o.GetNextTask(), o.GetNextRunTime(), m_clock.WallMs()});
            // The run's time passes between PrepareNextRun and FinishRun, so events can also fall
            // in the middle of a run.
            advance(runMs);
            o.FinishRun();
        }
        return runs;
    }
    // Every run at or after its planned time, no planned run twice.
    static void ExpectSound(const std::vector<Run>& runs) {
        // The key is task plus planned time: two tasks may share a time, and one task may run
        // often, but the same pair must not come twice.
        std::set<std::pair<int, LONGLONG>> seen;
        for (const Run& r : runs) {
            EXPECT_GE(r.started, r.planned) << "task " << r.task << " at " << LocalText(r.planned);
            EXPECT_TRUE(seen.insert({r.task, r.planned}).second)
                << "task " << r.task << " twice at " << LocalText(r.planned);
        }
    }
};

TEST_F(SchedulePlanTest, EntriesOfTheDay) {
    const PlanCase cases[] = {
        {"main interval from 22:55", "UTC", 2026, 6, 10, 22, 55, 0,
         [](CScheduleOptions& o) { Put(o, Task(TimeMainIntervals, "Main")); },
         [] {
             // Ten-minute steps from 22:55 end at 23:55, because the next would be 00:05 tomorrow.
             // The plan closes with the synchronisation entry one second into the new day.
             return std::vector<std::string>{"2026-06-10 23:05:00 Main", "2026-06-10 23:15:00 Main",
                                             "2026-06-10 23:25:00 Main", "2026-06-10 23:35:00 Main",
                                             "2026-06-10 23:45:00 Main", "2026-06-10 23:55:00 Main",
                                             "2026-06-11 00:00:01 sync"};
         }},
        {"selected time just past", "UTC", 2026, 6, 10, 8, 0, 30,
         [](CScheduleOptions& o) {
             // At 08:00:30 the 08:00 entry is 30 seconds past and is not planned, while 08:01 is
             // 30 seconds ahead and is.
             Put(o, Task(TimeSelected, "Eight", 8, 0));
             Put(o, Task(TimeSelected, "EightOne", 8, 1));
         },
         [] {
             return std::vector<std::string>{"2026-06-10 08:01:00 EightOne", "2026-06-11 00:00:01 sync"};
         }},
        {"exceptions and days", "UTC", 2026, 6, 10, 7, 0, 0,
         [](CScheduleOptions& o) {
             CScheduleTask excepted = Task(TimeSelected, "Excepted", 9, 0);
             // Exceptions are whole-day numbers in square brackets. This one names the day being
             // planned, so the task gets no entry although its time is still to come.
             excepted.Exceptions.Format("[%d]", WholeDayOfDate({2026, 6, 10, 3}));
             Put(o, excepted);
             // Bit 0 of the day mask is Sunday, so bit 3 is Wednesday, the weekday of 10 June
             // 2026.
             Put(o, Task(TimeSelected, "NotWednesday", 9, 0, DAYS_EVERY_DAY & ~(1 << 3)));
             CScheduleTask other = Task(TimeSelected, "OtherDayExcepted", 9, 0);
             // Neither an empty pair of brackets nor another day's number may keep the task from
             // running today.
             other.Exceptions = "[][45000]";
             Put(o, other);
         },
         [] {
             return std::vector<std::string>{"2026-06-10 09:00:00 OtherDayExcepted", "2026-06-11 00:00:01 sync"};
         }},
        {"task interval ignores its days", "UTC", 2026, 6, 10, 21, 30, 0,
         [](CScheduleOptions& o) { Put(o, Task(TimeTaskIntervals, "Hourly", 0, 0, 0, 60)); },
         [] {
             return std::vector<std::string>{"2026-06-10 22:30:00 Hourly", "2026-06-10 23:30:00 Hourly",
                                             "2026-06-11 00:00:01 sync"};
         }},
        {"on demand, task interval below 1, main interval off today", "UTC", 2026, 6, 10, 21, 30, 0,
         [](CScheduleOptions& o) {
             Put(o, Task(TimeOnDemand, "Demand"));
             // An interval of 0 or less gives no entries at all. Stepping through the day by 0
             // would never reach midnight.
             Put(o, Task(TimeTaskIntervals, "Zero", 0, 0, 0, 0));
             Put(o, Task(TimeTaskIntervals, "Negative", 0, 0, 0, -5));
             // Only Sunday's bit is set and the day is a Wednesday. Main intervals obey the day
             // mask, unlike the task intervals in the case above.
             Put(o, Task(TimeMainIntervals, "NotToday", 0, 0, 1 << 0));
         },
         [] { return std::vector<std::string>{"2026-06-11 00:00:01 sync"}; }},
        {"delay below 1 taken as 1", "UTC", 2026, 6, 10, 23, 57, 0,
         [](CScheduleOptions& o) {
             o.m_nDelay = 0;
             Put(o, Task(TimeMainIntervals, "Main"));
         },
         [] {
             // One-minute steps from 23:57 give 23:58 and 23:59. The next step is exactly
             // 00:00:00, which already belongs to the new day and is left out.
             return std::vector<std::string>{"2026-06-10 23:58:00 Main", "2026-06-10 23:59:00 Main",
                                             "2026-06-11 00:00:01 sync"};
         }},
        {"London spring: a skipped time runs after the gap", "Europe/London", 2026, 3, 29, 0, 0, 5,
         [](CScheduleOptions& o) { Put(o, Task(TimeSelected, "Half past one", 1, 30)); },
         [] {
             return std::vector<std::string>{"2026-03-29 02:00:00 Half past one", "2026-03-30 00:00:01 sync"};
         }},
        {"London autumn: a repeated time runs once", "Europe/London", 2026, 10, 25, 0, 0, 5,
         [](CScheduleOptions& o) { Put(o, Task(TimeSelected, "Half past one", 1, 30)); },
         [] {
             return std::vector<std::string>{"2026-10-25 01:30:00 Half past one", "2026-10-26 00:00:01 sync"};
         }},
        {"London spring: intervals in elapsed time", "Europe/London", 2026, 3, 29, 0, 30, 0,
         [](CScheduleOptions& o) { Put(o, Task(TimeTaskIntervals, "Hourly", 0, 0, 0, 60)); },
         [] {
             // 00:30 plus 60 elapsed minutes is 01:30 UTC, which London's clocks show as 02:30.
             // The list therefore starts at hour 2 and no 01:30 appears.
             auto v = Hourly("2026-03-29", 2, 23, "Hourly");
             v.push_back("2026-03-30 00:00:01 sync");
             return v;
         }},
        {"London autumn: intervals in elapsed time", "Europe/London", 2026, 10, 25, 0, 30, 0,
         [](CScheduleOptions& o) { Put(o, Task(TimeTaskIntervals, "Hourly", 0, 0, 0, 60)); },
         [] {
             auto v = Hourly("2026-10-25", 1, 23, "Hourly");
             // 01:30 comes twice, an hour apart: first in summer time, then in winter time. Hourly
             // gives it once, so the other is put in front, making 24 runs.
             v.insert(v.begin(), "2026-10-25 01:30:00 Hourly");
             v.push_back("2026-10-26 00:00:01 sync");
             return v;
         }},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The zone must be in place before At and the plan turn local times into moments, and it
        // has to last until the entries have been turned back into text.
        ScopedTimeZone zone(c.zone);
        m_clock.SetWall(At(c.year, c.month, c.day, c.hour, c.minute, c.second));
        auto o = MakeOptions();
        c.setUp(*o);
        CString text;
        o->PlanNextRun(text, false);
        EXPECT_EQ(PlanEntries(*o), c.expected());
    }
}

TEST_F(SchedulePlanTest, SkippedAndRepeatedTimesAreTheRightMoments) {
    ScopedTimeZone zone("Europe/London");
    // 01:30 on the spring day is skipped: the run is at the gap's end, 01:00 UTC.
    EXPECT_EQ(At(2026, 3, 29, 1, 30, 0), 1774746000000LL);
    // 01:30 on the autumn day comes twice: the first, 00:30 UTC.
    EXPECT_EQ(At(2026, 10, 25, 1, 30, 0), 1792888200000LL);
    // The days are 23 and 25 hours long: a 10-minute main interval from the
    // synchronisation entry fills them with 137 and 149 runs.
    for (const auto& [month, day, runs] : {std::tuple{3, 29, 137}, std::tuple{10, 25, 149}}) {
        // Four seconds before midnight, a ten-minute step already falls into the next day, so this
        // first plan holds the synchronisation entry and no run of Main.
        m_clock.SetWall(At(2026, month, day, 0, 0, 0) - 4000);
        auto o = MakeOptions();
        Put(*o, Task(TimeMainIntervals, "Main"));
        CString text;
        o->PlanNextRun(text, false);
        o->PrepareNextRun();
        // Puts the clock two seconds after the entry's planned 00:00:01, as if its run had taken
        // that long, so that the day's plan is built after midnight.
        m_clock.SetWall(o->GetNextRunTime() + 2000);
        o->FinishRun();
        o->PlanNextRun(text, false);  // used up
        m_clock.Advance(3000);
        o->PlanNextRun(text, false);
        // The entry taken off is the synchronisation entry. Runs fall at 00:00:01 plus multiples
        // of ten minutes: 23 hours are 1380 minutes, so the 137th still fits and the 138th is a
        // second too late. 25 hours are 1500 minutes, which gives 149.
        EXPECT_EQ(o->GetPlanCount() - 1, runs) << month;
        // The clock stands at 00:00:06 here, yet the first run is at 00:10:01. The interval counts
        // from the planned time of the synchronisation entry, so a late start does not shift the
        // day.
        EXPECT_EQ(LocalText(o->GetPlanTime(0)), std::string(month == 3 ? "2026-03-29" : "2026-10-25") + " 00:10:01");
    }
}

TEST_F(SchedulePlanTest, WaitsRoundUpAndFollowTheClock) {
    ScopedTimeZone zone("UTC");
    m_clock.SetWall(At(2026, 6, 10, 7, 59, 59, 600));
    auto o = MakeOptions();
    Put(*o, Task(TimeSelected, "Eight", 8, 0));
    CString text;
    // 400 ms, not 0: a wait cut to whole seconds would start the run early.
    EXPECT_EQ(o->PlanNextRun(text, false), 400u);
    m_clock.Advance(399);
    // One millisecond before the time the wait must still be 1. A 0 tells the caller to start the
    // run.
    EXPECT_EQ(o->GetWaitForNextRun(), 1u);
    m_clock.Advance(1);
    EXPECT_EQ(o->GetWaitForNextRun(), 0u);

    // A wait of hours is checked against the clock: a forward change shortens it.
    m_clock.SetWall(At(2026, 6, 10, 6, 0, 0));
    auto later = MakeOptions();
    Put(*later, Task(TimeSelected, "Eight", 8, 0));
    EXPECT_EQ(later->PlanNextRun(text, false), 7200000u);
    // PlanNextRun is not called again after the jump. GetWaitForNextRun must work the wait out
    // afresh: 7200000 less 3600000 leaves 3600000.
    m_clock.Jump(3600000);
    EXPECT_EQ(later->GetWaitForNextRun(), 3600000u);
}

TEST_F(SchedulePlanTest, AnnouncementsCountsAndTheTaskListFile) {
    ScopedTimeZone zone("UTC");
    m_clock.SetWall(At(2026, 6, 10, 23, 30, 0));
    auto o = MakeOptions();
    Put(*o, Task(TimeMainIntervals, "Main"));
    Put(*o, Task(TimeOnDemand, "Demand"));
    CString text;
    const DWORD wait = o->PlanNextRun(text, true);
    EXPECT_EQ(wait, 600000u);
    // Entries 23:40, 23:50 and the synchronisation entry: the first is 0 of 3.
    EXPECT_EQ(text, "Main (0/3) on " + CScheduleOptions::FormatPlanTime(At(2026, 6, 10, 23, 40, 0)));
    const CString file = ReadFileText(GetProgramFilePath("QW_Tasks.txt"));
    // The file numbers its lines from 1 and leaves out the synchronisation entry, giving 2 lines,
    // while the announcement counts from 0 and includes it, giving 3.
    EXPECT_EQ(file, "[0001/0002] : on " + CScheduleOptions::FormatPlanTime(At(2026, 6, 10, 23, 40, 0)) +
                        " run Main\r\n[0002/0002] : on " +
                        CScheduleOptions::FormatPlanTime(At(2026, 6, 10, 23, 50, 0)) + " run Main\r\n");
    o->PrepareNextRun();
    // The title is read between PrepareNextRun and FinishRun, while the run is under way, and
    // carries the same count as the announcement.
    EXPECT_EQ(o->GetRunTitle(), "Main [0/3]");
    o->FinishRun();

    // Without the flag: no counts.
    m_clock.SetWall(At(2026, 6, 10, 23, 30, 0));
    auto plain = MakeOptions();
    Put(*plain, Task(TimeMainIntervals, "Main"));
    CString quiet;
    plain->PlanNextRun(quiet, false);
    EXPECT_EQ(quiet, "Main on " + CScheduleOptions::FormatPlanTime(At(2026, 6, 10, 23, 40, 0)));
}

TEST_F(SchedulePlanTest, EqualTimesGoInTableOrderThreeSecondsApart) {
    ScopedTimeZone zone("UTC");
    m_clock.SetWall(At(2026, 6, 10, 9, 0, 0));
    auto o = MakeOptions();
    Put(*o, Task(TimeSelected, "First", 10, 0));
    Put(*o, Task(TimeSelected, "Second", 10, 0));
    CString text;
    EXPECT_EQ(o->PlanNextRun(text, false), 3600000u);
    m_clock.Advance(3600000);
    o->PrepareNextRun();
    EXPECT_EQ(o->GetRunTaskName(), "First");
    m_clock.Advance(20000);
    o->FinishRun();
    text.Empty();
    // Second was due at 10:00:00 and is 20 seconds late, yet the wait is 3000 and not 0: runs that
    // follow each other directly are kept three seconds apart.
    EXPECT_EQ(o->PlanNextRun(text, false), 3000u);
    EXPECT_EQ(o->GetNextTask(), 1);
}

TEST_F(SchedulePlanTest, DefaultRunByHandKeepsThePlannedRun) {
    ScopedTimeZone zone("UTC");
    m_clock.SetWall(At(2026, 6, 10, 9, 0, 0));
    auto o = MakeOptions();
    Put(*o, Task(TimeSelected, "Ten", 10, 0));
    Put(*o, Task(TimeOnDemand, "Default"));
    // The default is an on-demand task, so it never has an entry of its own in the plan and can
    // run only when asked for.
    o->SetDefaultTask(1);
    CString first, again;
    o->PlanNextRun(first, false);
    m_clock.Advance(60000);
    o->QueueDefaultTask();
    o->PrepareNextRun();
    EXPECT_EQ(o->GetRunTaskName(), "Default");
    o->FinishRun();
    o->PlanNextRun(again, false);
    // The queued run leaves the plan as it was: the 10:00 entry is announced again in the same
    // words, though a minute has passed and another task has run.
    EXPECT_EQ(again, first);
    EXPECT_EQ(o->GetNextTask(), 0);

    // Run Now of a task uses the pending entry up: the next is the synchronisation entry.
    o->SetNextRun(1, m_clock.WallMs());
    o->PrepareNextRun();
    o->FinishRun();
    CString next;
    o->PlanNextRun(next, false);
    EXPECT_EQ(o->GetNextTask(), -1);
    EXPECT_EQ(next, " (Synchronisation task, can be ignored)");
}

TEST_F(SchedulePlanTest, NoTasksWaitForTheSynchronisationEntry) {
    ScopedTimeZone zone("UTC");
    m_clock.SetWall(At(2026, 6, 10, 23, 0, 0, 250));
    auto o = MakeOptions();
    CString text;
    // From 23:00:00.250 to 00:00:01 is 3600750 ms. The milliseconds of the current time must
    // count, or the wait would end late.
    EXPECT_EQ(o->PlanNextRun(text, false), 3601000u - 250u);
    EXPECT_EQ(o->GetPlanCount(), 1);
}

// A 6-hour suspend across midnight: each task's missed entries run once (the
// latest, also one of the day slept into, with its days and exceptions), the
// others are logged; on the spring and autumn nights of London too.
TEST_F(SchedulePlanTest, SuspendAcrossMidnightRunsEachTaskOnce) {
    const struct {
        const char* zone;
        int month, day;
    } nights[] = {{"UTC", 6, 10}, {"Europe/London", 3, 28}, {"Europe/London", 10, 24}};
    for (const auto& night : nights) {
        SCOPED_TRACE(std::string(night.zone) + " " + std::to_string(night.month));
        ScopedTimeZone zone(night.zone);
        // The log is emptied for each night, so the count of skipped entries below cannot include
        // those of an earlier one.
        theLog.Reset();
        theLog.BeginCapture(true);
        m_clock.SetWall(At(2026, night.month, night.day, 21, 0, 0));
        auto o = MakeOptions();
        Put(*o, Task(TimeMainIntervals, "Main"));
        Put(*o, Task(TimeSelected, "Late", 23, 30));
        Put(*o, Task(TimeSelected, "Two", 2, 0));
        CScheduleTask excepted = Task(TimeSelected, "ThreeExcepted", 3, 0);
        // The day number is taken at noon, well away from midnight and the clock change. One more
        // is the day slept into, so the 03:00 run of that day is the one excepted.
        excepted.Exceptions.Format("[%d]", WholeDayNumber(At(2026, night.month, night.day, 12, 0, 0)) + 1);
        Put(*o, excepted);
        Put(*o, Task(TimeTaskIntervals, "HalfHour", 0, 0, 0, 30));
        const LONGLONG sleep = At(2026, night.month, night.day, 22, 0, 30);
        // Six hours of elapsed time, not of clock labels. Waking is at 04:00:30 in UTC, 05:00:30
        // on the spring night and 03:00:30 on the autumn night, so 02:00 and 03:00 have passed in
        // all three.
        const LONGLONG wake = sleep + 6 * 3600000LL;
        const auto runs = Drive(*o, wake + 30 * 60000, 2000, {{sleep, [&] { m_clock.Suspend(6 * 3600000LL); }}});
        ExpectSound(runs);
        std::map<int, int> afterWake;
        std::vector<int> order;
        for (const Run& r : runs) {
            // Keeps the first minute after waking, where the catch-up runs come. Later runs of
            // Main and HalfHour belong to the normal plan and would spoil the counts.
            if (r.started < wake || r.started > wake + 60000) continue;
            ++afterWake[r.task];
            order.push_back(r.task);
        }
        // Within a minute of waking: Late (day one), Two, HalfHour and Main once each; the synchronisation
        // entry slept through is replaced by the new day's plan.
        EXPECT_EQ(afterWake[0], 1);
        EXPECT_EQ(afterWake[1], 1);
        EXPECT_EQ(afterWake[2], 1);
        EXPECT_EQ(afterWake[3], 0);
        EXPECT_EQ(afterWake[4], 1);
        EXPECT_EQ(afterWake[-1], 0);
        for (const Run& r : runs)
            if (r.task == 3) {
                ADD_FAILURE() << "the excepted task ran at " << LocalText(r.planned);
            }
        // Main's latest missed entry of the new day ran, not one of the night before.
        for (const Run& r : runs)
            if (r.task == 0 && r.started >= wake && r.started < wake + 60000) {
                // The planned time must lie after 23:59 of the first day. Catching up with an
                // entry from before midnight would also count as one run, so the counts above
                // would not show the mistake.
                EXPECT_GT(r.planned, At(2026, night.month, night.day, 23, 59, 0));
            }
        const CStringArray* lines = theLog.GetCapturedLines();
        int skipped = 0;
        for (int i = 0; i < lines->GetSize(); ++i) skipped += (*lines)[i].Find("is not made") >= 0;
        // Six hours hold about 36 entries of Main and 12 of HalfHour. One of each is run, so well
        // over 30 must be logged as not made.
        EXPECT_GT(skipped, 30);
        // Runs resume on the plan afterwards.
        EXPECT_GE(runs.back().started, wake + 20 * 60000);
    }
}

TEST_F(SchedulePlanTest, ForwardJumpRunsEachTaskOnce) {
    ScopedTimeZone zone("UTC");
    m_clock.SetWall(At(2026, 6, 10, 9, 55, 0));
    auto o = MakeOptions();
    Put(*o, Task(TimeMainIntervals, "Main"));
    Put(*o, Task(TimeSelected, "Eleven", 11, 0));
    // Two hours forward at 10:06: 10:15 ... 12:05 of Main collapse to 12:05, 11:00 runs once.
    const auto runs =
        Drive(*o, At(2026, 6, 10, 12, 40, 0), 1000, {{At(2026, 6, 10, 10, 6, 0), [&] { m_clock.Jump(7200000); }}});
    ExpectSound(runs);
    std::vector<std::string> seen;
    for (const Run& r : runs) seen.push_back(LocalText(r.planned) + " " + LocalText(r.started).substr(11));
    // The 10:05 run ends at 10:05:01 and the next step ends at 10:06:01, one second after the
    // jump, so Eleven starts at 12:06:01. It takes one second and the gap three more, so Main's
    // 12:05 starts at 12:06:05. From 12:15 the runs are on time again.
    const std::vector<std::string> expected = {"2026-06-10 10:05:00 10:05:00", "2026-06-10 11:00:00 12:06:01",
                                               "2026-06-10 12:05:00 12:06:05", "2026-06-10 12:15:00 12:15:00",
                                               "2026-06-10 12:25:00 12:25:00", "2026-06-10 12:35:00 12:35:00"};
    EXPECT_EQ(seen, expected);
}

TEST_F(SchedulePlanTest, AfterTheClockGoesBackNothingRunsAgain) {
    ScopedTimeZone zone("UTC");
    m_clock.SetWall(At(2026, 6, 10, 9, 55, 0));
    auto o = MakeOptions();
    Put(*o, Task(TimeMainIntervals, "Main"));
    Put(*o, Task(TimeSelected, "Ten", 10, 10));
    // Back half an hour at 10:16: 10:05, 10:10 and 10:15 do not come again, nor after the plan is rebuilt.
    const auto runs =
        Drive(*o, At(2026, 6, 10, 10, 50, 0), 1000, {{At(2026, 6, 10, 10, 16, 0), [&] { m_clock.Jump(-1800000); }}});
    ExpectSound(runs);
    std::vector<std::string> seen;
    for (const Run& r : runs) seen.push_back(LocalText(r.planned) + (r.task == 0 ? " Main" : " Ten"));
    // After the jump the clock shows 09:46, but the next run is still 10:25. The two later times
    // are whole ten-minute steps from 10:25:01, the moment that run ends.
    const std::vector<std::string> expected = {"2026-06-10 10:05:00 Main", "2026-06-10 10:10:00 Ten",
                                               "2026-06-10 10:15:00 Main", "2026-06-10 10:25:00 Main",
                                               "2026-06-10 10:35:01 Main", "2026-06-10 10:45:01 Main"};
    EXPECT_EQ(seen, expected);
    m_clock.Jump(-3600000);
    // Drops the plan with the clock back at about 09:50, so 10:10 lies ahead again. What has
    // already run must be remembered outside the plan for Ten to stay out of the new one.
    o->ResetPlan();
    CString text;
    o->PlanNextRun(text, false);
    for (int i = 0; i < o->GetPlanCount(); ++i) {
        const int task = o->GetPlanTask(i);
        if (task == 0) {
            // Main may be planned again, but strictly after 10:45:01, its last run, even though
            // the clock is almost an hour short of that.
            EXPECT_GT(o->GetPlanTime(i), At(2026, 6, 10, 10, 45, 1));
        }
        if (task == 1) {
            ADD_FAILURE() << "Ten planned again at " << LocalText(o->GetPlanTime(i));
        }
    }
}

TEST_F(SchedulePlanTest, PastDueEntriesBehindALongRunCollapse) {
    ScopedTimeZone zone("UTC");
    m_clock.SetWall(At(2026, 6, 10, 10, 0, 0));
    auto o = MakeOptions();
    o->m_nDelay = 1;
    Put(*o, Task(TimeMainIntervals, "Minute"));
    Put(*o, Task(TimeSelected, "Quarter", 10, 3));
    // Each run takes five and a half minutes.
    const auto runs = Drive(*o, At(2026, 6, 10, 10, 20, 0), 330000);
    ExpectSound(runs);
    std::vector<std::string> seen;
    for (const Run& r : runs) seen.push_back(LocalText(r.planned) + " " + LocalText(r.started).substr(11));
    // The first run ends at 10:06:30, and three seconds later Quarter's 10:03 goes first, as the
    // older entry. It ends at 10:12:03, so Main starts at 10:12:06 with its latest entry, 10:12,
    // and those from 10:02 to 10:11 are dropped. The same sum gives 10:17:39, and that run lasts
    // past the 10:20 limit.
    const std::vector<std::string> expected = {"2026-06-10 10:01:00 10:01:00", "2026-06-10 10:03:00 10:06:33",
                                               "2026-06-10 10:12:00 10:12:06", "2026-06-10 10:17:00 10:17:39"};
    EXPECT_EQ(seen, expected);
}

}  // namespace
