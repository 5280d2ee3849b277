// Stock movement of order lines through the product record on both engines:
// site stock first, components, the out-of-stock list and the stock log.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/ProductPurges.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "products/ProductRecord.h"
#include "products/StockLogSource.h"

namespace {

// Tests sell or refund through UpdateStockForOrder and read back the stock pair and the log rows.
// Products get their id from the test, so expected texts can name it.
class ProductStockTest : public HelperSiteTest {
protected:
    // Stock log rows are written only while this setting is on, so it is turned on for each test;
    // those that test the off state switch it themselves.
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    }
    // The out-of-stock level is 7 and the product's own log flag is on for each product.
    // fromComponents decides whether a kit's stock is computed from its parts or moves along with
    // them.
    void AddProduct(long id, const CString& sku, long stock, long site, int platform = 0, long useStock = 1,
                    const CString& components = "", const CString& qtys = "", long fromComponents = 0) {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize, bLogStock, sComponentID, sComponentQty, bUpdateFromComponents) VALUES (?, ?, 0, ?, ?, "
            "7, 1, 1, ?, ?, ?)",
            {BoundLong(id), BoundText(sku), BoundLong(useStock), BoundLong(stock), BoundText(components),
             BoundText(qtys), BoundLong(fromComponents)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES (?, ?, ?, "
            "?, ?, 0)",
            {BoundLong(id), BoundLong(id * 10 + platform), BoundText("Title " + sku), BoundLong(platform),
             BoundLong(site)});
    }
    // Gives "stock|site stock;" from the joined tables, one group per details row.
    CString Stock(long id) {
        return Rows(
            "SELECT TProductMain.nCurrentStock, TProductMinor.nSiteStock FROM TProductMain, TProductMinor "
            "WHERE TProductMain.nID = TProductMinor.nID AND TProductMain.nID = ?",
            {BoundLong(id)});
    }
};

// Covers a sale with and without site stock and a refund with and without it; a multiplier of -1
// turns the quantity into a return.
TEST_P(ProductStockTest, SalesAndRefundsTakeTheSiteStockFirst) {
    SKIP_HELPER_SITE();
    // In the first case 3 are sold with 2 on site: the site stock drops to -1 and only the missing
    // 1 comes off the main stock, 10 to 9. In the last one the refund goes to the site stock, 5 to
    // 7, and the log row shows a change of 0.
    const struct {
        long site, current, quantity, multiplier;
        const char* after;
        const char* log;  // code|change|stock
    } cases[] = {
        {2, 10, 3, 1, "9|-1;", "4|1|9;"},
        {0, 10, 3, 1, "7|0;", "4|3|7;"},
        {0, 10, 2, -1, "12|0;", "2|2|12;"},
        {5, 10, 2, -1, "10|7;", "1|0|10;"},
    };
    long id = 1;
    for (const auto& c : cases) {
        // Each case has a product of its own, so its log rows can be picked out by id.
        CString sku;
        sku.Format("P%ld", id);
        AddProduct(id, sku, c.current, c.site);
        CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
        product.UpdateStockForOrder(-1, sku, "", c.quantity, 4, 1, c.multiplier, "", "Order Received from X:1");
        EXPECT_STREQ(Stock(id), c.after) << sku;
        EXPECT_STREQ(
            Rows("SELECT nChangeCode, nStockChange, nCurrentStock FROM TStockLog WHERE nID = ?", {BoundLong(id)}),
            c.log)
            << sku;
        ++id;
    }
}

// Moves one after another, each its own transaction, with and without the
// product's log flag: the stock and log rows as before, and on a server no
// statement more than the move's reads, writes and transaction.
TEST_P(ProductStockTest, MovesInARowKeepTheirProductsLogFlag) {
    // The two products alternate on one record, so a log flag carried over from the previous move
    // would show up as missing or extra rows.
    SKIP_HELPER_SITE();
    AddProduct(1, "P1", 100, 0);
    AddProduct(2, "P'2", 100, 3);
    Exec("UPDATE TProductMain SET bLogStock = 0 WHERE nID = 2");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    const bool server = IsServer(GetParam());
    // The session's own statement counter exists only on a server; on SQLite the count stays 0 and
    // the limit is not checked.
    const char* questions =
        "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'QUESTIONS'";
    const long before = server ? atol(Value(questions)) : 0;
    constexpr int kMoves = 10;
    for (int i = 0; i < kMoves; ++i) {
        // The multiplier of 2 doubles the quantity, so ten moves take 20 from P1 and leave 80.
        product.UpdateStockForOrder(-1, "P1", "", 1, 4, 1, 2, "", "Sold");
        product.UpdateStockForOrder(-1, "P'2", "", 1, 4, 1, 1, "", "Sold");
    }
    const long statements = server ? atol(Value(questions)) - before : 0;
    EXPECT_FALSE(product.StockWriteFailed());
    EXPECT_STREQ(Stock(1), "80|0;");
    // The site stock goes first, then the stock itself.
    EXPECT_STREQ(Stock(2), "93|0;");
    // Ten rows, the last at a stock of 80, with changes adding up to 20: one row per move.
    EXPECT_STREQ(Rows("SELECT COUNT(*), MIN(nCurrentStock), SUM(nStockChange) FROM TStockLog WHERE nID = 1"),
                 "10|80|20;");
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TStockLog WHERE nID = 2"), "0;");
    // A move reads its product's log flag with its row, not once more before the log row.
    if (server) {
        // The limit is 16 statements for each pass of two moves, plus 4 over the whole run.
        EXPECT_LE(statements, 16 * kMoves + 4) << statements << " statements";
    }
}

// A log row the site refuses (not a busy engine) is reported; the move it logs stays.
TEST_P(ProductStockTest, ARefusedLogRowIsReportedAndTheMoveStays) {
    // The stock change and its log row are judged separately: losing the row costs the history
    // entry, not the sale.
    SKIP_HELPER_SITE();
    AddProduct(1, "P1", 10, 0);
    if (IsServer(GetParam()))
        Exec(
            "CREATE TRIGGER TRefuseLog BEFORE INSERT ON TStockLog FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
            "MESSAGE_TEXT = 'refused'");
    else Exec("CREATE TRIGGER TRefuseLog BEFORE INSERT ON TStockLog BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    product.UpdateStockForOrder(-1, "P1", "", 3, 4, 1, 1, "", "Order Received from X:1");
    EXPECT_STREQ(Stock(1), "7|0;");
    // This flag speaks of the stock itself, so a refused log row must not set it.
    EXPECT_FALSE(product.StockWriteFailed());
    EXPECT_STREQ(Rows("SELECT nID FROM TStockLog"), "");
    EXPECT_NE(AllBoxes().Find("Unable to add the stock log row"), -1) << AllBoxes().GetString();
}

// The log rows of moves carry a timestamp that the purge compares as a date:
// today's row stays, one moved three days back goes.
TEST_P(ProductStockTest, LogRowsOfMovesAreDatedAsThePurgeReadsThem) {
    // Makes two moves with different messages, ages one of their rows by hand and lets the purge
    // choose between them.
    SKIP_HELPER_SITE();
    AddProduct(1, "P1", 10, 0);
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    product.UpdateStockForOrder(-1, "P1", "", 1, 4, 1, 1, "", "Sold");
    product.UpdateStockForOrder(-1, "P1", "", 1, 4, 1, 1, "", "Sold again");
    const CString stamp = Value("SELECT dtDateTime FROM TStockLog WHERE sMsg = 'Sold'");
    // Position 0 means the stamp starts with today's date, and the trailing space in the pattern
    // requires a time part after it.
    EXPECT_EQ(stamp.Find(CTime::GetCurrentTime().Format("%Y-%m-%d ")), 0) << stamp.GetString();
    time_t back = time(nullptr) - 3 * 86400;
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", localtime(&back));
    // Bound as a timestamp and not as plain text, so the aged row is stored as a date value the
    // purge can compare.
    CDBValue old;
    old.kind = CDBValue::Timestamp;
    old.s = text;
    Exec("UPDATE TStockLog SET dtDateTime = ? WHERE sMsg = 'Sold again'", {old});
    // With a limit of 1 day, the row from three days ago goes and today's stays.
    PurgeStockLog(1, conn.get());
    EXPECT_STREQ(Rows("SELECT sMsg FROM TStockLog"), "Sold;");
}

// Sells a kit, then the same kit with a loop among its components, and last a product without
// stock control under the setting that excludes it.
TEST_P(ProductStockTest, KitsMoveTheirComponentsAndReportLowStock) {
    SKIP_HELPER_SITE();
    AddProduct(1, "A", 20, 0);
    AddProduct(2, "B", 9, 0);
    // One kit takes two of A and one of B; its own stock is computed from them.
    AddProduct(3, "KIT", 5, 0, 0, 1, "[1][2]", "[2][1]", 1);
    // Found on the default details row for an eBay line (details platform 1 has none).
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    // Quantity 1 times 3 sells three kits: A drops by 6 to 14 and B by 3 to 6. The kit's own 5 is
    // not moved, because its stock follows from its components.
    CString low = product.UpdateStockForOrder(-1, "KIT", "", 1, 0, 1, 3, "", "Order");
    EXPECT_STREQ(Stock(1), "14|0;");
    EXPECT_STREQ(Stock(2), "6|0;");
    EXPECT_STREQ(Stock(3), "5|0;");
    // B reached its out-of-stock level of 7.
    EXPECT_STREQ(low, "2");
    // A product listed among its own components (through the kit) moves nothing below the repeat.
    Exec("UPDATE TProductMain SET sComponentID = '[3]', sComponentQty = '[1]' WHERE nID = 1");
    // A still gives its two pieces, 14 to 12, before its component, the kit, is met again and the
    // walk stops there.
    product.UpdateStockForOrder(-1, "KIT", "", 1, 4, 1, 1, "", "Order");
    EXPECT_STREQ(Stock(1), "12|0;");
    EXPECT_NE(LogText().find("ERROR! : Product with SKU A (Title A) contains components that reference itself"),
              std::string::npos);
    // With "OtherProductHoldsStock" a product without stock control is not found.
    AddProduct(4, "OFF", 3, 0, 0, 0);
    // The setting is stored before the next record is made, so it is in force for that record's
    // whole life.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "OtherProductHoldsStock", 1);
    CProductRecord holding(nullptr, conn.get(), FALSE, FALSE);
    holding.UpdateStockForOrder(-1, "OFF", "", 1, 4, 1, 1, "", "Order");
    EXPECT_STREQ(Stock(4), "3|0;");
}

// Each component walks with the path of its own ancestors: a product reached
// twice through siblings moves twice, a true cycle stops with one error line.
TEST_P(ProductStockTest, SiblingComponentsDoNotShareTheirPath) {
    // The kits reach A by two routes that are not loops, and the last pair of products is a real
    // loop. Only the loop may write an error line.
    SKIP_HELPER_SITE();
    AddProduct(1, "A", 20, 0);
    AddProduct(2, "B", 9, 0, 0, 1, "[1]", "[1]", 1);
    AddProduct(3, "KIT", 5, 0, 0, 1, "[1][2]", "[1][1]", 1);
    AddProduct(4, "TWICE", 5, 0, 0, 1, "[1][1]", "[1][1]", 1);
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    // A is taken once directly and once through B, so 20 becomes 18.
    product.UpdateStockForOrder(-1, "KIT", "", 1, 4, 1, 1, "", "Order");
    EXPECT_STREQ(Stock(1), "18|0;");
    // The same component listed twice counts twice, 18 to 16.
    product.UpdateStockForOrder(-1, "TWICE", "", 1, 4, 1, 1, "", "Order");
    EXPECT_STREQ(Stock(1), "16|0;");
    EXPECT_EQ(LogText().find("contains components that reference itself"), std::string::npos);
    // C = [D], D = [C], C sold by SKU: D moves once, D's repeat is the one error line.
    AddProduct(5, "C", 10, 0, 0, 1, "[6]", "[1]", 1);
    // D is not computed from its components, so its own stock moves from 10 to 9 before the walk
    // finds C again.
    AddProduct(6, "D", 10, 0, 0, 1, "[5]", "[1]");
    product.UpdateStockForOrder(-1, "C", "", 1, 4, 1, 1, "", "Order");
    EXPECT_STREQ(Stock(6), "9|0;");
    const std::string log = LogText();
    const std::string error = "ERROR! : Product with SKU D (Title D) contains components that reference itself";
    const size_t first = log.find(error);
    ASSERT_NE(first, std::string::npos) << log;
    // Searches on behind the first error with only the common end of the message, so a second line
    // about another product would be found too.
    EXPECT_EQ(log.find("reference itself", first + error.size()), std::string::npos) << log;
}

// Calls the log writer directly, without a move, to check the message text and the setting.
TEST_P(ProductStockTest, StockLogRowsFollowTheSettingsAndCutTheMessage) {
    SKIP_HELPER_SITE();
    // Leading blanks are removed before the cut: 300 letters end as 254, whereas cutting first
    // would leave 252.
    const CString longMessage = "  " + CString(std::string(300, 'm').c_str()) + " ";
    EXPECT_TRUE(CProductRecord::LogStockChange(conn.get(), FALSE, "O'Brien\\", 99, 1, longMessage, 0, 5));
    EXPECT_TRUE(CProductRecord::LogStockChange(conn.get(), TRUE, "x", 1, 2, "  Manually ", 3, 8));
    EXPECT_STREQ(Rows("SELECT sSKU, nID, length(sMsg) FROM TStockLog WHERE nID = 99"), "O'Brien\\|99|254;");
    EXPECT_STREQ(Value("SELECT sMsg FROM TStockLog WHERE nID = 1"), "Manually");
    // With the setting off the call still reports success but adds nothing, so the count stays at
    // two.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", false);
    EXPECT_TRUE(CProductRecord::LogStockChange(conn.get(), TRUE, "x", 2, 2, "off", 3, 8));
    EXPECT_STREQ(Value("SELECT count(*) FROM TStockLog"), "2");
}

// Changes stock by hand three times on one record: by SKU, without SKU or title, and with a SKU
// that does not exist.
TEST_P(ProductStockTest, ManualStockAsksFirstAndLogsTheQuantityWithItsSign) {
    SKIP_HELPER_SITE();
    AddProduct(1, "MAN", 10, 0, 0, 0);
    AddProduct(2, "MAN-OLD", 4, 0);
    // A deleted product with the same SKU must be neither found nor changed; its stock of 4 is
    // checked at the end.
    Exec("UPDATE TProductMain SET nState = 1, sSKU = 'MAN' WHERE nID = 2");
    int asked = 0;
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT) {
        ++asked;
        EXPECT_STREQ(text, "Would you like to turn stock control on for this product (Title MAN)");
        return IDYES;
    });
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    // Answering yes turns stock control on and the 5 are added, 10 to 15.
    product.FindOrAskStockControl("MAN", "", 5, -1);
    // With neither SKU nor title the product found by the call before is used again, so the -2
    // brings 15 down to 13.
    product.FindOrAskStockControl("", "", -2, 1);
    product.FindOrAskStockControl("NONE", "", 3, -1);
    // The second call finds stock control already on, and the unknown SKU has no product to ask
    // about.
    EXPECT_EQ(asked, 1);
    EXPECT_STREQ(Rows("SELECT nID, bUseStockControl, nCurrentStock FROM TProductMain ORDER BY nID"), "1|1|13;2|1|4;");
    EXPECT_STREQ(Rows("SELECT nID, nChangeCode, nStockChange, nCurrentStock, sMsg FROM TStockLog ORDER BY nAutoID"),
                 "1|2|5|15|Manually;1|4|-2|13|Manually;");
    // Puts the recording backend back, since the one above refers to a local counter.
    RecordMessageBoxes(boxes);
}

