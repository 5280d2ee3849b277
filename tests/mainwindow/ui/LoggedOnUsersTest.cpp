// "&Logged On Users" in a child process offscreen: button 1075 counts the computers signed on at the site, the
// dialog lists them and a message sent there waits in the site's message queue; "Allow Automation" comes back
// after Close; without feature bit 0x40 the command does nothing.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/RecordFiles.h"
#include "core/ui/LoggedOnDialogs.h"
#include "mainwindow/SiteLoggedOnRegister.h"
#include "platform/ui/ListBox.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/ServiceResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class LoggedOnUsersTest : public UiTest {};

TEST_F(LoggedOnUsersTest, TwoComputersAreCountedListedAndMessaged) {
    MakeSiteWithOrders(Home());
    HANDLE child = StartChild("LoggedOnUsersTest.ChildCountsTheUsers", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(LoggedOnUsersTest, ChildCountsTheUsers) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    int dialogs = 0, listed = 0;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            EXPECT_EQ(w.GetDlgItemTextString(IDC_LOGGED_ON_USERS), "1 user logged on");
            // Another computer signs on at the same site.
            const CString folder = GetSiteLoggedOnRegister().m_strFolder;
            ASSERT_FALSE(folder.IsEmpty());
            CLoggedOnRegister other("LDZVP", 30, 20);
            other.SetOwner("OTHER-PC");
            ASSERT_EQ(other.Update(folder, "OTHER-PC user", true, false, false), RECORD_FILE_DONE);
            w.QueryOrderList();
            EXPECT_EQ(w.GetDlgItemTextString(IDC_LOGGED_ON_USERS), "2 users logged on");
            w.m_bAutomationIntegration = false;
            w.RunCommand(IDC_LOGGED_ON_USERS);
            EXPECT_EQ(dialogs, 1);
            EXPECT_EQ(listed, 2);
            EXPECT_TRUE(w.m_bAutomationIntegration) << "taken back after Close";
            CMessageQueueFile queue("LPMBK", 30, 20);
            queue.SetFolder(folder);
            queue.Update(folder, "", false, false, true);
            ASSERT_EQ(queue.m_arrTexts.GetSize(), 1);
            EXPECT_NE(queue.m_arrTexts[0].Find("OTHER-PC"), -1) << queue.m_arrTexts[0].GetString();
            // Without the feature bit: nothing.
            w.m_nFeaturesAvailable &= ~0x40;
            w.RunCommand(IDC_LOGGED_ON_USERS);
            EXPECT_EQ(dialogs, 1);
            other.Update("", "", false, true, false);
        },
        [&](CDialog& dialog) {
            auto* logged = dynamic_cast<CLoggedOnDlg*>(&dialog);
            if (!logged) return;
            ++dialogs;
            listed = logged->m_arrComputerNames.GetSize();
            auto* list = static_cast<CListBox*>(logged->GetDlgItem(IDC_LOGGED_ON_LIST));
            ASSERT_TRUE(list);
            // The other computer only.
            for (int i = 0; i < list->GetCount(); ++i) {
                CString name;
                list->GetText(i, name);
                list->SendMessage(LB_SETSEL, name.Find("OTHER-PC") >= 0, static_cast<LPARAM>(i));
            }
            TypeDlgItemText(logged, IDC_LOGGED_ON_MESSAGE, "Orders are in");
            logged->OnSend();
            ClickDlgButton(logged, IDC_ALLOW_AUTOMATION);
            ClickDlgButton(logged, IDOK);
        });
}

}  // namespace
