// Product exports on both engines: the four layouts written from stored
// products (quoting, headers, one row per mapped SKU, additional fields), the
// full layout read back into the products by the product file reader, and a
// failed write leaving the old file as it was.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "products/ProductColumns.h"
#include "products/ProductDataFileReader.h"
#include "products/ProductExportFormat.h"
#include "products/ProductExportWriter.h"
#include "products/ProductRecord.h"

namespace {

namespace V = ProductValue;
const char kName[] =
    "Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
    "e";

class ProductExportTest : public HelperSiteTest {
protected:
    long AddProduct(std::initializer_list<std::pair<int, const char*>> values) {
        CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
        CStringArray v;
        v.SetSize(kProductValueCount);
        v[V::ID] = "-1";
        for (const auto& [index, text] : values) v[index] = text;
        long id = -1;
        int flags = 0;
        product.ImportProduct(v, FALSE, FALSE, &id, -1, "test", -1, FALSE, &flags);
        EXPECT_NE(id, -1);
        return id;
    }
    CString Export(const ProductExportChoices& choices, const std::vector<long>& ids,
                   ProductExportCounts* counts = nullptr) {
        auto layout = MakeProductExportFormat(choices);
        EXPECT_TRUE(layout);
        ProductExportCounts seen;
        const CString file = Home() + "product export.txt";
        const ProductTemplateFiller fill = [](const CString& text, CDBProductDetails& product, CDatabaseConnection*) {
            CString t = text;
            t.Replace("[%PRODUCT_SKU%]", product.m_sSKU);
            t.Replace("[%PRODUCT_TITLE%]", product.m_sTitle);
            return t;
        };
        EXPECT_TRUE(WriteProductExport(*conn, ids, *layout, file, fill, seen));
        if (counts) *counts = seen;
        return CString(ReadWholeFile(file).c_str());
    }
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        first = AddProduct(
            {{V::SKU, "A-1"}, {V::EAN, "5000"}, {V::Title, kName}, {V::Price, "12.5"}, {V::CurrentStock, "7"}});
        second = AddProduct(
            {{V::SKU, "B\"2"}, {V::EAN, "6001"}, {V::Title, "O'Brien"}, {V::Price, "3"}, {V::CurrentStock, "-2"}});
    }
    long first = -1, second = -1;
};

TEST_P(ProductExportTest, TheStockAndPriceLayoutsWriteTheirHeadersAndQuoteOnlyText) {
    SKIP_HELPER_SITE();
    ProductExportChoices c;
    c.bStockLevels = c.bPrice = true;
    const struct {
        int type;
        const char* file;
    } cases[] = {
        {1, "sku\tprice\tquantity\r\n\"A-1\"\t12.50\t7\r\n\"B\"2\"\t3.00\t-2\r\n"},
        {2,
         "Action(CC=Cp1252),ItemID,Quantity,StartPrice\r\n\"Revise\",\"5000\",7,12.50\r\n"
         "\"Revise\",\"6001\",-2,3.00\r\n"},
        {3, "EAN,CurrentStock,Price\r\n\"5000\",7,12.50\r\n\"6001\",-2,3.00\r\n"},
    };
    for (const auto& k : cases) {
        c.nType = k.type;
        ProductExportCounts counts;
        EXPECT_STREQ(Export(c, {first, second}, &counts), k.file) << k.type;
        EXPECT_EQ(counts.products, 2);
        EXPECT_EQ(counts.lines, 2);
    }
    // Only what is ticked; the tabbed layout never repeats rows per SKU.
    c.bPrice = false;
    c.bOneRowPerSku = true;
    c.nType = 1;
    EXPECT_STREQ(Export(c, {second}), "sku\tquantity\r\n\"B\"2\"\t-2\r\n");
}

TEST_P(ProductExportTest, OneRowPerMappedSkuCarriesTheSkuIntoTheAdditionalFields) {
    SKIP_HELPER_SITE();
    long mapId = 10;
    for (const char* sku : {"AMZ-1", "EB-1", "AMZ-1", ""})
        Exec(
            "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID) "
            "VALUES (?, ?, ?, 1, '', -1)",
            {CDBValue::FromLong(first), CDBValue::FromLong(++mapId), CDBValue::FromText(sku)});
    ProductExportChoices c;
    c.nType = 3;
    c.bAdditionalFields = c.bOneRowPerSku = true;
    c.strAdditionalHeader = "SKU,Title";
    c.strAdditionalTemplate = "\"[%PRODUCT_SKU%]\",\"[%PRODUCT_TITLE%]\"";
    ProductExportCounts counts;
    EXPECT_STREQ(Export(c, {first, second}, &counts), CString("EAN,SKU,Title\r\n\"5000\",\"AMZ-1\",\"") + kName +
                                                          "\"\r\n\"5000\",\"EB-1\",\"" + kName +
                                                          "\"\r\n\"6001\",\"B\"2\",\"O'Brien\"\r\n");
    EXPECT_EQ(counts.products, 2);
    EXPECT_EQ(counts.lines, 3);
    // Type 2 never splits by SKU.
    c.nType = 2;
    EXPECT_STREQ(Export(c, {first}),
                 CString("Action(CC=Cp1252),ItemID,SKU,Title\r\n\"Revise\",\"5000\",\"A-1\",\"") + kName + "\"\r\n");
    // Without a filler the additional fields cannot be written, and the old file stays.
    auto layout = MakeProductExportFormat(c);
    ProductExportCounts none;
    const CString file = Home() + "product export.txt";
    EXPECT_FALSE(WriteProductExport(*conn, {first}, *layout, file, nullptr, none));
    EXPECT_NE(ReadWholeFile(file).find("Revise"), std::string::npos);
    EXPECT_FALSE(WriteProductExport(
        *conn, {first}, *layout, Home() + "no folder/x.txt",
        [](const CString& t, CDBProductDetails&, CDatabaseConnection*) { return t; }, none));
}

TEST_P(ProductExportTest, TheFullLayoutReadsBackIntoTheProducts) {
    SKIP_HELPER_SITE();
    Exec("UPDATE TProductMain SET sEdirectory = 'ED-1', sInterspire = 'IS-1', sSupplier = 'AB' WHERE nID = ?",
         {CDBValue::FromLong(first)});
    ProductExportChoices c;
    c.bStockLevels = c.bPrice = c.bAdditionalFields = true;  // stored values the full layout ignores
    const CString text = Export(c, {first, second});
    ASSERT_EQ(text.Find("SKU,EAN,Title,Description,Price,"), 0);
    EXPECT_GT(text.Find("\r\n\"A-1\",\"5000\",\""), 0);
    Exec("DELETE FROM TProductMinor");
    Exec("DELETE FROM TProductMain");
    CProductDataFileReader reader(Home() + "product export.txt", 0, FALSE, "", "");
    CString ids;
    EXPECT_EQ(reader.Import(ids, -1, "file"), 2);
    EXPECT_EQ(reader.m_nAdded, 2);
    EXPECT_STREQ(Rows("SELECT TProductMain.sSKU, sEAN, sTitle, dPrice, nCurrentStock, sEdirectory, sInterspire, "
                      "sSupplier FROM TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID "
                      "ORDER BY TProductMain.sEAN"),
                 CString("A-1|5000|") + kName + "|12.5|7|[ED-1]|[IS-1]|AB;B\"2|6001|O'Brien|3|-2|||;");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductExportTest, ALL_ENGINES, EngineName);

}  // namespace
