// What QW_TVLO does after its window has closed, on both engines in a child process: the old stock-log rows
// go and the process-wide company row and SKU-map cache are let go.
#include <gtest/gtest.h>

#include <ctime>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "database/BoundQuery.h"
#include "database/ProductMapCache.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "products/SkuPatterns.h"

namespace {

// The local time days before now, as the stock log stamps its rows.
CDBValue DaysAgo(int days) {
    const time_t t = time(nullptr) - static_cast<time_t>(days) * 86400;
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", localtime(&t));
    CDBValue v;
    v.kind = CDBValue::Timestamp;
    v.s = text;
    return v;
}

class ProgramCloseTest : public UiTest, public ::testing::WithParamInterface<Engine> {
protected:
    void TearDown() override {
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    CString m_schema;
};

TEST_P(ProgramCloseTest, TheCloseRemovesOldStockLogRowsAndLetsTheCachesGo) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (IsServer(GetParam()) && !server.Available())
        GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    // Kept for 30 days, counted from midnight: 33 and 400 days old go, 29 days old and now stay.
    auto stockLines = [](CDatabaseConnection& conn) {
        for (const auto& [id, days] : {std::pair{1L, 400}, {2L, 33}, {3L, 29}, {4L, 0}})
            ExecuteBound(conn, "INSERT INTO TStockLog (sSKU, nID, dtDateTime) VALUES ('MUG-1', ?, ?)",
                         {BoundLong(id), DaysAgo(days)});
    };
    if (GetParam() == Engine::Sqlite) {
        MakeSiteWithOrders(Home());
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        stockLines(conn);
    } else {
        m_schema = server.CreateDatabase();
        MakeServerSiteWithOrders(Home(), server, m_schema, stockLines);
    }
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "StockLogKeepTime", 30);
    CloseRegistryStore();
    HANDLE child = StartChild("ProgramCloseChild.ClosesTheWindow", "close", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    CRecordset rs(&conn.m_database);
    rs.Open(CRecordset::forwardOnly, "SELECT nID FROM TStockLog ORDER BY nID", CRecordset::none);
    CString ids, id;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rs.GetFieldValue(static_cast<short>(0), id);
        ids += id + ";";
    }
    EXPECT_EQ(ids, "3;4;");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgramCloseTest, ALL_ENGINES, EngineName);

int g_nMapReleases = 0;

class ProgramCloseChild : public UiTest {};

TEST_F(ProgramCloseChild, ClosesTheWindow) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    SetProductMapCacheRelease([] {
        ++g_nMapReleases;
        FreeSkuPatternCache();
    });
    RunMainWindow([](CPellorisDlg&) {
        // The company row read once is kept for the process from now on.
        CDatabaseConnection conn;
        CCompanyRS company(&conn.m_database);
        EXPECT_TRUE(company.Open());
        company.Close();
        g_nMapReleases = 0;
    });
    EXPECT_FALSE(ReleaseCompanyRS()) << "no company row is left cached";
    EXPECT_EQ(g_nMapReleases, 1) << "the SKU-map cache is let go once";
    SetProductMapCacheRelease(FreeSkuPatternCache);
    for (int i = 0; i < boxes.GetSize(); ++i) ADD_FAILURE() << boxes[i];
}

}  // namespace
