// Two weeks of the scheduler on the test clock with real children: 50 tasks of
// every kind, clock changes both ways, a night's suspend, runs longer than their
// interval and a child that hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "AutomationHostDriver.h"
#include "core/RegistryKey.h"
#include "platform/Process.h"
#include "platform/Window.h"

namespace {

int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// Children of this process still there (running or unreaped).
int ChildProcesses() {
    const CArray<ProcessEntry> processes = ListProcesses();
    int n = 0;
    for (int i = 0; i < processes.GetSize(); ++i) n += processes[i].parent == GetCurrentProcessId();
    return n;
}

class AutomationSoakTest : public AutomationClockTest {};

TEST_F(AutomationSoakTest, TwoWeeksOfTasks) {
    ScopedTimeZone zone("Europe/London");
    theLog.SetQuiet(true);
    TempFolder programs;
    ScopedEnv stand_ins("TVLO_SIBLING_PROGRAMS", programs.Path());
    for (const auto& [name, body] :
         {std::pair{"quick", "exit 0\n"}, std::pair{"hang",
                                                    "trap '' TERM\nsh -c \"trap '' TERM; sleep 600\" &\n"
                                                    "echo $! > \"$0.grandchild\"\nwhile :; do sleep 1; done\n"}}) {
        WriteWholeFile(programs.File(name), std::string("#!/bin/sh\n") + body);
        std::filesystem::permissions(programs.File(name).GetString(), std::filesystem::perms::owner_all);
    }
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "Program Time Limit", 1);
    // The status list, with a limit scaled down as the weeks are (the window's is 10,000).
    CMemoryListBox list;
    theLog.SetListBox(list.GetSafeHwnd());
    theLog.SetMaxLines(2000);
    // Sunday 22 March 2026, a week before the clocks go forward.
    const LONGLONG begin = At(2026, 3, 22, 6, 0, 0);
    m_clock.SetWall(begin);
    auto options = MakeOptions();
    CScheduleOptions& o = *options;
    o.m_nDelay = 90;
    o.m_nScheduleRuns = 1;
    const int firstException = WholeDayNumber(At(2026, 3, 25, 12, 0, 0));
    for (int i = 0; i < 50; ++i) {
        CString name;
        name.Format("Task %02d", i);
        CScheduleTask t;
        switch (i % 5) {
        case 0: t = Task(TimeMainIntervals, name, 0, 0, i % 10 == 0 ? DAYS_EVERY_DAY : 0x3E); break;
        case 1: t = Task(TimeTaskIntervals, name, 0, 0, 0, 60 + 10 * i); break;
        case 4: t = Task(TimeOnDemand, name); break;
        default: t = Task(TimeSelected, name, (i * 7) % 24, (i * 13) % 60); break;
        }
        if (i % 3 == 0) {
            t.Tasks |= TaskExternalProcessing;
            t.OrderProcessingOptions = "quick --site <Site> <From>";
        }
        if (i == 6) t.Exceptions.Format("[%d][%d]", firstException, firstException + 3);
        if (i == 1) {
            // Longer than its interval.
            t.Tasks |= TaskDownloadImport;
            t.TaskSite = "Long";
            t.TaskSchedule = 30;
        }
        if (i == 13) {
            t.Tasks = TaskExternalProcessing;
            t.OrderProcessingOptions = "hang";
        }
        t.TaskName = name;
        Put(o, t);
    }

    CAutomationHostDriver driver(m_clock);
    CAutomationHost host = driver.Host();
    LONGLONG importEnd = 0;
    host.startImport = [&](const CAutomationImportRequest& r) {
        importEnd = m_clock.MonotonicMs() + (r.site == "Long" ? 45 * 60000 : 0);
        return true;
    };
    host.importRunning = [&] { return m_clock.MonotonicMs() < importEnd; };
    struct Run {
        int task;
        LONGLONG planned, started, freeSince;
    };
    std::vector<Run> runs;
    LONGLONG idleSince = m_clock.WallMs();
    std::vector<DWORD> hangGroups;
    const auto addLine = host.addStatusLine;
    host.addStatusLine = [&](const CString& line) {
        if (line.Find("Starting run with task") == 0)
            runs.push_back({o.GetNextTask(), o.GetNextRunTime(), m_clock.WallMs(), idleSince});
        if (line == "Waiting for program to complete ..." && o.GetRunCommandLine() == "hang")
            hangGroups.push_back(GetCurrentAutomationRunner()->GetChildProcessId());
        addLine(line);
    };
    host.enableIdleCommands = [&](bool idle) {
        if (idle) idleSince = m_clock.WallMs();
    };
    CAutomationRunner runner(o, host);
    runner.ShowRunState(RunStateWaiting);

