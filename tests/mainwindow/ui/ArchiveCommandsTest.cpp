// The main window's Archive Now and its automatic archive check in a child
// process offscreen: the ticked orders moved into another site through dialog
// 204, an order the archive refuses kept; the check asked before each batch,
// three batches for five old orders of at most two, the date recorded after
// the last; No, and a full batch that moves nothing, record the date too;
// switch N archives nothing. The queries of a batch run post the check too: it
// does nothing while the batch runs and asks once after a run without Q.
#include <gtest/gtest.h>

#include <vector>

#include "ChildRole.h"
#include "DialogPictures.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "database/OrderRowData.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/SitesResource.h"
#include "sites/ui/MoveOrdersDlg.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class ArchiveCommandsTest : public UiTest {};

long CountIn(const CString& connect) {
    CDatabaseConnection conn(FALSE, connect);
    return conn.QueryLong("SELECT count(*) FROM TOrder");
}

CString ArchiveConnect() { return "ODBC;DSN=" + MakeSiteDsnName("Archive", "", 30, TRUE, "VN"); }

TEST_F(ArchiveCommandsTest, TickedOrdersMoveThenOldOnesInBatches) {
    MakeSiteWithOrders(Home());
    MakeEmptySite(Home(), "Archive");
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 2);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\Website1", "AutoArchiveOn", false);
    CloseRegistryStore();
    HANDLE child = StartChild("ArchiveCommandsTest.ChildArchives", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

TEST_F(ArchiveCommandsTest, ChildArchives) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    int answer = IDYES;
    RecordMessageBoxTexts(boxes, [&](UINT type) { return (type & 0xF) == MB_OK ? IDOK : answer; });
    bool driven = false;
    int moveDialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* move = dynamic_cast<CMoveOrdersDlg*>(&dialog)) {
            if (++moveDialogs == 1) PictureAndResize(move, "archive-orders");
            ClickDlgButton(move, IDC_MOVE_SELECTED);
            const int at = move->m_siteList.FindStringExact(-1, "Archive");
            EXPECT_GE(at, 0) << "the other site is offered";
            SelectListItem(move, IDC_ARCHIVE_SITE_LIST, at);
            ClickDlgButton(move, IDOK);
            return;
        }
        auto* w = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!w || driven) return;
        driven = true;
        CDatabaseConnection site;
        const long all = site.QueryLong("SELECT count(*) FROM TOrder");
        ASSERT_EQ(all, 8);
        std::vector<long> listed;
        for (int i = 0; i < w->m_lstOrders.GetItemCount(); ++i)
            if (const auto* row = reinterpret_cast<const COrderRowData*>(w->m_lstOrders.GetItemData(i)))
                listed.push_back(row->m_nOrderSeq);
        ASSERT_GE(listed.size(), 3u);

        // Switch N: neither the command nor the check does anything.
        RunOptions.bArchiveAllowed = false;
        w->m_bAutoArchiveOn = true;
        w->RunCommand(32825);
        w->RunCommand(1721);
        PumpMessages(50);
        EXPECT_EQ(moveDialogs, 0);
        EXPECT_EQ(boxes.GetSize(), 0);
        RunOptions.bArchiveAllowed = true;
        w->m_bAutoArchiveOn = false;

        // Archive Now of the first three listed, the print fields not copied. Order 4's customer name holds
        // Windows-1252 bytes, which the archive refuses: that order is not copied and stays, and the error is
        // only logged.
        for (int i = 0; i < w->m_lstOrders.GetItemCount(); ++i) w->m_lstOrders.SetCheck(i, i < 3 ? TRUE : FALSE);
        w->UpdateButtonTexts();
        w->RunCommand(32825);
        EXPECT_EQ(moveDialogs, 1);
        ASSERT_EQ(boxes.GetSize(), 2);
        EXPECT_EQ(boxes[0], "Are you sure that you want to move 3 orders?");
        EXPECT_EQ(boxes[1], "Do you want to copy the Printing Fields and Company Information to the Archive Site?");
        CStringArray left;
        site.QueryStringList("SELECT sSalesNum FROM TOrder ORDER BY nOrderSeq", left);
        ASSERT_EQ(left.GetSize(), all - 2);
        EXPECT_EQ(left[1], "A-1004");
        EXPECT_EQ(CountIn(ArchiveConnect()), 2);
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrderLine WHERE nOrderSeq = 4"), 1) << "kept whole";
        EXPECT_EQ(w->m_strMoveAllOrdersTo, "Archive");
        EXPECT_TRUE(w->m_bMoveAllOrdersSelection);
        EXPECT_EQ(GetCurrentSiteName(), "Website1");
        EXPECT_EQ(w->m_lstOrders.GetItemCount(), kListedDemoOrders - 2) << "the list shows the site again";

        // The check: the five orders older than 30 days, in batches of 2; order 8 is new.
        site.ExecuteSQL("UPDATE TCustomer SET sName = 'Muller' WHERE nCustSeq = 4");
        site.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2001/01/01 00:00'");
        site.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2099/01/01 00:00' WHERE nOrderSeq = 8");
        w->m_bAutoArchiveOn = true;
        w->m_strAutoArchiveTo = "Archive";
        w->m_nAutoArchiveDate = 34;
        w->m_nAutoArchiveDaysCheck = 7;
        w->m_bAutoArchiveNoAsk = false;
        w->m_bAutoArchiveOverWrite = false;
        CRegistryKey reg;
        auto lastCheck = [&] {
            return reg.ReadString(REG_PRODUCT_TVLO, "\\Website1", "CheckLastAutoArchiveDate", "<none>");
        };
        auto refreshAndWait = [&] {
            w->QueryOrderList();
            // The posted checks and the refreshes of their moves.
            for (int i = 0; i < 40; ++i) PumpMessages(25);
        };
        // No records the date and moves nothing; the next refresh does not ask again.
        answer = IDNO;
        boxes.RemoveAll();
        refreshAndWait();
        ASSERT_EQ(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Do you want to archive orders older than 30 days?");
        EXPECT_NE(lastCheck(), "<none>");
        refreshAndWait();
        EXPECT_EQ(boxes.GetSize(), 1) << "not due again for 7 days";
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder"), all - 2);

        // As after Auto Archive Options: Yes to each of three batches (2, 2 and 1), then the date.
        reg.WriteString(REG_PRODUCT_TVLO, "\\Website1", "CheckLastAutoArchiveDate", "");
        answer = IDYES;
        boxes.RemoveAll();
        refreshAndWait();
        EXPECT_EQ(boxes.GetSize(), 3);
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder"), 1);
        EXPECT_EQ(CountIn(ArchiveConnect()), 7);
        EXPECT_NE(lastCheck(), "");
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 0), 2);
        EXPECT_EQ(GetCurrentSiteName(), "Website1");
        EXPECT_FALSE(w->m_bArchiveCheckRunning);

        // A full batch that moves nothing (the archive has the order, overwrite off) records the date too, so
        // the question does not come back at every refresh.
        site.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2001/01/01 00:00' WHERE nOrderSeq = 8");
        {
            CDatabaseConnection archive(FALSE, ArchiveConnect());
            archive.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum, nState) VALUES (900, 'A-1008', 0)");
        }
        reg.WriteInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 1);
        reg.WriteString(REG_PRODUCT_TVLO, "\\Website1", "CheckLastAutoArchiveDate", "");
        boxes.RemoveAll();
        refreshAndWait();
        EXPECT_EQ(boxes.GetSize(), 1);
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder"), 1) << "skipped, so kept";
        EXPECT_NE(lastCheck(), "");
        refreshAndWait();
        EXPECT_EQ(boxes.GetSize(), 1) << "not asked again";
        w->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

