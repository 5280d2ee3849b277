// The order list query of the unseen window in both programs: the main program signs on and queries, the
// automation only does the window's own steps; the stamping of changed orders is the same in both.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/ProgramProfile.h"
#include "database/BoundQuery.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/SiteLoggedOnRegister.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/UiApp.h"

namespace {

class OrderListQueryProfileTest : public SiteEngineTest {};

TEST_P(OrderListQueryProfileTest, TheAutomationQueriesNothingButStillStampsChangedOrders) {
    if (Skipped()) GTEST_SKIP() << "no MariaDB server";
    EnsureUiApplication();
    OpenSite();
    // The local sites of the program folder, where the register of logged-on computers lies.
    SetSiteLocations(Home(), CString());
    {
        CDatabaseConnection conn;
        for (long n = 1; n <= 3; ++n)
            ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TOrder (nOrderSeq, sSalesNum, sOrderChangeDate) VALUES (?, ?, '')",
                                     {BoundLong(n), BoundText("S" + CString(std::to_string(n).c_str()))}));
    }
    for (ProgramProfile p : {ProgramProfile::Automation, ProgramProfile::MainProgram}) {
        CScopedProgramProfile profile(p);
        const bool automation = p == ProgramProfile::Automation;
        {
            CDatabaseConnection conn;
            ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sOrderChangeDate = ''"));
        }
        CPellorisDlg window;
        ASSERT_TRUE(window.OpenUnseen());
        const INT_PTR registered = SiteRegisterEntries().GetSize();
        g_bErrorFlag = 0;
        window.QueryOrderList();
        EXPECT_EQ(g_nBusyCount, 0);
        EXPECT_EQ(g_bErrorFlag, 0);
        EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
        if (automation) {
            EXPECT_EQ(SiteRegisterEntries().GetSize(), registered) << "no register entry";
        } else {
            EXPECT_GT(SiteRegisterEntries().GetSize(), 0) << "the main program signs on";
        }
        window.RefreshOrderList(true, "1,3");
        CDatabaseConnection conn;
        EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder WHERE sOrderChangeDate <> ''", {}), 2)
            << (automation ? "automation" : "main program");
        CString untouched;
        QueryBound(conn, "SELECT sOrderChangeDate FROM TOrder WHERE nOrderSeq = 2", {}, untouched);
        EXPECT_TRUE(untouched.IsEmpty());
    }
}

// A window that was never made: the automation's steps find no control and do nothing.
TEST_P(OrderListQueryProfileTest, TheAutomationsStepsWithoutControlsDoNothing) {
    if (Skipped()) GTEST_SKIP() << "no MariaDB server";
    EnsureUiApplication();
    OpenSite();
    CScopedProgramProfile profile(ProgramProfile::Automation);
    CPellorisDlg window;
    g_bErrorFlag = 0;
    window.QueryOrderList();
    EXPECT_EQ(g_bErrorFlag, 0);
    EXPECT_EQ(g_nBusyCount, 0);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
    EXPECT_EQ(SiteRegisterEntries().GetSize(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderListQueryProfileTest, ALL_ENGINES,
                         EngineName);

}  // namespace
