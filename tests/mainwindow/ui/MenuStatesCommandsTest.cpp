// The main window's menus opened offscreen in a child process: each popup shows
// its update handlers' states (Delete reads like button 1010 and needs ticks,
// purchase orders need ticks and feature bit 0x20, Show Grid checked, hold,
// cancel and refund by the current row's icon, the backup dates), and the small
// commands: tick all, Show Grid, Setup Available Features (toolbar buttons
// hidden until the masks change), Manage Themes, the assistant messages (700),
// the Delete key and the toolbar's tips.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "DialogPictures.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/AssistantMessage.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ChooseFeaturesDlg.h"
#include "core/ui/ThemesManagerDlg.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class MenuStatesCommandsTest : public UiTest {};

// The popup of the bar whose description holds the item.
CString PopupWith(CWnd* w, const char* item) {
    for (int i = 0; i < 12; ++i) {
        const CString popup = DescribeMenuBarPopup(w, i);
        if (popup.Find(item) >= 0) return popup;
    }
    return CString();
}

// The item "text(id)" with its marks ("*" checked, "~" disabled) as the popup shows it.
CString ItemOf(const CString& popup, UINT id) {
    CString tag;
    tag.Format("(%u)", id);
    const int at = popup.Find(tag);
    if (at < 0) return CString();
    int start = at;
    while (start > 0 && popup[start - 1] != ' ' && popup[start - 1] != '[') --start;
    // Texts with blanks: back to the previous item's end.
    for (int k = start - 1; k > 0; --k) {
        const char c = popup[k - 1];
        if (c == ')' || c == '*' || c == '~' || c == ']' || c == '-' || c == '[') break;
        start = k - 1;
    }
    int end = at + tag.GetLength();
    while (end < popup.GetLength() && (popup[end] == '*' || popup[end] == '~')) ++end;
    CString item = popup.Mid(start, end - start);
    item.Trim();
    return item;
}

void SetRowIcon(CPellorisDlg& w, int row, int icon) {
    w.m_lstOrders.SetItem(row, 0, LVIF_IMAGE, nullptr, icon, 0, 0, 0);
    w.m_nCurrentRow = row;
}

