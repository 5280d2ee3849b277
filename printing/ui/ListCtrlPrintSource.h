// A list control as the list printers read it: its columns, texts and ticks, and
// each row's highlight colour as its owner keeps it in the row's item data.
#pragma once

#include <functional>

#include "platform/ui/ListCtrl.h"
#include "printing/OrderListPrinter.h"

class CListCtrlPrintSource : public CListPrintSource {
public:
    // rowColour: a row's colour from its item data; none: every row is white.
    explicit CListCtrlPrintSource(CListCtrl& list, std::function<COLORREF(DWORD_PTR)> rowColour = nullptr);
    int GetColumnCount() const override;
    int GetColumnWidth(int column) const override;
    CString GetColumnHeading(int column) const override;
    int GetItemCount() const override;
    CString GetItemText(int row, int column) const override;
    bool GetCheck(int row) const override;
    COLORREF GetRowColour(int row) const override;
    int GetScreenPixelsPerInch() const override;

private:
    CListCtrl& m_list;
    std::function<COLORREF(DWORD_PTR)> m_rowColour;
};
