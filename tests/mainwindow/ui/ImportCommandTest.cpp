// The main window's "&Import Orders" command in a child process offscreen: the
// Import Orders dialog opens over the current site, imports a native file of
// the stored import type, and the order list shows the new orders afterwards.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "NativeOrderFixtures.h"
#include "StoredImportType.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/ImportOrders.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The two tests are a pair: the first lays out the site, the order file and the registry settings,
// then starts the second by name in a child process and judges it by its exit code. In the child,
// one modal dialog hook does all the driving. It runs first for the main window and then, nested
// inside that call, for the import dialog that the window's command opens. The flag imported
// carries the inner call's result to the outer one.
class ImportCommandTest : public UiTest {};

// The result text "3 Orders Imported" in the hook spells this number out, so the two must change
// together.
const int kFixtureOrders = 3;

TEST_F(ImportCommandTest, ImportOrdersOpensTheDialogAndTheListShowsTheNewOrders) {
    MakeSiteWithOrders(Home());
    const CString path = Home() + "Shop Orders/new orders.csv";
    ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
    ASSERT_TRUE(CNativeOrderFixture::Generate(kFixtureOrders, 2).Write(path, FixtureEncoding::Utf8));
    CRegistryKey reg;
    // With no status filter, the list can grow by the same three rows as the TOrder table.
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    StoreNativeImportType(path);
    CloseRegistryStore();
    HANDLE child = StartChild("ImportCommandTest.ChildImports", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(ImportCommandTest, ChildImports) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false, imported = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            import->m_import.m_dwWaitAfterFile = 0;
            SelectListItem(import, IDC_IO_TYPE_LIST, 0);
            ClickDlgButton(import, IDC_IO_IMPORT);
            imported = import->GetDlgItemTextString(IDC_IO_RESULT) == "3 Orders Imported";
            EXPECT_TRUE(imported) << import->m_strLastRunText.GetString();
            ClickDlgButton(import, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // Only the main window's first pass is driven; other dialogs fall through here.
        if (!window || driven) return;
        driven = true;
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        CDatabaseConnection db;
        const long before = QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {});
        // The import dialog opens and closes within this call, so imported is already set on the
        // next line.
        window->RunCommand(32782);
        EXPECT_TRUE(imported);
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), before + kFixtureOrders);
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders + kFixtureOrders) << "the list is read again";
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    // Had the hook never met the main window, none of its checks would have run.
    EXPECT_TRUE(driven);
}

}  // namespace
