// The task runner and the timer loop over a stand-in window: runs and their
// results, the new-order notice, the results e-mail, requests and the scheduler state.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "AutomationHostDriver.h"
#include "SmtpPeer.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "email/EmailServerSettings.h"
#include "platform/File.h"

namespace {

class AutomationRunnerTest : public AutomationClockTest {
protected:
    void SetUp() override {
        AutomationClockTest::SetUp();
        theLog.SetQuiet(true);
        m_programs = std::make_unique<TempFolder>();
        m_env = std::make_unique<ScopedEnv>("TVLO_SIBLING_PROGRAMS", m_programs->Path());
        m_clock.SetWall(At(2026, 6, 10, 9, 0, 0));
    }
    void TearDown() override {
        m_runner.reset();
        m_options.reset();
        m_env.reset();
        m_programs.reset();
        AutomationClockTest::TearDown();
    }
    CAutomationRunner& Start() {
        m_runner = std::make_unique<CAutomationRunner>(*m_options, m_driver.Host());
        return *m_runner;
    }
    CScheduleOptions& Options() {
        if (!m_options) m_options = MakeOptions();
        return *m_options;
    }
    // A stand-in program that appends its arguments, one per line, to "NAME.args", then runs the body.
    CString AddProgram(const char* name, const std::string& body = "") {
        const CString path = m_programs->File(name);
        WriteWholeFile(path,
                       "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"$0.args\"\necho end >> "
                       "\"$0.args\"\n" +
                           body);
        std::filesystem::permissions(path.GetString(), std::filesystem::perms::owner_all);
        return path;
    }
    void UseSmtpPeer(int port) {
        CEmailServerSettings server("", false);
        server.m_nMailType = EMAIL_TYPE_SMTP;
        server.m_strHost = "127.0.0.1";
        server.m_nPort = port;
        server.m_strSenderName = "Automation";
        server.m_strReplyAddress = "shop@example.com";
        server.Write();
    }
    // Runs the default task and pumps until it ended.
    void RunDefault(CAutomationRunner& runner, LONGLONG maxMs = 600000) {
        runner.OnRunDefaultNow();
        const LONGLONG end = m_clock.MonotonicMs() + maxMs;
        while (runner.GetRunState() != RunStateWaiting && m_clock.MonotonicMs() < end)
            m_driver.Pump(runner, m_clock.MonotonicMs() + 1000);
        ASSERT_EQ(runner.GetRunState(), RunStateWaiting);
    }

