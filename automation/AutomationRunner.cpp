// The automation's timer loop, its requests and the task runner.
#include "automation/AutomationRunner.h"

#include <algorithm>
#include <vector>

#include "automation/ProgramStarts.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SoundPlayer.h"
#include "email/Mailer.h"
#include "mainwindow/OrderChangeNotices.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/Time.h"

namespace {

CAutomationRunner* g_currentRunner = nullptr;
// A second timer-6 message waits while a poll runs (its handlers can pump messages).
bool g_bPolling = false;

constexpr UINT kMaxTimer3StepMs = 60000;
constexpr int kDefaultTimeLimitMinutes = 120;
const char kRequestMarker[] = "!TVLO!";
const char kOrdersMarker[] = "!ORDS!";
const char kNewOrdersText[] = "There are orders to Process for [";

CString TimerName(UINT id) {
    switch (id) {
    case TIMER_UPLOAD_ENDDIALOG: return "ID_UPLOAD_ENDDIALOG_TIMER";
    case TIMER_DOWNLOAD_ENDDIALOG: return "ID_DOWNLOAD_ENDDIALOG_TIMER";
    case TIMER_UPLOAD_DOWNLOAD: return "ID_UPLOAD_DOWNLOAD_TIMER";
    case TIMER_PROCESS_UPLOAD_DOWNLOAD: return "ID_PROCESS_UPLOAD_DOWNLOAD";
    default: {
        CString name;
        name.Format("ID:%d", static_cast<int>(id));
        return name;
    }
    }
}

CString MinuteText(LONGLONG wallMs) { return CTime(static_cast<time_t>(wallMs / 1000)).Format("%Y/%m/%d %H:%M"); }

CString QueueFolder() { return GetProgramFilePath(""); }

// A text from the queue as a log line: control characters shown as blanks, cut to a sane length.
CString Printable(const CString& text, int maxChars) {
    CString out = text.Left(maxChars);
    for (int i = 0; i < out.GetLength(); ++i)
        if (static_cast<unsigned char>(out[i]) < 0x20) out.SetAt(i, ' ');
    return out;
}

void ReportOrderProcessorNotStarted() {
    theLog.ShowAndLog("Unable to run Order Processor, please check that they are installed correctly", "Error", MB_OK);
}

int ProgramTimeLimitMinutes() {
    const int minutes =
        CRegistryKey().ReadInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "Program Time Limit", kDefaultTimeLimitMinutes);
    return minutes < 1 ? kDefaultTimeLimitMinutes : minutes;
}

}  // namespace

struct CAutomationRunner::Impl {
    HANDLE stopMutex = nullptr;
    std::unique_ptr<CChildProgram> child = std::make_unique<CChildProgram>();
    // Further order processor starts of one step (a long -O list).
    std::vector<CStringArray> pendingStarts;
    // Children of cancelled runs: they run on, are reaped and stay limited.
    std::vector<std::unique_ptr<CChildProgram>> orphans;
    bool stopLogged = false;
    bool stepFailed = false;
    LONGLONG runStart = 0;
    long newOrderCounter = 0;
    CAutomationImportRequest importRequest;
};

CAutomationRunner* GetCurrentAutomationRunner() { return g_currentRunner; }

void AddAutomationStatusLine(const CString& line) {
    if (g_currentRunner) g_currentRunner->AddStatusLine(line);
}

CAutomationRunner::CAutomationRunner(CScheduleOptions& options, CAutomationHost host)
    : m_options(options), m_host(std::move(host)), m_impl(std::make_unique<Impl>()) {
    m_impl->stopMutex = CreateMutex(nullptr, FALSE, "TVLOTSTOPMUTEX0");
    g_currentRunner = this;
}

CAutomationRunner::~CAutomationRunner() {
    if (m_bStopMutexHeld) ReleaseMutex(m_impl->stopMutex);
    if (m_impl->stopMutex) CloseHandle(m_impl->stopMutex);
    if (g_currentRunner == this) g_currentRunner = nullptr;
}

