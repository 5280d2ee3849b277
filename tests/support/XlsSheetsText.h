// The worksheets of a workbook as "name:a|b;c|d;" lines, read by FreeXL, for
// the tests that write workbooks.
#pragma once

#include <vector>

#include "core/XlsWorkbookFile.h"

inline CString XlsSheetsText(const CString& path) {
    std::vector<CXlsSheet> sheets;
    CString error, all;
    if (!ReadXlsWorkbook(path, sheets, error)) return "unreadable: " + error;
    for (const CXlsSheet& s : sheets) {
        all += s.name + ":";
        for (const auto& row : s.rows) {
            for (size_t i = 0; i < row.size(); ++i) all += (i ? "|" : "") + row[i];
            all += ";";
        }
        all += "\n";
    }
    return all;
}
