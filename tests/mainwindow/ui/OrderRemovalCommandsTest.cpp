// The main window's Delete Orders, Purge Deleted Orders, Hold and Cancel in a
// child process offscreen: the ticked orders asked about and deleted, purged on
// Yes only, deleted and purged at once with the automatic purge on; the selected
// rows held and cancelled, each keeping the other bit; a batch hold from a file.
// The same on a site of the MariaDB test server.
#include <gtest/gtest.h>

#include <vector>

#include "ChildRole.h"
#include "DialogPictures.h"
#include "MainWindowSite.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "database/OrderRowData.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/ProcessingTasksResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/CancelOrdersSettings.h"

namespace {

class OrderRemovalCommandsTest : public UiTest {
protected:
    void TearDown() override {
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    void RunChild() {
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
        CloseRegistryStore();
        HANDLE child =
            StartChild("OrderRemovalCommandsTest.ChildDeletesAndPurges", "window", Home(), "mainwindow_ui_tests");
        EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    }
    CString m_schema;
};

std::vector<long> ListedOrders(CPellorisDlg& w) {
    std::vector<long> seqs;
    for (int i = 0; i < w.m_lstOrders.GetItemCount(); ++i)
        if (const auto* row = reinterpret_cast<const COrderRowData*>(w.m_lstOrders.GetItemData(i)))
            seqs.push_back(row->m_nOrderSeq);
    return seqs;
}

void TickOrders(CPellorisDlg& w, const std::vector<long>& orders) {
    for (int i = 0; i < w.m_lstOrders.GetItemCount(); ++i) {
        const auto* row = reinterpret_cast<const COrderRowData*>(w.m_lstOrders.GetItemData(i));
        bool in = false;
        for (long seq : orders) in = in || (row && row->m_nOrderSeq == seq);
        w.m_lstOrders.SetCheck(i, in ? TRUE : FALSE);
    }
    w.UpdateButtonTexts();
}

CString StateOf(long seq) {
    CDatabaseConnection conn;
    CString sql;
    sql.Format("SELECT nState FROM TOrder WHERE nOrderSeq = %ld", seq);
    const long state = conn.QueryLong(sql);
    CString text;
    text.Format("%ld", state);
    return text;  // -1: gone
}

long LinesOf(long seq) {
    CDatabaseConnection conn;
    CString sql;
    sql.Format("SELECT count(*) FROM TOrderLine WHERE nOrderSeq = %ld", seq);
    return conn.QueryLong(sql);
}

TEST_F(OrderRemovalCommandsTest, TickedOrdersAreDeletedThenPurged) {
    MakeSiteWithOrders(Home());
    RunChild();
}

TEST_F(OrderRemovalCommandsTest, TickedOrdersAreDeletedThenPurgedOnAMariaDbSite) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    m_schema = server.CreateDatabase();
    MakeServerSiteWithOrders(Home(), server, m_schema);
    RunChild();
}

TEST_F(OrderRemovalCommandsTest, ChildDeletesAndPurges) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    int answer = IDYES;
    RecordMessageBoxTexts(boxes, [&](UINT type) { return (type & 0xF) == MB_OK ? IDOK : answer; });
    bool driven = false;
    CString batchFile;
    int batchDialogs = 0, resultsDialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* batch = dynamic_cast<CCancelOrdersSettings*>(&dialog)) {
            ++batchDialogs;
            PictureAndResize(batch, "batch-cancel-hold");
            ClickDlgButton(batch, IDC_CO_HOLD_ORDERS);
            TypeDlgItemText(batch, IDC_CO_FILE, batchFile);
            ClickDlgButton(batch, IDC_CO_MARK);
            return;
        }
        if (dynamic_cast<CResultsDlg*>(&dialog)) {
            ++resultsDialogs;
            return;
        }
        auto* w = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!w || driven) return;
        driven = true;
        std::vector<long> listed = ListedOrders(*w);
        ASSERT_EQ(listed.size(), static_cast<size_t>(kListedDemoOrders));
        const long a = listed[0], b = listed[1], c = listed[2];
        ASSERT_GT(LinesOf(a), 0);

        // No asks and changes nothing; Yes deletes the two ticked orders. Each command that changed orders
        // tells the other computers once; one that changed none tells nothing. A server site without a
        // shared folder has no queue.
        const long queued = GetSiteDatabaseLocation(true).IsEmpty() ? 0 : 1;
        long notices = ChangeCount();
        auto noticesAdded = [&] {
            const long now = ChangeCount(), added = now - notices;
            notices = now;
            return added;
        };
        w->m_bOtherAutoPurgeOrders = false;
        TickOrders(*w, {a, b});
        answer = IDNO;
        boxes.RemoveAll();
        w->RunCommand(IDC_DELETE_ORDERS);
        ASSERT_GE(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Do you want to delete the 2 selected orders(s)?");
        EXPECT_EQ(StateOf(a), "0");
        EXPECT_EQ(noticesAdded(), 0);
        answer = IDYES;
        w->RunCommand(IDC_DELETE_ORDERS);
        EXPECT_EQ(noticesAdded(), queued * 1);
        EXPECT_EQ(StateOf(a), "1");
        EXPECT_EQ(StateOf(b), "1");
        EXPECT_EQ(StateOf(c), "0");
        EXPECT_EQ(ListedOrders(*w).size(), listed.size() - 2) << "deleted orders leave the list";

        // Purge: No keeps the deleted orders, Yes removes them with their lines.
        answer = IDNO;
        w->RunCommand(32824);
        EXPECT_EQ(StateOf(a), "1");
        answer = IDYES;
        w->RunCommand(32824);
        EXPECT_EQ(StateOf(a), "-1");
        EXPECT_EQ(StateOf(b), "-1");
        EXPECT_EQ(LinesOf(a), 0);
        EXPECT_EQ(StateOf(c), "0");
        EXPECT_EQ(noticesAdded(), queued * 1);
        w->RunCommand(32824);
        EXPECT_EQ(noticesAdded(), 0) << "nothing left to purge";

        // With the automatic purge the deleted order goes at once.
        w->m_bOtherAutoPurgeOrders = true;
        TickOrders(*w, {c});
        w->RunCommand(IDC_DELETE_ORDERS);
        EXPECT_EQ(StateOf(c), "-1");
        EXPECT_EQ(ListedOrders(*w).size(), listed.size() - 3);
        EXPECT_EQ(noticesAdded(), queued * 1) << "deleted and purged: one notice";

        // Hold and cancel turn their bit of the selected orders over and list them again.
        listed = ListedOrders(*w);
        ASSERT_GE(listed.size(), 2u);
        const long d = listed[0], e = listed[1];
        auto status = [](long seq) {
            CDatabaseConnection conn;
            CString sql;
            sql.Format("SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = %ld", seq);
            return conn.QueryLong(sql);
        };
        // The engines list the orders in their own order: each bit turns over from what the order had.
        const long before = status(d), beforeE = status(e);
        for (int i = 0; i < w->m_lstOrders.GetItemCount(); ++i)
            w->m_lstOrders.SetItemState(i, i < 2 ? LVIS_SELECTED : 0, LVIS_SELECTED);
        w->RunCommand(ID_ROW_HOLD_ORDER);
        EXPECT_EQ(status(d), before ^ 4);
        EXPECT_EQ(status(e), beforeE ^ 4);
        EXPECT_EQ(noticesAdded(), queued * 1) << "two orders held: one notice";
        for (int i = 0; i < w->m_lstOrders.GetItemCount(); ++i) {
            const auto* row = reinterpret_cast<const COrderRowData*>(w->m_lstOrders.GetItemData(i));
            w->m_lstOrders.SetItemState(i, row && row->m_nOrderSeq == d ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        w->RunCommand(ID_ROW_CANCEL_ORDER);
        EXPECT_EQ(status(d), before ^ 12);
        w->RunCommand(ID_ROW_HOLD_ORDER);
        EXPECT_EQ(status(d), before ^ 8);

        // Batch hold from a local file of sales numbers with blank lines.
        CString sales;
        {
            CDatabaseConnection conn;
            CString sql;
            sql.Format("SELECT sSalesNum FROM TOrder WHERE nOrderSeq = %ld", e);
            conn.QueryString(sql, sales);
        }
        const CString file = home + "hold list.txt";
        WriteWholeFile(file, std::string("\r\n") + sales.GetString() + "\r\n\r\nNO-SUCH\r\n");
        const long beforeBatch = status(e);
        batchFile = file;
        w->RunCommand(35010);
        EXPECT_EQ(batchDialogs, 1);
        EXPECT_EQ(resultsDialogs, 1);
        EXPECT_EQ(status(e), 4) << beforeBatch;
        EXPECT_EQ(noticesAdded(), queued * 3) << "the cancel, the hold, then the batch";
        for (const CString& box : boxes) EXPECT_EQ(box.Find("not available"), -1) << box;
        w->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
