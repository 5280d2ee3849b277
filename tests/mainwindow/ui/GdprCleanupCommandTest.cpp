// The GDPR clean-up through the main window in a child process offscreen, as a
// new user would: one day set on the options sheet's "GDPR (PII)" page, the
// warning at the tenth tick with nothing removed, the removal at the
// "PIIInterval" tick (an order dispatched yesterday keeps its data), the
// export file beside it, and no further run in the same start.
#include <gtest/gtest.h>

#include <ctime>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "commands/ui/GdprOptionsPage.h"
#include "core/ImportTypes.h"
#include "core/MainWindowGlobals.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/OrderChangeNotices.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "platform/File.h"
#include "platform/odbc/Recordset.h"
#include "tests/support/TestSupport.h"
#include "platform/Registry.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/GdprResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using GdprCleanupCommandTest = UiTest;

// Takes 24 hours off the present time and replaces the clock time with noon, so the calendar day
// is the day before but the age varies: a run at 09:30 gives a time 21.5 hours ago, a run at 18:00
// one 30 hours ago.
CString Yesterday() {
    const time_t t = time(nullptr) - 24 * 3600;
    struct tm local {};
    localtime_r(&t, &local);
    char text[32];
    strftime(text, sizeof text, "%Y/%m/%d 12:00", &local);
    return text;
}

// Joins the first column of every row, each value followed by ";", so rows 1, 2 and 3 come back as
// "1;2;3;" and a blank name still leaves its ";". A query without rows gives an empty text, which
// differs from the "<failed>" of a query that did not open.
CString Column(const char* sql) {
    CDatabaseConnection conn;
    CString all;
    CRecordset rs(&conn.m_database);
    if (!rs.Open(CRecordset::forwardOnly, sql)) return "<failed>";
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString v;
        rs.GetFieldValue(static_cast<short>(0), v);
        all += v + ";";
    }
    return all;
}

// The parent's half: it prepares orders and settings, lets the child run the window, and judges
// the result by what is left in the database.
TEST_F(GdprCleanupCommandTest, TheWindowWarnsFirstAndRemovesAtTheInterval) {
    MakeSiteWithOrders(Home());
    {
        // The block ends this connection's life before the child opens the same site.
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        const CString amazon = ReadImportTypes(3);
        ASSERT_FALSE(amazon.IsEmpty());
        // Every order starts as undispatched, still holding its data and from the same source, so
        // the two updates below alone decide which ones are due.
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrder SET bPII = -1, sDispatchDate = '', sSalesSource = ?",
                                 {BoundText(amazon)}));
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrder SET sDispatchDate = '2020/01/01 10:00' WHERE nOrderSeq IN (1, 2, 3)",
                                 {}));
        // Order 5 is the near miss: dispatched, but too recently for the one day the child sets.
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrder SET sDispatchDate = ? WHERE nOrderSeq = 5",
                                 {BoundText(Yesterday())}));
    }
    // With 12 the warning is expected at tick 10 and the removal at tick 12, so the child needs
    // few ticks.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "PIIInterval", 12);
    CloseRegistryStore();
    HANDLE child = StartChild("GdprCleanupCommandTest.ChildRunsTheTicks", "gdpr", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_EQ(Column("SELECT nOrderSeq FROM TOrder WHERE bPII = 0 ORDER BY nOrderSeq"), "1;2;3;");
    // Customers 1 to 3 have blank names and give ";;;". Customer 5 keeps a name that looks like
    // SQL, and the last ";" is the one Column adds.
    EXPECT_EQ(Column("SELECT sName FROM TCustomer WHERE nCustSeq IN (1, 2, 3, 5) ORDER BY nCustSeq"),
              ";;;<!>DELETE FROM TOrder;");
}

// The first lambda drives the window and the second answers each dialog a command or tick opens;
// they share the two counters by reference.
TEST_F(GdprCleanupCommandTest, ChildRunsTheTicks) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int warnings = 0, sheets = 0;
    // SendMessage returns after the timer handler has run; the wait and the pumping then let
    // follow-up work finish, so the checks after a tick see its whole effect.
    auto tick = [](CPellorisDlg& w) {
        w.SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
        WaitForOrderChangeWatchers();
        PumpMessages(5);
    };
    RunMainWindow(
        [&](CPellorisDlg& w) {
            // The window's own timer has to stop and the count start afresh, or a real tick in
            // between would move the warning away from the test's tenth.
            w.KillTimer(w.m_nTimerId);
            w.m_gdprCleanup.Restart();
            EXPECT_EQ(g_nPIIInterval, 12);
            // The options sheet is filled in and closed by the second lambda while this call runs,
            // so the sheet count and the stored day can be checked right after it.
            w.RunCommand(32794);
            ASSERT_EQ(sheets, 1);
            EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\GDPR", "GDPRDays", 0), 1);
            for (int i = 1; i <= 9; ++i) tick(w);
            EXPECT_EQ(warnings, 0);
            tick(w);
            EXPECT_EQ(warnings, 1);
            EXPECT_EQ(Column("SELECT COUNT(*) FROM TOrder WHERE bPII = 0"), "0;") << "nothing removed at the warning";
            // Ticks 11 and 12; the second reaches the interval and removes the data of orders 1, 2
            // and 3.
            tick(w);
            tick(w);
            EXPECT_EQ(w.m_gdprCleanup.LastRun().orders, 3);
            ASSERT_EQ(w.m_gdprCleanup.LastRun().files.GetSize(), 1);
            const CString file = w.m_gdprCleanup.LastRun().files[0];
            // "pii out/" has 8 characters, so this compares the home folder and the export folder
            // and leaves the file name open.
            EXPECT_EQ(file.Left(home.GetLength() + 8), home + "pii out/");
            const std::string text = ReadWholeFile(file);
            EXPECT_EQ(text.substr(0, 10), "Order ID,T");
            EXPECT_NE(text.find("\"Zo"), std::string::npos) << "order 3's customer exported";
            EXPECT_EQ(text.find("O'Brien"), std::string::npos) << "order 6 was never dispatched";
            // Twelve more ticks make 24, a second full interval, in which neither a warning nor a
            // removal may follow.
            for (int i = 0; i < 12; ++i) tick(w);
            EXPECT_EQ(warnings, 1) << "once per start";
            EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
        },
        [&](CDialog& dialog) {
            if (auto* warning = dynamic_cast<CGDPRManagementDlg*>(&dialog)) {
                ++warnings;
                EXPECT_EQ(warning->GetDlgItemTextString(IDC_GM_COUNT),
                          "Tarvello Order Processing will shortly remove the contact details for 3 orders");
                SaveWindowImage(warning, CString(TVLO_TEST_OUTPUT_DIR) + "/gdpr-warning-window.png");
                ClickDlgButton(warning, IDOK);
                return;
            }
            auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
            if (!sheet) return;
            ++sheets;
            CGRPROptions* page = nullptr;
            // The page is found by its type, not its position, and the search stops at the first
            // match.
            for (int i = 0; i < sheet->GetPageCount() && !page; ++i) page = dynamic_cast<CGRPROptions*>(sheet->GetPage(i));
            ASSERT_TRUE(page);
            // An MFC property sheet creates a page's controls when the page is first shown, so it
            // is activated before anything is typed.
            sheet->SetActivePage(page);
            TypeDlgItemText(page, IDC_GDPR_DAYS, "1");
            TypeDlgItemText(page, IDC_GDPR_EXPORT_FOLDER, home + "pii out");
            ClickDlgButton(sheet, IDOK);
        });
}

}  // namespace
