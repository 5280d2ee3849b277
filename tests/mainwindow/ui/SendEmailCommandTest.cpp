// "Send Emai&l" (1014) of the main window in a child process offscreen: the
// run's question, the ticked orders e-mailed to a local SMTP server with the
// template of combo 1086, and "Email Customers Results" with the run's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "BatchProgramRun.h"
#include "ChildRole.h"
#include "EmailSite.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "SmtpPeer.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "email/EmailServerSettings.h"
#include "email/EmailTemplateStore.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/WindowServer.h"
#include "resources/tvlo/MainWindowResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using SendEmailCommandTest = UiTest;

// Every customer gets an address and the stored server is the peer's (port 0: none); the templates are
// "Other" and "Thanks", whose message names the delivery customer; "Stop if error is found in email" is on.
void WriteEmailSetup(const CString& home, int port) {
    WriteSiteSmtpServer("Website1", port, "Zoë's Shop", "shop@example.com");
    {
        // The inner scope closes the connection once the addresses are written.
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TCustomer SET sEmail = ?", {BoundText("buyer@example.com")}));
    }
    WriteWholeFile(home + "thanks.txt", "Dear [%DEL_CUST_NAME%], thank you for order [%ORD_NUM%].\r\n");
    CEmailTemplateStore store;
    store.StopOnError = 1;
    // Matches the two slots filled below. "Thanks" sits in slot 1, which is the index the child
    // selects. Both templates share a message file here, so the subject is what tells them apart.
    store.m_nTemplateCount = 2;
    store.m_Templates[0].Name = "Other";
    store.m_Templates[0].Subject = "Not this one";
    store.m_Templates[0].MessageFile = home + "thanks.txt";
    store.m_Templates[1].Name = "Thanks";
    store.m_Templates[1].Subject = "Order [%ORD_NUM%]";
    store.m_Templates[1].MessageFile = home + "thanks.txt";
    store.SaveTemplates();
}

// The parent plays the mail server's side: it prepares the site, starts the local peer, lets
// ChildSends tick and send, and then compares the messages received with the order numbers the
// child wrote to ticked.txt. The peer must be running before the setup, since its port goes into
// the stored server settings.
TEST_F(SendEmailCommandTest, TickedOrdersAreEmailedWithTheChosenTemplate) {
    MakeSiteWithOrders(Home());
    CSmtpPeer peer;
    const int port = peer.Start();
    ASSERT_NE(port, 0) << peer.Log();
    WriteSiteSmtpServer("Website1", port, "Zoë's Shop", "shop@example.com");
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TCustomer SET sEmail = ?", {BoundText("buyer@example.com")}));
    }
    WriteWholeFile(Home() + "thanks.txt", "Thank you for order [%ORD_NUM%].\r\n");
    CEmailTemplateStore store;
    store.m_nTemplateCount = 2;
    store.m_Templates[0].Name = "Other";
    store.m_Templates[0].Subject = "Not this one";
    store.m_Templates[0].MessageFile = Home() + "thanks.txt";
    store.m_Templates[1].Name = "Thanks";
    store.m_Templates[1].Subject = "Order [%ORD_NUM%]";
    store.m_Templates[1].MessageFile = Home() + "thanks.txt";
    store.SaveTemplates();
    CloseRegistryStore();
    HANDLE child = StartChild("SendEmailCommandTest.ChildSends", "send", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // Two ticked orders give two messages. The child first answers No and then Yes, so a higher
    // count would mean that the refused run sent mail as well.
    ASSERT_EQ(peer.MessageCount(), 2) << peer.Log();
    const std::string expected = ReadWholeFile(Home() + "ticked.txt");
    // Sets are used because the order in which messages arrive does not matter here. The two
    // ticked orders must have different numbers, or the sets would shrink to one entry.
    std::set<std::string> subjects;
    for (int n = 1; n <= 2; ++n) subjects.insert(peer.Inspect(n, "print(msg['to'], msg['subject'])"));
    std::set<std::string> wanted;
    for (size_t at = 0, end; (end = expected.find('\n', at)) != std::string::npos; at = end + 1)
        wanted.insert("buyer@example.com Order " + expected.substr(at, end - at) + "\n");
    EXPECT_EQ(subjects, wanted);
}

