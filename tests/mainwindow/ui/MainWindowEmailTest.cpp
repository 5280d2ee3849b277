// QW_TVLO itself, started as its main() starts it, in a child process offscreen:
// "&Mailing Lists" previews and exports the site's list, and the Email setup of
// the Send Log Files dialog sends its test to a local SMTP server.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "SmtpPeer.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "core/ui/SendLogsDlg.h"
#include "database/BoundQuery.h"
#include "email/EmailServerSettings.h"
#include "email/ui/EmailSetupDlg.h"
#include "email/ui/MarketingExportDlg.h"
#include "email/ui/TestEmailSettingsDlg.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "programs/startup/ProgramStartup.h"
#include "resources/tvlo/EmailResource.h"
#include "resources/tvlo/EmailTestResource.h"
#include "resources/tvlo/MailingListResource.h"
#include "resources/tvlo/MailingListSheetResource.h"
#include "resources/tvlo/ServiceResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Parent and child tests work in pairs here: the parent builds the demo site in Home(), closes the
// registry store and starts the child, which runs the real window and drives its dialogs through
// the modal dialog hook. RunMainProgram holds the start both children share and passes dialogs
// other than the main window to the test's own callback. The child checks what the screens show;
// once it has ended, the parent reads what was left in the home folder: the exported list, or the
// saved settings and the files around them. The site must therefore be complete before StartChild.
class MainWindowEmailTest : public UiTest {};

// The SMTP peer demands this text, the setup dialog types it, and the log and file checks search
// for it, so these uses must stay one constant.
const char* const kPassword = "S3cret pw!";

// The window's start as QW_TVLO's main() makes it; `drive` gets the open window.
void RunMainProgram(const std::function<void(CPellorisDlg&)>& drive, const std::function<void(CDialog&)>& other) {
    StartProgram(ProgramKind::Desktop);
    bool driven = false;
    // The main window is itself a modal dialog, so it arrives here as well. Dialogs opened while
    // `drive` runs enter the hook again, nested inside the first call.
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window) return other(dialog);
        if (driven) return;
        // Set before `drive`, so that a second call for the window, even one made from within
        // `drive`, neither drives nor closes it again.
        driven = true;
        drive(*window);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // The hook fires inside this call, so `driven` is settled once it returns.
    app.InitInstance(args);
    // The hook holds references to locals of this function and must not outlive them.
    SetModalDialogHook(nullptr);
    EXPECT_TRUE(driven);
}

// Sorting frees a check from the order in which the list holds its rows.
std::vector<CString> SortedColumn(CListCtrl& list, int column) {
    std::vector<CString> values;
    for (int i = 0; i < list.GetItemCount(); ++i) values.push_back(list.GetItemText(i, column));
    std::sort(values.begin(), values.end());
    return values;
}

TEST_F(MainWindowEmailTest, MailingListsPreviewsAndExportsTheSitesList) {
    MakeSiteWithOrders(Home());
    {
        // The block ends the connection before the child process opens the same database.
        CDatabaseConnection conn;
        // Two customers with e-mail addresses, one of them twice under another spelling; the others have none.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TCustomer SET nType = 0, nState = 0, bIncMailings = -1"));
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TCustomer SET sEmail = ?, sAddress1 = ? WHERE nCustSeq IN (2, 7)",
                                 {BoundText("orders@strasse.example"), BoundText("Straße 5, Hof")}));
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TCustomer SET sEmail = ? WHERE nCustSeq = 6",
                                 {BoundText("o'brien@example.com")}));
    }
    CRegistryKey().WriteBool(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Any Order Status", true);
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowEmailTest.ChildMailingLists", "lists", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    const std::string text = ReadWholeFile(Home() + "my lists/list.csv");
    // rfind from position 0 can match only at the very start, so this is a test for the header
    // line.
    EXPECT_EQ(text.rfind("E-mail Address,", 0), 0u) << text;
    // The street holds a comma, so its field has to be quoted to stay one column.
    EXPECT_NE(text.find("orders@strasse.example,Straße GmbH,\"Straße 5, Hof\""), std::string::npos) << text;
    EXPECT_NE(text.find("o'brien@example.com,O'Brien,"), std::string::npos) << text;
    // The second search starts one character after the first hit, so a hit means a duplicate row.
    // With no first hit, npos + 1 wraps to 0 and this check passes, but the one for the full row
    // above has failed by then.
    EXPECT_EQ(text.find("orders@strasse.example", text.find("orders@strasse.example") + 1), std::string::npos)
        << "one line for the two customers of one address";
}

TEST_F(MainWindowEmailTest, ChildMailingLists) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    const CString file = home + "my lists/list.csv";
    ASSERT_TRUE(MakeFolders(home + "my lists"));
    bool opened = false;
    RunMainProgram([&](CPellorisDlg& window) { EXPECT_TRUE(window.RunCommand(32888)); },
                   [&](CDialog& dialog) {
                       auto* d = dynamic_cast<CMarketingExportDlg*>(&dialog);
                       // ASSERT leaves just this lambda, not the test; `opened` then stays false
                       // and fails the check at the end.
                       ASSERT_NE(d, nullptr) << dialog.GetTemplateId();
                       opened = true;
                       ClickDlgButton(d, IDC_ML_PREVIEW_BUTTON);
                       COurMLPages& sheet = *d->m_pSheet;
                       EXPECT_EQ(sheet.GetActivePage(), &sheet.m_preview);
                       CListCtrl& list = sheet.m_preview.m_list;
                       // Bytewise the empty text comes first, and the apostrophe sorts before "r",
                       // which puts o'brien ahead of orders.
                       EXPECT_EQ(SortedColumn(list, 0),
                                 (std::vector<CString>{"", "o'brien@example.com", "orders@strasse.example"}))
                           << "the customers without an address are one person of their own";
                       EXPECT_EQ(sheet.m_preview.GetDlgItemTextString(IDC_ML_FOUND), "3");
                       TypeDlgItemText(d, IDC_ML_FILE_NAME, file);
                       // Earlier messages are dropped, so the count of one below belongs to the
                       // export alone.
                       boxes.RemoveAll();
                       ClickDlgButton(d, IDC_ML_EXPORT_BUTTON);
                       ASSERT_EQ(boxes.GetSize(), 1);
                       // The export counts as the preview does: two addresses plus one entry for
                       // the customers without any, which makes 3.
                       EXPECT_EQ(boxes[0], "Exported, 3 unique rows to " + file);
                       d->SendMessage(WM_CLOSE);
                   });
    EXPECT_TRUE(opened);
}

