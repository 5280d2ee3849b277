// The items-ordered and packing-list blocks of order documents on both
// engines: HTML tables, 78-column text, code variants, totals and values
// that stay text.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "database/BoundQuery.h"
#include "printing/OrderDocument.h"
#include "printing/OrderRecord.h"
#include "printing/OrderSummaryBlocks.h"

namespace {

// Checks the items-ordered and packing-list blocks by filling real documents from a site database.
// SetUpOrder writes one order to TOrder and TOrderLine and puts the same lines into the record r;
// Fill then replaces the block codes in a text, and the tests compare the result. The ordered
// block takes its lines and totals from the database, while the packing list takes its lines from
// r, so a test can change one source and leave the other alone. SetUpOrder has to run before Fill,
// because it opens the site that the connection in Fill belongs to.
class OrderSummaryBlocksTest : public SiteEngineTest {
protected:
    // Returns void because ASSERT_TRUE needs it. A failed statement ends only Run, not the calling
    // test, so the caller goes on and the SQL text printed here tells which statement failed.
    void Run(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    // An order "A-1" (£) whose lines are (item id, title, SKU, quantity, price, total).
    struct Line {
        const char *id, *title, *sku;
        long qty;
        double price, total;
    };
    // The three taxes add up to 1.5 + 0.25 + 0.25 = 2.00, the Tax line of the text block. The
    // grand total of 99.5 has no relation to the lines, so a block that shows 99.50 has read it
    // from the order row and not added it up.
    void SetUpOrder(const std::vector<Line>& lines, double pnp = 0, double insurance = 0) {
        OpenSite();
        r.ORD_NUM = "A-1";
        // GBP gives the pound sign in the expected amounts: "£" in text, "&#163;" in HTML.
        r.CURRENCY = "GBP";
        Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, dTotalPnP, dInsurance, dSubTotalTax, dTotalPnPTax, "
            "dInsuranceTax, dGrandTotal) VALUES (1, ?, ?, ?, 1.5, 0.25, 0.25, 99.5)",
            {BoundText(r.ORD_NUM), BoundDouble(pnp), BoundDouble(insurance)});
        // Another order of the same site whose lines never show.
        Run("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (2, 'B-2')");
        Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sItemTitle, sSKU, nQty, dPrice, dTotal) "
            "VALUES (2, 1, 'X', 'Other order', 'X', 1, 1, 1)");
        // Counts up while the stored sequence counts down: of two lines the first gets 100 - 1 =
        // 99 and the second 98, so the second is shown first. The sequence stays above 0 for fewer
        // than 100 lines.
        long seq = 0;
        for (const Line& l : lines) {
            // Inserted last line first: the block follows the line sequence.
            Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sItemTitle, sSKU, nQty, dPrice, dTotal) "
                "VALUES (1, ?, ?, ?, ?, ?, ?, ?)",
                {BoundLong(100 - ++seq), BoundText(l.id), BoundText(l.title), BoundText(l.sku), BoundLong(l.qty),
                 BoundDouble(l.price), BoundDouble(l.total)});
        }
        // The record is filled from the back, so index 0 holds the line with the lowest sequence
        // and both sources agree on the order.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            r.ITEM_ID.Add(it->id);
            r.ITEM_TITLE.Add(it->title);
            r.ITEM_SKU.Add(it->sku);
            CString q;
            q.Format("%ld", it->qty);
            r.ITEM_QTY.Add(q);
        }
    }
    // Works on a copy of the text, which FillOrderSummaryBlocks changes in place. Text around the
    // codes is kept, so tests put marks such as "<" and ">" there to see exactly what a code
    // became.
    CString Fill(const char* text, bool html) {
        CString out = text;
        CDatabaseConnection conn;
        FillOrderSummaryBlocks(out, r, html, "&nbsp;", &conn.m_database);
        return out;
    }
    COrderRecord r;
};

