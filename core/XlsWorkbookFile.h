// Excel 97 workbook files (BIFF8 in an OLE2 compound file): every sheet read as
// text cells, and a workbook of text-cell sheets written whole.
#pragma once

#include <string>
#include <vector>

#include "platform/CString.h"

struct CXlsSheet {
    CString name;
    std::vector<std::vector<CString>> rows;  // text cells, row by row
};

// Reads every worksheet of a workbook; false (with the reason) when the file is
// no workbook that can be read.
bool ReadXlsWorkbook(const CString& path, std::vector<CXlsSheet>& sheets, CString& error);
// The bytes of a workbook holding the sheets as text cells (each cut to 255
// characters, as a "char(255)" column holds); false when it would be too big.
bool BuildXlsWorkbookBytes(const std::vector<CXlsSheet>& sheets, std::string& bytes, CString& error);
