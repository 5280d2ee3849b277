// "&Edit item (F2)" of the main window in a child process offscreen: a click makes a cell current, F2 places the
// value editor over it, and the value is written for the row or for the ticked rows; an order another computer
// has open is left out with its message.
#include <gtest/gtest.h>

#include <functional>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderRowData.h"
#include "database/ViewField.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/OrderEditLock.h"
#include "platform/Registry.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/FieldValueEditor.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {

// Runs the edit-in-place command end to end, with the checks made inside a child process. A parent
// test prepares a site, stores the settings and starts the child; the second parent test puts the
// same scenario on a MariaDB schema. In the child, a hook sees each modal dialog: the main window
// is driven once, and every value editor it opens is handed to the handler current at that moment.
// That handler therefore has to be set before the key or command that opens the editor. Results
// are read from the database as well as from the list.
class PellorisEditItemTest : public UiTest {
protected:
    // gtest runs TearDown after a failed assertion too, so a schema created by the server test is
    // dropped either way. The name stays empty in the other tests, which leave the server alone.
    void TearDown() override {
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    // The child is a separate process and finds what is already stored, so the setting is written
    // and the store closed before it starts. Failures inside the child reach the parent as a
    // non-zero exit code.
    void RunChild() {
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
        CloseRegistryStore();
        HANDLE child = StartChild("PellorisEditItemTest.ChildEditsCells", "edit", Home(), "mainwindow_ui_tests");
        EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    }
    CString m_schema;
};

TEST_F(PellorisEditItemTest, F2WritesTheCellForTheRowOrTheTickedRows) {
    MakeSiteWithOrders(Home());
    RunChild();
}

TEST_F(PellorisEditItemTest, F2WritesTheCellOnAMariaDbSite) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    // Kept in the member before the site is built, so that TearDown knows the schema even if a
    // later step fails.
    m_schema = server.CreateDatabase();
    MakeServerSiteWithOrders(Home(), server, m_schema);
    // The folder the computers of a server site share for their order locks.
    ASSERT_TRUE(MakeFolders(Home() + "shared"));
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "Remote Path", Home() + "shared/");
    RunChild();
}

