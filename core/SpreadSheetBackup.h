// CSpreadSheetBackup: one table of text cells in an Excel 97 worksheet (a path
// ending in ".xls") or a delimited text file (any other path), held in memory
// row by row and written back whole at Commit.
#pragma once

#include <vector>

#include "platform/Collections.h"

class CSpreadSheetBackup {
public:
    // sheetOrSeparator: the worksheet's name for a workbook, else the separator.
    // With backup on, rows already there are copied first: into a worksheet
    // "CSpreadSheetBackup" of the workbook, or into the path plus ".bak".
    CSpreadSheetBackup(const CString& path, const CString& sheetOrSeparator, bool backup);

    bool AddHeaders(const CStringArray& names, bool replace);
    // row 0 appends; 1 is the header row; a row within the table is inserted
    // before (or, with replace, replaces) that row; past the end pads with empty rows.
    bool AddRow(const CStringArray& values, long row = 0, bool replace = false);
    // row 0 reads the current row and moves on.
    bool ReadRow(CStringArray& values, long row = 0);
    // Rows added from now on are written only at Commit.
    void BeginTransaction() { m_bTransaction = true; }
    // Writes the whole table to a new file renamed over the old one, which a
    // failure leaves as it was (the rows stay for another try).
    bool Commit();
    // Writes the table into a file of the other kind beside this one (".csv"
    // for a workbook, ".xls" for a text file); false when that file has content.
    bool Convert(const CString& sheetOrSeparator);
    CString GetLastErrorText() const { return "XLS Export:" + m_strLastError; }
    const CString& GetConvertedFile() const { return m_strConverted; }
    bool IsExcel() const { return m_bExcel; }
    bool SheetExists() const { return m_bSheetExists; }
    bool BackupMade() const { return m_bBackup; }
    long GetTotalRows() const { return static_cast<long>(m_rows.size()); }
    long GetTotalColumns() const { return m_nColumns; }

private:
    bool Open();
    bool CommitWorkbook();
    bool CommitText();
    CString LineOf(const std::vector<CString>& cells) const;
    std::vector<CString> SplitLine(const CString& line) const;

    bool m_bSheetExists = false;
    bool m_bBackup = false;
    bool m_bExcel = false;
    bool m_bTransaction = false;
    bool m_bUnreadable = false;  // the file is there but could not be read
    // Convert's text files double the quotes inside a value, as the order-file reader reads them.
    bool m_bDoubleQuotes = false;
    long m_nCurrentRow = 1;
    long m_nColumns = 0;
    CString m_strSheet;
    CString m_strPath;
    CString m_strSeparator;
    CString m_strLastError;
    CString m_strConverted;
    std::vector<CString> m_fieldNames;
    std::vector<std::vector<CString>> m_rows;  // row 1 (the header row) first
};
