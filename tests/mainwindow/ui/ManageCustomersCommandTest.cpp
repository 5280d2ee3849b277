// The main window's "&Manage..." commands of customers and suppliers, in a
// child process on a site with orders: each opens the customer and supplier
// manager over its own kind of row.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/CustomerManager.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The work is split between two tests: the parent prepares the database and judges the child by
// its exit code alone, while the child runs the real application start. Everything in the child
// happens inside the modal dialog hook. The main window's call chooses both commands, and each
// manager that opens during them re-enters the hook, notes its caption and row count and closes
// itself with OK. The notes are compared only after the main window has closed.
class ManageCustomersCommandTest : public UiTest {};

TEST_F(ManageCustomersCommandTest, ManageOpensTheManagerForEachKind) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        // Every existing row becomes type 0, so the single type 2 row inserted next is the only
        // supplier; the child's counts of 8 and 1 rest on this split.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TCustomer SET nType = 0, nState = 0, sBuyerID = sName"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, nType, nState) VALUES "
                            "(20, 'S-1', 'Supplies', 2, 0)"));
    }
    CloseRegistryStore();
    HANDLE child = StartChild("ManageCustomersCommandTest.ChildManages", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(ManageCustomersCommandTest, ChildManages) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    std::vector<CString> shown;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* manager = dynamic_cast<CCustomerManager*>(&dialog)) {
            CString seen;
            seen.Format("%s %d", manager->GetWindowTextString().GetString(), manager->m_list.GetItemCount());
            shown.push_back(seen);
            ClickDlgButton(manager, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32862));
        PumpMessages(50);
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32863));
        PumpMessages(50);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // The order matters too: 32862 is chosen first and must give the customers, 32863 the
    // suppliers.
    EXPECT_EQ(shown, (std::vector<CString>{"Customers 8", "Suppliers 1"}));
    // Only the manager's purge hint, once per opening.
    for (int i = 0; i < boxes.GetSize(); ++i) EXPECT_NE(boxes[i].Find("you will have to purge them"), -1) << boxes[i];
    // Turns a failed expectation into the non-zero exit code that the parent checks for.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
