// QW_TVLO's views and colours tried as a new user would, each in a child process on a site with orders: the
// current view customised (a field added and moved up, a new view copied from it, renamed, exported, deleted) and
// the exported view imported in another program folder; the first view chosen again in the view list, two of its
// columns filtered through the header menu and both filters removed at once; a highlight colour renamed and saved in
// the manager of the "..." button, chosen in the colour list, its orders listed in their colour; a line changed in the
// item editor of the order's lines page.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderRowData.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderLinesPage.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/OrderLinesResource.h"
#include "resources/tvlo/ViewOrderResource.h"
#include "resources/tvlo/ViewsWindowsResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ColourTitleDlg.h"
#include "views/ui/CustomFieldDlg.h"
#include "views/ui/HighlightColourManager.h"
#include "views/ui/HighlightColourResources.h"
#include "views/ui/ImportView.h"
#include "views/ui/OrderItemEdit.h"
#include "views/ui/OrderListFilter.h"
#include "views/ui/ViewEditor.h"
#include "views/ui/ViewEditorResources.h"

namespace {

using PellorisViewsAsNewUserTest = UiTest;

// Plays longer user sessions on the main window, each in a child process whose result the parent
// checks by exit code, registry or database. The helpers read list and combo texts and run the
// window with two callbacks: one drives the main window, the other answers every further modal
// dialog. Those dialogs open while a command or click is still running, so their handlers are set
// first and their results can be checked right after the call. The view story needs two children
// in order: the first leaves an exported view and its headings on disk, and the second imports and
// compares them.
CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }

// The exported view file and the headings its view showed, beside the first program folder.
CString ViewFile(const CString& home) { return home + "my views/Zoë's \"rush\" view.vnv"; }
// The first child writes this file and the second reads it as its expected result. Both paths are
// appended directly, so the folder has to end in a slash.
CString HeadingsFile(const CString& home) { return home + "my views/headings.txt"; }

// Joins the headings with "|" between them and none in front, such as "A|B|C", so a single
// comparison covers the names, their number and their order.
CString Headings(CListCtrl& list) {
    CString all;
    for (int c = 0; c < list.GetColumnCount(); ++c) all += (c ? "|" : "") + list.GetColumnHeading(c);
    return all;
}

CString ComboText(CComboBox& combo, int index) {
    CString text;
    combo.GetLBText(index, text);
    return text;
}

// The cast isn't checked, so the id has to belong to a list box of the dialog.
CString ListText(CWnd& d, int id, int index) {
    CString text;
    static_cast<CListBox*>(d.GetDlgItem(id))->GetText(index, text);
    return text;
}
int ListCount(CWnd& d, int id) { return static_cast<CListBox*>(d.GetDlgItem(id))->GetCount(); }

// Setting the selection from code sends no CBN_SELCHANGE, so the notification is sent here;
// without it the window wouldn't react to the new choice.
void SelectCombo(CWnd& d, int id, int index) {
    static_cast<CComboBox*>(d.GetDlgItem(id))->SetCurSel(index);
    d.SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), 0);
}

