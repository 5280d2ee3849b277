// BuildOrderDocument on both engines: print fields, line rows and their
// separator and numbers, includes and their limits, reprint marks, and
// hostile order values that stay text.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "platform/ProgramFolder.h"
#include "platform/Time.h"
#include "printing/OrderDocument.h"
#include "printing/OrderRecord.h"

namespace {

// Each test runs once per database engine. A site has to be open before Run or Orders is used,
// which SetUpOrder takes care of.
class OrderDocumentTest : public SiteEngineTest {
protected:
    // The values are bound and not pasted into the SQL, so quotes in them need no escaping. The
    // ASSERT leaves just this helper; the calling test is marked as failed but goes on.
    void Run(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    // Adds one print field, a token with the text that replaces it. As the tests use them, type 0
    // is plain text, 1 the path of a file and 2 the address of a web image.
    void Field(long id, const char* name, const char* value, long type = 0) {
        Run("INSERT INTO TText (ID, sField, sValue, sDesc, nType, nCheckOp, sCheckField, sCheckValue) VALUES "
            "(?, ?, ?, 'd', ?, 0, '', '')",
            {BoundLong(id), BoundText(name), BoundText(value), BoundLong(type)});
    }
    void SetUpOrder() {
        OpenSite();
        // The order's values carry what the engine gives a meaning to elsewhere: SQL behind a
        // quote, a script tag, the #!# query marks and the #=# include marks. In an order they
        // must come out as text.
        r.ORD_NUM = "'; DROP TABLE TOrder; --";
        r.CURRENCY = "£";
        r.INV_CUST_NAME = "<script>alert(1)</script>";
        r.DEL_CUST_NAME = "Zoë Müller";
        r.NOTES = "#!#<!>DELETE FROM TOrder#!# #=#private.txt#=#";
        const char* skus[] = {"MUG-1", "MUG-1-LID", "TEA-2"};
        const char* types[] = {"0", "1", "0"};
        for (int i = 0; i < 3; ++i) {
            r.ITEM_ID.Add("");
            r.ITEM_SKU.Add(skus[i]);
            r.ITEM_TITLE.Add(i == 2 ? "#=#private.txt#=#" : "Straße mug");
            r.LINE_TYPE.Add(types[i]);
            r.ITEM_QTY.Add("1");
            r.ProductIds.Add(0);
        }
        // This is the one row in the table, so a count of 1 later on shows that building a
        // document neither removed nor added an order. The two statuses decide the reprint mark.
        Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nPackingListStatus, nInvoiceStatus) VALUES (1, ?, 1, 0)",
            {BoundText(r.ORD_NUM)});
        // The word SECRET can reach a document only if an include mark from an order value was
        // followed.
        WriteWholeFile(GetProgramFilePath("private.txt"), "SECRET");
    }
    // Builds for the order in r with a width of 600 and a height of 800. The kind matters to the
    // reprint mark.
    CString Build(const char* text, bool html = true, long kind = 0) {
        return BuildOrderDocument(text, &r, html, 0, 600, 800, 40, false, false, "", 5, kind, 0, 0, 0);
    }
    long Orders() {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder", {});
    }
    COrderRecord r;
};

TEST_P(OrderDocumentTest, EarlyReturnsPoundsAndUnknownTokens) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder();
    EXPECT_EQ(Build(""), "");
    // The pound and euro signs turn into entities in HTML and stay as they are in plain text.
    EXPECT_EQ(Build("plain £ text", false), "plain £ text");
    EXPECT_EQ(Build("£5 and €6"), "&pound;5 and &euro;6");
    // A token that nothing defines is left in place, so a misspelt one shows up in the document;
    // [%BLANK%] is known and becomes empty.
    EXPECT_EQ(Build("[%NO_SUCH_TOKEN%] [%PRINT_WIDTH%]x[%PRINT_HEIGHT%] [%INK_SAVER%][%BLANK%]"),
              "[%NO_SUCH_TOKEN%] 600x800 bgcolor=\"#000000\"");
}

TEST_P(OrderDocumentTest, RowsSeparatorsAndLineNumbers) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder();
    Field(1, "[%ORDER_LINE_SEPARATOR%]", "<hr>");
    Field(2, "[%INVOICE_ORDER_LINES_MINI%]", "<p>[%LINE_NUMBER%]:[%ITEM_SKU%]</p>");
    // Lines of types 0, 1, 0: numbers 1, none, 2; the separator only before an ordinary line.
    EXPECT_EQ(Build("[%INVOICE_ORDER_LINES_MINI%]|[%ITEM_SKU2%]|[%ITEM_SKU4%]|[%ITEM_SKU201%]"),
              "<p>1:MUG-1</p><p>:MUG-1-LID</p><hr><p>2:TEA-2</p>|MUG-1-LID||[%ITEM_SKU201%]");
    // No print field of the chosen name: empty rows; the bin section alone takes the built-in row.
    EXPECT_EQ(Build("[%INVOICE_ORDER_LINES%]."), ".");
    CString bin = Build("[%INVOICE_ORDER_LINES_WITH_BIN%]");
    EXPECT_NE(bin.Find("<td class=is2>TEA-2</td>"), -1) << bin.GetString();
    // The third line's title is an include mark, and filling the row must not open the file it
    // names.
    EXPECT_EQ(bin.Find("SECRET"), -1);
}