    CAutomationHostDriver m_driver{m_clock};
    std::unique_ptr<CScheduleOptions> m_options;
    std::unique_ptr<CAutomationRunner> m_runner;
    std::unique_ptr<TempFolder> m_programs;
    std::unique_ptr<ScopedEnv> m_env;
};

// Only "Always Email": the run ends at once and mails its captured text; a
// refused recipient, a dropped answer or a server that is gone gives a clear line, and the next run comes.
TEST_F(AutomationRunnerTest, ResultsEmailGoesOutOrSaysWhyNot) {
    const struct {
        const char* label;
        CSmtpPeerOptions peer;
        bool stopPeer;
        int failures;
    } cases[] = {{"sent", {}, false, 0},
                 {"recipient refused", {.refuseRcpt = "ops@example.com"}, false, 2},
                 {"first answer dropped", {.silentAt = 1}, false, 1},
                 {"server gone", {}, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_runner.reset();
        m_options.reset();
        m_driver.m_lines.clear();
        CSmtpPeer peer;
        const int port = peer.Start(c.peer);
        ASSERT_NE(port, 0) << peer.Log();
        UseSmtpPeer(port);
        if (c.stopPeer) peer.Stop();
        CScheduleTask mail = Task(TimeMainIntervals, "Mail it");
        mail.Tasks = TaskEmailAlways;
        mail.EmailAddress = "ops@example.com";
        Options().m_nDelay = 1;
        Options().m_nScheduleRuns = 1;
        Put(Options(), mail);
        CAutomationRunner& runner = Start();
        runner.ShowRunState(RunStateWaiting);
        const auto started = std::chrono::steady_clock::now();
        m_driver.Pump(runner, m_clock.MonotonicMs() + 150000);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        EXPECT_EQ(m_driver.CountLines("Starting run with task 'Mail it'"), 2);
        EXPECT_EQ(m_driver.CountLines("Information found to send"), 2);
        EXPECT_EQ(m_driver.CountLines("could not be sent"), c.failures);
        EXPECT_TRUE(m_driver.HasTimer(TIMER_UPLOAD_DOWNLOAD));
        if (c.failures != 0) continue;
        ASSERT_EQ(peer.MessageCount(), 2);
        const std::string message = peer.Message(1);
        EXPECT_NE(message.find("Subject: Results from Automation run at 2026/06/10 09:01"), std::string::npos);
        EXPECT_NE(message.find("Starting run with task 'Mail it'"), std::string::npos);
    }
}

TEST_F(AutomationRunnerTest, AnAddressWithALineBreakIsRefused) {
    CSmtpPeer peer;
    const int port = peer.Start();
    ASSERT_NE(port, 0);
    UseSmtpPeer(port);
    CScheduleTask mail = Task(TimeOnDemand, "Mail it");
    mail.Tasks = TaskEmailAlways;
    mail.EmailAddress = "ops@example.com\r\nBcc: all@example.com";
    Put(Options(), mail);
    CAutomationRunner& runner = Start();
    RunDefault(runner);
    EXPECT_TRUE(m_driver.Saw("holds a line break"));
    EXPECT_EQ(peer.MessageCount(), 0);
}

// A step that could not start, ended non-zero or was stopped, an error report or
// "Run Failed." each fail the run; with a cancel the run says "Site failed".
TEST_F(AutomationRunnerTest, WaysARunFails) {
    AddProgram("fine", "exit 0\n");
    AddProgram("fails", "exit 3\n");
    AddProgram("hangs", "sleep 120\n");
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "Program Time Limit", 1);
    const struct {
        const char* label;
        DWORD tasks;
        const char* command;
        std::function<bool(const CAutomationImportRequest&)> import;
        bool failed;
        const char* line;
    } cases[] = {
        {"all well", TaskExternalProcessing, "fine", nullptr, false, nullptr},
        {"non-zero exit", TaskExternalProcessing, "fails", nullptr, true, "exit code 3"},
        {"stopped at the limit", TaskExternalProcessing, "hangs", nullptr, true, "Program Time Limit of 1 minutes"},
        {"order processor missing", TaskAdvancedProcessor, "", nullptr, true, "Unable to run Order Processor"},
        {"error reported", TaskDownloadImport, "",
         [](const CAutomationImportRequest&) {
             ReportErrorText("Import broke");
             return true;
         },
         true, nullptr},
        {"download failed", TaskDownloadImport, "",
         [](const CAutomationImportRequest&) {
             theLog.AppendLogLine("AmazonSC: no report. Run Failed.", false, false);
             return true;
         },
         true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_runner.reset();
        m_options.reset();
        m_driver.m_lines.clear();
        m_driver.m_import = c.import;
        CScheduleTask t = Task(TimeOnDemand, "Step");
        t.Tasks = c.tasks;
        t.OrderProcessingOptions = c.command;
        Put(Options(), t);
        CAutomationRunner& runner = Start();
        RunDefault(runner, 5 * 60000);
        EXPECT_EQ(runner.GetLastRunFailed(), c.failed);
        if (c.line) {
            EXPECT_GE(runner.GetLastRunText().Find(c.line), 0) << runner.GetLastRunText();
        }
        EXPECT_EQ(m_driver.Saw("Run completed successfully"), !c.failed && (c.tasks & TaskDownloadImport));
    }
    // Cancelled during the download wait: the download is told to stop.
    m_runner.reset();
    m_options.reset();
    m_driver.m_import = nullptr;
    m_driver.m_importRunning = true;
    CScheduleTask download = Task(TimeOnDemand, "Download");
    download.Tasks = TaskDownloadImport;
    Put(Options(), download);
    CAutomationRunner& runner = Start();
    runner.OnRunDefaultNow();
    m_driver.Pump(runner, m_clock.MonotonicMs() + 20000);
    EXPECT_EQ(runner.GetRunState(), RunStateDownloading);
    EXPECT_TRUE(m_driver.HasTimer(TIMER_DOWNLOAD_ENDDIALOG));
    runner.OnRunNow();
    EXPECT_EQ(runner.GetRunState(), RunStateWaiting);
    EXPECT_FALSE(m_driver.HasTimer(TIMER_DOWNLOAD_ENDDIALOG));
    EXPECT_EQ(m_driver.m_cancelledImports, 1);
    EXPECT_TRUE(m_driver.Saw("Run cancelled"));
    // A failed download cancelled: "Site failed".
    m_driver.m_import = [](const CAutomationImportRequest&) {
        theLog.AppendLogLine("Run Failed.", false, false);
        return true;
    };
    runner.OnRunDefaultNow();
    runner.OnRunDefaultNow();
    EXPECT_TRUE(m_driver.Saw("Site failed"));
}

// New orders: the "!ORDS!" record keeps one entry per site, numbered on from the
// highest the queue held (another automation program's run, or this one's before a restart).
TEST_F(AutomationRunnerTest, NewOrderNoticesNumberOn) {
    CAutomationHostDriver::PostToQueue(MakeNoticeText(NOTICE_NEW_ORDERS, MakeSiteEntry("Shop", 41)));
    CScheduleTask t = Task(TimeOnDemand, "Import");
    t.Tasks = TaskDownloadImport;
    Put(Options(), t);
    CStringArray sites;
    sites.Add("Shop");
    sites.Add("Other [2]");
    m_driver.m_import = [&](const CAutomationImportRequest&) {
        for (int i = 0; i < sites.GetSize(); ++i)
            theLog.AppendLogLine("There are orders to Process for [" + sites[i] + "]", false, false);
        return true;
    };
    CAutomationRunner& runner = Start();
    RunDefault(runner);
    auto records = CAutomationHostDriver::QueueOf(NOTICE_NEW_ORDERS);
    ASSERT_EQ(records.size(), 1u);
    long number = 0;
    EXPECT_TRUE(FindSiteEntry(CString(records[0].substr(8).c_str()), "Shop", &number));
    EXPECT_EQ(number, 42);
    // "Other [2" is the text up to the first "]".
    EXPECT_TRUE(FindSiteEntry(CString(records[0].substr(8).c_str()), "Other [2", &number));
    EXPECT_EQ(number, 43);
    sites.RemoveAt(1);
    RunDefault(runner);
    records = CAutomationHostDriver::QueueOf(NOTICE_NEW_ORDERS);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(FindSiteEntry(CString(records[0].substr(8).c_str()), "Shop", &number));
    EXPECT_EQ(number, 44);
    EXPECT_TRUE(FindSiteEntry(CString(records[0].substr(8).c_str()), "Other [2", &number));
    EXPECT_EQ(number, 43);
}

// The order processor: not started after a download that found no orders; started with an empty -O
// by a task that does not download; a long list in several starts, each waited for.
TEST_F(AutomationRunnerTest, OrderProcessorStarts) {
    const CString processor = AddProgram("QW_OrderProcessor");
    CScheduleTask download = Task(TimeOnDemand, "Download");
    download.Tasks = TaskDownloadImport | TaskAdvancedProcessor | TaskDeliveries;
    download.TaskSite = "O'Brien; $(x)";
    Put(Options(), download);
    CAutomationRunner& runner = Start();
    RunDefault(runner);
    EXPECT_TRUE(m_driver.Saw("No orders to process"));
    EXPECT_FALSE(PathFileExists(processor + ".args"));

    Options().m_Tasks[0].Tasks = TaskAdvancedProcessor | TaskOtherRules;
    RunDefault(runner);
    EXPECT_EQ(ReadWholeFile(processor + ".args"),
              "[-W]\n[4242]\n[-B]\n[-I]\n[1]\n[-S]\n[O'Brien; $(x)]\n[-O]\n[]\n[-N]\nend\n");

    DeleteFile(processor + ".args");
    CString orders;
    for (int i = 0; i < 25000; ++i) orders.AppendFormat("%s%d", i ? "," : "", 1000000 + i);
    m_driver.m_import = [&](const CAutomationImportRequest&) {
        m_driver.m_orders = orders;
        return true;
    };
    Options().m_Tasks[0].Tasks = TaskDownloadImport | TaskAdvancedProcessor;
    RunDefault(runner);
    const std::string args = ReadWholeFile(processor + ".args");
    size_t ends = 0;
    for (size_t p = args.find("end\n"); p != std::string::npos; p = args.find("end\n", p + 1)) ++ends;
    EXPECT_EQ(ends, 2u);
    EXPECT_FALSE(runner.GetLastRunFailed());
}

// Requests: DLR while busy is refused and removed; PWS while busy waits for the
// run's end; an odd record stays; a queue others may write is not read.
TEST_F(AutomationRunnerTest, RequestsFromTheQueue) {
    AddProgram("slow", "sleep 0.5\n");
    CScheduleTask t = Task(TimeOnDemand, "Slow");
    t.Tasks = TaskExternalProcessing;
    t.OrderProcessingOptions = "slow";
    Put(Options(), t);
    Options().m_nScheduleRuns = 1;
    CAutomationRunner& runner = Start();
    runner.ShowRunState(RunStateWaiting);
    runner.OnRunDefaultNow();
    ASSERT_EQ(runner.GetRunState(), RunStateProcessing);
    CAutomationHostDriver::PostToQueue("!TVLO!||no tilde here");
    CAutomationHostDriver::PostToQueue("!TVLO!||bob\x01~~DLR");
    runner.PollRequests();
    // The first request record is the only one looked at: without "~~" it stays, and so does the next.
    EXPECT_EQ(CAutomationHostDriver::QueueOf("!TVLO!").size(), 2u);
    CNoticeFile queue;
    queue.ListNotices(GetProgramFilePath(""));
    queue.RemoveNotice("!TVLO!||no tilde here");
    runner.PollRequests();
    EXPECT_TRUE(m_driver.Saw("Default task has been requested to be run by bob "));
    EXPECT_TRUE(m_driver.Saw("Task can not be run as Automation is busy"));
    EXPECT_TRUE(CAutomationHostDriver::QueueOf("!TVLO!").empty());

    CAutomationHostDriver::PostToQueue("!TVLO!||ann~~PWS");
    runner.PollRequests();
    EXPECT_EQ(CAutomationHostDriver::QueueOf("!TVLO!").size(), 1u);
    EXPECT_TRUE(Options().IsSchedulerOn());
    while (runner.GetRunState() != RunStateWaiting) m_driver.Pump(runner, m_clock.MonotonicMs() + 2000);
    runner.PollRequests();
    EXPECT_TRUE(CAutomationHostDriver::QueueOf("!TVLO!").empty());
    EXPECT_FALSE(Options().IsSchedulerOn());
    EXPECT_EQ(m_driver.m_status, "Scheduler not running");

    CAutomationHostDriver::PostToQueue("!TVLO!||ann~~SRT");
    CNoticeFile file;
    file.SetFolder(GetProgramFilePath(""));
    CString path = file.GetFilePath();
    path.Replace('\\', '/');
    ASSERT_EQ(chmod(path, 0666), 0);
    runner.PollRequests();
    EXPECT_FALSE(Options().IsSchedulerOn());
    ASSERT_EQ(chmod(path, 0600), 0);
    runner.PollRequests();
    EXPECT_TRUE(Options().IsSchedulerOn());
    CAutomationHostDriver::PostToQueue("!TVLO!||ann~~XYZ");
    runner.PollRequests();
    EXPECT_EQ(CAutomationHostDriver::QueueOf("!TVLO!").size(), 1u);
}

// Pausing shows "Scheduler not running", kills timer 3, holds the stop mutex and
// posts the state; starting again frees it and arms timer 3 in steps of at most a minute.
TEST_F(AutomationRunnerTest, PausingAndStartingTheScheduler) {
    Put(Options(), Task(TimeSelected, "Noon", 12, 0));
    Options().m_nScheduleRuns = 1;
    CAutomationRunner& runner = Start();
    runner.ShowRunState(RunStateWaiting);
    EXPECT_EQ(m_driver.Period(TIMER_UPLOAD_DOWNLOAD), 60000u);
    EXPECT_EQ(m_driver.m_schedulerCaption, "&Pause Scheduler");
    EXPECT_EQ(m_driver.m_trayState, TrayWaiting);
    auto status = CAutomationHostDriver::QueueOf(NOTICE_SCHEDULER_STATUS);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_NE(status[0].find("Next run scheduled for Noon on"), std::string::npos);
    runner.OnStartScheduler();
    EXPECT_FALSE(m_driver.HasTimer(TIMER_UPLOAD_DOWNLOAD));
    EXPECT_TRUE(runner.IsStopMutexHeld());
    EXPECT_EQ(m_driver.m_status, "Scheduler not running");
    EXPECT_EQ(m_driver.m_trayState, TrayNotRunning);
    EXPECT_EQ(m_driver.m_schedulerCaption, "&Start Scheduler");
    status = CAutomationHostDriver::QueueOf(NOTICE_SCHEDULER_STATUS);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_NE(status[0].find("Scheduler not running"), std::string::npos);
    runner.OnStartScheduler();
    EXPECT_FALSE(runner.IsStopMutexHeld());
    EXPECT_TRUE(m_driver.HasTimer(TIMER_UPLOAD_DOWNLOAD));
    // The run comes at noon, not before, though timer 3 fired every minute.
    m_driver.Pump(runner, m_clock.MonotonicMs() + 3 * 3600000LL + 300000);
    EXPECT_EQ(m_driver.CountLines("Starting run with task 'Noon'"), 1);
    runner.Close();
    EXPECT_TRUE(CAutomationHostDriver::QueueOf(NOTICE_SCHEDULER_STATUS).empty());
}

// "Cancel &Run" ends the run, not its child: the child runs on, is reaped and
// is still stopped at the time limit.
TEST_F(AutomationRunnerTest, ACancelledChildRunsOnWithinItsLimit) {
    AddProgram("long", "sleep 600\n");
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "Program Time Limit", 1);
    CScheduleTask t = Task(TimeOnDemand, "Long");
    t.Tasks = TaskExternalProcessing;
    t.OrderProcessingOptions = "long";
    Put(Options(), t);
    CAutomationRunner& runner = Start();
    runner.OnRunDefaultNow();
    ASSERT_EQ(runner.GetRunState(), RunStateProcessing);
    const DWORD group = runner.GetChildProcessId();
    ASSERT_NE(group, 0u);
    runner.OnRunNow();
    EXPECT_EQ(runner.GetRunState(), RunStateWaiting);
    EXPECT_TRUE(m_driver.Saw("Run cancelled"));
    EXPECT_FALSE(runner.HasChild());
    EXPECT_TRUE(IsProcessGroupRunning(group));
    m_clock.Advance(30000);
    runner.OnTimer(TIMER_REQUESTS);
    EXPECT_TRUE(IsProcessGroupRunning(group));
    m_clock.Advance(31000);
    for (int i = 0; i < 250 && IsProcessGroupRunning(group); ++i) {
        runner.OnTimer(TIMER_REQUESTS);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(IsProcessGroupRunning(group));
}

// A task's program gets each value as one whole argument, the run's start and
// the time a minute on to the minute, and the list's handle and indent; its argv is logged.
TEST_F(AutomationRunnerTest, AnExternalProgramGetsItsValuesWhole) {
    const CString recorder = AddProgram("recorder");
    m_clock.SetWall(At(2026, 6, 10, 9, 0, 30));
    CScheduleTask t = Task(TimeOnDemand, "Record");
    t.Tasks = TaskExternalProcessing;
    t.TaskSite = "O'Brien; $(x)";
    t.OrderProcessingOptions = "recorder <Site> <From> <TO> <window>";
    Put(Options(), t);
    CAutomationRunner& runner = Start();
    RunDefault(runner);
    EXPECT_EQ(ReadWholeFile(recorder + ".args"),
              "[O'Brien; $(x)]\n[2026/06/10 09:00]\n[2026/06/10 09:01]\n[-W]\n[4242]\n[-I]\n[1]\nend\n");
    EXPECT_TRUE(m_driver.Saw("recorder \"O'Brien; $(x)\""));
    EXPECT_FALSE(runner.GetLastRunFailed());
}

}  // namespace
