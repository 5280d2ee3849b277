// Reader of native order files: finds the header, maps its columns onto the
// native layout and hands out one order at a time.
#include "import/NativeOrderFileReader.h"

#include <cstring>

#include "core/ErrorReport.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "import/NativeShopLayouts.h"
#include "import/SpreadSheetBackup.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {
bool StartsWithUtf16Mark(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
    unsigned char mark[2] = {0, 0};
    UINT got = file.Read(mark, 2);
    file.Close();
    return got == 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF));
}

bool EndsWithXls(const CString& path) {
    CString lower(path);
    lower.MakeLower();
    return lower.Right(4) == ".xls";
}

void LogError(const CString& text) { theLog.AppendLogLine(text, false, true); }
}  // namespace

CString NativeOrder::Value(int column) const {
    return column >= 1 && static_cast<size_t>(column) <= fields.size() ? fields[static_cast<size_t>(column - 1)]
                                                                       : CString();
}

CString NativeOrder::ItemValue(size_t item, int column) const {
    int index = NativeItemFieldIndex(column);
    if (item >= items.size() || index < 0) return CString();
    return items[item][static_cast<size_t>(index)];
}

CNativeOrderFileReader::CNativeOrderFileReader(const NativeReadOptions& options)
    : m_options(options), m_chSeparator(NativeSeparator(options.strSeparator, options.nPreset)) {}

CNativeOrderFileReader::~CNativeOrderFileReader() { Close(); }

void CNativeOrderFileReader::Close() {
    m_file.Close();
    m_bOpen = false;
    if (!m_strWorkFolder.IsEmpty()) {
        CStringArray names;
        ListFolder(m_strWorkFolder, names, false, true, false);
        for (int i = 0; i < names.GetSize(); ++i) DeleteFile(names[i]);
        RemoveDirectory(m_strWorkFolder);
        m_strWorkFolder.Empty();
    }
}

bool CNativeOrderFileReader::ConvertUtf16(const CString& input, bool hasMark, CString& readPath) {
    CString output = input + "4";
    CStringArray argv;
    argv.Add(m_options.strConverter.IsEmpty() ? GetSiblingProgramPath("VN_UTF16ToUTF8") : m_options.strConverter);
    argv.Add(input);
    argv.Add(output);
    // Its output is used only after a clean exit within the time limit.
    const long code = RunProgramAndWait(argv, m_options.nConvertSeconds, m_strWorkFolder + "convert.log");
    if (code == 0 && PathFileExists(output)) {
        readPath = output;
        return true;
    }
    CString line;
    line.Format("Unable to convert from UTF16 (%s) to UTF8 (%s) ", input, output);
    LogError(line);
    DeleteFile(output);
    // Without its mark the file may still be 8-bit text; with it, it is not.
    return !hasMark;
}

bool CNativeOrderFileReader::Prepare(const CString& path, CString& readPath) {
    readPath = path;
    const bool xls = EndsWithXls(path);
    const bool utf16Mark = !xls && StartsWithUtf16Mark(path);
    NativeShopLayout layout;
    const bool relayout = m_options.rewriteLayout && FindNativeShopLayout(m_options.nPreset, m_chSeparator, layout);
    if (!xls && !utf16Mark && m_options.nEncoding != 2 && !relayout) return true;
    m_strWorkFolder = CreatePrivateTempFolder("_dwd", GetProgramFilePath(""));
    if (m_strWorkFolder.IsEmpty()) {
        LogError("Can't make temporary file");
        return false;
    }
    CString work = m_strWorkFolder + (xls ? "order.xls" : "order.txt");
    if (!CopyFile(path, work, FALSE)) {
        CString line;
        line.Format("Can't copy %s to %s (%ld), is the file to process location correct?", path, work,
                    static_cast<long>(GetLastError()));
        LogError(line);
        return false;
    }
    readPath = work;
    if (xls) {
        CSpreadSheetBackup sheet(work, CString());
        if (!sheet.Convert(",")) {
            CString line;
            line.Format("Can't read the spreadsheet %s", path);
            LogError(line);
            return false;
        }
        readPath = sheet.GetConvertedFileName();
    } else if ((utf16Mark || m_options.nEncoding == 2) && !ConvertUtf16(work, utf16Mark, readPath)) {
        return false;
    }
    if (!relayout) return true;
    const CString rewritten = m_options.rewriteLayout(readPath, layout.header, layout.keyColumn, m_chSeparator);
    if (rewritten.IsEmpty()) {
        CString line;
        line.Format("Can't open %s (%ld)", readPath, static_cast<long>(GetLastError()));
        LogError(line);
        return false;
    }
    readPath = rewritten;
    return true;
}

