// The product-list column edit on both engines: columns only from the
// catalogue, values checked and bound by kind, details and map rows written
// as their own rows, a failed row rolled back alone, stock edits logged and
// passed on to the kits.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "products/ProductFieldEdit.h"

namespace {

const char kHostile[] = "O'Neil \\ 50%_[1]; DROP TABLE TProductMain --";
const char kStamp[] = "2026/12/28 17:45";

class ProductFieldEditTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
        // 1 and 2 are components of kit 3 (one of each); 1 has a second details row and two maps.
        Add(1, "A", 10, "", "");
        Add(2, "B", 20, "", "");
        Add(3, "KIT", 0, "[1][2]", "[1][1]");
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, nSellingPlatform, nState) VALUES (1, 11, "
             "'A on eBay', 5, 1, 0)");
        for (long map : {7L, 8L})
            Exec("INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) "
                 "VALUES (?, 1, ?, 1, '', 0, '')",
                 {BoundLong(map), BoundText(map == 7 ? "A-7" : "A-8")});
    }
    void Add(long id, const char* sku, long stock, const char* components, const char* qtys) {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, bLogStock, sComponentID, "
             "sComponentQty, bUpdateFromComponents, sUpdateDate) VALUES (?, ?, 0, 1, ?, 1, ?, ?, ?, 'old')",
             {BoundLong(id), BoundText(sku), BoundLong(stock), BoundText(components), BoundText(qtys),
              BoundLong(*components ? 1 : 0)});
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, nSellingPlatform, nState) VALUES (?, ?, 'T', "
             "1, 0, 0)",
             {BoundLong(id), BoundLong(id * 10)});
    }
    ProductFieldColumn Column(const char* fieldSql) {
        ProductFieldColumn c;
        EXPECT_TRUE(GetProductFieldColumn(fieldSql, c)) << fieldSql;
        return c;
    }
    ProductFieldEditResult Write(const char* fieldSql, const CDBValue& value, const std::vector<ProductFieldRow>& rows,
                                 bool committed = true) {
        ProductFieldEditResult result;
        EXPECT_EQ(WriteProductFieldEdits(*conn, Column(fieldSql), value, rows, kStamp, result), committed);
        return result;
    }
};

TEST_P(ProductFieldEditTest, OnlyCatalogueColumnsAndNumbersReachTheTables) {
    SKIP_HELPER_SITE();
    ProductFieldColumn c;
    for (const char* refused : {"TProductMain.nID", "TOrder.sName", "TProductMain.sSKU = 1 --", "TProductMain",
                                "TProductMain.sNoSuchColumn", "TProductMinor.sTitle; DROP"})
        EXPECT_FALSE(GetProductFieldColumn(refused, c)) << refused;
    struct Case {
        const char* field;
        long filterType;
        const char* text;
        const char* number;
        long choice;
        bool taken;
        const char* stored;  // the value read back as text, or the refusal
    };
    const Case cases[] = {
        {"TProductMinor.sTitle", 1, kHostile, "", 0, true, kHostile},
        {"TProductMinor.dPrice", 20, "12.50", "12.50", 0, true, "12.5"},
        {"TProductMinor.dPrice", 20, "12,50", "12,50", 0, false, "\"12,50\" is not a number"},
        {"TProductMinor.dPrice", 1, "abc", "", 0, false, "\"abc\" is not a number"},
        {"TProductMain.nCurrentStock", 1, " 42 ", "", 0, true, "42"},
        {"TProductMain.nCurrentStock", 1, "4.5", "", 0, false, "\"4.5\" is not a whole number"},
        {"TProductMain.nCurrentStock", 3, "1) OR (1=1", "", 0, false, "\"1) OR (1=1\" is not a whole number"},
        {"TProductMain.nCurrentStock", 1, "99999999999", "", 0, false, "\"99999999999\" is not a whole number"},
        {"TProductMain.bUseStockControl", 4, "Yes", "", 1, true, "1"},
        {"TProductMain.sSupplier", 2, "2026/01/02 03:04", "", 0, true, "2026/01/02 03:04"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field + CString(" ") + k.text);
        const ProductFieldColumn column = Column(k.field);
        CDBValue value;
        CString refusal;
        CString dateText = k.filterType == 2 ? CString(k.text) : CString();
        ASSERT_EQ(ProductFieldValue(column, k.filterType, k.text, k.number, dateText, k.choice, value, refusal),
                  k.taken);
        if (!k.taken) {
            EXPECT_EQ(refusal, k.stored);
            continue;
        }
        ASSERT_TRUE(Write(k.field, value, {{2, 0, 0}}).written[0]);
        CString sql;
        sql.Format("SELECT %s FROM %s WHERE nID = 2", column.strColumn.GetString(), column.strTable.GetString());
        EXPECT_STREQ(Rows(sql), CString(k.stored) + ";");
    }
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TProductMain"), "3;");
}

