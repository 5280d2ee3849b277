// An import task run from the automation window on both engines: "R&un Default Now" imports the task's type into
// its site through the unseen Import Orders object, timer 2 ends the run, and the new orders are posted.
#include <gtest/gtest.h>

#include <string>

#include "NativeOrderFixtures.h"
#include "SiteEngines.h"
#include "StoredImportType.h"
#include "automation/ui/AutomationDlg.h"
#include "automation/ui/AutomationResources.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "import/ImportOrders.h"
#include "platform/File.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AutomationImportTaskTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        OpenSite();
        StoreServerChoice();
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    }
    void TearDown() override {
        theLog.SetListBox(nullptr);
        theLog.SetQuiet(false);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
};

TEST_P(AutomationImportTaskTest, RunDefaultNowImportsTheTasksTypeAndPostsTheNewOrders) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString drop = Home() + "Drop Box";
    ASSERT_TRUE(MakeFolders(drop));
    ASSERT_TRUE(CNativeOrderFixture::Generate(2, 2).Write(drop + "/orders.csv", FixtureEncoding::Utf8));
    StoreNativeImportType(drop + "/orders.csv");
    CAutomationDlg window;
    CScheduleTask task;
    task.TaskName = "Import the drop box";
    task.TimeType = TimeOnDemand;
    task.Tasks = TaskDownloadImport;
    task.TaskSite = Site();
    task.TaskType = "Shop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
    window.GetOptions().AddTask(task);
    // QW_TVLA has no current site of its own: the task's site is opened by its name, on the sites' database as the
    // settings keep it (a server site's server and login too).
    MakeSiteDatabaseName("Another Site", "", "VN", 30);
    SetMySqlSetting(FALSE);
    SetSiteDatabase(false, 3306, "");
    g_strDbUser.Empty();
    g_strDbPassword.Empty();
    CString ordersRecord;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() != IDD_AUTOMATION) return;
        ClickDlgButton(&d, IDC_AU_RUN_DEFAULT);
        EXPECT_EQ(window.GetRunner().GetRunState(), RunStateDownloading);
        EXPECT_EQ(window.GetTrayState(), TrayDownloading);
        // Timer 2 finds the import done and ends the run.
        d.SendMessage(WM_TIMER, TIMER_DOWNLOAD_ENDDIALOG, 0);
        EXPECT_EQ(window.GetRunner().GetRunState(), RunStateWaiting);
        const CString lines = window.GetStatusListText();
        EXPECT_NE(lines.Find("Starting run with task 'Import the drop box'"), -1) << lines.GetString();
        EXPECT_NE(lines.Find("2 Orders Imported"), -1) << lines.GetString();
        EXPECT_NE(lines.Find("Run completed successfully"), -1) << lines.GetString();
        EXPECT_FALSE(window.GetRunner().GetLastRunFailed());
        ordersRecord = window.GetRunner().TakeNotice("!ORDS!");
        ClickDlgButton(&d, IDOK);
    });
    window.DoModal();
    MakeSiteDatabaseName(Site(), "", "VN", 30);
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 2);
    EXPECT_NE(ordersRecord.Find(Site()), -1) << ordersRecord.GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, AutomationImportTaskTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

}  // namespace
