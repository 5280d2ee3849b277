// The product windows' table: what lower folders get before and after the
// windows are installed.
#include <gtest/gtest.h>

#include <vector>

#include "../database/HelperSite.h"
#include "../support/TestSupport.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/Window.h"
#include "products/ProductWindows.h"
#include "products/RemoteProcess.h"

namespace {

// Checks that the product entry points pass their arguments to installed handlers, and that they
// show a message and return false when there is none. SetUp records message boxes in m_boxes and
// adds two products for the picker to walk through. Handlers are installed outside the fixture
// object, so each test has to leave them cleared for the next one.
class ProductWindowsTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        // A skipped engine gets neither the recorder nor the rows, so the inserts below are not
        // tried without a database.
        if (Skipped()) return;
        RecordMessageBoxes(m_boxes);
        for (long id : {1, 2}) {
            CString sql;
            sql.Format("INSERT INTO TProductMain (nID, sSKU, nState) VALUES (%ld, 'P%ld', 0)", id, id);
            Exec(sql);
            sql.Format("INSERT INTO TProductMinor (nID, nSubID, nSellingPlatform, nState) VALUES (%ld, %ld, 0, 0)", id,
                       id);
            Exec(sql);
        }
    }
    void TearDown() override {
        // The installed lambdas capture locals of the test body, which are gone by now, so the
        // table is emptied before anything else can call them.
        SetProductWindows({});
        // The recorder writes into m_boxes, a member of this fixture, so it must be detached
        // before the fixture is destroyed.
        SetMessageBoxBackend(nullptr);
        HelperSiteTest::TearDown();
    }
    std::vector<CString> m_boxes;
};

TEST_P(ProductWindowsTest, WithoutTheWindowsEachEntrySaysSoAndDoesNothing) {
    SKIP_HELPER_SITE();
    CDBProductDetails products(&conn->m_database);
    ASSERT_TRUE(products.Open());
    EXPECT_FALSE(PickProduct(nullptr, products, *conn));
    EXPECT_FALSE(ShowProductList(nullptr, "1,2", nullptr));
    EXPECT_FALSE(ShowProductSheet(-1, 0, nullptr, true, true));
    // An assertion that ends the test, because the lines below index the three entries.
    ASSERT_EQ(m_boxes.size(), 3u);
    EXPECT_NE(m_boxes[0].Find("|The product manager is not available yet."), -1);
    EXPECT_NE(m_boxes[1].Find("|The product manager is not available yet."), -1);
    EXPECT_NE(m_boxes[2].Find("|The product details sheet is not available yet."), -1);
}

TEST_P(ProductWindowsTest, InstalledWindowsGetTheCallersValuesAndGiveTheirAnswer) {
    SKIP_HELPER_SITE();
    CString calls;
    ProductWindows windows;
    windows.showList = [&](CWnd*, const CString& ids, CDatabaseConnection* connection) {
        // Records whether a connection arrived. The expected "none" shows that a null connection
        // reaches the handler as null.
        calls += "list " + ids + (connection ? " own" : " none") + ";";
        return true;
    };
    windows.showSheet = [&](long id, int platform, CDatabaseConnection*, bool ask, bool asNew) {
        CString call;
        call.Format("sheet %ld %d %d %d;", id, platform, ask, asNew);
        calls += call;
        // True for 7 and false for 8, so the two sheet calls below prove that the handler's own
        // answer is returned.
        return id == 7;
    };
    SetProductWindows(windows);
    EXPECT_TRUE(ShowProductList(nullptr, ",3,4", nullptr));
    EXPECT_TRUE(ShowProductSheet(7, 2, nullptr, true, false));
    EXPECT_FALSE(ShowProductSheet(8, 0, nullptr, false, true));
    // The last three numbers are platform, ask and asNew: "sheet 7 2 1 0" is product 7 on platform
    // 2 with ask true and asNew false. The different flags in the two calls would expose swapped
    // arguments.
    EXPECT_EQ(calls, "list ,3,4 none;sheet 7 2 1 0;sheet 8 0 0 1;");
    // A table installed without a picker still leaves the picker unavailable.
    CDBProductDetails products(&conn->m_database);
    ASSERT_TRUE(products.Open());
    EXPECT_FALSE(PickProduct(nullptr, products, *conn));
    // This is the test's first box, so the three handled calls above showed none.
    EXPECT_EQ(m_boxes.size(), 1u);
    // The picker leaves the caller's recordset on the product picked.
    windows.pick = [&](CWnd*, CDBProductDetails& rs, CDatabaseConnection& connection) {
        // Compares addresses: the picker must get the caller's connection itself, not another one
        // to the same database.
        EXPECT_EQ(&connection, conn.get());
        while (!rs.IsEOF() && rs.m_nID != 2) rs.MoveNext();
        return rs.IsEOF() ? FALSE : TRUE;
    };
    SetProductWindows(windows);
    ASSERT_TRUE(PickProduct(nullptr, products, *conn));
    EXPECT_EQ(products.m_nID, 2);
}

TEST_P(ProductWindowsTest, WebsiteStockLevelsSayTheyAreNotAvailableUntilInstalled) {
    SKIP_HELPER_SITE();
    // A caller with a window is told; one without gets a log line only.
    EXPECT_FALSE(UpdateWebsiteStockLevels(conn.get(), "3,1", nullptr, TRUE, TRUE, -1));
    EXPECT_FALSE(UpdateWebsiteStockLevels(conn.get(), "3,1", nullptr, FALSE, TRUE, -1));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].Find("|Sending stock levels to the websites is not available yet"), -1);
    CString sent;
    SetWebsiteStockHandler(
        [&](CDatabaseConnection* connection, const CString& ids, HWND, BOOL window, BOOL flag, long connectId) {
            // The leading 1 means the caller's connection arrived, and "3,1" shows that the ids
            // keep their order.
            sent.Format("%d %s %d %d %ld", connection == conn.get(), ids.GetString(), window, flag, connectId);
            return TRUE;
        });
    EXPECT_TRUE(UpdateWebsiteStockLevels(conn.get(), "3,1", nullptr, TRUE, TRUE, -1));
    EXPECT_STREQ(sent, "1 3,1 1 1 -1");
    // TearDown resets only the windows table and the message boxes, so this handler, which refers
    // to the local text, is removed here.
    SetWebsiteStockHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductWindowsTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
