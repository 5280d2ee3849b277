// The main window's Archive Now and its automatic archive check in a child
// process offscreen: the ticked orders moved into another site through dialog
// 204, an order the archive refuses kept; the check asked before each batch,
// three batches for five old orders of at most two, the date recorded after
// the last; No, and a full batch that moves nothing, record the date too;
// switch N archives nothing; the same on a site of the MariaDB test server and
// its Galera cluster, with the archive a second database there. 2,500 old
// orders go in three batches of at most 1,000. The queries of a batch run post
// the check too: it does nothing while the batch runs and asks once after a
// run without Q.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ChildRole.h"
#include "DialogPictures.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/SitesResource.h"
#include "sites/ui/MoveOrdersDlg.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class ArchiveCommandsTest : public UiTest {};

// The archive site the parent made, named in a file of the program folder: "Archive" beside a local site, a
// second database of the server beside a server site.
const char kArchiveNameFile[] = "archive site.txt";

CString ArchiveName() { return CString(ReadWholeFile(GetProgramFilePath(kArchiveNameFile)).c_str()); }

CString ArchiveConnect() {
    if (IsMySqlMode()) return MariaDbServer::FromEnvironment().ConnectString(ArchiveName());
    return "ODBC;DSN=" + MakeSiteDsnName(ArchiveName(), "", 30, TRUE, "VN");
}

long CountIn(const CString& connect, const char* where = "") {
    CDatabaseConnection conn(FALSE, connect);
    return conn.QueryLong(CString("SELECT count(*) FROM TOrder") + where);
}

// The current site with the demo orders and an empty archive site beside it, on the engine.
class ArchiveCommandsEnginesTest : public UiTest, public ::testing::WithParamInterface<Engine> {
protected:
    void TearDown() override {
        const MariaDbServer server = MariaDbServer::FromEnvironment();
        for (const CString& schema : {m_schema, m_archive})
            if (!schema.IsEmpty()) server.DropDatabase(schema);
        UiTest::TearDown();
    }
    // False when the engine's server is not running. more writes further rows into the current site.
    bool MakeSites(const std::function<void(CDatabaseConnection&)>& more = nullptr) {
        if (GetParam() == Engine::Sqlite) {
            MakeSiteWithOrders(Home());
            if (more) {
                CDatabaseConnection conn;
                more(conn);
            }
            MakeEmptySite(Home(), "Archive");
            m_site = "Website1";
            WriteWholeFile(Home() + kArchiveNameFile, "Archive");
            return true;
        }
        const MariaDbServer server = MariaDbServer::FromEnvironment();
        if (!server.Available()) return false;
        m_site = m_schema = server.CreateDatabase();
        m_archive = server.CreateDatabase();
        {
            CDatabaseConnection archive(FALSE, server.ConnectString(m_archive));
            EXPECT_TRUE(archive.IsOpen());
            EXPECT_TRUE(CreateSiteSchema(archive));
        }
        MakeServerSiteWithOrders(Home(), server, m_schema, more);
        WriteWholeFile(Home() + kArchiveNameFile, std::string(m_archive.GetString()));
        return true;
    }
    CString m_site, m_schema, m_archive;
};

