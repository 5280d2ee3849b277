// Buffered text files: CTextFile (lines in, lines out), CDelimitedFile (comma,
// TAB or vertical-bar files with a header line) and CExportTextFile (writes
// UTF-8 with an optional byte-order mark). Readers take UTF-8 with or without
// its mark, and lines that are not valid UTF-8 are read as Windows-1252.
#include "core/TextFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/TextHelpers.h"
#include "platform/Utf8.h"

namespace {
// Inside catch (...): forgets the exception being handled.
void DropCurrentException() {
    try {
        throw;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {}
}

constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;

// Lines that are not valid UTF-8 come from Windows-1252 files; NUL bytes are dropped.
void NormaliseLine(std::string& line) {
    const char* p = line.data();
    size_t n = line.size(), i = 0;
    uint64_t high = 0, zero = 0;
    // Eight bytes at a time: any high bit, any zero byte.
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        high |= w;
        zero |= (w - kOnes) & ~w;
    }
    bool ascii = (high & kHigh) == 0;
    bool nul = (zero & kHigh) != 0;
    for (; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80) ascii = false;
        else if (c == 0) nul = true;
    }
    if (nul) line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
    if (!ascii && !IsValidUtf8(line)) line = Windows1252ToUtf8(line);
}
}  // namespace

bool CTextBlockReader::Open(const char* path, UINT flags) {
    Close();
    if (!m_file.Open(path, flags)) return false;
    ResetReadState();
    return true;
}

void CTextBlockReader::Close() {
    if (m_file.IsOpen()) m_file.Close();
    ResetReadState();
}

void CTextBlockReader::ResetReadState() {
    m_nBytes = m_nPos = 0;
    m_bStarted = m_bEnded = false;
}

bool CTextBlockReader::Fill() {
    if (m_bEnded || !m_file.IsOpen()) {
        m_bEnded = true;
        return false;
    }
    if (!m_buffer) m_buffer.reset(new char[kBlockSize + 1]);
    UINT n = 0;
    try {
        n = m_file.Read(m_buffer.get(), kBlockSize);
    } catch (...) {
        if (m_bReportErrors) ReportCurrentException();
        else DropCurrentException();
        n = 0;
    }
    m_nPos = 0;
    m_nBytes = n;
    m_nNextCR = m_nNextLF = kUnknown;
    m_buffer[n] = '\0';
    if (!m_bStarted) {
        m_bStarted = true;
        // Every byte-order mark at the start is taken off.
        while (m_nBytes - m_nPos >= 3 && std::memcmp(m_buffer.get() + m_nPos, "\xEF\xBB\xBF", 3) == 0) m_nPos += 3;
    }
    if (n == 0) m_bEnded = true;
    return n > 0;
}

bool CTextBlockReader::AtEnd() {
    while (m_nPos >= m_nBytes)
        if (!Fill()) return true;
    return false;
}

UINT CTextBlockReader::Next(char ch, UINT& cached) {
    if (cached == kUnknown || cached < m_nPos) {
        const void* hit = std::memchr(m_buffer.get() + m_nPos, ch, m_nBytes - m_nPos);
        cached = hit ? static_cast<UINT>(static_cast<const char*>(hit) - m_buffer.get()) : m_nBytes;
    }
    return cached;
}

bool CTextBlockReader::Peek(const char*& data, size_t& count) {
    if (AtEnd()) return false;
    data = m_buffer.get() + m_nPos;
    count = m_nBytes - m_nPos;
    return true;
}

bool CTextBlockReader::ReadLine(std::string& line) {
    line.clear();
    while (!AtEnd()) {
        UINT stop = std::min(Next('\r', m_nNextCR), Next('\n', m_nNextLF));
        line.append(m_buffer.get() + m_nPos, stop - m_nPos);
        m_nPos = stop;
        if (stop == m_nBytes) continue;
        char ending = m_buffer[stop];
        ++m_nPos;
        if (ending == '\r' && !AtEnd() && m_buffer[m_nPos] == '\n') ++m_nPos;
        break;
    }
    NormaliseLine(line);
    return AtEnd();
}

// CTextFile

