// The automation program tried as a new user would: a task added, QW_TVLA started from the Import Orders dialog,
// then the requests of "Computers logged on" (run the default task, pause, start the scheduler) sent to the
// running program; the main window's queue watch sees the new orders and each status the program posts.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <string>

#include "NativeOrderFixtures.h"
#include "SiteEngines.h"
#include "StoredImportType.h"
#include "automation/ScheduleOptions.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/ui/LoggedOnDialogs.h"
#include "database/BoundQuery.h"
#include "import/ui/ImportOrdersDlg.h"
#include "mainwindow/OrderChangeNotices.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "resources/tvlo/ImportOrdersResource.h"
#include "resources/tvlo/ServiceResource.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AutomationAsNewUserTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        OpenSite();
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        // As the main window sets them: local sites, the queue in the program folder.
        SetSiteLocations(GetProgramFilePath(""), "");
    }
    void TearDown() override {
        if (m_pid > 0) kill(m_pid, SIGTERM);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    static bool WaitFor(const std::function<bool()>& done, int ms) {
        for (int waited = 0; waited < ms; waited += 100) {
            if (done()) return true;
            PumpMessages(100);
        }
        return done();
    }
    // One pass of the main window's queue watch.
    static COrderChangeFindings Watch() {
        COrderChangeWatch watch;
        watch.folder = GetSiteDatabaseLocation(true);
        watch.siteName = "Test Site";
        return WatchOrderChanges(watch);
    }
    // "Computers logged on": the request chosen and "Run" clicked.
    static void SendRequest(int index) {
        CMessageQueueFile messages("LPMBK", 30, 20), requests("LDNBK", 30, 20);
        CStringArray computers;
        computers.Add("till 2");
        CLoggedOnDlg dialog(GetSiteDatabaseLocation(true), &messages, &requests, computers, 1);
        SetModalDialogHook([&](CDialog& d) {
            if (d.GetTemplateId() != IDD_LOGGED_ON) return ClickDlgButton(&d, IDOK);
            static_cast<CComboBox*>(d.GetDlgItem(IDC_AUTOMATION_REQUEST))->SetCurSel(index);
            ClickDlgButton(&d, IDC_RUN_REQUEST);
            ClickDlgButton(&d, IDOK);
        });
        dialog.DoModal();
        SetModalDialogHook(nullptr);
    }
    static CString QueueRecord(const char* kind) {
        CNoticeFile queue;
        queue.ListNotices(GetSiteDatabaseLocation(true));
        for (int i = 0; i < queue.m_arrNames.GetSize(); ++i)
            if (queue.m_arrNames[i].Find(CString(kind) + "||") == 0) return queue.m_arrNames[i];
        return CString();
    }
    pid_t m_pid = 0;
};

TEST_P(AutomationAsNewUserTest, StartedFromImportOrdersItTakesTheRequestsOfComputersLoggedOn) {
    const CString drop = Home() + "Drop Box";
    ASSERT_TRUE(MakeFolders(drop));
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 2).Write(drop + "/orders.csv", FixtureEncoding::Utf8));
    StoreNativeImportType(drop + "/orders.csv");
    {
        CScheduleOptions options;
        CScheduleTask task;
        task.TaskName = "Import the drop box";
        task.TimeType = TimeOnDemand;
        task.Tasks = TaskDownloadImport;
        task.TaskSite = "Test Site";
        task.TaskType = "Shop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
        ASSERT_EQ(options.AddTask(task), 0);
        options.SetDefaultTask(0);
        ASSERT_TRUE(options.SaveTasks());
    }
    // The built program, started through a wrapper that leaves its process id.
    const CString programs = Home() + "programs", pidFile = Home() + "automation.pid";
    ASSERT_TRUE(MakeFolders(programs));
    WriteWholeFile(programs + "/QW_TVLA", "#!/bin/sh\necho $$ > \"" + std::string(pidFile.GetString()) + "\"\nexec \"" +
                                              std::string(BuiltProgram("QW_TVLA").GetString()) + "\" > \"" +
                                              std::string(Home().GetString()) + "automation output.txt\" 2>&1\n");
    ASSERT_EQ(chmod(programs + "/QW_TVLA", 0700), 0);
    setenv("TVLO_SIBLING_PROGRAMS", programs, 1);
    CloseRegistryStore();
    {
        CImportOrdersDlg dialog(false, nullptr, "Test Site", true, false, "", true);
        dialog.m_dwAutomationWait = 0;
        SetModalDialogHook([&](CDialog& d) {
            if (d.GetTemplateId() != IDD_IMPORT_ORDERS) return ClickDlgButton(&d, IDOK);
            ClickDlgButton(&d, IDC_IO_AUTOMATION);
            ClickDlgButton(&d, IDOK);
        });
        dialog.DoModal();
        SetModalDialogHook(nullptr);
    }
    unsetenv("TVLO_SIBLING_PROGRAMS");
    ASSERT_TRUE(WaitFor([&] { return PathFileExists(pidFile); }, 10000));
    m_pid = atoi(ReadWholeFile(pidFile).c_str());
    const CString output = Home() + "automation output.txt";
    ASSERT_TRUE(WaitFor([] { return Watch().status == "Scheduler not running"; }, 30000)) << ReadWholeFile(output);

    // Run the default task: the orders are imported and the main window learns of new orders.
    SendRequest(0);
    EXPECT_TRUE(WaitFor([] { return Watch().newOrders; }, 40000))
        << ReadWholeFile(GetProgramFilePath("VantorelLog.txt"));
    {
        CDatabaseConnection db;
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 3);
    }
    EXPECT_TRUE(WaitFor([] { return QueueRecord(TVLO_AUTOMATION_TARGET).IsEmpty(); }, 20000));
    // Start the scheduler, then pause it: each status reaches the main window.
    SendRequest(2);
    EXPECT_TRUE(WaitFor([] { return Watch().status.Find("Next run scheduled for") == 0; }, 40000))
        << Watch().status.GetString();
    SendRequest(1);
    EXPECT_TRUE(WaitFor([] { return Watch().status == "Scheduler not running"; }, 40000)) << Watch().status.GetString();
    EXPECT_TRUE(QueueRecord(TVLO_AUTOMATION_TARGET).IsEmpty()) << "every request is taken";
}

INSTANTIATE_TEST_SUITE_P(Sqlite, AutomationAsNewUserTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
