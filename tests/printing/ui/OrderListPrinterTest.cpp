// The order list printer on a list control: rows over row bands and column pages,
// money and number totals, ticked rows, footers, and a page too small for a row.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>

#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/PrintDlg.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/ScreenMetrics.h"
#include "printing/OrderListPrinter.h"
#include "printing/ui/ListCtrlPrintSource.h"
#include "printing/ui/ListPrintDevice.h"
#include "tests/support/FakeTools.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

const DialogControlData kControls[] = {
    {WC_LISTVIEW, "", 1004, 7, 7, 300, 150, LVS_REPORT | WS_BORDER},
};
const DialogTemplateData kTemplates[] = {
    {9621, "List", 314, 164, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

std::string RunTool(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

class OrderListPrinterTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
        m_tools.Add("lpstat", "echo Office_Laser\n");
        m_tools.Add("lp", "exit 1\n");  // a job printed to a file never reaches it
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
        InstallListPrintDevice();
        m_target = Home() + "my lists/order list.pdf";
        ASSERT_TRUE(CreateDirectory(Home() + "my lists"));
        SetPrintDlgBackend([](PRINTDLG* record) {
            record->Flags |= PD_PRINTTOFILE;
            return TRUE;
        });
        SetListPrintFileChooser([this](CString& path) {
            path = m_target;
            return true;
        });
        ASSERT_TRUE(m_dlg.Create(9621));
        ASSERT_TRUE(m_list.SubclassDlgItem(1004, &m_dlg));
        m_list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    }
    void TearDown() override {
        InstallPrintDialog();  // the layer's own dialog again, for the tests after this one
        m_dlg.DestroyWindow();
        UiTest::TearDown();
    }
    void AddRows(int rows, const std::function<std::vector<CString>(int)>& texts) {
        for (int i = 0; i < rows; ++i) {
            std::vector<CString> row = texts(i);
            const int item = m_list.InsertItem(i, row[0]);
            for (size_t c = 1; c < row.size(); ++c) m_list.SetItemText(item, static_cast<int>(c), row[c]);
        }
    }
    // The printer set up as the order list's command sets it.
    void Prepare(COrderListPrinter& printer, CListPrintSource& source, const int* kinds) {
        printer.m_pList = &source;
        printer.m_strHeading = "Not Shipped orders for Demo Shop\n";
        printer.m_strFooter = "Printed at 10:30 on 05 Mar 2024";
        printer.m_strPageFormat = "Page %d of %d (Row %d Column %d)";
        printer.m_pTotalKinds = kinds;
    }
    // Rows per page as the printer works them out, without printing.
    int RowsPerPage(COrderListPrinter& printer) {
        CListPrintInfo info;
        if (!printer.OnPreparePrinting(&info, false)) return -1;
        std::unique_ptr<CListPrintDevice> dc = MakeListPrintDevice(info);
        info.m_rectDraw[2] = dc->GetDeviceCaps(HORZRES);
        info.m_rectDraw[3] = dc->GetDeviceCaps(VERTRES);
        printer.ComputeMargins(dc.get());
        printer.OnBeginPrinting(dc.get(), &info);
        return printer.m_nRowsPerPage;
    }
    std::string PageText(int page) {
        return RunTool("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                       std::string(m_target) + "' -");
    }
    int Pages() {
        const std::string info = RunTool("pdfinfo '" + std::string(m_target) + "'");
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }
    CFakeTools m_tools;
    CStringArray m_boxes;
    CString m_target;
    CDialog m_dlg{9621};
    CListCtrl m_list;
};

TEST(OrderListTotals, MoneyLosesItsSignAndGetsTheFirstRowsBack) {
    EXPECT_DOUBLE_EQ(ListTotalValue("£12.50", true), 12.5);
    EXPECT_DOUBLE_EQ(ListTotalValue("$-3.25 paid", true), -3.25);
    EXPECT_DOUBLE_EQ(ListTotalValue("12 boxes", false), 12);
    EXPECT_DOUBLE_EQ(ListTotalValue("£5", false), 0);  // a number column keeps its text as it is
    struct Case {
        double total;
        const char* firstRow;
        bool money;
        const char* printed;
    } cases[] = {{20, "£12.50", true, "£20.00"}, {20.5, "£12.50", true, "£20.50"},
                 {6, "1", false, "6"},           {20.25, "12.50", true, "20.25"},
                 {7, "", true, "7.00"},          {1234567.891, "€1", true, "€1234567.89"},
                 {3.5, "£1", false, "3.50"}};
    for (const Case& c : cases) EXPECT_EQ(FormatListTotal(c.total, c.firstRow, c.money), c.printed) << c.printed;
}

// 80 rows at 40 a page: the rows on pages 1 and 2, the headings and totals alone on page 3.
TEST_F(OrderListPrinterTest, EightyRowsAtFortyAPageOnThreePagesWithTotals) {
    m_list.InsertColumn(0, "Order ID", LVCFMT_LEFT, 90);
    m_list.InsertColumn(1, "Grand Total", LVCFMT_LEFT, 90);
    m_list.InsertColumn(2, "Quantity", LVCFMT_LEFT, 70);
    AddRows(80, [](int i) {
        CString id;
        id.Format("R%03d", i + 1);
        return std::vector<CString>{id,
                                    i == 0   ? "£12.50"
                                    : i == 1 ? "£7.50"
                                             : "£0.00",
                                    i < 3 ? CString(std::to_string(i + 1).c_str()) : CString("0")};
    });
    const int kinds[] = {LIST_TOTAL_NONE, LIST_TOTAL_MONEY, LIST_TOTAL_NUMBER};
    CListCtrlPrintSource source(m_list);

    // The main font size that gives 40 rows a page, with one to eight heading lines.
    int size = 0, lines = 0;
    for (int s = 8; s <= 40 && !size; ++s)
        for (int l = 1; l <= 8 && !size; ++l) {
            CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\PrintOrders", "MainFontSize", s);
            COrderListPrinter probe;
            Prepare(probe, source, kinds);
            for (int k = 1; k < l; ++k) probe.m_strHeading += "more\n";
            if (RowsPerPage(probe) == 40) size = s, lines = l;
        }
    ASSERT_GT(size, 0);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\PrintOrders", "MainFontSize", size);

    COrderListPrinter printer;
    Prepare(printer, source, kinds);
    for (int k = 1; k < lines; ++k) printer.m_strHeading += "more\n";
    // Empty heading, footer and page number texts take no room.
    {
        COrderListPrinter bare;
        bare.m_pList = &source;
        EXPECT_GT(RowsPerPage(bare), 40);
    }
    printer.PrintListControl();
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    ASSERT_EQ(Pages(), 3);
    const std::string pages[] = {PageText(1), PageText(2), PageText(3)};
    for (int p = 0; p < 3; ++p) {
        CString footer;
        footer.Format("Page %d of 3 (Row %d Column 1)", p + 1, p + 1);
        EXPECT_NE(pages[p].find(footer.GetString()), std::string::npos) << pages[p];
        EXPECT_NE(pages[p].find("Printed at 10:30 on 05 Mar 2024"), std::string::npos);
        EXPECT_NE(pages[p].find("Not Shipped orders for Demo Shop"), std::string::npos);
        EXPECT_NE(pages[p].find("Quantity"), std::string::npos) << pages[p];  // "Grand Total" wraps in its cell
    }
    for (int i = 1; i <= 80; ++i) {
        CString id;
        id.Format("R%03d", i);
        const int page = i <= 40 ? 0 : 1;
        EXPECT_NE(pages[page].find(id.GetString()), std::string::npos) << id;
        EXPECT_EQ(pages[1 - page].find(id.GetString()), std::string::npos) << id;
        EXPECT_EQ(pages[2].find(id.GetString()), std::string::npos) << id;
    }
    // The totals on the last band only: £20.00 for £12.50 and £7.50, 6 for the quantities 1, 2 and 3.
    EXPECT_NE(pages[2].find("£20.00"), std::string::npos) << pages[2];
    EXPECT_NE(pages[2].find(" 6"), std::string::npos) << pages[2];
    EXPECT_EQ(pages[0].find("£20"), std::string::npos);
    // The fonts were written back where the user changes them.
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\PrintOrders", "HeadingFont", ""), "Arial");
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\PrintOrders", "FootFontSize", 0), 8);
}

// Three columns too wide to share a page, one of them wider than the page: a column page each, the wide one cut
// at the page edge; the first band's footers count the column pages, each total on its column's page.
TEST_F(OrderListPrinterTest, WideColumnsGoToColumnPagesOfTheirOwn) {
    const int screen = GetScreenPixelsPerInch(true);
    const int pageWidth = 2480 - 2 * 150;  // A4 at 300 dots an inch less half an inch each side
    const int half = pageWidth * 2 / 3 * screen / 300;
    m_list.InsertColumn(0, "First column", LVCFMT_LEFT, half);
    m_list.InsertColumn(1, "Second column", LVCFMT_LEFT, pageWidth * 2 * screen / 300);
    m_list.InsertColumn(2, "Third column", LVCFMT_LEFT, half);
    AddRows(3, [](int i) {
        CString a, b, c;
        a.Format("%d", i + 1);
        b.Format("%d0 %s", i + 1, std::string(150, 'w').c_str());
        c.Format("%d00", i + 1);
        return std::vector<CString>{a, b, c};
    });
    const int kinds[] = {LIST_TOTAL_NUMBER, LIST_TOTAL_NUMBER, LIST_TOTAL_NUMBER};
    CListCtrlPrintSource source(m_list);
    COrderListPrinter printer;
    Prepare(printer, source, kinds);
    printer.PrintListControl();
    EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0].GetString() : "");
    ASSERT_EQ(Pages(), 3);
    const char* const headings[] = {"First column", "Second column", "Third column"};
    const char* const totals[] = {"\n6\n", "\n60\n", "\n600\n"};
    for (int p = 0; p < 3; ++p) {
        const std::string text = PageText(p + 1);
        CString footer;
        footer.Format("Page %d of 3 (Row 1 Column %d)", p + 1, p + 1);
        EXPECT_NE(text.find(footer.GetString()), std::string::npos) << text;
        for (int h = 0; h < 3; ++h) EXPECT_EQ(text.find(headings[h]) != std::string::npos, h == p) << text;
        EXPECT_NE(text.find(totals[p]), std::string::npos) << text;
    }
    // The wide column is cut at the edge: its text never reaches the next page.
    EXPECT_EQ(PageText(3).find("www"), std::string::npos);
}

