// A list control as the list printers read it: its columns, texts and ticks, and
// each row's highlight colour as its owner keeps it in the row's item data.
#include "printing/ui/ListCtrlPrintSource.h"

#include "platform/ui/ScreenMetrics.h"

CListCtrlPrintSource::CListCtrlPrintSource(CListCtrl& list, std::function<COLORREF(DWORD_PTR)> rowColour)
    : m_list(list), m_rowColour(std::move(rowColour)) {}

int CListCtrlPrintSource::GetColumnCount() const { return m_list.GetColumnCount(); }
int CListCtrlPrintSource::GetColumnWidth(int column) const { return m_list.GetColumnWidth(column); }
CString CListCtrlPrintSource::GetColumnHeading(int column) const { return m_list.GetColumnHeading(column); }
int CListCtrlPrintSource::GetItemCount() const { return m_list.GetItemCount(); }
CString CListCtrlPrintSource::GetItemText(int row, int column) const { return m_list.GetItemText(row, column); }
bool CListCtrlPrintSource::GetCheck(int row) const { return m_list.GetCheck(row) != FALSE; }

COLORREF CListCtrlPrintSource::GetRowColour(int row) const {
    return m_rowColour ? m_rowColour(m_list.GetItemData(row)) : RGB(255, 255, 255);
}

int CListCtrlPrintSource::GetScreenPixelsPerInch() const { return ::GetScreenPixelsPerInch(true); }