bool CNativeOrderFileReader::NextLine(std::string& line) {
    if (m_bEof) return false;
    m_bEof = m_file.ReadLine(m_lineText);
    line.swap(m_lineText.str());
    // The end of the file comes with its last line, which is empty when the file ends in a line end.
    return !(m_bEof && line.empty());
}

bool CNativeOrderFileReader::ReadRecord(std::vector<CString>& fields) {
    // The fields are written into the strings fields holds already, keeping their buffers.
    size_t count = 0;
    auto nextField = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        std::string& text = fields[count++].str();
        text.clear();
        return text;
    };
    std::string& line = m_line;
    for (;;) {
        if (!m_headerLine.empty()) {
            line.swap(m_headerLine);
            m_headerLine.clear();
            break;
        }
        if (!NextLine(line)) {
            fields.clear();
            return false;
        }
        if (!line.empty()) break;
        ++m_nBlankLines;
    }
    std::string* field = &nextField();
    bool inQuotes = false;
    bool atStart = true;
    for (;;) {
        const size_t n = line.size();
        const char* data = line.data();
        for (size_t i = 0; i < n;) {
            const char c = data[i];
            if (inQuotes) {
                if (c != '"') {
                    // Plain text up to the next quote in one step.
                    const void* hit = std::memchr(data + i, '"', n - i);
                    const size_t end = hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : n;
                    field->append(data + i, end - i);
                    i = end;
                    continue;
                }
                if (i + 1 < n && data[i + 1] == '"') {
                    *field += '"';
                    i += 2;
                    continue;
                }
                if (i + 1 == n || data[i + 1] == m_chSeparator) inQuotes = false;
                else *field += c;  // a lone quote inside the text
                ++i;
            } else if (c == '"' && atStart) {
                inQuotes = true;
                atStart = false;
                ++i;
            } else if (c == m_chSeparator) {
                field = &nextField();
                atStart = true;
                ++i;
            } else {
                const void* hit = std::memchr(data + i + 1, m_chSeparator, n - i - 1);
                const size_t end = hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : n;
                field->append(data + i, end - i);
                atStart = false;
                i = end;
            }
        }
        if (!inQuotes) break;
        // A quoted field goes on in the next line; its line breaks read as CR LF.
        if (!NextLine(line)) break;
        *field += "\r\n";
    }
    fields.resize(count);
    return true;
}