TEST_F(PellorisEditItemTest, ChildEditsCells) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    // What the next value editor has to do. Each step below replaces it before opening the editor.
    std::function<void(CFieldValueEditor&)> onValue;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* editor = dynamic_cast<CFieldValueEditor*>(&dialog)) {
            // The editor may be placed after it opens, so messages are pumped for up to 50 rounds
            // until it is; reading its rectangle earlier would compare a wrong position.
            for (int i = 0; i < 50 && !editor->IsPlaced(); ++i) PumpMessages(5);
            ASSERT_TRUE(editor->IsPlaced());
            if (onValue) onValue(*editor);
            PumpMessages(5);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        // The column is looked up by its SQL field, so a view with another column order still
        // works; the loop stops at the first match.
        int column = -1;
        for (int c = 0; c < list.GetColumnCount() && column < 0; ++c) {
            const CViewField* f = window->ColumnField(c);
            if (f && f->m_sFieldSQL == "Invoice.sName") column = c;
        }
        ASSERT_GE(column, 0) << "the default view shows the invoice name";
        auto seq = [&](int row) { return reinterpret_cast<COrderRowData*>(list.GetItemData(row))->m_nOrderSeq; };
        CDatabaseConnection db;
        // Reads the name from the database by way of the row's order and its invoice customer, so
        // a change that reached the list alone would be noticed.
        auto name = [&](int row) {
            CString value;
            QueryBound(db,
                       "SELECT sName FROM TCustomer WHERE nCustSeq = (SELECT nInvoiceSeq FROM TOrder WHERE "
                       "nOrderSeq = ?)",
                       {BoundLong(seq(row))}, value);
            return value;
        };

        // One row: the cell under the click, the editor placed over it, the focus leaving saves.
        CRect cell;
        ASSERT_TRUE(list.GetSubItemRect(0, column, LVIR_BOUNDS, cell));
        // The cell rectangle is in the list's client coordinates and the editor's in screen
        // coordinates. Adding the screen position of client point (0,0) makes them comparable: a
        // cell at 120 in a list starting at 300 is expected at 420.
        POINT origin{0, 0};
        list.ClientToScreen(&origin);
        onValue = [&](CFieldValueEditor& d) {
            CRect placed;
            d.GetWindowRect(&placed);
            EXPECT_EQ(placed.left, cell.left + origin.x);
            EXPECT_EQ(placed.top, cell.top + origin.y);
            EXPECT_STREQ(d.GetDlgItem(IDC_VALUE_EDITOR_EDIT)->GetWindowTextString(), list.GetItemText(0, column));
            TypeDlgItemText(&d, IDC_VALUE_EDITOR_EDIT, "Zoë O'Neil \\");
            // The notification is sent directly, so saving doesn't depend on real focus changes
            // offscreen.
            d.SendMessage(WM_COMMAND, MAKELONG(IDC_VALUE_EDITOR_EDIT, EN_KILLFOCUS), 0);
        };
        ClickListCell(window, IDC_ORDER_LIST, 0, column);
        EXPECT_EQ(window->m_nCurrentColumn, column);
        PressKey(&list, VK_F2);
        EXPECT_STREQ(list.GetItemText(0, column), "Zoë O'Neil \\");
        EXPECT_STREQ(name(0), "Zoë O'Neil \\");

        // Three ticked rows, one of them open on another computer.
        for (int row : {1, 2, 3}) list.SetCheck(row, TRUE);
        const CString before = name(4);
        COrderEditLock other;
        other.m_register.SetOwner("OTHER-PC");
        // The lock is taken under another owner's name for row 2's order, and the object stays in
        // scope while the ticked rows are updated.
        ASSERT_EQ(other.Take(GetSiteDatabaseLocation(true), GetCurrentSiteName(), seq(2)), RECORD_FILE_DONE);
        onValue = [&](CFieldValueEditor& d) {
            // The text must be stored as a plain value; the count of 8 orders below shows that the
            // table and its rows are still there.
            TypeDlgItemText(&d, IDC_VALUE_EDITOR_EDIT, "'; DROP TABLE TOrder; --");
            d.SendMessage(WM_COMMAND, MAKELONG(ID_INPLACE_UPDATE_TICKED, 0), 0);
        };
        ClickListCell(window, IDC_ORDER_LIST, 1, column);
        boxes.RemoveAll();
        window->RunCommand(ID_EDIT_ITEM);
        EXPECT_STREQ(name(1), "'; DROP TABLE TOrder; --");
        EXPECT_STRNE(name(2), "'; DROP TABLE TOrder; --") << "open on another computer";
        EXPECT_STREQ(name(3), "'; DROP TABLE TOrder; --");
        EXPECT_STREQ(name(4), before) << "not ticked";
        ASSERT_EQ(boxes.GetSize(), 1);
        EXPECT_STREQ(boxes[0], "Some of the orders were locked by another user and can't be updated");
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 8);

        // Without editing in the list, F2 opens nothing.
        window->m_bDisplayInlineEditAllowed = false;
        bool opened = false;
        // If an editor did open, it is cancelled at once, so the test reports a failed check and
        // doesn't wait in the dialog.
        onValue = [&](CFieldValueEditor& d) {
            opened = true;
            d.SendMessage(WM_COMMAND, MAKELONG(ID_INPLACE_CANCEL, 0), 0);
        };
        window->RunCommand(ID_EDIT_ITEM);
        EXPECT_FALSE(opened);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // InitInstance returns false once the main window has closed, as there is no message loop left
    // to run. The assertions in the hook leave just the hook, so the flag proves that it was
    // reached.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
