// The sites the task editor lists, on both engines: the site folders, or the databases of the MySQL server read
// with the stored server login; a name that fails the site-name check is left out.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "automation/ui/TaskToRunDlg.h"
#include "core/FileHelpers.h"
#include "database/SiteServerOptions.h"
#include "platform/File.h"
#include "tests/support/UiTestMain.h"

namespace {

class TaskSitesTest : public UiTestOn<SiteEngineTest> {};

bool Listed(const CStringArray& names, const CString& name) {
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == name) return true;
    return false;
}

TEST_P(TaskSitesTest, ListedSitesPassTheNameCheck) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const CString refused = "tvlo;bad=x";
    if (IsServer(GetParam())) {
        MariaDbServer server = MariaDbServer::FromEnvironment();
        // The login the editor reads, as the Change Site dialog keeps it.
        WriteSiteServerOptions(SiteServerOptionsOf(server, server.user, server.password));
        CDatabase admin;
        ASSERT_TRUE(admin.OpenEx(server.ConnectString("mysql")));
        admin.ExecuteSQL("DROP DATABASE IF EXISTS `" + refused + "`");
        admin.ExecuteSQL("CREATE DATABASE `" + refused + "`");
        const CStringArray names = ListTaskSites();
        admin.ExecuteSQL("DROP DATABASE `" + refused + "`");
        EXPECT_TRUE(Listed(names, m_schema));
        EXPECT_FALSE(Listed(names, refused));
        return;
    }
    ASSERT_TRUE(MakeFolders(GetProgramFilePath("websites/" + refused)));
    const CStringArray names = ListTaskSites();
    EXPECT_TRUE(Listed(names, "Test Site"));
    EXPECT_FALSE(Listed(names, refused));
}

INSTANTIATE_TEST_SUITE_P(Engines, TaskSitesTest, ALL_ENGINES, EngineName);

}  // namespace
