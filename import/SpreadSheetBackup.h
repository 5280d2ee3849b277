// A spreadsheet file (.xls) turned into a comma-separated text file of the same
// name with ".csv" in place of ".xls".
#pragma once

#include "platform/CString.h"

class CSpreadSheetBackup {
public:
    // The sheet name picks a worksheet (empty: the first); the mode is kept for callers.
    CSpreadSheetBackup(const CString& path, const CString& sheet = CString(), int mode = 0);
    ~CSpreadSheetBackup();
    CSpreadSheetBackup(const CSpreadSheetBackup&) = delete;
    CSpreadSheetBackup& operator=(const CSpreadSheetBackup&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    // Writes the sheet as text with the separator; true on success.
    bool Convert(const CString& separator = ",");
    const CString& GetConvertedFileName() const { return m_strConverted; }
    void Close();

private:
    CString m_strPath;
    CString m_strSheet;
    CString m_strConverted;
    const void* m_handle = nullptr;
};
