// The main window's filter commands driven in a child process on a site with
// orders: a column filter set, edited and removed through the header menu and
// the filter dialog (a quote and an SQL-looking value), and the stored filters
// made, refused, chosen, edited and deleted through their buttons; a colour
// made in the colour manager of the "..." button joins the colour list; the
// current view moved to the end of the views stays current.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/ViewOrderResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/PixelProbe.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ColourTitleDlg.h"
#include "views/ui/CustomFilter.h"
#include "views/ui/HighlightColourManager.h"
#include "views/ui/HighlightColourResources.h"
#include "views/ui/OrderListFilter.h"
#include "views/ui/ViewDisplayOrder.h"
#include "views/ui/ViewEditor.h"
#include "views/ui/ViewEditorResources.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {

CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }

CString Orders(CListCtrl& list) {
    CString all;
    for (int i = 0; i < list.GetItemCount(); ++i) all += list.GetItemText(i, 0) + " ";
    return all;
}

void Choose(CWnd& d, int id, const char* text) {
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(id));
    const int at = combo->FindStringExact(-1, text);
    ASSERT_GE(at, 0) << text;
    SelectListItem(&d, id, at);
}

CString StoredName(int slot) {
    CString key;
    key.Format("TVLOName%d", slot);
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", key, "");
}

using PellorisViewsCommandsTest = UiTest;

TEST_F(PellorisViewsCommandsTest, ColumnFiltersAndStoredFiltersOfTheMainWindow) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    // A stored filter in slot 3 only: it is read as the first.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL3", "SELECT * FROM TOrder WHERE sOrderID = 'A-1008'");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName3", "Zoë's \\ filter");
    CloseRegistryStore();
    HANDLE child =
        StartChild("PellorisViewsCommandsTest.ChildDrivesTheFilters", "filters", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // Every order survived the filters that looked like SQL.
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    double orders = 0;
    ASSERT_TRUE(conn.QueryDouble("SELECT COUNT(*) FROM TOrder", orders));
    EXPECT_EQ(orders, 8);
    CloseRegistryStore();
}

