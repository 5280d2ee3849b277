// The scheduler's settings and task table ("\Scheduler Options"), the day's run
// plan and the state of the run in progress.
#pragma once

#include "automation/AutomationClock.h"
#include "platform/Collections.h"

// When a task runs.
enum ScheduleTimeType {
    TimeMainIntervals = 0,
    TimeSelected = 1,
    TimeOnDemand = 2,
    TimeTaskIntervals = 3,
};

// Action flags of a task's Tasks field.
enum ScheduleTaskAction : DWORD {
    TaskDownloadImport = 0x1,
    TaskFlag1 = 0x2,
    TaskOrderProcessing = 0x4,
    TaskExternalProcessing = 0x8,
    TaskEmailAlways = 0x10,
    TaskEmailOnErrors = 0x20,
    TaskEmailOnOrders = 0x40,
    TaskFlag7 = 0x80,
    TaskAdvancedProcessor = 0x100,
    TaskDeliveries = 0x200,
    TaskOtherRules = 0x400,
    TaskAdvancedBeforeCourier = 0x10000,
    TaskEmailConditions = 0x70,
};

#define SCHEDULER_SECTION "\\Scheduler Options"
#define MAX_SCHEDULE_TASKS 200
#define MAX_PLAN_TASK_ENTRIES 10000
#define DAYS_EVERY_DAY 127

struct CScheduleTask {
    int TimeType = TimeMainIntervals;
    DWORD Tasks = 0;
    int Hour = 0;
    int Min = 0;
    WORD Days = 0;    // bit 0 Sunday ... bit 6 Saturday
    int LastRun = 0;  // whole-day date number of the last run's day
    CString EmailAddress;
    CString OrderProcessingOptions;
    CString TaskName;
    int TaskSchedule = 0;  // minutes, task-interval tasks
    BYTE Saved = 0;        // marker while saving; never stored
    CString TaskSite;
    CString TaskType;
    CString Exceptions;  // "[n][n]..." whole-day date numbers
};

// Whole-day date number of a moment: days since 30 December 1899, local calendar.
int WholeDayNumber(LONGLONG wallMs);
// Whether the "[n]..." list holds the day.
bool IsExceptionDay(const CString& exceptions, int dayNumber);

class CScheduleOptions {
public:
    // Empties the table, sets the run state idle and loads the settings.
    CScheduleOptions();
    CScheduleOptions(const CScheduleOptions&) = delete;
    CScheduleOptions& operator=(const CScheduleOptions&) = delete;

    // Settings and task table
    void LoadTasks();
    // One registry write batch; false when it could not be stored.
    bool SaveTasks();
    // Merges into an equal main-interval task or appends; the task's index (-1 when the table is full).
    int AddTask(const CScheduleTask& task);
    void RemoveTask(int index);
    void SetDefaultTask(int index);
    bool DescribeTask(int index, CString& defaultMark, CString& name, CString& actions, CString& whenToRun) const;
    bool IsSchedulerOn() const { return m_nScheduleRuns != 0; }
    void ToggleScheduler();
    int GetDelayMinutes() const { return m_nUnitOfDelay == 0 ? m_nDelay : 0; }
    int GetDelaySeconds() const { return m_nUnitOfDelay == 0 ? 0 : m_nDelay; }
    // Keeps the flag as "Show Task Stats" in memory; when set, writes QW_Tasks.txt.
    void WriteTaskList(bool flag);
    // Copies settings and tasks (not the plan or the run state), as the options sheet's Cancel needs.
    void CopySettingsFrom(const CScheduleOptions& other);

    // Run plan
    // Builds the plan when there is none, moves to the next entry, names it in
    // text and returns the milliseconds to wait (rounded up; 3000 when due).
    DWORD PlanNextRun(CString& text, bool logTasks);
    // Milliseconds until the next run is due by the clock now; 0 when due (the
    // due entry is then the latest of its task, as after a suspend).
    DWORD GetWaitForNextRun();
    void SetNextRun(int taskIndex, LONGLONG wallMs);
    void QueueDefaultTask();
    // The next PlanNextRun hands out the entry it handed out last again (no run used it).
    void KeepPendingEntry() { m_nAdvanceStep = 0; }
    void ResetPlan();
    void PrepareNextRun();
    void PrepareRun(int index, bool clear);
    void FinishRun();
    CString GetRunTitle() const;
    // The plan's text of a moment ("%#c" in local time).
    static CString FormatPlanTime(LONGLONG wallMs);

