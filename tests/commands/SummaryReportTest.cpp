// The picking list, sales and profit reports through ProduceReport on both
// engines, with the shipped templates: merged and per-row lines, stock
// needed, cost prices, currency footers, and values that stay text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeTools.h"
#include "SiteEngines.h"
#include "commands/ProduceReport.h"
#include "commands/ReportSupplierChoice.h"
#include "commands/SummaryReport.h"
#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

// Tags for table, body and html are taken off the end whatever their case, together with the white
// space around them. Stripping stops at the first other text: the </tr> stays in the first case,
// and in the second the inner </table> stays because a paragraph follows it.
TEST(StripHtmlTailTest, ClosingTagsAtTheEndOnly) {
    struct Case {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"<table><tr></tr></table>\r\n</body>\n</HTML>  ", "<table><tr></tr>"},
        {"<table>a</table><p>b</p></table>", "<table>a</table><p>b</p>"},
        {"no tags", "no tags"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        StripHtmlTail(text);
        EXPECT_EQ(text, c.stripped) << c.text;
    }
}

// Creates reports through ProduceReport as a caller would, with preview in place of printing. A
// fake xdg-open notes which file was opened, so the tests can check both the report and the path
// handed to the viewer.
class SummaryReportTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        SetAssistantBatchMode(true);
        // The script only knows the variable, so the path has to be exported before a report is
        // opened.
        m_opened = m_tools.File("opened.txt");
        setenv("OPENED", m_opened.GetString(), 1);
        m_tools.Add("xdg-open", "echo \"$1\" > \"$OPENED\"\n");
        // Each kind of report has its own PrintPreview value, and all three are set so that none
        // goes to a printer.
        for (const char* kind : {"\\PickingList", "\\Sales", "\\Profit"})
            m_reg.WriteInt(REG_PRODUCT_TVLO, kind, "PrintPreview", 1);
    }
    void TearDown() override {
        unsetenv("OPENED");
        SiteEngineTest::TearDown();
    }
    void Run(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    // One number serves as customer, order, invoice and delivery, so the customer is found
    // whichever of these links a report follows. The fixed date is the one expected as 01 Mar
    // 2024.
    void Order(long seq, const char* currency, const char* customer) {
        Run("INSERT INTO TCustomer (nCustSeq, sName, sCompany) VALUES (?, ?, '')",
            {BoundLong(seq), BoundText(customer)});
        CString number;
        number.Format("S-%ld", seq);
        Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, sOrderDate) VALUES (?, ?, "
            "?, ?, ?, '2024/03/01 10:00')",
            {BoundLong(seq), BoundText(number), BoundLong(seq), BoundLong(seq), BoundText(currency)});
    }
    // The total is given on its own and does not follow from the quantity, as the price is always
    // 1. A costOnLine of 0 leaves the cost to the product, and a product of 0 means the line has
    // no link to one. The line number must differ across all orders of a test, as the tests number
    // them through.
    void Line(long order, long seq, const char* sku, const char* id, long qty, double total, double pnp = 0,
              double costOnLine = 0, long product = 0) {
        Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemID, sItemTitle, nQty, nOrigQty, dPrice, "
            "dTotal, dTax, dPnP, nShipped, dPCostPrice, nProductSeq) VALUES (?, ?, ?, ?, 'Item', ?, ?, 1, ?, 0, ?, 1, "
            "?, ?)",
            {BoundLong(order), BoundLong(seq), BoundText(sku), BoundText(id), BoundLong(qty), BoundLong(qty),
             BoundDouble(total), BoundDouble(pnp), BoundDouble(costOnLine), BoundLong(product)});
    }
    // Shipping cost 0.50 and bin B7 are the same for every product. The profit sum and the
    // expected rows of the picking list rely on them.
    void Product(long id, const char* sku, const char* ean, double cost, long stock) {
        Run("INSERT INTO TProductMain (nID, sSKU, sEAN, dCostPrice, dShipCostPrice, nCurrentStock, sBinLocation, "
            "nState) VALUES (?, ?, ?, ?, 0.5, ?, 'B7', 0)",
            {BoundLong(id), BoundText(sku), BoundText(ean), BoundDouble(cost), BoundLong(stock)});
        Run("INSERT INTO TProductMinor (nID, sTitle, nState) VALUES (?, 'Product', 0)", {BoundLong(id)});
    }
    void ShippedTemplates() {
        CString folder = GetResourceFolder() + "Templates";
        CFileFind find;
        // FindNextFile has to be called before the name can be read, and its result tells whether
        // another file follows. Keeping it in more for the next round means the last file is
        // copied too.
        for (BOOL more = find.FindFile(folder + "/*.html"); more;) {
            more = find.FindNextFile();
            WriteWholeFile(GetProgramFilePath("Templates/" + find.GetFileName()), ReadWholeFile(find.GetFilePath()));
        }
    }
    // Requires that a report is printed exactly when it found something. No matching orders give
    // an empty string, and the output file is not read then.
    std::string Report(long kind, const char* ids, CSummaryReportSettings settings = {}) {
        CReportRequest request;
        request.kind = kind;
        request.orderIds = ids;
        request.batchRun = true;
        request.reports = settings;
        CReportOutcome outcome = ProduceReport(request);
        EXPECT_EQ(outcome.printed, outcome.found);
        return outcome.found ? ReadWholeFile(outcome.outputFile) : std::string();
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
        return n;
    }
    CFakeTools m_tools;
    CRegistryKey m_reg;
    CString m_opened;
};