// Ticked rows only: the others are left out and the pages follow from the ticked count.
TEST_F(OrderListPrinterTest, TickedRowsOnly) {
    m_list.InsertColumn(0, "Order ID", LVCFMT_LEFT, 90);
    m_list.InsertColumn(1, "Grand Total", LVCFMT_LEFT, 90);
    AddRows(60, [](int i) {
        CString id;
        id.Format("R%03d", i + 1);
        return std::vector<CString>{id, "£1.25"};
    });
    for (int row : {4, 9, 57}) m_list.SetCheck(row);
    const int kinds[] = {LIST_TOTAL_NONE, LIST_TOTAL_MONEY};
    CListCtrlPrintSource source(m_list);
    COrderListPrinter printer;
    Prepare(printer, source, kinds);
    printer.m_bSelectedOnly = true;
    printer.m_nSelectedCount = 3;
    printer.PrintListControl();
    ASSERT_EQ(Pages(), 1);
    const std::string text = PageText(1);
    for (int i = 1; i <= 60; ++i) {
        CString id;
        id.Format("R%03d", i);
        EXPECT_EQ(text.find(id.GetString()) != std::string::npos, i == 5 || i == 10 || i == 58) << id;
    }
    EXPECT_NE(text.find("£3.75"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1 of 1 (Row 1 Column 1)"), std::string::npos) << text;

    // None ticked: nothing to print, no dialog, no file.
    for (int row : {4, 9, 57}) m_list.SetCheck(row, FALSE);
    DeleteFile(m_target);
    COrderListPrinter none;
    Prepare(none, source, kinds);
    none.m_bSelectedOnly = true;
    none.PrintListControl();
    EXPECT_FALSE(PathFileExists(m_target));
}

// A page too small for one row says so and prints nothing.
TEST_F(OrderListPrinterTest, PageTooSmallForARowPrintsNothing) {
    m_list.InsertColumn(0, "Order ID", LVCFMT_LEFT, 90);
    AddRows(5, [](int) { return std::vector<CString>{"R1"}; });
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\PrintOrders", "MainFontSize", 400);
    CListCtrlPrintSource source(m_list);
    COrderListPrinter printer;
    Prepare(printer, source, nullptr);
    printer.PrintListControl();
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "The page is too small to print one row of the list.");
    EXPECT_FALSE(PathFileExists(m_target));
}

}  // namespace

