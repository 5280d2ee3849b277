// The accent-free form of a text (names for couriers and shops that take ASCII).
#include "database/RemoveAccents.h"

#include <string>

#include "platform/Utf8.h"

namespace {
// The plain form of a Windows-1252 byte; null when it stays as it is.
const char* PlainLetter(int b) {
    // Tested values are Windows-1252 bytes, not code points: Š is U+0160 but arrives here as 0x8A.
    // No two tests overlap, so their order is free.
    if (b == 0x8A) return "S";
    if (b == 0x8E) return "Z";
    if (b == 0x9A) return "s";
    if (b == 0x9E) return "z";
    if (b == 0x9F || b == 0xDD) return "Y";
    if (b == 0xBA || (b >= 0xF2 && b <= 0xF6) || b == 0xF8) return "o";
    if (b >= 0xC0 && b <= 0xC5) return "A";
    if (b == 0xC6) return "AE";
    if (b == 0xC7) return "C";
    if (b >= 0xC8 && b <= 0xCB) return "E";
    if (b >= 0xCC && b <= 0xCF) return "I";
    if (b == 0xD0) return "D";
    if (b == 0xD1) return "N";
    // The range stops short of 0xD7, the multiplication sign, which is no letter and stays; 0xF7,
    // the division sign, is left out of the "o" test likewise.
    if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8) return "O";
    if (b >= 0xD9 && b <= 0xDC) return "U";
    if (b == 0xDF) return "B";
    if (b >= 0xE0 && b <= 0xE5) return "a";
    if (b == 0xE7) return "c";
    if (b >= 0xE8 && b <= 0xEB) return "e";
    if (b >= 0xEC && b <= 0xEF) return "i";
    if (b == 0xF1) return "n";
    if (b >= 0xF9 && b <= 0xFC) return "u";
    if (b == 0xFD || b == 0xFF) return "y";
    return nullptr;
}
}  // namespace

CString RemoveAccents(const CString& text, bool dotsToBlanks) {
    const std::string in = DecodeAnsiText(text.GetString());
    std::string out;
    out.reserve(in.size());
    // No increment here: Utf8Next moves i past the character it reads.
    for (size_t i = 0; i < in.size();) {
        size_t start = i;
        uint32_t cp = Utf8Next(in, i);
        if (cp == '.' && dotsToBlanks) {
            out += ' ';
            continue;
        }
        // ASCII skips the lookup; é (U+00E9) becomes byte 0xE9 and so "e".
        const char* plain = cp >= 0x80 ? PlainLetter(Utf8CodePointToWindows1252(cp)) : nullptr;
        if (plain) out += plain;
        else out.append(in, start, i - start);
    }
    return out.c_str();
}
