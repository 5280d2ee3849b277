// Kit stock from components and reorder levels from sales, through the product
// record on both engines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../database/HelperSite.h"
#include "ChildRole.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "database/BoundQuery.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "products/ProductRecord.h"

namespace {

// The message windows the reorder levels show, through the core's hand-over.
int g_windowsShown = 0, g_windowsDestroyed = 0;
CString g_windowText;
int g_windowTag = 0;
CWnd* ShowWindowStub(HWND, UINT, const char* text, BOOL, const char*) {
    ++g_windowsShown;
    g_windowText = text;
    return reinterpret_cast<CWnd*>(&g_windowTag);
}
void HideWindowStub(CWnd*) {}
void DestroyWindowStub(CWnd*) { ++g_windowsDestroyed; }
void ProgressStub(CWnd*, int, UINT) {}
const MessageWindowFunctions kWindowStubs = {ShowWindowStub, HideWindowStub, DestroyWindowStub, ProgressStub,
                                             ProgressStub};

class ProductKitsTest : public HelperSiteTest {
protected:
    void AddProduct(long id, long stock, const CString& components = "", const CString& qtys = "",
                    long fromComponents = 0, long mode = 0, long days = 30, long calcDays = 90, long minimum = 5,
                    long outOfStock = 0, long onOrder = 0) {
        CString sku;
        sku.Format("P%ld", id);
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, sComponentID, "
            "sComponentQty, bUpdateFromComponents, bUseStockDays, nStockCalcMode, nReorderDays, nStockCalcDays, "
            "nMinimumLevel, nOutOfStockLvl, nReorderStockLvl, bComponentsOnOrder, bAddLeadTime, nLeadTimeDays, "
            "bLogStock) VALUES (?, ?, 0, 1, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0, ?, 0, 0, 1)",
            {BoundLong(id), BoundText(sku), BoundLong(stock), BoundText(components), BoundText(qtys),
             BoundLong(fromComponents), BoundLong(mode), BoundLong(days), BoundLong(calcDays), BoundLong(minimum),
             BoundLong(outOfStock), BoundLong(onOrder)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES (?, ?, ?, "
            "0, 0, 0)",
            {BoundLong(id), BoundLong(id), BoundText("Title " + sku)});
    }
    void Sell(long orderSeq, long productId, long qty, int daysAgo) {
        CTime when = CTime::GetCurrentTime() - CTimeSpan(daysAgo, 0, 0, 0);
        Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, sOrderDate, nState) VALUES (?, ?, ?, 0)",
             {BoundLong(orderSeq), BoundText("S" + CString(std::to_string(orderSeq))),
              BoundText(when.Format("%Y/%m/%d %H:%M"))});
        Exec("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, nProductSeq, nQty) VALUES (?, ?, ?, ?)",
             {BoundLong(orderSeq), BoundLong(orderSeq), BoundLong(productId), BoundLong(qty)});
    }
    long Stock(long id) { return atol(Value("SELECT nCurrentStock FROM TProductMain WHERE nID = ?", {BoundLong(id)})); }
};

TEST_P(ProductKitsTest, KitsFollowTheirScarcestComponentUpThroughKitsOfKits) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    AddProduct(1, 7);
    AddProduct(2, 5);
    AddProduct(3, 0, "[1][2]", "[2][1]", 1);
    AddProduct(4, 0, "[3]", "[1]", 1);
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_STREQ(product.CheckComponentStock("1", "", FALSE), "3,4");
    EXPECT_EQ(Stock(3), 3);
    EXPECT_EQ(Stock(4), 3);
    EXPECT_STREQ(Rows("SELECT nID, sMsg, nCurrentStock FROM TStockLog ORDER BY nAutoID"),
                 "3|Components|3;4|Components|3;");
    // Unchanged kits are written again only when reported.
    CProductRecord again(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_STREQ(again.CheckComponentStock("1", "", FALSE), "");
    Exec("UPDATE TProductMain SET nCurrentStock = -1 WHERE nID = 1");
    CProductRecord third(nullptr, conn.get(), FALSE, FALSE);
    third.CheckComponentStock("3", "", FALSE);
    EXPECT_EQ(Stock(3), 0);
    // A kit listing itself is met once and does not loop.
    Exec("UPDATE TProductMain SET sComponentID = '[5][1]', sComponentQty = '[1][1]' WHERE nID = 4");
    AddProduct(5, 2, "[4]", "[1]", 1);
    CLogToFileScope toFile(theLog);
    CProductRecord cycle(nullptr, conn.get(), TRUE, FALSE);
    cycle.CheckComponentStock("4", "", TRUE);
    EXPECT_NE(LogText().find("This product has already been used as a component of this product"), std::string::npos);
}

