// A 500-order native file imported while two other processes add and take
// stock of the same products and sell kits of them, on both engines: every
// stock is the start plus and minus every move, the log rows chain, no id is
// shared and the one new SKU they all meet is one product.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../database/HelperSite.h"
#include "../products/StockMoveRoles.h"
#include "AutomaticImport.h"
#include "ChildRole.h"
#include "core/RegistryKey.h"
#include "platform/Window.h"

namespace {

constexpr int kOrders = 500;

int MovesPerChild() { return GetMySqlSetting() ? 150 : 400; }

// Child: "schema|role|out file".
TEST(ImportStockConcurrencyChild, Moves) {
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

using ImportStockConcurrencyTest = HelperSiteTest;

TEST_P(ImportStockConcurrencyTest, AnImportBesideTwoStockMoversLosesNoMove) {
    SKIP_HELPER_SITE();
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStock", 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductDetails", 1);
    AddMoverProducts(*conn);

    // The file, and the moves its lines make: site stock first for products 4-6.
    const CString path = Home() + "orders to import.csv", importMoves = Home() + "import.txt";
    std::string text =
        "Order ID,Order date,Payment Status,Invoice Customer,Delivery Customer,Item title,SKU,Item quantity,"
        "Item price\r\n";
    std::ofstream moves(importMoves.GetString());
    unsigned seed = 7;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int o = 1; o <= kOrders; ++o) {
        const int lines = 1 + static_cast<int>(next(2));
        for (int l = 0; l < lines; ++l) {
            const long pick = static_cast<long>(next(8));  // 0-5 products, 6 the kit, 7 now and then the new SKU
            const long qty = 1 + static_cast<long>(next(3));
            std::string sku;
            if (pick < kMoverProducts) {
                sku = "P" + std::to_string(pick + 1);
                if (pick + 1 >= 4) moves << pick + 1 << " 0 " << -qty << "\n";
                else moves << pick + 1 << " " << -qty << " 0\n";
            } else if (pick == 6 || o % 50 != 0) {
                sku = "KIT";
                moves << kMoverKitId << " " << -qty << " 0\n"
                      << 1 << " " << -2 * qty << " 0\n"
                      << 2 << " " << -qty << " 0\n";
            } else {
                sku = "NEW-SHARED";
            }
            std::string order = "O" + std::to_string(o);
            text += l == 0 ? order + ",2024/03/05 10:00,Paid,Ann,Bob," : order + ",,,,,";
            text += "Item " + sku + "," + sku + "," + std::to_string(qty) + ",5.00\r\n";
        }
    }
    moves.close();
    WriteWholeFile(path, text);

    const char* roles[] = {"adder", "kits"};
    CString files[2];
    HANDLE children[2];
    for (int i = 0; i < 2; ++i) {
        files[i] = Home() + roles[i] + ".txt";
        children[i] = StartChild("ImportStockConcurrencyChild.Moves", roles[i],
                                 m_schema + "|" + roles[i] + "|" + files[i], "import_tests");
    }
    long imported = 0;
    const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
    EXPECT_TRUE(RunAutomaticImport(path, site, false, kOrderTypeNative, &imported));
    for (HANDLE child : children) EXPECT_EQ(FinishChild(child, 240000), 0u);
    EXPECT_EQ(imported, kOrders);
    int all = ExpectStockMovesKept([this](const char* sql, const CDBParams& params) { return Rows(sql, params); },
                                   {importMoves, files[0], files[1]});
    EXPECT_GE(all, kOrders + 2 * MovesPerChild());
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportStockConcurrencyTest, ALL_ENGINES,
                         EngineName);

}  // namespace
