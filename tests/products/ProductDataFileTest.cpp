// Product data files on both engines: lines written and appended, values a
// shop gave cleaned, website refreshes, file lines imported with their
// platform SKUs, and a written file read back into another site's products.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "products/ProductDataFileReader.h"
#include "products/ProductRecord.h"
#include "products/RemoteProcess.h"

namespace {

namespace V = ProductValue;
const char kQuote[] = "\xE2\x80\x9D";

using ProductDataFileTest = HelperSiteTest;

CString Line(std::initializer_list<std::pair<int, const char*>> values) {
    CStringArray row;
    row.SetSize(kProductValueCount);
    for (const auto& [index, text] : values) row[index] = text;
    CString line;
    for (int i = 0; i < kProductValueCount; ++i) line += CString(i ? ",\"" : "\"") + row[i] + "\"";
    return line;
}

TEST_P(ProductDataFileTest, LinesAreWrittenQuotedAfterOneHeader) {
    SKIP_HELPER_SITE();
    const CString file = Home() + "data file.csv";
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    product.m_astrValues[V::SKU] = "A1";
    product.m_astrValues[V::Title] = "Say \"hi\"";
    ASSERT_TRUE(product.WriteProductDataFile(file, nullptr, 0));
    product.m_astrValues[V::SKU] = "A2";
    ASSERT_TRUE(product.WriteProductDataFile(file, nullptr, 0));
    const CString header = ProductDataFileHeader();
    EXPECT_EQ(header.Left(19), "ID,SKU,EAN,Title,De");
    EXPECT_EQ(header.Right(21), "bLogStock,sHarmonCode");
    CString first = Line({{V::SKU, "A1"}, {V::Title, "Say \xE2\x80\x9Dhi\xE2\x80\x9D"}});
    CString second = Line({{V::SKU, "A2"}, {V::Title, "Say \xE2\x80\x9Dhi\xE2\x80\x9D"}});
    EXPECT_EQ(ReadWholeFile(file), std::string((header + "\r\n" + first + "\r\n" + second + "\r\n").GetString()));
    product.m_astrValues[V::SKU] = "A3";
    ASSERT_TRUE(product.WriteProductDataFile(file, nullptr, 0));
    EXPECT_EQ(ReadWholeFile(file).find(header.GetString(), 10), std::string::npos);
    // In memory, then replacing the file whole.
    ASSERT_TRUE(product.WriteProductDataFile(file, nullptr, 1));
    ASSERT_TRUE(product.WriteProductDataFile(file, nullptr, 2));
    ASSERT_TRUE(product.WriteProductDataFile(file, nullptr, 3));
    EXPECT_EQ(
        ReadWholeFile(file),
        std::string((header + "\r\n" + Line({{V::SKU, "A3"}, {V::Title, "Say \xE2\x80\x9Dhi\xE2\x80\x9D"}}) + "\r\n")
                        .GetString()));
    EXPECT_FALSE(product.WriteProductDataFile(Home() + "no folder/x.csv", nullptr, 0));
}

TEST_P(ProductDataFileTest, ShopValuesAreCleanedAsTheFlagsSay) {
    SKIP_HELPER_SITE();
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    product.m_astrValues[V::Title] = "  O'Neil &amp; \"Sons\" \"Best\"\r\n";
    product.m_astrValues[V::CurrentStock] = "40";
    product.m_astrValues[V::Weight] = "1.5";
    product.m_astrValues[V::Width] = "3";
    product.m_astrValues[V::Image1] = "a.jpg";
    product.m_astrValues[V::EAN] = "123";
    product.ImportDetailsFromWebsite(0, 0, "");
    EXPECT_STREQ(product.m_astrValues[V::Title],
                 CString("O'Neil & ") + kQuote + "Sons" + kQuote + " " + kQuote + "Best" + kQuote);
    EXPECT_STREQ(product.m_astrValues[V::CurrentStock], "");
    EXPECT_STREQ(product.m_astrValues[V::Weight], "1.5");
    EXPECT_STREQ(product.m_astrValues[V::Width], "3");
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(product.m_astrValues[V::Image1Scale + i], "30");
    EXPECT_STREQ(product.m_astrValues[V::Image1], "a.jpg");
    // Images off, stock kept through 0x10000, which empties the EAN.
    product.m_astrValues[V::CurrentStock] = "40";
    product.ImportDetailsFromWebsite(0x10000, 0, "20");
    EXPECT_STREQ(product.m_astrValues[V::CurrentStock], "40");
    EXPECT_STREQ(product.m_astrValues[V::Image1], "");
    EXPECT_STREQ(product.m_astrValues[V::Image1Scale], "");
    EXPECT_STREQ(product.m_astrValues[V::EAN], "");
    EXPECT_STREQ(product.m_astrValues[V::Title], "");
    EXPECT_STREQ(product.m_astrValues[V::Weight], "");
}

TEST_P(ProductDataFileTest, FileLinesRecordTheirPlatformSkusAsMaps) {
    SKIP_HELPER_SITE();
    CProductRecord source(nullptr, conn.get(), FALSE, FALSE);
    source.m_astrValues[V::SKU] = "KIT'S-1";
    source.m_astrValues[V::Title] = "Line";
    source.m_astrValues[V::CurrentStock] = "5";
    source.m_astrValues[65] = "[A1][A2]";  // sEbay
    source.m_astrValues[63] = "SC-1";      // sAmazon_sc
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    long id = -1;
    int flags = 0;
    EXPECT_STREQ(product.ImportProduct(source, TRUE, FALSE, &id, 9, "file", -1, FALSE, &flags), "KITS-1");
    EXPECT_EQ(id, 1);
    EXPECT_EQ(flags, 1 | 4);
    EXPECT_STREQ(Rows("SELECT sSKU, nSellingPlatform, sItem, nConnectID, sName FROM TProductMap ORDER BY nID"),
                 "SC-1|3|KITS-1|9|file;A1|1||-1|file;A2|1||-1|file;");
    // Again with a relative stock: updated, no new maps.
    source.m_astrValues[V::CurrentStock] = "+2";
    EXPECT_STREQ(product.ImportProduct(source, TRUE, TRUE, &id, 9, "file", -1, FALSE, &flags), "KITS-1");
    EXPECT_EQ(flags, 2);
    EXPECT_STREQ(Value("SELECT nCurrentStock FROM TProductMain"), "7");
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMap"), "3");
}

// A line that names its product by ID writes its main SKU, even with a
// platform SKU beside it; a look-up by platform SKU, or a record told to keep
// SKUs, leaves the main SKU alone.
TEST_P(ProductDataFileTest, ALineImportedByIdWritesItsMainSku) {
    SKIP_HELPER_SITE();
    CProductRecord source(nullptr, conn.get(), FALSE, FALSE);
    source.m_astrValues[V::SKU] = "OLD";
    source.m_astrValues[V::Title] = "Line";
    source.m_astrValues[65] = "EB-1";  // sEbay
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    long id = -1;
    int flags = 0;
    product.ImportProduct(source, TRUE, TRUE, &id, 9, "file", -1, FALSE, &flags);
    ASSERT_EQ(id, 1);
    source.m_astrValues[V::ID] = "1";
    source.m_astrValues[V::SKU] = "NEW";
    CProductRecord byId(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_STREQ(byId.ImportProduct(source, TRUE, TRUE, &id, 9, "file", -1, FALSE, &flags), "NEW");
    EXPECT_STREQ(Rows("SELECT nID, sSKU, sEbay FROM TProductMain"), "1|NEW|EB-1;");

    CProductRecord byPlatform(nullptr, conn.get(), FALSE, FALSE);
    byPlatform.m_astrValues[V::SKU] = "EB-1";
    byPlatform.m_astrValues[V::Title] = "Line";
    EXPECT_EQ(byPlatform.AddProduct(nullptr, TRUE, TRUE, TRUE, 0, FALSE, -1, FALSE), 1);
    CProductRecord keeping(nullptr, conn.get(), FALSE, FALSE);
    keeping.m_bKeepSku = TRUE;
    keeping.m_astrValues[V::ID] = "1";
    keeping.m_astrValues[V::SKU] = "KEPT";
    keeping.m_astrValues[V::Title] = "Line";
    EXPECT_EQ(keeping.AddProduct(nullptr, TRUE, TRUE, TRUE, -1, FALSE, -1, FALSE), 1);
    EXPECT_STREQ(Rows("SELECT nID, sSKU, sEbay FROM TProductMain"), "1|NEW|EB-1;");
}

TEST_P(ProductDataFileTest, WebsiteRefreshesNeedTheirItemAndKeepTheStock) {
    SKIP_HELPER_SITE();
    Exec("INSERT INTO TProductMain (nID, sSKU, nState, nCurrentStock, dWeight) VALUES (1, 'W1', 0, 12, 0)");
    Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (1, 1, 'Old', 0, 0)");
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    EXPECT_FALSE(product.FetchWebsiteDetails(1, 1, 5, 0, 0, "", FALSE, "", nullptr));
    EXPECT_EQ(LogText().find("has not been setup correctly"), std::string::npos);
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
        "(1, 1, 'W1-EBAY', 1, '', 5, '')");
    EXPECT_FALSE(product.FetchWebsiteDetails(1, 1, 5, 0, 0, "", FALSE, "", nullptr));
    EXPECT_NE(LogText().find("Product with SKU W1-EBAY's has not been setup correctly (remote connection details)"),
              std::string::npos);
    Exec("UPDATE TProductMap SET sItem = 'IT-9'");
    CString askedItem;
    SetProductDetailsHandler([&](CDatabaseConnection*, long platform, long connectId, const CString& item,
                                 CStringArray& values, HWND, KnownWebsiteItems*) {
        askedItem.Format("%ld|%ld|%s", platform, connectId, item.GetString());
        values[V::Title] = "Shop's &quot;title&quot;";
        values[V::CurrentStock] = "99";
        values[V::Weight] = "2.25";
        return TRUE;
    });
    EXPECT_TRUE(product.FetchWebsiteDetails(1, 1, 5, 0, 0, "", FALSE, "", nullptr));
    EXPECT_STREQ(askedItem, "1|5|IT-9");
    EXPECT_STREQ(Rows("SELECT TProductMain.nCurrentStock, TProductMain.dWeight, sTitle FROM TProductMain INNER JOIN "
                      "TProductMinor ON TProductMain.nID = TProductMinor.nID"),
                 CString("12|2.25|Shop's ") + kQuote + "title" + kQuote + ";");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductDataFileTest, AWrittenFileReadsBackIntoTheProducts) {
    SKIP_HELPER_SITE();
    const CString file = Home() + "round trip.csv";
    CProductRecord writer(nullptr, conn.get(), FALSE, FALSE);
    const char* skus[] = {"RT-1", "RT'2", "RT-3\\"};
    for (const char* sku : skus) {
        writer.ClearValues();
        writer.m_astrValues[V::SKU] = sku;
        writer.m_astrValues[V::Title] = CString("Caf\xC3\xA9 ") + sku;
        writer.m_astrValues[V::Price] = "4.50";
        writer.m_astrValues[V::CurrentStock] = "3";
        ASSERT_TRUE(writer.WriteProductDataFile(file, nullptr, 0));
    }
    CProductDataFileReader reader(file, 1, FALSE, "", "");
    CString ids;
    EXPECT_EQ(reader.Import(ids, -1, "file"), 3);
    EXPECT_STREQ(ids, "1,2,3");
    EXPECT_EQ(reader.m_nAdded, 3);
    EXPECT_STREQ(Rows("SELECT TProductMain.sSKU, sTitle, dPrice, nCurrentStock FROM TProductMain INNER JOIN "
                      "TProductMinor ON TProductMain.nID = TProductMinor.nID ORDER BY TProductMain.nID"),
                 "RT-1|Caf\xC3\xA9 RT-1|4.5|3;RT2|Caf\xC3\xA9 RT'2|4.5|3;RT-3\\|Caf\xC3\xA9 RT-3\\|4.5|3;");
    // The temporary copies are gone; the file itself stays.
    CStringArray left;
    ListFolder(GetProgramFilePath(""), left, false, false, false);
    for (int i = 0; i < left.GetSize(); ++i) EXPECT_NE(left[i].Find("_dwd"), 0) << left[i].GetString();
    EXPECT_TRUE(PathFileExists(file));
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductDataFileTest, ALL_ENGINES, EngineName);

}  // namespace
