// COrderListPrinter: prints the rows of a report-style list as a ruled table with
// a heading, column headings, totals and a footer, over column pages and row bands.
#include "printing/OrderListPrinter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/RegistryKey.h"
#include "platform/Utf8.h"
#include "platform/Window.h"

namespace {
// Printing runs in three stages that hand results on through member vectors, so their order
// matters. OnPreparePrinting picks the list rows and clears the totals, or refuses the run;
// OnBeginPrinting turns screen widths into printer units, splits the columns into column pages,
// works out how many rows fit and sums the totals. OnPrint then derives a page's columns and rows
// from its page number, so it keeps no position between pages. The heading and footer are measured
// first with the same wrapping that later draws them.
const char* const kSection = "\\PrintOrders";

// A text whose first character fails this test is taken to begin with a currency sign, by both
// total functions below.
bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// Bytes of the UTF-8 character that starts the text.
int FirstCharacterLength(const CString& text) {
    // The length is in bytes, so a sign such as the euro, three bytes in UTF-8, is taken off or
    // copied whole. Both callers check for an empty text first.
    return static_cast<int>(
        Utf8SequenceLength(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())), 0));
}
}  // namespace

double ListTotalValue(const CString& text, bool money) {
    CString value = text;
    // One character at most is dropped: a pound sign before 12.50 goes, while "-3.20" starts like
    // a number and stays as it is.
    if (money && !value.IsEmpty() && !IsNumberStart(value[0])) value = value.Mid(FirstCharacterLength(value));
    // strtod stops at the first character it cannot use and gives 0 when there is no number, so a
    // blank cell adds nothing to its total.
    return std::strtod(value, nullptr);
}

CString FormatListTotal(double total, const CString& firstRowText, bool money) {
    CString text;
    // A plain total of 7 prints as "7" and 7.5 as "7.50"; a money total of 7 prints as "7.00".
    if (money || total != std::floor(total)) text.Format("%10.2f", total);
    else text.Format("%10.0f", total);
    // The width of 10 pads short numbers on the left. The blanks must go before the sign is put in
    // front, or they would stand between sign and number.
    text.TrimLeft();
    if (money && !firstRowText.IsEmpty() && !IsNumberStart(firstRowText[0]))
        text = firstRowText.Left(FirstCharacterLength(firstRowText)) + text;
    return text;
}

COrderListPrinter::COrderListPrinter() {
    CRegistryKey key;
    m_strHeadingFont = key.ReadString(REG_PRODUCT_TVLO, kSection, "HeadingFont", "Arial");
    m_nHeadingFontSize = key.ReadInt(REG_PRODUCT_TVLO, kSection, "HeadingFontSize", 12);
    m_strMainFont = key.ReadString(REG_PRODUCT_TVLO, kSection, "MainFont", "Arial");
    m_nMainFontSize = key.ReadInt(REG_PRODUCT_TVLO, kSection, "MainFontSize", 8);
    m_strFootFont = key.ReadString(REG_PRODUCT_TVLO, kSection, "FootFont", "Arial");
    m_nFootFontSize = key.ReadInt(REG_PRODUCT_TVLO, kSection, "FootFontSize", 8);
    // Writing after reading leaves a stored setting unchanged and puts the default in place of a
    // missing one.
    key.WriteString(REG_PRODUCT_TVLO, kSection, "HeadingFont", m_strHeadingFont);
    key.WriteInt(REG_PRODUCT_TVLO, kSection, "HeadingFontSize", m_nHeadingFontSize);
    key.WriteString(REG_PRODUCT_TVLO, kSection, "MainFont", m_strMainFont);
    key.WriteInt(REG_PRODUCT_TVLO, kSection, "MainFontSize", m_nMainFontSize);
    key.WriteString(REG_PRODUCT_TVLO, kSection, "FootFont", m_strFootFont);
    key.WriteInt(REG_PRODUCT_TVLO, kSection, "FootFontSize", m_nFootFontSize);
}

// A missing kinds array or a column out of range counts as no total. The array is indexed up to
// the list's column count, so the caller must supply that many entries.
int COrderListPrinter::TotalKind(int column) const {
    if (!m_pTotalKinds || column < 0 || column >= m_nColumns) return LIST_TOTAL_NONE;
    return m_pTotalKinds[column];
}

