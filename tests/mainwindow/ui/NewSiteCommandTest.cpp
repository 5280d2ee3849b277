// The main window's New Site command in a child process offscreen: a refused
// name asked again, the new site a copy of the master made current and
// upgraded, a duplicate name said with "#2", the site kept, and the new site's
// Auto Archive Options pointed at the first site; on the MariaDB
// test server a new database, the copy-site dialog after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "ChildRole.h"
#include "DialogPictures.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/RegistryKey.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "resources/tvlo/SitesResource.h"
#include "sites/ui/AutoArchiveDlg.h"
#include "sites/ui/CopySiteDlg.h"
#include "sites/ui/SiteNameDlg.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the real application in a child process and drives it from a dialog hook. Each parent test
// prepares a program folder, starts one named child test and passes when that child exits with 0.
// The child installs the hook before InitInstance, because the main window opens and closes inside
// that call. The main window's branch runs a command, and the dialogs this opens come back into
// the same hook before the command returns, so the counters captured by reference are up to date
// for the checks that follow.
class NewSiteCommandTest : public UiTest {
protected:
    // Runs after a failed assertion too, so the databases do not outlive the test. A test without
    // a server leaves the list empty, and nothing is dropped.
    void TearDown() override {
        for (const CString& schema : m_schemas) MariaDbServer::FromEnvironment().DropDatabase(schema);
        UiTest::TearDown();
    }
    std::vector<CString> m_schemas;
};

TEST_F(NewSiteCommandTest, ANewSiteIsMadeFromTheMasterAndBecomesCurrent) {
    MakeSiteWithOrders(Home());
    // Closed before the child starts, so that parent and child do not hold the registry store open
    // together.
    CloseRegistryStore();
    HANDLE child = StartChild("NewSiteCommandTest.ChildMakesSites", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(NewSiteCommandTest, ChildMakesSites) {
    // An ordinary run of the whole test program reaches this test as well; there it must skip,
    // since no parent has prepared a folder for it.
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    // The first-run questions of the new site are answered No.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_OK ? IDOK : IDNO; });
    bool driven = false;
    int dialogs = 0, archiveDialogs = 0;
    // A failed ASSERT in here leaves only the lambda, not the test, so the checks after
    // InitInstance still run.
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* archive = dynamic_cast<CAutoArchiveDlg*>(&dialog)) {
            ++archiveDialogs;
            PictureAndResize(archive, "auto-archive-options");
            const int entry = archive->m_siteList.FindStringExact(-1, "Website1");
            ASSERT_GE(entry, 0);
            ClickListLine(archive, IDC_ARCHIVE_SITE_LIST, entry);
            TypeDlgItemText(archive, IDC_AUTO_ARCHIVE_DAYS, "3");
            ClickDlgButton(archive, IDOK);
            return;
        }
        if (auto* name = dynamic_cast<CNewSiteDlg*>(&dialog)) {
            // Only the first name dialog tries the refused name. The dialog of the second command
            // goes straight to "Shop Two", which by then exists.
            if (dialogs++ == 0) {
                PictureAndResize(name, "new-site");
                // A name that would leave the sites folder is refused, and the dialog stays.
                TypeDlgItemText(name, IDC_SITE_NAME, "../x");
                ClickDlgButton(name, IDOK);
                // Exactly one box, because the main window's branch empties the array just before
                // it runs the command.
                EXPECT_EQ(boxes.GetSize(), 1);
            }
            TypeDlgItemText(name, IDC_SITE_NAME, "Shop Two");
            ClickDlgButton(name, IDOK);
            return;
        }
        auto* w = dynamic_cast<CPellorisDlg*>(&dialog);
        // The flag is set before any command runs, so the sequence below cannot be started a
        // second time from a nested call.
        if (!w || driven) return;
        driven = true;
        // The window starts on the parent's site with its orders; without this, the count of 0
        // after the command would not show that the list changed sites.
        ASSERT_EQ(w->m_lstOrders.GetItemCount(), kListedDemoOrders);
        boxes.RemoveAll();
        w->RunCommand(32779);
        EXPECT_EQ(dialogs, 1);
        // From the websites folder "../x" leads to x in the program folder. Both places are
        // checked: the name with its dots dropped, and the name followed literally.
        EXPECT_FALSE(PathFileExists(home + "websites/x")) << "nothing made for the refused name";
        EXPECT_FALSE(PathFileExists(home + "x"));
        EXPECT_EQ(GetCurrentSiteName(), "Shop Two");
        EXPECT_EQ(w->m_lstOrders.GetItemCount(), 0);
        EXPECT_TRUE(PathFileExists(home + "websites/Shop Two/QW_Orders.mdb"));
        {
            // The inner block closes this connection before the next command works on the sites.
            CDatabaseConnection conn;
            ASSERT_TRUE(conn.IsOpen());
            EXPECT_EQ(conn.QueryLong("SELECT count(*) FROM TOrder"), 0);
            EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER WHERE VNProduct = 'TVLO'"), CURRENT_SCHEMA_VERSION);
        }
        EXPECT_EQ(w->m_nAutoArchiveDaysCheck, 7);

        // The same name again: said, and the site stays as it is.
        boxes.RemoveAll();
        w->RunCommand(32779);
        ASSERT_GE(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "This website already exists (#2)");
        EXPECT_EQ(GetCurrentSiteName(), "Shop Two");

        // Auto Archive Options of the new site: into Website1, checked every 3 days, the next check due at once.
        CRegistryKey reg;
        // A date has to be stored first: the last check expects an empty string, which is also the
        // default for a missing value, and would pass without the command having cleared anything.
        reg.WriteString(REG_PRODUCT_TVLO, "\\Shop Two", "CheckLastAutoArchiveDate", "[2026][1][1][0][0][0]");
        w->RunCommand(32861);
        EXPECT_EQ(archiveDialogs, 1);
        EXPECT_EQ(w->m_strAutoArchiveTo, "Website1");
        EXPECT_EQ(w->m_nAutoArchiveDaysCheck, 3);
        // The window's members were checked above; these reads show that the values were also
        // stored under the new site's own key.
        EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\Shop Two", "AutoArchiveTo", ""), "Website1");
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\Shop Two", "AutoArchiveDaysCheck", 0), 3);
        EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\Shop Two", "CheckLastAutoArchiveDate", ""), "");
        w->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // Returns only after the WM_CLOSE above has ended the main window.
    EXPECT_FALSE(app.InitInstance(args));
    // Without this the child would pass if the main window never opened, as all the other checks
    // sit in the hook.
    EXPECT_TRUE(driven);
}

TEST_F(NewSiteCommandTest, AServerSiteIsANewDatabaseOfferedTheCopySiteDialog) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    m_schemas.push_back(server.CreateDatabase());
    CString name;
    // The process id keeps the name apart from other runs, and the child can work it out for
    // itself: parent 4711 gives "new4711" on both sides.
    name.Format("new%d", static_cast<int>(getpid()));
    // Listed before the child creates the database, so TearDown drops it even when the child fails
    // halfway.
    m_schemas.push_back(name);
    // A local site whose details the copy-site dialog copies into the new one.
    SetProductGeneration(30, true);
    MakeEmptySite(Home(), "Shop");
    {
        CDatabaseConnection shop(FALSE, "ODBC;DSN=" + MakeSiteDsnName("Shop", "", 30, TRUE, "VN"));
        ASSERT_TRUE(shop.IsOpen());
        shop.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum, nState) VALUES (900, 'S-900', 0)");
    }
    MakeServerSiteWithOrders(Home(), server, m_schemas[0]);
    HANDLE child = StartChild("NewSiteCommandTest.ChildMakesAServerSite", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_FALSE(PathIsDirectory(Home() + "websites/" + name)) << "no local site for a server site";
}

