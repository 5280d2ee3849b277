// The automation's scheduler loop and task runner: timers, requests from the
// notice queue, task runs and their program starts, over a host table that the
// automation window fills.
#pragma once

#include <functional>
#include <memory>

#include "automation/ScheduleOptions.h"
#include "platform/Collections.h"

// Timer ids of the automation window.
enum AutomationTimer : UINT {
    TIMER_UPLOAD_ENDDIALOG = 1,
    TIMER_DOWNLOAD_ENDDIALOG = 2,
    TIMER_UPLOAD_DOWNLOAD = 3,
    TIMER_PROCESS_UPLOAD_DOWNLOAD = 4,
    TIMER_CHILD_PROCESS = 5,
    TIMER_REQUESTS = 6,
};

// Run states of the window.
enum AutomationRunState {
    RunStateWaiting = 0,
    RunStateDownloading = 1,
    RunStateProcessing = 3,
    RunStateFinishing = 4,
};

// Tray icon states: 0 waiting, 1 downloading, 2 scheduler not running, 3 processing.
enum AutomationTrayState { TrayWaiting = 0, TrayDownloading = 1, TrayNotRunning = 2, TrayProcessing = 3 };

// What the import step of a run is handed.
struct CAutomationImportRequest {
    CString importType;              // the task's TaskType text
    CString site;                    // the task's TaskSite
    bool orderProcessing = false;    // TaskOrderProcessing
    bool updateStockOnPaid = false;  // "OtherOptionsUpdateStockOnPaid"
    bool centralisedIds = false;     // "CentralisedIDs"
};

// What the automation window supplies. Every entry may be left empty: the
// runner then does without it (no timer, no tray, lines only to the log).
struct CAutomationHost {
    // SetTimer / KillTimer on the window.
    std::function<void(UINT id, UINT ms)> startTimer;
    std::function<void(UINT id)> killTimer;
    // A line for the status list (default: the log's AppendLogLine).
    std::function<void(const CString& line)> addStatusLine;
    // The status list's handle handed to started programs with -W (null: no -W).
    std::function<HWND()> listHandle;
    // The log's indent handed with -I (default: the log's indent).
    std::function<int()> logIndent;
    // Shell_NotifyIcon's modify with the state and the tip text.
    std::function<void(int trayState, const CString& tip)> setTray;
    // Captions of the scheduler button (1002) and the run button (1000).
    std::function<void(const CString& schedulerCaption, const CString& runCaption)> setCaptions;
    // The status text (control 1018).
    std::function<void(const CString& status)> showStatus;
    // "&Options" (1001) and "R&un Default Now" (1005) enabled only while idle.
    std::function<void(bool idle)> enableIdleCommands;
    // The window's "&Log Tasks" setting ("StoreTasksToFile"), handed to each plan.
    std::function<bool()> storeTasksToFile;
    // Buttons 1002, 1000, 1001, 1005, 1004 and 1006 while a program started from a button runs
    // (enable: back as they were).
    std::function<void(bool enable)> enableButtons;
    // Whether the window exists (captions and the "!SCM2!" record only then).
    std::function<bool()> windowExists;
    // Dialog 564 "Action to run": the chosen task's index, -1 for Cancel.
    std::function<int(CScheduleOptions& options)> chooseTask;
    // The download and import step: starts the import of the request; false when it did not start.
    std::function<bool(const CAutomationImportRequest& request)> startImport;
    // Polled on timer 2: whether the import's download still runs.
    std::function<bool()> importRunning;
    // The run was cancelled during the import's download: tell the download to stop.
    std::function<void(const CAutomationImportRequest& request)> cancelImport;
    // The orders-to-process list that the import fills during the run (empty entries: none).
    std::function<CString()> ordersToProcess;
    std::function<void()> clearOrdersToProcess;
    // Blocks (repainting the window) while a program started from a button runs; the exit code or 259.
    std::function<DWORD(HANDLE process, int seconds)> waitForProcess;
};

