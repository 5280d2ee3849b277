// Minimal .xls files for tests: one worksheet of text and number cells in a
// BIFF8 workbook stream inside a compound file.
#pragma once

#include <string>
#include <vector>

// A cell: text, or a number when isNumber is set.
struct XlsCell {
    std::string text;  // UTF-8
    double number = 0;
    bool isNumber = false;
};

// The bytes of a workbook with one sheet of the rows.
std::string BuildXlsWorkbook(const std::vector<std::vector<XlsCell>>& rows, const std::string& sheetName = "Orders");
