// Reader of native order files: finds the header, maps its columns onto the
// native layout and hands out one order at a time.
#include "import/NativeOrderFileReader.h"

#include <cstring>

#include "core/ErrorReport.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/OpenFilePrompt.h"
#include "core/ProgramProfile.h"
#include "core/SpreadSheetBackup.h"
#include "import/NativeShopLayouts.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf8.h"
#include "platform/Window.h"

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

// A header with more names than this is not read.
constexpr size_t kMaxHeaderFields = 65536;
// A field buffer above this size is given back before it is used again.
constexpr size_t kKeptFieldBuffer = 1 << 20;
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
    : m_options(options), m_chSeparator(NativeSeparator(options.strSeparator, options.nPreset)) {
    // A limit of 0 or below is the default one.
    const NativeReadOptions defaults;
    m_nMaxField = static_cast<size_t>(options.nMaxFieldBytes > 0 ? options.nMaxFieldBytes : defaults.nMaxFieldBytes);
    m_nMaxLine = static_cast<size_t>(options.nMaxLineBytes > 0 ? options.nMaxLineBytes : defaults.nMaxLineBytes);
}

CNativeOrderFileReader::~CNativeOrderFileReader() { Close(); }

void CNativeOrderFileReader::Close() {
    try {
        m_file.Close();
    } catch (...) {
        ReportCurrentException();
    }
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
        // The automation program only logs it; the main program also shows it unless nobody may be asked.
        if (GetProgramProfile() != ProgramProfile::Automation && !IsQuietRun()) AfxMessageBox(line, MB_OK);
        return false;
    }
    readPath = work;
    if (xls) {
        CSpreadSheetBackup sheet(work, CString(), false);
        if (!sheet.Convert(",")) {
            CString line;
            line.Format("Can't read the spreadsheet %s", path);
            LogError(line);
            return false;
        }
        readPath = sheet.GetConvertedFile();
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

bool CNativeOrderFileReader::SkipLine() {
    bool any = false;
    const char* data = nullptr;
    size_t size = 0;
    while (m_file.Peek(data, size)) {
        if (m_bSkipLF) {
            m_bSkipLF = false;
            if (data[0] == '\n') {
                m_file.Skip(1);
                continue;
            }
        }
        any = true;
        size_t i = 0;
        while (i < size && data[i] != '\r' && data[i] != '\n') ++i;
        if (i == size) {
            m_file.Skip(size);
            continue;
        }
        m_bSkipLF = data[i] == '\r';
        m_file.Skip(i + 1);
        ++m_nLine;
        return true;
    }
    return any;
}

bool CNativeOrderFileReader::ReadRecord(std::vector<CString>& fields, size_t maxFields) {
    // The fields are written into the strings fields holds already, keeping
    // their buffers; the text goes straight from the read buffer into them, so
    // a line is held once, and never beyond its limits.
    m_strProblem.Empty();
    const size_t maxField = m_nMaxField, maxLine = m_nMaxLine;

    // The replacement header is read like a line of the file, without counting as one.
    std::string header;
    const bool fromHeader = !m_headerLine.empty();
    if (fromHeader) header.swap(m_headerLine);
    size_t headerPos = 0;
    const long fileLine = m_nLine;
    auto peek = [&](const char*& data, size_t& size) {
        if (!fromHeader) return m_file.Peek(data, size);
        if (headerPos >= header.size()) return false;
        data = header.data() + headerPos;
        size = header.size() - headerPos;
        return true;
    };
    auto skip = [&](size_t count) {
        if (fromHeader) headerPos += count;
        else m_file.Skip(count);
    };

    enum { kPlain, kQuoted, kQuoteSeen } state = kPlain;
    size_t count = 0;  // fields begun
    size_t lineBytes = 0;
    bool started = false, atStart = true, keep = false, lineOver = false;
    long quoteLine = 0;
    bool nulInLine = false;
    bool notUtf8 = false, unsure = false, cutBefore = false;
    std::string* field = nullptr;
    size_t kept = 0;  // the leading fields kept whole
    auto refuse = [&](const CString& why) {
        if (m_strProblem.IsEmpty()) m_strProblem = why;
        // The field is dropped; the fields before it stay (they may name the order).
        if (keep) field->clear();
        keep = false;
        kept = std::min(kept, count - 1);
    };
    auto newField = [&]() __attribute__((always_inline)) {
        ++count;
        atStart = true;
        keep = !lineOver && count <= maxFields;
        if (keep) {
            if (count > fields.size()) fields.emplace_back();
            std::string& text = fields[count - 1].str();
            if (text.capacity() > kKeptFieldBuffer) std::string().swap(text);
            else text.clear();
            field = &text;
        }
        if (kept == count - 1 && keep) kept = count;
    };
    auto overLine = [&] {
        CString why;
        why.Format("Line %ld: the line is longer than %ld bytes", m_nRecordLine, static_cast<long>(maxLine));
        refuse(why);
        lineOver = true;
    };
    auto refuseField = [&](bool nul) {
        CString why;
        if (nul) why.Format("Line %ld: a field holds a NUL character", m_nRecordLine);
        else why.Format("Line %ld: a field is longer than %ld bytes", m_nRecordLine, static_cast<long>(maxField));
        refuse(why);
    };
    auto append = [&](const char* data, size_t size) __attribute__((always_inline)) {
        if (!keep) return;
        const bool nul = nulInLine && std::memchr(data, '\0', size);
        if (nul || field->size() + size > maxField) refuseField(nul);
        else field->append(data, size);
    };
    auto finish = [&] {
        fields.resize(std::min(count, maxFields));
        m_nKeptFields = kept;
        if (fromHeader) m_nLine = fileLine;
    };

    for (;;) {
        const char* data = nullptr;
        size_t size = 0;
        if (!peek(data, size)) {
            if (state == kQuoted) {
                finish();
                m_strError.Format(
                    "Line %ld: a quoted field begins here and is not closed before the end of the file; no order "
                    "from this line on is imported",
                    quoteLine);
                return false;
            }
            if (!started) {
                fields.clear();
                finish();
                return false;
            }
            break;
        }
        if (m_bSkipLF) {
            m_bSkipLF = false;
            if (data[0] == '\n') {
                skip(1);
                continue;
            }
        }
        if (!started) {
            // Empty lines between records are passed over.
            if (data[0] == '\r' || data[0] == '\n') {
                m_bSkipLF = data[0] == '\r';
                skip(1);
                ++m_nLine;
                ++m_nBlankLines;
                continue;
            }
            started = true;
            m_nRecordLine = m_nLine;
            newField();
        }
        // The part of the current line in this buffer, up to its line end or the buffer's end.
        const size_t lineEnd = fromHeader ? std::min(header.find_first_of("\r\n", headerPos), header.size()) - headerPos
                                          : m_file.LineEndOffset();
        nulInLine = std::memchr(data, '\0', lineEnd) != nullptr;
        // A character cut by the buffer's end makes its two parts look wrong.
        if (!IsValidUtf8(std::string_view(data, lineEnd))) (cutBefore || lineEnd == size ? unsure : notUtf8) = true;
        cutBefore = lineEnd == size;
        // Fields are kept up to the line's limit (give or take one run of text).
        const size_t budget = lineBytes < maxLine ? maxLine - lineBytes : 0;
        lineBytes += lineEnd < size ? lineEnd + 1 : lineEnd;  // with its line end
        size_t i = 0;
        while (i < lineEnd) {
            if (i >= budget && !lineOver) overLine();
            const char c = data[i];
            if (state == kQuoted) {
                // Text up to the next quote in one step.
                const void* hit = std::memchr(data + i, '"', lineEnd - i);
                const size_t stop = hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : lineEnd;
                append(data + i, stop - i);
                i = stop;
                if (hit) {
                    state = kQuoteSeen;
                    ++i;
                }
            } else if (state == kQuoteSeen) {
                if (c == '"') {
                    append("\"", 1);
                    state = kQuoted;
                    ++i;
                } else if (c == m_chSeparator) {
                    state = kPlain;  // the closing quote
                    atStart = false;
                } else {
                    append("\"", 1);  // a lone quote inside the text
                    state = kQuoted;
                }
            } else if (c == m_chSeparator) {
                // Empty fields in a row in one step.
                do {
                    newField();
                    ++i;
                } while (i < lineEnd && data[i] == m_chSeparator && (lineOver || i < budget));
            } else if (c == '"' && atStart) {
                state = kQuoted;
                quoteLine = m_nLine;
                atStart = false;
                ++i;
            } else {
                const void* hit = std::memchr(data + i + 1, m_chSeparator, lineEnd - i - 1);
                const size_t stop = hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : lineEnd;
                append(data + i, stop - i);
                atStart = false;
                i = stop;
            }
        }
        if (i == size) {
            skip(i);  // the line goes on in the next buffer
            continue;
        }
        // The line end: CR, LF or CR LF (whose LF may begin the next buffer).
        const char ending = data[i++];
        ++m_nLine;
        if (ending == '\r') {
            if (i < size) i += data[i] == '\n' ? 1 : 0;
            else m_bSkipLF = true;
        }
        skip(i);
        if (lineBytes > maxLine && !lineOver) overLine();
        if (state == kQuoteSeen) state = kPlain;  // a closing quote at the end of the line
        if (state == kPlain) break;
        // A line break inside quotes reads as CR LF.
        nulInLine = false;
        append("\r\n", 2);
    }
    finish();
    // Lines that are not UTF-8 come from Windows-1252 files.
    if (unsure && !notUtf8)
        for (const CString& value : fields) notUtf8 = notUtf8 || !IsValidUtf8(value.str());
    if (notUtf8)
        for (CString& value : fields) value.str() = Windows1252ToUtf8(value.str());
    return true;
}

bool CNativeOrderFileReader::Open(const CString& path) {
    Close();
    m_bSkipLF = false;
    m_nLine = 1;
    m_strError.Empty();
    m_headerLine.clear();
    m_bHavePending = false;
    m_nBlankLines = m_nNoOrderId = 0;
    m_strLastOrderId.Empty();
    m_arrHeader.RemoveAll();
    try {
        g_nErrorCode = 114001;
        CString readPath;
        if (!Prepare(path, readPath)) return false;
        m_file.m_bReportErrors = true;
        if (!m_file.Open(readPath, CFile::modeRead | CFile::shareDenyNone)) {
            CString line;
            line.Format("Can't open %s (%ld)", readPath, static_cast<long>(GetLastError()));
            LogError(line);
            return false;
        }
        m_bOpen = true;
        // Lines dropped before the header, then the header itself.
        for (long skip = m_options.nIgnoreLines; skip > 0 && SkipLine(); --skip) ++m_nBlankLines;
        if (EndsWithXls(path) && m_options.nPreset == 7) SkipLine();
        const bool replace = m_options.bUseNewHeading && !m_options.bKeepFileHeader;
        std::vector<CString> names;
        if (replace) {
            // With a negative skip count the file's first line stays as data.
            m_headerLine = m_options.strNewHeading.str();
            bool read = ReadRecord(names, kMaxHeaderFields);
            if (read && m_strProblem.IsEmpty() && m_options.nIgnoreLines >= 0) {
                std::vector<CString> ownHeader;
                ReadRecord(ownHeader, 0);
            }
            if (!read && m_strError.IsEmpty()) return false;
        } else if (!ReadRecord(names, kMaxHeaderFields) && m_strError.IsEmpty()) {
            return true;  // an empty file holds no orders
        }
        if (!m_strError.IsEmpty() || !m_strProblem.IsEmpty()) {
            // The header is refused whole.
            if (m_strError.IsEmpty()) m_strError = m_strProblem;
            LogError(m_strError);
            return false;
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

CString CNativeOrderFileReader::OrderIdOf(const std::vector<CString>& fields) const {
    const int index = m_columnField[static_cast<size_t>(kColOrderId)];
    return index >= 0 && static_cast<size_t>(index) < m_nKeptFields ? FieldOfColumn(fields, kColOrderId) : CString();
}

bool CNativeOrderFileReader::ReadDataRecord(std::vector<CString>& fields, CString& orderId, CString& problem) {
    while (m_bOpen && m_strError.IsEmpty() && ReadRecord(fields, m_fieldColumn.size())) {
        orderId = OrderIdOf(fields);
        problem = m_strProblem;
        if (orderId.IsEmpty() && m_options.nPreset == 1) orderId = m_strLastOrderId;  // Magento leaves it out
        if (orderId.IsEmpty()) {
            if (!problem.IsEmpty()) return true;  // refused on its own
            ++m_nNoOrderId;
            continue;
        }
        m_strLastOrderId = orderId;
        return true;
    }
    return false;
}

void CNativeOrderFileReader::AddItem(NativeOrder& order, std::vector<CString>& fields, bool take) const {
    std::vector<CString> item(kNativeItemFields);
    const int* columns = NativeItemColumns();
    for (int i = 0; i < kNativeItemFields; ++i) {
        if (!take) {
            item[static_cast<size_t>(i)] = FieldOfColumn(fields, columns[i]);
            continue;
        }
        // A line read only for its item gives its fields up (each is one item field at most).
        const int index = m_columnField[static_cast<size_t>(columns[i])];
        if (index < 0 || static_cast<size_t>(index) >= fields.size()) continue;
        item[static_cast<size_t>(i)] = std::move(fields[static_cast<size_t>(index)]);
        CleanNativeValueInPlace(item[static_cast<size_t>(i)]);
    }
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
    order.strRefused.Empty();
    order.fields.clear();
    order.items.clear();
    if (!m_bHavePending && !ReadDataRecord(m_pending, m_strPendingId, m_strPendingProblem)) return false;
    m_bHavePending = false;
    order.strOrderId = m_strPendingId;
    order.strRefused = m_strPendingProblem;
    AddItem(order, m_pending, false);
    // The first line's fields are taken over, not copied: each header field names at most one column.
    const int layout = LayoutColumns();
    order.fields.resize(static_cast<size_t>(layout));
    for (int column = 1; column <= layout; ++column) {
        CString& value = order.fields[static_cast<size_t>(column - 1)];
        const int index = static_cast<size_t>(column) < m_columnField.size() ? m_columnField[static_cast<size_t>(column)] : -1;
        if (index < 0 || static_cast<size_t>(index) >= m_pending.size()) {
            value.Empty();
            continue;
        }
        value = std::move(m_pending[static_cast<size_t>(index)]);
        CleanNativeValueInPlace(value);
    }
    std::vector<CString>& next = m_next;
    CString nextId, problem;
    while (ReadDataRecord(next, nextId, problem)) {
        if (nextId != order.strOrderId || nextId.IsEmpty()) {
            m_pending.swap(next);
            m_strPendingId = nextId;
            m_strPendingProblem = problem;
            m_bHavePending = true;
            break;
        }
        AddItem(order, next, true);
        if (order.strRefused.IsEmpty()) order.strRefused = problem;
    }
    // A line that could not be read ends the order unless it begins another one.
    if (!m_strError.IsEmpty()) {
        const CString failedId = OrderIdOf(next);
        return !failedId.IsEmpty() && failedId != order.strOrderId;
    }
    return true;
}