TEST_F(ArchiveCommandsTest, BatchRunWithoutQuitChecksOnceItEnds) {
    MakeSiteWithOrders(Home());
    MakeEmptySite(Home(), "Archive");
    {
        CDatabaseConnection site;
        site.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2001/01/01 00:00'");
    }
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL0",
                    "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 0");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName0", "Open");
    reg.WriteBool(REG_PRODUCT_TVLO, "\\Website1", "AutoArchiveOn", true);
    reg.WriteString(REG_PRODUCT_TVLO, "\\Website1", "AutoArchiveTo", "Archive");
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Website1", "AutoArchiveDate", 34);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Website1", "AutoArchiveDaysCheck", 7);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\Website1", "AutoArchiveNoAsk", false);
    CloseRegistryStore();
    HANDLE child = StartChild("ArchiveCommandsTest.ChildBatchRunChecks", "batch", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(ArchiveCommandsTest, ChildBatchRunChecks) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [&](UINT type) { return (type & 0xF) == MB_OK ? IDOK : IDNO; });
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* w = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!w || driven) return;
        driven = true;
        EXPECT_FALSE(RunOptions.bBatch) << "the run without Q ended";
        CDatabaseConnection site;
        const long all = site.QueryLong("SELECT count(*) FROM TOrder");
        CRegistryKey reg;
        auto lastCheck = [&] {
            return reg.ReadString(REG_PRODUCT_TVLO, "\\Website1", "CheckLastAutoArchiveDate", "<none>");
        };
        // The checks the batch's queries posted: the first asks, No records the date, the rest are not due.
        for (int i = 0; i < 20; ++i) PumpMessages(25);
        ASSERT_EQ(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Do you want to archive orders older than 30 days?");
        EXPECT_NE(lastCheck(), "<none>");
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder"), all);

        // In batch mode neither the dispatcher's command nor a query's posted check does anything.
        reg.WriteString(REG_PRODUCT_TVLO, "\\Website1", "CheckLastAutoArchiveDate", "");
        RunOptions.bBatch = true;
        w->RunCommand(1721);
        w->QueryOrderList();
        for (int i = 0; i < 20; ++i) PumpMessages(25);
        RunOptions.bBatch = false;
        EXPECT_EQ(boxes.GetSize(), 1);
        EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\Website1", "CheckLastAutoArchiveDate", ""), "") << "not run";
        EXPECT_FALSE(w->m_bArchiveCheckRunning);
        w->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    for (const char* a : {"QW_TVLO", "-B", "-F", "Open"}) args.Add(a);
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
