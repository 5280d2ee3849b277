// Buffered text files: CTextFile (lines in, lines out), CDelimitedFile (comma,
// TAB or vertical-bar files with a header line) and CExportTextFile (writes
// UTF-8 with an optional byte-order mark). Readers take UTF-8 with or without
// its mark, and lines that are not valid UTF-8 are read as Windows-1252.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collections.h"
#include "platform/File.h"

// Hands out a file's bytes through one 128 KiB buffer.
class CTextBlockReader {
public:
    static constexpr UINT kBlockSize = 0x20000;

    bool Open(const char* path, UINT flags);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    CFile& File() { return m_file; }
    // The next line without its line end (CR, LF or CR LF), as UTF-8; true
    // when no character follows it.
    bool ReadLine(std::string& line);
    // The unread bytes of the buffer, read on when it is used up; false at the
    // end of the data. Skip passes over count of them.
    bool Peek(const char*& data, size_t& count);
    void Skip(size_t count) { m_nPos += static_cast<UINT>(count); }
    // Bytes from the read position to the next CR or LF of the buffer (all of
    // them when it holds none); call after a Peek that returned true.
    size_t LineEndOffset() { return std::min(Next('\r', m_nNextCR), Next('\n', m_nNextLF)) - m_nPos; }
    void ResetReadState();
    // Read errors end the data; with this set they are also reported.
    bool m_bReportErrors = false;

private:
    static constexpr UINT kUnknown = ~0u;
    bool Fill();
    bool AtEnd();
    // Offset of the next ch at or after the read position (m_nBytes when the
    // block has none); a found offset is kept until the reading passes it.
    UINT Next(char ch, UINT& cached);

    CFile m_file;
    std::unique_ptr<char[]> m_buffer;
    UINT m_nBytes = 0;
    UINT m_nPos = 0;
    UINT m_nNextCR = kUnknown;
    UINT m_nNextLF = kUnknown;
    bool m_bStarted = false;
    bool m_bEnded = false;
};

class CTextFile {
public:
    CTextFile();
    virtual ~CTextFile();
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    // 1 reads an existing file; 2 writes and 3 reads and writes, creating the
    // file when missing and never truncating it; other modes read.
    bool Open(const char* path, int mode);
    // True when the end of the file was reached; the line may still hold the last line.
    bool ReadLine(CString& line);
    // Lines collect in memory and are written at Close.
    void SetBuffered();
    bool WriteLine(const CString& text, bool addLineEnd = true);
    int Close();

    bool m_bBuffered = false;

private:
    CTextBlockReader m_reader;
    bool m_bOpen = false;

    std::string m_writeBuffer;
    bool m_bHasWriteBuffer = false;
};

class CDelimitedFile {
public:
    CDelimitedFile(char quote = '"', bool keepQuotes = true, char delimiter = ',', bool quotesOnlyAtFieldStart = true);
    virtual ~CDelimitedFile();
    CDelimitedFile(const CDelimitedFile&) = delete;
    CDelimitedFile& operator=(const CDelimitedFile&) = delete;

    // Opens the file and reads its header line into the column names; in mode 2
    // a header is cut to start at "order-id".
    bool Open(const char* path, int mode = 1, bool upperCaseNames = false);
    void Close();
    void ResetColumnIndex() { m_nNameIndex = 0; }
    CString GetNextColumnName();
    CString GetNextField(bool& endOfLine, bool& endOfFile);
    // The same into the caller's field, whose buffer is used again.
    void GetNextField(CString& field, bool& endOfLine, bool& endOfFile);
    // Reads all fields of the next record into m_arrValues; returns the end-of-file flag.
    bool ReadRecord(bool& endOfFile);
    // The columns a name matches ("!name" matches a column that starts with it), found once
    // for names looked up in every record.
    struct ColumnLookup {
        bool never = false;  // "NA"
        std::vector<int> columns;
    };
    ColumnLookup PrepareLookup(const CString& name) const;
    // Value of the named column; searches go on from the column after the last one compared.
    CString GetValue(const CString& name, bool& found) { return GetValue(PrepareLookup(name), found); }
    CString GetValue(const ColumnLookup& lookup, bool& found) {
        const CString* value = FindValue(lookup, found);
        return value ? *value : CString();
    }
    // The same without a copy: nullptr when the column is not there or the record is shorter.
    const CString* FindValue(const ColumnLookup& lookup, bool& found);
    // The last line read from the file (the last one of a record that runs over lines).
    CString GetCurrentLine() const { return CString(m_line); }
    const CString& GetHeaderLine() const { return m_strHeaderLine; }
    // The line (from 1) where a quoted field began that was still open at the
    // end of the file or after the most lines a field may join; 0 when none was.
    long GetUnclosedQuoteLine() const { return m_nUnclosedQuoteLine; }

    CStringArray m_arrColumnNames;
    CStringArray m_arrValues;
    int m_nColumnCount = 0;

private:
    static constexpr int kMaxJoinedLines = 20000;
    // Splits the next field from the current line; true when the line is used up.
    bool SplitField(std::string& field);
    bool NextRawLine();

    CTextBlockReader m_reader;
    std::array<bool, 256> m_special{};  // the quote and the delimiter
    char m_chQuote;
    bool m_bKeepQuotes;
    char m_chDelimiter;
    bool m_bQuotesOnlyAtStart;
    bool m_bInQuotes = false;
    long m_nLine = 0;       // the number of the line in m_line
    long m_nQuoteLine = 0;  // where the open quoted field began
    long m_nUnclosedQuoteLine = 0;
    int m_nSearchStart = 0;
    int m_nNameIndex = 0;
    std::string m_line;  // the last line read, as it was read
    size_t m_nPos = 0;
    bool m_bNeedLine = true;
    bool m_bLastLineEof = false;
    bool m_bEndOfFile = false;
    CString m_strPath;
    CString m_strHeaderLine;
    std::vector<std::string> m_lowerNames;
};

// File that can write its text as UTF-8 with a byte-order mark first.
class CExportTextFile : public CFile {
public:
    CExportTextFile() = default;
    ~CExportTextFile() override;
    // Writes count bytes; as UTF-8, text that is not valid UTF-8 is taken as Windows-1252.
    void Write(const void* buffer, UINT count) override;
    void Flush() override;
    void Close() override;

    bool m_bWriteUtf8 = false;
    bool m_bWriteMark = false;
    bool m_bMarkWritten = false;

private:
    void WritePending(bool final);
    std::string m_pending;
};
