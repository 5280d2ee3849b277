// Reading cells out of a courier's tracking page.
#include "orderprocessor/TrackingCells.h"

#include "core/ErrorReport.h"

namespace {

// Cuts cells out of page text with a caller-held position that moves forward only when a cell is
// found, so successive calls walk the page in order.
CString CellText(const CString& page, int from, int to) {
    CString cell = page.Mid(from, to - from);
    // An end marker such as "/FONT" starts after its tag's "<", so "Smith </FONT>" is cut as
    // "Smith <" and becomes "Smith".
    if (cell.Right(1) == "<") cell = cell.Left(cell.GetLength() - 1);
    cell.TrimRight();
    return cell;
}

}  // namespace

CString ExtractHtmlCell(const CString& startMarker, const CString& page, int& position, const CString& endMarker) {
    CString cell;
    try {
        g_nErrorCode = -2172;
        int start = page.Find(startMarker, position);
        if (start >= 0) {
            start += startMarker.GetLength();
            int end = page.Find(endMarker, start);
            if (end >= 0) {
                cell = CellText(page, start, end);
                position = end;
            }
        }
        // A cell holding just "&nbsp;" thus comes back empty, and a caller's IsEmpty test treats
        // it as missing.
        cell.Replace("&nbsp;", "");
    } catch (...) {
        ReportCurrentException();
        cell.Empty();
    }
    return cell;
}

CString ExtractFontCell(const CString& page, int& position, const CString& endMarker) {
    try {
        g_nErrorCode = -2173;
        int td = page.Find("<TD>", position);
        if (td < 0) return CString();
        int size = page.Find("SIZE=2>", td);
        if (size < 0) return CString();
        // 7 is the length of "SIZE=2>".
        size += 7;
        int end = page.Find(endMarker, size);
        if (end < 0) return CString();
        position = end;
        return CellText(page, size, end);
    } catch (...) {
        ReportCurrentException();
        return CString();
    }
}
