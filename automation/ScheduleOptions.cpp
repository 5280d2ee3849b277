// The scheduler's settings and task table, loaded from and saved to "\Scheduler Options".
#include "automation/ScheduleOptions.h"

#include <algorithm>
#include <vector>

#include "automation/LocalDay.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"

namespace {

// Keeps the scheduler's settings and task table in memory and exchanges them with the registry,
// where each task field is stored under a name with its index, such as "Hour0". Adding, removing
// and choosing a default change memory only, until the table is saved; switching the scheduler on
// or off saves at once. Saving writes the tasks in sorted order but leaves the table in memory as
// it is, so a task's index can differ after the next load. The planned times in m_TaskLastPlanned
// run parallel to m_Tasks, and adding or removing a task must keep the two in step.
CString Indexed(const char* base, int i) {
    CString name;
    name.Format("%s%d", base, i);
    return name;
}

}  // namespace

// Uses the local date, so the number changes at local midnight and not at midnight UTC.
int WholeDayNumber(LONGLONG wallMs) { return WholeDayOfDate(LocalDateOf(wallMs)); }

// Scans the bracketed items from left to right: "[45000][ 45001 ]" holds day 45001, since spaces
// inside the brackets are trimmed. A missing closing bracket ends the scan, and items before it
// have already been compared.
bool IsExceptionDay(const CString& exceptions, int dayNumber) {
    int pos = 0;
    for (;;) {
        const int open = exceptions.Find('[', pos);
        if (open < 0) return false;
        const int close = exceptions.Find(']', open + 1);
        if (close < 0) return false;
        CString item = exceptions.Mid(open + 1, close - open - 1);
        item.Trim();
        // atoi gives 0 for empty text, so without the first test "[]" would match day 0.
        if (!item.IsEmpty() && atoi(item) == dayNumber) return true;
        pos = close + 1;
    }
}

CScheduleOptions::CScheduleOptions() {
    const LONGLONG now = GetAutomationClock().WallMs();
    // Planning counts from the moment of construction, as these two values are not read from the
    // registry.
    m_llLastPlannedTime = now;
    m_nLastPlannedDay = WholeDayNumber(now);
    m_strSoundToPlay = GetProgramFilePath("neworder.wav");
    LoadTasks();
}

void CScheduleOptions::LoadTasks() {
    CRegistryKey reg;
    const char* s = SCHEDULER_SECTION;
    m_nScheduleRuns = reg.ReadInt(REG_PRODUCT_TVLO, s, "Schedule Runs", 0);
    m_nDelay = reg.ReadInt(REG_PRODUCT_TVLO, s, "Delay", 10);
    m_nUnitOfDelay = reg.ReadInt(REG_PRODUCT_TVLO, s, "Unit of Delay", 0);
    m_bShowTaskStats = reg.ReadInt(REG_PRODUCT_TVLO, s, "Show Task Stats", 0) != 0;
    // Writes the value straight back, so the setting exists in the registry as 0 or 1 even when it
    // was absent or held another number.
    reg.WriteInt(REG_PRODUCT_TVLO, s, "Show Task Stats", m_bShowTaskStats ? 1 : 0);
    m_nDefaultTask = reg.ReadInt(REG_PRODUCT_TVLO, s, "DefaultTask", 0);
    const int stored = reg.ReadInt(REG_PRODUCT_TVLO, s, "Num Tasks", 0);
    // The table has a fixed size, and the loop below relies on this count to stay inside it. A
    // stored 250 becomes 200, and a negative number becomes 0; either is logged.
    m_nNumTasks = std::clamp(stored, 0, MAX_SCHEDULE_TASKS);
    if (m_nNumTasks != stored) {
        CString line;
        line.Format("Scheduler setting \"Num Tasks\" %d is outside 0 to %d: %d tasks are read", stored,
                    MAX_SCHEDULE_TASKS, m_nNumTasks);
        theLog.AppendLogLine(line, false, true);
    }
    for (int i = 0; i < m_nNumTasks; ++i) {
        CScheduleTask& t = m_Tasks[i];
        t.Hour = reg.ReadInt(REG_PRODUCT_TVLO, s, Indexed("Hour", i), 0);
        t.Min = reg.ReadInt(REG_PRODUCT_TVLO, s, Indexed("Min", i), 0);
        t.Tasks = static_cast<DWORD>(reg.ReadInt(REG_PRODUCT_TVLO, s, Indexed("Tasks", i), 0));
        // Days is a 16-bit field, so higher bits of the stored number are dropped here.
        t.Days = static_cast<WORD>(reg.ReadInt(REG_PRODUCT_TVLO, s, Indexed("Days", i), 0) & 0xFFFF);
        t.TimeType = reg.ReadInt(REG_PRODUCT_TVLO, s, Indexed("TimeType", i), 0);
        t.LastRun = reg.ReadInt(REG_PRODUCT_TVLO, s, Indexed("LastRun", i), 0);
        t.EmailAddress = reg.ReadString(REG_PRODUCT_TVLO, s, Indexed("EmailAddress", i), "");
        t.OrderProcessingOptions = reg.ReadString(REG_PRODUCT_TVLO, s, Indexed("OrderProcessingOptions", i), "");
        t.TaskSchedule = reg.ReadInt(REG_PRODUCT_TVLO, s, Indexed("TaskSchedule", i), 10);
        // An empty day mask on a main-interval task is read as every day, which makes it 127.
        if (t.TimeType == TimeMainIntervals && t.Days == 0) t.Days = DAYS_EVERY_DAY;
        CString defaultName;
        // Names count from 1 while indexes count from 0, so the task at index 0 defaults to "Task
        // 1".
        defaultName.Format("Task %ld", static_cast<long>(i + 1));
        t.TaskName = reg.ReadString(REG_PRODUCT_TVLO, s, Indexed("TaskName", i), defaultName);
        // ReadString's default covers a missing name; this covers one stored as empty text.
        if (t.TaskName.IsEmpty()) t.TaskName = defaultName;
        t.TaskSite = reg.ReadString(REG_PRODUCT_TVLO, s, Indexed("TaskSite", i), "");
        t.TaskType = reg.ReadString(REG_PRODUCT_TVLO, s, Indexed("TaskType", i), "");
        t.Exceptions = reg.ReadString(REG_PRODUCT_TVLO, s, Indexed("Exceptions", i), "");
    }
    m_nPlaySound = reg.ReadInt(REG_PRODUCT_TVLO, s, "PlaySound", 0);
    m_strSoundToPlay = reg.ReadString(REG_PRODUCT_TVLO, s, "SoundToPlay", GetProgramFilePath("neworder.wav"));
    if (m_strSoundToPlay.IsEmpty()) m_strSoundToPlay = GetProgramFilePath("neworder.wav");
}

