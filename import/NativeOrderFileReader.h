// Reader of native order files: finds the header, maps its columns onto the
// native layout and hands out one order at a time (its first line's columns
// and one item per line). Windows-1252, UTF-8 (with or without its mark) and,
// through the converter program, UTF-16 files are read alike; ".xls" files are
// converted to comma-separated text first; PayPal, ekmPowershop and Oxatis
// files are rewritten into their shop's fixed layout before the header is read.
#pragma once

#include <functional>
#include <vector>

#include "core/TextFiles.h"
#include "import/NativeOrderFormat.h"

struct NativeReadOptions {
    CString strSeparator = ",";  // the "NativeSep" setting
    int nEncoding = 0;           // 0 ANSI, 1 UTF-8, 2 UTF-16
    long nIgnoreLines = 0;       // lines dropped before the header
    int nPreset = 0;             // "NativeImportFormat"
    bool bUseNewHeading = false;
    CString strNewHeading;           // takes the place of the file's own header line
    bool bKeepFileHeader = false;    // CubeCart files and the shops' own downloads
    int nConvertSeconds = 20;        // time limit of the UTF-16 converter
    long nMaxFieldBytes = 1L << 20;  // "NativeMaxFieldBytes": a longer field refuses its order
    long nMaxLineBytes = 16L << 20;  // "NativeMaxLineBytes": so does a longer line (or quoted record)
    CString strConverter;            // empty: "VN_UTF16ToUTF8" beside the running program
    // Rewrites a file into a shop's fixed layout by column name (file, layout
    // header, key column, separator): the rewritten file, empty when that failed.
    // Without it PayPal, ekmPowershop and Oxatis files are read as they are.
    std::function<CString(const CString&, const CString&, const CString&, char)> rewriteLayout;
};

struct NativeOrder {
    CString strOrderId;
    std::vector<CString> fields;              // the first line's columns, by column number - 1
    std::vector<std::vector<CString>> items;  // kNativeItemFields values per line, in NativeItemColumns order
    // Why the order is not to be imported ("Line n ..."), empty when it can be:
    // one of its lines was past a limit or held a NUL character.
    CString strRefused;
    // A column of the first line (number from 1).
    CString Value(int column) const;
    // A field of an item by its column number.
    CString ItemValue(size_t item, int column) const;
};

class CNativeOrderFileReader {
public:
    explicit CNativeOrderFileReader(const NativeReadOptions& options);
    ~CNativeOrderFileReader();
    CNativeOrderFileReader(const CNativeOrderFileReader&) = delete;
    CNativeOrderFileReader& operator=(const CNativeOrderFileReader&) = delete;

    // Prepares the file and reads its header; false (and a log line) when it cannot be read.
    bool Open(const CString& path);
    // The next order (refused ones too); false at the end of the file or at an error.
    bool ReadOrder(NativeOrder& order);
    // Why the file could not be read to its end ("Line n: ..."), empty otherwise;
    // no order from that line on is handed out.
    const CString& Error() const { return m_strError; }
    // Closes the file and deletes the working files.
    void Close();

    char Separator() const { return m_chSeparator; }
    // Columns of the layout (188, or 308 for preset 3).
    int LayoutColumns() const { return static_cast<int>(NativeColumnNames(m_options.nPreset).size()); }
    // Header columns that name a column of the layout.
    int MappedColumns() const;
    const CStringArray& HeaderNames() const { return m_arrHeader; }
    // Blank and skipped lines, and lines dropped for want of an "Order ID".
    long BlankLinesRemoved() const { return m_nBlankLines; }
    long LinesWithoutOrderId() const { return m_nNoOrderId; }

private:
    bool Prepare(const CString& path, CString& readPath);
    bool ConvertUtf16(const CString& input, bool hasMark, CString& readPath);
    // Passes over one line; false at the end of the file.
    bool SkipLine();
    // The fields of the next record (quoted fields may run over lines), at most
    // maxFields of them; false at the end of the file or at an error.
    bool ReadRecord(std::vector<CString>& fields, size_t maxFields);
    // The "Order ID" of a record just read, empty when it was not kept whole.
    CString OrderIdOf(const std::vector<CString>& fields) const;
    // The next record that has an "Order ID" or a problem.
    bool ReadDataRecord(std::vector<CString>& fields, CString& orderId, CString& problem);
    // take: the item's fields are moved out of fields.
    void AddItem(NativeOrder& order, std::vector<CString>& fields, bool take) const;
    CString FieldOfColumn(const std::vector<CString>& fields, int column) const;

    NativeReadOptions m_options;
    char m_chSeparator = ',';
    size_t m_nMaxField = 0;
    size_t m_nMaxLine = 0;
    CTextBlockReader m_file;
    bool m_bOpen = false;
    CString m_strWorkFolder;
    CStringArray m_arrHeader;
    std::vector<int> m_fieldColumn;  // native column (from 1) of each header field, 0 when not read
    std::vector<int> m_columnField;  // header field of each native column, -1 when missing
    std::vector<CString> m_pending;
    CString m_strPendingId;
    CString m_strPendingProblem;
    bool m_bHavePending = false;
    CString m_strLastOrderId;
    bool m_bHeaderAsData = false;
    std::string m_headerLine;
    bool m_bSkipLF = false;    // the last line ended in CR: an LF after it belongs to it
    long m_nLine = 1;          // the line being read, from 1
    long m_nRecordLine = 0;    // the first line of the last record
    size_t m_nKeptFields = 0;  // the leading fields of the last record that were kept whole
    CString m_strProblem;      // why the last record is refused, empty when it is not
    CString m_strError;
    std::vector<CString> m_next;  // the record after the first of an order
    long m_nBlankLines = 0;
    long m_nNoOrderId = 0;
};