// Two pound orders and one euro order share a SKU or differ in cost source, so grouping by
// currency, merging by SKU and the choice of the cost price can be told apart in one set of data.
TEST_P(SummaryReportTest, SalesFooterPerCurrencyAndProfitsFromCostPrices) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    ShippedTemplates();
    Order(1, "£", "Zoë Müller");
    Order(2, "£", "Bob");
    Order(3, "€", "Ana");
    Product(7, "MUG-1", "", 2, 10);
    Line(1, 1, "MUG-1", "", 2, 10, 1.5);
    Line(2, 2, "MUG-1", "", 1, 5, 0, 4);  // its own cost price
    // The SKU holds markup, which must reach the page escaped and never as a tag.
    Line(3, 3, "<script>x</script>", "", 1, 7);
    std::string sales = Report(kReportSales, "1,2,3");
    // One footer copy per currency, joined into one table.
    EXPECT_EQ(Count(sales, "Totals ("), 2) << sales;
    // The pound footer: goods 10 + 5 = 15.00, tax 0.00, postage 1.50, together 16.50. The euro
    // order must not add to it.
    EXPECT_NE(sales.find("&#163;15.00</td><td align=\"right\">&#163;0.00</td><td align=\"right\">&#163;1.50</td><td "
                         "align=\"right\">&#163;16.50"),
              std::string::npos)
        << sales;
    EXPECT_NE(sales.find("€7.00"), std::string::npos);
    EXPECT_EQ(Count(sales, "</html>"), 1);
    EXPECT_EQ(sales.find("<script>x"), std::string::npos);
    EXPECT_NE(sales.find("&lt;script&gt;x"), std::string::npos);
    // The viewer got a path in which _dwdBatchPrint follows directly on the program folder: its
    // position equals the length of that folder's path.
    EXPECT_EQ(ReadWholeFile(m_opened).find("_dwdBatchPrint"), std::string(GetProgramFilePath("")).size());

    // Costs: 2 x 2.00 from the product, 1 x 4.00 from the line.
    CSummaryReportSettings withProducts;
    // Orders 1 and 2 merge into one MUG-1 row: quantity 2 + 1 = 3, goods 15.00, cost 4.00 + 4.00 =
    // 8.00, profit 7.00. Shipping earns 1.50 and costs 1.50, so the final total is 7.00 as well.
    withProducts.profitOrders = true;
    std::string profit = Report(kReportProfit, "1,2", withProducts);
    EXPECT_NE(
        profit.find("<td>MUG-1</td><td>Item</td><td align=\"right\">3</td><td align=\"right\">&#163;15.00</td><td "
                    "align=\"right\">&#163;8.00</td><td align=\"right\">&#163;7.00</td>"),
        std::string::npos)
        << profit;
    // Profit on goods 7.00 and on shipping 1.50 less 3 x 0.50.
    EXPECT_NE(profit.find("&#163;7.00</td></tr>\n</table>"), std::string::npos) << profit;
}