bool CAutomationRunner::HasChild() const { return m_impl->child->IsHeld() || !m_impl->pendingStarts.empty(); }

DWORD CAutomationRunner::GetChildProcessId() const { return m_impl->child->GetProcessId(); }

void CAutomationRunner::AddStatusLine(const CString& line) {
    if (m_host.addStatusLine) m_host.addStatusLine(line);
    else theLog.AppendLogLine(line, false, false);
}

namespace {

void StepIndent(int step) { theLog.Indent(step); }

}  // namespace

// Timers

static void StartTimerOf(const CAutomationHost& host, UINT id, UINT ms) {
    theLog.WriteToFile("Starting Timer " + TimerName(id) + "\n", false);
    if (host.startTimer) host.startTimer(id, ms);
}

static void KillTimerOf(const CAutomationHost& host, UINT id) {
    theLog.WriteToFile("Killing Timer " + TimerName(id) + "\n", false);
    if (host.killTimer) host.killTimer(id);
}

void CAutomationRunner::OnTimer(UINT id) {
    // Children of cancelled runs are reaped, and stopped at their limit, on any tick.
    std::erase_if(m_impl->orphans, [](const std::unique_ptr<CChildProgram>& c) { return c->Poll(); });
    if (id == TIMER_REQUESTS) {
        if (g_bPolling) return;
        g_bPolling = true;
        try {
            PollRequests();
        } catch (...) {
            ReportCurrentException();
        }
        g_bPolling = false;
        return;
    }
    if (m_nRunState == RunStateWaiting && !m_options.IsSchedulerOn()) {
        KillTimerOf(m_host, id);
        return;
    }
    theLog.WriteToFile("IN TIMER HANDLER\n", false);
    try {
        switch (id) {
        case TIMER_UPLOAD_DOWNLOAD: {
            theLog.WriteToFile("ID_UPLOAD_DOWNLOAD_TIMER\n", false);
            KillTimerOf(m_host, TIMER_UPLOAD_DOWNLOAD);
            // Armed in steps: a step that ends before the run is due arms the rest.
            if (m_nRunState == RunStateWaiting) {
                const DWORD left = m_options.GetWaitForNextRun();
                if (left > 0) {
                    StartTimerOf(m_host, TIMER_UPLOAD_DOWNLOAD, std::min<DWORD>(left, kMaxTimer3StepMs));
                    return;
                }
            }
            RunTask(true);
            break;
        }
        case TIMER_DOWNLOAD_ENDDIALOG:
            if (m_host.importRunning && m_host.importRunning()) return;
            KillTimerOf(m_host, TIMER_DOWNLOAD_ENDDIALOG);
            RunTask(false);
            break;
        case TIMER_CHILD_PROCESS:
            if (IsProcessDone()) {
                KillTimerOf(m_host, TIMER_CHILD_PROCESS);
                StepIndent(-1);
                RunTask(false);
            }
            break;
        default: break;
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// Scheduler state

void CAutomationRunner::OnStartScheduler() {
    try {
        m_options.ToggleScheduler();
        if (m_nRunState == RunStateWaiting) ShowRunState(RunStateWaiting);
        if (m_options.IsSchedulerOn() && m_bStopMutexHeld) {
            ReleaseMutex(m_impl->stopMutex);
            m_bStopMutexHeld = false;
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationRunner::ShowRunState(int state) {
    m_nRunState = state;
    if (m_host.enableIdleCommands) m_host.enableIdleCommands(state == RunStateWaiting);
    if (state == RunStateWaiting) {
        StepIndent(-1);
        if (m_options.IsSchedulerOn()) {
            CString description;
            const bool logTasks = m_host.storeTasksToFile ? m_host.storeTasksToFile() : m_options.m_bShowTaskStats;
            // A pause or the state shown again does not use up the entry waited for.
            if (m_bEntryPending) m_options.KeepPendingEntry();
            const DWORD wait = m_options.PlanNextRun(description, logTasks);
            m_bEntryPending = true;
            StartTimerOf(m_host, TIMER_UPLOAD_DOWNLOAD, std::min<DWORD>(wait, kMaxTimer3StepMs));
            m_strStatus.Format("Next run scheduled for %s", description);
            PostSchedulerState(false);
        } else {
            KillTimerOf(m_host, TIMER_UPLOAD_DOWNLOAD);
            m_strStatus = "Scheduler not running";
            PostSchedulerState(false);
            if (!m_bStopMutexHeld && m_impl->stopMutex) {
                WaitForSingleObject(m_impl->stopMutex, INFINITE);
                m_bStopMutexHeld = true;
            }
        }
    } else if (state == RunStateDownloading) {
        m_strStatus = "Downloading orders ....";
        PostSchedulerState(false);
        AddStatusLine(m_strStatus);
        StepIndent(1);
    }
    if ((!m_host.windowExists || m_host.windowExists()) && m_host.showStatus) m_host.showStatus(m_strStatus);
    if (state == RunStateWaiting && !m_options.IsSchedulerOn()) m_nTrayState = TrayNotRunning;
    else if (state == RunStateWaiting) m_nTrayState = TrayWaiting;
    else if (state == RunStateDownloading) m_nTrayState = TrayDownloading;
    else m_nTrayState = TrayProcessing;
    if (m_host.setTray) m_host.setTray(m_nTrayState, m_strStatus);
}

void CAutomationRunner::PostSchedulerState(bool closing) {
    if (m_host.windowExists && !m_host.windowExists()) return;
    if (m_host.setCaptions)
        m_host.setCaptions(m_options.IsSchedulerOn() ? "&Pause Scheduler" : "&Start Scheduler",
                           m_nRunState != RunStateWaiting ? "Cancel &Run" : "&Run Now");
    TakeNotice(NOTICE_SCHEDULER_STATUS);
    if (closing) return;
    CNoticeFile queue;
    if (!queue.ListNotices(QueueFolder())) return;
    queue.PostNotice(MakeNoticeText(NOTICE_SCHEDULER_STATUS, m_strStatus));
    queue.MakeOwnTextHarmless();
}

CString CAutomationRunner::TakeNotice(const char* kind) {
    CNoticeFile queue;
    if (!queue.ListNotices(QueueFolder())) return CString();
    for (int i = 0; i < queue.m_arrNames.GetSize(); ++i) {
        const CString text = queue.m_arrNames[i];
        const int split = text.Find("||");
        if (split < 0 || text.Left(split) != kind) continue;
        queue.RemoveNotice(text);
        queue.MakeOwnTextHarmless();
        return text;
    }
    return CString();
}

void CAutomationRunner::Close() {
    PostSchedulerState(true);
    m_impl->pendingStarts.clear();
}

// Requests

void CAutomationRunner::PollRequests() {
    const CString folder = QueueFolder();
    CNoticeFile queue;
    queue.SetFolder(folder);
    const CString path = queue.GetFilePath();
    if (PathFileExists(path) && !IsPrivateFile(path)) {
        theLog.WriteToFile("The request queue may be changed by other users: its requests are not taken\n", true);
        return;
    }
    if (!queue.ListNotices(folder)) return;
    const CStringArray texts = queue.m_arrNames;
    for (int i = 0; i < texts.GetSize(); ++i) {
        const CString text = texts[i];
        const int split = text.Find("||");
        if (split < 0 || text.Left(split) != kRequestMarker) continue;
        const CString rest = text.Mid(split + 2);
        AddStatusLine("Batch Order Processing tasks found");
        StepIndent(1);
        AddStatusLine(Printable(rest, 200));
        StepIndent(-1);
        const int tilde = rest.Find("~~");
        if (tilde < 0) break;
        const CString user = Printable(rest.Left(tilde), 64);
        const CString request = rest.Mid(tilde + 2);
        bool remove = false;
        if (request == "DLR") {
            CString line;
            line.Format("Default task has been requested to be run by %s", user);
            AddStatusLine(line);
            if (m_nRunState != RunStateWaiting) AddStatusLine("Task can not be run as Automation is busy");
            else OnRunDefaultNow();
            remove = true;
        } else if (request == "PWS" || request == "SRT") {
            const bool wantOn = request == "SRT";
            if (m_options.IsSchedulerOn() == wantOn) {
                remove = true;
            } else if (m_nRunState == RunStateWaiting) {
                OnStartScheduler();
                remove = true;
            }
        }
        if (remove) {
            CNoticeFile removal;
            if (removal.ListNotices(folder)) {
                removal.RemoveNotice(text);
                removal.MakeOwnTextHarmless();
            }
        }
        break;
    }
}

// Runs

void CAutomationRunner::OnRunNow() {
    try {
        if (m_nRunState != RunStateWaiting) {
            m_bCancelRequested = true;
            const CAutomationImportRequest request = m_impl->importRequest;
            RunTask(false);
            if (m_host.cancelImport) m_host.cancelImport(request);
            return;
        }
        int choice = 0;
        if (m_options.m_nNumTasks >= 2 && m_host.chooseTask) choice = m_host.chooseTask(m_options);
        if (choice < 0) return;
        m_options.SetNextRun(choice, GetAutomationClock().WallMs());
        KillTimerOf(m_host, TIMER_UPLOAD_DOWNLOAD);
        RunTask(true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationRunner::OnRunDefaultNow() {
    try {
        if (m_nRunState != RunStateWaiting) {
            m_bCancelRequested = true;
            RunTask(false);
            return;
        }
        m_options.QueueDefaultTask();
        KillTimerOf(m_host, TIMER_UPLOAD_DOWNLOAD);
        RunTask(true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationRunner::RunTask(bool start) {
    theLog.WriteToFile("ProcessRun\n", false);
    if (start) theLog.WriteToFile("....bStartRun", false);
    if (start && m_nRunState != RunStateWaiting) {
        theLog.WriteToFile("Start run failed because we are not waiting OR paused\n", false);
        return;
    }
    if (!m_bStopMutexHeld && m_impl->stopMutex) {
        WaitForSingleObject(m_impl->stopMutex, INFINITE);
        m_bStopMutexHeld = true;
    }
    if (start) m_bEntryPending = false;
    if (!m_bCancelRequested) {
        int state = m_nRunState;
        if (state == RunStateWaiting) {
            m_options.PrepareNextRun();
            theLog.ResetCapture();
            theLog.BeginCapture(true);
            g_bErrorFlag = 0;
            m_impl->stepFailed = false;
            CString line;
            line.Format("Starting run with task '%s'", m_options.GetRunTitle());
            AddStatusLine(line);
            m_impl->runStart = GetAutomationClock().WallMs();
            if (m_host.clearOrdersToProcess) m_host.clearOrdersToProcess();
            if (m_options.GetRunDownload()) {
                ShowRunState(RunStateDownloading);
                StartDownloadAndImport();
                return;
            }
            state = RunStateDownloading;
        }
        if (state == RunStateDownloading || state == RunStateProcessing) {
            if (m_options.HasRunProcessing()) {
                if (state == RunStateDownloading) ShowRunState(RunStateProcessing);
                RunNextStep();
                return;
            }
        } else if (state != RunStateFinishing) {
            return;
        }
    }
    EndRun();
}

void CAutomationRunner::EndRun() {
    for (UINT id :
         {TIMER_DOWNLOAD_ENDDIALOG, TIMER_UPLOAD_ENDDIALOG, TIMER_PROCESS_UPLOAD_DOWNLOAD, TIMER_CHILD_PROCESS})
        KillTimerOf(m_host, id);
    // A child still running (a cancelled run) goes on, watched for its limit.
    if (m_impl->child->IsHeld()) {
        m_impl->orphans.push_back(std::move(m_impl->child));
        m_impl->child = std::make_unique<CChildProgram>();
    }
    m_impl->pendingStarts.clear();
    if (m_bStopMutexHeld) {
        ReleaseMutex(m_impl->stopMutex);
        m_bStopMutexHeld = false;
    }
    m_options.FinishRun();
    ShowRunState(RunStateWaiting);
    m_nRunStep = 0;

    const CStringArray* lines = theLog.GetCapturedLines();
    CString text;
    for (int i = 0; lines && i < lines->GetSize(); ++i) text += (*lines)[i] + "\r\n";
    const bool failed = text.Find("Run Failed.") >= 0 || m_impl->stepFailed || g_bErrorFlag != 0;
    CString closing;
    if (!failed && !m_bCancelRequested) {
        if (m_options.GetRunDownload()) closing = "Run completed successfully";
    } else if (m_bCancelRequested) {
        closing = failed ? "Site failed" : "Run cancelled";
    }
    if (!closing.IsEmpty()) {
        AddStatusLine(closing);
        text += closing + "\r\n";
    }
    m_strLastRunText = text;
    m_bLastRunFailed = failed;
    if (!text.IsEmpty()) {
        const bool newOrders = text.Find(kNewOrdersText) >= 0;
        if (newOrders) {
            PlayNewOrderSound();
            PostNewOrders(text);
        }
        if (m_options.GetRunEmailConditions() != 0) SendResults(text, failed, newOrders);
    }
    theLog.BeginCapture(false);
    m_bCancelRequested = false;
}

void CAutomationRunner::PlayNewOrderSound() {
    CRegistryKey reg;
    if (reg.ReadInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "PlaySound", 0) == 0) return;
    PlaySoundFile(
        reg.ReadString(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "SoundToPlay", GetProgramFilePath("neworder.wav")));
}

void CAutomationRunner::PostNewOrders(const CString& text) {
    const CString taken = TakeNotice(kOrdersMarker);
    const int markerLength = static_cast<int>(sizeof(kOrdersMarker)) - 1;
    CString list = taken.GetLength() >= markerLength + 2 ? taken.Mid(markerLength + 2) : CString();
    // Numbers go on from those already posted, also after a restart.
    m_impl->newOrderCounter = std::max(m_impl->newOrderCounter, HighestSiteEntryNumber(list));
    const CString marker(kNewOrdersText);
    for (int pos = text.Find(marker); pos >= 0; pos = text.Find(marker, pos + 1)) {
        const int open = pos + marker.GetLength();
        const int close = text.Find(']', open);
        if (close < 0) break;
        const CString site = text.Mid(open, close - open);
        if (site.IsEmpty()) continue;
        TakeSiteEntry(list, site);
        if (m_impl->newOrderCounter > 5000) m_impl->newOrderCounter = 0;
        list += MakeSiteEntry(site, ++m_impl->newOrderCounter);
    }
    if (list.IsEmpty()) return;
    CNoticeFile queue;
    if (!queue.ListNotices(QueueFolder())) return;
    queue.PostNotice(MakeNoticeText(kOrdersMarker, list));
    queue.MakeOwnTextHarmless();
}

void CAutomationRunner::SendResults(const CString& text, bool failed, bool newOrders) {
    AddStatusLine("Checking for information to email");
    CLogIndentScope deeper(theLog);
    CString subject;
    subject.Format("%sResults from Automation run at %s%s", failed ? "Error! " : "",
                   MinuteText(GetAutomationClock().WallMs()), newOrders ? " (New Orders)" : "");
    const int conditions = m_options.GetRunEmailConditions();
    if (!((conditions & TaskEmailAlways) || ((conditions & TaskEmailOnErrors) && failed) ||
          ((conditions & TaskEmailOnOrders) && newOrders)))
        return;
    AddStatusLine("Information found to send");
    CLogIndentScope send(theLog);
    const CString to = m_options.GetRunEmailAddress();
    if (to.FindOneOf("\r\n") >= 0) {
        AddStatusLine("The task's e-mail address holds a line break: the results are not sent");
        return;
    }
    CMailMessage message;
    message.to = to;
    message.subject = subject;
    message.body = text;
    CMailer mailer{CMailerSettings()};
    const int result = mailer.Send(message);
    if (result != MAILER_SENT) {
        CString line;
        line.Format("The results e-mail to %s could not be sent (result %d)", to, result);
        AddStatusLine(line);
    }
}

void CAutomationRunner::StartDownloadAndImport() {
    CRegistryKey reg;
    CAutomationImportRequest& request = m_impl->importRequest;
    request.updateStockOnPaid = reg.ReadInt(REG_PRODUCT_TVLO, "", "OtherOptionsUpdateStockOnPaid", 0) == 1;
    request.centralisedIds = reg.ReadInt(REG_PRODUCT_TVLO, "", "CentralisedIDs", 0) == 1;
    request.importType = m_options.GetRunImportType();
    request.site = m_options.GetRunSite();
    request.orderProcessing = m_options.GetRunOrderProcessing();
    if (!m_host.startImport) {
        AddStatusLine("The order import is not available yet");
        m_impl->stepFailed = true;
    } else if (!m_host.startImport(request)) {
        m_impl->stepFailed = true;
    }
    StartTimerOf(m_host, TIMER_DOWNLOAD_ENDDIALOG, 5000);
    if (m_host.showStatus) m_host.showStatus(m_strStatus);
}

void CAutomationRunner::RunNextStep() {
    if (m_nRunStep == 0) {
        m_nRunStep = 2;
        if (m_options.GetRunExternalProcessing() && StartStep(false)) return;
    } else if (m_nRunStep == 2) {
        m_nRunStep = 3;
        if (m_options.GetRunAdvancedProcessor() && StartStep(true)) return;
    } else {
        m_nRunState = RunStateFinishing;
        m_nRunStep = 0;
    }
    RunTask(false);
}

bool CAutomationRunner::StartStep(bool orderProcessor) {
    AddStatusLine(orderProcessor ? "Running Order Processor" : "Running Program");
    StepIndent(1);
    const DWORD wait = orderProcessor ? RunOrderProcessor(m_options.GetRunDeliveries(), m_options.GetRunOtherRules())
                                      : RunExternalProgram(m_options.GetRunCommandLine());
    if (wait != 0) {
        StartTimerOf(m_host, TIMER_CHILD_PROCESS, wait);
        return true;
    }
    StepIndent(-1);
    return false;
}

CRunPlaceholders CAutomationRunner::Placeholders() const {
    CRunPlaceholders values;
    values.to = MinuteText(GetAutomationClock().WallMs() + 60000);
    values.from = MinuteText(m_impl->runStart);
    values.site = m_options.GetRunSite();
    const HWND list = m_host.listHandle ? m_host.listHandle() : nullptr;
    if (list) values.window.Format("%ld", static_cast<long>(reinterpret_cast<intptr_t>(list)));
    values.indent = m_host.logIndent ? m_host.logIndent() : theLog.GetIndent();
    return values;
}

bool CAutomationRunner::StartChild(const CStringArray& argv) {
    m_impl->stopLogged = false;
    AddStatusLine(JoinCommandLine(argv));
    return m_impl->child->Start(argv, static_cast<LONGLONG>(ProgramTimeLimitMinutes()) * 60000);
}

DWORD CAutomationRunner::RunExternalProgram(const CString& command) {
    if (command.IsEmpty()) return 0;
    const CRunPlaceholders values = Placeholders();
    CStringArray argv = BuildProgramArgs(command, values);
    const CString program = argv.GetSize() > 0 ? ResolveProgram(argv[0]) : CString();
    bool started = false;
    if (!program.IsEmpty()) {
        argv[0] = program;
        started = StartChild(argv);
    }
    if (!started) started = StartChild(BuildShellFallbackArgs(command, values));
    if (!started) {
        theLog.ShowAndLog("Unable to run the program", "", MB_OK);
        m_impl->stepFailed = true;
    }
    AddStatusLine("Waiting for program to complete ...");
    return 2000;
}

DWORD CAutomationRunner::RunOrderProcessor(bool deliveries, bool otherRules) {
    AddStatusLine("Running Order Processor");
    const CString orders = m_host.ordersToProcess ? m_host.ordersToProcess() : CString();
    if (orders.IsEmpty() && m_options.GetRunDownload()) {
        AddStatusLine("No orders to process");
        return 0;
    }
    const CRunPlaceholders values = Placeholders();
    m_impl->pendingStarts =
        BuildOrderProcessorArgs(values.window, values.indent, m_options.GetRunSite(), orders, deliveries, otherRules);
    const CStringArray first = m_impl->pendingStarts.front();
    m_impl->pendingStarts.erase(m_impl->pendingStarts.begin());
    if (!StartChild(first)) {
        m_impl->pendingStarts.clear();
        ReportOrderProcessorNotStarted();
        m_impl->stepFailed = true;
        return 0;
    }
    return 2000;
}

bool CAutomationRunner::IsProcessDone() {
    CChildProgram& child = *m_impl->child;
    if (child.IsHeld()) {
        const bool done = child.Poll();
        if (child.WasStopped() && !m_impl->stopLogged) {
            CString line;
            line.Format("The program ran past the Program Time Limit of %d minutes and is stopped",
                        ProgramTimeLimitMinutes());
            AddStatusLine(line);
            m_impl->stopLogged = true;
            m_impl->stepFailed = true;
        }
        if (!done) return false;
        if (!child.WasStopped() && child.GetExitCode() != 0) {
            CString line;
            line.Format("The program ended with exit code %lu", static_cast<unsigned long>(child.GetExitCode()));
            AddStatusLine(line);
            m_impl->stepFailed = true;
        }
    }
    while (!m_impl->pendingStarts.empty()) {
        const CStringArray next = m_impl->pendingStarts.front();
        m_impl->pendingStarts.erase(m_impl->pendingStarts.begin());
        if (StartChild(next)) return false;
        ReportOrderProcessorNotStarted();
        m_impl->stepFailed = true;
    }
    return true;
}

void CAutomationRunner::StartButtonProgram(const char* startText, const char* file, const char* errorText) {
    if (m_host.enableButtons) m_host.enableButtons(false);
    AddStatusLine(startText);
    CStringArray argv;
    argv.Add(GetSiblingProgramPath(file));
    PROCESS_INFORMATION info;
    if (CreateProcessArgv(argv, 0, nullptr, &info)) {
        if (m_host.waitForProcess) m_host.waitForProcess(info.hProcess, 1800);
        else WaitForProcess(nullptr, info.hProcess, 1800);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    } else {
        theLog.ShowAndLog(errorText, "Error", MB_OK);
    }
    if (m_host.enableButtons) m_host.enableButtons(true);
}

void CAutomationRunner::OnStartMainProgram() {
    StartButtonProgram("Running Tarvello Order Processing", "QW_TVLO",
                       "Unable to run the Tarvello Order Processing, please check that it is installed correctly");
}

void CAutomationRunner::OnStartOrderProcessor() {
    StartButtonProgram("Running Advanced Order Processor", "QW_OrderProcessor",
                       "Unable to run Advanced Order Processor, please check that it is installed correctly");
}