// What one walk climbed does not hold back the next walk of the same record,
// a kit reached again by a second path whose stock changed is climbed again,
// and a cycle of kits stops at the kits above it.
TEST_P(ProductKitsTest, EachWalkClimbsThroughItsOwnKits) {
    SKIP_HELPER_SITE();
    AddProduct(1, 7);
    AddProduct(2, 5);
    AddProduct(3, 0, "[1][2]", "[1][1]", 1);
    AddProduct(4, 0, "[3]", "[1]", 1);
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    product.CheckComponentStock("1", "", FALSE);
    EXPECT_EQ(Stock(4), 5);
    // Kit 3 does not change, kit 4 above it is recomputed all the same.
    Exec("UPDATE TProductMain SET nCurrentStock = 99 WHERE nID = 4");
    product.CheckComponentStock("1", "", FALSE);
    EXPECT_EQ(Stock(4), 5);
    Exec("UPDATE TProductMain SET nCurrentStock = 2 WHERE nID = 2");
    product.CheckComponentStock("2", "", FALSE);
    EXPECT_EQ(Stock(3), 2);
    EXPECT_EQ(Stock(4), 2);

    // Two paths up from 10: kit 7 is met through 5 and again through 6.
    AddProduct(10, 10);
    AddProduct(5, 0, "[10]", "[1]", 1);
    AddProduct(6, 0, "[10]", "[2]", 1);
    AddProduct(7, 9, "[5][6]", "[1][1]", 1);
    AddProduct(8, 9, "[7]", "[1]", 1);
    CProductRecord paths(nullptr, conn.get(), FALSE, FALSE);
    paths.CheckComponentStock("10", "", FALSE);
    EXPECT_EQ(Stock(7), 5);
    EXPECT_EQ(Stock(8), 5);

    // 11 = [20][12] and 12 = [11] make a cycle; 13 = [12] sits above it.
    AddProduct(20, 6);
    AddProduct(11, 9, "[20][12]", "[1][1]", 1);
    AddProduct(12, 9, "[11]", "[1]", 1);
    AddProduct(13, 9, "[12]", "[1]", 1);
    CProductRecord cycle(nullptr, conn.get(), FALSE, FALSE);
    cycle.CheckComponentStock("20", "", FALSE);
    EXPECT_EQ(Stock(11), 6);
    EXPECT_EQ(Stock(12), 6);
    EXPECT_EQ(Stock(13), 6);
}

