// COrderListPrinter: prints the rows of a report-style list as a ruled table with
// a heading, column headings, totals and a footer, over column pages and row bands.
#pragma once

#include <vector>

#include "printing/ListPrinter.h"

// The list a list printer prints, as it reads it; the window layer adapts its list control.
class CListPrintSource {
public:
    virtual ~CListPrintSource() = default;
    virtual int GetColumnCount() const = 0;
    // A column's width on screen in pixels, and its heading.
    virtual int GetColumnWidth(int column) const = 0;
    virtual CString GetColumnHeading(int column) const = 0;
    virtual int GetItemCount() const = 0;
    virtual CString GetItemText(int row, int column) const = 0;
    virtual bool GetCheck(int row) const = 0;
    // The highlight colour its owner keeps for a row.
    virtual COLORREF GetRowColour(int row) const = 0;
    // The screen's pixels per inch across; 0 when the screen cannot be asked.
    virtual int GetScreenPixelsPerInch() const = 0;
};

// Column total kinds.
enum : int { LIST_TOTAL_NONE = 0, LIST_TOTAL_NUMBER = 1, LIST_TOTAL_MONEY = 2 };

class COrderListPrinter : public CListPrinter {
public:
    // Reads the fonts from "\PrintOrders" and writes them straight back.
    COrderListPrinter();
    ~COrderListPrinter() override = default;

    void OnPrint(CListPrintDevice* dc, CListPrintInfo* info) override;
    void OnEndPrinting(CListPrintDevice* dc, CListPrintInfo* info) override;
    void OnBeginPrinting(CListPrintDevice* dc, CListPrintInfo* info) override;
    bool OnPreparePrinting(CListPrintInfo* info, bool preview) override;

    // Set by the caller before printing.
    CListPrintSource* m_pList = nullptr;
    CString m_strHeading;     // may hold line breaks; empty: none
    CString m_strFooter;      // empty: none
    CString m_strPageFormat;  // four numbers: page, pages, row band, column page; empty: none
    bool m_bSelectedOnly = false;
    int m_nSelectedCount = 0;
    bool m_bPrintColours = false;
    const int* m_pTotalKinds = nullptr;  // one per column, the caller's until printing ends; none: no totals

    CString m_strHeadingFont, m_strMainFont, m_strFootFont;
    int m_nHeadingFontSize = 12, m_nMainFontSize = 8, m_nFootFontSize = 8;

    // Worked out while printing.
    int m_nMainLine = 0, m_nHeadingLine = 0, m_nFootLine = 0;
    int m_nColumns = 0;
    std::vector<int> m_arrBoundaries;  // right edge of each column, boundary 0 is 0
    std::vector<CString> m_arrHeadings;
    std::vector<double> m_arrTotals;
    std::vector<int> m_arrRows;         // the list rows printed, in order
    std::vector<int> m_arrColumnPages;  // the first column of each column page
    int m_nRowsPerPage = 0;
    int m_nFooterReserve = 0;
    int m_nPageWidth = 0;

private:
    int TotalKind(int column) const;
    // The page rectangle: the printable area less the margins.
    void PageRect(const CListPrintInfo* info, int rect[4]) const;
    // Draws the footer of a page into the strip above the bottom; its height.
    int DrawFooter(CListPrintDevice* dc, const int rect[4], int page, int pages, int band, int columnPage,
                   bool measureOnly);
    void SelectMain(CListPrintDevice* dc) { dc->SelectFont(m_strMainFont, m_nMainFontSize, 400); }
    void SelectBold(CListPrintDevice* dc) { dc->SelectFont(m_strMainFont, m_nMainFontSize, 700); }
};

// The number at the start of a list text as a total adds it; a money text first loses a leading currency sign.
double ListTotalValue(const CString& text, bool money);
// A column total as printed: two decimals for money or a fraction, else none; money with the first row's sign.
CString FormatListTotal(double total, const CString& firstRowText, bool money);
