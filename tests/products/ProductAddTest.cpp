// AddProduct and UpdateProductDetails on both engines: new ids, automatic
// SKUs, relative stock, only non-empty values, the stock defaults, and hostile
// or non-ASCII values stored and read back as given.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/Utf8.h"
#include "products/ProductRecord.h"
#include "products/ProductsAddedCount.h"
#include "products/StockLogSource.h"

namespace {

namespace V = ProductValue;
using Values = std::initializer_list<std::pair<int, const char*>>;

class ProductAddTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    }
    // A new record with the values given; AddProduct's result.
    long Add(Values values, BOOL update = TRUE, BOOL relative = FALSE, BOOL onlyNonEmpty = FALSE,
             CString* nextSku = nullptr, BOOL* added = nullptr, BOOL escaped = FALSE) {
        CProductRecord product(nextSku, conn.get(), FALSE, escaped);
        for (const auto& [index, text] : values) product.m_astrValues[index] = text;
        BOOL wasAdded = FALSE;
        long id = product.AddProduct(&wasAdded, onlyNonEmpty, FALSE, update, -1, relative, -1, FALSE);
        if (added) *added = wasAdded;
        return id;
    }
};

TEST_P(ProductAddTest, NewProductsTakeTheirIdsSkusAndStockDefaults) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockReorderLevel", "12");
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "\\ProductDetails", "StockLogChanges", 1);
    // The pack reorder size and the sell pack size have defaults of their own.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockPackSize", "6");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockSellPackSize", "2");
    ResetProductsAddedCount();
    BOOL added = FALSE;
    EXPECT_EQ(Add({{V::Title, "First"}, {V::SellPackSize, "0"}}, TRUE, FALSE, FALSE, nullptr, &added), 1);
    EXPECT_TRUE(added);
    EXPECT_EQ(Add({{V::ID, "57"}, {V::SKU, "S57"}, {V::Title, "Given"}}), 57);
    CString next = "AB0099";
    EXPECT_EQ(Add({{V::Title, "Numbered"}}, TRUE, FALSE, FALSE, &next), 58);
    EXPECT_STREQ(next, "AB0100");
    CString none;
    EXPECT_EQ(Add({{V::Title, "No SKU"}}, TRUE, FALSE, FALSE, &none), 59);
    EXPECT_STREQ(none, "");
    EXPECT_EQ(GetProductsAddedCount(), 4);
    EXPECT_STREQ(Rows("SELECT nID, sSKU, nSellPackSize, nStockPackSize, nReorderStockLvl, nMinimumLevel, bLogStock "
                      "FROM TProductMain ORDER BY nID"),
                 "1||1|6|12|5|1;57|S57|2|6|12|5|1;58|AB0099|2|6|12|5|1;59||2|6|12|5|1;");
    // Each has its default details row with a subid of its own.
    EXPECT_STREQ(Rows("SELECT nID, nSubID, sTitle, nSellingPlatform FROM TProductMinor ORDER BY nSubID"),
                 "1|1|First|0;57|2|Given|0;58|3|Numbered|0;59|4|No SKU|0;");
    SetStockLogSource("Imported:Test");
    EXPECT_EQ(Add({{V::SKU, "LOGGED"}, {V::CurrentStock, "6"}}), 60);
    EXPECT_STREQ(Value("SELECT sMsg FROM TStockLog WHERE nID = 60"), "Imported:Test Created");
    EXPECT_STREQ(GetStockLogSource(), "");
    // Found again by SKU: no new product.
    added = TRUE;
    EXPECT_EQ(Add({{V::SKU, "S57"}}, FALSE, FALSE, FALSE, nullptr, &added), 57);
    EXPECT_FALSE(added);
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductAddTest, UpdatesWriteRelativeStockAndOnlyTheValuesAsked) {
    SKIP_HELPER_SITE();
    ASSERT_EQ(Add({{V::SKU, "R1"},
                   {V::Title, "Rel"},
                   {V::Price, "9.99"},
                   {V::CurrentStock, "10"},
                   {V::LogStock, "1"},
                   {V::Notes, "keep"}}),
              1);
    Exec("DELETE FROM TStockLog");
    const struct {
        const char* stock;
        BOOL relative;
        const char* stored;
        const char* log;  // code|change|stock
    } cases[] = {
        {"-3", TRUE, "7", "4|3|7;"},
        {"+5", TRUE, "12", "2|5|12;"},
        {"-3", FALSE, "-3", "1|0|-3;"},
        {"4", TRUE, "4", "1|0|4;"},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM TStockLog");
        EXPECT_EQ(Add({{V::ID, "1"}, {V::CurrentStock, c.stock}}, TRUE, c.relative, TRUE), 1);
        EXPECT_STREQ(Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"), c.stored) << c.stock;
        EXPECT_STREQ(Rows("SELECT nChangeCode, nStockChange, nCurrentStock FROM TStockLog"), c.log) << c.stock;
    }
    // Only the ID and the price: the default details row's price changes, nothing else, no log row.
    Exec("DELETE FROM TStockLog");
    EXPECT_EQ(Add({{V::ID, "1"}, {V::Price, "3.456"}}, TRUE, TRUE, TRUE), 1);
    EXPECT_STREQ(Rows("SELECT TProductMain.sSKU, TProductMain.nCurrentStock, TProductMain.sNotes, sTitle, dPrice FROM "
                      "TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID"),
                 "R1|4|keep|Rel|3.46;");
    EXPECT_STREQ(Value("SELECT count(*) FROM TStockLog"), "0");
    // Not updating: found, nothing written.
    EXPECT_EQ(Add({{V::SKU, "R1"}, {V::Notes, "changed"}}, FALSE), 1);
    EXPECT_STREQ(Value("SELECT sNotes FROM TProductMain"), "keep");
    // A second selling platform gets a details row of its own, found again by its number.
    CProductRecord details(nullptr, conn.get(), FALSE, FALSE);
    details.m_astrValues[V::SellingPlatform] = "2";
    details.m_astrValues[V::Title] = "On Amazon";
    long sub = details.UpdateProductDetails(1, TRUE, TRUE);
    EXPECT_EQ(sub, 2);
    details.m_astrValues[V::Title] = "On Amazon, renamed";
    EXPECT_EQ(details.UpdateProductDetails(1, TRUE, TRUE), sub);
    EXPECT_STREQ(Rows("SELECT nSubID, nSellingPlatform, sTitle FROM TProductMinor ORDER BY nSubID"),
                 "1|0|Rel;2|2|On Amazon, renamed;");
    EXPECT_EQ(details.UpdateProductDetails(0, TRUE, TRUE), -1);
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductAddTest, HostileAndNonAsciiValuesAreStoredAsGiven) {
    SKIP_HELPER_SITE();
    CString title = "Zo\xC3\xAB's M\xC3\xBCsli \xE2\x80\x93 250 g ";
    while (Utf8CharCount(title.str()) < 300) title += "\xE2\x80\xA6";  // 300 characters and more
    ASSERT_EQ(Add({{V::SKU, "'; DROP TABLE TOrder; --"},
                   {V::Title, title},
                   {V::Notes, "ends in \\"},
                   {V::Supplier, "Caf\xC3\xA9 \"Zo\xC3\xAB\""}}),
              1);
    EXPECT_STREQ(Rows("SELECT sSKU FROM TProductMain"), "; DROP TABLE TOrder; --;");
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrder"), "0");
    EXPECT_STREQ(Value("SELECT sNotes FROM TProductMain"), "ends in \\");
    EXPECT_STREQ(Value("SELECT sSupplier FROM TProductMain"), "Caf\xC3\xA9 \"Zo\xC3\xAB\"");
    CString stored = Value("SELECT sTitle FROM TProductMinor");
    EXPECT_EQ(Utf8CharCount(stored.str()), 255u);
    EXPECT_EQ(stored.Find("Zo\xC3\xAB's M\xC3\xBCsli"), 0);
    // The same SKU again finds the product, apostrophes dropped the same way.
    EXPECT_EQ(Add({{V::SKU, "'; DROP TABLE TOrder; --"}}, FALSE), 1);
    // O'Neil-1 is stored and found as ONeil-1.
    EXPECT_EQ(Add({{V::SKU, "O'Neil-1"}}), 2);
    EXPECT_EQ(Add({{V::SKU, "ONeil-1"}}, FALSE), 2);
    EXPECT_STREQ(Value("SELECT sSKU FROM TProductMain WHERE nID = 2"), "ONeil-1");
    // Values a caller escaped have their doubled apostrophes stored once.
    EXPECT_EQ(Add({{V::SKU, "ESC"}, {V::Title, "O''Brien''s"}}, TRUE, FALSE, FALSE, nullptr, nullptr, TRUE), 3);
    EXPECT_STREQ(Value("SELECT sTitle FROM TProductMinor WHERE nID = 3"), "O'Brien's");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductAddTest, ALL_ENGINES, EngineName);

}  // namespace