// A kit write refused part-way undoes the whole walk and is marked failed, in
// its own transaction and in the caller's.
TEST_P(ProductKitsTest, AKitWriteThatFailsLeavesNoKitHalfRecomputed) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    AddProduct(1, 7);
    AddProduct(2, 5);
    AddProduct(3, 0, "[1][2]", "[2][1]", 1);
    AddProduct(4, 0, "[3]", "[1]", 1);
    if (IsServer(GetParam()))
        Exec(
            "CREATE TRIGGER TRefuseKit BEFORE UPDATE ON TProductMain FOR EACH ROW IF NEW.nID = 4 AND "
            "NEW.nCurrentStock <> OLD.nCurrentStock THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    else
        Exec(
            "CREATE TRIGGER TRefuseKit BEFORE UPDATE OF nCurrentStock ON TProductMain WHEN NEW.nID = 4 BEGIN "
            "SELECT RAISE(ABORT, 'refused'); END");
    CProductRecord own(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_STREQ(own.CheckComponentStock("1", "", FALSE), "");
    EXPECT_TRUE(own.StockWriteFailed());
    EXPECT_EQ(Stock(3), 0);
    EXPECT_STREQ(Rows("SELECT nID FROM TStockLog"), "");

    ASSERT_TRUE(conn->m_database.BeginTrans());
    CProductRecord inCallers(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_STREQ(inCallers.UpdateParentsOfComponent("1", FALSE), "");
    EXPECT_TRUE(inCallers.StockWriteFailed());
    conn->m_database.Rollback();
    EXPECT_EQ(Stock(3), 0);
    EXPECT_STREQ(Rows("SELECT nID FROM TStockLog"), "");

    Exec("DROP TRIGGER TRefuseKit");
    CProductRecord after(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_STREQ(after.CheckComponentStock("1", "", FALSE), "3,4");
    EXPECT_FALSE(after.StockWriteFailed());
    EXPECT_EQ(Stock(4), 3);
}

// Child: "schema|marker file|kit id". Holds the kit's row locked for two seconds.
TEST(ProductKitsChild, HoldsTheKitLocked) {
    SKIP_UNLESS_CHILD();
    std::stringstream arg(getenv("TVLO_TEST_ARG"));
    std::string schema, marker;
    std::getline(arg, schema, '|');
    std::getline(arg, marker, '|');
    std::string kit = "3";
    std::getline(arg, kit, '|');
    UseSiteOfParent(schema.c_str());
    CDatabaseConnection conn(TRUE);
    ASSERT_TRUE(conn.IsOpen());
    ASSERT_TRUE(conn.m_database.BeginTrans());
    conn.m_database.ExecuteSQL(CString("UPDATE TProductMain SET nCurrentStock = nCurrentStock WHERE nID = ") +
                               std::to_string(atol(kit.c_str())));
    WriteWholeFile(marker.c_str(), "locked");
    Sleep(2000);
    conn.m_database.CommitTrans();
}

// A walk that meets a kit another program holds locked past the lock wait is
// rolled back and taken round again whole, and ends as if it had not waited.
TEST_P(ProductKitsTest, AKitWalkThatWaitsTooLongForALockGoesRoundAgain) {
    SKIP_HELPER_SITE();
    if (!IsServer(GetParam())) GTEST_SKIP() << "SQLite's writer waits for the lock before the walk starts";
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    AddProduct(1, 7);
    AddProduct(2, 5);
    AddProduct(3, 0, "[1][2]", "[2][1]", 1);
    AddProduct(4, 0, "[3]", "[1]", 1);
    AddProduct(5, 0, "[4]", "[1]", 1);
    // Kit 4 locked: the first round has recomputed kit 3 when it waits too long.
    const CString marker = Home() + "locked.txt";
    HANDLE child =
        StartChild("ProductKitsChild.HoldsTheKitLocked", "holder", m_schema + "|" + marker + "|4", "products_tests");
    for (int i = 0; i < 200 && !PathFileExists(marker); ++i) Sleep(50);
    ASSERT_TRUE(PathFileExists(marker));
    Exec("SET SESSION innodb_lock_wait_timeout = 1");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_STREQ(product.CheckComponentStock("1", "", FALSE), "3,4,5");
    EXPECT_EQ(FinishChild(child), 0u);
    EXPECT_FALSE(product.StockWriteFailed());
    EXPECT_EQ(Stock(3), 3);
    EXPECT_EQ(Stock(4), 3);
    EXPECT_EQ(Stock(5), 3);
    EXPECT_STREQ(Rows("SELECT nID, nCurrentStock FROM TStockLog ORDER BY nAutoID"), "3|3;4|3;5|3;");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductKitsTest, ReorderLevelsComeFromRecentSales) {
    SKIP_HELPER_SITE();
    AddProduct(1, 0, "", "", 0, 0, 30, 90, 5, 8);  // mode 0: 12 sold in 30 days
    Sell(1, 1, 12, 3);
    Sell(2, 1, 50, 40);
    AddProduct(2, 0, "", "", 0, 1, 30, 90, 5, 2);  // mode 1: 45 in 90 days over 30 days
    Sell(3, 2, 45, 10);
    // A deleted order's sale does not count (the order's nState, not its line's).
    Sell(6, 2, 900, 10);
    Exec("UPDATE TOrder SET nState = 1 WHERE nOrderSeq = 6");
    AddProduct(3, 0, "", "", 0, 0, 30, 90, 5);  // 3 sold: the minimum
    Sell(4, 3, 3, 1);
    AddProduct(4, 0, "", "", 0, 0, 30, 90, 0);  // used twice in a kit that sold 10
    AddProduct(5, 0, "[4]", "[2]", 0, 0, 30, 90, 0);
    Sell(5, 5, 10, 2);
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    long outOfStock = 8;
    EXPECT_EQ(product.CalculateReorderLevel(0, 30, 90, 1, FALSE, 0, 1, 5, &outOfStock, 0), 12);
    EXPECT_EQ(outOfStock, 8);
    outOfStock = 8;
    EXPECT_EQ(product.CalculateReorderLevel(0, 30, 90, 1, FALSE, 0, 3, 5, &outOfStock, 0), 5);
    EXPECT_EQ(outOfStock, 5);
    EXPECT_EQ(product.CalculateReorderLevel(1, 30, 90, 1, FALSE, 0, 2, 5, &outOfStock, 0), 15);
    EXPECT_EQ(product.CalculateReorderLevel(0, 30, 90, 1, FALSE, 0, 4, 0, &outOfStock, 0), 20);
    product.RecalculateReorderLevels(TRUE, "");
    EXPECT_STREQ(Rows("SELECT nID, nReorderStockLvl, nOutOfStockLvl FROM TProductMain ORDER BY nID"),
                 "1|12|8;2|15|2;3|5|0;4|20|0;5|10|0;");
    // A product whose levels do not change is neither written nor listed.
    EXPECT_STREQ(product.RecalculateReorderLevels(TRUE, "1,2"), "");
    // Shown, not quiet: the message window while they are computed, and one
    // message at the end, whether anything changed or not.
    SetMessageWindowFunctions(&kWindowStubs);
    g_windowsShown = g_windowsDestroyed = 0;
    EXPECT_STREQ(product.RecalculateReorderLevels(TRUE, "1,2"), "");
    EXPECT_EQ(g_windowsShown, 0);
    EXPECT_STREQ(product.RecalculateReorderLevels(FALSE, "1,2"), "");
    SetMessageWindowFunctions(nullptr);
    EXPECT_EQ(g_windowsShown, 1);
    EXPECT_EQ(g_windowsDestroyed, 1);
    EXPECT_STREQ(g_windowText, "Please wait while the stock details are updated");
    Exec("UPDATE TProductMain SET nReorderStockLvl = 0 WHERE nID = 1");
    product.RecalculateReorderLevels(FALSE, "1");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].Find("No Products were found to update reorder levels for"), -1);
    EXPECT_NE(boxes[1].Find("Products reorder levels have been updated"), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductKitsTest, ALL_ENGINES, EngineName);

}  // namespace
