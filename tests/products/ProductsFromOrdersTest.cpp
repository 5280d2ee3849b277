// Products made from the lines of ticked orders on both engines: a blank SKU
// given the next automatic SKU (advanced and stored), an existing product
// linked unchanged, the platform SKU mapped by the order's source (codes above
// 12 as 4), orders not asked for left alone, and a second run adding nothing.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/ProductsFromOrders.h"
#include "products/SellingPlatforms.h"

namespace {

const char kName[] =
    "Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
    "e";

class ProductsFromOrdersTest : public HelperSiteTest {
protected:
    void Order(long seq, const char* source, const char* salesNum) {
        Exec(
            "INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesNum, sSalesSource, sCurrency, sSalesName, nConnectID, "
            "nState) VALUES (?, ?, ?, ?, 'EUR', 'my shop', 4, 0)",
            {CDBValue::FromLong(seq), CDBValue::FromText(salesNum), CDBValue::FromText(salesNum),
             CDBValue::FromText(source)});
    }
    void Line(long order, long seq, const char* item, const char* title, const char* sku, double price) {
        Exec(
            "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sItemTitle, sSKU, nQty, dPrice, dVAT, dPnP, "
            "dWeight, nConnectID2, nProductSeq) VALUES (?, ?, ?, ?, ?, 1, ?, 20, 1.5, 0.25, 0, -1)",
            {CDBValue::FromLong(order), CDBValue::FromLong(seq), CDBValue::FromText(item), CDBValue::FromText(title),
             CDBValue::FromText(sku), CDBValue::FromDouble(price)});
    }
    CString Products() {
        return Rows(
            "SELECT TProductMain.sSKU, sTitle, dPrice, sCurrency, sType FROM TProductMain INNER JOIN "
            "TProductMinor ON TProductMain.nID = TProductMinor.nID ORDER BY TProductMain.sSKU");
    }
};

TEST_P(ProductsFromOrdersTest, TickedOrdersLinesBecomeProductsAndAreLinked) {
    SKIP_HELPER_SITE();
    {
        CProductRecord existing(nullptr, conn.get(), FALSE, FALSE);
        CStringArray v;
        v.SetSize(kProductValueCount);
        v[ProductValue::ID] = "-1";
        v[ProductValue::SKU] = "EXIST";
        v[ProductValue::Title] = "Old title";
        v[ProductValue::Price] = "9";
        v[ProductValue::Currency] = "GBP";
        long id = -1;
        int flags = 0;
        existing.ImportProduct(v, FALSE, FALSE, &id, -1, "test", -1, FALSE, &flags);
        ASSERT_NE(id, -1);
    }
    Order(1, "Ebay", "E-1");
    Line(1, 11, "IT-9", kName, "", 4.5);
    Line(1, 12, "IT-5", "Cup", "EB-5", 2);
    Line(1, 13, "", "Renamed", "EXIST", 1);
    Order(2, "Other (14)", "O-2");
    Line(2, 21, "X", "Mug", "O'K\\1", 3);
    Order(3, "Ebay", "E-3");
    Line(3, 31, "", "Not ticked", "NOT", 1);
    CString next = "SKU00007";
    ProductsFromOrdersResult r = CreateProductsFromOrders(*conn, "1,2", next, "Imported");
    EXPECT_EQ(r.lines, 4);
    EXPECT_EQ(r.linked, 4);
    EXPECT_STREQ(next, "SKU00008");
    EXPECT_STREQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ProductSKUValue", ""), "SKU00008");
    EXPECT_STREQ(Products(), CString("EB-5|Cup|2|EUR|Imported;EXIST|Old title|9|GBP|;OK\\1|Mug|3|EUR|Imported;"
                                     "SKU00007|") +
                                 kName + "|4.5|EUR|Imported;");
    // Every line names its product (by the product's own SKU, which keeps no apostrophe); the untouched order keeps its
    // line as it was.
    EXPECT_STREQ(Rows("SELECT L.nOrderLineSeq, L.sSKU FROM TOrderLine L INNER JOIN TProductMain P ON "
                      "L.nProductSeq = P.nID AND L.sSKU = P.sSKU ORDER BY L.nOrderLineSeq"),
                 "11|SKU00007;12|EB-5;13|EXIST;21|OK\\1;");
    EXPECT_STREQ(Value("SELECT nProductSeq FROM TOrderLine WHERE nOrderLineSeq = 31"), "-1");
    // The eBay line's map keeps its item; the other source's is recorded as platform 4.
    CString platformOf4;
    platformOf4.Format("%ld", SellingPlatformOfIndex(4));
    CString platformOf0;
    platformOf0.Format("%ld", SellingPlatformOfIndex(0));
    EXPECT_STREQ(Rows("SELECT sSKU, nSellingPlatform, sItem, nConnectID FROM TProductMap ORDER BY sSKU"),
                 "EB-5|" + platformOf0 + "|IT-5|4;O'K\\1|" + platformOf4 + "||4;");
    // Again: nothing new, no SKU handed out.
    CString again;
    r = CreateProductsFromOrders(*conn, "2", again, "");
    EXPECT_EQ(r.linked, 1);
    EXPECT_STREQ(Value("SELECT COUNT(*) FROM TProductMain"), "4");
    EXPECT_STREQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ProductSKUValue", ""), "SKU00008");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductsFromOrdersTest, ALL_ENGINES,
                         EngineName);

}  // namespace