namespace {

// Highlight colours: each printed row's cells filled with the colour its owner keeps in the row's data.
TEST_F(OrderListPrinterTest, HighlightColoursFillTheirRowsWhenAsked) {
    m_list.InsertColumn(0, "Order ID", LVCFMT_LEFT, 90);
    AddRows(3, [](int i) { return std::vector<CString>{i == 1 ? "coloured" : "plain"}; });
    for (int i = 0; i < 3; ++i) m_list.SetItemData(i, i == 1 ? RGB(255, 0, 0) : RGB(255, 255, 255));
    CListCtrlPrintSource source(m_list, [](DWORD_PTR data) { return static_cast<COLORREF>(data); });
    for (bool colours : {true, false}) {
        COrderListPrinter printer;
        Prepare(printer, source, nullptr);
        printer.m_bPrintColours = colours;
        printer.PrintListControl();
        const CString png = Home() + "page";
        RunTool("pdftoppm -r 40 -png -singlefile '" + std::string(m_target) + "' '" + std::string(png) + "'");
        QImage page(QString::fromUtf8((png + ".png").GetString()));
        ASSERT_FALSE(page.isNull());
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            }
        // A cell of 90 screen pixels by one line at 40 dots an inch: well over 100 red pixels.
        EXPECT_EQ(red > 100, colours) << red;
    }
}

}  // namespace
