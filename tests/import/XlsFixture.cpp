// Minimal .xls files for tests: one worksheet of text and number cells in a
// BIFF8 workbook stream inside a compound file.
#include "XlsFixture.h"

#include <cstring>

#include "platform/Utf8.h"

namespace {
// Writes the low byte first by shifting, so the result does not depend on the machine's byte
// order. Bits above the sixteenth are dropped.
void Put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// A record is its type, the length of its data and the data. No continuation records are made, so
// the data must fit into one BIFF8 record, at most 8224 bytes.
void Record(std::string& out, unsigned type, const std::string& data) {
    Put16(out, type);
    Put16(out, static_cast<unsigned>(data.size()));
    out += data;
}
std::string Bof(unsigned kind) {
    std::string d;
    Put16(d, 0x0600);
    Put16(d, kind);
    Put16(d, 0x0DBB);
    Put16(d, 0x07CC);
    Put32(d, 0);
    Put32(d, 6);
    return d;
}
// An XLUnicodeString in UTF-16.
std::string UnicodeString(const std::string& utf8) {
    // The length counts UTF-16 units, not bytes: a "ü" is two bytes in UTF-8 but one unit here.
    std::u16string units = Utf8ToUtf16(utf8);
    std::string d;
    Put16(d, static_cast<unsigned>(units.size()));
    d += '\x01';
    for (char16_t u : units) Put16(d, u);
    return d;
}

std::string WorkbookStream(const std::vector<std::vector<XlsCell>>& rows, const std::string& sheetName) {
    // Texts are collected row by row and repeats are kept. The cell loop below hands out its
    // indexes in the same order, so both must skip the same cells: numbers and empty texts.
    std::vector<std::string> strings;
    for (const auto& row : rows)
        for (const auto& cell : row)
            if (!cell.isNumber && !cell.text.empty()) strings.push_back(cell.text);

    std::string globals;
    Record(globals, 0x0809, Bof(0x0005));
    std::string codepage;
    Put16(codepage, 1200);
    Record(globals, 0x0042, codepage);
    // Padding, so that the stream lives in whole sectors rather than in the mini stream.
    for (int i = 0; i < 3; ++i) Record(globals, 0x005C, std::string(1500, ' '));
    std::string sheet;
    // Noted before the record is added. Its data starts 4 bytes later, after type and length, and
    // that is where the sheet's position is copied in.
    const size_t sheetRecordAt = globals.size();
    sheet += std::string(4, '\0');  // lbPlyPos, filled in below
    sheet += '\0';
    sheet += '\0';
    // The length takes one byte and each character one byte, so the sheet name must be short and
    // plain.
    sheet += static_cast<char>(sheetName.size());
    sheet += '\0';
    sheet += sheetName;
    Record(globals, 0x0085, sheet);
    std::string sst;
    Put32(sst, static_cast<unsigned>(strings.size()));
    Put32(sst, static_cast<unsigned>(strings.size()));
    for (const std::string& s : strings) sst += UnicodeString(s);
    Record(globals, 0x00FC, sst);
    Record(globals, 0x000A, "");

    // The sheet follows the globals directly, so their final size is its position. Any new globals
    // record has to be added before this line.
    const unsigned sheetAt = static_cast<unsigned>(globals.size());
    std::string pos;
    Put32(pos, sheetAt);
    std::memcpy(&globals[sheetRecordAt + 4], pos.data(), 4);

    std::string ws;
    Record(ws, 0x0809, Bof(0x0010));
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    std::string dim;
    // The row and column ends are one past the last used, so the plain counts fit. The width is
    // that of the longest row.
    Put32(dim, 0);
    Put32(dim, static_cast<unsigned>(rows.size()));
    Put16(dim, 0);
    Put16(dim, static_cast<unsigned>(columns));
    Put16(dim, 0);
    Record(ws, 0x0200, dim);
    unsigned sstIndex = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            std::string d;
            Put16(d, static_cast<unsigned>(r));
            Put16(d, static_cast<unsigned>(c));
            Put16(d, 0);
            if (rows[r][c].isNumber) {
                // The number is copied in the machine's own byte order, while the format wants the
                // low byte first.
                char bytes[8];
                std::memcpy(bytes, &rows[r][c].number, 8);
                d.append(bytes, 8);
                Record(ws, 0x0203, d);
            } else if (rows[r][c].text.empty()) {
                Record(ws, 0x0201, d);  // a blank cell
            } else {
                Put32(d, sstIndex++);
                Record(ws, 0x00FD, d);
            }
        }
    }
    Record(ws, 0x000A, "");
    return globals + ws;
}
}  // namespace