// The same orders are listed under several sort settings, which decide whether lines of one SKU
// are merged. The quantities 2 and 3 differ so that a single line can be recognised by its number.
TEST_P(SummaryReportTest, PickingListLinesStockAndKeys) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    ShippedTemplates();
    Order(1, "£", "Zoë Müller");
    Order(2, "£", "Bob");
    // The negative stock is what makes the list show a need: -4 becomes 4 in the expected rows.
    Product(7, "MUG-1", "", 2, -4);
    Product(8, "", "5012345678900", 1, 3);
    Line(1, 1, "MUG-1", "", 2, 10, 0, 0, 7);
    Line(2, 2, "MUG-1", "", 3, 15, 0, 0, 7);
    // No SKU and no title: keyed by its item id against the products' EAN.
    Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemID, sItemTitle, nQty, dPrice, dTotal, nShipped) "
        "VALUES (2, 3, '', '5012345678900', '', 1, 1, 1, 1)");
    // By SKU the two MUG-1 lines make one line with the selection's quantity; stock -4 needs 4.
    std::string merged = Report(kReportPickingList, "1,2");
    // One row for both orders: quantity 2 + 3 = 5.
    EXPECT_NE(merged.find("<td>MUG-1</td><td>Item</td><td>B7</td><td>4</td><td align=\"right\">5</td>"),
              std::string::npos)
        << merged;
    EXPECT_NE(merged.find("<tr><td></td><td></td><td></td><td></td><td align=\"right\">1</td></tr>"), std::string::npos)
        << merged;
    // 5 of MUG-1 and the one line without a SKU.
    EXPECT_NE(merged.find("Items picked</td><td align=\"right\">6</td>"), std::string::npos);
    // By customer every order line is its own line, even grouped by SKU.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 3);
    // The grouping is switched on here to show that sorting by customer overrides it. The compact
    // form leaves out the bin and the stock needed, so the quantity follows the title directly.
    CSummaryReportSettings grouped;
    grouped.pickingGroupBySku = true;
    grouped.pickingCompact = true;
    std::string perRow = Report(kReportPickingList, "1,2", grouped);
    EXPECT_EQ(Count(perRow, "<td>MUG-1</td>"), 2) << perRow;
    EXPECT_NE(perRow.find("<td>MUG-1</td><td>Item</td><td align=\"right\">3</td>"), std::string::npos) << perRow;
    // With the orders shown, each order's customer is listed under its line.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 0);
    CSummaryReportSettings orders;
    orders.pickingOrders = true;
    std::string withOrders = Report(kReportPickingList, "1,2", orders);
    EXPECT_NE(withOrders.find("S-1 01 Mar 2024</td><td colspan=\"2\">Zoë Müller, "), std::string::npos) << withOrders;
    // In the list's order: the orders numbered in this computer's print-order column.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 7);
    // The ids are passed as 2,1 and the lines must follow that order, not the order numbers. The
    // lines are not merged in this sort: order 2 is known by its quantity 3, order 1 by its 2.
    std::string listOrder = Report(kReportPickingList, "2,1");
    size_t second = listOrder.find("<td>MUG-1</td><td>Item</td><td>B7</td><td>4</td><td align=\"right\">3</td>");
    size_t first = listOrder.find("<td>MUG-1</td><td>Item</td><td>B7</td><td>4</td><td align=\"right\">2</td>");
    ASSERT_NE(second, std::string::npos) << listOrder;
    EXPECT_LT(second, first) << listOrder;
    EXPECT_TRUE(Report(kReportPickingList, "99").empty());
}

