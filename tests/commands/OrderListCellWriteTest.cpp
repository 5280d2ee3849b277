// A product's current stock edited in the order list, on both engines: the
// stock is written and logged with the source "Orders View"; other columns
// and refused writes log nothing.
#include "../database/HelperSite.h"
#include "TestEngines.h"
#include "commands/OrderListCellWrite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"

namespace {

using OrderListCellWriteTest = HelperSiteTest;

TEST_P(OrderListCellWriteTest, CurrentStockIsLoggedFromTheOrdersView) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    Exec(
        "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, bLogStock) VALUES (901, "
        "'MUG', 0, 1, 5, 1)");
    CListFieldTarget target;
    target.strTable = "TProductMain";
    target.strKeyColumn = "nID";
    target.nKey = 901;
    target.strColumn = "nCurrentStock";
    ASSERT_TRUE(WriteOrderListCell(*conn, target, BoundDouble(12)));
    target.strColumn = "nReorderStockLvl";
    ASSERT_TRUE(WriteOrderListCell(*conn, target, BoundDouble(3)));
    target.strColumn = "nCurrentStock";
    target.nKey = 999;  // no such product: nothing written, nothing logged
    EXPECT_FALSE(WriteOrderListCell(*conn, target, BoundDouble(7)));
    EXPECT_STREQ(Rows("SELECT nCurrentStock, nReorderStockLvl FROM TProductMain"), "12|3;");
    EXPECT_STREQ(Rows("SELECT nID, sMsg, nCurrentStock FROM TStockLog"), "901|Orders View|12;");
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderListCellWriteTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

}  // namespace
