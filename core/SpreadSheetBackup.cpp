// CSpreadSheetBackup: the table as cells; a workbook is read with its other
// worksheets, which a Commit writes back unchanged beside this one.
#include "core/SpreadSheetBackup.h"

#include <algorithm>

#include "core/XlsWorkbookFile.h"
#include "platform/File.h"

namespace {
const char kBackupSheet[] = "CSpreadSheetBackup";

std::vector<CString> Cells(const CStringArray& values) {
    std::vector<CString> cells;
    for (int i = 0; i < values.GetSize(); ++i) cells.push_back(values[i]);
    return cells;
}
}  // namespace

CSpreadSheetBackup::CSpreadSheetBackup(const CString& path, const CString& sheetOrSeparator, bool backup)
    : m_bBackup(backup), m_strPath(path) {
    CString lower = path.Right(4);
    lower.MakeLower();
    m_bExcel = lower == ".xls";
    if (m_bExcel) {
        m_strSheet = sheetOrSeparator;
        m_strSeparator = ",;.?";
    } else {
        m_strSeparator = sheetOrSeparator;
    }
    m_bUnreadable = !Open();
    if (m_bUnreadable || !m_bBackup || !m_bSheetExists) return;
    if (m_bExcel) {
        const CString sheet = m_strSheet;
        m_strSheet = kBackupSheet;
        m_bSheetExists = false;
        if (!Commit()) m_bBackup = false;
        m_bSheetExists = true;
        m_strSheet = sheet;
    } else {
        const CString own = m_strPath;
        m_strPath.Format("%s.bak", own.GetString());
        if (!Commit()) m_bBackup = false;
        m_strPath = own;
    }
    m_nCurrentRow = 1;
}

std::vector<CString> CSpreadSheetBackup::SplitLine(const CString& line) const {
    std::vector<CString> values;
    const CString quoted = "\"" + m_strSeparator + "\"";
    if (line.Find(quoted) >= 0) {
        int start = 0;
        for (int at = line.Find(quoted); at >= 0; at = line.Find(quoted, start)) {
            values.push_back(line.Mid(start, at - start));
            start = at + quoted.GetLength();
        }
        values.push_back(line.Mid(start));
        values.front() = values.front().Mid(1);
        values.back() = values.back().Left(values.back().GetLength() - 1);
    } else if (!m_strSeparator.IsEmpty() && line.Find(m_strSeparator) >= 0) {
        int start = 0;
        for (int at = line.Find(m_strSeparator); at >= 0; at = line.Find(m_strSeparator, start)) {
            values.push_back(line.Mid(start, at - start));
            start = at + m_strSeparator.GetLength();
        }
        values.push_back(line.Mid(start));
    } else {
        CString value = line;
        if (value.Find('"') == 0 && value.ReverseFind('"') == value.GetLength() - 1 && value.GetLength() > 1)
            value = value.Mid(1, value.GetLength() - 2);
        values.push_back(value);
    }
    return values;
}

CString CSpreadSheetBackup::LineOf(const std::vector<CString>& cells) const {
    CString line;
    for (size_t i = 0; i < cells.size(); ++i) {
        CString value = cells[i];
        if (m_bDoubleQuotes) value.Replace("\"", "\"\"");
        line += (i ? m_strSeparator : CString()) + "\"" + value + "\"";
    }
    return line;
}