// Returns false, before the base class prepares anything, when there is no list, no row to print
// or no column. The later stages therefore start with at least one row and one column.
bool COrderListPrinter::OnPreparePrinting(CListPrintInfo* info, bool preview) {
    info->m_nMinPage = 1;
    if (!m_pList) return false;
    m_arrRows.clear();
    const int items = m_pList->GetItemCount();
    // The vector holds list row numbers, not texts: with rows 2 and 5 ticked and m_bSelectedOnly
    // set it becomes {2, 5}.
    for (int row = 0; row < items; ++row)
        if (!m_bSelectedOnly || m_pList->GetCheck(row)) m_arrRows.push_back(row);
    if (m_arrRows.empty()) return false;
    m_nColumns = m_pList->GetColumnCount();
    if (m_nColumns <= 0) return false;
    m_arrBoundaries.assign(static_cast<size_t>(m_nColumns) + 1, 0);
    m_arrHeadings.assign(static_cast<size_t>(m_nColumns), CString());
    // OnBeginPrinting adds to these sums without clearing them, so this reset is what stops a
    // second run from doubling the totals.
    m_arrTotals.assign(static_cast<size_t>(m_nColumns), 0.0);
    for (int i = 0; i < m_nColumns; ++i) {
        // For now this is a plain width in screen pixels; OnBeginPrinting replaces it with a
        // running right edge.
        m_arrBoundaries[i + 1] = m_pList->GetColumnWidth(i);
        m_arrHeadings[i] = m_pList->GetColumnHeading(i).Left(255);
    }
    return CListPrinter::OnPreparePrinting(info, preview);
}

// The result is in the order left, top, right, bottom. Measuring and drawing both use it, so that
// the page breaks match what is drawn.
void COrderListPrinter::PageRect(const CListPrintInfo* info, int rect[4]) const {
    rect[0] = info->m_rectDraw[0] + m_nLeftMargin;
    rect[1] = info->m_rectDraw[1] + m_nTopMargin;
    rect[2] = info->m_rectDraw[2] - m_nLeftMargin2;
    rect[3] = info->m_rectDraw[3] - m_nTopMargin2;
}

void COrderListPrinter::OnBeginPrinting(CListPrintDevice* dc, CListPrintInfo* info) {
    SelectMain(dc);
    // The huge width keeps the sample on one line; the 4 extra units are padding around the text.
    m_nMainLine = dc->MeasureText("M", 1 << 20, LIST_TEXT_SINGLELINE) + 4;
    dc->SelectFont(m_strHeadingFont, m_nHeadingFontSize, 400);
    m_nHeadingLine = dc->MeasureText("M", 1 << 20, LIST_TEXT_SINGLELINE) + 4;
    dc->SelectFont(m_strFootFont, m_nFootFontSize, 400);
    m_nFootLine = dc->MeasureText("M", 1 << 20, LIST_TEXT_SINGLELINE);

    // Screen widths become printer units.
    const int screen = m_pList->GetScreenPixelsPerInch();
    // The division drops the fraction: 600 printer dots over 96 screen pixels gives 6. The minimum
    // of 1 keeps columns from shrinking to nothing on a coarse device.
    const int ratio = screen > 0 ? std::max(1, dc->GetDeviceCaps(LOGPIXELSX) / screen) : 4;
    // Widths of 100, 50 and 100 pixels at a ratio of 6 give the boundaries 0, 600, 900 and 1500.
    for (int i = 1; i <= m_nColumns; ++i)
        m_arrBoundaries[i] = m_arrBoundaries[i - 1] + m_pList->GetColumnWidth(i - 1) * ratio;

    int rect[4];
    PageRect(info, rect);
    m_nPageWidth = rect[2] - rect[0];
    // Column pages: a column that does not fit starts the next page; one wider than the page has a page alone.
    m_arrColumnPages.assign(1, 0);
    // With those boundaries and a page 1000 wide, the third column ends at 1500, so column 2 opens
    // a new page and the starts are {0, 2}. The second condition stops an over-wide column from
    // being entered twice as a start.
    for (int i = 1; i <= m_nColumns; ++i)
        if (m_arrBoundaries[i] - m_arrBoundaries[m_arrColumnPages.back()] > m_nPageWidth &&
            m_arrColumnPages.back() < i - 1)
            m_arrColumnPages.push_back(i - 1);
    const int columnPages = static_cast<int>(m_arrColumnPages.size());

    int height = rect[3] - rect[1] - m_nMainLine;
    if (!m_strHeading.IsEmpty()) {
        dc->SelectFont(m_strHeadingFont, m_nHeadingFontSize, 400);
        height -= dc->MeasureText(m_strHeading, m_nPageWidth, LIST_TEXT_WORDBREAK);
    }
    const int footer = DrawFooter(dc, rect, 0, 0, 0, 0, true);
    // The 2 extra units separate the table from the footer, and OnPrint's footer starts at this
    // same reserve above the bottom edge.
    m_nFooterReserve = footer ? footer + 2 : 0;
    height -= m_nFooterReserve;
    // A row takes its line height plus 1 for the rule. A height of 1000 with lines of 49 gives
    // 1000 / 50 - 1 = 19 rows, the one taken off leaving space for the other table parts.
    m_nRowsPerPage = height / (m_nMainLine + 1) - 1;
    SelectMain(dc);
    // This must come before the division by m_nRowsPerPage below; OnPrint tests the same value and
    // draws nothing.
    if (m_nRowsPerPage <= 0) {
        AfxMessageBox("The page is too small to print one row of the list.", MB_OK);
        info->m_nMaxPage = 0;
        return;
    }
    const int rows = static_cast<int>(m_arrRows.size());
    // The extra band means the last one always has a free row for the totals: 40 rows at 20 a page
    // make 3 bands, the third without rows. With 2 column pages that is 6 pages.
    info->m_nMaxPage = static_cast<UINT>(columnPages * (rows / m_nRowsPerPage + 1));

    // The totals cover every row printed, whichever pages are printed.
    for (int column = 0; column < m_nColumns; ++column) {
        const int kind = TotalKind(column);
        if (kind != LIST_TOTAL_NUMBER && kind != LIST_TOTAL_MONEY) continue;
        for (int row : m_arrRows)
            m_arrTotals[column] += ListTotalValue(m_pList->GetItemText(row, column), kind == LIST_TOTAL_MONEY);
    }
}