TEST_P(OrderDocumentTest, PrintFieldsOfFilesAndWebImages) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder();
    WriteWholeFile(GetProgramFilePath("foot.htm"), "<b>Thanks</b>");
    Field(1, "[%LOGO%]", (GetProgramFilePath("missing.png")).GetString(), 1);
    Field(2, "[%FOOT%]", GetProgramFilePath("foot.htm").GetString(), 1);
    Field(3, "[%WEB%]", "example.com/a.gif", 2);
    EXPECT_EQ(Build("[%LOGO%]|[%FOOT%]|[%WEB%]"),
              "file:///" + GetProgramFilePath("blank.gif") + "|<b>Thanks</b>|http://example.com/a.gif");
}

TEST_P(OrderDocumentTest, HostileOrderValuesStayText) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder();
    CString html = Build("[%INV_CUST_NAME%] [%NOTES%] [%ORD_NUM%] [%ITEM_TITLE3%] [%DEL_CUST_NAME%]");
    EXPECT_EQ(html.Find("<script>"), -1) << html.GetString();
    EXPECT_EQ(html.Find("SECRET"), -1) << html.GetString();
    // Finding the SQL in the page shows that it was printed and not run; the order count below
    // confirms it.
    EXPECT_NE(html.Find("DELETE FROM TOrder"), -1) << html.GetString();
    EXPECT_NE(html.Find("DROP TABLE TOrder"), -1) << html.GetString();
    EXPECT_NE(html.Find("Zoë Müller"), -1) << html.GetString();
    EXPECT_EQ(Orders(), 1);
}

// "<!>" of a template, an include file or a print field is one reading query; a writing one runs nothing.
TEST_P(OrderDocumentTest, TemplateQueriesOnlyRead) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder();
    WriteWholeFile(GetProgramFilePath("query.htm"), "#!#<!>SELECT COUNT(*) FROM TOrder#!#");
    WriteWholeFile(GetProgramFilePath("write.htm"), "#!#<!>UPDATE TOrder SET nState = 1#!#");
    Field(1, "[%COUNT_FIELD%]", "#!#<!>SELECT COUNT(*) FROM TOrder#!#");
    // Two statements in one query are refused as a whole: not even the result of SELECT 1 appears.
    Field(2, "[%DROP_FIELD%]", "#!#<!>SELECT 1; DROP TABLE TOrder#!#");
    // The same query works from the template, an include file and a print field, and its result,
    // 1, takes the place of the marks.
    EXPECT_EQ(Build("a#!#<!>SELECT COUNT(*) FROM TOrder#!#b|#=#query.htm#=#|[%COUNT_FIELD%]"), "a1b|1|1");
    EXPECT_EQ(Build("a#!#<!>DELETE FROM TOrder#!#b|#=#write.htm#=#|[%DROP_FIELD%]"), "ab||");
    EXPECT_EQ(Orders(), 1);
    CDatabaseConnection conn;
    // The UPDATE in write.htm would have set nState to 1, so no such row may exist.
    EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder WHERE nState = 1", {}), 0);
}

TEST_P(OrderDocumentTest, IncludesNestWithoutReopeningTheirChain) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder();
    WriteWholeFile(GetProgramFilePath("inc part.htm"), "<i>[%DEL_CUST_NAME%]</i>");
    WriteWholeFile(GetProgramFilePath("self.htm"), "S#=#self.htm#=#");
    WriteWholeFile(GetProgramFilePath("a.htm"), "A#=#b.htm#=#");
    WriteWholeFile(GetProgramFilePath("b.htm"), "B#=#a.htm#=#");
    // The same file may be included twice side by side, as only the chain of files still open is
    // checked. A missing file gives nothing, and an include mark without its closing one stays as
    // text.
    EXPECT_EQ(Build("#=#inc part.htm#=#|#=#inc part.htm#=#|#=#missing.htm#=#|#=#open"),
              "<i>Zoë Müller</i>|<i>Zoë Müller</i>||#=#open");
    // A file that includes itself, directly or through another, is not opened again.
    EXPECT_EQ(Build("#=#self.htm#=#"), "S");
    EXPECT_EQ(Build("#=#a.htm#=#"), "AB");
    // Nine files in a chain: the eighth level is the last.
    for (int i = 1; i <= 9; ++i) {
        CString name, next;
        name.Format("n%d.htm", i);
        // Each file holds its own number and then includes the next, so the digits in the result
        // show how deep the engine went: n8.htm is read, but its include of n9.htm gives nothing.
        next.Format("%d#=#n%d.htm#=#", i, i + 1);
        WriteWholeFile(GetProgramFilePath(name), next.GetString());
    }
    EXPECT_EQ(Build("#=#n1.htm#=#"), "12345678");
}