// The total of the lines is 2469.12 + 2 = 2471.12, which the totals cut to "£2471.1" while the
// line above keeps "£2469.12" whole. With no shipping and no insurance, SubTotal equals Total
// Sales. The quantity-0 line leaves both quantity and price blank.
TEST_P(OrderSummaryBlocksTest, ItemsOrderedAsText) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Listed in line sequence: the quantity-0 line keeps its cost, the long
    // description and code continue in 32 and 14 characters.
    SetUpOrder(
        {{"ID-0", "Gift wrap", "WRAP", 0, 2, 2},
         {"ID-1", "Straße mug with a very long description that wraps", "MUG-BLUE-LARGE-1", 2, 1234.56, 2469.12}});
    CString text = Fill("[%ITEMS_ORDERED%]", false);
    CString pad(' ', 49);
    // Totals right-aligned in 78 columns, amounts cut to 7 characters; no shipping line at 0.
    EXPECT_EQ(text,
              "Items ordered\r\n"
              "CODE           DESCRIPTION                     QTY        PRICE         COST\r\n" +
                  CString('-', 78) +
                  "\r\n"
                  "ID-1           Straße mug with a very long       2     £1234.56     £2469.12\r\n"
                  "               description that wraps                                      \r\n"
                  "ID-0           Gift wrap                                               £2.00\r\n" +
                  CString('=', 78) + "\r\n" + pad + "       Total Sales: £2471.1\r\n" + pad +
                  "          SubTotal: £2471.1\r\n" + pad + "               Tax:   £2.00\r\n\r\n" + pad +
                  "             Total:  £99.50\r\n");
}

TEST_P(OrderSummaryBlocksTest, ItemsOrderedAsHtmlWithCodeVariants) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The title and SKU carry markup, quotes and SQL text to show that they come out as escaped
    // text. The empty second line has quantity 3, so its blank quantity cell below can't come from
    // a zero.
    SetUpOrder({{"ID-1", "Zoë's <script>alert(1)</script> #=#../private.txt#=#", "'; DROP TABLE TOrder; --", 1, 5, 5},
                {"", "", "", 3, 0, 0}},
               2.5, 0.5);
    CString html = Fill("[%ITEMS_ORDERED2%]|[%ITEMS_ORDERED3%]", true);
    // The bar divides the two filled codes. Neither block may contain one, or the split would fall
    // in the wrong place and the comparison of the halves would fail.
    int bar = html.Find("|");
    ASSERT_GT(bar, 0);
    // Both places get the SKU / item id variant.
    EXPECT_EQ(html.Left(bar), html.Mid(bar + 1));
    CString block = html.Left(bar);
    EXPECT_NE(block.Find("<td>&apos;; DROP TABLE TOrder; -- / ID-1</td>"), -1) << block.GetString();
    EXPECT_NE(block.Find("Zoë&apos;s &lt;script&gt;"), -1) << block.GetString();
    // The "#=#" marks of the title must not reach the document.
    EXPECT_EQ(block.Find("#=#"), -1) << block.GetString();
    EXPECT_NE(block.Find("<div align=\"right\">1</div></td><td><div align=\"right\">&#163;5.00</div>"), -1);
    // A line without item id, title and SKU shows neither quantity nor price.
    EXPECT_NE(block.Find("<tr valign=\"top\"><td> / </td><td></td><td><div align=\"right\"></div></td><td><div "
                         "align=\"right\"></div></td><td><div align=\"right\"></div></td></tr>"),
              -1)
        << block.GetString();
    // Shipping/Handling is postage plus insurance, 2.5 + 0.5 = 3.00. SubTotal adds the goods: 5 +
    // 0 + 3 = 8.00.
    EXPECT_NE(block.Find("<td>Shipping/Handling</td><td><div align=\"right\">&#163;3.00</div>"), -1);
    EXPECT_NE(block.Find("<td>SubTotal</td><td><div align=\"right\">&#163;8.00</div>"), -1);
    EXPECT_NE(block.Find("<td><b>Total</b></td><td><div align=\"right\"><b>&#163;99.50</b></div></td></tr></table>"),
              -1);
    CDatabaseConnection conn;
    // Both orders, A-1 and B-2, are still there, so the SQL text in the SKU was stored and shown
    // without being run.
    EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder", {}), 2);
}