// An order whose delivery customer row is gone: "Stop if error is found in email" asks about it, and No
// leaves it unsent while the other ticked order goes.
TEST_F(SendEmailCommandTest, OrderWithoutItsCustomerIsAskedAboutAndNoSkipsIt) {
    MakeSiteWithOrders(Home());
    CSmtpPeer peer;
    const int port = peer.Start();
    ASSERT_NE(port, 0) << peer.Log();
    WriteEmailSetup(Home(), port);
    CloseRegistryStore();
    HANDLE child =
        StartChild("SendEmailCommandTest.ChildAsksAboutTheMissingCustomer", "ask", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // Two orders were ticked and one was declined, so one message is left.
    ASSERT_EQ(peer.MessageCount(), 1) << peer.Log();
    // sent.txt holds the number without a line end; the newline added here is the one print
    // writes.
    EXPECT_EQ(peer.Inspect(1, "print(msg['subject'])"), "Order " + ReadWholeFile(Home() + "sent.txt") + "\n");
}

TEST_F(SendEmailCommandTest, ChildAsksAboutTheMissingCustomer) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    // Yes to the run, No to the question about the order.
    RecordMessageBoxTexts(boxes, [&](UINT type) {
        // The newest entry of boxes is the question being answered, as the text is recorded before
        // this function is called. A result of 0 from Find means the text starts with those words.
        return (type & MB_YESNO) && boxes[boxes.GetSize() - 1].Find("There is a problem") == 0 ? IDNO : IDYES;
    });
    RunMainWindow(
        [&](CPellorisDlg& w) {
            CListCtrl& list = w.m_lstOrders;
            ASSERT_GE(list.GetItemCount(), 3);
            w.m_cmbEmailTemplate.SetCurSel(1);
            for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, i == 0 || i == 2);
            CDatabaseConnection db;
            const long lacking = reinterpret_cast<COrderRowData*>(list.GetItemData(0))->m_nOrderSeq;
            const long whole = reinterpret_cast<COrderRowData*>(list.GetItemData(2))->m_nOrderSeq;
            // Points the first ticked order at a delivery customer that does not exist, after the
            // list has loaded and while its invoice customer stays intact.
            ASSERT_TRUE(
                ExecuteBound(db, "UPDATE TOrder SET nDeliverySeq = 999 WHERE nOrderSeq = ?", {BoundLong(lacking)}));
            CString number, name;
            QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(whole)}, number);
            // The name is looked up through the invoice customer, because the delivery customer
            // can no longer be found and the question names the invoice one.
            QueryBound(
                db, "SELECT sName FROM TCustomer WHERE nCustSeq = (SELECT nInvoiceSeq FROM TOrder WHERE nOrderSeq = ?)",
                {BoundLong(lacking)}, name);
            WriteWholeFile(home + "sent.txt", std::string(number));
            EXPECT_TRUE(w.RunCommand(IDC_SEND_EMAIL));
            int asked = 0;
            // Goes through all recorded boxes, as the run's own question is among them. The count
            // of 1 shows that the intact order raised no question.
            for (int i = 0; i < boxes.GetSize(); ++i)
                if (boxes[i].Find("There is a problem with the person's account details.\n\nDo you want to send the "
                                  "email for '" +
                                  name + "'") == 0) {
                    ++asked;
                    EXPECT_NE(boxes[i].Find("to 'buyer@example.com'?"), -1) << boxes[i].GetString();
                }
            EXPECT_EQ(asked, 1);
        },
        [](CDialog& dialog) {
            if (dynamic_cast<CResultsDlg*>(&dialog)) ClickDlgButton(&dialog, IDOK);
        });
}

