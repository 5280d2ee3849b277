// FillOrderLinePlaceholders and FillProductPlaceholders: line tokens from the
// record, product and supplier tokens from the site on both engines.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "database/BoundQuery.h"
#include "database/EmbeddedExpressions.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "printing/OrderLineTokens.h"
#include "printing/OrderRecord.h"

namespace {

// Two lines: a hostile one, then product 5 (live) and product 6 (deleted).
void FillRecord(COrderRecord& r) {
    r.CURRENCY = "£";
    const char* titles[] = {"<script>alert(1)</script>", "#=#../private.txt#=#", "Straße mug"};
    const char* skus[] = {"'; DROP TABLE TOrder; --", "MUG-1", "OLD-1"};
    const char* quantities[] = {"3", "1", "0"};
    const UINT products[] = {0, 5, 6};
    for (int i = 0; i < 3; ++i) {
        r.ITEM_TITLE.Add(titles[i]);
        r.ITEM_SKU.Add(skus[i]);
        r.ITEM_QTY.Add(quantities[i]);
        r.ITEM_ORIG_QTY.Add(quantities[i]);
        r.ITEM_MESSAGE.Add("#!#<!>DELETE FROM TOrder#!#");
        r.ProductIds.Add(products[i]);
    }
}

CString Filled(const char* row, const COrderRecord& r, int line, bool html, long mode = 0, int wrap = 0,
               bool eu = false) {
    CString text = row;
    FillOrderLinePlaceholders(text, r, line, true, "<b>[%%]</b>", html, "&nbsp;", mode, wrap, eu);
    return text;
}

class OrderLineTokensTest : public ProgramStateTest {};

TEST_F(OrderLineTokensTest, LineTokensComeFromTheRecordAlone) {
    COrderRecord r;
    FillRecord(r);
    // Quantities above 1 go through the highlight; 1 and 0 stay plain.
    struct Case {
        int line;
        const char* expected;
    } cases[] = {{0, "<b>3</b>/<b>3</b> £"}, {1, "1/1 £"}, {2, "0/0 £"}};
    for (const Case& c : cases)
        EXPECT_EQ(Filled("[%ITEM_QTY%]/[%ITEM_ORIG_QTY%] [%CURRENCY%]", r, c.line, false), c.expected) << c.line;
    // A line past the lists fills empty; no product token, so no site is needed.
    EXPECT_EQ(Filled("[%ITEM_SKU%]|[%ITEM_FIELD3%]", r, 7, true), "|");
}

TEST_F(OrderLineTokensTest, RecordValuesAreEscapedInHtmlAndNeverOpenABlock) {
    COrderRecord r;
    FillRecord(r);
    CString html = Filled("[%ITEM_TITLE%] [%ITEM_SKU%] [%ITEM_MESSAGE%]", r, 0, true);
    EXPECT_EQ(html.Find("<script>"), -1) << html.GetString();
    EXPECT_NE(html.Find("alert(1)"), -1) << html.GetString();
    EXPECT_EQ(html.Find("'"), -1) << html.GetString();
    EXPECT_EQ(html.Find("#!#"), -1) << html.GetString();
    EXPECT_EQ(html.Find("<!>"), -1) << html.GetString();
    // Plain text keeps the characters, the marks still disarmed.
    EXPECT_EQ(Filled("[%ITEM_TITLE%]", r, 0, false), "<script>alert(1)</script>");
    EXPECT_EQ(Filled("[%ITEM_MESSAGE%]", r, 0, false), DisarmEmbeddedMarks("#!#<!>DELETE FROM TOrder#!#"));
    EXPECT_EQ(Filled("[%ITEM_TITLE%]", r, 1, false).Find("#=#"), -1);
}

CString Numbered(const char* text, const COrderRecord& r, int line, const CString& number,
                 const CString* separator = nullptr) {
    CString filled = text;
    FillNumberedLineTokens(filled, r, line, number, separator, true, "<b>[%%]</b>", true, "&nbsp;", 0, 0, false);
    return filled;
}

TEST_F(OrderLineTokensTest, NumberedItemTokensAndTheBlankingAfterTheLastLine) {
    COrderRecord r;
    FillRecord(r);
    r.LINE_TYPE.Add("0");
    r.LINE_TYPE.Add("1");
    r.LINE_TYPE.Add("0");
    CString separator = "<hr>";
    CString text = Numbered("[%ITEM_SKU2%] [%ITEM_QTY1%] [%LINE_NUMBER1%] [%ORDER_LINE_SEPARATOR1%] [%ITEM_SKU1%]", r,
                            0, "1", &separator);
    EXPECT_EQ(text, "[%ITEM_SKU2%] <b>3</b> 1 <hr> &apos;; DROP TABLE TOrder; --");
    // A sub-line keeps its line number token; no separator leaves that token too.
    EXPECT_EQ(Numbered("[%LINE_NUMBER2%]|[%ORDER_LINE_SEPARATOR2%]|[%ITEM_SKU2%]|[%ITEM_QTY2%]", r, 1, "2"),
              "[%LINE_NUMBER2%]|[%ORDER_LINE_SEPARATOR2%]|MUG-1|1");
    // Lines 4 to 200 are blanked; 201 and the tokens the blanking leaves stay.
    CString rest =
        "[%ITEM_SKU4%]|[%ITEM_MESSAGE200%]|[%ITEM_SKU201%]|[%LINE_TYPE5%]|[%PRODUCT_CUSTOM12-4%]|"
        "[%SUPPLIER_NAME2-9%]|[%SUPPLIER_ADD1-4%]|[%ORD_ITEM_ID4%]|[%LINE_NUMBER4%]|[%ITEM_SKU3%]";
    BlankNumberedLineTokens(rest, 3);
    EXPECT_EQ(rest, "||[%ITEM_SKU201%]||||[%SUPPLIER_ADD1-4%]|[%ORD_ITEM_ID4%]|[%LINE_NUMBER4%]|[%ITEM_SKU3%]");
    // An order without lines blanks from line 1.
    CString none = "[%ITEM_SKU1%][%PRODUCT_TITLE1%][%PRODUCT_IMAGE2-1%]";
    BlankNumberedLineTokens(none, 0);
    EXPECT_EQ(none, "");
}

class OrderLineProductTest : public SiteEngineTest {
protected:
    void Run(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    void Product(long id, long state, const char* supplier, const char* supplier2, const char* brand, const char* image,
                 double scale) {
        Run("INSERT INTO TProductMain (nID, sSKU, sSupplier, sSupplier2, sSupplier3, nState, dWeight, dImage1Scale, "
            "nCurrentStock) VALUES (?, 'MUG-1', ?, ?, '', ?, 1.23456, ?, 7)",
            {BoundLong(id), BoundText(supplier), BoundText(supplier2), BoundLong(state), BoundDouble(scale)});
        Run("INSERT INTO TProductMinor (nID, sTitle, sBrand, dPrice, sCurrency, sImage1, sCustVal2, nState) VALUES "
            "(?, ?, ?, 0, '£', ?, 'C2', 0)",
            {BoundLong(id), BoundText("Mug #!#1+1#!#"), BoundText(brand), BoundText(image)});
    }
    void Supplier(const char* id, const char* name, const char* line1, const char* country) {
        Run("INSERT INTO TCustomer (sBuyerID, sName, sAddress1, sAddress3, sPostCode, sCountry, nType, nState) "
            "VALUES (?, ?, ?, 'Leeds', 'LS1 1AA', ?, 2, 0)",
            {BoundText(id), BoundText(name), BoundText(line1), BoundText(country)});
    }
    void SetUpSite() {
        OpenSite();
        Product(5, 0, "O'Brien \"Ltd\"", "", "", "C:\\images\\a.jpg", 0);
        Product(6, 1, "Acme", "", "Brand6", "", 0);
        Product(7, 0, "Acme", "Nobody", "Brand7", "/srv/img/b.png", 50);
        Supplier("O'Brien \"Ltd\"", "<script>alert(1)</script>", "1 Long Road", "UK");
        Supplier("Acme", "Acme Supplies", "Unit 12 Riverside Industrial Estate Old Mill Lane", "Great Britain");
        // A customer without a buyer id: an empty supplier id must not find it.
        Supplier("", "Walk-in customer", "", "UK");
    }
};

TEST_P(OrderLineProductTest, ProductTokensOfLiveProductsAndTheBlankRule) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpSite();
    COrderRecord r;
    FillRecord(r);
    r.ProductIds[2] = 7;
    const char* row =
        "[%PRODUCT_BRAND%]|[%PRODUCT_PRICE%]|[%PRODUCT_WEIGHT%]|[%PRODUCT_STOCK_LEVEL%]|"
        "[%PRODUCT_IMAGE1%]|[%PRODUCT_CUSTOM2%]|[%PRODUCT_SUPPLIER1%]";
    struct Case {
        int line;
        bool html;
        const char* expected;
    } cases[] = {
        // Empty brand: the blank text in HTML, nothing in plain text; a zero price after the currency.
        {1, true, "&nbsp;|£0.00|1.23|7|<img src=\"file:///C:\\images\\a.jpg\" >|C2|O'Brien \"Ltd\""},
        {1, false, "|£0.00|1.23|7|<img src=\"file:///C:\\images\\a.jpg\" >|C2|O'Brien \"Ltd\""},
        {2, true, "Brand7|£0.00|1.23|7|<img src=\"file:///srv/img/b.png\" width=\"50.00%\" >|C2|Acme"},
        // No product (id 0): every product token gets the blank rule.
        {0, true, "&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;"},
        {0, false, "||||||"},
    };
    for (const Case& c : cases) EXPECT_EQ(Filled(row, r, c.line, c.html), c.expected) << c.line << c.html;
    // A deleted product is not found.
    r.ProductIds[2] = 6;
    EXPECT_EQ(Filled("[%PRODUCT_BRAND%]|[%SUPPLIER_NAME1%]", r, 2, true), "&nbsp;|&nbsp;");
    // A product's own embedded marks stay text.
    r.ProductIds[2] = 7;
    EXPECT_EQ(Filled("[%PRODUCT_TITLE%]", r, 2, false), DisarmEmbeddedMarks("Mug #!#1+1#!#"));
}

TEST_P(OrderLineProductTest, SupplierTokensFoundThroughTheProduct) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpSite();
    COrderRecord r;
    FillRecord(r);
    r.ProductIds[2] = 7;
    // No product token in the row: the product is still looked up for the supplier id;
    // a supplier id with quotes finds its row; its values are escaped in HTML.
    CString one = Filled("[%SUPPLIER_NAME1%]|[%SUPPLIER_ID1%]|[%SUPPLIER_ADD_LINE1%1]", r, 1, true);
    EXPECT_EQ(one.Find("<script>"), -1) << one.GetString();
    EXPECT_NE(one.Find("alert(1)"), -1) << one.GetString();
    EXPECT_EQ(Filled("[%SUPPLIER_NAME1%]", r, 1, false), "<script>alert(1)</script>");
    // Supplier 2 of product 7 is not in TCustomer, supplier 3 is empty: both blank,
    // never the customer row whose buyer id is empty.
    EXPECT_EQ(Filled("[%SUPPLIER_NAME2%]|[%SUPPLIER_NAME3%]|[%SUPPLIER_ADD3%]", r, 2, true), "&nbsp;|&nbsp;|&nbsp;");
    EXPECT_EQ(Filled("[%SUPPLIER_NAME3%]", r, 2, false), "");
    // The address block: wrap at 35 breaks the long line at its last space; country line modes.
    struct Case {
        long mode;
        bool eu;
        int wrap;
        const char* expected;
    } cases[] = {
        {0, false, 35,
         "Acme Supplies<br>Unit 12 Riverside Industrial Estate<br>Old Mill Lane<br>Leeds<br>LS1 1AA<br>Great Britain"},
        {2, false, 0,
         "Acme Supplies<br>Unit 12 Riverside Industrial Estate Old Mill Lane<br>Leeds<br>LS1 1AA<br>"
         "Great Britain"},
        {1, false, 0, "Acme Supplies<br>Unit 12 Riverside Industrial Estate Old Mill Lane<br>Leeds<br>LS1 1AA"},
    };
    for (const Case& c : cases) EXPECT_EQ(Filled("[%SUPPLIER_ADD1%]", r, 2, true, c.mode, c.wrap, c.eu), c.expected);
    // Mode 2 leaves out UK; plain text joins with CRLF.
    EXPECT_EQ(Filled("[%SUPPLIER_ADD1%]", r, 1, false, 2, 0, false),
              "<script>alert(1)</script>\r\n1 Long Road\r\n"
              "Leeds\r\nLS1 1AA");
}