int COrderListPrinter::DrawFooter(CListPrintDevice* dc, const int rect[4], int page, int pages, int band,
                                  int columnPage, bool measureOnly) {
    if (m_strPageFormat.IsEmpty() && m_strFooter.IsEmpty()) return 0;
    dc->SelectFont(m_strFootFont, m_nFootFontSize, 400);
    const int width = rect[2] - rect[0];
    const int top = rect[3] - m_nFooterReserve;
    int height = 0, numberWidth = 0;
    if (!m_strPageFormat.IsEmpty()) {
        CString number;
        // The format is applied to four int values, so it may use integer conversions only, and no
        // more than four.
        number.Format(m_strPageFormat, page, pages, band, columnPage);
        numberWidth = std::min(width, dc->GetTextWidth(number) + 1);
        const UINT format = LIST_TEXT_WORDBREAK | LIST_TEXT_RIGHT;
        height = measureOnly ? dc->MeasureText(number, width, format)
                             : dc->DrawText(number, rect[0], top, rect[2], rect[3], format);
    }
    if (!m_strFooter.IsEmpty()) {
        // The footer text wraps in what the page number leaves free on its left; the minimum of 1
        // keeps that width positive.
        const int room = std::max(1, width - numberWidth);
        const int used = measureOnly
                             ? dc->MeasureText(m_strFooter, room, LIST_TEXT_WORDBREAK)
                             : dc->DrawText(m_strFooter, rect[0], top, rect[0] + room, rect[3], LIST_TEXT_WORDBREAK);
        height = std::max(height, used);
    }
    return std::max(height, m_nFootLine);
}

