// Times 5,000 rows of 15 columns printed to PDF through the order list printer against
// the same cells drawn straight onto Qt's PDF writer; the two PDFs' texts must match.
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>
#include "bench/support/RunSpread.h"
#include "bench/support/ShownList.h"

#include "platform/File.h"
#include "platform/ui/DialogTemplate.h"
#include "printing/OrderListPrinter.h"
#include "printing/ui/ListCtrlPrintSource.h"
#include "printing/ui/ListPrintDevice.h"

namespace {

const int kRows = 5000;
const int kColumns = 15;
const int kRuns = 5;
const int kListId = 1000;

const DialogControlData kControls[] = {{WC_LISTVIEW, "", kListId, 0, 0, 400, 250, LVS_REPORT}};
const DialogTemplateData kTemplate[] = {
    {1, "Orders", 400, 250, WS_CAPTION | WS_THICKFRAME, "MS Shell Dlg", 8, kControls, 1}};

// Columns 3 and 4 hold what gets totalled: row 123 gives "£123.23" and "4". The other texts name
// their own row and column from 1, so a misplaced cell shows up in the comparison, and the "ë"
// carries a non-ASCII letter through both paths.
std::string Cell(int row, int column) {
    char text[64];
    if (column == 3) std::snprintf(text, sizeof(text), "£%d.%02d", row % 500, row % 100);
    else if (column == 4) std::snprintf(text, sizeof(text), "%d", row % 7);
    else std::snprintf(text, sizeof(text), "R%d C%d Zoë", row + 1, column + 1);
    return text;
}

// The printer with the print dialog's answer given: print to a file.
class CBenchPrinter : public COrderListPrinter {
public:
    // The base class runs first, always with true in place of the caller's flag. The file setting
    // comes after it, so nothing the base does can undo it, and the base's result is passed on.
    bool OnPreparePrinting(CListPrintInfo* info, bool) override {
        const bool ok = COrderListPrinter::OnPreparePrinting(info, true);
        info->m_bPrintToFile = true;
        return ok;
    }
};

// Matches Cell: money in column 3, a plain number in column 4. The remaining entries are zero,
// meaning no total.
const int kKinds[kColumns] = {0, 0, 0, LIST_TOTAL_MONEY, LIST_TOTAL_NUMBER};

// The printer keeps plain pointers to the source and to kKinds, so both must outlive it. The page
// format must stay the same as the one written out in DrawStraight, or the PDF texts will differ.
void SetUp(COrderListPrinter& printer, CListPrintSource& source) {
    printer.m_pList = &source;
    printer.m_strHeading = "All orders for Website1\n";
    printer.m_strFooter = "Printed at 10:30 on 05 Mar 2024";
    printer.m_strPageFormat = "Page %d of %d (Row %d Column %d)";
    printer.m_pTotalKinds = kKinds;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

QFont Font(const CString& face, int size, bool bold) {
    QFont font(QString::fromUtf8(face.GetString()));
    font.setPointSize(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// The same pages drawn straight with QPainter, from the layout the printer worked out.
void DrawStraight(const COrderListPrinter& p, const std::vector<std::vector<QString>>& cells, const char* file) {
    // Reads margins, fonts, column pages, rows and totals from the printer's members, so
    // PrintListControl must have run on p first.
    QPdfWriter writer(QString::fromUtf8(file));
    writer.setResolution(300);
    // No page margins here, so the writer's width and height span the whole sheet; the printer's
    // own margins are applied by hand below.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const QFont main = Font(p.m_strMainFont, p.m_nMainFontSize, false),
                bold = Font(p.m_strMainFont, p.m_nMainFontSize, true);
    const QFont heading = Font(p.m_strHeadingFont, p.m_nHeadingFontSize, false);
    const QFont foot = Font(p.m_strFootFont, p.m_nFootFontSize, false);
    const int left = p.m_nLeftMargin, top0 = p.m_nTopMargin;
    // Both are exclusive edges, hence the right - 1 and bottom - 1 in the rectangles: QRect
    // includes its second corner.
    const int right = writer.width() - p.m_nLeftMargin2, bottom = writer.height() - p.m_nTopMargin2;
    const int columnPages = static_cast<int>(p.m_arrColumnPages.size());
    const int rows = static_cast<int>(p.m_arrRows.size());
    // At 60 rows a page, 5,000 rows take 5000 / 60 + 1 = 84 bands; three column pages would make
    // that 252 pages. When the division is exact, as with 50 a page, the extra last band has no
    // rows and carries just the headings and totals.
    const int pages = columnPages * (rows / p.m_nRowsPerPage + 1);
    const int line = p.m_nMainLine;
    for (int page = 0; page < pages; ++page) {
        if (page) writer.newPage();
        // All column pages of one band of rows come before the next band: with three column pages,
        // page index 7 is band 2, column page 1.
        const int band = page / columnPages, columnPage = page % columnPages;
        const int first = p.m_arrColumnPages[columnPage];
        // The columns of a page run from first up to but not including end; the last column page
        // ends at kColumns.
        const int end = columnPage + 1 < columnPages ? p.m_arrColumnPages[columnPage + 1] : kColumns;
        // Boundaries count from column 0, so the page's first one is subtracted: with left 100, a
        // boundary at 1300 and the first at 900, the line falls at 500. The cap keeps a column
        // that is too wide inside the right margin.
        auto x = [&](int b) { return std::min(right, left + p.m_arrBoundaries[b] - p.m_arrBoundaries[first]); };
        painter.setFont(heading);
        QRect used;
        painter.drawText(QRect(QPoint(left, top0), QPoint(right - 1, bottom - 1)), Qt::TextWordWrap,
                         QString::fromUtf8(p.m_strHeading.GetString()), &used);
        // The heading wraps, so the table starts below the height it really took.
        int top = top0 + used.height();
        painter.setFont(bold);
        for (int i = first; i < end; ++i)
            painter.drawText(QRect(QPoint(x(i) + p.m_nUnitX, top), QPoint(x(i + 1) - 1, top + line - 1)),
                             Qt::TextWordWrap | Qt::AlignVCenter, QString::fromUtf8(p.m_arrHeadings[i].GetString()));
        // Runs to end inclusive, as n columns need n + 1 upright lines.
        for (int i = first; i <= end; ++i) painter.drawLine(x(i), top, x(i), top + line);
        painter.drawLine(x(first), top, x(end), top);
        painter.drawLine(x(first), top + line, x(end), top + line);
        top += line;
        painter.setFont(main);
        // slot counts over the whole list: band 1 at 60 a page covers 60 to 119, and min cuts the
        // last band off at the final row. It also indexes cells, which works because the rows
        // print in the order main inserted them.
        for (int slot = p.m_nRowsPerPage * band; slot < std::min(p.m_nRowsPerPage * (band + 1), rows); ++slot) {
            for (int i = first; i < end; ++i) {
                painter.drawText(QRect(QPoint(x(i) + p.m_nUnitX, top), QPoint(x(i + 1) - 1, top + line - 1)),
                                 Qt::TextSingleLine | Qt::AlignVCenter, cells[slot][i]);
                painter.drawLine(x(i), top, x(i), top + line + 1);
                // Each row draws only its top edge and is line + 1 high to leave room for it; the
                // line after the loop closes the last row.
                painter.drawLine(x(i), top, x(i + 1), top);
            }
            painter.drawLine(x(end), top, x(end), top + line + 1);
            top += line + 1;
        }
        painter.drawLine(x(first), top, x(end), top);
        // pages / columnPages is the number of bands, so totals appear on every column page of the
        // last band, each for its own columns.
        if (pages / columnPages == band + 1) {
            painter.setFont(bold);
            top += line;
            for (int i = first; i < end; ++i) {
                if (!kKinds[i]) continue;
                // The sums come from the printer instead of being added up again, so this side is
                // timed for formatting and drawing them only.
                const CString total = FormatListTotal(p.m_arrTotals[i], Cell(0, i).c_str(), kKinds[i] == 2);
                painter.drawText(QRect(QPoint(x(i) + p.m_nUnitX, top), QPoint(x(i + 1) - 1, top + line - 1)),
                                 Qt::TextSingleLine | Qt::AlignVCenter, QString::fromUtf8(total.GetString()));
                painter.drawRect(x(i), top, x(i + 1) - x(i), line);
            }
        }
        painter.setFont(foot);
        char number[128];
        // Counts from 1, as the printed page does: page index 7 of 252 with three column pages
        // reads "Page 8 of 252 (Row 3 Column 2)".
        std::snprintf(number, sizeof(number), "Page %d of %d (Row %d Column %d)", page + 1, pages, band + 1,
                      columnPage + 1);
        const QString numberText = QString::fromUtf8(number);
        // Measured against the writer, since text widths depend on its resolution. The footer's
        // rectangle ends short of this width, so a long footer wraps instead of running into the
        // page number.
        const int numberWidth = QFontMetrics(foot, &writer).horizontalAdvance(numberText) + 1;
        const int strip = bottom - p.m_nFooterReserve;
        painter.drawText(QRect(QPoint(left, strip), QPoint(right - 1, bottom - 1)), Qt::TextWordWrap | Qt::AlignRight,
                         numberText);
        painter.drawText(QRect(QPoint(left, strip), QPoint(right - numberWidth - 1, bottom - 1)), Qt::TextWordWrap,
                         QString::fromUtf8(p.m_strFooter.GetString()));
    }
}

// The "-" sends the extracted text to standard output, which the pipe reads. If the tool cannot
// run, the result is an empty string, which main counts as a failure.
std::string PdfText(const CString& file) {
    std::string out;
    if (FILE* pipe = popen(("pdftotext '" + std::string(file) + "' -").c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

}  // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A program folder of its own, so the printer's settings land in no user's registry.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-lp-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder);
    setenv("TVLO_HOME", folder.c_str(), 1);
    EnsureUiApplication();
    RegisterDialogTemplates(kTemplate, 1);
    std::vector<const char*> headings;
    std::vector<std::string> names;
    for (int c = 0; c < kColumns; ++c) names.push_back("Column " + std::to_string(c + 1));
    // A separate loop, because the pointers are taken only once names has stopped growing; a
    // reallocation would move short strings and leave earlier pointers dangling.
    for (const std::string& n : names) headings.push_back(n.c_str());
    ShownList window(1, kListId, headings);
    std::vector<std::vector<QString>> cells(kRows);
    for (int r = 0; r < kRows; ++r) {
        const int row = window.list.InsertItem(r, Cell(r, 0).c_str());
        // The same texts are kept as QStrings, converted before any timing, so DrawStraight's time
        // does not include converting the cells.
        cells[r].push_back(QString::fromUtf8(Cell(r, 0).c_str()));
        for (int c = 1; c < kColumns; ++c) {
            window.list.SetItemText(row, c, Cell(r, c).c_str());
            cells[r].push_back(QString::fromUtf8(Cell(r, c).c_str()));
        }
    }
    const CString printed = (folder + "printer.pdf").c_str(), straight = (folder + "straight.pdf").c_str();
    InstallListPrintDevice();
    // Stands in for the file dialog: it hands over the path and returns true to accept. It holds
    // printed by reference, so that string must live as long as printing goes on.
    SetListPrintFileChooser([&](CString& path) {
        path = printed;
        return true;
    });
    CListCtrlPrintSource source(window.list);
    std::vector<double> ours, theirs;
    for (int run = 0; run < kRuns; ++run) {
        // A new printer for each run, so every timing includes working out the layout;
        // DrawStraight then reuses that layout and is not charged for it.
        CBenchPrinter printer;
        SetUp(printer, source);
        auto start = std::chrono::steady_clock::now();
        printer.PrintListControl();
        ours.push_back(Seconds(start));
        start = std::chrono::steady_clock::now();
        DrawStraight(printer, cells, straight);
        theirs.push_back(Seconds(start));
        if (run == 0) {
            const std::string a = PdfText(printed), b = PdfText(straight);
            // Equal texts are not enough: two empty results, or two PDFs cut short alike, would
            // match as well. Finding "R5000 C15" shows that the last row and last column were
            // reached. Later runs overwrite the same files and are only timed.
            if (a.empty() || a != b || a.find("R5000 C15") == std::string::npos) {
                std::fprintf(stderr, "listprint: the two PDFs' texts differ (%zu and %zu bytes)\n", a.size(), b.size());
                std::error_code ignored;
                // The error_code form does not throw, so a failed clean-up cannot replace the exit
                // code 1.
                std::filesystem::remove_all(folder, ignored);
                return 1;
            }
        }
    }
    const Spread o = SpreadOf(ours), t = SpreadOf(theirs);
    std::printf("listprint: %d rows of %d columns to PDF\n", kRows, kColumns);
    std::printf("  COrderListPrinter  median %.3f s (min %.3f, max %.3f)\n", o.median, o.min, o.max);
    std::printf("  straight QPainter  median %.3f s (min %.3f, max %.3f)\n", t.median, t.min, t.max);
    // The medians are set against each other and the goal is printed beside the ratio; the exit
    // code does not depend on it.
    std::printf("  ratio %.2f (goal within 1.5)\n", o.median / t.median);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
