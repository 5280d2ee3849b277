// UTF-8 helpers: the layer's "ANSI code page" is UTF-8, with Windows-1252 as the
// fallback for text that is not valid UTF-8.
#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

namespace {

// Decodes and encodes UTF-8 one character at a time and converts it to and from UTF-16 and from
// Windows-1252. Utf8SequenceLength holds the validity rules; decoding, validation, counting and
// cutting all step through the text with it, so they agree on where a character ends. Utf8Append
// is the matching encoder for the conversions. Malformed input is not refused: a bad byte counts
// as a character of its own, and only IsValidUtf8 reports it.
const uint16_t kCp1252High[32] = {0x20AC, 0xFFFF, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFF, 0x017D, 0xFFFF,
                                  0xFFFF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFF, 0x017E, 0x0178};

// Continuation bytes have the bit pattern 10xxxxxx.
inline bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Applies f to each decoded character. The result for an ASCII character is narrowed to one char,
// so f must map ASCII to ASCII.
template <typename F>
std::string MapChars(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(f(c));
            ++i;
            continue;
        }
        size_t start = i;
        // Taken before Utf8Next moves i. The length tells a stray byte (1) from a real U+FFFD in
        // the text, which is 3 bytes long.
        size_t n = Utf8SequenceLength(s, i);
        uint32_t cp = Utf8Next(s, i);
        if (n == 1 && cp == 0xFFFD) {
            out += s[start];  // stray byte kept as it is
            continue;
        }
        Utf8Append(out, f(cp));
    }
    return out;
}

}  // namespace

// Gives 0 only at or past the end; a malformed lead byte gives 1 just like ASCII, so callers must
// look at the byte to tell them apart. 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and
// up would pass U+10FFFF.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80                   ? 1
               : (c >= 0xC2 && c <= 0xDF) ? 2
               : (c >= 0xE0 && c <= 0xEF) ? 3
               : (c >= 0xF0 && c <= 0xF4) ? 4
                                          : 1;
    if (n == 1) return 1;
    // A sequence cut off by the end of the text counts as a stray byte; this also keeps the reads
    // below in range.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if (!IsCont(static_cast<unsigned char>(s[i + k]))) return 1;
    unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
    // Below 0xA0 the value would fit in two bytes, an overlong form; the 0xF0 test does the same
    // for four bytes, and the 0xF4 test stops at U+10FFFF.
    if (c == 0xE0 && c1 < 0xA0) return 1;
    if (c == 0xED && c1 > 0x9F) return 1;  // surrogates
    if (c == 0xF0 && c1 < 0x90) return 1;
    if (c == 0xF4 && c1 > 0x8F) return 1;
    return n;
}

// Needs i < s.size(), as the byte is read unchecked. It moves i by at least one, so decoding loops
// end.
uint32_t Utf8Next(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    size_t n = Utf8SequenceLength(s, i);
    if (n == 1) {
        ++i;
        return 0xFFFD;
    }
    // Strips the length marker from the lead byte, then adds six bits per continuation byte: C3 A9
    // gives 0x03 << 6 | 0x29 = 0xE9.
    uint32_t cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}

void Utf8Append(std::string& out, uint32_t cp) {
    // Surrogates have no valid UTF-8 form, so the replacement character is written.
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Recurses just once, since 0xFFFD takes the three-byte branch.
        Utf8Append(out, 0xFFFD);
    }
}

bool IsValidUtf8(std::string_view s) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    while (i < s.size()) {
        // ASCII runs are stepped over eight bytes at a time.
        if (i + 8 <= s.size()) {
            uint64_t w;
            // memcpy allows any alignment, and the mask test does not depend on byte order.
            std::memcpy(&w, s.data() + i, 8);
            if ((w & kHigh) == 0) {
                i += 8;
                continue;
            }
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = Utf8SequenceLength(s, i);
        // ASCII was handled above, so length 1 here means a malformed byte.
        if (n == 1) return false;
        i += n;
    }
    return true;
}

size_t Utf8CharCount(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += Utf8SequenceLength(s, i)) ++count;
    return count;
}

// Gives the full size when the text has fewer characters than asked for.
size_t Utf8PrefixBytes(std::string_view s, size_t chars) {
    size_t i = 0;
    while (chars > 0 && i < s.size()) {
        i += Utf8SequenceLength(s, i);
        --chars;
    }
    return i;
}

std::string Utf8Left(std::string_view s, size_t chars) { return std::string(s.substr(0, Utf8PrefixBytes(s, chars))); }

std::string Windows1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else if (c < 0xA0) {
            // The table starts at byte 0x80, so byte 0x85 reads entry 5.
            uint16_t cp = kCp1252High[c - 0x80];
            Utf8Append(out, cp == 0xFFFF ? c : cp);  // undefined bytes map to C1 controls
        } else {
            // From 0xA0 up the byte value is the code point itself.
            Utf8Append(out, c);
        }
    }
    return out;
}

// Decided for the text as a whole: C3 A9 is kept, a lone E9 becomes C3 A9, and one bad byte makes
// the entire text go through Windows-1252.
std::string DecodeAnsiText(std::string_view s) {
    if (IsValidUtf8(s)) return std::string(s);
    return Windows1252ToUtf8(s);
}

int Utf8CodePointToWindows1252(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int k = 0; k < 32; ++k)
        if (kCp1252High[k] == cp) return 0x80 + k;
    // The bytes the code page leaves undefined stand for their C1 controls.
    if (cp >= 0x80 && cp < 0xA0 && kCp1252High[cp - 0x80] == 0xFFFF) return static_cast<int>(cp);
    return -1;
}

uint32_t FoldUpper(uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    // 0xF7 is the division sign and has no case; 0xE9 becomes 0xC9.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
    // The capital of this letter lies outside Latin-1, so the distance of 32 does not hold.
    if (cp == 0xFF) return 0x178;
    if (cp == 0x153 || cp == 0x161 || cp == 0x17E) return cp - 1;
    return cp;
}

uint32_t FoldLower(uint32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    // 0xD7 is the multiplication sign, the counterpart of the gap in FoldUpper.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp == 0x178) return 0xFF;
    if (cp == 0x152 || cp == 0x160 || cp == 0x17D) return cp + 1;
    return cp;
}

std::string Utf8ToUpper(std::string_view s) { return MapChars(s, FoldUpper); }
std::string Utf8ToLower(std::string_view s) { return MapChars(s, FoldLower); }
// Folds to lower case, so compare the result only with text folded the same way.
std::string Utf8FoldCase(std::string_view s) { return MapChars(s, FoldLower); }

std::string Utf16ToUtf8(const char16_t* u, size_t count) {
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. A half without its partner goes on to Utf8Append, which replaces it.
            c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        }
        Utf8Append(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input, as no character needs more UTF-16 units than UTF-8 bytes.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        uint32_t cp = Utf8Next(s, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}
