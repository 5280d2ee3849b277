// Delimited-text export passes: quoting, totals, one line per order, unique
// values, leading and closing lines and grouping, each against a text written
// from the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connectors/shopfiles/ExportWriter.h"

namespace {

// Runs whole export passes over small in-memory tables and compares the complete output text, line
// ends included. Each test fills the pass settings, wraps its rows in a table that implements the
// row interface, and calls one helper that returns the text and, on request, the result counters.
// Rows with the same order number are the lines of one order, which matters for the
// one-line-per-order and IIF layouts.
struct Row {
    long seq;
    std::vector<CString> texts;
    std::vector<double> numbers = {};
    bool ticked = true;
};

class TableRows : public CExportRows {
public:
    explicit TableRows(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    // There is no bounds check, so each row needs a text for every column the export may read.
    CString GetText(int row, int column) const override { return m_rows[row].texts[column]; }
    bool GetCheck(int row) const override { return m_rows[row].ticked; }
    void SetCheck(int row, bool on) override { m_rows[row].ticked = on; }
    long GetOrderSeq(int row) const override { return m_rows[row].seq; }
    // Numbers are optional in a row; a column beyond them reads as 0.0 rather than past the end of
    // the vector.
    double GetNumber(int row, int column) const override {
        const auto& n = m_rows[row].numbers;
        return column < static_cast<int>(n.size()) ? n[column] : 0.0;
    }

private:
    std::vector<Row> m_rows;
};

CExportColumn Column(const char* caption, long group = 1, bool numeric = false, bool notExported = false) {
    CExportColumn c;
    c.caption = caption;
    // The name differs from the caption by a leading f, so a heading line shows which of the two
    // was used.
    c.name = CString("f") + caption;
    c.group = group;
    c.numeric = numeric;
    c.notExported = notExported;
    return c;
}

std::string Export(const CExportPassSettings& s, const std::vector<CExportColumn>& columns, const TableRows& rows,
                   CExportPassResult* result = nullptr) {
    std::string out;
    CExportPassResult r;
    BuildDelimitedExport(s, columns, rows, out, r);
    if (result) *result = r;
    return out;
}

TEST(DelimitedExport, QuotedFieldsCaptionsTotalsHeaderAndFooter) {
    CExportPassSettings s;
    s.view.Separator = ";";
    s.view.IncQuotes = s.view.IncHeaders = s.view.IncTots = s.view.IncHeader = s.view.IncFooter = true;
    s.view.QuoteChar = "\"";
    s.headerText = "H1";
    s.footerText = "F1";
    // The quotes inside the second order's text are doubled in the output, and the separator there
    // is harmless because the field is quoted. The totals add the numbers, not the texts: 5 + 7
    // prints as 12 and 4.5 + 8 as 12.50, while the order column gets an empty quoted field.
    TableRows rows({{1, {"1001", "5.00", "4.50"}, {0, 5, 4.5}}, {2, {"1002; \"x\"", "7.00", "8.00"}, {0, 7, 8}}});
    CExportPassResult r;
    EXPECT_EQ(Export(s, {Column("Order"), Column("Total", 6, true), Column("Qty", 10, true)}, rows, &r),
              "H1\r\n\"Order\";\"Total\";\"Qty\"\r\n\"1001\";\"5.00\";\"4.50\"\r\n"
              "\"1002; \"\"x\"\"\";\"7.00\";\"8.00\"\r\n\"\";\"12\";\"12.50\"\r\nF1\r\n");
    EXPECT_EQ(r.rows, 2);
    // The header, caption, totals and footer lines are not counted.
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.rowOrderSeqs, (std::vector<long>{1, 2}));
}

TEST(DelimitedExport, SeparatorsAndColumnSelection) {
    CExportPassSettings s;
    const std::vector<CExportColumn> columns = {Column("Order"), Column("Secret", 1, false, true), Column("Qty")};
    TableRows rows({{1, {"A", "s", "2"}}, {2, {"B", "t", "3"}}});
    s.view.Separator = "\\t";
    EXPECT_EQ(Export(s, columns, rows), "A\t2\r\nB\t3\r\n");
    s.view.Separator = "%NEW_LINE%";
    EXPECT_EQ(Export(s, columns, rows), "A\r\n2\r\nB\r\n3\r\n");
    s.view.Separator = ",";
    s.view.IncludeColumn = true;
    // The list between the # marks decides alone: Secret is exported although its column is marked
    // as not exported, and Order drops out.
    s.view.IncludeColumnValue = "#Secret#Qty#";
    EXPECT_EQ(Export(s, columns, rows), "s,2\r\nt,3\r\n");
    s.view.IncludeColumn = false;
    // With all fields on, the marked column is included as well and the headings use the field
    // names instead of the captions.
    s.view.ExportAllFields = s.view.IncHeaders = true;
    EXPECT_EQ(Export(s, columns, rows), "fOrder,fSecret,fQty\r\nA,s,2\r\nB,t,3\r\n");
}

TEST(DelimitedExport, OneLinePerOrderRepeatsAndPadsTheLineColumns) {
    CExportPassSettings s;
    s.view.Separator = ",";
    s.view.OrdersSameLine = s.view.IncHeaders = s.view.IncQuotes = s.view.IncTots = true;
    s.view.QuoteChar = "\"";
    // The order with most rows sets the width: order 2 has three, so Item is repeated as Item2 and
    // Item3. Order 1 has one row and is padded with two empty quoted fields. The Order column, in
    // group 1, appears once per line.
    TableRows rows({{1, {"A", "a1"}},
                    {2, {"B", "b1"}},
                    {2, {"B", "b2"}},
                    {2, {"B", "b3"}},
                    {3, {"C", "c1"}},
                    {3, {"C", "c2"}}});
    CExportPassResult r;
    EXPECT_EQ(Export(s, {Column("Order"), Column("Item", 10)}, rows, &r),
              "\"Order\",\"Item\",\"Item2\",\"Item3\"\r\n"
              "\"A\",\"a1\",\"\",\"\"\r\n"
              "\"B\",\"b1\",\"b2\",\"b3\"\r\n"
              "\"C\",\"c1\",\"c2\",\"\"\r\n");  // no totals with one line per order
    EXPECT_EQ(r.rows, 6);
    EXPECT_EQ(r.lines, 3);
}

TEST(DelimitedExport, NotFirstOrderAndUniqueValues) {
    CExportPassSettings s;
    s.view.Separator = ",";
    s.view.InvoiceValue = "INV000009";
    // For the first order the leading field vanishes together with its separator. For the second
    // it becomes a line break and the separator after it stays, hence the line starting with a
    // comma.
    TableRows rows({{1, {"%NOT_FIRST_ORDER%%NEW_LINE%", "%INV_NUM%", "A"}},
                    {2, {"%NOT_FIRST_ORDER%%NEW_LINE%", "%INV_NUM%", "B"}}});
    CExportPassResult r;
    EXPECT_EQ(Export(s, {Column("Lead"), Column("Inv"), Column("Order")}, rows, &r),
              "INV000009,A\r\n\r\n,INV000010,B\r\n");
    // The result holds the next unused value: 000009 and 000010 were written, so 000011 is handed
    // back.
    EXPECT_EQ(r.invoiceValue, "INV000011");
}

TEST(DelimitedExport, DespatchExpressLinesAndTickedRows) {
    CExportPassSettings s;
    s.view.Separator = ",";
    s.view.SpecialFormat = 1;
    s.despatchBatch = 7;
    s.now = CTime(2025, 3, 3, 14, 5, 9);
    s.tickedOnly = true;
    // The second row is unticked, so it is skipped and also left out of the count of 2 in the
    // opening and closing lines. Both lines carry batch 7, and 140509 is the time 14:05:09.
    TableRows rows({{1, {"A"}}, {2, {"B"}, {}, false}, {3, {"C"}}});
    EXPECT_EQ(Export(s, {Column("Order")}, rows), "~0~7~030325~140509~2~~\r\nA\r\nC\r\n~9~7~2~~\r\n");
}

TEST(DelimitedExport, GroupsByTheFirstColumnKeepingTheLastGroup) {
    CExportPassSettings s;
    s.view.Separator = ",";
    s.view.GroupOrdersByDay = true;
    // No numbers are given, so GetNumber would return 0 and the sum has to come from the texts:
    // 5.00 + 7.50 = 12.50. Other columns keep the group's last row, here B. A group of one row is
    // formatted too, turning 1 into 1.00.
    TableRows rows({{1, {"day1", "A", "5.00"}}, {2, {"day1", "B", "7.50"}}, {3, {"day2", "C", "1"}}});
    CExportPassResult r;
    EXPECT_EQ(Export(s, {Column("Day"), Column("Name"), Column("Amount", 6, true)}, rows, &r),
              "day1,B,12.50\r\nday2,C,1.00\r\n");
    EXPECT_EQ(r.lines, 2);
}

}  // namespace

