// QW_TVLO offscreen on the demo site, in a child process, tried as a new user
// would through its menus, keys and row menu: a new site made and the demo
// site opened again, one order held and one cancelled from the row menu, two
// deleted with the Delete key and the deleted ones purged, the rest archived
// into the new site (a second QW_TVLO on the folder shows "Orders changed"),
// every site backed up zipped and one restored.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/SelectSiteToBackupDlg.h"
#include "database/OrderRowData.h"
#include "database/ui/RestoreBackupDlg.h"
#include "mainwindow/OrderChangeNotices.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/DatabaseResource.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/Resource.h"
#include "resources/tvlo/SitesResource.h"
#include "sites/ui/ChangeSiteDlg.h"
#include "sites/ui/MoveOrdersDlg.h"
#include "sites/ui/SiteNameDlg.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class HousekeepingAsNewUserTest : public UiTest {};

int RowOf(CPellorisDlg& w, long seq) {
    for (int i = 0; i < w.m_lstOrders.GetItemCount(); ++i)
        if (const auto* row = reinterpret_cast<const COrderRowData*>(w.m_lstOrders.GetItemData(i)))
            if (row->m_nOrderSeq == seq) return i;
    return -1;
}

// Waits up to a minute for a file another process writes.
bool WaitForFile(const CString& path) {
    for (int i = 0; i < 600 && !PathFileExists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return PathFileExists(path) != FALSE;
}

void Tick(CPellorisDlg& w) {
    w.SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
    WaitForOrderChangeWatchers();
    PumpMessages(20);
}

long Count(const CString& connect, const char* sql) {
    CDatabaseConnection conn(FALSE, connect);
    return conn.QueryLong(sql);
}

TEST_F(HousekeepingAsNewUserTest, ANewSiteTakesTheArchivedOrdersAndEverySiteIsBackedUp) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteBool(REG_PRODUCT_TVLO, "", "DBMainZip", true);
    CloseRegistryStore();
    HANDLE child = StartChild("HousekeepingAsNewUserTest.ChildWalks", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

TEST_F(HousekeepingAsNewUserTest, ChildWalks) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    // The new site's first-run questions are answered No, the commands' questions Yes.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_OK ? IDOK : IDYES; });
    CString backupToRestore;
    int siteNames = 0, moves = 0, backups = 0, restores = 0;
    auto others = [&](CDialog& dialog) {
        if (auto* name = dynamic_cast<CNewSiteDlg*>(&dialog)) {
            ++siteNames;
            TypeDlgItemText(name, IDC_SITE_NAME, "Archive Store");
            ClickDlgButton(name, IDOK);
        } else if (auto* change = dynamic_cast<CChangeSiteDlg*>(&dialog)) {
            EXPECT_GE(change->m_localList.SelectString(-1, "Website1"), 0);
            ClickDlgButton(change, IDOK);
        } else if (auto* move = dynamic_cast<CMoveOrdersDlg*>(&dialog)) {
            ++moves;
            ClickDlgButton(move, IDC_MOVE_ALL);
            const int at = move->m_siteList.FindStringExact(-1, "Archive Store");
            EXPECT_GE(at, 0) << "the new site is offered";
            SelectListItem(move, IDC_ARCHIVE_SITE_LIST, at);
            ClickDlgButton(move, IDOK);
        } else if (auto* select = dynamic_cast<CSelectSiteToBackupDlg*>(&dialog)) {
            ++backups;
            ClickDlgButton(select, IDC_BACKUP_ALL_SITES);
            ClickDlgButton(select, IDC_BACKUP_NOW);
        } else if (auto* restore = dynamic_cast<CRestoreBackupDlg*>(&dialog)) {
            ++restores;
            TypeDlgItemText(restore, IDC_RESTORE_FILE, backupToRestore);
            ClickDlgButton(restore, IDOK);
        }
    };
    RunMainWindow(
        [&](CPellorisDlg& w) {
            auto choose = [&](UINT command) {
                EXPECT_TRUE(ChooseMenuBarCommand(&w, command)) << command;
                PumpMessages(100);
            };
            const CString archive = "ODBC;DSN=" + MakeSiteDsnName("Archive Store", "", 30, TRUE, "VN");
            ASSERT_EQ(w.m_lstOrders.GetItemCount(), kListedDemoOrders);

            // File > New > Site, then File > Open > Site back to the demo site.
            choose(32779);
            EXPECT_EQ(siteNames, 1);
            EXPECT_EQ(GetCurrentSiteName(), "Archive Store");
            EXPECT_EQ(w.m_lstOrders.GetItemCount(), 0);
            choose(32879);
            ASSERT_EQ(GetCurrentSiteName(), "Website1");
            ASSERT_EQ(w.m_lstOrders.GetItemCount(), kListedDemoOrders);

            // The row menu: order 1 held, order 2 cancelled.
            UINT rowCommand = 0;
            SetPopupMenuHook([&](const CMenu&) { return rowCommand; });
            // A click on the row selects it, a right-click opens its menu.
            rowCommand = ID_ROW_HOLD_ORDER;
            ClickListCell(&w, IDC_ORDER_LIST, RowOf(w, 1), 0);
            RightClickListCell(&w, IDC_ORDER_LIST, RowOf(w, 1), 0);
            PumpMessages(50);
            rowCommand = ID_ROW_CANCEL_ORDER;
            ClickListCell(&w, IDC_ORDER_LIST, RowOf(w, 2), 0);
            RightClickListCell(&w, IDC_ORDER_LIST, RowOf(w, 2), 0);
            PumpMessages(50);
            SetPopupMenuHook(nullptr);
            CDatabaseConnection site;
            EXPECT_EQ(site.QueryLong("SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = 1") & 4, 4);
            EXPECT_EQ(site.QueryLong("SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = 2") & 8, 8);

            // Orders 4 and 5 ticked and deleted with the Delete key (the deletion purges them at once), then
            // Housekeeping > Purge Deleted Orders takes the order deleted before.
            w.UntickAllOrders();
            w.m_lstOrders.SetCheck(RowOf(w, 4), TRUE);
            w.m_lstOrders.SetCheck(RowOf(w, 5), TRUE);
            w.UpdateButtonTexts();
            boxes.RemoveAll();
            PressKey(&w.m_lstOrders, VK_DELETE);
            PumpMessages(100);
            ASSERT_GE(boxes.GetSize(), 1);
            EXPECT_EQ(boxes[0], "Do you want to delete the 2 selected orders(s)?");
            EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder WHERE nOrderSeq IN (4, 5)"), 0);
            choose(32824);
            EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder WHERE nState = 1"), 0);
            const long rest = site.QueryLong("SELECT count(*) FROM TOrder");
            EXPECT_EQ(rest, 5) << "orders 1, 2, 6, 7 and 8";

            // Housekeeping > Archive Orders > Archive Now: every order into the new site, print fields too,
            // while a second QW_TVLO watches the folder.
            // Another computer: its own name and its own named objects.
            const CString runtime = home + "pc2 runtime";
            ASSERT_TRUE(MakeFolders(runtime));
            chmod(runtime, 0700);
            const CString ownRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
            const CString ownName = std::getenv("VNNAME") ? std::getenv("VNNAME") : "";
            setenv("XDG_RUNTIME_DIR", runtime, 1);
            setenv("VNNAME", "PC2", 1);
            HANDLE second = StartChild("HousekeepingAsNewUserTest.ChildWatchesAsASecondProgram", "window", home,
                                       "mainwindow_ui_tests");
            if (ownRuntime.IsEmpty()) unsetenv("XDG_RUNTIME_DIR");
            else setenv("XDG_RUNTIME_DIR", ownRuntime, 1);
            if (ownName.IsEmpty()) unsetenv("VNNAME");
            else setenv("VNNAME", ownName, 1);
            ASSERT_TRUE(WaitForFile(home + "second ready"));
            boxes.RemoveAll();
            choose(32825);
            WriteWholeFile(home + "archived", "");
            EXPECT_EQ(FinishChild(second, 120000), 0u) << "the second program's failures are in the output above";
            EXPECT_EQ(moves, 1);
            EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder"), 0);
            EXPECT_EQ(Count(archive, "SELECT count(*) FROM TOrder"), rest);
            EXPECT_EQ(Count(archive, "SELECT count(*) FROM TOrder WHERE sSalesNum = 'A-1001' AND nShippedStatus = 4"),
                      1)
                << "the hold goes with the order";
            EXPECT_EQ(GetCurrentSiteName(), "Website1");
            EXPECT_EQ(w.m_lstOrders.GetItemCount(), 0);

            // Housekeeping > Backup > Backup Now: both sites, zipped.
            choose(ID_BACKUP_SITE);
            EXPECT_EQ(backups, 1);
            CStringArray files;
            ListFolder(home + "Backup", files, false, false, false);
            int zips = 0;
            for (INT_PTR i = 0; i < files.GetSize(); ++i) {
                zips += files[i].Right(4) == ".zip";
                if (files[i].Find("BackupWebsite1") == 0) backupToRestore = home + "Backup/" + files[i];
            }
            EXPECT_EQ(zips, 2) << files.GetSize();
            ASSERT_FALSE(backupToRestore.IsEmpty());

            // An order comes in after the backup; restoring the backup takes the site back to before it.
            site.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum, nState) VALUES (50, 'LATE', 0)");
            site.m_database.Close();
            choose(32826);
            EXPECT_EQ(restores, 1);
            EXPECT_EQ(Count("", "SELECT count(*) FROM TOrder"), 0);
            EXPECT_TRUE(PathFileExists(home + "websites/Website1/QW_Orders.bak"));
            for (const CString& box : boxes) EXPECT_EQ(box.Find("not available"), -1) << box;
        },
        others);
}

// The second QW_TVLO: started on the same folder, it shows "Orders changed" once the first has archived.
TEST_F(HousekeepingAsNewUserTest, ChildWatchesAsASecondProgram) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_OK ? IDOK : IDNO; });
    RunMainWindow([&](CPellorisDlg& w) {
        w.KillTimer(w.m_nTimerId);
        // The watcher takes the queue as it stands first.
        for (int tick = 0; tick < 10; ++tick) Tick(w);
        EXPECT_FALSE(w.GetDlgItem(IDC_CHANGED_ORDERS_LABEL)->IsWindowVisible());
        WriteWholeFile(home + "second ready", "");
        ASSERT_TRUE(WaitForFile(home + "archived"));
        bool shown = false;
        for (int tick = 0; tick < 12 && !shown; ++tick) {
            Tick(w);
            shown = w.GetDlgItem(IDC_CHANGED_ORDERS_LABEL)->IsWindowVisible() != FALSE;
        }
        EXPECT_TRUE(shown) << "Orders changed";
    });
}

}  // namespace