    // Run state
    bool IsBusy() const { return m_bBusy; }
    bool GetRunDownload() const { return m_bRunDownload; }
    bool GetRunFlag1() const { return m_bRunFlag1; }
    bool GetRunOrderProcessing() const { return m_bRunOrderProcessing; }
    bool GetRunExternalProcessing() const { return m_bRunExternalProcessing; }
    bool GetRunFlag7() const { return m_bRunFlag7; }
    bool GetRunAdvancedProcessor() const { return m_bRunAdvancedProcessor; }
    bool GetRunDeliveries() const { return m_bRunDeliveries; }
    bool GetRunOtherRules() const { return m_bRunOtherRules; }
    bool HasRunProcessing() const {
        return m_bRunOrderProcessing || m_bRunExternalProcessing || m_bRunAdvancedProcessor;
    }
    int GetRunEmailConditions() const { return m_nRunEmailConditions; }
    CString GetRunEmailAddress() const { return m_strRunEmailAddress; }
    CString GetRunCommandLine() const { return m_strRunCommandLine; }
    CString GetRunTaskName() const { return m_strRunTaskName; }
    CString GetRunSite() const { return m_strRunSite; }
    CString GetRunImportType() const { return m_strRunImportType; }
    CString GetRunExceptions() const { return m_strRunExceptions; }

    // Plan inspection (tests, the task list file)
    int GetPlanCount() const { return m_nPlanCount; }
    int GetPlanPosition() const { return m_nPlanPosition; }
    LONGLONG GetPlanTime(int i) const { return m_PlanTime[i]; }
    int GetPlanTask(int i) const { return m_PlanTask[i]; }
    int GetNextTask() const { return m_nNextTask; }
    LONGLONG GetNextRunTime() const { return m_llNextRunTime; }
    LONGLONG GetLastPlannedTime() const { return m_llLastPlannedTime; }
    int GetLastPlannedDay() const { return m_nLastPlannedDay; }

    // Settings (the options page edits them)
    int m_nScheduleRuns = 0;
    int m_nDelay = 10;
    int m_nUnitOfDelay = 0;  // 0 minutes, 1 seconds
    int m_nPlaySound = 0;
    CString m_strSoundToPlay;
    bool m_bShowTaskStats = false;
    int m_nDefaultTask = 0;
    int m_nNumTasks = 0;
    CScheduleTask m_Tasks[MAX_SCHEDULE_TASKS];

private:
    void BuildPlan(LONGLONG from);
    void AddPlanEntry(LONGLONG when, int task);
    // Skips past-due entries that a later past-due entry of the same task replaces.
    void CollapsePastDue(LONGLONG now);
    void NoticeClockChange();
    void CollapseDueEntries(LONGLONG now, bool logTasks);
    void ClearRunState();

    // Plan and run state
    LONGLONG m_llLastPlannedTime = 0;
    int m_nLastPlannedDay = 0;
    int m_nNextTask = -1;
    LONGLONG m_llNextRunTime = 0;
    bool m_bBusy = false;
    int m_nPlanPosition = -1;
    int m_nAdvanceStep = 1;
    int m_nPlanCount = 0;
    LONGLONG m_PlanTime[MAX_PLAN_TASK_ENTRIES + 1] = {};
    int m_PlanTask[MAX_PLAN_TASK_ENTRIES + 1] = {};
    // Planned time of each task's most recent run: no entry at or before it runs again.
    LONGLONG m_TaskLastPlanned[MAX_SCHEDULE_TASKS] = {};
    // Where the next plan starts: the synchronisation entry's time once a day's plan is used up.
    LONGLONG m_llNextPlanFrom = 0;
    // Wall minus monotonic time when last looked at (a change means the clock was set or slept).
    LONGLONG m_llClockOffset = 0;
    bool m_bClockOffsetKnown = false;
    bool m_bClockWentBack = false;

    bool m_bRunDownload = false;
    bool m_bRunFlag1 = false;
    bool m_bRunOrderProcessing = false;
    bool m_bRunExternalProcessing = false;
    bool m_bRunFlag7 = false;
    bool m_bRunAdvancedProcessor = false;
    bool m_bRunDeliveries = false;
    bool m_bRunOtherRules = false;
    int m_nRunEmailConditions = 0;
    CString m_strRunEmailAddress;
    CString m_strRunCommandLine;
    CString m_strRunTaskName;
    CString m_strRunSite;
    CString m_strRunImportType;
    CString m_strRunExceptions;
};