bool CScheduleOptions::SaveTasks() {
    // Stands before the writes that it collects; its Commit below reports whether they were
    // stored.
    CRegistryWriteBatch batch;
    CRegistryKey reg;
    const char* s = SCHEDULER_SECTION;
    reg.WriteInt(REG_PRODUCT_TVLO, s, "Schedule Runs", m_nScheduleRuns);
    reg.WriteInt(REG_PRODUCT_TVLO, s, "Delay", m_nDelay);
    reg.WriteInt(REG_PRODUCT_TVLO, s, "Unit of Delay", m_nUnitOfDelay);
    reg.WriteInt(REG_PRODUCT_TVLO, s, "Num Tasks", m_nNumTasks);
    for (int i = 0; i < m_nNumTasks; ++i) m_Tasks[i].Saved = 0;

    // Selected times by time of day (equal times in table order), then main
    // intervals, task intervals and on-demand tasks, each in table order. A
    // selected time outside the day still gets its place, after the others.
    std::vector<int> order;
    std::vector<int> selected;
    for (int i = 0; i < m_nNumTasks; ++i)
        if (m_Tasks[i].TimeType == TimeSelected) selected.push_back(i);
    // Minutes since midnight: 08:30 gives 510 and 23:59 gives 1439. An hour or minute out of range
    // gives 1440, which sorts after every valid time.
    auto timeKey = [this](int i) {
        const CScheduleTask& t = m_Tasks[i];
        const bool inDay = t.Hour >= 0 && t.Hour <= 23 && t.Min >= 0 && t.Min <= 59;
        return inDay ? t.Hour * 60 + t.Min : 24 * 60;
    };
    // The sort must be stable, or tasks with equal times could change places from one save to the
    // next.
    std::stable_sort(selected.begin(), selected.end(), [&](int a, int b) { return timeKey(a) < timeKey(b); });
    order = selected;
    // Selected times, these three kinds and the range test below cover each TimeType exactly once.
    // The order list therefore holds every task once, and its length matches the "Num Tasks"
    // already written.
    for (int kind : {TimeMainIntervals, TimeTaskIntervals, TimeOnDemand})
        for (int i = 0; i < m_nNumTasks; ++i)
            if (m_Tasks[i].TimeType == kind) order.push_back(i);
    // Kinds the editor does not know keep their place at the end.
    for (int i = 0; i < m_nNumTasks; ++i)
        if (m_Tasks[i].TimeType < TimeMainIntervals || m_Tasks[i].TimeType > TimeTaskIntervals) order.push_back(i);

    int newDefault = m_nDefaultTask;
    for (int n = 0; n < static_cast<int>(order.size()); ++n) {
        const int i = order[n];
        CScheduleTask& t = m_Tasks[i];
        t.Saved = 1;
        // The default is stored as a position in the sorted order. If task 0 is on demand and task
        // 1 has a selected time, the order is 1, 0, and a default of 0 is stored as 1.
        // m_nDefaultTask itself stays unchanged, because it refers to the table in memory.
        if (i == m_nDefaultTask) newDefault = n;
        reg.WriteInt(REG_PRODUCT_TVLO, s, Indexed("Hour", n), t.Hour);
        reg.WriteInt(REG_PRODUCT_TVLO, s, Indexed("Min", n), t.Min);
        reg.WriteInt(REG_PRODUCT_TVLO, s, Indexed("Tasks", n), static_cast<int>(t.Tasks));
        reg.WriteInt(REG_PRODUCT_TVLO, s, Indexed("Days", n), t.Days);
        reg.WriteInt(REG_PRODUCT_TVLO, s, Indexed("TimeType", n), t.TimeType);
        reg.WriteInt(REG_PRODUCT_TVLO, s, Indexed("LastRun", n), t.LastRun);
        reg.WriteString(REG_PRODUCT_TVLO, s, Indexed("EmailAddress", n), t.EmailAddress);
        reg.WriteString(REG_PRODUCT_TVLO, s, Indexed("OrderProcessingOptions", n), t.OrderProcessingOptions);
        reg.WriteString(REG_PRODUCT_TVLO, s, Indexed("TaskName", n), t.TaskName);
        reg.WriteInt(REG_PRODUCT_TVLO, s, Indexed("TaskSchedule", n), t.TaskSchedule);
        reg.WriteString(REG_PRODUCT_TVLO, s, Indexed("TaskSite", n), t.TaskSite);
        reg.WriteString(REG_PRODUCT_TVLO, s, Indexed("TaskType", n), t.TaskType);
        reg.WriteString(REG_PRODUCT_TVLO, s, Indexed("Exceptions", n), t.Exceptions);
    }
    reg.WriteInt(REG_PRODUCT_TVLO, s, "PlaySound", m_nPlaySound);
    reg.WriteString(REG_PRODUCT_TVLO, s, "SoundToPlay", m_strSoundToPlay);
    reg.WriteInt(REG_PRODUCT_TVLO, s, "DefaultTask", newDefault);
    const bool ok = batch.Commit();
    m_llLastPlannedTime = GetAutomationClock().WallMs();
    if (!ok) theLog.AppendLogLine("The scheduler settings could not be saved", false, true);
    return ok;
}