// The grouping text comes from the settings and becomes part of the query, where it cannot be
// bound. It is therefore checked first, and a refused one leaves the ordinary report by SKU.
TEST_P(SummaryReportTest, SalesGroupedByAnExpressionThatOnlyReads) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    ShippedTemplates();
    Order(1, "£", "Ann");
    Order(2, "£", "Ann");
    Order(3, "£", "Bob");
    Line(1, 1, "MUG-1", "", 1, 10);
    Line(2, 2, "TEA-2", "", 1, 4);
    Line(3, 3, "MUG-1", "", 1, 10);
    CSummaryReportSettings grouped;
    // The name is only the label in the first column; the expression decides the groups.
    // Delivery.sName is the customer linked to the order by its delivery number.
    grouped.salesGroupingName = "Delivery Name";
    grouped.salesGroupingSql = "Delivery.sName";
    std::string sales = Report(kReportSales, "1,2,3", grouped);
    // Ann's two products make one line; Bob's another.
    EXPECT_NE(sales.find("<tr><td>Delivery Name</td><td>Ann</td><td align=\"right\">2</td>"), std::string::npos)
        << sales;
    // Ann's line adds up her two orders: 10 + 4 = 14.00 for 2 items, although the products differ.
    EXPECT_NE(sales.find("<td align=\"right\">2</td><td align=\"right\">&#163;14.00</td>"), std::string::npos) << sales;
    EXPECT_NE(sales.find("<tr><td>Delivery Name</td><td>Bob</td>"), std::string::npos);
    // An expression with a second statement or a clause of its own is refused: the report is not grouped.
    for (const char* hostile : {"0; DELETE FROM TOrder", "(SELECT COUNT(*) FROM TOrder)", "sName -- x"}) {
        // Only the expression changes while the label stays set, so a missing label proves that
        // the grouping was dropped, and the MUG-1 row that a normal report was made.
        grouped.salesGroupingSql = hostile;
        std::string plain = Report(kReportSales, "1,2,3", grouped);
        EXPECT_EQ(plain.find("Delivery Name"), std::string::npos) << hostile;
        EXPECT_NE(plain.find("<tr><td>MUG-1</td>"), std::string::npos) << hostile;
    }
    CDatabaseConnection conn;
    // The first of the refused texts carries a DELETE, so all three orders must still be there.
    EXPECT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrder", {}), 3);
    CString reason;
    // A semicolon inside a quoted text is data and not the end of a statement, so this expression
    // is accepted, as are a function call and the & operator.
    EXPECT_TRUE(CSummaryReport::IsGroupingExpression("UCase(Delivery.sCountry) & '-' & 'a;b'", reason)) << reason;
}

// Order n has the n-th currency and a total of n, so the last footer must read Fr11.00. The mix of
// signs, letters and both together shows that currencies are told apart by their whole text.
TEST_P(SummaryReportTest, EveryCurrencyGetsItsFooter) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    ShippedTemplates();
    const char* currencies[] = {"£", "€", "$", "A$", "C$", "kr", "zł", "¥", "R", "NZ$", "Fr"};
    CString ids;
    for (long n = 1; n <= 11; ++n) {
        Order(n, currencies[n - 1], "Shopper");
        Line(n, n, "MUG-1", "", 1, static_cast<double>(n));
        ids += (n > 1 ? "," : "") + CString(std::to_string(n).c_str());
    }
    std::string sales = Report(kReportSales, ids);
    EXPECT_EQ(Count(sales, "Totals ("), 11) << sales;
    EXPECT_NE(sales.find("Fr11.00"), std::string::npos);
}