bool CNativeOrderFileReader::Open(const CString& path) {
    Close();
    m_bEof = false;
    m_bHavePending = false;
    m_nBlankLines = m_nNoOrderId = 0;
    m_strLastOrderId.Empty();
    m_arrHeader.RemoveAll();
    try {
        g_nErrorCode = 114001;
        CString readPath;
        if (!Prepare(path, readPath)) return false;
        if (!m_file.Open(readPath, 1)) {
            CString line;
            line.Format("Can't open %s (%ld)", readPath, static_cast<long>(GetLastError()));
            LogError(line);
            return false;
        }
        m_bOpen = true;
        // Lines dropped before the header, then the header itself.
        std::string line;
        for (long skip = m_options.nIgnoreLines; skip > 0 && NextLine(line); --skip) ++m_nBlankLines;
        if (EndsWithXls(path) && m_options.nPreset == 7) NextLine(line);
        const bool replace = m_options.bUseNewHeading && !m_options.bKeepFileHeader;
        std::vector<CString> names;
        if (replace) {
            // With a negative skip count the file's first line stays as data.
            m_headerLine = m_options.strNewHeading.str();
            if (!ReadRecord(names)) return false;
            if (m_options.nIgnoreLines >= 0) {
                std::vector<CString> ownHeader;
                ReadRecord(ownHeader);
            }
        } else if (!ReadRecord(names)) {
            return true;  // an empty file holds no orders
        }
        const int layout = LayoutColumns();
        m_fieldColumn.assign(names.size(), 0);
        m_columnField.assign(static_cast<size_t>(layout) + 1, -1);
        for (size_t i = 0; i < names.size(); ++i) {
            CString name = names[i];
            name.Trim();
            m_arrHeader.Add(name);
            int column = FindNativeColumn(name, m_options.nPreset);
            if (column > 0 && m_columnField[static_cast<size_t>(column)] < 0) {
                m_fieldColumn[i] = column;
                m_columnField[static_cast<size_t>(column)] = static_cast<int>(i);
            }
        }
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

int CNativeOrderFileReader::MappedColumns() const {
    int count = 0;
    for (int column : m_fieldColumn) count += column > 0 ? 1 : 0;
    return count;
}

CString CNativeOrderFileReader::FieldOfColumn(const std::vector<CString>& fields, int column) const {
    if (column < 1 || static_cast<size_t>(column) >= m_columnField.size()) return CString();
    int index = m_columnField[static_cast<size_t>(column)];
    return index >= 0 && static_cast<size_t>(index) < fields.size()
               ? CleanNativeValue(fields[static_cast<size_t>(index)])
               : CString();
}

bool CNativeOrderFileReader::ReadDataRecord(std::vector<CString>& fields, CString& orderId) {
    while (m_bOpen && ReadRecord(fields)) {
        orderId = FieldOfColumn(fields, kColOrderId);
        if (orderId.IsEmpty() && m_options.nPreset == 1) orderId = m_strLastOrderId;  // Magento leaves it out
        if (orderId.IsEmpty()) {
            ++m_nNoOrderId;
            continue;
        }
        m_strLastOrderId = orderId;
        return true;
    }
    return false;
}

void CNativeOrderFileReader::AddItem(NativeOrder& order, const std::vector<CString>& fields) const {
    std::vector<CString> item(kNativeItemFields);
    const int* columns = NativeItemColumns();
    for (int i = 0; i < kNativeItemFields; ++i) item[static_cast<size_t>(i)] = FieldOfColumn(fields, columns[i]);
    CString& title = item[static_cast<size_t>(NativeItemFieldIndex(kColItemTitle))];
    for (int column = kColItemTitle2; column <= kColItemTitle20; ++column) {
        if (column > kColItemTitle4 && column < kColItemTitle5) continue;
        // Most lines have no further titles: an empty field is passed over without a copy.
        const int index =
            static_cast<size_t>(column) < m_columnField.size() ? m_columnField[static_cast<size_t>(column)] : -1;
        if (index < 0 || static_cast<size_t>(index) >= fields.size() || fields[static_cast<size_t>(index)].IsEmpty())
            continue;
        CString extra = FieldOfColumn(fields, column);
        if (!extra.IsEmpty()) title += ":" + extra;
    }
    if (m_options.nPreset == kNativePresetPinnacle) {
        CString cost = FieldOfColumn(fields, kColCustom1);
        if (!cost.IsEmpty()) item[static_cast<size_t>(NativeItemFieldIndex(kColCostPrice))] = cost;
    }
    order.items.push_back(std::move(item));
}

bool CNativeOrderFileReader::ReadOrder(NativeOrder& order) {
    order.strOrderId.Empty();
    order.fields.clear();
    order.items.clear();
    if (!m_bHavePending && !ReadDataRecord(m_pending, m_strPendingId)) return false;
    m_bHavePending = false;
    order.strOrderId = m_strPendingId;
    const int layout = LayoutColumns();
    order.fields.resize(static_cast<size_t>(layout));
    for (int column = 1; column <= layout; ++column)
        order.fields[static_cast<size_t>(column - 1)] = FieldOfColumn(m_pending, column);
    AddItem(order, m_pending);
    std::vector<CString>& next = m_next;
    CString nextId;
    while (ReadDataRecord(next, nextId)) {
        if (nextId != order.strOrderId) {
            m_pending.swap(next);
            m_strPendingId = nextId;
            m_bHavePending = true;
            break;
        }
        AddItem(order, next);
    }
    return true;
}