class CAutomationRunner;
struct CRunPlaceholders;

// The runner the window owns; the free status-line function reaches its list through it.
CAutomationRunner* GetCurrentAutomationRunner();

class CAutomationRunner {
public:
    // The options are the window's embedded scheduler object.
    CAutomationRunner(CScheduleOptions& options, CAutomationHost host);
    ~CAutomationRunner();
    CAutomationRunner(const CAutomationRunner&) = delete;
    CAutomationRunner& operator=(const CAutomationRunner&) = delete;

    // WM_TIMER of the window.
    void OnTimer(UINT id);
    // Command 1002 and tray item 32780: toggles the scheduler.
    void OnStartScheduler();
    // Command 1000: runs a chosen task, or cancels the run in progress.
    void OnRunNow();
    // Commands 1005, 32779 and the "DLR" request: runs the default task, or cancels.
    void OnRunDefaultNow();
    // Buttons 1004 and 1006: start the main program or the order processor and wait.
    void OnStartMainProgram();
    void OnStartOrderProcessor();
    // Shows and publishes the state (status text, captions, tray, "!SCM2!", timer 3).
    void ShowRunState(int state);
    // Captions and the "!SCM2!" record; a closing window leaves no record.
    void PostSchedulerState(bool closing);
    // The whole text of the first record of the kind, taken out of the queue ("" when none).
    CString TakeNotice(const char* kind);
    // One poll of the request queue (timer 6).
    void PollRequests();
    // The window closes: no "!SCM2!" record is left; children still running go on unwatched.
    void Close();

    // The runner itself.
    void RunTask(bool start);
    // Whether the child of a step has ended (the time limit is applied here).
    bool IsProcessDone();

    int GetRunState() const { return m_nRunState; }
    int GetRunStep() const { return m_nRunStep; }
    bool IsCancelRequested() const { return m_bCancelRequested; }
    CString GetStatusText() const { return m_strStatus; }
    int GetTrayState() const { return m_nTrayState; }
    bool IsStopMutexHeld() const { return m_bStopMutexHeld; }
    bool HasChild() const;
    DWORD GetChildProcessId() const;
    // The text of the last finished run and whether it failed (tests, the e-mail).
    CString GetLastRunText() const { return m_strLastRunText; }
    bool GetLastRunFailed() const { return m_bLastRunFailed; }
    CScheduleOptions& GetOptions() { return m_options; }

    // The status list: a line through the host (the program's log window).
    void AddStatusLine(const CString& line);
    // The external program step's start (2000: wait on timer 5; 0: nothing to wait for).
    DWORD RunExternalProgram(const CString& command);
    // The order processor step's start (2000: wait on timer 5; 0: nothing started).
    DWORD RunOrderProcessor(bool deliveries, bool otherRules);

private:
    void EndRun();
    void PlayNewOrderSound();
    void PostNewOrders(const CString& text);
    void SendResults(const CString& text, bool failed, bool newOrders);
    void StartDownloadAndImport();
    void RunNextStep();
    bool StartStep(bool orderProcessor);
    CRunPlaceholders Placeholders() const;
    bool StartChild(const CStringArray& argv);
    void StartButtonProgram(const char* startText, const char* file, const char* errorText);

    struct Impl;
    CScheduleOptions& m_options;
    CAutomationHost m_host;
    std::unique_ptr<Impl> m_impl;
    int m_nRunState = RunStateWaiting;
    int m_nRunStep = 0;
    bool m_bCancelRequested = false;
    bool m_bStopMutexHeld = false;
    // The plan entry timer 3 waits for has not been used by a run.
    bool m_bEntryPending = false;
    int m_nTrayState = -1;
    CString m_strStatus;
    CString m_strLastRunText;
    bool m_bLastRunFailed = false;
};

// Adds a line to the current runner's status list; nothing without a runner.
void AddAutomationStatusLine(const CString& line);
