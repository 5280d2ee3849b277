// The main window's backup commands in a child process offscreen: all sites
// backed up from the "Select Site to Backup" dialog, "Don't Backup Now", a
// restore answered No and Yes, a restore asked about while another computer
// is logged on, the database information dialog's repair, and the backup
// check of the close; each dialog pictured and resized.
#include <gtest/gtest.h>

#include <memory>

#include "ChildRole.h"
#include "DialogPictures.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "commands/SiteBackup.h"
#include "core/FileHelpers.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/ui/SelectSiteToBackupDlg.h"
#include "database/ui/DatabaseInfoDlg.h"
#include "database/ui/RestoreBackupDlg.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "resources/tvlo/DatabaseResource.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class BackupCommandsTest : public UiTest {};

long OrderCount() {
    CDatabaseConnection conn;
    return conn.QueryLong("SELECT count(*) FROM TOrder");
}

CStringArray BackupFiles(const CString& home) {
    CStringArray names;
    ListFolder(home + "Backup", names, false, false, false);
    return names;
}

TEST_F(BackupCommandsTest, SitesAreBackedUpRestoredAndCheckedAtTheClose) {
    MakeSiteWithOrders(Home());
    ASSERT_TRUE(MakeFolders(Home() + "websites/Second Site"));
    ASSERT_TRUE(
        CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", Home() + "websites/Second Site/QW_Orders.mdb", FALSE));
    ASSERT_TRUE(MakeFolders(Home() + "websites/No Database"));
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DBMainMode", 0);  // asked at every close
    CloseRegistryStore();
    HANDLE child = StartChild("BackupCommandsTest.ChildRunsTheCommands", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(BackupCommandsTest, ChildRunsTheCommands) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    setenv("VNNAME", "DESK1", 1);
    CStringArray boxes;
    int answer = IDYES;
    RecordMessageBoxTexts(boxes, [&](UINT type) { return (type & 0xF) == MB_OK ? IDOK : answer; });
    bool driven = false;
    // What the dialogs of the commands do, set before each command.
    int backupButton = IDC_BACKUP_NOW, backupRadio = IDC_BACKUP_ALL_SITES;
    CString restoreFile;
    int backupDialogs = 0, restoreDialogs = 0, infoDialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* select = dynamic_cast<CSelectSiteToBackupDlg*>(&dialog)) {
            if (backupDialogs++ == 0) PictureAndResize(&dialog, "select-site-to-backup");
            ClickDlgButton(select, backupRadio);
            ClickDlgButton(select, backupButton);
            return;
        }
        if (auto* restore = dynamic_cast<CRestoreBackupDlg*>(&dialog)) {
            if (restoreDialogs++ == 0) PictureAndResize(&dialog, "restore-from-backup");
            TypeDlgItemText(restore, IDC_RESTORE_FILE, restoreFile);
            ClickDlgButton(restore, IDOK);
            return;
        }
        if (auto* info = dynamic_cast<CDatabaseInfoDlg*>(&dialog)) {
            ++infoDialogs;
            PictureAndResize(&dialog, "database-information");
            ClickDlgButton(info, IDC_INFO_REPAIR);
            ClickDlgButton(info, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        ASSERT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        const long orders = OrderCount();

        // All sites: two copies, the folder without a database skipped silently.
        boxes.RemoveAll();
        window->RunCommand(ID_BACKUP_SITE);
        EXPECT_EQ(LastBackupChoice, IDC_BACKUP_NOW);
        EXPECT_EQ(window->m_nBackUpDatabaseOption, 1);
        CStringArray files = BackupFiles(home);
        ASSERT_EQ(files.GetSize(), 2);
        EXPECT_EQ(boxes.GetSize(), 2) << "one success message per site";
        CString websiteBackup;
        for (INT_PTR i = 0; i < files.GetSize(); ++i)
            if (files[i].Find("BackupWebsite1V1_") == 0) websiteBackup = home + "Backup/" + files[i];
        ASSERT_FALSE(websiteBackup.IsEmpty());
        EXPECT_NE(window->GetDlgItem(ID_BACKUP_SITE)->GetToolTipText().Find("Last Backup : "), -1);
        EXPECT_EQ(window->GetDlgItem(ID_BACKUP_SITE)->GetToolTipText().Find("Never\n"), -1);

        // "Don't Backup Now": nothing more.
        backupButton = IDC_DONT_BACKUP_NOW;
        window->RunCommand(ID_BACKUP_SITE);
        EXPECT_EQ(LastBackupChoice, IDC_DONT_BACKUP_NOW);
        EXPECT_EQ(BackupFiles(home).GetSize(), 2);

        // Restore: No keeps the orders but the chosen file; Yes brings the backup's orders back.
        {
            CDatabaseConnection conn;
            ASSERT_TRUE(conn.ExecuteSQL("DELETE FROM TOrder WHERE nOrderSeq IN (SELECT min(nOrderSeq) FROM TOrder)"));
        }
        restoreFile = websiteBackup;
        answer = IDNO;
        boxes.RemoveAll();
        window->RunCommand(32826);
        ASSERT_GE(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Are you sure that you want to restore the orders from " + websiteBackup +
                                " to Website1?");
        EXPECT_EQ(OrderCount(), orders - 1);
        EXPECT_EQ(window->m_strDatabaseToRestoreFrom, websiteBackup);

        // Another computer on the register is asked about; No keeps the site.
        std::unique_ptr<CLoggedOnRegister> other;
        {
            setenv("VNNAME", "PC9", 1);
            other = std::make_unique<CLoggedOnRegister>("LDZVP", 30, 20);
            ASSERT_EQ(other->Update(home, "", true, false, false), RECORD_FILE_DONE);
            setenv("VNNAME", "DESK1", 1);
        }
        int asked = 0;
        RecordMessageBoxTexts(boxes, [&](UINT type) {
            if ((type & 0xF) == MB_OK) return IDOK;
            return asked++ == 0 ? IDYES : IDNO;
        });
        boxes.RemoveAll();
        window->RunCommand(32826);
        ASSERT_EQ(boxes.GetSize(), 2);
        EXPECT_NE(boxes[1].Find("Another computer is logged on to this site"), -1) << boxes[1];
        EXPECT_EQ(OrderCount(), orders - 1);
        setenv("VNNAME", "PC9", 1);
        other->Update("", "", false, true, false);
        setenv("VNNAME", "DESK1", 1);
        other.reset();
        RecordMessageBoxTexts(boxes, [&](UINT type) { return (type & 0xF) == MB_OK ? IDOK : IDYES; });

        boxes.RemoveAll();
        window->RunCommand(32826);
        EXPECT_EQ(OrderCount(), orders);
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        EXPECT_TRUE(PathFileExists(home + "websites/Website1/QW_Orders.bak"));
        EXPECT_EQ(restoreDialogs, 3);

        // The database information dialog repairs the site with the window's connection closed.
        window->RunCommand(ID_DATABASE_INFO);
        EXPECT_EQ(infoDialogs, 1);
        EXPECT_EQ(window->GetDlgItem(ID_DATABASE_INFO)->GetToolTipText().Find("Never"), -1)
            << window->GetDlgItem(ID_DATABASE_INFO)->GetToolTipText();
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);

        // The close asks (mode 0): the current site, changed by the restore, is backed up again.
        backupButton = IDC_BACKUP_NOW;
        backupRadio = IDC_BACKUP_CURRENT_SITE;
        const int before = backupDialogs;
        window->SendMessage(WM_CLOSE);
        EXPECT_EQ(backupDialogs, before + 1);
        // The three site copies, and the settings file that the close saves quietly after "Backup Now".
        const CStringArray closing = BackupFiles(home);
        ASSERT_EQ(closing.GetSize(), 4);
        int settings = 0;
        for (int i = 0; i < closing.GetSize(); ++i) settings += closing[i].Right(4) == ".vns";
        EXPECT_EQ(settings, 1) << closing[0].GetString() << " " << closing[1].GetString() << " " << closing[2].GetString() << " " << closing[3].GetString();
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
