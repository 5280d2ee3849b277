// "&Send Logs to Support" (32907) from the main window in a child process:
// the chosen logs packed into a password-protected archive and sent as an
// attachment through the site's e-mail settings to a local SMTP server; with
// no e-mail settings only the message and the e-mail setup come up. The
// subject's placeholders are filled, and no log goes in with a secret in the clear.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "EmailSite.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "SmtpPeer.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "core/ui/SendLogsDlg.h"
#include "email/ui/EmailAddressDlg.h"
#include "email/ui/EmailSetupDlg.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "resources/tvlo/EmailEditorResource.h"
#include "resources/tvlo/ServiceResource.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using SendLogsCommandTest = UiTest;

// Parent half of the test: it prepares the site, the mail server and the registry, lets ChildSends
// work the window in its own process, then judges only what arrived at the server. The peer has to
// run before the e-mail settings are written, because its port is known only once Start has
// returned.
TEST_F(SendLogsCommandTest, TheChosenLogsGoToSupportAsAnArchive) {
    MakeSiteWithOrders(Home());
    CSmtpPeer peer;
    const int port = peer.Start();
    ASSERT_NE(port, 0) << peer.Log();
    WriteSiteSmtpServer("Website1", port, "Zoë's Shop", "shop@example.com");
    // A log left in the clear by an older release goes in masked.
    WriteWholeFile(Home() + "EbaySent.xml", "<sent><eBayAuthToken>AgAAAA-clear-tok</eBayAuthToken></sent>");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\LogSettings", "SupportAddress", "help@support.example");
    // Both the mail settings and the support address are in the registry by now; the store is
    // closed before the child starts, and the child expects this address in its dialog.
    CloseRegistryStore();
    HANDLE child = StartChild("SendLogsCommandTest.ChildSends", "send", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    ASSERT_EQ(peer.MessageCount(), 1) << peer.Log();
    EXPECT_EQ(peer.Inspect(1, "print(msg['to'])"), "help@support.example\n");
    // The subject's placeholders are filled before it is sent.
    EXPECT_EQ(peer.Inspect(1, "print(msg['subject'])"),
              "Logfiles for Website1 on " + CTime::GetCurrentTime().Format("%d/%m/%Y").str() + "\n");
    // Joins the names of all attachments with commas, so the prefix check below looks at the first
    // one.
    const std::string files = peer.Inspect(1, "print(','.join(p.get_filename() for p in msg.iter_attachments()))");
    EXPECT_EQ(files.substr(0, 4), "Log-") << files;
    EXPECT_NE(files.find(".zip"), std::string::npos) << files;
    const CString sent = Home() + "sent.zip";
    // The peer decodes the first attachment and writes it to sent.zip itself; the script prints
    // nothing, so the result of Inspect is not used.
    peer.Inspect(
        1, ("open('" + sent.str() + "','wb').write(next(msg.iter_attachments()).get_payload(decode=True))").c_str());
    CStringArray unpacked;
    ASSERT_EQ(0, UnzipFile(sent, Home() + "sent", &unpacked, false, true, "", GetLogArchivePassword()));
    // Only the eBay log is there to be packed, so one entry is expected. The check is fatal
    // because the next line reads unpacked[0].
    ASSERT_EQ(1, unpacked.GetSize());
    const std::string log = ReadWholeFile(Home() + "sent/" + GetFileNameFromPath(unpacked[0]));
    // Two checks together show masking: the token value is gone while its element is still there.
    // The first alone would also pass on an empty log.
    EXPECT_EQ(log.find("AgAAAA-clear-tok"), std::string::npos) << log;
    EXPECT_NE(log.find("<eBayAuthToken>"), std::string::npos) << log;
}

// Child half, started by the test above under its full name. In a normal run of the suite it skips
// itself.
TEST_F(SendLogsCommandTest, ChildSends) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDOK; });
    int chooser = 0, addresses = 0;
    // The first callback gets the main window and starts the command, the second is called for the
    // dialogs that follow. The chooser and the address dialog arrive as separate calls, which is
    // why each branch returns after its click.
    RunMainWindow([&](CPellorisDlg& w) { w.RunCommand(32907); },
                  [&](CDialog& d) {
                      if (auto* logs = dynamic_cast<CSendLogsDlg*>(&d)) {
                          ++chooser;
                          PictureAndGrow(*logs, TVLO_TEST_OUTPUT_DIR, "send-logs-window", 120, 80);
                          // A click toggles a check box, so it is clicked only when the box is not
                          // ticked yet.
                          if (logs->IsDlgButtonChecked(IDC_LOG_EBAY) != BST_CHECKED) ClickDlgButton(logs, IDC_LOG_EBAY);
                          ClickDlgButton(logs, IDC_EMAIL_LOGS);
                          return;
                      }
                      if (auto* address = dynamic_cast<CEmailAddressDlg*>(&d)) {
                          ++addresses;
                          EXPECT_EQ(address->GetDlgItemTextString(IDC_CONFIRM_SEND_TO), "help@support.example");
                          // Typed with the placeholders still in it; the parent expects "Logfiles
                          // for Website1 on" and today's date in the mail that arrives.
                          address->SetDlgItemText(IDC_CONFIRM_SUBJECT, "Logfiles for [%SITE_NAME%] on [%DATE%]");
                          ClickDlgButton(address, IDOK);
                          return;
                      }
                      // A dialog nobody expects is closed as well, since an open modal dialog
                      // would hold up the child until the parent gives up waiting.
                      d.EndDialog(IDOK);
                  });
    EXPECT_EQ(chooser, 1);
    EXPECT_EQ(addresses, 1);
    // The parent sees only the exit code, so a failed expectation must become a nonzero one. _exit
    // ends the process at once, without running exit handlers.
    if (::testing::Test::HasFailure()) _exit(1);
}

// Same site as in the first test but without a call to WriteSiteSmtpServer, so the command finds
// no e-mail settings.
TEST_F(SendLogsCommandTest, WithoutEmailSettingsOnlyTheSetupComesUp) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("SendLogsCommandTest.ChildHasNoSettings", "none", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_FALSE(PathFileExists(Home() + "LogsBackup")) << "nothing packed";
}

TEST_F(SendLogsCommandTest, ChildHasNoSettings) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDOK; });
    int setups = 0, others = 0;
    RunMainWindow([&](CPellorisDlg& w) { w.RunCommand(32907); },
                  [&](CDialog& d) {
                      // The chooser and the address dialog share one counter, because neither may
                      // open on this path.
                      if (dynamic_cast<CEmailSetupDlg*>(&d)) ++setups;
                      else if (dynamic_cast<CSendLogsDlg*>(&d) || dynamic_cast<CEmailAddressDlg*>(&d)) ++others;
                      d.EndDialog(IDCANCEL);
                  });
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(others, 0);
    // The whole list is searched, so other message boxes before or after this one do not matter.
    bool said = false;
    for (int i = 0; i < boxes.GetSize(); ++i)
        said |= boxes[i] ==
                "To be able to send support information you need to setup your email settings in Tarvello Order "
                "Processing";
    EXPECT_TRUE(said);
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
