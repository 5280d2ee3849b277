// The site command in a child process offscreen drops what the site left
// behind: the shop connection texts, print field texts and company row read
// on site A are not served on site B, and come back with site A.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/PlaceholderText.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "printing/ReportText.h"
#include "sites/ui/ChangeSiteDlg.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using SiteCachesTest = UiTest;

// The sValue of the TText rows named field, as the cache serves them.
CString PrintFieldValue(const char* field) {
    CDatabaseConnection conn;
    CReportText rs(&conn.m_database);
    if (!rs.Open()) return "(not read)";
    CString value;
    for (; !rs.IsEOF(); rs.MoveNext())
        if (rs.m_sField == field) value += rs.m_sValue;
    rs.Close(FALSE);  // the reading stays cached
    return value;
}

TEST_F(SiteCachesTest, SiteAsCachesAreEmptyOnSiteB) {
    MakeSiteWithOrders(Home());
    MakeEmptySite(Home(), "Site B");
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TText (sField, sValue) VALUES ('[%SITE_MARK%]', 'A')", {}));
        ASSERT_TRUE(ExecuteBound(conn, "DELETE FROM TCompany", {}));
        ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TCompany (sCompany) VALUES ('Site A Ltd')", {}));
    }
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeSite B", false);
    CloseRegistryStore();
    HANDLE child = StartChild("SiteCachesTest.ChildSwitches", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(SiteCachesTest, ChildSwitches) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDNO; });
    CString choice;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            // Site A's values read, so that each cache holds them.
            long connect = 0;
            {
                CDatabaseConnection conn;
                connect = GetConnectionId(&conn, "#[site a shop]");
            }
            ASSERT_GT(connect, 0);
            EXPECT_EQ(GetConnectionText(connect), "#[site a shop]");
            EXPECT_EQ(PrintFieldValue("[%SITE_MARK%]"), "A");
            EXPECT_TRUE(IsReportTextCacheValid());
            EXPECT_EQ(ReplaceCompanyPlaceholders("[%COMPANY_NAME%]"), "Site A Ltd");

            choice = "Site B";
            w.RunCommand(32879);
            ASSERT_EQ(GetCurrentSiteName(), "Site B");
            EXPECT_EQ(GetConnectionText(connect), "");
            EXPECT_EQ(PrintFieldValue("[%SITE_MARK%]"), "");
            EXPECT_NE(ReplaceCompanyPlaceholders("[%COMPANY_NAME%]"), "Site A Ltd");

            // And back: site A's own values again.
            choice = "Website1";
            w.RunCommand(32879);
            ASSERT_EQ(GetCurrentSiteName(), "Website1");
            EXPECT_EQ(GetConnectionText(connect), "#[site a shop]");
            EXPECT_EQ(PrintFieldValue("[%SITE_MARK%]"), "A");
        },
        [&](CDialog& dialog) {
            if (auto* change = dynamic_cast<CChangeSiteDlg*>(&dialog)) {
                EXPECT_GE(change->m_localList.SelectString(-1, choice), 0) << choice.GetString();
                ClickDlgButton(change, IDOK);
            }
        });
}

}  // namespace
