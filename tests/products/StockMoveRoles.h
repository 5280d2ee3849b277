// The stock movers of the concurrency tests: a child process that sells and
// refunds, adds and takes stock, or sells kits of the same products, writing
// each move it made as "id current-delta site-delta" lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "products/ProductRecord.h"

constexpr long kMoverProducts = 6;  // 1-3 without site stock, 4-6 with plenty
constexpr long kMoverKitId = 10;    // [1][2] x [2][1], its own stock moved too
constexpr long kMoverStartStock = 100000;
constexpr long kMoverStartSiteStock = 50000;

// The products and the kit, each logging its stock.
inline void AddMoverProducts(CDatabaseConnection& conn) {
    auto add = [&](long id, const CString& sku, long site, const CString& components, const CString& qtys) {
        ExecuteBound(
            conn,
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize, bLogStock, sComponentID, sComponentQty, bUpdateFromComponents) VALUES (?, ?, 0, "
            "1, ?, 0, 1, 1, ?, ?, 0)",
            {BoundLong(id), BoundText(sku), BoundLong(kMoverStartStock), BoundText(components), BoundText(qtys)});
        ExecuteBound(conn,
                     "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES "
                     "(?, ?, ?, 0, ?, 0)",
                     {BoundLong(id), BoundLong(id), BoundText("Title " + sku), BoundLong(site)});
    };
    for (long id = 1; id <= kMoverProducts; ++id) {
        CString sku;
        sku.Format("P%ld", id);
        add(id, sku, id >= 4 ? kMoverStartSiteStock : 0, "", "");
    }
    add(kMoverKitId, "KIT", 0, "[1][2]", "[2][1]");
}

// role "seller", "adder" or "kits"; every process also meets "NEW-SHARED" half way.
inline void RunStockMover(CDatabaseConnection& conn, const std::string& role, const std::string& out, int moves) {
    std::ofstream file(out);
    unsigned seed = static_cast<unsigned>(role[0]);
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    // Products with site stock move it; the others move their current stock.
    auto sold = [&](long id, long change) {
        if (id >= 4 && id <= kMoverProducts) file << id << " 0 " << -change << "\n";
        else file << id << " " << -change << " 0\n";
    };
    for (int i = 0; i < moves; ++i) {
        const long id = 1 + static_cast<long>(next(kMoverProducts));
        const long qty = 1 + static_cast<long>(next(4));
        if (i == moves / 2) {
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
            sold(id, qty * multiplier);
        } else if (role == "adder") {
            long change = next(2) ? qty : -qty;
            if (next(2) == 0) {
                product.m_astrValues[ProductValue::ID].Format("%ld", id);
                product.m_astrValues[ProductValue::CurrentStock].Format("%c%ld", change > 0 ? '+' : '-', qty);
                EXPECT_EQ(product.AddProduct(nullptr, TRUE, TRUE, TRUE, -1, TRUE, -1, FALSE), id);
            } else {
                product.FindOrAskStockControl("", "", change, id);
            }
            file << id << " " << change << " 0\n";
        } else {
            product.UpdateStockForOrder(kMoverKitId, "", "", qty, 4, 1, 1, "", "Order Received from Kits:1");
            sold(kMoverKitId, qty);
            sold(1, 2 * qty);
            sold(2, qty);
        }
        EXPECT_FALSE(product.StockWriteFailed());
    }
}

// Checks the stocks against the start and every move of the files, each
// product's log rows chaining in order, one product for the shared new SKU and
// no id held twice; the number of moves read.
inline int ExpectStockMovesKept(const std::function<CString(const char*, const CDBParams&)>& rows,
                                const std::vector<CString>& moveFiles) {
    std::map<long, std::pair<long, long>> expected;  // id: current, site
    for (long id = 1; id <= kMoverProducts; ++id) expected[id] = {kMoverStartStock, id >= 4 ? kMoverStartSiteStock : 0};
    expected[kMoverKitId] = {kMoverStartStock, 0};
    int moves = 0;
    for (const CString& file : moveFiles) {
        std::stringstream in(ReadWholeFile(file));
        long id, current, site;
        while (in >> id >> current >> site) {
            expected[id].first += current;
            expected[id].second += site;
            ++moves;
        }
    }
    for (const auto& [id, stock] : expected) {
        CString want;
        want.Format("%ld|%ld;", stock.first, stock.second);
        EXPECT_STREQ(rows("SELECT TProductMain.nCurrentStock, TProductMinor.nSiteStock FROM TProductMain INNER JOIN "
                          "TProductMinor ON TProductMain.nID = TProductMinor.nID WHERE TProductMain.nID = ?",
                          {BoundLong(id)}),
                     want)
            << "product " << id;
    }
    // Each product's log rows chain: every stock the one before it plus or minus its change.
    for (const auto& [id, stock] : expected) {
        CString logRows =
            rows("SELECT nChangeCode, nStockChange, nCurrentStock FROM TStockLog WHERE nID = ? ORDER BY nAutoID",
                 {BoundLong(id)});
        std::stringstream in(logRows.GetString());
        std::string row;
        long before = kMoverStartStock;
        int count = 0;
        while (std::getline(in, row, ';')) {
            long code = 0, change = 0, after = 0;
            EXPECT_EQ(sscanf(row.c_str(), "%ld|%ld|%ld", &code, &change, &after), 3) << row;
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
    EXPECT_STREQ(rows("SELECT count(*) FROM TProductMain WHERE sSKU = 'NEW-SHARED'", {}), "1;");
    EXPECT_STREQ(rows("SELECT nID FROM TProductMain GROUP BY nID HAVING count(*) > 1", {}), "");
    EXPECT_STREQ(rows("SELECT nSubID FROM TProductMinor GROUP BY nSubID HAVING count(*) > 1", {}), "");
    EXPECT_STREQ(rows("SELECT nID FROM TProductMap GROUP BY nID HAVING count(*) > 1", {}), "");
    EXPECT_STREQ(rows("SELECT count(*) FROM TProductMap WHERE sSKU = 'NEW-SHARED'", {}), "1;");
    return moves;
}
