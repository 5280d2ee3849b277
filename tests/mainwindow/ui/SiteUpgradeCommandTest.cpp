// The main window's upgrade of its site: the schema brought to the current
// version while the busy counter is raised, and the counter back at 0 after.
#include <gtest/gtest.h>

#include <vector>

#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "database/SchemaUpgrade.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/UiApp.h"

namespace {

std::vector<int> g_busyAtStep;
void RecordBusy(int, long item) {
    if (item == -1) g_busyAtStep.push_back(g_nBusyCount);
}

class SiteUpgradeCommandTest : public SiteEngineTest {};

TEST_P(SiteUpgradeCommandTest, UpgradesTheSiteWithTheBusyCounterRaised) {
    if (Skipped()) GTEST_SKIP() << "no MariaDB server";
    EnsureUiApplication();
    OpenSite(false);
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        BuildSiteAtVersion(conn, 60);
    }
    SetSchemaUpgradeWaits(false);
    g_busyAtStep.clear();
    SetSchemaUpgradeHook(RecordBusy);
    CPellorisDlg window;
    window.UpgradeSiteDatabase();
    EXPECT_EQ(g_busyAtStep, (std::vector<int>{1, 1, 1, 1, 1})) << "steps 61 to 65, each with the counter raised";
    EXPECT_EQ(g_nBusyCount, 0);
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER WHERE VNProduct = 'TVLO'"), CURRENT_SCHEMA_VERSION);
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteUpgradeCommandTest, ALL_ENGINES,
                         EngineName);

}  // namespace