    // The gaps: an hour forward, an hour back, six hours asleep across midnight.
    struct Gap {
        LONGLONG at;
        LONGLONG ms;
        bool suspend;
    };
    const Gap gaps[] = {{At(2026, 3, 24, 10, 30, 0), 3600000, false},
                        {At(2026, 3, 26, 15, 0, 0), -3600000, false},
                        {At(2026, 3, 30, 22, 0, 0), 6 * 3600000, true}};
    const LONGLONG days = 14;
    int descriptorsAfterDay = -1;
    const LONGLONG startMono = m_clock.MonotonicMs();
    size_t nextGap = 0;
    for (LONGLONG day = 0; day < days; ++day) {
        const LONGLONG dayEnd = startMono + (day + 1) * 86400000LL;
        while (m_clock.MonotonicMs() < dayEnd) {
            LONGLONG until = dayEnd;
            if (nextGap < std::size(gaps))
                until = std::min(until, m_clock.MonotonicMs() + (gaps[nextGap].at - m_clock.WallMs()));
            driver.Pump(runner, std::max(until, m_clock.MonotonicMs() + 1));
            if (nextGap < std::size(gaps) && m_clock.WallMs() >= gaps[nextGap].at) {
                if (gaps[nextGap].suspend) m_clock.Suspend(gaps[nextGap].ms);
                else m_clock.Jump(gaps[nextGap].ms);
                ++nextGap;
            }
        }
        if (day == 0) descriptorsAfterDay = OpenDescriptors();
    }
    while (runner.GetRunState() != RunStateWaiting) driver.Pump(runner, m_clock.MonotonicMs() + 2000);

    // Every run at or after its planned time, no planned run twice, each within
    // a second of its time or of the runner coming free (3 s after the run
    // before); runs due in a gap within the first minute after it.
    std::set<std::pair<int, LONGLONG>> seen;
    std::map<int, std::set<int>> selectedDays;
    for (const Run& r : runs) {
        ASSERT_TRUE(seen.insert({r.task, r.planned}).second) << r.task << " twice at " << LocalText(r.planned);
        EXPECT_GE(r.started, r.planned) << r.task << " early at " << LocalText(r.planned);
        const LONGLONG due = std::max(r.planned, r.freeSince + 3000);
        bool inGap = false;
        for (const Gap& g : gaps)
            inGap |= g.ms > 0 && r.planned >= g.at && r.planned <= g.at + g.ms && r.started <= g.at + g.ms + 60000;
        if (!inGap) {
            EXPECT_LE(r.started, due + 1000) << r.task << " late at " << LocalText(r.planned);
        }
        if (r.task >= 0 && o.m_Tasks[r.task].TimeType == TimeSelected) {
            EXPECT_TRUE(selectedDays[r.task].insert(WholeDayNumber(r.planned)).second)
                << r.task << " twice on the day of " << LocalText(r.planned);
        }
        if (r.task >= 0) {
            EXPECT_NE(o.m_Tasks[r.task].TimeType, TimeOnDemand);
        }
    }
    // Selected times ran on every day they were due (the excepted days not).
    for (const auto& [task, ranOn] : selectedDays) {
        const int expected = task == 6 ? 12 : 14;
        EXPECT_GE(static_cast<int>(ranOn.size()), expected - 1) << task;
        EXPECT_LE(static_cast<int>(ranOn.size()), expected + 1) << task;
        if (task == 6) {
            EXPECT_EQ(ranOn.count(firstException) + ranOn.count(firstException + 3), 0u);
        }
    }
    EXPECT_GT(runs.size(), 2500u);
    // The task whose runs outlast its 30-minute interval ran about every 45 minutes, not twice a run.
    const auto longRuns = std::count_if(runs.begin(), runs.end(), [](const Run& r) { return r.task == 1; });
    EXPECT_GT(longRuns, 14 * 24);
    EXPECT_LT(longRuns, 14 * 34);
    // The hanging child and its grandchild were stopped each day, and nothing is left.
    EXPECT_GE(hangGroups.size(), 13u);
    for (DWORD group : hangGroups) EXPECT_FALSE(IsProcessGroupRunning(group)) << group;
    EXPECT_GE(driver.CountLines("Program Time Limit"), 13);
    EXPECT_EQ(ChildProcesses(), 0);
    EXPECT_LE(OpenDescriptors(), descriptorsAfterDay);
    EXPECT_LE(driver.m_timers.size(), 1u);
    EXPECT_EQ(CAutomationHostDriver::QueueOf(NOTICE_SCHEDULER_STATUS).size(), 1u);
    // Far more lines than that were logged: the list holds the newest 2,000.
    EXPECT_GT(driver.m_lines.size(), 5000u);
    EXPECT_EQ(list.Lines().size(), 2000u);
    EXPECT_NE(runner.GetLastRunText().Find("Starting run with task"), -1);
    theLog.SetListBox(nullptr);
}

}  // namespace
