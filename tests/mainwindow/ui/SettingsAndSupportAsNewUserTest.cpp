// The main program as a new user, in child processes offscreen, everything from
// the menu bar: the Quick Setup Wizard sets the e-mail server to a local SMTP
// server and the backup days; Options sets GDPR to 1 day with its own export
// folder; the tenth tick shows the GDPR warning (its Configure button opens the
// GDPR page), a later tick removes the personal data of the old orders; Send
// Logs to Support mails the archive through the wizard's server; Print Setup
// opens and closes; Save Settings writes the file; Exit closes through the
// close handler. A second program folder then restores the file and gets the
// program's values back (the e-mail server lives under the utilities' key,
// which the settings file does not carry).
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "SmtpPeer.h"
#include "UiTest.h"
#include "commands/ui/GdprOptionsPage.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/MainWindowGlobals.h"
#include "core/RegistryKey.h"
#include "core/ui/SaveSettingsDlg.h"
#include "core/ui/SendLogsDlg.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "email/EmailServerSettings.h"
#include "email/ui/EmailAddressDlg.h"
#include "mainwindow/OrderChangeNotices.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "mainwindow/ui/Wizard97Sheet.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/GdprResource.h"
#include "resources/tvlo/Resource.h"
#include "resources/tvlo/ServiceResource.h"
#include "resources/tvlo/SetupPagesResource.h"
#include "resources/tvlo/SetupWizardResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class SettingsAndSupportAsNewUserTest : public UiTest {
protected:
    // Counts the orders whose bPII is 0. The walk first sets all orders to -1, so the result is
    // the number the program has cleaned since. Parent and child both use it, each on the site its
    // own environment points to.
    static long Cleaned() {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder WHERE bPII = 0", {});
    }
};

// The settings file of the walk, beside both program folders.
CString SettingsFile(const CString& home) { return home + "saved settings/walk all.vns"; }

