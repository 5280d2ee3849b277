// Workbook files: FreeXL reads them; the writer lays out the BIFF8 records of
// the sheets in one "Workbook" stream of a compound file with 512-byte sectors.
#include "core/XlsWorkbookFile.h"

#include <freexl.h>

#include <cstdint>

#include "platform/ClassicNumbers.h"
#include "platform/File.h"
#include "platform/Utf8.h"

namespace {
// Reads workbooks cell by cell into strings, and builds new ones entirely in memory. For writing,
// Globals and SheetStream produce runs of records that BuildXlsWorkbookBytes joins into one
// stream, filling in each sheet's position once it is known. It then wraps the stream in a header,
// a directory and a sector table, whose numbers all depend on the order in which these parts are
// joined. Nothing here writes to disk: the caller gets the bytes.
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr size_t kSector = 512;
constexpr size_t kMaxCellChars = 255;

// Low byte first, whatever the machine's own order: 0x0600 becomes the bytes 00 06.
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
// Overwrites four bytes that are already there and never lengthens the text, so at + 3 must lie
// inside it.
void Set32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Type, body length, body. The length field has 16 bits, so a body must stay below 65536 bytes.
void Record(std::string& out, uint16_t type, const std::string& body) {
    Put16(out, type);
    Put16(out, static_cast<uint16_t>(body.size()));
    out += body;
}
void Bof(std::string& out, uint16_t kind) {
    std::string b;
    Put16(b, 0x0600);
    Put16(b, kind);
    Put16(b, 0x0DBB);
    Put16(b, 0x07CC);
    Put32(b, 0);
    Put32(b, 6);
    Record(out, 0x0809, b);
}
// UTF-16 units of a text cut to a number of characters.
std::u16string Units(const CString& text, size_t chars) { return Utf8ToUtf16(Utf8Left(text.str(), chars)); }
void PutUnits(std::string& out, const std::u16string& units) {
    for (char16_t u : units) Put16(out, static_cast<uint16_t>(u));
}

std::string SheetStream(const CXlsSheet& sheet) {
    std::string s;
    Bof(s, 0x0010);
    size_t columns = 0;
    // Rows may differ in length, so the widest one sets the column count.
    for (const auto& row : sheet.rows) columns = std::max(columns, row.size());
    std::string dim;
    // The range is given as first index and last index plus one: 3 rows, the widest with 5 cells,
    // give 0, 3 and 0, 5.
    Put32(dim, 0);
    Put32(dim, static_cast<uint32_t>(sheet.rows.size()));
    Put16(dim, 0);
    Put16(dim, static_cast<uint16_t>(columns));
    Put16(dim, 0);
    Record(s, 0x0200, dim);
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
            // An empty cell is left out: readers give it as empty.
            if (sheet.rows[r][c].IsEmpty()) continue;
            const std::u16string units = Units(sheet.rows[r][c], kMaxCellChars);
            std::string label;
            Put16(label, static_cast<uint16_t>(r));
            Put16(label, static_cast<uint16_t>(c));
            // Index of the cell format: Globals writes it as the sixteenth format record, counted
            // from 0.
            Put16(label, 15);
            // Counts UTF-16 units, not characters: a character outside the basic plane counts as
            // two.
            Put16(label, static_cast<uint16_t>(units.size()));
            label += '\x01';
            PutUnits(label, units);
            Record(s, 0x0204, label);
        }
    }
    Record(s, 0x000A, "");
    return s;
}

std::string Font() {
    std::string f;
    // Font heights count in twentieths of a point: 200 / 20 = 10.
    Put16(f, 200);     // 10 points
    Put16(f, 0);       // plain
    Put16(f, 0x7FFF);  // automatic colour
    Put16(f, 400);     // normal weight
    Put16(f, 0);
    f += '\0';
    f += '\0';
    f += '\0';
    f += '\0';
    const std::u16string name = u"Arial";
    f += static_cast<char>(name.size());
    f += '\x01';
    PutUnits(f, name);
    return f;
}

