// XML export passes: element names, slots, line-level elements repeated for
// every line of an order, encoding and line numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connectors/shopfiles/ExportXml.h"

namespace {

// Feeds small in-memory tables to BuildXmlExport and compares the text it returns, character for
// character, with the expected XML. XmlRows plays the order list, handing out an order number per
// row and the cell texts through the CExportRows interface. The cells carry the structure: XMLOPEN
// and XMLCLOSE open and close the element named by their column's caption. The first test fills in
// its own settings, while the LAST block test goes through Xml(), which sets just the output
// format and puts its rows in one order.
class XmlRows : public CExportRows {
public:
    XmlRows(std::vector<long> seqs, std::vector<std::vector<CString>> texts) : m_seqs(seqs), m_texts(texts) {}
    int GetRowCount() const override { return static_cast<int>(m_seqs.size()); }
    // Neither index is checked, so seqs and texts must have the same length and a row must have a
    // cell for each column.
    CString GetText(int row, int column) const override { return m_texts[row][column]; }
    bool GetCheck(int) const override { return true; }
    void SetCheck(int, bool) override {}
    long GetOrderSeq(int row) const override { return m_seqs[row]; }
    double GetNumber(int, int) const override { return 0; }

private:
    std::vector<long> m_seqs;
    std::vector<std::vector<CString>> m_texts;
};

// Six cells to match the six captions of the test below: Order opens, its number, Line opens, the
// item, then Line and Order close.
std::vector<CString> OrderRow(const char* number, const char* item) {
    return {"XMLOPEN", number, "XMLOPEN", item, "XMLCLOSE", "XMLCLOSE"};
}

TEST(XmlExport, LineElementsRepeatInsideTheirOwnElement) {
    std::vector<CExportColumn> columns;
    for (const char* caption : {"Order", "Order Num", "Line", "Item/Code", "Line", "Order"}) {
        CExportColumn c;
        c.caption = caption;
        columns.push_back(c);
    }
    CExportPassSettings s;
    s.view.OutputFormat = 2;
    s.view.OrdersSameLine = s.view.IncHeader = s.view.IncFooter = true;
    s.headerText = "<Orders>";
    s.footerText = "</Orders>";
    // Rows 0 and 1 share order 1, so Order and its number come out once and just the Line block
    // repeats; row 2 starts a new Order. #LINE# becomes the running line number, which does not
    // restart with the order: a1, b2, then c3.
    XmlRows rows({1, 1, 2}, {OrderRow("1001 & co", "<ML>a#LINE#"), OrderRow("1001 & co", "<ML>b#LINE#"),
                             OrderRow("2002", "<ML>c#LINE#")});
    std::string out;
    CExportPassResult r;
    long counter = 0;
    BuildXmlExport(s, columns, rows, out, r, counter);
    EXPECT_EQ(out,
              "<Orders>\r\n"
              "<Order>\n<OrderNum>1001 &amp; co</OrderNum>\n<Line>\n<Item-Code>a1</Item-Code>\n</Line>\n"
              "<Line>\n<Item-Code>b2</Item-Code>\n</Line>\n</Order>\n"
              "<Order>\n<OrderNum>2002</OrderNum>\n<Line>\n<Item-Code>c3</Item-Code>\n</Line>\n</Order>\n"
              "\r\n</Orders>\r\n");
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(counter, 3);
}

TEST(XmlExport, ElementNames) {
    // Spaces drop out and a slash turns into a hyphen, as neither may stand in an XML name.
    EXPECT_EQ(ExportXmlElementName("Delivery Post Code"), "DeliveryPostCode");
    EXPECT_EQ(ExportXmlElementName("Qty/Ordered"), "Qty-Ordered");
}

}  // namespace

namespace {
std::string Xml(const std::vector<const char*>& captions, const std::vector<std::vector<CString>>& texts) {
    std::vector<CExportColumn> columns;
    for (const char* caption : captions) {
        CExportColumn c;
        c.caption = caption;
        columns.push_back(c);
    }
    CExportPassSettings s;
    s.view.OutputFormat = 2;
    // Gives each row order number 1, so the rows count as lines of a single order.
    XmlRows rows(std::vector<long>(texts.size(), 1), texts);
    std::string out;
    CExportPassResult r;
    long counter = 0;
    BuildXmlExport(s, columns, rows, out, r, counter);
    return out;
}

TEST(XmlExport, LastBlocksGoBeforeTheClosingElementTheyName) {
    // Closed by its own key: written just before </Order>.
    EXPECT_EQ(Xml({"Order", "Line", "Item", "Line", "Total", "Order"},
                  {{"XMLOPEN", "XMLOPEN", "Mug", "XMLCLOSE", "<LAST>{Order}{12 & 50}", "XMLCLOSE"}}),
              "<Order>\n<Line>\n<Item>Mug</Item>\n</Line>\n<Total>12 &amp; 50</Total>\n</Order>\n\r\n");
    // Another element closes first: the block is wrapped in it and waits; a last text meanwhile is ordinary.
    EXPECT_EQ(Xml({"Order", "Line", "Note", "Line", "Extra", "Order"},
                  {{"XMLOPEN", "XMLOPEN", "<LAST>{Order}{gift}", "XMLCLOSE", "<LAST>{Order}{x}", "XMLCLOSE"}}),
              "<Order>\n<Line>\n</Line>\n<Extra>&#123;Order&#125;&#123;x&#125;</Extra>\n<Line>\n<Note>gift</Note>\n</"
              "Line>\n</Order>\n"
              "\r\n");
}
}  // namespace
