// Writer of native order files: a header of the chosen columns and one line
// per item, quoted where needed, in UTF-8 with CR LF line ends.
#include "import/NativeOrderFileWriter.h"

#include "platform/File.h"

CNativeOrderFileWriter::CNativeOrderFileWriter(char separator, int preset, std::vector<int> columns)
    : m_chSeparator(separator), m_nPreset(preset), m_columns(std::move(columns)) {
    const std::vector<CString>& names = NativeColumnNames(preset);
    if (m_columns.empty())
        for (size_t i = 1; i <= names.size(); ++i) m_columns.push_back(static_cast<int>(i));
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0) m_text += m_chSeparator;
        m_text += QuoteNativeField(names[static_cast<size_t>(m_columns[i] - 1)], m_chSeparator).str();
    }
    m_text += "\r\n";
}

void CNativeOrderFileWriter::AddLine(const NativeOrderLine& line) {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0) m_text += m_chSeparator;
        const size_t index = static_cast<size_t>(m_columns[i] - 1);
        if (index < line.size()) m_text += QuoteNativeField(line[index], m_chSeparator).str();
    }
    m_text += "\r\n";
}

bool CNativeOrderFileWriter::Save(const CString& path) const {
    return WriteFileAtomically(path, m_text.data(), m_text.size());
}