bool CSpreadSheetBackup::Open() {
    m_rows.clear();
    m_fieldNames.clear();
    m_nColumns = 0;
    if (!PathFileExists(m_strPath)) {
        // A new file: nothing to read.
        if (!m_bExcel) m_strLastError = "Error in opening file";
        return m_bExcel;
    }
    if (m_bExcel) {
        std::vector<CXlsSheet> sheets;
        CString error;
        if (!ReadXlsWorkbook(m_strPath, sheets, error)) {
            m_strLastError = error;
            return false;
        }
        auto found = std::find_if(sheets.begin(), sheets.end(),
                                  [&](const CXlsSheet& s) { return m_strSheet.IsEmpty() || s.name == m_strSheet; });
        if (found == sheets.end() || found->rows.empty()) return true;
        m_rows = found->rows;
        // Empty cells at the ends of the header row name no column.
        std::vector<CString>& header = m_rows.front();
        while (!header.empty() && header.back().IsEmpty()) header.pop_back();
        m_fieldNames = header;
        m_nColumns = static_cast<long>(header.size());
        m_bSheetExists = m_nColumns != 0;
        for (auto& row : m_rows) row.resize(static_cast<size_t>(m_nColumns));
    } else {
        CStdioFile file;
        if (!file.Open(m_strPath, CFile::modeRead | CFile::shareDenyNone)) {
            m_strLastError = "Error in opening file";
            return false;
        }
        CString line;
        while (file.ReadString(line)) {
            m_rows.push_back(SplitLine(line));
            m_nColumns = std::max(m_nColumns, static_cast<long>(m_rows.back().size()));
        }
        file.Close();
        if (!m_rows.empty()) m_fieldNames = m_rows.front();
        m_bSheetExists = m_nColumns != 0;
    }
    m_nCurrentRow = 1;
    return true;
}

bool CSpreadSheetBackup::ReadRow(CStringArray& values, long row) {
    if (row > static_cast<long>(m_rows.size())) {
        m_strLastError = "Desired row is greater than total number of rows in spreadsheet";
        return false;
    }
    if (row != 0) m_nCurrentRow = row;
    else if (m_nCurrentRow > static_cast<long>(m_rows.size())) return false;
    values.RemoveAll();
    for (const CString& cell : m_rows[static_cast<size_t>(m_nCurrentRow - 1)]) values.Add(cell);
    ++m_nCurrentRow;
    return true;
}

bool CSpreadSheetBackup::AddHeaders(const CStringArray& names, bool replace) {
    if (!m_bSheetExists) {
        m_nColumns = names.GetSize();
        return AddRow(names, 1, true);
    }
    if (replace) return AddRow(names, 1, true);
    CStringArray work;
    if (!ReadRow(work, 1)) return false;
    if (m_bExcel) {
        for (int i = 0; i < names.GetSize(); ++i)
            for (int j = 0; j < work.GetSize(); ++j)
                if (names[i] == work[j]) {
                    m_strLastError.Format("Duplicate header row field:%s", names[i].GetString());
                    return false;
                }
    }
    work.Append(names);
    if (!AddRow(work, 1, true)) {
        m_strLastError = "Problems with adding headers";
        return false;
    }
    m_nColumns = std::max(m_nColumns, static_cast<long>(work.GetSize()));
    return true;
}

bool CSpreadSheetBackup::AddRow(const CStringArray& values, long row, bool replace) {
    std::vector<CString> cells = Cells(values);
    if (row == 1) {
        if (m_bExcel) {
            for (size_t i = 0; i < cells.size(); ++i)
                for (size_t j = i + 1; j < cells.size(); ++j)
                    if (cells[i] == cells[j]) {
                        m_strLastError.Format("Duplicate header row field:%s", cells[i].GetString());
                        return false;
                    }
            if (static_cast<long>(cells.size()) < m_nColumns) {
                m_strLastError =
                    "Number of columns in new header row cannot be less than the number of columns in "
                    "previous header row";
                return false;
            }
            m_nColumns = static_cast<long>(cells.size());
        }
        m_fieldNames = cells;
    } else if (m_bExcel && m_nColumns == 0) {
        m_strLastError = "No header row. Add header row first";
        return false;
    }
    if (m_bExcel && row != 1 && cells.size() > m_fieldNames.size()) {
        m_strLastError = "Number of columns to be added cannot be greater than the number of fields";
        return false;
    }
    if (!m_bExcel) m_nColumns = std::max(m_nColumns, static_cast<long>(cells.size()));
    const long count = static_cast<long>(m_rows.size());
    if (row == 0) {
        m_rows.push_back(std::move(cells));
    } else if (row <= count) {
        if (replace) m_rows[static_cast<size_t>(row - 1)] = std::move(cells);
        else m_rows.insert(m_rows.begin() + (row - 1), std::move(cells));
    } else {
        const std::vector<CString> empty(static_cast<size_t>(m_nColumns), m_bExcel ? CString(" ") : CString());
        while (static_cast<long>(m_rows.size()) < row - 1) m_rows.push_back(empty);
        m_rows.push_back(std::move(cells));
        m_nCurrentRow = row;
    }
    if (!m_bTransaction) Commit();
    return true;
}

