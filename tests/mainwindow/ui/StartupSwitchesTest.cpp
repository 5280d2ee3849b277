// The start-up switches that act before the main window lists orders: C (the Change Site dialog first)
// and R (the database repaired unseen), each run in a child process offscreen with pictures.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "sites/ui/ChangeSiteDlg.h"
#include "sites/ui/SitesResources.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class StartupSwitchesTest : public UiTest {
protected:
    static CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }
    // Website1 with the demo orders, and an empty site that the Change Site dialog lists first.
    void MakeSites(const char* lastSite) {
        MakeSiteWithOrders(Home());
        ASSERT_TRUE(MakeFolders(Home() + "websites/Aaa Empty"));
        ASSERT_TRUE(
            CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", Home() + "websites/Aaa Empty/QW_Orders.mdb", FALSE));
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
        reg.WriteString(REG_PRODUCT_TVLO, "", "Last Site", lastSite);
        CloseRegistryStore();
    }
    // The child's side: the program started with the switch, the hook driving what opens.
    static void RunProgram(const char* program_switch, const std::function<void(CDialog&)>& hook) {
        const CString home = getenv("TVLO_TEST_ARG");
        setenv("TVLO_HOME", home, 1);
        setenv("ODBCINI", home + "odbc.ini", 1);
        CloseRegistryStore();
        ResetProgramState();
        SetModalDialogHook(hook);
        CPellorisApp app;
        CStringArray args;
        args.Add("QW_TVLO");
        args.Add(program_switch);
        EXPECT_FALSE(app.InitInstance(args));
    }
};

TEST_F(StartupSwitchesTest, ChooseSiteAsksFirstAndOpensTheChosenSite) {
    for (const char* role : {"choose", "cancel"}) {
        SCOPED_TRACE(role);
        MakeSites("Aaa Empty");  // set aside by switch C
        HANDLE child = StartChild("StartupSwitchesTest.ChildChoosesTheSite", role, Home(), "mainwindow_ui_tests");
        EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
        EXPECT_FALSE(PathIsDirectory(Home() + "websites/<NoSite")) << "the placeholder of switch C is never made";
    }
    EXPECT_TRUE(PathFileExists(Picture("change-site-at-start.png")));
    EXPECT_TRUE(PathFileExists(Picture("main-window-chosen-site.png")));
}

TEST_F(StartupSwitchesTest, ChildChoosesTheSite) {
    SKIP_UNLESS_CHILD();
    const bool choose = CString(ChildRole()) == "choose";
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool asked = false, shown = false;
    RunProgram("-C", [&](CDialog& dialog) {
        if (auto* change = dynamic_cast<CChangeSiteDlg*>(&dialog)) {
            EXPECT_FALSE(asked) << "asked once";
            asked = true;
            EXPECT_EQ(change->m_localList.GetCount(), 2);
            EXPECT_GE(change->m_localList.SelectString(-1, "Website1"), 0);
            if (choose) SaveWindowImage(change, Picture("change-site-at-start.png"));
            ClickDlgButton(change, choose ? IDOK : IDCANCEL);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || shown) return;
        shown = true;
        EXPECT_TRUE(asked) << "the site is chosen before the window shows";
        if (choose) {
            EXPECT_EQ(GetCurrentSiteName(), "Website1");
            EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
            SaveWindowImage(window, Picture("main-window-chosen-site.png"));
        } else {
            EXPECT_EQ(window->m_lstOrders.GetItemCount(), 0) << "no site chosen: nothing listed";
        }
        window->SendMessage(WM_CLOSE);
    });
    EXPECT_TRUE(shown);
    // Only the Change Site dialog's own tip: no "site can't be accessed" for the site switch C sets aside.
    // (Cancelled, the window has no site, and its connection failure is reported.)
    for (int i = 0; choose && i < boxes.GetSize(); ++i) EXPECT_NE(boxes[i].Find("shared TVLO folder"), -1) << boxes[i];
    // The choice is kept for the next start; a cancelled one keeps the site of before.
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "Last Site", ""), choose ? "Website1" : "Aaa Empty");
}

TEST_F(StartupSwitchesTest, RepairSwitchRepairsTheSiteUnseenBeforeTheListShows) {
    MakeSites("Website1");
    HANDLE child = StartChild("StartupSwitchesTest.ChildRepairsAtStart", "repair", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(StartupSwitchesTest, ChildRepairsAtStart) {
    SKIP_UNLESS_CHILD();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool shown = false;
    RunProgram("-R", [&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        ASSERT_NE(window, nullptr) << "the repair shows no dialog";
        if (shown) return;
        shown = true;
        EXPECT_NE(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "LastCompactDateWebsite1", ""), "");
        const CString tip = window->GetDlgItem(ID_DATABASE_INFO)->GetToolTipText();
        EXPECT_EQ(tip.Left(17), "Last compacted : ") << tip;
        EXPECT_GT(tip.GetLength(), 17) << "with the date of the repair";
        EXPECT_EQ(window->GetDlgItem(ID_BACKUP_SITE)->GetToolTipText(), "Last Backup : Never\nSettings saved : Never");
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders) << "every order survives the repair";
        SaveWindowImage(window, Picture("main-window-after-repair.png"));
        window->SendMessage(WM_CLOSE);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(boxes.GetSize(), 0) << (boxes.GetSize() ? boxes[0].GetString() : "");
}

}  // namespace
