// The day's run plan of the scheduler and the state of the run in progress.
#include <algorithm>
#include <numeric>
#include <vector>

#include "automation/LocalDay.h"
#include "automation/ScheduleOptions.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/Time.h"

namespace {

// A change of wall minus monotonic time above this is a clock change or a suspend.
constexpr LONGLONG kClockSlackMs = 2000;
// The wait that WaitUntil gives for a moment that is already due, so the caller comes back in
// three seconds instead of at once.
constexpr DWORD kDueWaitMs = 3000;

// Milliseconds from now to a wall-clock moment. The difference is capped at 0xFFFFFFF0 because a
// larger one would wrap in a DWORD and give a far too short wait; the cap also stays below the
// Windows value INFINITE, 0xFFFFFFFF.
DWORD WaitUntil(LONGLONG when, LONGLONG now) {
    if (when <= now) return kDueWaitMs;
    const LONGLONG ms = when - now;
    return ms > 0xFFFFFFF0LL ? 0xFFFFFFF0u : static_cast<DWORD>(ms);
}

}  // namespace

CString CScheduleOptions::FormatPlanTime(LONGLONG wallMs) {
    LONGLONG secs = wallMs / 1000;
    // Division rounds towards zero, so a moment before 1970 with a part second needs one more step
    // down: -1500 ms gives -1, then -2.
    if (wallMs < 0 && wallMs % 1000 != 0) --secs;
    return CTime(static_cast<time_t>(secs)).Format("%#c");
}

// Wall time minus monotonic time stays the same while the clock runs undisturbed, so a jump in it
// shows a change. With a stored offset of 100000, a new one of 97000 counts as set back and 103000
// as set forward. Only a step back raises a flag, which PlanNextRun takes up; a step forward is
// logged, and the runs it made past due are collapsed later.
void CScheduleOptions::NoticeClockChange() {
    IAutomationClock& clock = GetAutomationClock();
    const LONGLONG offset = clock.WallMs() - clock.MonotonicMs();
    if (m_bClockOffsetKnown) {
        if (offset < m_llClockOffset - kClockSlackMs) {
            m_bClockWentBack = true;
            theLog.AppendLogLine("The clock was set back: the plan is made again", false, false);
        } else if (offset > m_llClockOffset + kClockSlackMs) {
            theLog.AppendLogLine("The clock was set forward or the computer slept", false, false);
        }
    }
    // Stored on each call, so one change is noticed once and slow drift below the slack never adds
    // up to a jump.
    m_llClockOffset = offset;
    m_bClockOffsetKnown = true;
}

// Lets in one entry more than MAX_PLAN_TASK_ENTRIES: BuildPlan stops its task entries at that
// limit and then still has to add the midnight entry, without which the plan would not roll over
// to the next day.
void CScheduleOptions::AddPlanEntry(LONGLONG when, int task) {
    if (m_nPlanCount > MAX_PLAN_TASK_ENTRIES) return;
    m_PlanTime[m_nPlanCount] = when;
    m_PlanTask[m_nPlanCount] = task;
    ++m_nPlanCount;
}