TEST_P(OrderSummaryBlocksTest, OrderWithoutLinesAndUnreadableLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder({});
    CString text = Fill("[%ITEMS_ORDERED%]", false);
    EXPECT_EQ(text.Find("Shipping"), -1);
    // With no lines the rule under the heading is followed at once by the rule above the totals.
    EXPECT_NE(text.Find(CString('-', 78) + "\r\n" + CString('=', 78) + "\r\n"), -1) << text.GetString();
    EXPECT_NE(text.Find("       Total Sales:   £0.00\r\n"), -1) << text.GetString();
    // A packing list without items still gets its heading and one row of "&nbsp;" cells.
    EXPECT_EQ(Fill("<[%ITEMS_PACKING_LIST%]>", true),
              "<<table width=\"95%\" border=\"0\"><tr valignClass=10><td><b>Code               </b></td><td><b>"
              "Description                        </b></td><td><b><div align=\"right\">           "
              "Quantity</div></b></td></tr><tr valign=\"top\"><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>"
              "</table>>");
    // Without the table the lines can't be read. Both codes then become nothing, with no heading
    // or totals left, and only the marks around them remain.
    Run("DROP TABLE TOrderLine");
    EXPECT_EQ(Fill("<[%ITEMS_ORDERED%][%ITEMS_ORDERED3%]>", true), "<>");
}

TEST_P(OrderSummaryBlocksTest, PackingListFromTheRecord) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder({{"ID-0", "Gift wrap", "WRAP", 0, 2, 2},
                {"ID-1", "Straße mug with a very long description that goes past forty-six", "MUG-1", 12, 5, 60}});
    // Variant 3 puts SKU and item ID in the code column. "Straße mug with a very long description
    // that" has 44 characters and " goes" would make 49, past the 46 of the column, so the rest
    // moves to the next row.
    CString text = Fill("[%ITEMS_PACKING_LIST3%]", false);
    EXPECT_EQ(text, "CODE                         DESCRIPTION                                         QTY\r\n" +
                        CString('-', 78) +
                        "\r\n"
                        "MUG-1 / ID-1                 Straße mug with a very long description that   12\r\n"
                        "                             goes past forty-six                           \r\n"
                        "WRAP / ID-0                  Gift wrap                                        \r\n" +
                        CString('=', 78) + "\r\n");
    // HTML descriptions break at a space before 78 characters.
    r.ITEM_TITLE[0] = "";
    // Only the record changes here, so the new title in the HTML shows that the list is built from
    // r. Fifteen words take 15 * 5 - 1 = 74 characters and sixteen would take 79, so the break
    // comes after the fifteenth and three words follow it.
    for (int i = 0; i < 18; ++i) r.ITEM_TITLE[0] += "word ";
    CString html = Fill("[%ITEMS_PACKING_LIST%]", true);
    EXPECT_NE(html.Find("<td>ID-1</td><td>word word word word word word word word word word word word word word "
                        "word<br>word word word</td><td><div align=\"right\">12</div></td></tr>"),
              -1)
        << html.GetString();
    EXPECT_NE(html.Find("<td>ID-0</td><td>Gift wrap</td><td><div align=\"right\"></div>"), -1);
}

TEST_P(OrderSummaryBlocksTest, TheEngineFillsBothBlocks) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpOrder({{"ID-1", "Mug", "MUG-1", 1, 5, 5}});
    // Goes through the whole document builder instead of calling the block function directly.
    // Variant 2 shows the SKU alone in the code column, and no "[%" may be left once both codes
    // are filled.
    CString html = BuildOrderDocument("[%ITEMS_ORDERED%][%ITEMS_PACKING_LIST2%]", &r, true, 0, 0, 0, 0, false, false,
                                      "", 5, 0, 0, 0, 0);
    EXPECT_NE(html.Find("<b>Items ordered</b>"), -1) << html.GetString();
    EXPECT_NE(html.Find("<td>MUG-1</td><td>Mug</td>"), -1) << html.GetString();
    EXPECT_EQ(html.Find("[%"), -1) << html.GetString();
}

// Runs each TEST_P above once per engine, with EngineName giving the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, OrderSummaryBlocksTest, ALL_ENGINES,
                         EngineName);

}  // namespace
