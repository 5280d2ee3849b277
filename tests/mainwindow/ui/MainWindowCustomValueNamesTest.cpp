// The custom values page from the main window, in a child process: its buttons
// carry the current view's captions of the entered custom values, a value
// renamed on it is the view's caption after OK (saved with the views), the
// view's default of a value holds the order's fields for its tokens until the
// order has a value, and the customer page offers the window's e-mail templates.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/CustomValueNameDlg.h"
#include "orders/ui/OrderCustomValuesPage.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "platform/Registry.h"
#include "platform/ui/ComboBox.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Two parent tests each prepare a site, start a child process that works on the order details
// sheet, and then check what was stored. Within a child the main window opens the sheet by a
// double click on an order, and the sheet may open the name dialog; the same hook handles each of
// them in nested calls. The first pair follows a new caption and a typed value from the page to
// the views file and the database. The second sets a default in the current view and checks where
// it is shown and that it is not stored.
class MainWindowCustomValueNamesTest : public UiTest {};

TEST_F(MainWindowCustomValueNamesTest, RenamedCustomValueBecomesTheViewsCaption) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child =
        StartChild("MainWindowCustomValueNamesTest.ChildRenamesAValue", "rename", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    CString value;
    // The typed text has a long dash and an apostrophe, so this also checks that both come through
    // the edit box and the database unchanged.
    ASSERT_TRUE(QueryBound(conn, "SELECT C1 FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(6)}, value));
    EXPECT_EQ(value, "Boxed – O'Brien");
    // Looks for the end of an entry, the equals sign with the new caption, and leaves open which
    // key it belongs to.
    EXPECT_GE(ReadFileText(Home() + TVLO_USER_FIELDS_FILE).Find("=Gift note"), 0);
}

TEST_F(MainWindowCustomValueNamesTest, ChildRenamesAValue) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    bool driven = false, sheetShown = false;
    // Kept outside the hook, because the sheet's branch needs the main window that an earlier,
    // still running call of the hook has stored.
    CPellorisDlg* window = nullptr;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* nameDlg = dynamic_cast<CCustomValueNameDlg*>(&dialog)) {
            // The dialog must start with the caption in use before a new one is typed over it.
            EXPECT_EQ(nameDlg->GetDlgItemTextString(IDC_CUSTOM_VALUE_NAME), "Custom Value 1");
            TypeDlgItemText(nameDlg, IDC_CUSTOM_VALUE_NAME, "Gift note");
            ClickDlgButton(nameDlg, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            sheetShown = true;
            auto* templates = static_cast<CComboBox*>(sheet->GetCustomerPage()->GetDlgItem(IDC_INVOICE_EMAIL_TEMPLATE));
            EXPECT_EQ(templates->GetCount(), window->m_emailTemplates.m_nTemplateCount);
            // Without this check the comparison above would also pass with no templates at all on
            // either side.
            EXPECT_GT(templates->GetCount(), 0);
            COrderCustomValuesPage* page = sheet->GetCustomValuesPage();
            sheet->SetActivePage(page);
            EXPECT_EQ(page->GetDlgItemTextString(IDC_CUSTOM_NAME_FIRST), "Custom Value 1");
            // The page is switched to editing first; the caption and the value are changed after
            // that.
            ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
            // The click opens the name dialog, which the first branch of the hook fills in and
            // confirms. The button is read right afterwards and must already show the new caption.
            ClickDlgButton(page, IDC_CUSTOM_NAME_FIRST);
            EXPECT_EQ(page->GetDlgItemTextString(IDC_CUSTOM_NAME_FIRST), "Gift note");
            TypeDlgItemText(page, IDC_CUSTOM_VALUE_FIRST, "Boxed – O'Brien");
            ClickDlgButton(sheet, IDOK);
            return;
        }
        window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        int row = -1;
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemText(i, 0) == "A-1006") row = i;
        ASSERT_GE(row, 0);
        DoubleClickListItem(window, IDC_ORDER_LIST, row);
        PumpMessages(50);
        EXPECT_TRUE(sheetShown);
        // The window's field of custom value 1 has the new caption in the current view.
        bool found = false;
        // The field is found by its SQL name and not by its position. Its captions are held per
        // view, so the one at the index of the current view is compared.
        for (int i = 0; i < window->m_pViews->m_arrFields.GetSize(); ++i) {
            const CViewField& f = *window->m_pViews->m_arrFields[i];
            if (f.m_sFieldSQL != "TCustomValues.C1") continue;
            found = true;
            EXPECT_EQ(f.m_sCaption[window->m_nCurrentView], "Gift note");
        }
        // Guards against a loop that met no matching field and so compared nothing.
        EXPECT_TRUE(found);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    if (::testing::Test::HasFailure()) _exit(1);
}