int CScheduleOptions::AddTask(const CScheduleTask& task) {
    CScheduleTask t = task;
    // These kinds do not run at a time of day. Clearing the time also lets main-interval tasks
    // with different leftover hours compare equal below.
    if (t.TimeType == TimeMainIntervals || t.TimeType == TimeOnDemand || t.TimeType == TimeTaskIntervals)
        t.Hour = t.Min = 0;
    if (t.TimeType == TimeOnDemand || t.TimeType == TimeTaskIntervals) t.Days = 0;
    if (t.TimeType == TimeMainIntervals) {
        for (int i = 0; i < m_nNumTasks; ++i) {
            CScheduleTask& e = m_Tasks[i];
            // Name, days, actions, e-mail address and exceptions are not compared. On a merge the
            // existing task keeps its own name and exceptions.
            if (e.TimeType != TimeMainIntervals || e.Hour != t.Hour || e.Min != t.Min ||
                e.OrderProcessingOptions != t.OrderProcessingOptions || e.TaskSite != t.TaskSite ||
                e.TaskType != t.TaskType)
                continue;
            // Flags are united: actions 0x8 and 0x200 become 0x208, and the day masks combine in
            // the same way.
            e.Tasks |= t.Tasks;
            e.Days = static_cast<WORD>(e.Days | t.Days);
            e.LastRun = 0;
            if (!e.EmailAddress.IsEmpty()) e.EmailAddress += ";";
            e.EmailAddress += t.EmailAddress;
            return i;
        }
    }
    // Checked only after the search for a merge, so a full table can still take in an equal
    // main-interval task.
    if (m_nNumTasks >= MAX_SCHEDULE_TASKS) return -1;
    t.LastRun = 0;
    t.Saved = 0;
    m_Tasks[m_nNumTasks] = t;
    // Clears the slot's planned time so that the new task does not inherit one from an earlier
    // task.
    m_TaskLastPlanned[m_nNumTasks] = 0;
    return m_nNumTasks++;
}