TEST_P(ArchiveCommandsEnginesTest, TickedOrdersMoveThenOldOnesInBatches) {
    if (!MakeSites()) GTEST_SKIP() << MissingServerText();
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 2);
    reg.WriteBool(REG_PRODUCT_TVLO, "\\" + m_site, "AutoArchiveOn", false);
    CloseRegistryStore();
    HANDLE child = StartChild("ArchiveCommandsTest.ChildArchives", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

// 2,500 orders older than 30 days with "AutoArchiveMax" 1000: the check started by the window's first query
// asks before each of three batches (1,000, 1,000 and 500), each after the refresh of the one before, and
// records the date only after the third.
TEST_P(ArchiveCommandsEnginesTest, OldOrdersGoInBatchesOfTheMaximum) {
    const bool made = MakeSites([](CDatabaseConnection& conn) {
        ASSERT_TRUE(conn.IsOpen());
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2099/01/01 00:00'"));
        ASSERT_TRUE(conn.m_database.BeginTrans());
        for (long seq = 1000; seq < 3500; ++seq) {
            CString sales;
            sales.Format("OLD-%ld", seq);
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sOrderDate, "
                                     "nState) VALUES (?, ?, 1, 1, '2001/01/01 00:00', 0)",
                                     {BoundLong(seq), BoundText(sales)}));
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty, nLineType) "
                                     "VALUES (?, ?, 'MUG-1', 1, 0)",
                                     {BoundLong(seq), BoundLong(seq * 10)}));
        }
        ASSERT_TRUE(conn.m_database.CommitTrans());
    });
    if (!made) GTEST_SKIP() << MissingServerText();
    CRegistryKey reg;
    const CString section = "\\" + m_site;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 1000);
    reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveOn", true);
    reg.WriteString(REG_PRODUCT_TVLO, section, "AutoArchiveTo", CString(ReadWholeFile(Home() + kArchiveNameFile).c_str()));
    reg.WriteInt(REG_PRODUCT_TVLO, section, "AutoArchiveDate", 34);
    reg.WriteInt(REG_PRODUCT_TVLO, section, "AutoArchiveDaysCheck", 7);
    reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveNoAsk", false);
    reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveOverWrite", false);
    CloseRegistryStore();
    HANDLE child =
        StartChild("ArchiveCommandsTest.ChildArchivesInBatches", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 240000), 0u) << "the child's failures are in the output above";
}

TEST_F(ArchiveCommandsTest, ChildArchivesInBatches) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CRegistryKey reg;
    auto lastCheck = [&] {
        return reg.ReadString(REG_PRODUCT_TVLO, "\\" + GetCurrentSiteName(), "CheckLastAutoArchiveDate", "");
    };
    const char* oldOrders = "SELECT count(*) FROM TOrder WHERE sOrderDate < '2002'";
    // What each question finds: the old orders still in the site, and no date recorded yet.
    std::vector<long> oldAtQuestion;
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [&](UINT type) {
        if ((type & 0xF) == MB_OK) return IDOK;
        CDatabaseConnection site;
        oldAtQuestion.push_back(site.QueryLong(oldOrders));
        EXPECT_EQ(lastCheck(), "") << "asked before batch " << oldAtQuestion.size();
        return IDYES;
    });
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* w = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!w || driven) return;
        driven = true;
        for (int i = 0; i < 4000 && lastCheck().IsEmpty(); ++i) PumpMessages(25);
        PumpMessages(100);
        ASSERT_EQ(boxes.GetSize(), 3) << "one question a batch";
        for (const CString& box : boxes) EXPECT_EQ(box, "Do you want to archive orders older than 30 days?");
        EXPECT_EQ(oldAtQuestion, (std::vector<long>{2500, 1500, 500}));
        EXPECT_NE(lastCheck(), "") << "recorded after the third";
        CDatabaseConnection site;
        EXPECT_EQ(site.QueryLong(oldOrders), 0);
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder"), 8) << "the new orders stay";
        EXPECT_EQ(CountIn(ArchiveConnect()), 2500);
        EXPECT_EQ(CountIn(ArchiveConnect(), " WHERE sSalesNum = 'OLD-3499'"), 1);
        EXPECT_FALSE(w->m_bArchiveCheckRunning);
        w->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