// Follows the choice of a supplier from the question to the listed lines, with and without
// grouping, and then the cases in which nothing may be asked or filtered.
TEST_P(SummaryReportTest, PickingListForOneSupplierKeepsItsLinesOnly) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    ShippedTemplates();
    // Of the sort settings used here, 5 is the one that asks for the supplier; 1 below must not.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 5);
    Order(1, "£", "Ann");
    Order(2, "£", "Bob");
    // The supplier in each of the three columns; near misses in the others; one line without a product.
    const char* supplier = "O'Brien \\";
    const struct {
        long id;
        const char* sku;
        const char* column;
        const char* name;
    } products[] = {{7, "A-1", "sSupplier", supplier},
                    {8, "B-2", "sSupplier2", supplier},
                    {9, "C-3", "sSupplier3", supplier},
                    {10, "D-4", "sSupplier", "O'Brien \\\\"},
                    {11, "E-5", "sSupplier", "O''Brien \\"}};
    for (const auto& p : products) {
        Product(p.id, p.sku, "", 1, 100);
        // A column name cannot be a parameter, so it is joined into the statement from the table
        // above. The supplier's name stays bound.
        Run(CString("UPDATE TProductMain SET ") + p.column + " = ? WHERE nID = ?",
            {BoundText(p.name), BoundLong(p.id)});
    }
    Line(1, 1, "A-1", "", 2, 2, 0, 0, 7);
    Line(2, 2, "A-1", "", 3, 3, 0, 0, 7);
    Line(2, 3, "B-2", "", 1, 1, 0, 0, 8);
    Line(1, 4, "C-3", "", 1, 1, 0, 0, 9);
    Line(1, 5, "D-4", "", 1, 1, 0, 0, 10);
    Line(2, 6, "E-5", "", 1, 1, 0, 0, 11);
    Line(2, 7, "F-6", "", 1, 1);
    // An A-1 line of another supplier's product: neither listed nor counted in A-1's sum.
    Line(2, 8, "A-1", "", 4, 4, 0, 0, 10);
    std::vector<std::string> questions;
    CString answer;
    // The hook refers to answer, so the test steers later reports by changing that string. An
    // empty answer stands for No.
    SetReportSupplierHook([&](const char* question, CString& chosen) {
        questions.push_back(question);
        chosen = answer;
        return !answer.IsEmpty();
    });
    // Builds its own request because Report always sets batchRun, and the question is asked only
    // outside a batch run.
    auto Picking = [&](bool groupBySku, bool batch = false) {
        CReportRequest request;
        request.kind = kReportPickingList;
        request.orderIds = "1,2";
        request.batchRun = batch;
        request.reports.pickingSelectSupplier = true;
        request.reports.pickingGroupBySku = groupBySku;
        CReportOutcome outcome = ProduceReport(request);
        return outcome.found ? ReadWholeFile(outcome.outputFile) : std::string();
    };
    // Checks the SKUs in a fixed order, so the result says which ones are listed and not in what
    // order the report has them.
    auto Listed = [](const std::string& report) {
        std::string skus;
        for (const char* sku : {"A-1", "B-2", "C-3", "D-4", "E-5", "F-6"})
            if (report.find(std::string("<td>") + sku + "</td>") != std::string::npos) skus += sku + std::string(" ");
        return skus;
    };
    answer = supplier;
    std::string chosen = Picking(false);
    EXPECT_EQ(Listed(chosen), "A-1 B-2 C-3 ") << chosen;
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Do you want to produce a Picking List for a specific supplier?");
    // Grouped by SKU the sums run on the order lines with the supplier's name bound too.
    std::string grouped = Picking(true);
    EXPECT_EQ(Listed(grouped), "A-1 B-2 C-3 ") << grouped;
    size_t a1 = grouped.find("<td>A-1</td>");
    ASSERT_NE(a1, std::string::npos);
    // Cuts out the single A-1 row so that a 5 elsewhere in the report cannot satisfy the check.
    // The sum is 2 + 3; with the line of the other supplier's product it would be 9.
    std::string row = grouped.substr(a1, grouped.find("</tr>", a1) - a1);
    EXPECT_NE(row.find("<td align=\"right\">5</td>"), std::string::npos) << row;
    // No (or Cancel, or no name) keeps every line; a batch run and other sorts ask nothing.
    answer.Empty();
    EXPECT_EQ(Listed(Picking(false)), "A-1 B-2 C-3 D-4 E-5 F-6 ");
    // Three reports have asked so far: the plain one, the grouped one and the one answered with
    // No.
    EXPECT_EQ(questions.size(), 3u);
    answer = supplier;
    // The answer is set again, so a question asked by mistake would shorten the list here and
    // raise the count below.
    EXPECT_EQ(Listed(Picking(false, true)), "A-1 B-2 C-3 D-4 E-5 F-6 ");
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 1);
    EXPECT_EQ(Listed(Picking(false)), "A-1 B-2 C-3 D-4 E-5 F-6 ");
    EXPECT_EQ(questions.size(), 3u);
    // The hook refers to variables of this test, and TearDown of this fixture does not clear it,
    // so it has to go before they do.
    SetReportSupplierHook(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, SummaryReportTest, ALL_ENGINES, EngineName);

}  // namespace
