// Customising the main window's buttons in child processes offscreen: a right click on a button offers menu 357;
// "&Show Button" hides it and, on its empty place, shows it again; "&Rename Button" keeps the resource caption and
// the latest caption in "QW_TarvelloDialogText.ini"; both survive a restart; "Customise &Interface" opens its hub.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/ui/DialogBase.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ChangeName.h"
#include "views/ui/CustomiseInterface.h"

namespace {

class InterfaceCustomisingTest : public UiTest {};

POINT CentreOf(CWnd& window, int id) {
    CRect place;
    window.GetDlgItem(id)->GetWindowRect(&place);
    return POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

CString Text(int id, const char* key) {
    CString section;
    section.Format("ID%d", id);
    return ReadDialogTextValue(section, key, "");
}

TEST_F(InterfaceCustomisingTest, HiddenAndRenamedButtonsSurviveARestart) {
    MakeSiteWithOrders(Home());
    for (const char* step : {"first", "restart"}) {
        SCOPED_TRACE(step);
        HANDLE child = StartChild(CString("InterfaceCustomisingTest.ChildCustomises") + "", step, Home(),
                                  "mainwindow_ui_tests");
        EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    }
}

TEST_F(InterfaceCustomisingTest, ChildCustomises) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    const bool restart = CString(ChildRole()) == "restart";
    std::string shown;
    UINT answer = 0;
    int menus = 0;
    SetPopupMenuHook([&](const CMenu& menu) {
        ++menus;
        shown = DescribeMenu(menu);
        return answer;
    });
    CStringArray offered;
    CString rename;
    int hubs = 0;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            w.m_nFeaturesAvailable |= 32;
            const POINT ship = CentreOf(w, IDC_SHIP_ORDERS);
            const POINT format = CentreOf(w, IDC_FORMAT_ADDRESSES);
            if (!restart) {
                // Shown: the menu checks "&Show Button"; choosing it hides the button.
                answer = ID_SHOW_BUTTON;
                RightClickAt(&w, ship);
                ASSERT_EQ(menus, 1);
                EXPECT_NE(shown.find("&Show Button(32987)*"), std::string::npos) << shown;
                EXPECT_NE(shown.find("&Rename Button(32992)"), std::string::npos) << shown;
                EXPECT_FALSE(w.GetDlgItem(IDC_SHIP_ORDERS)->IsWindowVisible());
                EXPECT_EQ(Text(IDC_SHIP_ORDERS, "Hide"), "1");
                // Its empty place still finds it; the menu is left without a choice.
                answer = 0;
                RightClickAt(&w, ship);
                ASSERT_EQ(menus, 2);
                EXPECT_NE(shown.find("&Show Button(32987) "), std::string::npos) << "unchecked: " << shown;
                // The rename dialog offers the caption without "&"; Cancel changes nothing.
                answer = ID_RENAME_BUTTON;
                rename.Empty();
                RightClickAt(&w, ship);
                EXPECT_EQ(Text(IDC_SHIP_ORDERS, "Name"), "");
                // Two renames of another button: its resource caption once, the latest caption.
                for (const char* caption : {"Tidy Addresses", "Addresses"}) {
                    rename = caption;
                    RightClickAt(&w, format);
                    EXPECT_EQ(w.GetDlgItemTextString(IDC_FORMAT_ADDRESSES), caption);
                }
                EXPECT_EQ(Text(IDC_FORMAT_ADDRESSES, "Name"), "Format Addresses");
                EXPECT_EQ(Text(IDC_FORMAT_ADDRESSES, "NewName"), "Addresses");
                EXPECT_EQ(offered.GetSize(), 3);
                if (offered.GetSize() == 3) {
                    EXPECT_EQ(offered[0], "Ship Orders");
                    EXPECT_EQ(offered[1], "Format Addresses");
                    EXPECT_EQ(offered[2], "Tidy Addresses");
                }
                // Outside every customisable control, or without the feature: no menu.
                answer = ID_SHOW_BUTTON;
                CRect window;
                w.GetWindowRect(&window);
                const POINT outside{window.right + 40, window.bottom + 40};
                EXPECT_EQ(w.CustomisableControlAt(outside), 0);
                w.SendMessage(WM_CONTEXTMENU, 0, MAKELONG(outside.x, outside.y));
                w.m_nFeaturesAvailable &= ~32;
                RightClickAt(&w, format);
                EXPECT_EQ(menus, 5) << shown;
                w.m_nFeaturesAvailable |= 32;
                w.RunCommand(ID_CUSTOMISE_INTERFACE);
                EXPECT_EQ(hubs, 1);
                // The filter list's one column follows the window's size.
                w.SetWindowPos(nullptr, 0, 0, window.Width() + 150, window.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
                CRect client;
                w.m_lstFilters.GetClientRect(&client);
                EXPECT_EQ(w.m_lstFilters.GetColumnWidth(0), client.Width());
            } else {
                // After the restart: still hidden and renamed; shown again from its place.
                EXPECT_FALSE(w.GetDlgItem(IDC_SHIP_ORDERS)->IsWindowVisible());
                EXPECT_EQ(w.GetDlgItemTextString(IDC_FORMAT_ADDRESSES), "Addresses");
                answer = ID_SHOW_BUTTON;
                RightClickAt(&w, ship);
                EXPECT_EQ(menus, 1);
                EXPECT_TRUE(w.GetDlgItem(IDC_SHIP_ORDERS)->IsWindowVisible());
                EXPECT_EQ(Text(IDC_SHIP_ORDERS, "Hide"), "0");
            }
        },
        [&](CDialog& dialog) {
            if (dynamic_cast<CCustomiseInterface*>(&dialog)) {
                ++hubs;
                return ClickDlgButton(&dialog, IDCANCEL);
            }
            auto* change = dynamic_cast<CChangeName*>(&dialog);
            if (!change) return;
            offered.Add(change->m_strName);
            if (rename.IsEmpty()) return ClickDlgButton(change, IDCANCEL);
            change->m_strName = rename;
            change->UpdateData(FALSE);
            ClickDlgButton(change, IDOK);
        });
    SetPopupMenuHook(nullptr);
}

}  // namespace