TEST_F(ArchiveCommandsTest, ChildArchives) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    const CString archiveSite = ArchiveName();
    CStringArray boxes;
    int answer = IDYES;
    RecordMessageBoxTexts(boxes, [&](UINT type) { return (type & 0xF) == MB_OK ? IDOK : answer; });
    bool driven = false;
    int moveDialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* move = dynamic_cast<CMoveOrdersDlg*>(&dialog)) {
            if (++moveDialogs == 1) PictureAndResize(move, "archive-orders");
            ClickDlgButton(move, IDC_MOVE_SELECTED);
            const int at = move->m_siteList.FindStringExact(-1, archiveSite);
            EXPECT_GE(at, 0) << "the other site is offered";
            SelectListItem(move, IDC_ARCHIVE_SITE_LIST, at);
            ClickDlgButton(move, IDOK);
            return;
        }
        auto* w = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!w || driven) return;
        driven = true;
        const CString siteName = GetCurrentSiteName();
        // Order 4's customer name holds Windows-1252 bytes: SQLite keeps them as they are and the archive
        // refuses the order; the server read them as Latin-1, so the order moves with the others.
        const bool server = IsMySqlMode() != FALSE;
        const CString section = "\\" + siteName;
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

        // Archive Now of the first three listed, the print fields not copied. On SQLite order 4 is refused: it
        // is not copied and stays, and the error is only logged.
        // The engines list the orders in their own order: the three listed orders of lowest number (1, 2, 4).
        std::sort(listed.begin(), listed.end());
        for (int i = 0; i < w->m_lstOrders.GetItemCount(); ++i) {
            const auto* row = reinterpret_cast<const COrderRowData*>(w->m_lstOrders.GetItemData(i));
            w->m_lstOrders.SetCheck(i, row && row->m_nOrderSeq <= listed[2] ? TRUE : FALSE);
        }
        w->UpdateButtonTexts();
        w->RunCommand(32825);
        EXPECT_EQ(moveDialogs, 1);
        ASSERT_EQ(boxes.GetSize(), 2);
        EXPECT_EQ(boxes[0], "Are you sure that you want to move 3 orders?");
        EXPECT_EQ(boxes[1], "Do you want to copy the Printing Fields and Company Information to the Archive Site?");
        const long moved = server ? 3 : 2;
        CStringArray left;
        site.QueryStringList("SELECT sSalesNum FROM TOrder ORDER BY nOrderSeq", left);
        ASSERT_EQ(left.GetSize(), all - moved);
        EXPECT_EQ(left[1], server ? "A-1005" : "A-1004");
        EXPECT_EQ(CountIn(ArchiveConnect()), moved);
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrderLine WHERE nOrderSeq = 4"), server ? 0 : 1)
            << "kept whole, or moved with its line";
        EXPECT_EQ(w->m_strMoveAllOrdersTo, archiveSite);
        EXPECT_TRUE(w->m_bMoveAllOrdersSelection);
        EXPECT_EQ(GetCurrentSiteName(), siteName);
        EXPECT_EQ(w->m_lstOrders.GetItemCount(), kListedDemoOrders - moved) << "the list shows the site again";

        // The check: the orders older than 30 days (five, or on the server four) in batches of 2; order 8 is
        // new.
        site.ExecuteSQL("UPDATE TCustomer SET sName = 'Muller' WHERE nCustSeq = 4");
        site.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2001/01/01 00:00'");
        site.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2099/01/01 00:00' WHERE nOrderSeq = 8");
        w->m_bAutoArchiveOn = true;
        w->m_strAutoArchiveTo = archiveSite;
        w->m_nAutoArchiveDate = 34;
        w->m_nAutoArchiveDaysCheck = 7;
        w->m_bAutoArchiveNoAsk = false;
        w->m_bAutoArchiveOverWrite = false;
        CRegistryKey reg;
        auto lastCheck = [&] { return reg.ReadString(REG_PRODUCT_TVLO, section, "CheckLastAutoArchiveDate", "<none>"); };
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
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder"), all - moved);

        // As after Auto Archive Options: Yes to each batch (2, 2 and 1; on the server 2 and 2, and a check
        // that finds none), then the date.
        reg.WriteString(REG_PRODUCT_TVLO, section, "CheckLastAutoArchiveDate", "");
        answer = IDYES;
        boxes.RemoveAll();
        refreshAndWait();
        EXPECT_EQ(boxes.GetSize(), server ? 2 : 3);
        EXPECT_EQ(site.QueryLong("SELECT count(*) FROM TOrder"), 1);
        EXPECT_EQ(CountIn(ArchiveConnect()), 7);
        EXPECT_NE(lastCheck(), "");
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 0), 2);
        EXPECT_EQ(GetCurrentSiteName(), siteName);
        EXPECT_FALSE(w->m_bArchiveCheckRunning);

        // A full batch that moves nothing (the archive has the order, overwrite off) records the date too, so
        // the question does not come back at every refresh.
        site.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2001/01/01 00:00' WHERE nOrderSeq = 8");
        {
            CDatabaseConnection archive(FALSE, ArchiveConnect());
            archive.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum, nState) VALUES (900, 'A-1008', 0)");
        }
        reg.WriteInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 1);
        reg.WriteString(REG_PRODUCT_TVLO, section, "CheckLastAutoArchiveDate", "");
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

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveCommandsEnginesTest, ALL_ENGINES, EngineName);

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
