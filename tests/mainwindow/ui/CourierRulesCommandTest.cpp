// "&Run Rules to Update Order Courier" (32903) from the main window as a new
// user takes it, in a child process on the demo site: ticked orders get the
// courier and service of the first rule that holds, the others stay, and the
// results window lists what was set.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierFramework.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Two processes share the work. The parent test writes the rules file into the site, starts the
// child and, once that has ended, reads the orders back from the database. The child runs the real
// application object, and its modal dialog hook does all the driving: called for the main window
// it ticks rows and sends the command, and called again, nested, for the results window it copies
// the lines and closes it. The child checks what the user sees, the parent what was stored.
class CourierRulesCommandTest : public UiTest {};

constexpr UINT kRunCourierRules = 32903;

// Looks for the sales number in the first four columns of each row, so the test does not depend on
// which of them shows it. Gives the first matching row, or -1 when no row has it.
int RowOfOrder(CListCtrl& list, const char* salesNumber) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        for (int c = 0; c < 4; ++c)
            if (list.GetItemText(i, c) == salesNumber) return i;
    return -1;
}

CString Column(CDatabaseConnection& conn, long order, const char* column) {
    CString sql, value;
    // A column name cannot be a bound parameter, so it is formatted into the statement and must be
    // a literal from this test; the order number is bound.
    sql.Format("SELECT %s FROM TOrder WHERE nOrderSeq = ?", column);
    QueryBound(conn, sql, {BoundLong(order)}, value);
    return value;
}

TEST_F(CourierRulesCommandTest, TickedOrdersGetTheCourierOfTheirRule) {
    MakeSiteWithOrders(Home());
    // The shipped courier list and rule fields; two rules of the user's (grand total is field 20).
    WriteWholeFile(GetProgramFilePath("QW_CourierRules.ini"),
                   "[Rule1]\r\nID=1\r\nName=Big orders\r\nCourier=1\r\nService=1\r\nAndOr=AND\r\nField1=20\r\n"
                   "Test1=Greater than\r\nValue1=100\r\n[Rule2]\r\nID=2\r\nName=Everything else\r\nCourier=3\r\n"
                   "Service=30\r\n");
    // The registry store is closed here before the child starts on the same home folder.
    CloseRegistryStore();
    HANDLE child = StartChild("CourierRulesCommandTest.ChildRunsTheRules", "rules", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    // Order 2 gets 1/1 although the second rule has no condition and would take it too: the first
    // rule that holds wins. Orders 1, 6 and 4 fall through to the second rule. A null courier
    // marks the order the child never ticks, which must stay without a courier name.
    struct Row {
        long order;
        const char *courier, *service, *name, *serviceName;
    } rows[] = {
        {2, "1", "1", "Royal Mail", "Tracked 24"},
        {1, "3", "30", "Yodel", "Next Day"},
        {6, "3", "30", "Yodel", "Next Day"},
        {4, "3", "30", "Yodel", "Next Day"},
        {5, nullptr, nullptr, "", ""},
    };
    for (const Row& r : rows) {
        if (!r.courier) {
            EXPECT_EQ(Column(conn, r.order, "sCourierAct"), "") << r.order;
            continue;
        }
        EXPECT_EQ(Column(conn, r.order, "nCourier"), r.courier) << r.order;
        EXPECT_EQ(Column(conn, r.order, "nService"), r.service) << r.order;
        EXPECT_EQ(Column(conn, r.order, "sCourierAct"), r.name) << r.order;
        EXPECT_EQ(Column(conn, r.order, "sTrackingInfoAct"), r.serviceName) << r.order;
    }
    EXPECT_GE(Column(conn, 2, "mNotes").Find("Courier set to:Royal Mail : Service set to Tracked 24"), 0);
}

TEST_F(CourierRulesCommandTest, ChildRunsTheRules) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    InstallCourierFunctions();
    bool driven = false;
    CString resultsCaption;
    CStringArray resultLines, boxes;
    // The low four bits of the type are the button set; the rest are icon and default button
    // flags. A question of 0x23 gives 0x23 & 0xF = 3, MB_YESNOCANCEL, and is answered Yes; any
    // other box gets OK.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* results = dynamic_cast<CResultsDlg*>(&dialog)) {
            resultsCaption = results->GetWindowTextString();
            if (results->m_pLines) resultLines.Copy(*results->m_pLines);
            ClickDlgButton(results, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        // Set before the first command, so that the steps run once even if the hook is called for
        // the window again.
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        for (const char* order : {"A-1001", "A-1002", "A-1006"}) {
            const int row = RowOfOrder(list, order);
            // A failed ASSERT leaves only this lambda, not the test; the failure reaches the
            // parent through the exit code at the end.
            ASSERT_GE(row, 0) << order;
            list.SetCheck(row, TRUE);
        }
        EXPECT_TRUE(window->RunCommand(kRunCourierRules));
        PumpMessages(50);
        ASSERT_FALSE(boxes.IsEmpty());
        EXPECT_EQ(boxes[0], "Do you want to update order couriers using the courier rules?");
        EXPECT_EQ(resultsCaption, "Update order couriers results");
        CString all;
        for (int i = 0; i < resultLines.GetSize(); ++i) all += resultLines[i] + "\n";
        EXPECT_GE(all.Find("Courier set to:Royal Mail : Service set to Tracked 24[A-1002]"), 0) << all.GetString();
        EXPECT_GE(all.Find("Courier set to:Yodel : Service set to Next Day[A-1006]"), 0) << all.GetString();
        EXPECT_GE(all.Find("Completed Setting Order Couriers"), 0) << all.GetString();
        // The ticked rows stay ticked after the list is read again.
        EXPECT_TRUE(list.GetCheck(RowOfOrder(list, "A-1002")));
        // Without the question: one more order, the rules at once.
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ConfirmAllCourierActions", false);
        // The three rows of the first run are still ticked. Left so, they would go through the
        // rules again and A-1002 would turn up in the second results.
        window->UntickAllOrders();
        list.SetCheck(RowOfOrder(list, "A-1004"), TRUE);
        boxes.RemoveAll();
        resultLines.RemoveAll();
        EXPECT_TRUE(window->RunCommand(kRunCourierRules));
        PumpMessages(50);
        EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
        all.Empty();
        for (int i = 0; i < resultLines.GetSize(); ++i) all += resultLines[i] + "\n";
        EXPECT_GE(all.Find("Courier set to:Yodel : Service set to Next Day[A-1004]"), 0) << all.GetString();
        // Find gives -1 for text that is absent, so below 0 means A-1002 was not handled this
        // time.
        EXPECT_LT(all.Find("[A-1002]"), 0) << all.GetString();
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    // Without this check a main window that never opened would leave every step above unrun and
    // the test passing.
    EXPECT_TRUE(driven);
    // Ends the process at once with a code other than 0, which the parent's check of FinishChild
    // reports.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
