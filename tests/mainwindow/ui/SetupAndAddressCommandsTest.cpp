// The main window's "&Format Addresses" (1012) and "Quick Setup &Wizard" (32821) in a child
// process on a site with orders, and the selection check that refuses more than 10000 ticked orders.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/AssistantMessage.h"
#include "database/BoundQuery.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "mainwindow/ui/Wizard97Sheet.h"
#include "platform/PrintDlg.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "resources/tvlo/SetupWizardResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The first test sets up a site and its settings, runs the second test by name in a child process
// and judges it by exit code, then reads what the child left in the registry store. The child does
// its work inside the modal dialog hook: the main window's branch drives the commands, and a
// wizard opened from there comes back into the same hook one level deeper. Counters and recorded
// boxes are locals captured by reference, so both levels share them. Formatting comes first and
// the oversized selection last, because the box list is never cleared and its final count covers
// the whole session.
class SetupAndAddressCommandsTest : public UiTest {};

CString Address2(long customer) {
    CDatabaseConnection db;
    CString value;
    // On a failed query the failure is recorded and the value stays empty, so the caller's
    // comparison fails as well.
    EXPECT_TRUE(QueryBound(db, "SELECT sAddress2 FROM TCustomer WHERE nCustSeq = ?", {BoundLong(customer)}, value));
    return value;
}

TEST_F(SetupAndAddressCommandsTest, TickedAddressesAreFormattedTheWizardHandsBackTheBackupValuesAndTooManyAreRefused) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection db;
        // Both customers start with the same lower-case text. Only customer 1's order gets ticked,
        // so customer 6 shows that unticked orders are left alone.
        ASSERT_TRUE(ExecuteBound(db, "UPDATE TCustomer SET sAddress2 = 'high street' WHERE nCustSeq IN (1, 6)", {}));
    }
    // The 9 differs from the 21 typed later, so reading 21 at the end can only come from the
    // wizard's page.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "DBMainDays", 9);
    CloseRegistryStore();
    HANDLE child =
        StartChild("SetupAndAddressCommandsTest.ChildRunsTheCommands", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CloseRegistryStore();
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "DBMainDays", -1), 21)
        << "the wizard's backup values, saved with the window's settings";
    // The default of -1 comes back because nothing was stored: the messages box was clicked, but
    // the wizard was then cancelled.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, AssistantMessageSection(), "FutureMessages", -1), -1);
}

TEST_F(SetupAndAddressCommandsTest, ChildRunsTheCommands) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDOK; });
    int printDialogs = 0;
    // Returning FALSE acts as a cancelled print dialog, and the count shows whether one was asked
    // for at all.
    SetPrintDlgBackend([&](PRINTDLG*) {
        ++printDialogs;
        return FALSE;
    });
    bool driven = false;
    int wizards = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<CWizard97Sheet*>(&dialog)) {
            ++wizards;
            EXPECT_EQ(sheet->m_backup.m_nDays, 9) << "the window's values go in";
            // Six presses at most, so a wizard that refuses to move on ends in the check below and
            // not in an endless loop.
            for (int i = 0; i < 6 && sheet->GetActivePage() != &sheet->m_backup; ++i)
                ClickDlgButton(&dialog, ID_WIZNEXT);
            ASSERT_EQ(sheet->GetActivePage(), &sheet->m_backup);
            TypeDlgItemText(&sheet->m_backup, IDC_BO_DAYS, "21");
            ClickDlgButton(&dialog, ID_WIZNEXT);
            ASSERT_EQ(sheet->GetActivePage(), &sheet->m_completion);
            ClickDlgButton(&sheet->m_completion, IDC_WIZ_SHOW_MESSAGES);
            // Cancel on the last page: the backup page's values still go back, the messages switch stays.
            ClickDlgButton(&dialog, IDCANCEL);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // The hook also sees other dialogs, and the flag keeps the walk from starting twice.
        if (!window || driven) return;
        driven = true;
        PumpMessages(50);
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemText(i, 0) == "A-1001") list.SetCheck(i);
        ClickDlgButton(window, IDC_FORMAT_ADDRESSES);
        PumpMessages(50);
        EXPECT_EQ(Address2(1), "High Street");
        EXPECT_EQ(Address2(6), "high street");
        // The streamed text is evaluated only when the check fails, so boxes[0] is not read from
        // an empty array.
        EXPECT_TRUE(boxes.IsEmpty()) << boxes[0];

        {
            CDatabaseConnection db;
            EXPECT_TRUE(ExecuteBound(db, "DELETE FROM TText", {}));
        }
        // The wizard's dialog is handled by the branch above while this command runs, so its count
        // and the window's new value can be checked next.
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32821));
        PumpMessages(50);
        EXPECT_EQ(wizards, 1);
        EXPECT_EQ(window->m_nDBMainDays, 21);
        {
            // The option pages reloaded from the site afterwards: an empty print field table gets its standard rows.
            CDatabaseConnection db;
            EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TText", {}), 17);
        }

        // 10001 ticked rows: Print Order View and Format Addresses say so and do nothing.
        window->m_bTicking = true;
        // One row past the limit of 10000. Each tick goes to the index InsertItem returned for the
        // new row.
        for (int n = 0; n < 10001; ++n) list.SetCheck(list.InsertItem(list.GetItemCount(), "X"));
        window->m_bTicking = false;
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32787));
        ClickDlgButton(window, IDC_FORMAT_ADDRESSES);
        PumpMessages(50);
        const char* tooMany = "You have too many orders selected. The maximum that can be processed at once is 10000";
        // One box for each of the two refused commands. As the list was never emptied, this also
        // shows that the wizard put up none.
        EXPECT_EQ(boxes.GetSize(), 2);
        for (int i = 0; i < boxes.GetSize(); ++i) EXPECT_EQ(boxes[i], tooMany);
        EXPECT_EQ(printDialogs, 0) << "nothing printed";
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // The window's whole session runs inside InitInstance, so the flag set by the hook is
    // meaningful only after it returns.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // Ends the process at once with a code the parent's check for 0 rejects, without running
    // destructors or exit handlers.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
