// "Export with the current view" (32784) and "Change E&xport Options" (35000)
// of the main window in a child process offscreen: the ticked orders of the
// list written through the dialog's values, kept in the view.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "connectors/shopfiles/ExportListCtrl.h"
#include "core/IniFile.h"
#include "core/RunOptions.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using ExportCommandTest = UiTest;

// The parent prepares the site and compares files, and the child runs the program. The child
// writes two files under the shared home folder: the export itself, and expected.txt, built from
// the cells it saw in the list. The parent then needs no knowledge of the demo orders.
TEST_F(ExportCommandTest, TickedOrdersAreExportedThroughTheCurrentView) {
    MakeSiteWithOrders(Home());
    // The store is closed before the child starts, so that the child opens the settings as the
    // parent left them.
    CloseRegistryStore();
    HANDLE child = StartChild("ExportCommandTest.ChildExports", "export", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    const std::string expected = ReadWholeFile(Home() + "expected.txt");
    // Without this check an empty expected.txt and an empty export would compare equal and the
    // test would pass on nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadWholeFile(Home() + "out dir/orders.csv"), expected);
}

TEST_F(ExportCommandTest, ChildExports) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    const CString file = home + "out dir/orders.csv";
    int opened = 0;
    // The dialog hook below captures this by reference, so assigning a new path later steers the
    // next export without installing another hook.
    CString target = file;
    SetExportOrdersDialog([&](CExportView& values, const CExportDialogContext& context) {
        ++opened;
        EXPECT_EQ(context.checkedCount, 2);
        values.ExportFile = target;
        values.Separator = ";";
        values.ExportAllFields = true;
        values.IncAll = true;
        return IDOK;
    });
    bool driven = false;
    CString errorLines;
    // The hook is called for the main window and again, nested, for a results dialog that opens
    // while a command is running. The results branch comes first and closes its dialog, because
    // RunCommand cannot return to the steps below until that dialog ends.
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
            EXPECT_EQ(shown->m_strCaption, "Export Error");
            for (int i = 0; i < shown->m_pLines->GetSize(); ++i) errorLines += (*shown->m_pLines)[i] + "\n";
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        // A failed ASSERT in here leaves only this lambda, not the test function.
        ASSERT_GE(list.GetItemCount(), 3);
        // Rows 0 and 2 are ticked with row 1 left out between them, so an export that took the
        // first two rows, or all rows, would differ from the expected text.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, i == 0 || i == 2);
        std::string expected;
        for (int i : {0, 2}) {
            CString line;
            // The separator goes before each column except the first: cells a, b and c give
            // "a;b;c". It has to match the Separator that the dialog hook sets.
            for (int c = 0; c < list.GetColumnCount(); ++c) line += (c ? ";" : "") + list.GetItemText(i, c);
            expected += std::string(line) + "\r\n";
        }
        WriteWholeFile(home + "expected.txt", expected);
        // Settings only: the view keeps the values, nothing is written.
        EXPECT_TRUE(window->RunCommand(35000));
        EXPECT_FALSE(PathFileExists(file));
        EXPECT_TRUE(window->m_pViews->m_bViewsChanged);
        EXPECT_EQ(window->m_pViews->m_list.m_views[static_cast<size_t>(window->m_nCurrentView)].GetOption("ExportFile"),
                  file);
        EXPECT_TRUE(window->RunCommand(32784));
        EXPECT_TRUE(PathFileExists(file));
        // One opening belongs to command 35000 and one to command 32784.
        EXPECT_EQ(opened, 2);
        // Ticks as they were.
        for (int i = 0; i < list.GetItemCount(); ++i) EXPECT_EQ(list.GetCheck(i) != FALSE, i == 0 || i == 2);
        // A failed export in batch mode (as the quick export runs it) says why under "Export Error".
        target = home;  // a folder cannot be written as the file
        // RunOptions is shared by the whole program, so batch mode is switched off again straight
        // after the command. The later steps expect an ordinary run.
        RunOptions.bBatch = true;
        EXPECT_TRUE(window->RunCommand(32784));
        RunOptions.bBatch = false;
        EXPECT_NE(errorLines.Find("Unable to open " + home), -1) << errorLines.GetString();
        // The order number of each ticked order names its own file.
        target = home + "out dir/o_[%ORD_NUM%][%SINGLE_ORDER%].csv";
        EXPECT_TRUE(window->RunCommand(32784));
        for (int i : {0, 2}) {
            CString number;
            // Each list item carries a pointer to its row data. The order's id is read from there,
            // and the sales number then comes from the database and not from a column, whose
            // position depends on the view.
            const long seq = reinterpret_cast<COrderRowData*>(list.GetItemData(i))->m_nOrderSeq;
            CDatabaseConnection db;
            QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, number);
            ASSERT_FALSE(number.IsEmpty());
            EXPECT_TRUE(PathFileExists(home + "out dir/o_" + number + ".csv")) << number.GetString();
        }
        // Quick export with another view: only the ticked orders, the list as it was afterwards.
        target = home + "out dir/quick.csv";
        const int current = window->m_nCurrentView;
        // The result never equals the current view: with view 0 current it is 2, and with view 2
        // current it is 3. Index 3 is why more than three views are required below.
        const int other = current == 2 ? 3 : 2;  // "Invoice Address" beside "Default View"
        ASSERT_GT(window->m_pViews->GetViewCount(), 3);
        CStringArray boxes;
        RecordMessageBoxTexts(boxes);
        // A quick export opens no dialog: the view's own file, through the dialog's rules.
        const int openedBefore = opened;
        window->m_pViews->m_list.m_views[static_cast<size_t>(other)].SetOption("ExportFile", target);
        // The command id carries the view's index, so view 2 is run by 33042.
        EXPECT_TRUE(window->RunCommand(33040 + other));
        EXPECT_EQ(opened, openedBefore);
        EXPECT_EQ(window->m_nCurrentView, current);
        for (int i = 0; i < list.GetItemCount(); ++i) EXPECT_EQ(list.GetCheck(i) != FALSE, i == 0 || i == 2);
        const std::string quick = ReadWholeFile(target);
        size_t lines = 0;
        for (char c : quick) lines += c == '\n';
        // Two ticked orders give exactly two line ends, so a heading line or an unticked order
        // would show up here.
        EXPECT_EQ(lines, 2u) << quick;
        ASSERT_GE(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[boxes.GetSize() - 1], "The 2 selected orders were exported to " + target);
        // Nothing ticked: told, nothing written.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, FALSE);
        const int before = opened;
        EXPECT_TRUE(window->RunCommand(33040 + other));
        EXPECT_EQ(opened, before);
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, i == 0 || i == 2);
        // The export menu: the current view until it joins the quick export list, then the quick export views.
        std::string shown;
        // Returning 0 means that no entry was chosen, so the menu is only described and runs
        // nothing.
        SetPopupMenuHook([&](const CMenu& menu) {
            shown = DescribeMenu(menu);
            return 0u;
        });
        window->m_pViews->m_list.m_views[static_cast<size_t>(other)].SetOption("Exportable", "1");
        EXPECT_TRUE(window->RunCommand(32783));
        EXPECT_NE(shown.find("Export orders with Current view(32784)"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Add current view to Quick e&xport list(35001)"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Invoice Address(" + std::to_string(33040 + other) + ")"), std::string::npos) << shown;
        EXPECT_TRUE(window->RunCommand(35001));
        EXPECT_EQ(window->m_pViews->m_list.m_views[static_cast<size_t>(window->m_nCurrentView)].GetOption("Exportable"),
                  "1");
        EXPECT_TRUE(window->RunCommand(32783));
        EXPECT_EQ(shown.find("(35001)"), std::string::npos) << shown;
        // The menu hook writes to a string local to this lambda, so it has to go before the lambda
        // ends.
        SetPopupMenuHook(nullptr);
        // Closing the main window lets InitInstance return below.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    app.InitInstance(args);
    SetModalDialogHook(nullptr);
    SetExportOrdersDialog(nullptr);
    // The checks above sit in a hook, so without this line a main window that never appeared would
    // leave them all unrun and the test passing.
    EXPECT_TRUE(driven);
}