void CScheduleOptions::RemoveTask(int index) {
    if (index < 0 || index >= m_nNumTasks) return;
    // Closes the gap in both arrays together, so each remaining task keeps its own planned time.
    // Tasks behind the removed one move down by one index.
    for (int i = index; i + 1 < m_nNumTasks; ++i) {
        m_Tasks[i] = m_Tasks[i + 1];
        m_TaskLastPlanned[i] = m_TaskLastPlanned[i + 1];
    }
    --m_nNumTasks;
    // The freed last slot goes back to defaults, as the move left a second copy of the last task
    // in it.
    m_Tasks[m_nNumTasks] = CScheduleTask();
    m_TaskLastPlanned[m_nNumTasks] = 0;
}

void CScheduleOptions::SetDefaultTask(int index) { m_nDefaultTask = index; }

bool CScheduleOptions::DescribeTask(int index, CString& defaultMark, CString& name, CString& actions,
                                    CString& whenToRun) const {
    defaultMark = index == m_nDefaultTask ? "*" : "";
    actions.Empty();
    whenToRun.Empty();
    // The bound is the size of the table, not the number of tasks, so an unused slot can also be
    // described.
    if (index < 0 || index >= MAX_SCHEDULE_TASKS) {
        name.Empty();
        return false;
    }
    const CScheduleTask& t = m_Tasks[index];
    name = t.TaskName;
    auto add = [&actions](const CString& part) {
        if (!actions.IsEmpty()) actions += ", ";
        actions += part;
    };
    if (t.Tasks & TaskExternalProcessing) add("Process orders");
    if (t.Tasks & TaskAdvancedProcessor) add("Run Order Process Checker");
    add("For " + t.TaskSite + " : " + t.TaskType);
    // The mask covers three flags, and any one of them is enough to show the address.
    if (t.Tasks & TaskEmailConditions) add("Send Email (" + t.EmailAddress + ")");
    if (actions.IsEmpty()) return false;
    switch (t.TimeType) {
    case TimeMainIntervals: whenToRun = "Main Scheduled intervals"; break;
    case TimeTaskIntervals: whenToRun = "Task Scheduled intervals"; break;
    case TimeOnDemand: whenToRun = "On demand"; break;
    default: {
        CString days;
        // Only the low seven bits count as days, so higher bits do not prevent the short form.
        if ((t.Days & DAYS_EVERY_DAY) == DAYS_EVERY_DAY) {
            days = "day";
        } else {
            static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
            // The text starts the week on Monday while bit 0 is Sunday, so this table maps each
            // name to its bit. A mask of 3 at 08:05 gives "At 08:05 every Mon, Sun".
            static const int bits[] = {1, 2, 3, 4, 5, 6, 0};
            for (int d = 0; d < 7; ++d) {
                if (!(t.Days & (1 << bits[d]))) continue;
                if (!days.IsEmpty()) days += ", ";
                days += names[d];
            }
        }
        whenToRun.Format("At %02d:%02d every %s", t.Hour, t.Min, days);
    }
    }
    return true;
}

void CScheduleOptions::ToggleScheduler() {
    // Any nonzero value counts as on and becomes 0. The save that follows writes the whole table,
    // including other edits not yet saved.
    m_nScheduleRuns = m_nScheduleRuns ? 0 : 1;
    SaveTasks();
}

void CScheduleOptions::CopySettingsFrom(const CScheduleOptions& other) {
    m_nScheduleRuns = other.m_nScheduleRuns;
    m_nDelay = other.m_nDelay;
    m_nUnitOfDelay = other.m_nUnitOfDelay;
    m_nPlaySound = other.m_nPlaySound;
    m_strSoundToPlay = other.m_strSoundToPlay;
    m_bShowTaskStats = other.m_bShowTaskStats;
    m_nDefaultTask = other.m_nDefaultTask;
    m_nNumTasks = other.m_nNumTasks;
    // Copies every slot, not just those in use, so slots beyond the count match the source too.
    // The planned times are not copied and stay with their index.
    for (int i = 0; i < MAX_SCHEDULE_TASKS; ++i) m_Tasks[i] = other.m_Tasks[i];
}

void CScheduleOptions::WriteTaskList(bool flag) {
    m_bShowTaskStats = flag;
    // Clearing the flag writes nothing and leaves an existing list file in place.
    if (!flag) return;
    CString text;
    CString line;
    for (int i = 0; i < m_nPlanCount; ++i) {
        const int task = m_PlanTask[i];
        // Checked before the index is used on m_Tasks. The printed number comes from the plan
        // position, so later lines are not renumbered after a skipped entry.
        if (task < 0 || task >= MAX_SCHEDULE_TASKS) continue;
        line.Format("[%04ld/%04ld] : on %s run %s\r\n", static_cast<long>(i + 1), static_cast<long>(m_nPlanCount - 1),
                    FormatPlanTime(m_PlanTime[i]), m_Tasks[task].TaskName);
        text += line;
    }
    const CString path = GetProgramFilePath("QW_Tasks.txt");
    DeleteFile(path);
    WriteFileText(path, text);
}