// Puts the stream into a compound file: a header, the FAT in sector 0, the directory in sector 1
// and the stream from sector 2 on. The single FAT sector has 128 entries, which leaves 126
// sectors, or 64,512 bytes, for the stream.
std::string BuildXlsWorkbook(const std::vector<std::vector<XlsCell>>& rows, const std::string& sheetName) {
    std::string stream = WorkbookStream(rows, sheetName);
    // Taken before the padding, because the directory entry must hold the true size.
    const unsigned streamSize = static_cast<unsigned>(stream.size());
    const unsigned kSector = 512;
    const unsigned streamSectors = static_cast<unsigned>((stream.size() + kSector - 1) / kSector);
    stream.resize(static_cast<size_t>(streamSectors) * kSector, '\0');
    const unsigned kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD;

    std::string header;
    header += "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header += std::string(16, '\0');
    Put16(header, 0x003E);
    Put16(header, 0x0003);
    Put16(header, 0xFFFE);
    Put16(header, 9);
    Put16(header, 6);
    header += std::string(6, '\0');
    Put32(header, 0);     // directory sectors (version 3)
    Put32(header, 1);     // FAT sectors
    Put32(header, 1);     // first directory sector
    Put32(header, 0);     // transaction signature
    // A shorter stream would have to live in the mini stream. The 3 x 1500 bytes of padding in the
    // globals keep it above this limit.
    Put32(header, 4096);  // mini stream cutoff
    Put32(header, kEnd);  // first mini FAT sector
    Put32(header, 0);
    Put32(header, kEnd);  // first DIFAT sector
    Put32(header, 0);
    Put32(header, 0);  // the FAT is sector 0
    for (int i = 1; i < 109; ++i) Put32(header, kFree);

    std::string fat;
    Put32(fat, kFatSect);
    Put32(fat, kEnd);
    // Each sector's entry names the next one: sector 2 points to 3 and so on, and the last holds
    // the end mark.
    for (unsigned i = 0; i < streamSectors; ++i) Put32(fat, i + 1 == streamSectors ? kEnd : 3 + i);
    while (fat.size() < kSector) Put32(fat, kFree);

    // Builds a directory entry of 128 bytes, so four of them fill the sector exactly. The name may
    // have at most 32 characters.
    auto entry = [](const char* name, unsigned type, unsigned child, unsigned start, unsigned size) {
        std::string e;
        size_t n = std::strlen(name);
        for (size_t i = 0; i < n; ++i) Put16(e, static_cast<unsigned char>(name[i]));
        e += std::string(64 - e.size(), '\0');
        // The length is in bytes and includes the closing zero: 18 for "Workbook", and 0 for an
        // unused entry.
        Put16(e, n ? static_cast<unsigned>((n + 1) * 2) : 0);
        e += static_cast<char>(type);
        e += static_cast<char>(type ? 1 : 0);
        Put32(e, 0xFFFFFFFF);
        Put32(e, 0xFFFFFFFF);
        Put32(e, child);
        e += std::string(16 + 4 + 16, '\0');
        Put32(e, start);
        Put32(e, size);
        Put32(e, 0);
        return e;
    };
    std::string dir = entry("Root Entry", 5, 1, kEnd, 0);
    dir += entry("Workbook", 2, 0xFFFFFFFF, 2, streamSize);
    dir += entry("", 0, 0xFFFFFFFF, 0, 0);
    dir += entry("", 0, 0xFFFFFFFF, 0, 0);
    // This order must match the sector numbers written in the header, the FAT and the directory.
    return header + fat + dir + stream;
}