TEST_P(ProductFieldEditTest, DetailsAndMapColumnsWriteTheRowsOwnRowAndStampItsProduct) {
    SKIP_HELPER_SITE();
    // The eBay row of product 1 only, not its default row.
    EXPECT_TRUE(Write("TProductMinor.sTitle", BoundText("eBay title"), {{1, 1, 0}}).written[0]);
    EXPECT_STREQ(Rows("SELECT nSellingPlatform, sTitle FROM TProductMinor WHERE nID = 1 ORDER BY nSellingPlatform"),
                 "0|T;1|eBay title;");
    // Map 7 belongs to product 1: product 1 is stamped, not a product whose id is 7.
    Exec("UPDATE TProductMain SET sUpdateDate = 'old'");
    EXPECT_TRUE(Write("TProductMap.sSKU", BoundText("A-77"), {{1, 1, 7}, {2, 0, 0}}).written[0]);
    EXPECT_STREQ(Rows("SELECT nID, sSKU FROM TProductMap ORDER BY nID"), "7|A-77;8|A-8;");
    EXPECT_STREQ(Rows("SELECT nID, sUpdateDate FROM TProductMain ORDER BY nID"),
                 (CString("1|") + kStamp + ";2|old;3|old;").GetString());
    // No rows: nothing runs.
    EXPECT_TRUE(Write("TProductMain.sSupplier", BoundText("x"), {}).written.empty());
}

TEST_P(ProductFieldEditTest, AFailedRowKeepsItsValueAndTheOthersStayWritten) {
    SKIP_HELPER_SITE();
    if (IsServer(GetParam()))
        Exec("CREATE TRIGGER TRefuse BEFORE UPDATE ON TProductMain FOR EACH ROW IF NEW.nID = 2 AND "
             "NEW.sSupplier = 'S' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    else
        Exec("CREATE TRIGGER TRefuse BEFORE UPDATE OF sSupplier ON TProductMain WHEN NEW.nID = 2 AND "
             "NEW.sSupplier = 'S' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const ProductFieldEditResult r = Write("TProductMain.sSupplier", BoundText("S"), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(r.written, (std::vector<bool>{true, false, true}));
    EXPECT_STREQ(Rows("SELECT nID, sSupplier, sUpdateDate FROM TProductMain ORDER BY nID"),
                 (CString("1|S|") + kStamp + ";2||old;3|S|" + kStamp + ";").GetString());
    EXPECT_FALSE(conn->m_database.IsInTransaction());
    EXPECT_FALSE(boxes.empty()) << "the failed row is reported";
}

TEST_P(ProductFieldEditTest, AStockEditIsLoggedAndRecomputesTheKitsOrIsUndoneWithThem) {
    SKIP_HELPER_SITE();
    const ProductFieldEditResult r = Write("TProductMain.nCurrentStock", BoundLong(4), {{1, 0, 0}});
    EXPECT_TRUE(r.written[0]);
    EXPECT_TRUE(r.refill);
    EXPECT_STREQ(Rows("SELECT nID, nCurrentStock FROM TProductMain ORDER BY nID"), "1|4;2|20;3|4;");
    const CString log = Rows("SELECT nChangeCode, nCurrentStock, sMsg FROM TStockLog WHERE nID = 1");
    EXPECT_EQ(log.Find("1|4|Products View - "), 0) << log.GetString();
    // A kit that cannot be written undoes the component's edit and its log row too.
    if (IsServer(GetParam()))
        Exec("CREATE TRIGGER TRefuseKit BEFORE UPDATE ON TProductMain FOR EACH ROW IF NEW.nID = 3 THEN SIGNAL "
             "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    else
        Exec("CREATE TRIGGER TRefuseKit BEFORE UPDATE ON TProductMain WHEN NEW.nID = 3 BEGIN SELECT RAISE(ABORT, "
             "'refused'); END");
    const ProductFieldEditResult failed = Write("TProductMain.nCurrentStock", BoundLong(2), {{1, 0, 0}});
    EXPECT_FALSE(failed.written[0]);
    EXPECT_STREQ(Rows("SELECT nID, nCurrentStock FROM TProductMain ORDER BY nID"), "1|4;2|20;3|4;");
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TStockLog WHERE nID = 1"), "1;");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductFieldEditTest, ALL_ENGINES,
                         EngineName);

}  // namespace
