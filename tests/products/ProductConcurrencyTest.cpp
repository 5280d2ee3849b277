// Three processes moving the stock of the same products at once on both
// engines: sales and refunds, relative and manual additions, kit sales and
// one new SKU met by all of them. Afterwards every stock is the start plus
// and minus every move, each product's log rows chain in order, and no id is shared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../database/HelperSite.h"
#include "ChildRole.h"
#include "StockMoveRoles.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/Window.h"
#include "products/ProductRecord.h"

namespace {

int MovesPerChild() { return GetMySqlSetting() ? 150 : 400; }

// Child: "schema|role|out file".
TEST(ProductConcurrencyChild, Moves) {
    SKIP_UNLESS_CHILD();
    std::stringstream arg(getenv("TVLO_TEST_ARG"));
    std::string schema, role, out;
    std::getline(arg, schema, '|');
    std::getline(arg, role, '|');
    std::getline(arg, out, '|');
    UseSiteOfParent(schema.c_str());
    SetMessageBoxBackend([](HWND, const char*, const char*, UINT) { return IDNO; });
    CDatabaseConnection conn(TRUE);
    ASSERT_TRUE(conn.IsOpen());
    RunStockMover(conn, role, out, MovesPerChild());
}

using ProductConcurrencyTest = HelperSiteTest;

TEST_P(ProductConcurrencyTest, ThreeProcessesMovingOneStockLoseNoMove) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    AddMoverProducts(*conn);
    const char* roles[] = {"seller", "adder", "kits"};
    CString files[3];
    HANDLE children[3];
    for (int i = 0; i < 3; ++i) {
        files[i] = Home() + roles[i] + ".txt";
        children[i] = StartChild("ProductConcurrencyChild.Moves", roles[i], m_schema + "|" + roles[i] + "|" + files[i],
                                 "products_tests");
    }
    for (HANDLE child : children) EXPECT_EQ(FinishChild(child, 240000), 0u);

    int moves = ExpectStockMovesKept([this](const char* sql, const CDBParams& params) { return Rows(sql, params); },
                                     {files[0], files[1], files[2]});
    EXPECT_GE(moves, 3 * MovesPerChild());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductConcurrencyTest, ALL_ENGINES,
                         EngineName);

}  // namespace
