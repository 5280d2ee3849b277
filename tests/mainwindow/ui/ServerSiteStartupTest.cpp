// QW_TVLO started on a MariaDB site in a child process offscreen: the server
// choice of the Change Site dialog is read at start, and the window lists the
// site's orders from the server.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/RegistryKey.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Keeps the name of the database made for the test, so that it is dropped even when an expectation
// fails halfway.
class ServerSiteStartupTest : public UiTest {
protected:
    void TearDown() override {
        // The name stays empty in the child and in a skipped test, and then there is nothing to
        // drop. Only the process that created the database removes it.
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    CString m_schema;
};

TEST_F(ServerSiteStartupTest, WindowOpensAMariaDbSiteChosenBefore) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    // Skips before m_schema is set, so TearDown leaves the server alone.
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    m_schema = server.CreateDatabase();
    MakeServerSiteWithOrders(Home(), server, m_schema);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CloseRegistryStore();
    HANDLE child = StartChild("ServerSiteStartupTest.ChildOpensTheServerSite", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_FALSE(PathIsDirectory(Home() + "websites/" + m_schema)) << "no local site is made for a server site";
}

TEST_F(ServerSiteStartupTest, ChildOpensTheServerSite) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // The hook can be called for other dialogs and again for the main window. The flag is set
        // before the checks, so they run once.
        if (!window || driven) return;
        driven = true;
        EXPECT_TRUE(IsMySqlMode());
        EXPECT_FALSE(GetUseLocalSites());
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        // Joins the third column (index 2) of all rows and looks for one name in it. The
        // apostrophe in O'Brien also shows that a quote character survives the way into the server
        // and back.
        CString names;
        for (int i = 0; i < window->m_lstOrders.GetItemCount(); ++i) names += window->m_lstOrders.GetItemText(i, 2);
        EXPECT_NE(names.Find("O'Brien"), -1) << names;
        SaveWindowImage(window, CString(TVLO_TEST_OUTPUT_DIR) + "/main-window-mariadb-site.png");
        // Closing the window ends its modal loop, which lets InitInstance below return.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // The hook must be in place before this call: the window opens, is driven and closes inside
    // InitInstance. False means that no further message loop is to run.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // No message box is expected at all, so each recorded text is reported as a failure of its
    // own.
    for (int i = 0; i < boxes.GetSize(); ++i) ADD_FAILURE() << boxes[i];
}

}  // namespace