// A quantity that is zero or absent from the list counts as 1, both when a kit is sold and when
// its stock is computed.
TEST_P(ProductStockTest, MissingComponentQuantitiesCountAsOneAndDeletedProductsStayPut) {
    SKIP_HELPER_SITE();
    AddProduct(1, "A", 20, 0);
    AddProduct(2, "B", 9, 0);
    // Two components but only one quantity, and that one is 0. The kit is not computed from its
    // parts, so its own stock moves with theirs: selling 2 takes 2 from each of the three.
    AddProduct(3, "KIT", 5, 0, 0, 1, "[1][2]", "[0]");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    product.UpdateStockForOrder(-1, "KIT", "", 2, 4, 1, 1, "", "Order");
    EXPECT_STREQ(Stock(1), "18|0;");
    EXPECT_STREQ(Stock(2), "7|0;");
    EXPECT_STREQ(Stock(3), "3|0;");
    EXPECT_NE(LogText().find("has no quantity for its component 1: 1 is used"), std::string::npos);
    // A kit computed from them counts the missing quantities as 1 too.
    AddProduct(4, "FROM", 0, 0, 0, 1, "[1][2]", "[0]", 1);
    // The kit can be built as often as its scarcest part allows, the smaller of 18 and 7, and its
    // id is returned.
    EXPECT_STREQ(product.CheckComponentStock("4", "", FALSE), "4");
    EXPECT_STREQ(Stock(4), "7|0;");
    // Deleted products are not found by SKU or title.
    AddProduct(5, "GONE", 6, 0);
    Exec("UPDATE TProductMain SET nState = 1 WHERE nID = 5");
    product.UpdateStockForOrder(-1, "GONE", "", 1, 4, 1, 1, "", "Order");
    product.UpdateStockForOrder(-1, "", "Title GONE", 1, 4, 1, 1, "", "Order");
    EXPECT_STREQ(Stock(5), "6|0;");
}

