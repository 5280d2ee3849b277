// A spreadsheet file (.xls) turned into a comma-separated text file of the same
// name with ".csv" in place of ".xls".
#include "import/SpreadSheetBackup.h"

#include <freexl.h>

#include "core/Log.h"
#include "import/NativeOrderFormat.h"
#include "platform/ClassicNumbers.h"
#include "platform/File.h"

namespace {
// Turns one worksheet of a spreadsheet into delimited text through FreeXL. The constructor opens
// the workbook; a failed open leaves a null handle, which Convert answers with false. Convert
// picks the sheet, builds the whole text in memory, with cells made text by CellText and then
// quoted, and writes it in one step. The handle stays open after Convert and goes with Close or
// the destructor.
CString CellText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT: return FormatClassic("%d", cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return FormatClassic("%.15g", cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return CString(cell.value.text_value ? cell.value.text_value : "");
    default: return CString();
    }
}
}  // namespace

CSpreadSheetBackup::CSpreadSheetBackup(const CString& path, const CString& sheet, int mode)
    : m_strPath(path), m_strSheet(sheet) {
    (void)mode;
    const CString native = ToNativePath(path);
    if (freexl_open(native, &m_handle) != FREEXL_OK) {
        // FreeXL can set the handle although opening failed, so it is closed before the null marks
        // the object as not open.
        if (m_handle) freexl_close(m_handle);
        m_handle = nullptr;
    }
}

CSpreadSheetBackup::~CSpreadSheetBackup() { Close(); }

void CSpreadSheetBackup::Close() {
    if (m_handle) freexl_close(m_handle);
    // The null lets the destructor follow an explicit Close without closing the handle twice.
    m_handle = nullptr;
}

bool CSpreadSheetBackup::Convert(const CString& separator) {
    if (!m_handle) return false;
    CString lower(m_strPath);
    lower.MakeLower();
    if (lower.Right(4) != ".xls") {
        theLog.AppendLogLine("Writing spreadsheet files is not available", false, true);
        return false;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) return false;
    unsigned short chosen = 0;
    // An empty or unmatched sheet name leaves index 0, the first sheet.
    for (unsigned short i = 0; i < sheets && !m_strSheet.IsEmpty(); ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(m_handle, i, &name) == FREEXL_OK && name && m_strSheet == name) chosen = i;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(m_handle, chosen) != FREEXL_OK ||
        freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        return false;
    const char sep = separator.IsEmpty() ? ',' : separator[0];
    std::string text;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            // One unreadable cell gives up the conversion before anything is written.
            if (freexl_get_cell_value(m_handle, r, c, &cell) != FREEXL_OK) return false;
            if (c > 0) text += sep;
            text += QuoteNativeField(CellText(cell), sep).str();
        }
        text += "\r\n";
    }
    // The suffix test above guarantees the four characters cut here: "Orders.XLS" becomes
    // "Orders.csv".
    CString converted = m_strPath.Left(m_strPath.GetLength() - 4) + ".csv";
    if (!WriteFileAtomically(converted, text.data(), text.size())) return false;
    m_strConverted = converted;
    return true;
}
