// The system menu of a top-level window: the plain menu, the window's own entries, and where each choice goes
// (WM_SYSCOMMAND, or WM_CLOSE for "&Close"); a right-click shows it only on a window that asked for it.
#include <vector>

#include "UiTestMain.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

const DialogControlData kControls[] = {
    {WC_BUTTON, "OK", IDOK, 7, 7, 50, 14, BS_PUSHBUTTON},
};
const DialogTemplateData kTemplates[] = {
    {9032, "System menu", 120, 40, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

class MessageRecorder : public CDialog {
public:
    MessageRecorder() : CDialog(9032) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SYSCOMMAND) commands.push_back(static_cast<UINT>(wParam));
        if (message == WM_CLOSE) ++closes;
        return CDialog::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> commands;
    int closes = 0;
};

class SystemMenuTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
};

TEST_F(SystemMenuTest, TheWindowsEntriesReachItAsSystemCommands) {
    MessageRecorder dlg;
    ASSERT_TRUE(dlg.Create(9032));
    dlg.ShowWindow(SW_SHOW);
    UINT answer = 0;
    std::string shown;
    SetPopupMenuHook([&](const CMenu& menu) {
        shown = DescribeMenu(menu);
        return answer;
    });
    // No menu asked for: a right-click on the window shows nothing.
    SendContextMenuKey(&dlg);
    EXPECT_TRUE(shown.empty());

    CMenu* menu = GetWindowSystemMenu(&dlg, FALSE);
    ASSERT_NE(menu, nullptr);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 160, "&Manage assistant messages...");
    answer = 160;
    SendContextMenuKey(&dlg);
    EXPECT_NE(shown.find("&Close"), std::string::npos) << shown;
    EXPECT_NE(shown.find("&Manage assistant messages...(160)"), std::string::npos) << shown;
    EXPECT_EQ(dlg.commands, std::vector<UINT>{160});
    answer = SC_CLOSE;
    EXPECT_TRUE(ShowWindowSystemMenu(&dlg, POINT{0, 0}));
    EXPECT_EQ(dlg.closes, 1);
    EXPECT_EQ(dlg.commands.size(), 1u);

    // Reverted: the plain menu again.
    EXPECT_EQ(GetWindowSystemMenu(&dlg, TRUE), nullptr);
    EXPECT_EQ(GetWindowSystemMenu(&dlg, FALSE)->GetMenuItemCount(), 1);
    SetPopupMenuHook(nullptr);
    const HWND handle = dlg.m_hWnd;
    dlg.DestroyWindow();
    EXPECT_FALSE(HasWindowSystemMenu(handle));
}

}  // namespace