void COrderListPrinter::OnPrint(CListPrintDevice* dc, CListPrintInfo* info) {
    // A positive row count also means that m_arrColumnPages has been filled, so the division by
    // its size below cannot be by zero.
    if (m_nRowsPerPage <= 0 || info->m_nCurPage < 1) return;
    int rect[4];
    PageRect(info, rect);
    const int oldMode = dc->SetBkMode(LIST_PRINT_OPAQUE);
    const COLORREF oldColour = dc->SetBkColor(RGB(255, 255, 255));
    int top = rect[1];
    if (!m_strHeading.IsEmpty()) {
        dc->SelectFont(m_strHeadingFont, m_nHeadingFontSize, 400);
        top += dc->DrawText(m_strHeading, rect[0], top, rect[2], rect[3], LIST_TEXT_WORDBREAK);
    }
    SelectMain(dc);

    // The page's place from its number: row band, then column page.
    const int columnPages = static_cast<int>(m_arrColumnPages.size());
    const int index = static_cast<int>(info->m_nCurPage) - 1;
    // Column pages advance first, then bands: with 2 column pages, page 4 has index 3 and shows
    // band 1, column page 1, both counted from 0.
    const int band = index / columnPages, columnPage = index % columnPages;
    const int first = m_arrColumnPages[columnPage];
    const int end = columnPage + 1 < columnPages ? m_arrColumnPages[columnPage + 1] : m_nColumns;
    const int rows = static_cast<int>(m_arrRows.size());
    const int firstSlot = m_nRowsPerPage * band, endSlot = std::min(m_nRowsPerPage * (band + 1), rows);
    // Boundaries are shifted so that the page's first column starts at the left margin, and held
    // at the right margin for a column wider than the page.
    const auto x = [&](int boundary) {
        return std::min(rect[2], rect[0] + m_arrBoundaries[boundary] - m_arrBoundaries[first]);
    };

    // Column headings.
    SelectBold(dc);
    int headingHeight = m_nMainLine;
    // The tallest wrapped heading sets the height for all of them; a very narrow column is
    // measured with a width of at least 1.
    for (int i = first; i < end; ++i)
        headingHeight =
            std::max(headingHeight,
                     dc->MeasureText(m_arrHeadings[i], std::max(1, x(i + 1) - x(i) - m_nUnitX), LIST_TEXT_WORDBREAK));
    for (int i = first; i < end; ++i)
        dc->DrawText(m_arrHeadings[i], x(i) + m_nUnitX, top, x(i + 1), top + headingHeight,
                     LIST_TEXT_WORDBREAK | LIST_TEXT_VCENTER);
    for (int i = first; i <= end; ++i) dc->Line(x(i), top, x(i), top + headingHeight);
    dc->Line(x(first), top, x(end), top);
    dc->Line(x(first), top + headingHeight, x(end), top + headingHeight);
    top += headingHeight;

    // Rows.
    SelectMain(dc);
    for (int slot = firstSlot; slot < endSlot; ++slot) {
        const int row = m_arrRows[slot];
        const COLORREF colour = m_bPrintColours ? m_pList->GetRowColour(row) : RGB(255, 255, 255);
        dc->SetBkColor(colour);
        for (int i = first; i < end; ++i) {
            // The fill must precede the text and rules of the cell, which it would otherwise
            // cover.
            if (m_bPrintColours) dc->FillSolidRect(x(i), top, x(i + 1), top + m_nMainLine + 1, colour);
            dc->DrawText(m_pList->GetItemText(row, i), x(i) + m_nUnitX, top, x(i + 1), top + m_nMainLine,
                         LIST_TEXT_SINGLELINE | LIST_TEXT_VCENTER);
            dc->Line(x(i), top, x(i), top + m_nMainLine + 1);
            dc->Line(x(i), top, x(i + 1), top);
        }
        dc->Line(x(end), top, x(end), top + m_nMainLine + 1);
        top += m_nMainLine + 1;
    }
    dc->SetBkColor(RGB(255, 255, 255));
    dc->Line(x(first), top, x(end), top);

    // Totals, on the pages of the last row band.
    if (static_cast<int>(info->m_nMaxPage) / columnPages == band + 1) {
        SelectBold(dc);
        top += m_nMainLine;
        for (int i = first; i < end; ++i) {
            const int kind = TotalKind(i);
            if (kind != LIST_TOTAL_NUMBER && kind != LIST_TOTAL_MONEY) continue;
            // The currency sign is taken from row 0 of the list itself, which need not be among
            // the printed rows.
            const CString text = FormatListTotal(m_arrTotals[i], m_pList->GetItemText(0, i), kind == LIST_TOTAL_MONEY);
            dc->DrawText(text, x(i) + m_nUnitX, top, x(i + 1), top + m_nMainLine,
                         LIST_TEXT_SINGLELINE | LIST_TEXT_VCENTER);
            dc->Line(x(i), top, x(i + 1), top);
            dc->Line(x(i), top + m_nMainLine, x(i + 1), top + m_nMainLine);
            dc->Line(x(i), top, x(i), top + m_nMainLine);
            dc->Line(x(i + 1), top, x(i + 1), top + m_nMainLine);
        }
    }
    SelectMain(dc);
    DrawFooter(dc, rect, static_cast<int>(info->m_nCurPage), static_cast<int>(info->m_nMaxPage), band + 1,
               columnPage + 1, false);
    // The colour and mode found on entry are put back, so page drawing leaves neither changed on
    // the device.
    dc->SetBkColor(oldColour);
    dc->SetBkMode(oldMode);
}

// Nothing needs releasing: the working vectors stay with the object until the next
// OnPreparePrinting refills them.
void COrderListPrinter::OnEndPrinting(CListPrintDevice*, CListPrintInfo*) {}
