// "Close and Process Orders" in the main window with nothing installed in the
// command table but the window's own status commands: the imported orders are
// coloured (the colour id of the settings written as its value) and shipped.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "NativeOrderFixtures.h"
#include "StoredImportType.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderStatements.h"
#include "import/AfterImportProcessing.h"
#include "import/ImportOrders.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The parent test prepares the site, a colour, a file of three orders and the settings, then
// leaves the run to the test Child in another process. The child imports the file through the
// dialog hook, changes the payment status of two orders while the import dialog is still open, and
// lets the processing start. The outcome is read from the database after the window has closed,
// counting among the imported orders alone.
class ImportStatusStepsTest : public UiTest {};

TEST_F(ImportStatusStepsTest, TheWindowColoursAndShipsTheImportedOrders) {
    MakeSiteWithOrders(Home());
    {
        // The block ends the connection before the child opens the same site's database.
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        // Deleting first makes the insert work whether or not the site already has a colour with
        // this id, and fixes the value the child looks for.
        conn.ExecuteSQL("DELETE FROM TColour WHERE nColourSeq = 3");
        conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (3, 65535, 'Yellow')");
    }
    const CString path = Home() + "Shop Orders/new orders.csv";
    ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 1).Write(path, FixtureEncoding::Utf8));
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingSelect", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingShip", true);
    // The setting holds the colour's id, 3, whereas the child expects 65535, the nRGB value of
    // that row, in the orders. A step that wrote the id itself would fail the test.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingUnpaidColour", 3);
    StoreNativeImportType(path);
    CloseRegistryStore();
    HANDLE child = StartChild("ImportStatusStepsTest.Child", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(ImportStatusStepsTest, Child) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    // An empty table is put in place, so that the steps have to come from the main window itself.
    SetImportProcessingCommands(ImportProcessingCommands());
    CString imported;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            import->m_import.m_dwWaitAfterFile = 0;
            SelectListItem(import, IDC_IO_TYPE_LIST, 0);
            ClickDlgButton(import, IDC_IO_IMPORT);
            imported = import->m_import.m_strRunOrders;
            // The orders of the file came in paid: two of them are left unpaid, for the colour.
            CDatabaseConnection conn;
            // Cuts the list at its last comma: "7,8,9" becomes "7,8", which leaves the third order
            // paid as the one that must stay uncoloured.
            const CString first = imported.Left(imported.ReverseFind(','));
            conn.ExecuteSQL(WithIdList("UPDATE TOrder SET nPaymentStatus = 6 WHERE nOrderSeq IN (%s)", first));
            // The click comes after the update, because the processing it starts has to find the
            // two orders unpaid.
            ClickDlgButton(import, IDC_IO_CLOSE_PROCESS);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        window->RunCommand(32782);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    ASSERT_TRUE(driven);
    // An empty list would leave the IN condition below without ids, and the counts would say
    // nothing about the steps.
    ASSERT_FALSE(imported.IsEmpty());
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    // Puts the imported ids into the query and adds the condition, as in "nOrderSeq IN (7,8,9) AND
    // nShippedStatus = 1". The orders the site had before the import therefore do not disturb the
    // counts.
    auto count = [&](const char* condition) {
        return QueryBoundLong(
            conn, WithIdList(CString("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq IN (%s) AND ") + condition, imported),
            {});
    };
    // Shipping does not depend on payment: the paid order and the two unpaid ones are shipped
    // alike.
    EXPECT_EQ(count("nShippedStatus = 1"), 3);
    EXPECT_EQ(count("nPaymentStatus <> 10 AND nColourSeq = 65535"), 2);
    // Together with the line above this shows that the colour went to the two unpaid orders and
    // not to the paid one.
    EXPECT_EQ(count("nPaymentStatus = 10 AND nColourSeq = 65535"), 0);
    // Find gives -1 when the text is absent, so a message box that calls something not available
    // fails the test and is printed.
    for (int i = 0; i < boxes.GetSize(); ++i) EXPECT_EQ(boxes[i].Find("not available"), -1) << boxes[i].GetString();
}

}  // namespace
