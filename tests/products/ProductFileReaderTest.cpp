// Product and stock files read by column name on both engines: other column
// orders, extra and missing columns, stock additions and reductions, blank
// lines, SKU filters, IDs, Windows-1252 files and quoted values.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "products/ProductDataFileReader.h"

namespace {

TEST(ProductFileReaderQuotes, OnlyQuotesAroundTheValueGo) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\"abc\"", "abc"}, {"\"abc", "abc"}, {"abc\"", "abc\""}, {"\"\"", ""}, {"\"", ""}, {"", ""}, {"a\"b", "a\"b"},
    };
    for (const auto& c : cases) EXPECT_STREQ(CProductFileReader::StripQuotes(c.in), c.out) << c.in;
}

class ProductFileReaderTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        theLog.SetLogToFile(1);  // the reader's lines reach the file
    }
    void AddStockProduct(long id, const CString& sku, long stock) {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, nCurrentStock, bUseStockControl) VALUES (?, ?, 0, ?, 1)",
             {BoundLong(id), BoundText(sku), BoundLong(stock)});
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, 0, 0)",
             {BoundLong(id), BoundLong(id), BoundText("T " + sku)});
    }
    // Imports the file text; the rows counted.
    int Import(const std::string& text, int mode, const CString& filter = "", const CString& header = "",
               BOOL stockOnly = FALSE) {
        const CString file = Home() + "stock file.csv";
        WriteWholeFile(file, text);
        CProductDataFileReader reader(file, mode, TRUE, filter, header);
        reader.m_bStockOnly = stockOnly;
        CString ids;
        return reader.Import(ids, -1, "file");
    }
    CString Stocks() {
        return Rows(
            "SELECT TProductMain.sSKU, nCurrentStock, sTitle FROM TProductMain INNER JOIN TProductMinor ON "
            "TProductMain.nID = TProductMinor.nID ORDER BY TProductMain.nID");
    }
};

TEST_P(ProductFileReaderTest, ColumnsAreMatchedByNameAndStockFilesMoveStock) {
    SKIP_HELPER_SITE();
    AddStockProduct(1, "S1", 10);
    AddStockProduct(2, "S2", 10);
    AddStockProduct(3, "S3", 10);
    // Other order, an extra column, a SellingPlatform column never used, no CurrentStock.
    EXPECT_EQ(Import("Extra,sku,AddStock,ReduceStock,SellingPlatform\r\n"
                     "x,S1,4,9,7\r\n"
                     "\r\n"
                     "x,\"S2\",\"+3\",,7\n"
                     "x,S3,\"2\",,7\r\n",
                     1, "", "", TRUE),
              3);
    EXPECT_STREQ(Stocks(), "S1|14|T S1;S2|13|T S2;S3|12|T S3;");
    EXPECT_NE(
        LogText().find("The following fields appear in the file but are not read in: [Extra,AddStock,ReduceStock]"),
        std::string::npos);
    EXPECT_STREQ(Value("SELECT sMsg FROM TStockLog"), "");
    // Reductions alone take stock, a sign already there is kept.
    EXPECT_EQ(Import("SKU,ReduceStock\r\nS1,-4\r\nS2,\"3\"\r\n", 1), 2);
    EXPECT_STREQ(Stocks(), "S1|10|T S1;S2|10|T S2;S3|12|T S3;");
    // No stock move for a product data file line without its stock.
    EXPECT_EQ(Import("SKU,Title\r\nS3,Renamed\r\n", 1), 1);
    EXPECT_STREQ(Stocks(), "S1|10|T S1;S2|10|T S2;S3|12|Renamed;");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductFileReaderTest, FiltersModesAndHeadersDecideWhichRowsWrite) {
    SKIP_HELPER_SITE();
    AddStockProduct(1, "S1", 10);
    // A SKU filter reads only its rows, exactly and with case.
    EXPECT_EQ(Import("SKU,Title\r\nS1,One\r\ns1,Lower\r\nNEW,New\r\n", 1, "[S1][NEW]"), 2);
    EXPECT_STREQ(Stocks(), "S1|10|One;NEW|0|New;");
    // Mode 0 adds new products only; mode 2 matches by ID and drops rows without one.
    EXPECT_EQ(Import("SKU,Title\r\nS1,Changed\r\nADDED,Added\r\n", 0), 2);
    EXPECT_STREQ(Stocks(), "S1|10|One;NEW|0|New;ADDED|0|Added;");
    EXPECT_EQ(Import("ID,SKU,Title\r\n1,S1,By id\r\n,NEW,No id\r\n", 2), 1);
    EXPECT_STREQ(Stocks(), "S1|10|By id;NEW|0|New;ADDED|0|Added;");
    EXPECT_NE(LogText().find("Line removed - does not have a valid main field ID [,NEW,No id]"), std::string::npos);
    // A replacement header replaces the first line even when it is data.
    EXPECT_EQ(Import("S1,Headless\r\n", 1, "", "SKU,Title"), 0);
    EXPECT_EQ(Import("first line\r\nS1,Headless\r\n", 1, "", "SKU,Title"), 1);
    EXPECT_STREQ(Value("SELECT sTitle FROM TProductMinor WHERE nID = 1"), "Headless");
    // A row far wider than its header still writes its named fields.
    std::string wide = "SKU,Title\r\nWIDE,Wide";
    for (int i = 0; i < 1500; ++i) wide += ",x";
    EXPECT_EQ(Import(wide + "\r\n", 1), 1);
    EXPECT_STREQ(Value("SELECT sTitle FROM TProductMinor INNER JOIN TProductMain ON TProductMain.nID = "
                       "TProductMinor.nID WHERE TProductMain.sSKU = 'WIDE'"),
                 "Wide");
}