namespace {

TEST(DelimitedExport, IifTransactionsHoldTheirSplitLines) {
    CExportPassSettings s;
    s.view.Separator = "\\t";
    s.view.SpecialFormat = 2;
    s.view.IncHeaders = s.view.IncHeader = true;
    s.headerText = "!TRNS\tTRNSID\tTRNS-AMOUNT";
    std::vector<CExportColumn> columns;
    // The captions decide the line type: TRNS columns open the transaction, those ending in 1 give
    // an SPL line per row, and SPLID2 gives one SPL line per order. Other fits none of these and
    // is left out.
    for (const char* caption : {"TRNSID", "TRNS-AMOUNT", "SPL-AMOUNT1", "INVITEM1", "SPLID2", "ENDTRNS", "Other"})
        columns.push_back(Column(caption));
    // The two rows of order 1 share one TRNS and one ENDTRNS line, with splits of -4 and -6
    // between them that balance the 10.
    TableRows rows({{1, {"T1", "10", "-4", "Widget", "S2", "END", "x"}},
                    {1, {"T1", "10", "-6", "Gadget", "S2", "END", "x"}},
                    {2, {"T2", "5", "-5", "Thing", "S2b", "END", "x"}}});
    CExportPassResult r;
    EXPECT_EQ(Export(s, columns, rows, &r),
              "!TRNS\tTRNSID\tTRNS-AMOUNT\r\n"
              "TRNS\tT1\t10\r\nSPL\t-4\tWidget\r\nSPL\t-6\tGadget\r\nSPL\tS2\r\nENDTRNS\tEND\r\n"
              "TRNS\tT2\t5\r\nSPL\t-5\tThing\r\nSPL\tS2b\r\nENDTRNS\tEND\r\n");
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.lines, 0);  // IIF lines are not counted
}

}  // namespace
