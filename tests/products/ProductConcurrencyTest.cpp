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
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/Window.h"
#include "products/ProductRecord.h"

namespace {

namespace V = ProductValue;

constexpr long kProducts = 6;  // 1-3 without site stock, 4-6 with plenty
constexpr long kKitId = 10;    // [1][2] x [2][1], its own stock moved too
constexpr long kStartStock = 100000;
constexpr long kStartSiteStock = 50000;

int MovesPerChild() { return GetMySqlSetting() ? 150 : 400; }

// Child: "schema|role|out file". Writes "id current-delta site-delta" per move.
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
    std::ofstream file(out);
    unsigned seed = static_cast<unsigned>(role[0]);
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    auto move = [&](long id, long change) {
        // Products with site stock move it; the others move their current stock.
        if (id >= 4 && id <= kProducts) file << id << " 0 " << -change << "\n";
        else file << id << " " << -change << " 0\n";
    };
    const int moves = MovesPerChild();
    for (int i = 0; i < moves; ++i) {
        const long id = 1 + static_cast<long>(next(kProducts));
        const long qty = 1 + static_cast<long>(next(4));
        if (i == moves / 2) {
            // One new SKU that every process meets at about the same time.
            CStringArray line;
            line.SetSize(24);
            line[1] = "Shared new product";
            line[2] = "NEW-SHARED";
            CProductRecord product(nullptr, &conn, FALSE, FALSE);
            long newId = -1;
            product.FindOrCreateLineProduct(nullptr, line, "GBP", "", &newId, 4, FALSE, -1, "", -1, role.c_str(), -1);
            EXPECT_GT(newId, 0);
        }
        CProductRecord product(nullptr, &conn, FALSE, FALSE);
        if (role == "seller") {
            long multiplier = next(3) == 0 ? -1 : 1;  // some refunds
            CString sku;
            sku.Format("P%ld", id);
            product.UpdateStockForOrder(-1, sku, "", qty, 4, 1, multiplier, "", "Order Received from Test:1");
            move(id, qty * multiplier);
        } else if (role == "adder") {
            if (next(2) == 0) {
                product.m_astrValues[V::ID].Format("%ld", id);
                product.m_astrValues[V::CurrentStock].Format("%c%ld", next(2) ? '+' : '-', qty);
                ASSERT_EQ(product.AddProduct(nullptr, TRUE, TRUE, TRUE, -1, TRUE, -1, FALSE), id);
                long change = product.m_astrValues[V::CurrentStock][0] == '+' ? qty : -qty;
                file << id << " " << change << " 0\n";
            } else {
                long change = next(2) ? qty : -qty;
                product.FindOrAskStockControl("", "", change, id);
                file << id << " " << change << " 0\n";
            }
        } else {
            product.UpdateStockForOrder(kKitId, "", "", qty, 4, 1, 1, "", "Order Received from Kits:1");
            move(kKitId, qty);
            move(1, 2 * qty);
            move(2, qty);
        }
        ASSERT_FALSE(product.StockWriteFailed());
    }
}

class ProductConcurrencyTest : public HelperSiteTest {
protected:
    void AddStockProduct(long id, const CString& sku, long site, const CString& components = "",
                         const CString& qtys = "") {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize, bLogStock, sComponentID, sComponentQty, bUpdateFromComponents) VALUES (?, ?, 0, 1, ?, 0, "
            "1, 1, ?, ?, 0)",
            {BoundLong(id), BoundText(sku), BoundLong(kStartStock), BoundText(components), BoundText(qtys)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES (?, ?, ?, "
            "0, ?, 0)",
            {BoundLong(id), BoundLong(id), BoundText("Title " + sku), BoundLong(site)});
    }
};

TEST_P(ProductConcurrencyTest, ThreeProcessesMovingOneStockLoseNoMove) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    for (long id = 1; id <= kProducts; ++id) {
        CString sku;
        sku.Format("P%ld", id);
        AddStockProduct(id, sku, id >= 4 ? kStartSiteStock : 0);
    }
    AddStockProduct(kKitId, "KIT", 0, "[1][2]", "[2][1]");
    const char* roles[] = {"seller", "adder", "kits"};
    CString files[3];
    HANDLE children[3];
    for (int i = 0; i < 3; ++i) {
        files[i] = Home() + roles[i] + ".txt";
        children[i] = StartChild("ProductConcurrencyChild.Moves", roles[i], m_schema + "|" + roles[i] + "|" + files[i],
                                 "products_tests");
    }
    for (HANDLE child : children) EXPECT_EQ(FinishChild(child, 240000), 0u);

    std::map<long, std::pair<long, long>> expected;  // id: current, site
    for (long id = 1; id <= kProducts; ++id) expected[id] = {kStartStock, id >= 4 ? kStartSiteStock : 0};
    expected[kKitId] = {kStartStock, 0};
    int moves = 0;
    for (const CString& file : files) {
        std::stringstream in(ReadWholeFile(file));
        long id, current, site;
        while (in >> id >> current >> site) {
            expected[id].first += current;
            expected[id].second += site;
            ++moves;
        }
    }
    EXPECT_GE(moves, 3 * MovesPerChild());
    for (const auto& [id, stock] : expected) {
        CString want;
        want.Format("%ld|%ld;", stock.first, stock.second);
        EXPECT_STREQ(Rows("SELECT TProductMain.nCurrentStock, TProductMinor.nSiteStock FROM TProductMain INNER JOIN "
                          "TProductMinor ON TProductMain.nID = TProductMinor.nID WHERE TProductMain.nID = ?",
                          {BoundLong(id)}),
                     want)
            << "product " << id;
    }
    // Each product's log rows chain: every stock the one before it plus or minus its change.
    for (const auto& [id, stock] : expected) {
        CString rows =
            Rows("SELECT nChangeCode, nStockChange, nCurrentStock FROM TStockLog WHERE nID = ? ORDER BY nAutoID",
                 {BoundLong(id)});
        std::stringstream in(rows.GetString());
        std::string row;
        long before = kStartStock;
        int count = 0;
        while (std::getline(in, row, ';')) {
            long code = 0, change = 0, after = 0;
            ASSERT_EQ(sscanf(row.c_str(), "%ld|%ld|%ld", &code, &change, &after), 3) << row;
            long magnitude = std::labs(change);
            long want = code == 2 ? before + magnitude : code == 4 ? before - magnitude : before;
            EXPECT_EQ(after, want) << "product " << id << " row " << count << ": " << row;
            before = after;
            ++count;
        }
        EXPECT_EQ(before, stock.first) << "product " << id;
        EXPECT_GT(count, 0) << "product " << id;
    }
    // One product for the new SKU, and no id held twice.
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMain WHERE sSKU = 'NEW-SHARED'"), "1");
    EXPECT_STREQ(Rows("SELECT nID FROM TProductMain GROUP BY nID HAVING count(*) > 1"), "");
    EXPECT_STREQ(Rows("SELECT nSubID FROM TProductMinor GROUP BY nSubID HAVING count(*) > 1"), "");
    EXPECT_STREQ(Rows("SELECT nID FROM TProductMap GROUP BY nID HAVING count(*) > 1"), "");
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMap WHERE sSKU = 'NEW-SHARED'"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductConcurrencyTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

}  // namespace