// Amends the same product twice after one SetStockLogSource call, then checks that the source is
// also used up when no row is written.
TEST_P(ProductStockTest, TheStockLogSourceGoesWithTheFirstRowOnly) {
    SKIP_HELPER_SITE();
    AddProduct(1, "SRC", 10, 0);
    SetStockLogSource("Imported:Shop");
    // With these flags the stock value is a change and not a new level: -1 twice takes 10 to 9 and
    // then 8.
    for (const char* stock : {"-1", "-1"}) {
        CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
        product.m_astrValues[ProductValue::ID] = "1";
        product.m_astrValues[ProductValue::CurrentStock] = stock;
        EXPECT_EQ(product.AddProduct(nullptr, TRUE, TRUE, TRUE, -1, TRUE, -1, FALSE), 1);
    }
    EXPECT_STREQ(Rows("SELECT sMsg, nCurrentStock FROM TStockLog ORDER BY nAutoID"),
                 "Imported:Shop Amended|9;Amended|8;");
    // With the stock log off nothing is written and the source is still cleared.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", false);
    // If the source survived a call with the log off, it would later be put before an unrelated
    // row.
    SetStockLogSource("Dropped");
    EXPECT_TRUE(CProductRecord::LogStockLevel(conn.get(), TRUE, "SRC", 1, 8, "Website", 3));
    EXPECT_STREQ(GetStockLogSource(), "");
    EXPECT_STREQ(Value("SELECT count(*) FROM TStockLog"), "2");
}

// A platform's SKU is looked up in its own column or in the maps, and the product's main SKU is
// returned; otherwise the last argument comes back.
TEST_P(ProductStockTest, PlatformSkusFindTheMainSku) {
    SKIP_HELPER_SITE();
    AddProduct(1, "MAIN", 1, 0);
    // One column is a bracketed list and the other a bare SKU; both forms have to be found.
    Exec("UPDATE TProductMain SET sEbay = '[E1][E2]', sAmazon_mp = 'AM' WHERE nID = 1");
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (1, 1, "
        "'MAPPED', 6, '', -1, '')");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_STREQ(product.FindProduct(0, "E2", "none"), "MAIN");
    EXPECT_STREQ(product.FindProduct(1, "AM", "none"), "MAIN");
    EXPECT_STREQ(product.FindProduct(4, "MAPPED", "none"), "MAIN");
    // AM stands only in the sAmazon_mp column, so asking with 0, which finds the eBay SKUs, must
    // not reach it.
    EXPECT_STREQ(product.FindProduct(0, "AM", "none"), "none");
    EXPECT_STREQ(product.FindProduct(-1, "E2", "default"), "default");
}

// Repeats each of these tests on each engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ProductStockTest, ALL_ENGINES, EngineName);

}  // namespace
