// The automatic calls of parts not built yet (the Amazon shipping polls), the update check less than
// 30 days after the last and the personal-data clean-up without its options, with their settings on: the main
// window starts, ticks, refreshes and closes in a child process, and none of them writes, starts or asks anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class UnbuiltAutomaticCallsTest : public UiTest {};

CString ReadRootText(const char* name) { return CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", name, "<none>"); }

CString CustomerName(long seq) {
    CDatabaseConnection conn;
    CString name, sql;
    sql.Format("SELECT sName FROM TCustomer WHERE nCustSeq = %ld", seq);
    conn.QueryString(sql, name);
    return name;
}

// 29 days ago: the start-up update check is not due.
const CString& LastUpdateCheck() {
    static const CString last = FormatStoredTime(CTime(CTime::GetCurrentTime().GetTime() - 29 * 86400));
    return last;
}

struct AutomaticCall {
    const char* name;
    std::function<void(CRegistryKey&, const CString& home, CFakeTools&)> arrange;
    std::function<void(const CString& home)> verify;
};

const std::vector<AutomaticCall>& AutomaticCalls() {
    static const std::vector<AutomaticCall> calls = {
        {"update check",
         [](CRegistryKey& reg, const CString&, CFakeTools&) {
             reg.WriteString(REG_PRODUCT_TVLO, "", "CheckForNewVersionofSoftware", LastUpdateCheck());
         },
         [](const CString&) {
             EXPECT_EQ(ReadRootText("CheckForNewVersionofSoftware"), LastUpdateCheck()) << "not checked again";
         }},
        {"GDPR clean-up",
         [](CRegistryKey& reg, const CString&, CFakeTools&) {
             // The clean-up's ticks: the 10th and the 12th would run it on this Amazon order of 2024.
             reg.WriteInt(REG_PRODUCT_TVLO, "", "PIIInterval", 12);
             CDatabaseConnection conn;
             conn.ExecuteSQL("UPDATE TOrder SET sSalesSource = 'Amazon' WHERE nOrderSeq = 1");
         },
         [](const CString&) { EXPECT_EQ(CustomerName(1), "Müller"); }},
        {"Amazon shipping polls",
         [](CRegistryKey& reg, const CString&, CFakeTools&) {
             reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingRemoteEnabled2", true);
             reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingRemoteEnabled2Wait", true);
         },
         [](const CString&) {}},  // the child sees no banner
    };
    return calls;
}

TEST_F(UnbuiltAutomaticCallsTest, TheirSettingsOnTheWindowTicksRefreshesAndClosesWithoutThem) {
    MakeSiteWithOrders(Home());
    CFakeTools tools;
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Log", "Log to file", 1);
    for (const AutomaticCall& call : AutomaticCalls()) call.arrange(reg, Home(), tools);
    CloseRegistryStore();
    HANDLE child = StartChild("UnbuiltAutomaticCallsTest.ChildRunsTheWindow", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CloseRegistryStore();
    for (const AutomaticCall& call : AutomaticCalls()) {
        SCOPED_TRACE(call.name);
        call.verify(Home());
    }
    const std::string log = ReadWholeFile(Home() + "VantorelLog.txt");
    EXPECT_EQ(log.find(TVLO_NOT_AVAILABLE_TEXT), std::string::npos) << log;
}

TEST_F(UnbuiltAutomaticCallsTest, ChildRunsTheWindow) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    CStringArray dialogs;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window) {
            dialogs.Add(dialog.GetWindowTextString());
            return;
        }
        if (driven) return;
        driven = true;
        ASSERT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        window->KillTimer(window->m_nTimerId);
        // Past two notice checks and both ticks of the personal-data clean-up.
        for (int tick = 1; tick <= 25; ++tick) {
            window->SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
            PumpMessages(5);
            if (tick == 12) {
                // A refresh between the ticks.
                window->OnRefreshOrders();
                PumpMessages(50);
            }
        }
        EXPECT_FALSE(window->GetDlgItem(IDC_BANNER_TEXT)->IsWindowVisible());
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        window->SendMessage(WM_CLOSE);
        EXPECT_FALSE(window->IsRunningModal()) << "the close was not held up";
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    EXPECT_EQ(boxes.GetSize(), 0) << boxes[0];
    EXPECT_EQ(dialogs.GetSize(), 0) << dialogs[0];
}

}  // namespace