TEST_F(ExportCommandTest, BatchSwitchXWritesTheExportWithoutAWindow) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("ExportCommandTest.ChildBatchExports", "batch", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    const std::string text = ReadWholeFile(Home() + "batch/orders.txt");
    size_t lines = 0;
    // Each exported order ends with one line feed, so the number of line feeds has to equal the
    // number of orders the demo site lists.
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, static_cast<size_t>(kListedDemoOrders)) << text;
}

TEST_F(ExportCommandTest, ChildBatchExports) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    {
        // The inner block destroys the ini object before the program starts and reads the same
        // settings.
        CIniCache ini(TVLO_USER_FIELDS_FILE);
        ASSERT_TRUE(ini.WriteString("Views", "ExportFile1", home + "batch/orders.txt"));
    }
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int dialogs = 0;
    // The main window itself is tolerated. Any other modal dialog would wait for a user in a batch
    // run, so each one is counted.
    SetModalDialogHook([&](CDialog& dialog) {
        if (!dynamic_cast<CPellorisDlg*>(&dialog)) ++dialogs;
    });
    CPellorisApp app;
    CStringArray args;
    // The first entry is the program's name, as in argv, and the switches follow it.
    for (const char* a : {"QW_TVLO", "-B", "-X", "-Q"}) args.Add(a);
    EXPECT_FALSE(app.InitInstance(args));
    SetModalDialogHook(nullptr);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(boxes.GetSize(), 0) << (boxes.GetSize() ? boxes[0].GetString() : "");
}

}  // namespace