// Appends the runs between from and the next local midnight to the entries already in the plan,
// then sorts the whole. A caller that wants a fresh plan must set m_nPlanCount to 0 first.
void CScheduleOptions::BuildPlan(LONGLONG from) {
    const LONGLONG midnight = NextLocalDayStart(from);
    const CLocalDate today = LocalDateOf(from);
    const int dayBit = 1 << today.weekday;
    const int dayNumber = WholeDayOfDate(today);
    // Entries carried over from the plan before (past-due runs across midnight) stay in front.
    int entries = m_nPlanCount;
    for (int i = 0; i < m_nNumTasks; ++i) {
        const CScheduleTask& t = m_Tasks[i];
        // FinishRun records the planned time of the task's latest run here. Moments up to it are
        // left out, so a plan made again on the same day does not repeat runs already made.
        const LONGLONG last = m_TaskLastPlanned[i];
        LONGLONG interval = 0;
        if (t.TimeType == TimeMainIntervals) {
            if (!(t.Days & dayBit)) continue;
            // Unit 0 means minutes, any other unit seconds: a delay of 90 gives 5,400,000 ms or
            // 90,000 ms. The minimum of 1 keeps the interval above zero; with zero the loop below
            // would not move on.
            interval = static_cast<LONGLONG>(std::max(m_nDelay, 1)) * (m_nUnitOfDelay == 0 ? 60 : 1) * 1000;
        } else if (t.TimeType == TimeTaskIntervals) {
            if (t.TaskSchedule < 1) continue;
            interval = static_cast<LONGLONG>(t.TaskSchedule) * 60 * 1000;
        } else if (t.TimeType == TimeSelected) {
            if (!(t.Days & dayBit) || IsExceptionDay(t.Exceptions, dayNumber)) continue;
            if (t.Hour < 0 || t.Hour > 23 || t.Min < 0 || t.Min > 59) continue;
            const LONGLONG when = LocalMoment(today.year, today.month, today.day, t.Hour, t.Min, 0);
            if (when > from && when > last && entries < MAX_PLAN_TASK_ENTRIES) {
                AddPlanEntry(when, i);
                ++entries;
            }
            continue;
        } else {
            continue;
        }
        // The first run comes one full interval after from, not at from. From 21:30 with 60
        // minutes gives 22:30 and 23:30; 00:30 belongs to the next plan. Moments up to last are
        // stepped over, which keeps the later ones on the same grid.
        for (LONGLONG when = from + interval; when < midnight && entries < MAX_PLAN_TASK_ENTRIES; when += interval) {
            if (when <= last) continue;
            AddPlanEntry(when, i);
            ++entries;
        }
    }
    // Task -1 marks the synchronisation entry, one second into the next day. It runs no task;
    // reaching it makes PlanNextRun start the next day's plan from that moment.
    AddPlanEntry(midnight + 1000, -1);
    // Stable by time: equal times keep task order.
    std::vector<int> order(static_cast<size_t>(m_nPlanCount));
    // Times and tasks are two parallel arrays, so positions are sorted and both arrays are then
    // rearranged by them. Times 30, 10, 20 give the order 1, 2, 0.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return m_PlanTime[a] < m_PlanTime[b]; });
    std::vector<LONGLONG> times(order.size());
    std::vector<int> tasks(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        times[k] = m_PlanTime[order[k]];
        tasks[k] = m_PlanTask[order[k]];
    }
    std::copy(times.begin(), times.end(), m_PlanTime);
    std::copy(tasks.begin(), tasks.end(), m_PlanTask);
}

// Needs the plan sorted by time. With now at 10:40, the entries A 10:00, B 10:05, A 10:30, A 11:00
// become B 10:05, A 10:30, A 11:00. Entries before m_nPlanPosition and synchronisation entries are
// left alone.
void CScheduleOptions::CollapsePastDue(LONGLONG now) {
    // The latest past-due entry of each task stays; the earlier ones of that task are dropped.
    std::vector<int> latest(MAX_SCHEDULE_TASKS, -1);
    for (int i = m_nPlanPosition; i < m_nPlanCount && m_PlanTime[i] <= now; ++i)
        if (m_PlanTask[i] >= 0) latest[static_cast<size_t>(m_PlanTask[i])] = i;
    // The kept entries are moved up in place; out never passes i, so no entry is overwritten
    // before it has been read.
    int out = m_nPlanPosition;
    for (int i = m_nPlanPosition; i < m_nPlanCount; ++i) {
        const int task = m_PlanTask[i];
        if (task >= 0 && m_PlanTime[i] <= now && latest[static_cast<size_t>(task)] != i) {
            CString line;
            line.Format("Run of '%s' planned for %s is not made: a later run of it is due", m_Tasks[task].TaskName,
                        FormatPlanTime(m_PlanTime[i]));
            theLog.AppendLogLine(line, false, false);
            continue;
        }
        m_PlanTime[out] = m_PlanTime[i];
        m_PlanTask[out] = task;
        ++out;
    }
    m_nPlanCount = out;
}