std::string Xf(bool style) {
    std::string x;
    Put16(x, 0);                        // font
    Put16(x, 0);                        // general number format
    Put16(x, style ? 0xFFF5 : 0x0001);  // style record or locked cell of style 0
    Put16(x, 0x0020);                   // bottom-aligned
    Put16(x, 0);
    Put32(x, 0);
    Put32(x, 0);
    Put16(x, 0x20C0);  // automatic pattern colours
    return x;
}

// Also notes, for each sheet in order, where its offset field stands in the result, because the
// sheets' positions are not known until this part is complete.
std::string Globals(const std::vector<CXlsSheet>& sheets, std::vector<size_t>& sheetOffsetAt) {
    std::string g;
    Bof(g, 0x0005);
    std::string codepage;
    Put16(codepage, 1200);
    Record(g, 0x0042, codepage);
    std::string window;
    for (uint16_t v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) Put16(window, v);
    Record(g, 0x003D, window);
    // Four fonts (the fourth is never used), sixteen style formats and one cell format.
    for (int i = 0; i < 4; ++i) Record(g, 0x0031, Font());
    // Fifteen style records take the indexes 0 to 14, so the cell format after them gets 15, the
    // number SheetStream puts in each cell. Adding or removing one here means changing that number
    // too.
    for (int i = 0; i < 15; ++i) Record(g, 0x00E0, Xf(true));
    Record(g, 0x00E0, Xf(false));
    std::string style;
    Put16(style, 0x8000);
    style += '\0';
    style += '\xFF';
    Record(g, 0x0293, style);
    for (const CXlsSheet& sheet : sheets) {
        const std::u16string name = Units(sheet.name, 31);
        std::string b;
        // Room for the sheet's offset, filled in later by BuildXlsWorkbookBytes.
        Put32(b, 0);
        b += '\0';
        b += '\0';
        b += static_cast<char>(name.size());
        b += '\x01';
        PutUnits(b, name);
        // The 4 skips the type and length that Record puts before the body, so this points at the
        // offset field.
        sheetOffsetAt.push_back(g.size() + 4);
        Record(g, 0x0085, b);
    }
    Record(g, 0x000A, "");
    return g;
}

// One entry is exactly 128 bytes, so four of them fill a sector. The name may have at most 31
// units, which leaves room for its closing zero.
std::string DirectoryEntry(const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
    std::string e;
    for (char16_t u : name) Put16(e, static_cast<uint16_t>(u));
    e.append(64 - e.size(), '\0');
    // The length is in bytes and includes the closing zero: "Workbook" gives (8 + 1) * 2 = 18.
    Put16(e, name.empty() ? 0 : static_cast<uint16_t>((name.size() + 1) * 2));
    e += static_cast<char>(type);
    e += '\x01';  // black
    Put32(e, kNoStream);
    Put32(e, kNoStream);
    Put32(e, child);
    e.append(16 + 4 + 16, '\0');  // class, state bits, times
    Put32(e, start);
    Put32(e, size);
    Put32(e, 0);
    return e;
}
}  // namespace

// Sheets are added as they are completed, so after a failure the list can hold those before the
// one that failed.
bool ReadXlsWorkbook(const CString& path, std::vector<CXlsSheet>& sheets, CString& error) {
    sheets.clear();
    const void* handle = nullptr;
    if (freexl_open(ToNativePath(path), &handle) != FREEXL_OK) {
        if (handle) freexl_close(handle);
        error = "The file is not an Excel 97 workbook";
        return false;
    }
    // Closes the workbook on each return below; a failed open has closed its own handle above.
    struct Close {
        const void* h;
        ~Close() { freexl_close(h); }
    } close{handle};
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        error = "The workbook's sheets cannot be read";
        return false;
    }
    for (unsigned short i = 0; i < count; ++i) {
        CXlsSheet sheet;
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        // FreeXL gives dimensions and cells of the active sheet, so the selection must come first.
        if (freexl_get_worksheet_name(handle, i, &name) != FREEXL_OK || freexl_select_active_worksheet(handle, i) ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            error = "The workbook's sheets cannot be read";
            return false;
        }
        sheet.name = name ? name : "";
        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<CString> cells;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
                    error = "Error reading row";
                    return false;
                }
                switch (cell.type) {
                case FREEXL_CELL_INT: cells.push_back(FormatClassic("%d", cell.value.int_value)); break;
                // Fifteen digits hide the binary remainder: the sum of 0.1 and 0.2 reads 0.3.
                case FREEXL_CELL_DOUBLE: cells.push_back(FormatClassic("%.15g", cell.value.double_value)); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cells.push_back(CString(cell.value.text_value ? cell.value.text_value : ""));
                    break;
                // Empty cells still take their place, so the columns stay aligned.
                default: cells.push_back(CString());
                }
            }
            sheet.rows.push_back(std::move(cells));
        }
        sheets.push_back(std::move(sheet));
    }
    return true;
}