TEST_F(PellorisViewsCommandsTest, ChildDrivesTheFilters) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) {
        const UINT buttons = type & 0x0F;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    });
    std::function<void(CDialog&)> onFilter, onCustom, onColours, onViewOrder, onEditor;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (dynamic_cast<COrderListFilter*>(&dialog)) {
            if (onFilter) onFilter(dialog);
            return;
        }
        if (dynamic_cast<CCustomFilter*>(&dialog)) {
            if (onCustom) onCustom(dialog);
            return;
        }
        if (dynamic_cast<CViewDisplayOrder*>(&dialog)) {
            if (onViewOrder) onViewOrder(dialog);
            return;
        }
        if (dynamic_cast<CViewEditor*>(&dialog)) {
            if (onEditor) onEditor(dialog);
            return;
        }
        if (dynamic_cast<CHighlightColourManager*>(&dialog)) {
            if (onColours) onColours(dialog);
            return;
        }
        if (auto* title = dynamic_cast<CColourTitleDlg*>(&dialog)) {
            TypeDlgItemText(title, IDC_COLOUR_TITLE_NAME, "Zoë Müller's");
            ClickDlgButton(title, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        std::string shown;
        UINT answer = 0;
        SetPopupMenuHook([&](const CMenu& menu) {
            shown = DescribeMenu(menu);
            return answer;
        });

        // A column filter: the customer equals a name with a quote; the heading is marked once.
        int filterDialogs = 0;
        onFilter = [&](CDialog& d) {
            ++filterDialogs;
            Choose(d, IDC_FILTER_CRITERIA, "Equals");
            TypeDlgItemText(&d, IDC_FILTER_VALUE, "O'Brien");
            SaveWindowImage(&d, Picture("main-window-column-filter.png"));
            ClickDlgButton(&d, IDOK);
        };
        answer = ID_HEADER_FILTER_FIELD;
        RightClickListHeader(window, IDC_ORDER_LIST, 2);
        EXPECT_EQ(filterDialogs, 1);
        EXPECT_NE(shown.find("Filter ord&ers on this field(335)"), std::string::npos) << shown;
        EXPECT_EQ(list.GetColumnHeading(2).Left(2), "* ");
        EXPECT_EQ(Orders(list), "A-1006 ");
        EXPECT_TRUE(window->m_pViews->m_bViewsChanged);
        SaveWindowImage(window, Picture("main-window-column-filtered.png"));
        // Editing it shows the stored value; Cancel keeps the filter as it was.
        onFilter = [&](CDialog& d) {
            ++filterDialogs;
            EXPECT_STREQ(d.GetDlgItem(IDC_FILTER_VALUE)->GetWindowTextString(), "O'Brien");
            ClickDlgButton(&d, IDCANCEL);
        };
        RightClickListHeader(window, IDC_ORDER_LIST, 2);
        EXPECT_EQ(filterDialogs, 2);
        EXPECT_NE(shown.find("&Edit this filter(335)"), std::string::npos) << shown;
        EXPECT_NE(list.GetColumnHeading(2).Left(3), "* *");
        EXPECT_EQ(Orders(list), "A-1006 ");
        // A value that looks like SQL is only a value: no order matches, nothing is said.
        onFilter = [&](CDialog& d) {
            TypeDlgItemText(&d, IDC_FILTER_VALUE, "'; DROP TABLE TOrder; --");
            ClickDlgButton(&d, IDOK);
        };
        RightClickListHeader(window, IDC_ORDER_LIST, 2);
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(boxes.GetSize(), 0) << boxes[0];
        answer = ID_HEADER_REMOVE_FILTER;
        RightClickListHeader(window, IDC_ORDER_LIST, 2);
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_NE(list.GetColumnHeading(2).Left(1), "*");
        SetPopupMenuHook(nullptr);

        // The stored filter of slot 3 is the first of the list.
        auto* stored = static_cast<CComboBox*>(window->GetDlgItem(IDC_STORED_FILTER_COMBO));
        ASSERT_EQ(stored->GetCount(), 1);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_HEADER_HINT),
                  "Right click on the column headers for more filtering");

        // New Filter: a name proposed; a condition with a second statement is refused and the dialog stays.
        int customDialogs = 0;
        onCustom = [&](CDialog& d) {
            ++customDialogs;
            EXPECT_STREQ(d.GetDlgItem(IDC_CUSTOM_FILTER_NAME)->GetWindowTextString(), "Filter 2");
            EXPECT_TRUE(d.GetDlgItem(IDC_CUSTOM_FILTER_NAME)->IsWindowEnabled());
            TypeDlgItemText(&d, IDC_CUSTOM_FILTER_SQL, "nOrderSeq > 0; DELETE FROM TOrder");
            ClickDlgButton(&d, IDOK);
            ASSERT_EQ(boxes.GetSize(), 2);
            EXPECT_EQ(boxes[0], "You can save and then select up to 25 different order filters");
            EXPECT_EQ(boxes[1].Left(25), "The filter can only hold ");
            TypeDlgItemText(&d, IDC_CUSTOM_FILTER_SQL, "sOrderID IN ('A-1002', 'A-1006')");
            SaveWindowImage(&d, Picture("main-window-new-stored-filter.png"));
            ClickDlgButton(&d, IDOK);
        };
        ClickDlgButton(window, IDC_NEW_FILTER);
        EXPECT_EQ(customDialogs, 1);
        ASSERT_EQ(stored->GetCount(), 2);
        // The slots are written back packed.
        EXPECT_EQ(StoredName(0), "Zoë's \\ filter");
        EXPECT_EQ(StoredName(1), "Filter 2");
        EXPECT_EQ(StoredName(3), "");
        // A name already used is refused and the dialog shown again with what was typed.
        customDialogs = 0;
        onCustom = [&](CDialog& d) {
            if (++customDialogs == 2) {
                EXPECT_STREQ(d.GetDlgItem(IDC_CUSTOM_FILTER_NAME)->GetWindowTextString(), "Filter 2");
                return ClickDlgButton(&d, IDCANCEL);
            }
            TypeDlgItemText(&d, IDC_CUSTOM_FILTER_NAME, "Filter 2");
            TypeDlgItemText(&d, IDC_CUSTOM_FILTER_SQL, "1=1");
            ClickDlgButton(&d, IDOK);
        };
        boxes.RemoveAll();
        ClickDlgButton(window, IDC_NEW_FILTER);
        EXPECT_EQ(customDialogs, 2);
        ASSERT_EQ(boxes.GetSize(), 2);
        EXPECT_EQ(boxes[1], "There is already a filter with that name");
        EXPECT_EQ(stored->GetCount(), 2);

        // Stored-filter mode lists the chosen filter's orders.
        ClickDlgButton(window, IDC_USE_STORED_FILTERS);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_HEADER_HINT),
                  "Advanced filtering is disabled when you use stored filters");
        EXPECT_EQ(Orders(list), "A-1008 ");
        SelectListItem(window, IDC_STORED_FILTER_COMBO, 1);
        EXPECT_EQ(Orders(list), "A-1002 A-1006 ");
        // Edit Filter: the name stays, the new condition is listed at once.
        customDialogs = 0;
        onCustom = [&](CDialog& d) {
            ++customDialogs;
            EXPECT_FALSE(d.GetDlgItem(IDC_CUSTOM_FILTER_NAME)->IsWindowEnabled());
            TypeDlgItemText(&d, IDC_CUSTOM_FILTER_SQL, "sOrderID = 'A-1004'");
            ClickDlgButton(&d, IDOK);
        };
        ClickDlgButton(window, IDC_EDIT_FILTER);
        EXPECT_EQ(customDialogs, 1);
        EXPECT_EQ(Orders(list), "A-1004 ");
        SaveWindowImage(window, Picture("main-window-stored-filter.png"));

        // Delete Filter asks first; the filter before it is chosen; the last one leaves stored-filter mode.
        boxes.RemoveAll();
        ClickDlgButton(window, IDC_DELETE_FILTER);
        ASSERT_EQ(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Do you want to remove the Filter 2 filter?");
        EXPECT_EQ(stored->GetCount(), 1);
        EXPECT_EQ(StoredName(1), "");
        EXPECT_TRUE(window->m_nUseStoredFilters);
        EXPECT_EQ(Orders(list), "A-1008 ");
        ClickDlgButton(window, IDC_DELETE_FILTER);
        EXPECT_EQ(stored->GetCount(), 0);
        EXPECT_EQ(StoredName(0), "");
        EXPECT_FALSE(window->m_nUseStoredFilters);
        EXPECT_TRUE(window->IsDlgButtonChecked(IDC_USE_STANDARD_FILTERS));
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);

        // The "..." button: a colour made and saved in the manager is offered in the colour list at once.
        const int colours = window->m_cmbHighlight.GetCount();
        bool managed = false;
        onColours = [&](CDialog& d) {
            managed = true;
            ClickDlgButton(&d, IDC_HL_NEW);
            ClickDlgButton(&d, IDOK);
        };
        ClickDlgButton(window, IDC_HIGHLIGHT_SETUP);
        EXPECT_TRUE(managed);
        ASSERT_EQ(window->m_cmbHighlight.GetCount(), colours + 1);
        CString last;
        window->m_cmbHighlight.GetLBText(colours, last);
        EXPECT_NE(last.Find("Zoë Müller's"), -1) << last;

        // Change View Display Order: the current (first) view moved to the end stays current; Cancel changes nothing.
        const int views = window->m_cmbView.GetCount();
        ASSERT_GE(views, 2);
        ASSERT_EQ(window->m_nCurrentView, 0);
        CString first, second;
        window->m_cmbView.GetLBText(0, first);
        window->m_cmbView.GetLBText(1, second);
        onViewOrder = [&](CDialog& d) { ClickDlgButton(&d, IDCANCEL); };
        window->RunCommand(ID_VIEW_DISPLAY_ORDER);
        EXPECT_EQ(window->m_nCurrentView, 0);
        onViewOrder = [&](CDialog& d) {
            EXPECT_FALSE(d.GetDlgItem(IDC_VIEW_ORDER_MOVE_UP)->IsWindowEnabled());
            EXPECT_GT(g_nBusyCount, 0) << "the timer's work waits while the order is changed";
            for (int i = 1; i < views; ++i) ClickDlgButton(&d, IDC_VIEW_ORDER_MOVE_DOWN);
            EXPECT_FALSE(d.GetDlgItem(IDC_VIEW_ORDER_MOVE_DOWN)->IsWindowEnabled());
            EXPECT_TRUE(d.GetDlgItem(IDC_VIEW_ORDER_MOVE_UP)->IsWindowEnabled());
            SaveWindowImage(&d, Picture("dialog-248.png"));
            ExpectSoundLayout(d, "dialog 248", "as designed");
            CRect designed;
            d.GetClientRect(&designed);
            ResizeWindowClient(&d, designed.Width() + 120, designed.Height() + 80);
            ExpectSoundLayout(d, "dialog 248", "grown");
            ClickDlgButton(&d, IDOK);
        };
        window->RunCommand(ID_VIEW_DISPLAY_ORDER);
        EXPECT_EQ(window->m_nCurrentView, views - 1);
        EXPECT_EQ(window->m_cmbView.GetCurSel(), views - 1);
        CString now;
        window->m_cmbView.GetLBText(views - 1, now);
        EXPECT_EQ(now, first);
        window->m_cmbView.GetLBText(0, now);
        EXPECT_EQ(now, second);
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_EQ(g_nBusyCount, 0);

        // An owner-drawn item's background: orange, blue while selected, nothing outside its rectangle.
        for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
            DRAWITEMSTRUCT item{};
            item.itemState = state;
            item.rcItem = RECT{2, 2, 18, 8};
            auto paint = [&](CDC& dc) {
                item.pDC = &dc;
                window->PaintBackground(&item);
            };
            EXPECT_EQ(PixelAfterDrawing(20, 10, paint, 5, 5), state ? RGB(0, 150, 255) : RGB(255, 150, 0)) << state;
            EXPECT_EQ(PixelAfterDrawing(20, 10, paint, 1, 1), RGB(255, 255, 255)) << state;
        }

        // "&Customise Current View": Cancel keeps the columns; a column taken out goes from the list on OK.
        const int columns = list.GetColumnCount();
        ASSERT_GE(columns, 2);
        onEditor = [&](CDialog& d) {
            ClickDlgButton(&d, IDC_VIEW_EDITOR_REMOVE);
            ClickDlgButton(&d, IDCANCEL);
        };
        window->RunCommand(ID_VIEW_CUSTOMISE);
        EXPECT_EQ(list.GetColumnCount(), columns);
        onEditor = [&](CDialog& d) {
            ClickDlgButton(&d, IDC_VIEW_EDITOR_REMOVE);
            ClickDlgButton(&d, IDOK);
        };
        window->RunCommand(ID_VIEW_CUSTOMISE);
        EXPECT_EQ(list.GetColumnCount(), columns - 1);
        EXPECT_EQ(window->m_nCurrentView, views - 1);
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
