// The Help menu's update check and macros guide download against a fake web site over TLS, "Set Backup
// &Options" (Cancel keeps, OK takes), "Print &Setup..." by the chosen
// features, the support pages opened in the browser and "E&xit" through the
// close handler, as SIGTERM does, in a child process offscreen.
#include <gtest/gtest.h>

#include <csignal>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "WebPeer.h"
#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "mainwindow/ui/SetupWizardPages.h"
#include "platform/Registry.h"
#include "platform/net/NetTransfer.h"
#include "tests/support/TestSupport.h"
#include "platform/ui/PropertySheet.h"
#include "printing/ui/MacroOptionsPage.h"
#include "printing/ui/ReportOptionsPage.h"
#include "resources/tvlo/SetupWizardResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using HelpAndLifecycleCommandsTest = UiTest;

// The parent makes the site and, after the child has ended, reads back the setting that the
// child's backup sheet changed. The default of 0 makes a value that was never saved fail the
// check.
TEST_F(HelpAndLifecycleCommandsTest, TheWindowChecksForUpdatesSetsBackupsAndExits) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("HelpAndLifecycleCommandsTest.ChildRunsTheCommands", "help", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "DBMainDays", 0), 12) << "OK's value saved by the close";
}

// Runs the commands one after another in a single window. The dialog lambda reads "step" to know
// what to do with the next sheet: 0 cancels the backup options, 1 accepts them, 2 collects the
// print setup pages.
TEST_F(HelpAndLifecycleCommandsTest, ChildRunsTheCommands) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    // The peer answers over TLS with its own certificate, so that certificate has to be the
    // accepted one before the window makes its first request.
    NetSetCaBundle(CWebPeer::CertificateFile());
    CWebPeer peer(true);
    std::string version = "2.0.0.53";
    // The handler holds "version" by reference, so a new value set further down is served by the
    // next check without restarting the peer. The address stored below ends in "/v"; the ".xml" is
    // added by the program.
    peer.Server().Get("/v.xml", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("<v new-version=\"" + version + "\" />", "text/xml");
    });
    bool wholePdf = false;
    peer.Server().Get("/download/QW_TVLOMacros.pdf", [&](const httplib::Request&, httplib::Response& res) {
        // Copied for each request, so one download is either cut or whole from beginning to end.
        const bool whole = wholePdf;
        // Cut half-way: the length promised, part of it sent, then the connection dropped.
        res.set_content_provider(2000, "application/pdf", [whole](size_t offset, size_t, httplib::DataSink& sink) {
            // The first call, at offset 0, sends 1000 of the promised 2000 bytes. At offset 1000 a
            // cut download returns false, which drops the connection, while a whole one sends the
            // other 1000.
            if (offset > 0 && !whole) return false;
            const std::string part(1000, '%');
            sink.write(part.data(), part.size());
            return true;
        });
    });
    const CString host = peer.Start();
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "UpdateServiceAddress", "https://" + host + "/v");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ReleasePage", "https://" + host + "/release page");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "HelpDownloadSite", "https://" + host + "/download/");
    reg.WriteString(REG_PRODUCT_TVLO, "", "CheckForNewVersionofSoftware", "");  // never checked
    CFakeTools tools;
    // Stands in for the browser: each address opened becomes a line in opened.txt, which the
    // checks below search.
    tools.Add("xdg-open", "printf '%s\\n' \"$1\" >> \"$TVLO_HOME/opened.txt\"");
    SetAssistantBatchMode(false);
    CStringArray boxes, assistants;
    // A yes/no question gets Yes, which is what makes the newer version's question open the
    // release page.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & MB_YESNO) ? IDYES : IDOK; });
    int step = 0, sheets = 0;
    CStringArray kinds;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            // The update check: the same version, then a newer one, then a site that answers nothing (an
            // assistant message may come as a box).
            auto said = [&](const char* text) {
                // The text must match in full, but either list may hold it.
                for (const CStringArray* list : {&boxes, &assistants})
                    for (int i = 0; i < list->GetSize(); ++i)
                        if ((*list)[i] == text) return true;
                return false;
            };
            // The start-up check of a program that never checked, posted by the start.
            PumpMessages(500);
            EXPECT_TRUE(said("You are using the latest version"));
            // The value was blanked before the start, so any text here was written by the start-up
            // check.
            EXPECT_NE(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "CheckForNewVersionofSoftware", ""), "");
            // Without clearing both lists, the start-up check's message would satisfy the next
            // check even if the command said nothing.
            boxes.RemoveAll();
            assistants.RemoveAll();
            w.RunCommand(32798);
            EXPECT_TRUE(said("You are using the latest version"));
            EXPECT_FALSE(said("The version can not be retrieved from the website"));
            // The last part must be compared as a number: 100 is above 53, though as text "100"
            // sorts before "53".
            version = "2.0.0.100";
            w.RunCommand(32798);
            EXPECT_TRUE(said("A newer version of Tarvello Order Proessing is available. Would you like to download it?"));
            // The opener is a separate process, so it is given time to write its line before the
            // file is read.
            PumpMessages(200);
            EXPECT_NE(ReadWholeFile(home + "opened.txt").find("/release page"), std::string::npos)
                << "Yes opens the release page; nothing is downloaded";
            // The macros guide: a download cut half-way leaves no file and opens nothing; a whole one is opened.
            const CString pdf = home + "QW_TVLOMacros.pdf";
            w.RunCommand(32887);
            // The 1000 bytes that did arrive must not stay behind under the guide's name, where
            // they would pass for a finished download.
            EXPECT_FALSE(PathFileExists(pdf));
            EXPECT_EQ(ReadWholeFile(home + "opened.txt").find("QW_TVLOMacros.pdf"), std::string::npos);
            wholePdf = true;
            w.RunCommand(32887);
            EXPECT_TRUE(PathFileExists(pdf));
            EXPECT_NE(ReadWholeFile(home + "opened.txt").find("QW_TVLOMacros.pdf"), std::string::npos);
            // With the peer gone the connection itself fails, which is the case the next message
            // is for.
            peer.Stop();
            w.RunCommand(32798);
            EXPECT_TRUE(said("The version can not be retrieved from the website"));
            // A support page in the browser.
            w.RunCommand(32797);
            PumpMessages(200);
            EXPECT_NE(ReadWholeFile(home + "opened.txt").find("tickets/new"), std::string::npos);

            // Backup options: Cancel keeps the window's values, OK takes them.
            const int days = w.m_nDBMainDays;
            w.RunCommand(32823);
            EXPECT_EQ(w.m_nDBMainDays, days);
            step = 1;
            w.RunCommand(32823);
            EXPECT_EQ(w.m_nDBMainDays, 12);
            EXPECT_EQ(sheets, 2);

            // Print setup: only the chosen features' pages.
            w.m_nFeaturesAvailable = 0x400000;
            w.m_nFeaturesAvailable2 = 0;
            step = 2;
            EXPECT_TRUE(w.IsCommandEnabled(32788));
            w.RunCommand(32788);
            ASSERT_EQ(kinds.GetSize(), 1);
            EXPECT_EQ(kinds[0], "Packing List Options");
            w.m_nFeaturesAvailable = 0;
            // With no feature bit in either word there would be no page to show, so the command is
            // greyed.
            EXPECT_FALSE(w.IsCommandEnabled(32788));

            // Exit goes through the close handler, which saves the window's settings.
            w.RunCommand(32789);
            // Passes for a destroyed window as well as a hidden one; IsWindow comes first, so
            // visibility is not asked of a handle that is gone.
            EXPECT_FALSE(::IsWindow(w.GetSafeHwnd()) && w.IsWindowVisible());
        },
        [&](CDialog& d) {
            // Noted and closed at once, because a modal message left open would hold up the
            // command that raised it.
            if (auto* hint = dynamic_cast<CAssistantMessage*>(&d)) {
                assistants.Add(hint->m_strText);
                d.EndDialog(IDOK);
                return;
            }
            auto* sheet = dynamic_cast<CPropertySheet*>(&d);
            if (!sheet) return;
            if (step < 2) {
                ++sheets;
                EXPECT_EQ(sheet->GetWindowTextString(), "Backup Options");
                ASSERT_EQ(sheet->GetPageCount(), 1);
                auto* page = dynamic_cast<CBackupOptions*>(sheet->GetPage(0));
                ASSERT_TRUE(page);
                TypeDlgItemText(page, IDC_BO_DAYS, "12");
                if (step == 1) PictureAndGrow(*sheet, TVLO_TEST_OUTPUT_DIR, "backup-options-sheet", 120, 80);
                ClickDlgButton(sheet, step == 0 ? IDCANCEL : IDOK);
                return;
            }
            // Pages of other types are passed over, so "kinds" holds the titles of report option
            // pages alone.
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (auto* page = dynamic_cast<CReportOptionsPage*>(sheet->GetPage(i))) kinds.Add(page->GetPageTitle());
            PictureAndGrow(*sheet, TVLO_TEST_OUTPUT_DIR, "print-setup-sheet", 120, 80);
            ClickDlgButton(sheet, IDCANCEL);
        });
    // Ends the process at once with a code other than 0, which the parent's FinishChild check
    // reports; no destructors or exit handlers run.
    if (::testing::Test::HasFailure()) _exit(1);
}

// The 21 read here exists at first only in the child's window, so finding it in the registry shows
// that the signal led to an orderly close with the settings saved.
TEST_F(HelpAndLifecycleCommandsTest, SigtermClosesThroughTheCloseHandler) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("HelpAndLifecycleCommandsTest.ChildIsStopped", "term", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "DBMainDays", 0), 21) << "saved by the close handler";
}

TEST_F(HelpAndLifecycleCommandsTest, ChildIsStopped) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    RunMainWindow([&](CPellorisDlg& w) {
        // Changed in memory only; nothing in this test writes it to the registry.
        w.m_nDBMainDays = 21;
        ::raise(SIGTERM);
        // The close is carried out by the message loop, so messages have to be pumped after the
        // signal before the flag can be checked.
        PumpMessages(300);
        EXPECT_TRUE(w.m_bClosing) << "the signal reached the close handler";
    });
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