// A batch run with switches T and M: M's server, sender and account are used instead of the site's, its value
// and password reach no file and no line.
TEST_F(SendEmailCommandTest, BatchRunSendsThroughSwitchMAndKeepsItsPasswordOut) {
    EnableCrossProcessWindows();
    MakeSiteWithOrders(Home());
    CSmtpPeerOptions options;
    options.auth = "PLAIN LOGIN";
    // The peer insists on a login, so mail that arrives shows that the account from switch M was
    // used.
    options.requireAuth = true;
    CSmtpPeer peer;
    const int port = peer.Start(options);
    ASSERT_NE(port, 0) << peer.Log();
    WriteEmailSetup(Home(), 1);  // the site's own server is not there
    CRegistryKey reg;
    // The filter's SQL and its name share the suffix 7. The batch run picks it by the name "Open".
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL7",
                    "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 0");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName7", "Open");
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Log", "Log to file", 1);
    CString settings;
    // The port and the login come from the running peer, so the switch leads to it while the
    // site's stored server points to port 1.
    settings.Format("[Website1][1][127.0.0.1][%d][Batch Sender][batch@example.com][%s][%s][][0]", port, options.user,
                    options.password);
    CMemoryListBox box;
    EXPECT_EQ(RunBatchProgram(box.GetSafeHwnd(), {"-F", "Open", "-E", "-T", "Thanks", "-M", settings, "-Q"}), 0u);
    // The run's lines go to the window's own log list and the log file.
    const std::string log = ReadWholeFile(Home() + "VantorelLog.txt");
    EXPECT_NE(log.find("Different email settings will be used"), std::string::npos);
    // Five of the site's orders match the filter. Both logs are added to the message because a
    // wrong count says little about its cause.
    ASSERT_EQ(peer.MessageCount(), 5) << peer.Log() << log;
    // The first six characters of the subject are "Order " with its trailing space, and print adds
    // the newline, hence "Order \n" at the end of the expected text.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(peer.Inspect(n, "print(msg['from'], msg['subject'][:6])"),
                  "Batch Sender <batch@example.com> Order \n");
    for (const CString& line : box.Lines()) EXPECT_EQ(line.Find(options.password), -1) << line.GetString();
    // The store is closed before the files under the home folder are searched.
    CloseRegistryStore();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home().GetString())) {
        if (!entry.is_regular_file()) continue;
        const std::string text = ReadWholeFile(entry.path().c_str());
        EXPECT_EQ(text.find(options.password), std::string::npos) << entry.path();
        // The brackets matter: the sender's name alone may appear in a file, but the bracketed
        // form would mean that the switch's value was written out.
        EXPECT_EQ(text.find("[Batch Sender]"), std::string::npos) << entry.path();
    }
}

TEST_F(SendEmailCommandTest, ChildSends) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    // "No" to the first question, "Yes" to the second.
    int questions = 0;
    // The counter goes up for yes/no boxes alone, because && skips it for others. The first such
    // question gets No, and whatever follows gets Yes.
    RecordMessageBoxTexts(boxes, [&](UINT type) { return (type & MB_YESNO) && ++questions == 1 ? IDNO : IDYES; });
    bool driven = false;
    int results = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
            ++results;
            EXPECT_EQ(shown->m_strCaption, "Email Customers Results");
            CString lines;
            // Joins the lines so that one search covers them all and a failure shows the whole
            // text.
            for (int i = 0; i < shown->m_pLines->GetSize(); ++i) lines += (*shown->m_pLines)[i] + "\n";
            EXPECT_NE(lines.Find("Email successfully sent"), -1) << lines.GetString();
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        // The two stored, then "Drop Ship" and "Suppliers" added once per user.
        ASSERT_EQ(window->m_cmbEmailTemplate.GetCount(), 4);
        // Index 1 is "Thanks", the second stored template; the question checked below repeats that
        // name.
        window->m_cmbEmailTemplate.SetCurSel(1);
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, i == 0 || i == 2);
        CDatabaseConnection db;
        std::string ticked;
        for (int i : {0, 2}) {
            CString number;
            const long seq = reinterpret_cast<COrderRowData*>(list.GetItemData(i))->m_nOrderSeq;
            QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, number);
            ticked += std::string(number) + "\n";
        }
        // Written before anything is sent, so the parent can compare even if a later check here
        // fails.
        WriteWholeFile(home + "ticked.txt", ticked);
        // "No" sends nothing and shows no results.
        EXPECT_TRUE(window->RunCommand(IDC_SEND_EMAIL));
        ASSERT_GE(boxes.GetSize(), 1);
        // The name and the 2 in the question show that both the chosen template and the ticks were
        // picked up.
        EXPECT_EQ(boxes[0], "Do you want to send the Thanks email to the 2 selected customer(s)?");
        EXPECT_EQ(results, 0);
        EXPECT_TRUE(window->RunCommand(IDC_SEND_EMAIL));
        EXPECT_EQ(results, 1);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    app.InitInstance(args);
    // Removed because it refers to local variables of this test.
    SetModalDialogHook(nullptr);
    EXPECT_TRUE(driven);
}

}  // namespace
