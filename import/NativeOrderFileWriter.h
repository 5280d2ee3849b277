// Writer of native order files: a header of the chosen columns and one line
// per item, quoted where needed, in UTF-8 with CR LF line ends.
#pragma once

#include <string>
#include <vector>

#include "import/NativeOrderFormat.h"

// One item line: its values by column number - 1 of the layout.
using NativeOrderLine = std::vector<CString>;

class CNativeOrderFileWriter {
public:
    // Without columns every column of the preset's layout is written, in layout order.
    explicit CNativeOrderFileWriter(char separator = ',', int preset = 0, std::vector<int> columns = {});
    NativeOrderLine NewLine() const { return NativeOrderLine(NativeColumnNames(m_nPreset).size()); }
    void AddLine(const NativeOrderLine& line);
    // The header and the lines so far.
    const std::string& Text() const { return m_text; }
    // Writes the text to the path; the old file is replaced only once the new one is complete.
    bool Save(const CString& path) const;

private:
    char m_chSeparator;
    int m_nPreset;
    std::vector<int> m_columns;
    std::string m_text;
};