// Does nothing unless the entry at the current position is due. If even the closing
// synchronisation entry is due, the whole plan lies in the past and is replaced by one for the
// current day.
void CScheduleOptions::CollapseDueEntries(LONGLONG now, bool logTasks) {
    if (m_nPlanPosition < 0 || m_nPlanPosition >= m_nPlanCount || m_PlanTime[m_nPlanPosition] > now) return;
    // Runs missed across midnight: the latest of each task comes along into the new day's plan.
    if (m_PlanTime[m_nPlanCount - 1] <= now && m_PlanTask[m_nPlanCount - 1] == -1) {
        const LONGLONG syncTime = m_PlanTime[m_nPlanCount - 1];
        --m_nPlanCount;
        CollapsePastDue(now);
        // The survivors are copied out first, because AddPlanEntry writes to the same arrays from
        // the front.
        std::vector<LONGLONG> times(m_PlanTime + m_nPlanPosition, m_PlanTime + m_nPlanCount);
        std::vector<int> tasks(m_PlanTask + m_nPlanPosition, m_PlanTask + m_nPlanCount);
        m_nPlanCount = 0;
        for (size_t k = 0; k < times.size(); ++k) AddPlanEntry(times[k], tasks[k]);
        // After a sleep over several days the plan starts with today, not with the day after the
        // old plan: asleep from Friday to Monday, it starts at Monday's midnight.
        BuildPlan(std::max(syncTime, LocalDayStart(now)));
        m_nPlanPosition = 0;
        WriteTaskList(logTasks);
    }
    // Also needed after a rebuild: runs of the new day that are already past due replace the ones
    // carried over for the same task.
    CollapsePastDue(now);
}

// Moves to the next plan entry, makes it the next run, describes it in text and returns the wait
// in milliseconds. During a run it leaves the plan alone and returns the wait until the next day
// starts.
DWORD CScheduleOptions::PlanNextRun(CString& text, bool logTasks) {
    NoticeClockChange();
    const LONGLONG now = GetAutomationClock().WallMs();
    LONGLONG when = NextLocalDayStart(now);
    if (m_bBusy) return WaitUntil(when, now);
    if (m_bClockWentBack) {
        m_bClockWentBack = false;
        m_nPlanPosition = -1;
        m_llNextPlanFrom = 0;
    }
    if (m_nPlanPosition == -1) {
        LONGLONG from = now;
        // Starting from the synchronisation moment instead of now keeps runs that fell due between
        // the two, but never reaches back before today.
        if (m_llNextPlanFrom > 0 && m_llNextPlanFrom <= now) from = std::max(m_llNextPlanFrom, LocalDayStart(now));
        m_llNextPlanFrom = 0;
        m_nPlanCount = 0;
        BuildPlan(from);
        // A step of 0 left by QueueDefaultTask would leave the position at -1, in front of the
        // arrays.
        m_nAdvanceStep = 1;
        WriteTaskList(logTasks);
    }
    m_nPlanPosition += m_nAdvanceStep;
    m_nAdvanceStep = 1;
    CollapseDueEntries(now, logTasks);
    if (m_nPlanPosition < m_nPlanCount) {
        when = m_PlanTime[m_nPlanPosition];
        const int task = m_PlanTask[m_nPlanPosition];
        SetNextRun(task, when);
        if (task < 0) {
            m_llNextPlanFrom = when;
            text += " (Synchronisation task, can be ignored)";
        } else {
            CString counts;
            if (m_bShowTaskStats)
                counts.Format("(%ld/%ld) ", static_cast<long>(m_nPlanPosition), static_cast<long>(m_nPlanCount));
            text.Format("%s %son %s", m_Tasks[task].TaskName, counts, FormatPlanTime(when));
        }
    } else {
        // The plan is used up. Position -1 makes the next call build a new one, and a moment of
        // now gives the short wait of kDueWaitMs until then.
        m_nPlanPosition = -1;
        when = now;
        text += " (Synchronisation task, can be ignored)";
    }
    // The clock is read again so that the time spent on building and logging the plan comes off
    // the wait.
    return WaitUntil(when, GetAutomationClock().WallMs());
}

DWORD CScheduleOptions::GetWaitForNextRun() {
    NoticeClockChange();
    const LONGLONG now = GetAutomationClock().WallMs();
    if (m_llNextRunTime <= now) {
        // Due after a suspend or a forward change: each task's latest due entry is the one that runs.
        const int pos = m_nPlanPosition;
        // Only a next run that is the current plan entry may be collapsed; a default task queued
        // by hand has its own time and must stay.
        if (!m_bBusy && pos >= 0 && pos < m_nPlanCount && m_PlanTask[pos] == m_nNextTask &&
            m_PlanTime[pos] == m_llNextRunTime) {
            CollapseDueEntries(now, m_bShowTaskStats);
            if (m_nPlanPosition < m_nPlanCount) {
                SetNextRun(m_PlanTask[m_nPlanPosition], m_PlanTime[m_nPlanPosition]);
                if (m_nNextTask < 0) m_llNextPlanFrom = m_llNextRunTime;
            }
        }
        return 0;
    }
    const LONGLONG ms = m_llNextRunTime - now;
    return ms > 0xFFFFFFF0LL ? 0xFFFFFFF0u : static_cast<DWORD>(ms);
}