TEST_F(MenuStatesCommandsTest, PopupsShowTheHandlersStates) {
    MakeSiteWithOrders(Home());
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ShowGrid", false);
    CloseRegistryStore();
    HANDLE child = StartChild("MenuStatesCommandsTest.ChildOpensMenus", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(MenuStatesCommandsTest, ChildOpensMenus) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_OK ? IDOK : IDNO; });
    bool driven = false;
    int featureDialogs = 0, themeDialogs = 0, messageDialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* messages = dynamic_cast<CAssistantMessages*>(&dialog)) {
            ++messageDialogs;
            PictureAndResize(messages, "assistant-messages");
            // The message column follows the width.
            CRect client;
            messages->GetClientRect(&client);
            EXPECT_EQ(messages->m_list.GetColumnWidth(1), client.Width() - 47);
            int sent = -1;
            for (int i = 0; i < messages->m_list.GetItemCount(); ++i)
                if (messages->m_list.GetItemText(i, 1) == "Message sent") sent = i;
            ASSERT_GE(sent, 0);
            EXPECT_FALSE(messages->m_list.GetCheck(sent)) << "switched off by the user";
            ClickDlgButton(messages, IDC_SHOW_ALL_MESSAGES);
            ClickDlgButton(messages, IDOK);
            return;
        }
        if (auto* themes = dynamic_cast<CThemesManagerDlg*>(&dialog)) {
            ++themeDialogs;
            PictureAndResize(themes, "themes-manager");
            ClickDlgButton(themes, IDCANCEL);
            return;
        }
        if (auto* features = dynamic_cast<CChooseFeaturesDlg*>(&dialog)) {
            ++featureDialogs;
            PictureAndResize(features, "choose-features");
            // Products off, purchase orders on.
            features->CheckDlgButton(IDC_FEATURE_PRODUCTS, 0);
            features->CheckDlgButton(IDC_FEATURE_PURCHASE_ORDERS, 1);
            ClickDlgButton(features, IDOK);
            return;
        }
        auto* w = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!w || driven) return;
        driven = true;
        ASSERT_GT(w->m_lstOrders.GetItemCount(), 2);
        // The toolbar's tips are the tip parts of its commands' strings.
        EXPECT_EQ(w->m_toolBar.GetButtonTip(32778), "New order");
        EXPECT_EQ(w->m_toolBar.GetButtonTip(32793), "Customise current view");
        EXPECT_EQ(w->m_toolBar.GetButtonTip(IDC_REFRESH_ORDERS), "Refresh (F5)");
        // Started with the grid off: the list has no grid lines and the item no check.
        EXPECT_FALSE(w->m_bShowGrid);
        EXPECT_EQ(w->m_lstOrders.GetExtendedStyle() & LVS_EX_GRIDLINES, 0u);
        EXPECT_EQ(ItemOf(PopupWith(w, "(32805)"), 32805), "&Show Grid(32805)");
        w->m_nFeaturesAvailable &= ~0x20;
        w->m_bFeaturesSelect = false;
        w->m_bShowGrid = true;
        w->m_nCurrentRow = -1;
        w->UntickAllOrders();

        // Nothing ticked, no current row.
        CString edit = PopupWith(w, "(32790)");
        ASSERT_FALSE(edit.IsEmpty());
        EXPECT_EQ(ItemOf(edit, 32790), "&Delete Orders\tDel(32790)~");
        EXPECT_EQ(ItemOf(edit, 32884), "H&old Order(32884)~");
        EXPECT_EQ(ItemOf(edit, 32885), "Can&cel Order(32885)~");
        EXPECT_EQ(ItemOf(edit, 32832), "&Issue Refund(32832)~");
        const CString file = PopupWith(w, "(32868)");
        EXPECT_TRUE(ItemOf(file, 32868).Right(1) == "~") << file;
        // A submenu stays open to the user though its first item is greyed.
        EXPECT_NE(file.Find(" Open(0)["), -1) << file;
        EXPECT_NE(file.Find("&Order\tCtrl+O(32780)~"), -1) << file;
        const CString view = PopupWith(w, "(32805)");
        EXPECT_EQ(ItemOf(view, 32805), "&Show Grid(32805)*");
        const CString tools = PopupWith(w, "(32820)");
        EXPECT_EQ(ItemOf(tools, 32), "&Setup Available Features(32)~");

        // A ticked order, a held current row; Delete reads as the button does.
        w->m_lstOrders.SetCheck(0, TRUE);
        SetRowIcon(*w, 1, 4);
        w->GetDlgItem(IDC_DELETE_ORDERS)->SetWindowText("&Restore Orders");
        edit = PopupWith(w, "(32790)");
        EXPECT_EQ(ItemOf(edit, 32790), "&Restore Orders\tDel(32790)");
        EXPECT_EQ(ItemOf(edit, 32884), "UnH&old Order(32884)");
        EXPECT_EQ(ItemOf(edit, 32885), "Can&cel Order(32885)~");
        EXPECT_EQ(ItemOf(edit, 32832), "&Issue Refund(32832)");
        w->GetDlgItem(IDC_DELETE_ORDERS)->SetWindowText("&Delete Orders");
        SetRowIcon(*w, 1, 5);
        edit = PopupWith(w, "(32790)");
        EXPECT_EQ(ItemOf(edit, 32884), "H&old Order(32884)~");
        EXPECT_EQ(ItemOf(edit, 32885), "UnCan&cel Order(32885)");
        SetRowIcon(*w, 1, 3);
        edit = PopupWith(w, "(32790)");
        EXPECT_EQ(ItemOf(edit, 32832), "&Issue Refund(32832)~");
        SetRowIcon(*w, 1, 0);
        edit = PopupWith(w, "(32790)");
        EXPECT_EQ(ItemOf(edit, 32884), "H&old Order(32884)");
        EXPECT_EQ(ItemOf(edit, 32885), "Can&cel Order(32885)");
        EXPECT_TRUE(ItemOf(PopupWith(w, "(32868)"), 32868).Right(1) == "~") << "bit 0x20 off";
        const CString backup = PopupWith(w, "(32822)");
        EXPECT_NE(ItemOf(backup, 32822).Find("&Backup Now (last backup : Never)"), -1) << backup;

        // The Delete key of the list asks about the ticked order (No here).
        boxes.RemoveAll();
        PressKey(&w->m_lstOrders, VK_DELETE);
        PumpMessages(50);
        ASSERT_GE(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Do you want to delete the 1 selected orders(s)?");
        // With the focus in the search box the command deletes nothing and asks nothing; in the list it asks.
        FocusDlgItem(w, IDC_SEARCH_TEXT);
        boxes.RemoveAll();
        w->RunCommand(IDC_DELETE_ORDERS);
        EXPECT_EQ(boxes.GetSize(), 0);
        FocusDlgItem(w, IDC_ORDER_LIST);
        w->RunCommand(IDC_DELETE_ORDERS);
        EXPECT_EQ(boxes.GetSize(), 1);

        // Show Grid turns the check and the list's grid lines off.
        w->RunCommand(32805);
        EXPECT_FALSE(w->m_bShowGrid);
        EXPECT_EQ(w->m_lstOrders.GetExtendedStyle() & LVS_EX_GRIDLINES, 0u);
        EXPECT_EQ(ItemOf(PopupWith(w, "(32805)"), 32805), "&Show Grid(32805)");
        w->RunCommand(32805);
        EXPECT_NE(w->m_lstOrders.GetExtendedStyle() & LVS_EX_GRIDLINES, 0u);

        // Tick all follows the box.
        w->CheckDlgButton(IDC_UNTICK_CHECK, 1);
        w->RunCommand(IDC_UNTICK_CHECK);
        for (int i = 0; i < w->m_lstOrders.GetItemCount(); ++i) EXPECT_TRUE(w->m_lstOrders.GetCheck(i)) << i;
        w->CheckDlgButton(IDC_UNTICK_CHECK, 0);
        w->RunCommand(IDC_UNTICK_CHECK);
        for (int i = 0; i < w->m_lstOrders.GetItemCount(); ++i) EXPECT_FALSE(w->m_lstOrders.GetCheck(i)) << i;

        // Setup Available Features: enabled by "FeaturesSelect"; products off hides its toolbar button,
        // purchase orders on enables their items once orders are ticked.
        w->m_bFeaturesSelect = true;
        EXPECT_EQ(ItemOf(PopupWith(w, "(32820)"), 32), "&Setup Available Features(32)");
        w->RunCommand(32);
        EXPECT_EQ(featureDialogs, 1);
        EXPECT_EQ(w->m_nFeaturesAvailable & 0x2, 0);
        EXPECT_NE(w->m_nFeaturesAvailable & 0x20, 0);
        EXPECT_FALSE(w->m_toolBar.IsButtonVisible(32842));
        EXPECT_TRUE(w->m_toolBar.IsButtonVisible(32783));
        w->EnableToolbarFeatures();
        EXPECT_FALSE(w->m_toolBar.IsButtonVisible(32842)) << "stays hidden";
        w->m_lstOrders.SetCheck(0, TRUE);
        EXPECT_EQ(ItemOf(PopupWith(w, "(32868)"), 32868).Right(1) == "~", false);

        // Manage Themes: the bar is made again with the theme submenu under the command, its states still kept.
        w->RunCommand(35011);
        EXPECT_EQ(themeDialogs, 1);
        const CString viewAgain = PopupWith(w, "(35011)");
        EXPECT_NE(viewAgain.Find("(36000)"), -1) << viewAgain;
        EXPECT_EQ(ItemOf(viewAgain, 32805), "&Show Grid(32805)*");

        // Find is built (no "not available" box).
        boxes.RemoveAll();
        w->RunCommand(32791);
        PumpMessages(20);
        for (const CString& box : boxes) EXPECT_EQ(box.Find("not available"), -1) << box;

        // The assistant messages: one the user switched off is shown again after "Show All" and OK.
        // As the program's start installs it.
        InstallAssistantMessageWindows();
        CRegistryKey store;
        store.WriteString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey("Message sent"),
                          "<|>Message sent");
        w->RunCommand(32820);
        EXPECT_EQ(messageDialogs, 1);
        EXPECT_EQ(
            store.ReadString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey("Message sent"), ""),
            "Message sent");
        w->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
