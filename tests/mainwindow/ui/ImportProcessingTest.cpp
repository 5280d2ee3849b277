// "Close and Process Orders" of Import Orders in the main window, in a child
// process offscreen: the imported orders ticked batch by batch while each
// chosen step runs through the command table, then all of them ticked.
#include <gtest/gtest.h>

#include <vector>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "NativeOrderFixtures.h"
#include "StoredImportType.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "import/AfterImportProcessing.h"
#include "import/ImportOrders.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The parent test sets up a site, an order file and the processing settings, then starts the test
// ChildProcesses in a process of its own and judges it by the result that FinishChild returns. In
// the child a hook on modal dialogs stands in for the user: it runs the import, presses the
// closing button and shuts the main window. The installed markPaid command notes which orders are
// ticked whenever it runs, and these notes are compared with the ids the import reported.
class ImportProcessingTest : public UiTest {};

TEST_F(ImportProcessingTest, CloseAndProcessTicksTheImportedOrdersBatchByBatch) {
    MakeSiteWithOrders(Home());
    const CString path = Home() + "Shop Orders/new orders.csv";
    ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
    ASSERT_TRUE(CNativeOrderFixture::Generate(5, 2).Write(path, FixtureEncoding::Utf8));
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingSelect", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingPaid", true);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingOrdersInBatchesOn", 1);
    // The batch size is stored as text, while the switch above it is a number. With five orders
    // and a size of 2 the batches hold 2, 2 and 1 orders, so the last, partly filled batch is
    // covered too.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingOrdersInBatches", "2");
    StoreNativeImportType(path);
    // The settings reach the child through the registry store, so they are written and the store
    // is closed before the child starts.
    CloseRegistryStore();
    HANDLE child = StartChild("ImportProcessingTest.ChildProcesses", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(ImportProcessingTest, ChildProcesses) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    CPellorisDlg* window = nullptr;
    std::vector<CString> paid;
    CString imported;
    // The steps see the orders ticked for their batch.
    ImportProcessingCommands commands;
    // The window is captured by reference because it is still null here. The hook sets it before
    // it runs the command that leads to this step.
    commands.markPaid = [&] {
        CString ids;
        window->GetTickedOrderIds(&ids, false);
        paid.push_back(ids);
    };
    SetImportProcessingCommands(commands);
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            import->m_import.m_dwWaitAfterFile = 0;
            SelectListItem(import, IDC_IO_TYPE_LIST, 0);
            ClickDlgButton(import, IDC_IO_IMPORT);
            EXPECT_EQ(import->GetDlgItemTextString(IDC_IO_RESULT), "5 Orders Imported");
            // The ids are copied before the click that closes the dialog, since the dialog's
            // import object is read here for the last time.
            imported = import->m_import.m_strRunOrders;
            ClickDlgButton(import, IDC_IO_CLOSE_PROCESS);
            return;
        }
        window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        // Set before the command, so that the main window coming through the hook again does not
        // start a second import.
        driven = true;
        window->RunCommand(32782);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    ASSERT_TRUE(driven);
    // Five orders in batches of two: three batches, each with only its own orders ticked.
    ASSERT_EQ(paid.size(), 3u) << imported.GetString();
    CStringArray ids;
    // Splits the comma-separated ids. For "11,12" the first pass adds "11" and moves start to 3;
    // the second finds no comma, takes the end of the text (5) instead, adds "12" and sets start
    // to 6, which ends the loop. An empty text gives no ids.
    for (int start = 0; start < imported.GetLength();) {
        int comma = imported.Find(',', start);
        if (comma < 0) comma = imported.GetLength();
        ids.Add(imported.Mid(start, comma - start));
        start = comma + 1;
    }
    ASSERT_EQ(ids.GetSize(), 5);
    EXPECT_EQ(paid[0], ids[0] + "," + ids[1]);
    EXPECT_EQ(paid[1], ids[2] + "," + ids[3]);
    EXPECT_EQ(paid[2], ids[4]);
    bool told = false;
    for (int i = 0; i < boxes.GetSize(); ++i)
        told = told || boxes[i] == "In addition to the filtered orders all the imported orders have been selected";
    EXPECT_TRUE(told);
    // The markPaid step refers to local variables of this test, so the table is emptied before
    // they go out of scope.
    SetImportProcessingCommands(ImportProcessingCommands());
}

}  // namespace