CTextFile::CTextFile() { m_reader.m_bReportErrors = true; }

CTextFile::~CTextFile() { Close(); }

bool CTextFile::Open(const char* path, int mode) {
    try {
        g_nErrorCode = -11101;
        Close();
        UINT flags = CFile::modeRead | CFile::shareDenyNone;
        if (mode == 2) flags = CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyNone;
        else if (mode == 3)
            flags = CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyNone;
        m_bOpen = m_reader.Open(path, flags);
        return m_bOpen;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool CTextFile::ReadLine(CString& line) {
    // Into the caller's own buffer, so a loop over the lines allocates little.
    if (m_bOpen) return m_reader.ReadLine(line.str());
    line.Empty();
    return true;
}

void CTextFile::SetBuffered() {
    m_bBuffered = true;
    m_writeBuffer.clear();
    m_writeBuffer.shrink_to_fit();
    m_bHasWriteBuffer = false;
}

bool CTextFile::WriteLine(const CString& text, bool addLineEnd) {
    try {
        g_nErrorCode = -11102;
        if (!m_bOpen) return false;
        if (m_bBuffered) {
            if (!m_bHasWriteBuffer) {
                m_writeBuffer.reserve(CTextBlockReader::kBlockSize);
                m_bHasWriteBuffer = true;
            }
            size_t need = m_writeBuffer.size() + static_cast<size_t>(text.GetLength()) + 3;
            if (need > m_writeBuffer.capacity()) {
                size_t cap = m_writeBuffer.capacity();
                while (cap < need) cap += CTextBlockReader::kBlockSize;
                m_writeBuffer.reserve(cap);
            }
            m_writeBuffer += text.str();
            if (addLineEnd) m_writeBuffer += "\r\n";
            return true;
        }
        CFile& f = m_reader.File();
        f.SeekToEnd();
        f.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        if (addLineEnd) f.Write("\r\n", 2);
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

int CTextFile::Close() {
    if (!m_bOpen) return 0;
    int result = 1;
    try {
        g_nErrorCode = -11103;
        if (m_bBuffered && !m_writeBuffer.empty())
            m_reader.File().Write(m_writeBuffer.data(), static_cast<UINT>(m_writeBuffer.size()));
    } catch (...) {
        ReportCurrentException();
        result = 0;
    }
    try {
        m_reader.Close();
    } catch (...) {
        ReportCurrentException();
        result = 0;
    }
    m_bOpen = false;
    return result;
}

// CDelimitedFile

CDelimitedFile::CDelimitedFile(char quote, bool keepQuotes, char delimiter, bool quotesOnlyAtFieldStart)
    : m_chQuote(quote),
      m_bKeepQuotes(keepQuotes),
      m_chDelimiter(delimiter),
      m_bQuotesOnlyAtStart(quotesOnlyAtFieldStart) {
    m_special[static_cast<unsigned char>(quote)] = true;
    m_special[static_cast<unsigned char>(delimiter)] = true;
}

CDelimitedFile::~CDelimitedFile() { Close(); }

bool CDelimitedFile::NextRawLine() {
    m_bLastLineEof = m_reader.IsOpen() ? m_reader.ReadLine(m_line) : (m_line.clear(), true);
    m_nPos = 0;
    ++m_nLine;
    return m_bLastLineEof;
}

bool CDelimitedFile::Open(const char* path, int mode, bool upperCaseNames) {
    Close();
    m_strPath = path;
    try {
        if (!m_reader.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    } catch (...) {
        return false;
    }
    NextRawLine();
    if (mode == 2) {
        size_t at = m_line.find("order-id", 1);
        if (at != std::string::npos) m_nPos = at;
    }
    m_strHeaderLine = CString(std::string_view(m_line).substr(m_nPos));
    std::vector<CString> names;
    std::string field;
    bool used = false;
    while (!used) {
        used = SplitField(field);
        CString name(field);
        name.Trim(" \t");
        if (upperCaseNames) name = CString(Utf8ToUpper(name.str()));
        names.push_back(StripQuotes(name));
    }
    if (!names.empty() && names.back().IsEmpty()) names.pop_back();
    for (const CString& name : names) {
        m_arrColumnNames.Add(name);
        m_lowerNames.push_back(Utf8ToLower(name.str()));
    }
    m_nPos = m_line.size();
    m_bInQuotes = false;
    m_bNeedLine = true;
    m_nColumnCount = m_arrColumnNames.GetSize();
    return true;
}

void CDelimitedFile::Close() {
    m_reader.Close();
    m_bInQuotes = false;
    m_bNeedLine = true;
    m_bLastLineEof = false;
    m_nLine = m_nQuoteLine = m_nUnclosedQuoteLine = 0;
    m_nSearchStart = 0;
    m_nNameIndex = 0;
    m_arrColumnNames.RemoveAll();
    m_lowerNames.clear();
}

CString CDelimitedFile::GetNextColumnName() {
    if (m_nNameIndex >= m_arrColumnNames.GetSize()) return CString();
    return m_arrColumnNames[m_nNameIndex++];
}

bool CDelimitedFile::SplitField(std::string& field) {
    field.clear();
    bool atStart = true;
    int joined = 0;
    for (;;) {
        if (m_nPos >= m_line.size()) {
            if (!m_bInQuotes) return true;
            // A quoted field goes on in the next line, joined without a line break.
            if (m_bLastLineEof || joined >= kMaxJoinedLines) {
                if (m_nUnclosedQuoteLine == 0) m_nUnclosedQuoteLine = m_nQuoteLine;
                if (!m_bLastLineEof) NextRawLine();  // the line after the limit is dropped
                m_bInQuotes = false;
                m_nPos = m_line.size();
                return true;
            }
            NextRawLine();
            ++joined;
            continue;
        }
        const char* line = m_line.data();
        size_t size = m_line.size();
        char c = line[m_nPos];
        if (c == m_chQuote && atStart && !m_bInQuotes && m_bQuotesOnlyAtStart && m_bKeepQuotes) {
            // A quoted field that closes on this line, taken whole: it ends at the
            // first quote that the line's end or a delimiter follows.
            size_t from = m_nPos + 1, close = std::string::npos;
            while (from < size) {
                const void* hit = std::memchr(line + from, m_chQuote, size - from);
                if (!hit) break;
                const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - line);
                if (at + 1 == size || line[at + 1] == m_chDelimiter) {
                    close = at;
                    break;
                }
                from = at + 1;
            }
            if (close != std::string::npos) {
                m_nQuoteLine = m_nLine;
                field.append(line + m_nPos, close + 1 - m_nPos);
                m_nPos = close + 1;
                atStart = false;
                continue;
            }
        }
        if (c == m_chQuote) {
            if (!m_bInQuotes) {
                if (atStart && m_bQuotesOnlyAtStart) {
                    m_bInQuotes = true;
                    m_nQuoteLine = m_nLine;
                }
            } else if (m_nPos + 1 == size || line[m_nPos + 1] == m_chDelimiter) {
                m_bInQuotes = false;
            }
            if (m_bKeepQuotes) field += c;
            ++m_nPos;
            atStart = false;
            continue;
        }
        if (c == m_chDelimiter && !m_bInQuotes) {
            ++m_nPos;
            return m_nPos >= size;
        }
        // Plain characters in one step: inside quotes up to the next quote,
        // outside up to the next quote or delimiter.
        size_t end = m_nPos + 1;
        if (m_bInQuotes) {
            const void* hit = std::memchr(line + end, m_chQuote, size - end);
            end = hit ? static_cast<size_t>(static_cast<const char*>(hit) - line) : size;
        } else {
            while (end < size && !m_special[static_cast<unsigned char>(line[end])]) ++end;
        }
        field.append(line + m_nPos, end - m_nPos);
        m_nPos = end;
        atStart = false;
    }
}

void CDelimitedFile::GetNextField(CString& field, bool& endOfLine, bool& endOfFile) {
    endOfLine = false;
    endOfFile = false;
    if (m_bNeedLine) {
        NextRawLine();
        m_bNeedLine = false;
    }
    if (SplitField(field.str())) {
        m_nPos = m_line.size();
        m_bInQuotes = false;
        m_bNeedLine = true;
    }
    if (m_bNeedLine) {
        endOfLine = true;
        endOfFile = m_bLastLineEof;
    }
}

CString CDelimitedFile::GetNextField(bool& endOfLine, bool& endOfFile) {
    CString field;
    GetNextField(field, endOfLine, endOfFile);
    return field;
}

bool CDelimitedFile::ReadRecord(bool& endOfFile) {
    if (endOfFile) return endOfFile;
    // The values of the last record lend their buffers to this one.
    std::vector<CString>& values = m_arrValues.vec();
    size_t count = 0;
    bool endOfLine = false;
    while (!endOfLine) {
        if (count == values.size()) values.emplace_back();
        GetNextField(values[count++], endOfLine, endOfFile);
    }
    values.resize(count);
    m_nColumnCount = m_arrColumnNames.GetSize();
    return endOfFile;
}

CDelimitedFile::ColumnLookup CDelimitedFile::PrepareLookup(const CString& name) const {
    ColumnLookup lookup;
    if (name == "NA") {
        lookup.never = true;
        return lookup;
    }
    std::string wanted = Utf8ToLower(name.str());
    const bool prefix = !wanted.empty() && wanted[0] == '!';
    if (prefix) wanted.erase(0, 1);
    for (size_t column = 0; column < m_lowerNames.size(); ++column) {
        const std::string& have = m_lowerNames[column];
        if (have.size() >= wanted.size() && (prefix ? have.compare(0, wanted.size(), wanted) == 0 : have == wanted))
            lookup.columns.push_back(static_cast<int>(column));
    }
    return lookup;
}

const CString* CDelimitedFile::FindValue(const ColumnLookup& lookup, bool& found) {
    found = false;
    if (lookup.never) return nullptr;
    const int count = static_cast<int>(m_lowerNames.size());
    if (count == 0) return nullptr;
    if (m_nSearchStart >= count) m_nSearchStart = 0;
    if (lookup.columns.empty()) return nullptr;
    // The first matching column from the search start on, round to the first column.
    auto at = std::lower_bound(lookup.columns.begin(), lookup.columns.end(), m_nSearchStart);
    const int column = at == lookup.columns.end() ? lookup.columns.front() : *at;
    m_nSearchStart = (column + 1) % count;
    found = true;
    return column < m_arrValues.GetSize() ? &m_arrValues[column] : nullptr;
}

// CExportTextFile

CExportTextFile::~CExportTextFile() {
    if (IsOpen()) {
        try {
            WritePending(true);
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CExportTextFile::Write(const void* buffer, UINT count) {
    if (!m_bWriteUtf8) {
        CFile::Write(buffer, count);
        return;
    }
    if (!m_bMarkWritten && m_bWriteMark) {
        CFile::Write("\xEF\xBB\xBF", 3);
        m_bMarkWritten = true;
    }
    m_pending.append(static_cast<const char*>(buffer), count);
    WritePending(false);
}

void CExportTextFile::WritePending(bool final) {
    if (m_pending.empty()) return;
    size_t keep = 0;
    if (!final) {
        // A character cut by the end of this write waits for the next one.
        size_t start = m_pending.size();
        size_t back = 0;
        while (start > 0 && back < 4 && (static_cast<unsigned char>(m_pending[start - 1]) & 0xC0) == 0x80)
            --start, ++back;
        if (start > 0) {
            unsigned char lead = static_cast<unsigned char>(m_pending[start - 1]);
            size_t need = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
            if (need > 1 && lead < 0xF8 && back + 1 < need) keep = back + 1;
        }
    }
    std::string text = m_pending.substr(0, m_pending.size() - keep);
    m_pending.erase(0, m_pending.size() - keep);
    std::string out = AnsiToUtf8(CString(text)).str();
    CFile::Write(out.data(), static_cast<UINT>(out.size()));
}

void CExportTextFile::Flush() {
    if (IsOpen()) WritePending(true);
    CFile::Flush();
}

void CExportTextFile::Close() {
    if (IsOpen()) WritePending(true);
    CFile::Close();
}