TEST_P(ProductFileReaderTest, WindowsFilesAndHostileValuesArriveAsGiven) {
    SKIP_HELPER_SITE();
    // Windows-1252 bytes: e acute, right quote, en dash.
    EXPECT_EQ(Import("SKU,Title,Notes\r\n"
                     "'; DROP TABLE TOrder; --,Caf\xE9 \x92Zo\xEB\x92 \x96 x,ends in \\\r\n",
                     1),
              1);
    EXPECT_STREQ(Rows("SELECT sSKU, sNotes FROM TProductMain"), "; DROP TABLE TOrder; --|ends in \\;");
    EXPECT_STREQ(Value("SELECT sTitle FROM TProductMinor"),
                 "Caf\xC3\xA9 \xE2\x80\x99Zo\xC3\xAB\xE2\x80\x99 \xE2\x80\x93 x");
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrder"), "0");
    // A header of the layout itself is read unchanged.
    std::string exact = CProductDataFileReader::ExpectedHeader().GetString();
    std::string row = "\"\",\"EXACT\",\"\",\"It's exact\"";
    for (int i = 4; i < kProductValueCount; ++i) row += ",\"\"";
    EXPECT_EQ(Import(exact + "\r\n" + row + "\r\n", 1), 1);
    EXPECT_STREQ(Value("SELECT sTitle FROM TProductMinor WHERE nID = 2"), "It's exact");
    EXPECT_EQ(LogText().find("not read in: [SellingPlatform"), std::string::npos);
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

// A rewrite that cannot be written keeps its source whole and says so; one written whole replaces it.
TEST_P(ProductFileReaderTest, ARewriteThatCannotBeWrittenKeepsItsSource) {
    SKIP_HELPER_SITE();
    const CString file = Home() + "stock file.csv";
    const std::string text = "Title,SKU\r\nOne,S1\r\n";
    WriteWholeFile(file, text);
    CreateDirectory(file + "RM", nullptr);  // the rewrite's name is taken by a folder
    CProductDataFileReader reader(file, 1, TRUE, "", "");
    reader.ReadProductStockFile(file, "SKU,Title", "SKU", '"', true, ',', true, "");
    EXPECT_TRUE(PathFileExists(file));
    EXPECT_EQ(ReadWholeFile(file), text);
    EXPECT_NE(LogText().find("could not be rewritten as"), std::string::npos);
    RemoveDirectory(file + "RM");
    EXPECT_STREQ(reader.ReadProductStockFile(file, "SKU,Title", "SKU", '"', true, ',', true, ""), file + "RM");
    EXPECT_FALSE(PathFileExists(file));
    EXPECT_EQ(ReadWholeFile(file + "RM"), "SKU,Title\r\nS1,One\r\n");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductFileReaderTest, ALL_ENGINES,
                         EngineName);

}  // namespace