TEST_F(MainWindowEmailTest, SendLogsEmailSetupTestSendsThroughTheServer) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("MainWindowEmailTest.ChildTestsTheSetup", "setup", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // Saved before the test was sent; the password scrambled, and in no file in the clear.
    CEmailServerSettings saved("Website1");
    EXPECT_EQ(saved.m_strHost, "127.0.0.1");
    EXPECT_EQ(saved.GetPassword(), kPassword);
    namespace fs = std::filesystem;
    // The mask is 077 in octal: a file of mode 0600 leaves 0 and passes, while 0644 leaves 044 and
    // fails.
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status((Home() + "registry.db").GetString()).permissions() & others, fs::perms::none)
        << "the registry that holds the scrambled password is the owner's only";
    // The walk covers the whole home folder, so a log or database file with the plain password is
    // found as well as the registry.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home().GetString())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadWholeFile(entry.path().c_str()).find(kPassword), std::string::npos) << entry.path();
    }
    CloseRegistryStore();
}

TEST_F(MainWindowEmailTest, ChildTestsTheSetup) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    CSmtpPeerOptions options;
    options.auth = "LOGIN PLAIN";
    options.password = kPassword;
    // With the login required, a delivered message also proves that the program sent the right
    // user data.
    options.requireAuth = true;
    CSmtpPeer peer;
    const int port = peer.Start(options);
    // A port of 0 means the peer did not start; otherwise the port is known only now and is typed
    // into the setup below.
    ASSERT_NE(port, 0) << peer.Log();
    CString portText;
    portText.Format("%d", port);
    int setups = 0, tests = 0;
    RunMainProgram(
        [&](CPellorisDlg& window) {
            // As "&Send Logs to Support" shows it over the window.
            CSendLogsDlg logs(&window);
            logs.DoModal();
        },
        [&](CDialog& d) {
            if (d.GetTemplateId() == IDD_SEND_LOGS) {
                // The setup and test dialogs run nested inside this click, so the log dialog ends
                // only after both have closed.
                ClickDlgButton(&d, IDC_SETUP_EMAIL);
                d.EndDialog(IDCANCEL);
                return;
            }
            if (auto* test = dynamic_cast<CTestEmailSettingsDlg*>(&d)) {
                ++tests;
                EXPECT_EQ(test->m_strSenderName, "Harbour Shop") << "the sender's token filled for an empty order";
                TypeDlgItemText(&d, IDC_TEST_EMAIL_ADDRESS, "zoe@example.com");
                ClickDlgButton(&d, IDOK);
                // Without this the loop below would pass on an empty log and prove nothing about
                // the password.
                EXPECT_GT(test->m_log.GetCount(), 0);
                for (int i = 0; i < test->m_log.GetCount(); ++i) {
                    CString line;
                    test->m_log.GetText(i, line);
                    EXPECT_EQ(line.Find(kPassword), -1) << line.GetString();
                }
                ClickDlgButton(&d, IDCANCEL);
                return;
            }
            ASSERT_NE(dynamic_cast<CEmailSetupDlg*>(&d), nullptr) << d.GetTemplateId();
            ++setups;
            ClickDlgButton(&d, IDC_EMAIL_SMTP);
            // The token in front stands for an order's number; the test has no order, so
            // "[%ORD_NUM%]Harbour Shop" must become "Harbour Shop".
            TypeDlgItemText(&d, IDC_EMAIL_SENDER_NAME, "[%ORD_NUM%]Harbour Shop");
            TypeDlgItemText(&d, IDC_EMAIL_REPLY_ADDRESS, "harbour@example.com");
            TypeDlgItemText(&d, IDC_EMAIL_HOST, "127.0.0.1");
            TypeDlgItemText(&d, IDC_EMAIL_PORT, portText);
            ClickDlgButton(&d, IDC_EMAIL_NEED_USER);
            TypeDlgItemText(&d, IDC_EMAIL_USER_NAME, "shop");
            TypeDlgItemText(&d, IDC_EMAIL_PASSWORD, kPassword);
            ClickDlgButton(&d, IDC_EMAIL_LOG_INFO);
            ClickDlgButton(&d, IDC_EMAIL_TEST);
            // Cancel comes after the test was sent, and the parent still expects the settings to
            // be stored.
            ClickDlgButton(&d, IDCANCEL);
        });
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(boxes.GetSize(), 0) << (boxes.GetSize() ? boxes[0] : CString());
    ASSERT_EQ(peer.MessageCount(), 1) << peer.Log();
    // The reply address typed in the setup serves as the From address, with the token gone from
    // the name.
    EXPECT_EQ(peer.Inspect(1, "print(msg['From'], msg['To'])"), "Harbour Shop <harbour@example.com> zoe@example.com\n");
}

}  // namespace