bool CSpreadSheetBackup::Commit() {
    const bool written = m_bExcel ? CommitWorkbook() : CommitText();
    if (written) m_bTransaction = false;
    return written;
}

bool CSpreadSheetBackup::CommitText() {
    std::string text;
    for (const auto& row : m_rows) text += LineOf(row).str() + "\r\n";
    if (!WriteFileAtomically(m_strPath, text.data(), text.size())) {
        m_strLastError = "Error writing file";
        return false;
    }
    return true;
}

bool CSpreadSheetBackup::CommitWorkbook() {
    // The workbook's other worksheets stay as they are.
    std::vector<CXlsSheet> sheets;
    CString error;
    if (PathFileExists(m_strPath) && !ReadXlsWorkbook(m_strPath, sheets, error)) {
        m_strLastError = error;
        return false;
    }
    auto found = std::find_if(sheets.begin(), sheets.end(), [&](const CXlsSheet& s) { return s.name == m_strSheet; });
    // A worksheet of the name that this object did not read is there already.
    if (found != sheets.end() && !m_bSheetExists) {
        m_strLastError.Format("Table '%s' already exists", m_strSheet.GetString());
        return false;
    }
    if (found == sheets.end()) found = sheets.insert(sheets.end(), CXlsSheet{m_strSheet, {}});
    // The table's rows are lent to the writer (no row holds more values than the header names) and taken back.
    found->rows.swap(m_rows);
    std::vector<CString> header;
    if (!found->rows.empty()) {
        header.swap(found->rows.front());
        found->rows.front() = m_fieldNames;
    }
    std::string bytes;
    const bool built = BuildXlsWorkbookBytes(sheets, bytes, error);
    if (!found->rows.empty()) found->rows.front().swap(header);
    found->rows.swap(m_rows);
    if (!built) {
        m_strLastError = error;
        return false;
    }
    if (!WriteFileAtomically(m_strPath, bytes.data(), bytes.size())) {
        m_strLastError = "Error writing file";
        return false;
    }
    m_bSheetExists = true;
    m_nColumns = static_cast<long>(m_fieldNames.size());
    return true;
}

bool CSpreadSheetBackup::Convert(const CString& sheetOrSeparator) {
    const CString target = m_strPath.Left(m_strPath.GetLength() - 4) + (m_bExcel ? ".csv" : ".xls");
    CSpreadSheetBackup other(target, sheetOrSeparator, false);
    CStringArray work;
    // A file that could not be read converts to nothing.
    if (m_bUnreadable) return false;
    if (m_bExcel) {
        m_strConverted = target;
        if (other.m_nColumns != 0) return false;
        other.m_bDoubleQuotes = true;
        other.BeginTransaction();
        for (long row = 1; row <= GetTotalRows(); ++row)
            if (!ReadRow(work, row) || !other.AddRow(work, row, false)) return false;
        return other.Commit();
    }
    if (other.m_nColumns != 0) return false;
    std::vector<CString> names = m_fieldNames;
    bool duplicate = false;
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) {
                duplicate = true;
                m_strLastError.Format("Duplicate header row field:%s", names[j].GetString());
            }
    CStringArray header;
    if (duplicate) {
        for (long c = 1; c <= m_nColumns; ++c) {
            CString n;
            n.Format("%ld", c);
            header.Add(n);
        }
    } else {
        for (const CString& n : names) header.Add(n);
    }
    other.BeginTransaction();
    if (!other.AddHeaders(header, false)) return false;
    for (long row = duplicate ? 1 : 2; row <= GetTotalRows(); ++row)
        if (!ReadRow(work, row) || !other.AddRow(work, duplicate ? row + 1 : row, false)) return false;
    m_strConverted = target;
    return other.Commit();
}