TEST_P(OrderDocumentTest, ReprintTextByDocumentKind) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder();
    EXPECT_EQ(Build("[%REPRINT%].", true, 0), ".");
    // The order was stored with packing list status 1 and invoice status 0, and of the three kinds
    // tried just kind 2 prints the mark.
    EXPECT_EQ(Build("[%REPRINT%].", true, 2), "Reprint.");
    EXPECT_EQ(Build("[%REPRINT%].", true, 1), ".");
    EXPECT_EQ(Orders(), 1);
}

TEST_P(OrderDocumentTest, TheShippedInvoiceAndPackingListFillEveryLine) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder();
    // A pound sign in an order value becomes &#163;, while one in the template text becomes
    // &pound;.
    r.ORD_GRAND_TOTAL = "£24.00";
    r.DeliveryAddressLines.Add("Zoë Müller");
    r.DeliveryAddressLines.Add("Straße 5");
    // The standard row print fields of a site.
    Field(1, "[%INVOICE_ORDER_LINES%]",
          "<tr><td class=is2>[%ITEM_QTY%]</td><td class=is2>[%ITEM_ID%]</td><td class=is2>[%ITEM_SKU%]</td><td "
          "class=is2>[%ITEM_TITLE%]</td><td class=is2 align=right>[%ITEM_PRICE%]</td><td class=is2 "
          "align=right>[%ITEM_TOTAL%]</td></tr>");
    Field(2, "[%PACKING_LIST_ORDER_LINES%]",
          "<tr><td class=is2>[%ITEM_QTY%]</td><td class=is2>[%ITEM_ID%]</td><td class=is2>[%ITEM_SKU%]</td><td "
          "class=is2>[%ITEM_TITLE%]</td><td class=is6>[%BLANK%]</td></tr>");
    for (const char* name : {"InvoiceStandard.html", "PackingListStandard.html", "PurchaseOrderStandard.html",
                             "InvoiceIntLab.html", "PackingListIntLab.html", "PurchaseOrderIntLab.html",
                             "InvoiceDocWallets.html", "PackingListDocWallets.html", "PurchaseOrderDocWallets.html"}) {
        CString text = ReadFileText(GetResourceFolder() + "Templates/" + name);
        // An empty text would make some of the checks below pass, so a template that can't be read
        // ends the test here.
        ASSERT_FALSE(text.IsEmpty()) << name;
        CString document = BuildOrderDocument(text, &r, true, 0, 1000, 0, 10, true, true, "<b>[%%]</b>", 5, 1, 0, 0, 0);
        for (const char* sku : {"MUG-1", "MUG-1-LID", "TEA-2"}) EXPECT_NE(document.Find(sku), -1) << name << sku;
        // The address lines are joined with <br>, and the names keep their UTF-8 letters.
        EXPECT_NE(document.Find("Zoë Müller<br>Straße 5"), -1) << name;
        // A leftover "[%" would be a token in the template that the engine doesn't know.
        EXPECT_EQ(document.Find("[%"), -1) << name << document.GetString();
        EXPECT_EQ(document.Find("SECRET"), -1) << name;
        // The customer's "script" stays text, and the templates carry none of their own.
        EXPECT_EQ(document.Find("<script"), -1) << name;
        // Only the templates whose names begin with "Invoice" are expected to show the grand
        // total.
        if (CString(name).Find("Invoice") == 0) {
            EXPECT_NE(document.Find("&#163;24.00"), -1) << document.GetString();
        }
    }
    EXPECT_EQ(Orders(), 1);
}

TEST_P(OrderDocumentTest, WithoutAnOrderTheOtherPlaceholdersAreFilled) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // The expected text is made before and after the call, because the date may change at midnight
    // between the two; either one is accepted.
    const CString before = "Logfiles for " + GetCurrentSiteName() + " on " + CTime::GetCurrentTime().Format("%d/%m/%Y");
    // A null order is allowed, and the site name and the date are filled in without it.
    const CString filled = BuildOrderDocument("Logfiles for [%SITE_NAME%] on [%DATE%]", nullptr, false, 0, 0, 0, 0,
                                              false, false, "", 0, 0, 0, 0, 0);
    const CString after = "Logfiles for " + GetCurrentSiteName() + " on " + CTime::GetCurrentTime().Format("%d/%m/%Y");
    EXPECT_TRUE(filled == before || filled == after) << filled;
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderDocumentTest, ALL_ENGINES, EngineName);

}  // namespace