TEST_P(OrderLineProductTest, ProductExportFillsTheDashFormsAndRunsTheTemplatesBlocks) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpSite();
    CDatabaseConnection conn;
    CDBProductDetails p(&conn.m_database);
    p.m_strFilter = "[TProductMain].[nID] = ?";
    p.m_params = {CDBValue::FromLong(7)};
    ASSERT_TRUE(p.Open());
    ASSERT_FALSE(p.IsEOF());
    CString text = FillProductPlaceholders(
        "[%PRODUCT_WEIGHT%]|[%PRODUCT_IMAGE1%]|[%PRODUCT_IMAGE1-%]|[%PRODUCT_SUPPLIER2-%]|[%PRODUCT_ACTINIC_SKU%]|"
        "#!#2[+]3#!#|[%PRODUCT_TITLE%]",
        p, &conn);
    EXPECT_EQ(text,
              "1.2346|[%PRODUCT_IMAGE1%]|<img src=\"file:///srv/img/b.png\" width=\"50.00%\" >|Nobody|"
              "[%PRODUCT_ACTINIC_SKU%]|5|" +
                  DisarmEmbeddedMarks("Mug #!#1+1#!#"));
    p.Close();
}

TEST_P(OrderLineProductTest, NumberedProductAndSupplierTokens) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpSite();
    Run("UPDATE TProductMain SET dImage1Scale = -120 WHERE nID = 5");
    COrderRecord r;
    FillRecord(r);
    r.ProductIds[2] = 7;
    CString text =
        "[%PRODUCT_WEIGHT2%]|[%PRODUCT_IMAGE1-2%]|[%PRODUCT_BRAND2%]|[%PRODUCT_CUSTOM2-2%]|"
        "[%PRODUCT_SUPPLIER1-2%]|[%SUPPLIER_NAME1-2%]|[%SUPPLIER_NAME1%]|[%PRODUCT_BRAND3%]";
    FillNumberedLineTokens(text, r, 1, "2", nullptr, false, "", true, "&nbsp;", 0, 0, false);
    // A negative scale is a width in pixels; the supplier name escaped; other lines' tokens stay.
    EXPECT_EQ(text,
              "1.2346|<img src=\"file:///C:\\images\\a.jpg\" width=\"120.00\" >|&nbsp;|C2|O'Brien \"Ltd\"|"
              "&lt;script&gt;alert(1)&lt;/script&gt;|[%SUPPLIER_NAME1%]|[%PRODUCT_BRAND3%]");
    // The EU form of a supplier outside the country list: one postcode line before the country.
    Supplier("DE-1", "Lieferant", "Hauptstraße 1", "Germany");
    Run("UPDATE TCustomer SET sAddress4 = 'Mitte', sCounty = 'Berlin', sPostCode = '10115' WHERE sBuyerID = 'DE-1'");
    Run("UPDATE TProductMain SET sSupplier3 = 'DE-1' WHERE nID = 7");
    CString eu = "[%SUPPLIER_ADD3-3%]", plain = eu;
    FillNumberedLineTokens(eu, r, 2, "3", nullptr, false, "", false, "", 0, 0, true);
    FillNumberedLineTokens(plain, r, 2, "3", nullptr, false, "", false, "", 0, 0, false);
    EXPECT_EQ(eu, "Lieferant\r\nHauptstraße 1\r\n10115 Leeds Mitte Berlin\r\nGermany");
    EXPECT_EQ(plain, "Lieferant\r\nHauptstraße 1\r\nLeeds\r\nMitte\r\nBerlin\r\n10115\r\nGermany");
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderLineProductTest, ALL_ENGINES, EngineName);

}  // namespace