TEST_F(MainWindowCustomValueNamesTest, ViewDefaultShowsTheOrdersFieldsAndIsNotSaved) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        // Order 2 gets a stored value in advance, as the case in which the view's default must
        // give way. The backslash and the apostrophe are there to show that such text is displayed
        // as it was stored.
        ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TCustomValues (nOrderSeq, C3) VALUES (2, ?)",
                                 {BoundText("Boxed \\ O'Neil")}));
    }
    CloseRegistryStore();
    HANDLE child =
        StartChild("MainWindowCustomValueNamesTest.ChildShowsADefault", "default", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    CStringArray row;
    // The child typed a first value for order 6, so the order has a row here. The third value was
    // merely displayed, and it must be empty in that same row.
    ASSERT_TRUE(QueryBoundRow(conn, "SELECT C1, C3 FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(6)}, row));
    ASSERT_EQ(row.GetSize(), 2);
    EXPECT_EQ(row[0], "Wrapped");
    EXPECT_EQ(row[1], "") << "the default shown is not written";
}

TEST_F(MainWindowCustomValueNamesTest, ChildShowsADefault) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    CStringArray shown;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            COrderCustomValuesPage* page = sheet->GetCustomValuesPage();
            sheet->SetActivePage(page);
            // The ids of the value boxes follow one another, so the first plus 2 is the third
            // value, C3.
            shown.Add(page->GetDlgItemTextString(IDC_CUSTOM_VALUE_FIRST + 2));
            // The size is 1 for the first order, which is edited and saved, and 2 for the second,
            // which is left without pressing OK.
            if (shown.GetSize() > 1) return;  // Cancel
            ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
            TypeDlgItemText(page, IDC_CUSTOM_VALUE_FIRST, "Wrapped");
            ClickDlgButton(sheet, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        // The default is put into the window's views before a sheet is opened, since the sheets
        // must already show it.
        for (int i = 0; i < window->m_pViews->m_arrFields.GetSize(); ++i) {
            CViewField& f = *window->m_pViews->m_arrFields[i];
            // The order number (field 1) and the invoice name (field 37).
            if (f.m_sFieldSQL == "TCustomValues.C3") f.m_sLookupSQL[window->m_nCurrentView] = "Gift for [%37%] – [%1%]";
        }
        CListCtrl& list = window->m_lstOrders;
        // The order of the two matters: the first sheet is the one that gets edited, and the texts
        // in shown are compared by position.
        for (const char* order : {"A-1006", "A-1002"}) {
            int row = -1;
            for (int i = 0; i < list.GetItemCount(); ++i)
                if (list.GetItemText(i, 0) == order) row = i;
            ASSERT_GE(row, 0) << order;
            DoubleClickListItem(window, IDC_ORDER_LIST, row);
            PumpMessages(50);
        }
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    ASSERT_EQ(shown.GetSize(), 2);
    // The view's text "Gift for [%37%] – [%1%]" with the invoice name O'Brien and the order number
    // A-1006 put in for its tokens.
    EXPECT_EQ(shown[0], "Gift for O'Brien – A-1006");
    // The order's own value is shown here and not the default.
    EXPECT_EQ(shown[1], "Boxed \\ O'Neil");
    // No message box may appear in the whole run; if one does, the text of the first is printed.
    EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