// Runs the main window of QW_TVLO with the program folder's site; drive gets the window once it is open.
void RunMainWindow(const std::function<void(CPellorisDlg&)>& drive, std::function<void(CDialog&)>& other) {
    // Makes sure the main window is driven a single time, and shows at the end that this happened.
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // Dialogs that aren't the main window go to the second callback, which may be empty.
        if (!window) {
            if (other) other(dialog);
            return;
        }
        if (driven) return;
        driven = true;
        drive(*window);
        // Sent here and not in the callbacks, so the window also closes when an assertion made
        // drive return early.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

TEST_F(PellorisViewsAsNewUserTest, CustomisedViewIsExportedAndImportedInAnotherProgramFolder) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child =
        StartChild("PellorisViewsAsNewUserTest.ChildCustomisesTheView", "customise", Home(), "mainwindow_ui_tests");
    // Has to succeed before going on, because the second child depends on the file this one
    // exports.
    ASSERT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    ASSERT_TRUE(PathFileExists(ViewFile(Home())));
    // The first child ends by choosing view 1 in the view list, and that choice must have been
    // stored. The store is closed again before the next child starts.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "CurrentView", -1), 1);
    CloseRegistryStore();
    // Another program folder with its own site and the seeded views.
    const CString other = Home() + "other folder/";
    child = StartChild("PellorisViewsAsNewUserTest.ChildImportsTheView", "import", other, "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(PellorisViewsAsNewUserTest, ChildCustomisesTheView) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    ASSERT_TRUE(MakeFolders(home + "my views"));
    CStringArray boxes;
    // The low four bits of the type hold the buttons, the rest the icon and other flags. MB_YESNO
    // with a question icon is 0x24, masked to 4, and is answered Yes; a plain message masks to 0
    // and gets OK.
    RecordMessageBoxTexts(boxes, [](UINT type) {
        const UINT buttons = type & 0x0F;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    });
    // One handler for each kind of dialog, replaced from step to step. An empty one is passed
    // over, so calling it can't throw.
    std::function<void(CDialog&)> onEditor, onName, onFilter, other;
    other = [&](CDialog& d) {
        if (dynamic_cast<CViewEditor*>(&d) && onEditor) return onEditor(d);
        if (dynamic_cast<COrderListFilter*>(&d) && onFilter) return onFilter(d);
        if (dynamic_cast<CCustomFieldDlg*>(&d) && onName) return onName(d);
        if (dynamic_cast<CImportView*>(&d)) {
            TypeDlgItemText(&d, IDC_IMPORT_VIEW_PATH, ViewFile(home));
            ClickDlgButton(&d, IDOK);
        }
    };
    RunMainWindow(
        [&](CPellorisDlg& window) {
            CListCtrl& list = window.m_lstOrders;
            // The counts before any change; the later checks are relative to them, whatever views
            // the site starts with.
            const int views = window.m_cmbView.GetCount();
            const int columns = list.GetColumnCount();
            ASSERT_GE(columns, 2);
            const CString firstView = ComboText(window.m_cmbView, 0);

            // A field of the first class added at the end, then moved up one place.
            CString added;
            onEditor = [&](CDialog& d) {
                SelectListItem(&d, IDC_VIEW_EDITOR_TYPES, 0);
                ASSERT_GT(ListCount(d, IDC_VIEW_EDITOR_AVAILABLE), 0);
                added = ListText(d, IDC_VIEW_EDITOR_AVAILABLE, 0);
                SelectListItem(&d, IDC_VIEW_EDITOR_AVAILABLE, 0);
                ClickDlgButton(&d, IDC_VIEW_EDITOR_ADD);
                ASSERT_EQ(ListCount(d, IDC_VIEW_EDITOR_SELECTED), columns + 1);
                ClickDlgButton(&d, IDC_VIEW_EDITOR_UP);
                // With 7 columns the new field is added at index 7 as the eighth entry, and one
                // step up puts it at index 6, which is columns - 1.
                EXPECT_STREQ(ListText(d, IDC_VIEW_EDITOR_SELECTED, columns - 1), added);
                ClickDlgButton(&d, IDOK);
            };
            window.RunCommand(ID_VIEW_CUSTOMISE);
            ASSERT_EQ(list.GetColumnCount(), columns + 1);
            EXPECT_EQ(list.GetColumnHeading(columns - 1), added);
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
            // The reference for the rest of this test: the copied view, the first view after the
            // deletion and the list after the filters are removed must all show these headings.
            const CString headings = Headings(list);

            // A new view made from the current one, renamed, exported; the main window shows it.
            onEditor = [&](CDialog& d) {
                // New and Rename both ask for a name in the same kind of dialog, so the handler is
                // exchanged between the two clicks.
                onName = [&](CDialog& name) {
                    SelectCombo(name, IDC_CUSTOM_FIELD_COPY_LIST, 0);
                    TypeDlgItemText(&name, IDC_CUSTOM_FIELD_TEXT, "Copy");
                    ClickDlgButton(&name, IDOK);
                };
                ClickDlgButton(&d, IDC_VIEW_EDITOR_NEW);
                // The copy starts with all the fields of the view it was made from, the added one
                // included.
                EXPECT_EQ(ListCount(d, IDC_VIEW_EDITOR_SELECTED), columns + 1);
                onName = [&](CDialog& name) {
                    // The accent, the apostrophe and the double quotes test the name in the
                    // database, in the view list and in the exported file's name.
                    TypeDlgItemText(&name, IDC_CUSTOM_FIELD_TEXT, "Zoë's \"rush\" view");
                    ClickDlgButton(&name, IDOK);
                };
                ClickDlgButton(&d, IDC_VIEW_EDITOR_RENAME);
                ClickDlgButton(&d, IDC_VIEW_EDITOR_EXPORT);
                SaveWindowImage(&d, Picture("main-window-view-editor.png"));
                ClickDlgButton(&d, IDOK);
            };
            boxes.RemoveAll();
            window.RunCommand(ID_VIEW_CUSTOMISE);
            bool exported = false;
            // Looks through all the messages, since the editor may show others before or after
            // this one.
            for (int i = 0; i < boxes.GetSize(); ++i) exported = exported || boxes[i] == "View successfully exported";
            EXPECT_TRUE(exported) << (boxes.IsEmpty() ? "no message" : boxes[0].GetString());
            ASSERT_EQ(window.m_cmbView.GetCount(), views + 1);
            // The new view comes last: with 3 views before, the list has 4 and the current index
            // is 3.
            EXPECT_EQ(window.m_nCurrentView, views);
            EXPECT_EQ(window.m_cmbView.GetCurSel(), views);
            EXPECT_EQ(ComboText(window.m_cmbView, views), "Zoë's \"rush\" view");
            EXPECT_EQ(Headings(list), headings);
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
            SaveWindowImage(&window, Picture("main-window-new-view.png"));
            // Left for the second child, which compares the headings of the imported view with it.
            WriteWholeFile(HeadingsFile(home), std::string(headings.GetString()));

            // The new view deleted again: the views are as they were, the first view's columns kept.
            onEditor = [&](CDialog& d) {
                ClickDlgButton(&d, IDC_VIEW_EDITOR_DELETE);
                ClickDlgButton(&d, IDOK);
            };
            window.RunCommand(ID_VIEW_CUSTOMISE);
            ASSERT_EQ(window.m_cmbView.GetCount(), views);
            for (int v = 0; v < views; ++v) EXPECT_NE(ComboText(window.m_cmbView, v), "Zoë's \"rush\" view");
            ASSERT_GE(window.m_nCurrentView, 0);
            // Which view follows the deleted one isn't fixed here; the index just has to be valid
            // for the shorter list.
            ASSERT_LT(window.m_nCurrentView, views);
            // Back to the first view through the view list.
            SelectCombo(window, IDC_VIEW_COMBO, 0);
            EXPECT_EQ(window.m_nCurrentView, 0);
            EXPECT_EQ(ComboText(window.m_cmbView, 0), firstView);
            EXPECT_EQ(Headings(list), headings);

            // Two columns filtered through the header menu, then "&Remove all filters" takes both away.
            UINT answer = ID_HEADER_FILTER_FIELD;
            std::string shown;
            SetPopupMenuHook([&](const CMenu& menu) {
                shown = DescribeMenu(menu);
                return answer;
            });
            // The filter handler reads this variable when its dialog opens, so changing it between
            // the two right-clicks gives each column its own value.
            const char* value = "A-1006";
            onFilter = [&](CDialog& d) {
                auto* criteria = static_cast<CComboBox*>(d.GetDlgItem(IDC_FILTER_CRITERIA));
                // Starting at -1 searches the whole list, and a missing entry gives a negative
                // index, caught by the next check.
                const int at = criteria->FindStringExact(-1, "Equals");
                ASSERT_GE(at, 0);
                SelectListItem(&d, IDC_FILTER_CRITERIA, at);
                TypeDlgItemText(&d, IDC_FILTER_VALUE, value);
                ClickDlgButton(&d, IDOK);
            };
            RightClickListHeader(&window, IDC_ORDER_LIST, 0);
            value = "O'Brien";
            RightClickListHeader(&window, IDC_ORDER_LIST, 2);
            EXPECT_EQ(list.GetColumnHeading(0).Left(2), "* ");
            EXPECT_EQ(list.GetColumnHeading(2).Left(2), "* ");
            // Both filters fit the same order, so one row is left.
            ASSERT_EQ(list.GetItemCount(), 1);
            EXPECT_EQ(list.GetItemText(0, 0), "A-1006");
            answer = ID_HEADER_REMOVE_ALL_FILTERS;
            // Clicked on column 1, which has no filter, to show that the command covers every
            // column and not just the one under the mouse.
            RightClickListHeader(&window, IDC_ORDER_LIST, 1);
            EXPECT_NE(shown.find("&Remove all filters(340)"), std::string::npos) << shown;
            EXPECT_EQ(Headings(list), headings);
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
            // Removed here because the hook uses variables of this callback.
            SetPopupMenuHook(nullptr);
            // The view chosen last is the one the next start shows.
            SelectCombo(window, IDC_VIEW_COMBO, 1);
            EXPECT_EQ(window.m_nCurrentView, 1);
            EXPECT_NE(Headings(list), headings);
        },
        other);
    // Leaves at once with a non-zero code, which is what the parent tests for; the normal end of
    // the process is skipped.
    if (::testing::Test::HasFailure()) _exit(1);
}

TEST_F(PellorisViewsAsNewUserTest, ChildImportsTheView) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    MakeSiteWithOrders(home);
    CloseRegistryStore();
    // The first child's folder, where the view and the headings were left. This child works on its
    // own site, where that view doesn't exist yet.
    const CString first = home + "../";
    const CString expected = ReadWholeFile(HeadingsFile(first)).c_str();
    // An empty file would make the comparison below worthless, so it stops the test here.
    ASSERT_FALSE(expected.IsEmpty());
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    std::function<void(CDialog&)> other = [&](CDialog& d) {
        if (dynamic_cast<CViewEditor*>(&d)) {
            // The import window opens during this click and is answered by the same callback
            // further down, so the view is already in the editor when OK is clicked.
            ClickDlgButton(&d, IDC_VIEW_EDITOR_IMPORT);
            ClickDlgButton(&d, IDOK);
            return;
        }
        if (dynamic_cast<CImportView*>(&d)) {
            TypeDlgItemText(&d, IDC_IMPORT_VIEW_PATH, ViewFile(first));
            ClickDlgButton(&d, IDOK);
        }
    };
    RunMainWindow(
        [&](CPellorisDlg& window) {
            const int views = window.m_cmbView.GetCount();
            window.RunCommand(ID_VIEW_CUSTOMISE);
            // The editor's assistant note, then the import's message.
            ASSERT_GE(boxes.GetSize(), 1);
            EXPECT_EQ(boxes[boxes.GetSize() - 1], "View successfully imported");
            ASSERT_EQ(window.m_cmbView.GetCount(), views + 1);
            // The imported view is expected to become the current one as well as being added to
            // the list.
            EXPECT_EQ(ComboText(window.m_cmbView, window.m_nCurrentView), "Zoë's \"rush\" view");
            EXPECT_EQ(Headings(window.m_lstOrders), expected);
            EXPECT_EQ(window.m_lstOrders.GetItemCount(), kListedDemoOrders);
        },
        other);
    if (::testing::Test::HasFailure()) _exit(1);
}