TEST_F(NewSiteCommandTest, ChildMakesAServerSite) {
    SKIP_UNLESS_CHILD();
    // The parent's name for the new site.
    CString name;
    // Must stay the same format as in the parent test, and relies on the child being started
    // directly by that process.
    name.Format("new%d", static_cast<int>(getppid()));
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_OK ? IDOK : IDNO; });
    bool driven = false;
    int copyDialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* prompt = dynamic_cast<CNewSiteDlg*>(&dialog)) {
            TypeDlgItemText(prompt, IDC_SITE_NAME, name);
            ClickDlgButton(prompt, IDOK);
            return;
        }
        if (auto* copy = dynamic_cast<CCopySiteDlg*>(&dialog)) {
            ++copyDialogs;
            // The new site is already current when this dialog opens, so the details are copied
            // into it and not into the first server site.
            EXPECT_EQ(GetCurrentSiteName(), name);
            PictureAndResize(copy, "copy-site-after-new-site");
            EXPECT_EQ(copy->m_siteList.FindStringExact(-1, "Shop"), 0) << "the local sites are offered";
            ClickDlgButton(copy, IDC_COPY_DETAILS);
            EXPECT_GT(copy->m_results.GetCount(), 0);
            EXPECT_TRUE(SaveWindowImage(copy, CString(TVLO_TEST_OUTPUT_DIR) + "/copy-site-after-new-site-copied.png"));
            ClickDlgButton(copy, IDOK);
            EXPECT_TRUE(copy->m_bCopied);
            return;
        }
        auto* w = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!w || driven) return;
        driven = true;
        ASSERT_EQ(w->m_lstOrders.GetItemCount(), kListedDemoOrders);
        w->RunCommand(32779);
        EXPECT_EQ(copyDialogs, 1);
        EXPECT_EQ(GetCurrentSiteName(), name);
        EXPECT_FALSE(GetUseLocalSites());
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        CString copied;
        // No WHERE clause: the one order the parent put into "Shop" is the row expected here, not
        // one of the first server site's demo orders.
        conn.QueryString("SELECT sSalesNum FROM TOrder", copied);
        EXPECT_EQ(copied, "S-900") << "the new database has the local site's rows";
        w->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
