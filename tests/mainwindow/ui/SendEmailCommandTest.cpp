// "Send Emai&l" (1014) of the main window in a child process offscreen: the
// run's question, the ticked orders e-mailed to a local SMTP server with the
// template of combo 1086, and "Email Customers Results" with the run's lines.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "SmtpPeer.h"
#include "UiTest.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "email/EmailServerSettings.h"
#include "email/EmailTemplateStore.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "resources/tvlo/MainWindowResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using SendEmailCommandTest = UiTest;

TEST_F(SendEmailCommandTest, TickedOrdersAreEmailedWithTheChosenTemplate) {
    MakeSiteWithOrders(Home());
    CSmtpPeer peer;
    const int port = peer.Start();
    ASSERT_NE(port, 0) << peer.Log();
    CEmailServerSettings server("Website1", false);
    server.m_nMailType = EMAIL_TYPE_SMTP;
    server.m_strHost = "127.0.0.1";
    server.m_nPort = port;
    server.m_strSenderName = "Zoë's Shop";
    server.m_strReplyAddress = "shop@example.com";
    server.Write();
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
    ASSERT_EQ(peer.MessageCount(), 2) << peer.Log();
    const std::string expected = ReadWholeFile(Home() + "ticked.txt");
    std::set<std::string> subjects;
    for (int n = 1; n <= 2; ++n) subjects.insert(peer.Inspect(n, "print(msg['to'], msg['subject'])"));
    std::set<std::string> wanted;
    for (size_t at = 0, end; (end = expected.find('\n', at)) != std::string::npos; at = end + 1)
        wanted.insert("buyer@example.com Order " + expected.substr(at, end - at) + "\n");
    EXPECT_EQ(subjects, wanted);
}

TEST_F(SendEmailCommandTest, ChildSends) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    // "No" to the first question, "Yes" to the second.
    int questions = 0;
    RecordMessageBoxTexts(boxes, [&](UINT type) { return (type & MB_YESNO) && ++questions == 1 ? IDNO : IDYES; });
    bool driven = false;
    int results = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
            ++results;
            EXPECT_EQ(shown->m_strCaption, "Email Customers Results");
            CString lines;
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
        WriteWholeFile(home + "ticked.txt", ticked);
        // "No" sends nothing and shows no results.
        EXPECT_TRUE(window->RunCommand(IDC_SEND_EMAIL));
        ASSERT_GE(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Do you want to send the Thanks email to the 2 selected customer(s)?");
        EXPECT_EQ(results, 0);
        EXPECT_TRUE(window->RunCommand(IDC_SEND_EMAIL));
        EXPECT_EQ(results, 1);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    app.InitInstance(args);
    SetModalDialogHook(nullptr);
    EXPECT_TRUE(driven);
}

}  // namespace
