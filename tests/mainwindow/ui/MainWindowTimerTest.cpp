// The main window's timer driven tick by tick in a child process: another
// program's order-change notices reach the window through the watcher, the
// Click & Drop refresh reads the list again and the indicator goes; the courier
// label count follows the labels made.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/MainWindowGlobals.h"
#include "core/ProgramState.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/ui/ReplyMessageDlg.h"
#include "core/ui/ServiceResources.h"
#include "database/OrderRowData.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/OrderChangeNotices.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/ReplyMessageResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class MainWindowTimerTest : public UiTest {};

// One tick of the timer, then the watcher's findings shown.
void Tick(CPellorisDlg* window) {
    window->SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
    WaitForOrderChangeWatchers();
    PumpMessages(20);
}

bool Shown(CPellorisDlg* window, int id) { return window->GetDlgItem(id)->IsWindowVisible() != FALSE; }

TEST_F(MainWindowTimerTest, NoticesOfAnotherProgramReachTheWindow) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUIUpdate", 2);
    reg.WriteString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUpdateWait", "3");
    CloseRegistryStore();
    CMessageQueueFile automation("LDNBK", 30, 20);
    automation.Post(Home(), "!SCM2!||Scheduler not running");
    // Messages of other computers: one to this computer, one to a name that differs in case, one to another.
    for (const char* text : {"desk1||DESK2~~not this one", "DESK1||DESK2~~Lunch at one?", "DESK3||DESK2~~nor this"}) {
        CMessageQueueFile sender("LPMBK", 30, 20);
        sender.Post(Home(), text);
    }
    HANDLE child = StartChild("MainWindowTimerTest.ChildDrivesTheTimer", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(MainWindowTimerTest, ChildDrivesTheTimer) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    setenv("VNNAME", "DESK1", 1);
    bool driven = false;
    int replies = 0;
    CPellorisDlg* main = nullptr;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* reply = dynamic_cast<CReplyMessageDlg*>(&dialog)) {
            ++replies;
            // A tick while the dialog of a tick is open runs nothing.
            const int countdown = main->m_nNoticeCountdown;
            main->SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
            EXPECT_EQ(main->m_nNoticeCountdown, countdown);
            EXPECT_EQ(reply->GetWindowTextString(), "You have received a message from DESK2");
            EXPECT_EQ(reply->GetDlgItemTextString(IDC_REPLY_RECEIVED), "Lunch at one?");
            TypeDlgItemText(reply, IDC_REPLY_TEXT, "On my way");
            ExpectSoundLayout(*reply, "reply message", "as designed");
            SaveWindowImage(reply, CString(TVLO_TEST_OUTPUT_DIR) + "/reply-message.png");
            ClickDlgButton(reply, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        main = window;
        // The test gives the ticks itself.
        window->KillTimer(window->m_nTimerId);
        WaitForOrderChangeWatchers();
        PumpMessages(20);
        EXPECT_FALSE(Shown(window, IDC_CHANGED_ORDERS_LABEL));
        EXPECT_FALSE(Shown(window, IDC_NEW_ORDERS_LABEL));
        ASSERT_EQ(g_nMsgDelayWait, 10);

        // Another program changes orders of this site.
        HANDLE poster = StartChild("OrderChangeNoticesTest.ChildPostsNotices", "poster", home, "mainwindow_tests");
        ASSERT_EQ(FinishChild(poster), 0u);
        window->SetDlgItemText(IDC_INFO_BAR, "");
        // Labels of couriers 3 to 21 are counted, but those the user hides (courier 7).
        const CString shipments = GetSiteFilePath("QW_Shipments.ini");
        auto writeShipments = [&](int total, int courier3) {
            CString text;
            text.Format(
                "[Main]\r\nTotalLabelsCreated=%d\r\n[Shipments2]\r\nParcelCount=50\r\n[Shipments3]\r\n"
                "ParcelCount=%d\r\n[Shipments7]\r\nParcelCount=5\r\n[Shipments21]\r\nParcelCount=4\r\n"
                "[Shipments22]\r\nParcelCount=100\r\n",
                total, courier3);
            ASSERT_TRUE(WriteFileText(shipments, text));
        };
        writeShipments(5, 2);
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\CourierLabel7", "ShowCourierLabels", false);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_STATUS_TEXT2), "") << "nothing counted before the first tick";
        // The first tick shows the message to this computer, and it leaves the queue; the reply goes to its sender.
        Tick(window);
        EXPECT_EQ(replies, 1);
        CMessageQueueFile reader("LPMBK", 30, 20);
        reader.SetFolder(home);
        reader.Update(home, "", false, false, true);
        ASSERT_EQ(reader.m_arrNames.GetSize(), 3);
        EXPECT_EQ(reader.m_arrNames[0], "desk1||DESK2~~not this one");
        EXPECT_EQ(reader.m_arrNames[1], "DESK3||DESK2~~nor this");
        EXPECT_EQ(reader.m_arrNames[2], "DESK2||DESK1~~On my way");
        EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "NWReplyMessage", ""), "On my way");
        EXPECT_EQ(window->GetDlgItemTextString(IDC_STATUS_TEXT2), "Courier Labels : 6");
        // Counted again only when labels were made since: a changed count alone waits for a new total.
        writeShipments(5, 10);
        // The watcher first runs on the seventh tick, where the notice countdown is half its period.
        for (int tick = 2; tick <= 6; ++tick) {
            Tick(window);
            EXPECT_FALSE(Shown(window, IDC_CHANGED_ORDERS_LABEL)) << tick;
        }
        EXPECT_EQ(window->m_nNoticeCountdown, 5);
        Tick(window);
        EXPECT_TRUE(Shown(window, IDC_CHANGED_ORDERS_LABEL));
        EXPECT_FALSE(Shown(window, IDC_NEW_ORDERS_LABEL));
        EXPECT_EQ(window->GetDlgItemTextString(IDC_INFO_BAR), "Scheduler not running");
        SaveWindowImage(window, CString(TVLO_TEST_OUTPUT_DIR) + "/main-window-orders-changed.png");

        // While a command runs the Click & Drop check posts no refresh; the indicator stays.
        EXPECT_EQ(g_nBusyCount, 0);
        g_nBusyCount = 1;
        for (int tick = 8; tick <= 10; ++tick) Tick(window);
        EXPECT_TRUE(Shown(window, IDC_CHANGED_ORDERS_LABEL));
        // Then it does: the list is read again, which acknowledges the change.
        g_nBusyCount = 0;
        for (int tick = 11; tick <= 12; ++tick) Tick(window);
        EXPECT_TRUE(Shown(window, IDC_CHANGED_ORDERS_LABEL));
        Tick(window);
        PumpMessages(50);
        WaitForOrderChangeWatchers();
        PumpMessages(50);
        EXPECT_FALSE(Shown(window, IDC_CHANGED_ORDERS_LABEL));
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_STATUS_TEXT2), "Courier Labels : 6") << "the same total";
        writeShipments(6, 10);
        window->m_nNoticeCountdown = 1;
        Tick(window);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_STATUS_TEXT2), "Courier Labels : 14");
        // The row data of the fill shown is never freed by the ticks.
        EXPECT_EQ(g_arrOrderRowData.GetSize(), kListedDemoOrders);

        // Without the Click & Drop refresh setting the check only re-arms itself every 60 ticks.
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUIUpdate", 0);
        window->m_nClickAndDropCountdown = 0;
        Tick(window);
        EXPECT_EQ(window->m_nClickAndDropCountdown, 60);

        // No step runs while the timer's steps are held, nor inside a tick.
        window->m_bTimerStepsEnabled = false;
        const int countdown = window->m_nNoticeCountdown;
        Tick(window);
        window->m_bTimerStepsEnabled = true;
        window->m_bTickRunning = true;
        Tick(window);
        window->m_bTickRunning = false;
        EXPECT_EQ(window->m_nNoticeCountdown, countdown);
        EXPECT_EQ(replies, 1) << "the next checks find no message to this computer";
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