bool BuildXlsWorkbookBytes(const std::vector<CXlsSheet>& sheets, std::string& bytes, CString& error) {
    std::vector<size_t> offsetAt;
    std::string stream = Globals(sheets, offsetAt);
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Set before the sheet is appended, while the stream's length is still the sheet's start.
        Set32(stream, offsetAt[i], static_cast<uint32_t>(stream.size()));
        stream += SheetStream(sheets[i]);
    }
    // Kept out of the mini stream: at least 4096 bytes, in whole sectors.
    if (stream.size() < 4096) stream.resize(4096, '\0');
    // Taken before the padding: 5000 bytes fill 10 sectors (5120 bytes), but the directory still
    // says 5000.
    const uint32_t streamSize = static_cast<uint32_t>(stream.size());
    if (stream.size() % kSector) stream.resize(stream.size() + kSector - stream.size() % kSector, '\0');
    const size_t dataSectors = stream.size() / kSector;
    // A table sector holds 128 entries, and the table must also cover the directory and itself:
    // 127 data sectors need 127 + 1 + 1 = 129 entries, so two table sectors.
    size_t fatSectors = 1;
    while (fatSectors * 128 < dataSectors + 1 + fatSectors) ++fatSectors;
    // The header has room for 109 table sectors, and no further list is written.
    if (fatSectors > 109) {
        error = "The workbook is too big to be written";
        return false;
    }
    // Sectors are counted from 0 after the header: with 10 data sectors the directory is sector 10
    // and the table starts at 11.
    const uint32_t dirSector = static_cast<uint32_t>(dataSectors);
    const uint32_t firstFat = dirSector + 1;
    std::string header;
    header += "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header.append(16, '\0');
    Put16(header, 0x003E);
    Put16(header, 3);
    Put16(header, 0xFFFE);
    // Sizes as powers of two: 2^9 = 512 must agree with kSector.
    Put16(header, 9);
    Put16(header, 6);
    header.append(6, '\0');
    Put32(header, 0);
    Put32(header, static_cast<uint32_t>(fatSectors));
    Put32(header, dirSector);
    Put32(header, 0);
    Put32(header, 4096);
    Put32(header, kEndOfChain);
    Put32(header, 0);
    Put32(header, kEndOfChain);
    Put32(header, 0);
    // These 109 entries bring the header to exactly 512 bytes, so that sector 0 starts right after
    // it.
    for (size_t i = 0; i < 109; ++i) Put32(header, i < fatSectors ? firstFat + static_cast<uint32_t>(i) : kFreeSector);
    // The root's child is entry 1, the stream, which starts at sector 0. Two blank entries fill
    // the sector.
    std::string directory = DirectoryEntry(u"Root Entry", 5, 1, kEndOfChain, 0) +
                            DirectoryEntry(u"Workbook", 2, kNoStream, 0, streamSize) +
                            DirectoryEntry(u"", 0, kNoStream, 0, 0) + DirectoryEntry(u"", 0, kNoStream, 0, 0);
    std::string fat;
    // Each data sector names the next one and the last ends the chain.
    for (size_t i = 0; i < dataSectors; ++i)
        Put32(fat, i + 1 < dataSectors ? static_cast<uint32_t>(i + 1) : kEndOfChain);
    Put32(fat, kEndOfChain);
    for (size_t i = 0; i < fatSectors; ++i) Put32(fat, kFatSector);
    while (fat.size() < fatSectors * kSector) Put32(fat, kFreeSector);
    // This order must match the sector numbers worked out above.
    bytes = header + stream + directory + fat;
    return true;
}