TEST_F(PellorisViewsAsNewUserTest, ColourRenamedInTheManagerListsItsOrdersAndALineIsEdited) {
    MakeSiteWithOrders(Home());
    {
        // The site's colours: none, the light green of order A-1002 and the rose of order A-1004.
        CDatabaseConnection conn;
        // Existing colours are removed first, so the numbers 0 to 2 are free and the child knows
        // which entry is which.
        ASSERT_TRUE(conn.ExecuteSQL("DELETE FROM TColour"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (0, -1, '')"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (1, 13434828, '')"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (2, 16764108, 'Rose')"));
    }
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CloseRegistryStore();
    HANDLE child =
        StartChild("PellorisViewsAsNewUserTest.ChildColoursAndEditsALine", "colours", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    CString name;
    // Read on a new connection after the child has ended, so it shows what was really stored.
    // Number 1 is the colour behind the manager's first entry.
    ASSERT_TRUE(QueryBound(conn, "SELECT sName FROM TColour WHERE nColourSeq = ?", {BoundLong(1)}, name));
    EXPECT_EQ(name, "Zoë's \"rush\"");
    EXPECT_EQ(conn.QueryLong("SELECT nRGB FROM TColour WHERE nColourSeq = 1"), 13434828);
    EXPECT_EQ(conn.QueryLong("SELECT nQty FROM TOrderLine WHERE nOrderLineSeq = 20"), 3);
    // Orders refer to a colour by its nRGB value, so a new name with the same value leaves them
    // coloured.
    EXPECT_EQ(conn.QueryLong("SELECT nColourSeq FROM TOrder WHERE nOrderSeq = 2"), 13434828) << "still coloured";
}

TEST_F(PellorisViewsAsNewUserTest, ChildColoursAndEditsALine) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) {
        const UINT buttons = type & 0x0F;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    });
    // Set by the dialog handlers. A dialog that never opened would skip its checks without a
    // failure, so the flags are tested after each step.
    bool managed = false, sheetShown = false, itemShown = false;
    std::function<void(CDialog&)> other = [&](CDialog& d) {
        if (dynamic_cast<CHighlightColourManager*>(&d)) {
            managed = true;
            SelectListItem(&d, IDC_HL_LIST, 0);
            ClickDlgButton(&d, IDC_HL_EDIT);
            SaveWindowImage(&d, Picture("main-window-colour-manager.png"));
            ClickDlgButton(&d, IDOK);  // Close asks to save: Yes
            return;
        }
        if (auto* title = dynamic_cast<CColourTitleDlg*>(&d)) {
            EXPECT_EQ(title->GetWindowTextString(), "Edit a colour");
            TypeDlgItemText(title, IDC_COLOUR_TITLE_NAME, "Zoë's \"rush\"");
            ClickDlgButton(title, IDOK);
            return;
        }
        if (auto* item = dynamic_cast<COrderItemEdit*>(&d)) {
            itemShown = true;
            EXPECT_EQ(item->m_values.m_sCode, "TEA-2");
            TypeDlgItemText(item, IDC_ITEM_QUANTITY, "3");
            ClickDlgButton(item, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&d)) {
            sheetShown = true;
            COrderLinesPage* page = sheet->GetLinesPage();
            // The lines page is made active before its button is used, and it has to be unlocked
            // before the double-click can lead to a change.
            sheet->SetActivePage(page);
            ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
            ASSERT_TRUE(page->IsUnlocked());
            DoubleClickListItem(page, IDC_OL_LIST, 0);
            // The item editor opens and closes within the double-click, so the flag and the new
            // quantity can be checked straight away.
            EXPECT_TRUE(itemShown);
            auto* lines = static_cast<CListCtrl*>(page->GetDlgItem(IDC_OL_LIST));
            EXPECT_EQ(lines->GetItemText(0, 3), "3");
            ClickDlgButton(sheet, IDOK);
        }
    };
    RunMainWindow(
        [&](CPellorisDlg& window) {
            CListCtrl& list = window.m_lstOrders;
            ClickDlgButton(&window, IDC_HIGHLIGHT_SETUP);
            EXPECT_TRUE(managed);
            // "Ignore", then the site's colours from "None" on.
            ASSERT_EQ(window.m_cmbHighlight.GetCount(), 4);
            // The entries are "Ignore", "None", the renamed colour and "Rose", which puts the
            // renamed one at index 2.
            EXPECT_NE(ComboText(window.m_cmbHighlight, 2).Find("Zoë's \"rush\""), -1)
                << ComboText(window.m_cmbHighlight, 2);
            // The renamed colour chosen: its one order is listed, in its colour.
            SelectListItem(&window, IDC_HIGHLIGHT_COMBO, 2);
            // The list is read again explicitly, so the check doesn't depend on the timer.
            window.OnRefreshOrders();
            ASSERT_EQ(list.GetItemCount(), 1);
            EXPECT_EQ(list.GetItemText(0, 0), "A-1002");
            auto* row = reinterpret_cast<COrderRowData*>(list.GetItemData(0));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->m_nRowColour, static_cast<COLORREF>(13434828));
            SaveWindowImage(&window, Picture("main-window-highlight-colour.png"));
            // Its line changed through the item editor of the lines page.
            DoubleClickListItem(&window, IDC_ORDER_LIST, 0);
            // Gives pending messages the chance to be handled before the list is checked.
            PumpMessages(50);
            EXPECT_TRUE(sheetShown);
            ASSERT_EQ(list.GetItemCount(), 1);
            // The row data is fetched again and not taken from the earlier pointer, as the list
            // may have been filled anew after the order was saved.
            EXPECT_EQ(reinterpret_cast<COrderRowData*>(list.GetItemData(0))->m_nRowColour,
                      static_cast<COLORREF>(13434828));
        },
        other);
    // If any message came up, the first must be the question about saving the colours.
    EXPECT_TRUE(boxes.IsEmpty() || boxes[0].Find("save") != -1) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