// Parent of two children that run one after the other. The first sets everything up and saves the
// settings file in the first folder; the second restores that file into a fresh folder. In
// between, this process moves its own environment to the second folder, so its registry checks at
// the end read what the restore wrote.
TEST_F(SettingsAndSupportAsNewUserTest, SetUpSupportedSavedAndRestoredInASecondProgramFolder) {
    const CString first = Home(), second = Home() + "second folder/";
    MakeSiteWithOrders(first);
    {
        CDatabaseConnection conn;
        // Puts all orders in the same state: not cleaned, no dispatch date and one common sales
        // source.
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrder SET bPII = -1, sDispatchDate = '', sSalesSource = ?",
                                 {BoundText(ReadImportTypes(3))}));
        // Only orders 1 and 2 get a dispatch date, and an old one. With GDPR set to 1 day they are
        // the two that fall due, which gives the "2 orders" of the warning and the 2 expected from
        // Cleaned.
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrder SET sDispatchDate = '2020/01/01 10:00' WHERE nOrderSeq IN (1, 2)",
                                 {}));
    }
    // Fits the ticks in the child: with an interval of 11 the warning comes at tick 10 and the
    // removal at tick 11. Change the interval and the child's loop has to change with it.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "PIIInterval", 11);
    WriteWholeFile(first + "EbaySent.xml", "<sent/>");  // as an eBay import leaves it
    CloseRegistryStore();
    HANDLE child = StartChild("SettingsAndSupportAsNewUserTest.ChildSetsUpAndSaves", "first", first,
                              "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
    // Fatal, because the second half has nothing to restore without this file.
    ASSERT_TRUE(PathFileExists(SettingsFile(first)));
    EXPECT_EQ(Cleaned(), 2);

    // A second program folder with its own site, as on a new computer.
    setenv("TVLO_HOME", second, 1);
    setenv("ODBCINI", second + "odbc.ini", 1);
    // The order counts: first the environment is switched, then the store is closed, and only then
    // is the second site made, so that its settings go to the second folder.
    CloseRegistryStore();
    MakeSiteWithOrders(second);
    CloseRegistryStore();
    child = StartChild("SettingsAndSupportAsNewUserTest.ChildRestores", "second", second, "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
    CloseRegistryStore();
    CRegistryKey reg;
    // The default of 0 differs from the expected 1, as it does from the 21 below, so a value
    // missing after the restore cannot pass for a restored one.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\GDPR", "GDPRDays", 0), 1);
    // The export folder is an absolute path typed in the first folder. It comes back unchanged and
    // still points there, not into the second folder.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\GDPR", "GDPRExportLocation", ""), first + "pii out");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "DBMainDays", 0), 21);
    // The environment belongs to the whole process, so it is put back to the first folder before
    // the test ends.
    setenv("TVLO_HOME", first, 1);
    setenv("ODBCINI", first + "odbc.ini", 1);
    CloseRegistryStore();
}

// First child: one run of the program in which the commands are chosen from the menu bar one after
// the other. The counters record which dialogs came up, and each step checks them before the next
// step builds on its result.
TEST_F(SettingsAndSupportAsNewUserTest, ChildSetsUpAndSaves) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    // The server runs in this process because the wizard needs its port typed in, and because the
    // message count is checked in the middle of the walk.
    CSmtpPeer peer;
    const int port = peer.Start();
    ASSERT_NE(port, 0) << peer.Log();
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\LogSettings", "SupportAddress", "help@support.example");
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDOK; });
    int wizards = 0, optionSheets = 0, warnings = 0, gdprSheets = 0, logs = 0, addresses = 0, printSheets = 0,
        saves = 0;
    bool driven = false, closed = false;
    // One timer tick by hand. SendMessage returns after the handler has run; the wait and the
    // pumping then let work started by the tick finish, so the expectations after it see its
    // result.
    auto tick = [](CPellorisDlg& w) {
        w.SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
        WaitForOrderChangeWatchers();
        PumpMessages(5);
    };
    // The main window's branch at the end chooses the menu commands, and the dialogs they open
    // come back into this same hook while that branch is still running. The counters are captured
    // by reference, so the outer call sees what the nested calls counted.
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<CWizard97Sheet*>(&dialog)) {
            ++wizards;
            // Presses Next until the e-mail page is active, at most four times, so a page that
            // refuses to move on ends in the failure below and not in an endless loop.
            for (int i = 0; i < 4 && sheet->GetActivePage() != &sheet->m_email; ++i) ClickDlgButton(sheet, ID_WIZNEXT);
            // A fatal check inside the hook leaves only this call of the hook, not the test. The
            // failure still reaches the parent through the exit code at the end.
            ASSERT_EQ(sheet->GetActivePage(), &sheet->m_email);
            CInterior3& mail = sheet->m_email;
            if (mail.IsDlgButtonChecked(IDC_WE_SMTP) != BST_CHECKED) ClickDlgButton(&mail, IDC_WE_SMTP);
            TypeDlgItemText(&mail, IDC_WE_SENDER_NAME, "Jo O'Neill");
            TypeDlgItemText(&mail, IDC_WE_REPLY_ADDRESS, "orders@harbour.example");
            TypeDlgItemText(&mail, IDC_WE_SERVER, "127.0.0.1");
            CString text;
            text.Format("%d", port);
            TypeDlgItemText(&mail, IDC_WE_PORT, text);
            ClickDlgButton(sheet, ID_WIZNEXT);
            // If the e-mail page refuses its input, the sheet stays where it is; the first message
            // box is printed because it may tell the reason.
            ASSERT_EQ(sheet->GetActivePage(), &sheet->m_backup) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
            // 21 is followed through the whole walk: the window holds it after the wizard, the
            // settings file carries it, and the parent reads it back in the second folder.
            TypeDlgItemText(&sheet->m_backup, IDC_BO_DAYS, "21");
            ClickDlgButton(sheet, ID_WIZNEXT);
            ASSERT_EQ(sheet->GetActivePage(), &sheet->m_completion);
            ClickDlgButton(sheet, ID_WIZFINISH);
            return;
        }
        if (auto* warning = dynamic_cast<CGDPRManagementDlg*>(&dialog)) {
            ++warnings;
            EXPECT_EQ(warning->GetDlgItemTextString(IDC_GM_COUNT),
                      "Tarvello Order Processing will shortly remove the contact details for 2 orders");
            // Configure opens the GDPR page in a sheet of its own, which a nested call of this
            // hook answers with OK. The export text is read after that.
            ClickDlgButton(warning, IDC_GM_CONFIGURE);
            EXPECT_NE(warning->GetDlgItemTextString(IDC_GM_EXPORT).Find(home + "pii out"), -1)
                << warning->GetDlgItemTextString(IDC_GM_EXPORT).GetString();
            ClickDlgButton(warning, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
            // Three kinds of property sheet arrive here and are told apart by their pages: the
            // GDPR page alone comes from the warning, the GDPR page among others is Options, and a
            // sheet without it is Print Setup.
            CGRPROptions* page = nullptr;
            for (int i = 0; i < sheet->GetPageCount() && !page; ++i) page = dynamic_cast<CGRPROptions*>(sheet->GetPage(i));
            if (page && sheet->GetPageCount() == 1) {
                // The warning's Configure: the GDPR page alone, as the Options sheet left it.
                ++gdprSheets;
                EXPECT_EQ(page->GetDlgItemTextString(IDC_GDPR_DAYS), "1");
                ClickDlgButton(sheet, IDOK);
            } else if (page) {
                ++optionSheets;
                // A property page gets its window when it is first shown, so it is made active
                // before anything is typed into its fields.
                sheet->SetActivePage(page);
                TypeDlgItemText(page, IDC_GDPR_DAYS, "1");
                TypeDlgItemText(page, IDC_GDPR_EXPORT_FOLDER, home + "pii out");
                ClickDlgButton(sheet, IDOK);
            } else {
                ++printSheets;
                EXPECT_GT(sheet->GetPageCount(), 0);
                ClickDlgButton(sheet, IDOK);
            }
            return;
        }
        if (auto* chooser = dynamic_cast<CSendLogsDlg*>(&dialog)) {
            ++logs;
            if (chooser->IsDlgButtonChecked(IDC_LOG_EBAY) != BST_CHECKED) ClickDlgButton(chooser, IDC_LOG_EBAY);
            ClickDlgButton(chooser, IDC_EMAIL_LOGS);
            return;
        }
        if (auto* address = dynamic_cast<CEmailAddressDlg*>(&dialog)) {
            ++addresses;
            // Accepted as it comes up, so the address and subject filled in by the program are
            // used.
            ClickDlgButton(address, IDOK);
            return;
        }
        if (auto* settings = dynamic_cast<CSaveSettingsDlg*>(&dialog)) {
            ++saves;
            settings->SetDlgItemText(IDC_SETTINGS_FILE, SettingsFile(home));
            ClickDlgButton(settings, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // Any other dialog is answered with OK, so that it does not stop the walk. Past this point
        // the dialog is the main window.
        if (!window) {
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (driven) return;
        driven = true;
        // Stops the real timer, so that only the ticks sent by hand count. This comes before
        // Restart, since a real tick between the two would shift the count.
        window->KillTimer(window->m_nTimerId);
        window->m_gdprCleanup.Restart();
        PumpMessages(20);
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32821));
        PumpMessages(20);
        // Fatal, as the mail further down depends on the server that the wizard stored.
        ASSERT_EQ(wizards, 1);
        CEmailServerSettings server(GetCurrentSiteName(), true);
        EXPECT_EQ(server.m_nPort, port);
        EXPECT_EQ(window->m_nDBMainDays, 21);

        EXPECT_TRUE(ChooseMenuBarCommand(window, 32794));
        PumpMessages(20);
        ASSERT_EQ(optionSheets, 1);
        // Ten ticks bring the warning exactly once and remove nothing yet. The single tick after
        // these checks is the eleventh, and it cleans the two orders.
        for (int i = 1; i <= 10; ++i) tick(*window);
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(gdprSheets, 1);
        EXPECT_EQ(Cleaned(), 0) << "nothing removed at the warning";
        tick(*window);
        EXPECT_EQ(Cleaned(), 2);
        // The run lists one file, although two orders were cleaned.
        EXPECT_EQ(window->m_gdprCleanup.LastRun().files.GetSize(), 1);

        // Emptied so that index 0 is the first box of this command and not one left from an
        // earlier step.
        boxes.RemoveAll();
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32907));
        PumpMessages(20);
        // Only the first box, the announcement, is expected. Any later one is reported with its
        // text, which shows why a mail did not go out.
        for (int i = 1; i < boxes.GetSize(); ++i) ADD_FAILURE() << boxes[i].GetString();
        // Find returning 0 means that the text begins with these words; the rest of the message is
        // left open.
        EXPECT_EQ(boxes[0].Find("This will send any logfiles"), 0);
        EXPECT_EQ(logs, 1);
        EXPECT_EQ(addresses, 1);
        EXPECT_EQ(peer.MessageCount(), 1) << peer.Log();

        EXPECT_TRUE(ChooseMenuBarCommand(window, 32788));
        PumpMessages(20);
        EXPECT_EQ(printSheets, 1);

        boxes.RemoveAll();
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32840));
        PumpMessages(20);
        EXPECT_EQ(saves, 1);
        ASSERT_FALSE(boxes.IsEmpty());
        EXPECT_EQ(boxes[0], "All settings have been saved to " + SettingsFile(home));

        EXPECT_TRUE(ChooseMenuBarCommand(window, 32789));
        PumpMessages(20);
        // Copied to a local variable while the window is still there, because the check comes
        // after InitInstance has returned.
        closed = window->m_bClosing;
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    EXPECT_TRUE(closed) << "Exit went through the close handler";
    if (::testing::Test::HasFailure()) _exit(1);
}

// Second child: runs in the second folder and restores the file that the first child saved.
TEST_F(SettingsAndSupportAsNewUserTest, ChildRestores) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    // Cuts the 14 characters of "second folder/" from the end of this child's home, which leaves
    // the first folder. A home of /tmp/x/second folder/ gives /tmp/x/saved settings/walk all.vns.
    const CString file = SettingsFile(home.Left(home.GetLength() - CString("second folder/").GetLength()));
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDOK; });
    int restores = 0;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* settings = dynamic_cast<CSaveSettingsDlg*>(&dialog)) {
            ++restores;
            // Saving and restoring use the same dialog class, so the title is what shows that the
            // restore was opened.
            EXPECT_EQ(settings->GetWindowTextString(), "Restore Settings");
            settings->SetDlgItemText(IDC_SETTINGS_FILE, file);
            ClickDlgButton(settings, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window) {
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (driven) return;
        driven = true;
        window->KillTimer(window->m_nTimerId);
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32841));
        PumpMessages(50);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    EXPECT_EQ(restores, 1);
    ASSERT_FALSE(boxes.IsEmpty());
    // The last box is checked, because questions or notes may come before the final message.
    EXPECT_EQ(boxes[boxes.GetSize() - 1], "Importing of settings complete");
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