void CScheduleOptions::SetNextRun(int taskIndex, LONGLONG wallMs) {
    m_nNextTask = taskIndex;
    m_llNextRunTime = wallMs;
}

// The step of 0 keeps PlanNextRun on the current entry afterwards, so the extra run does not use
// up a planned one.
void CScheduleOptions::QueueDefaultTask() {
    m_nAdvanceStep = 0;
    SetNextRun(m_nDefaultTask < 0 ? 0 : m_nDefaultTask, GetAutomationClock().WallMs());
}

// Position -1 forces a new plan at the next PlanNextRun, and the zero makes it start from now.
void CScheduleOptions::ResetPlan() {
    m_nNextTask = -1;
    m_nPlanPosition = -1;
    m_llNextPlanFrom = 0;
}

void CScheduleOptions::PrepareNextRun() { PrepareRun(m_nNextTask, m_nNextTask == -1); }

void CScheduleOptions::ClearRunState() {
    m_bRunDownload = m_bRunFlag1 = m_bRunOrderProcessing = m_bRunExternalProcessing = false;
    m_bRunFlag7 = m_bRunAdvancedProcessor = m_bRunDeliveries = m_bRunOtherRules = false;
    m_nRunEmailConditions = 0;
    m_strRunEmailAddress.Empty();
    m_strRunCommandLine.Empty();
    m_strRunTaskName.Empty();
    m_strRunSite.Empty();
    m_strRunImportType.Empty();
    m_strRunExceptions.Empty();
}

void CScheduleOptions::PrepareRun(int index, bool clear) {
    // The lower bound is applied last, so an empty task list, with an upper bound of -1, still
    // gives index 0.
    index = std::max(std::min(index, m_nNumTasks - 1), 0);
    const CScheduleTask& t = m_Tasks[index];
    if (clear) {
        ClearRunState();
    } else {
        m_bRunDownload = t.Tasks & TaskDownloadImport;
        m_bRunFlag1 = t.Tasks & TaskFlag1;
        m_bRunOrderProcessing = t.Tasks & TaskOrderProcessing;
        m_bRunExternalProcessing = t.Tasks & TaskExternalProcessing;
        m_bRunFlag7 = t.Tasks & TaskFlag7;
        m_bRunAdvancedProcessor = t.Tasks & TaskAdvancedProcessor;
        m_bRunDeliveries = t.Tasks & TaskDeliveries;
        m_bRunOtherRules = t.Tasks & TaskOtherRules;
        m_nRunEmailConditions = static_cast<int>(t.Tasks & TaskEmailConditions);
        m_strRunEmailAddress = t.EmailAddress;
        m_strRunCommandLine = t.OrderProcessingOptions;
        m_strRunTaskName = t.TaskName;
        m_strRunSite = t.TaskSite;
        m_strRunImportType = t.TaskType;
        m_strRunExceptions = t.Exceptions;
    }
    // Written on both paths; otherwise the setting of an earlier run would stay in force for a run
    // without it.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "UseAutoAdvancedRulesBefore",
                             !clear && (t.Tasks & TaskAdvancedBeforeCourier) != 0);
    m_bBusy = true;
}

void CScheduleOptions::FinishRun() {
    if (m_nNextTask >= 0) {
        if (m_nNextTask < MAX_SCHEDULE_TASKS) {
            m_Tasks[m_nNextTask].LastRun = m_nLastPlannedDay;
            // The maximum keeps this time from moving back when a run is made after the clock was
            // set back.
            m_TaskLastPlanned[m_nNextTask] = std::max(m_TaskLastPlanned[m_nNextTask], m_llNextRunTime);
        }
        m_llLastPlannedTime = m_llNextRunTime;
        m_nLastPlannedDay = WholeDayNumber(m_llNextRunTime);
        m_nNextTask = -1;
    }
    m_bBusy = false;
}

// Position 0 of 5 gives the task name followed by " [0/5]". The total includes the synchronisation
// entry.
CString CScheduleOptions::GetRunTitle() const {
    if (m_nPlanPosition == -1 || !m_bShowTaskStats) return m_strRunTaskName;
    CString counts;
    counts.Format(" [%ld/%ld]", static_cast<long>(m_nPlanPosition), static_cast<long>(m_nPlanCount));
    return m_strRunTaskName + counts;
}
