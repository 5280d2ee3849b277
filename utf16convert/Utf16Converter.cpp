// Conversion of UTF-16 (or UTF-8 with its mark) text files into UTF-8 text
// files with a byte-order mark and CR LF line ends.
#include "utf16convert/Utf16Converter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Utf8.h"

// The masks and PackUnits take the first character of the text from the lowest bits of a loaded
// word. The loops that go unit by unit do not depend on byte order.
static_assert(std::endian::native == std::endian::little, "the fast paths read little-endian words");

namespace {

constexpr uint64_t kHighBits16 = 0xFF80FF80FF80FF80ull;  // a unit at or above 0x80
constexpr uint64_t kSign16 = 0x8000800080008000ull;
// 0x7FF2 + 0x0E = 0x8000 sets the sign bit, while 0x7FF2 + 0x0D = 0x7FFF does not. The sum is
// meaningful only for units below 0x80, whose largest gives 0x8071, so nothing carries into the
// next unit.
constexpr uint64_t kAdd0E16 = 0x7FF27FF27FF27FF2ull;  // sets the sign of a unit >= 0x0E
constexpr uint64_t kHighBits8 = 0x8080808080808080ull;
// The same for bytes: 0x72 + 0x0E = 0x80, and the largest ASCII byte gives 0xF1, again without a
// carry.
constexpr uint64_t kAdd0E8 = 0x7272727272727272ull;

// Four ASCII units from 0x0E up (no NUL, LF or CR among them).
inline bool PlainAscii16(uint64_t w) { return (w & kHighBits16) == 0 && ((w + kAdd0E16) & kSign16) == kSign16; }
// The test for high bits must come first, as it rules out the carries that would spoil the sum. A
// tab, being below 0x0E, merely sends the word to the slow path.
inline bool PlainAscii8(uint64_t w) { return (w & kHighBits8) == 0 && ((w + kAdd0E8) & kHighBits8) == kHighBits8; }

// The low bytes of four ASCII units.
inline uint32_t PackUnits(uint64_t w) {
    // Closes up the zero bytes: 0x0044004300420041 becomes 0x44434241, which lies in memory as
    // "ABCD".
    return static_cast<uint32_t>((w & 0xFF) | ((w >> 8) & 0xFF00) | ((w >> 16) & 0xFF0000) | ((w >> 24) & 0xFF000000));
}

// Writes one to four bytes and returns the place after them; U+00E9 becomes C3 A9. There is no
// check for surrogates or room, so callers must see to both.
inline char* PutCodePoint(char* o, uint32_t cp) {
    if (cp < 0x80) {
        *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *o++ = static_cast<char>(0xC0 | (cp >> 6));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *o++ = static_cast<char>(0xE0 | (cp >> 12));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *o++ = static_cast<char>(0xF0 | (cp >> 18));
        *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return o;
}

inline char* PutReplacement(char* o) { return PutCodePoint(o, 0xFFFD); }

// Allowed range of the second byte after a lead byte (Unicode's table of
// well-formed sequences); the later bytes are always 80..BF.
inline bool SecondByteOk(unsigned lead, unsigned b) {
    // The narrowed ranges keep out overlong forms (E0, F0), surrogates (ED) and values above
    // U+10FFFF (F4).
    switch (lead) {
    case 0xE0: return b >= 0xA0 && b <= 0xBF;
    case 0xED: return b >= 0x80 && b <= 0x9F;
    case 0xF0: return b >= 0x90 && b <= 0xBF;
    case 0xF4: return b >= 0x80 && b <= 0x8F;
    default: return b >= 0x80 && b <= 0xBF;
    }
}

// 0 marks a byte that cannot start a sequence: a continuation byte, C0 and C1, which could only
// begin overlong forms, and F5 upwards.
inline size_t SequenceLength(unsigned lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void PrintLine(std::FILE* out, const CString& line) {
    if (!out) return;
    std::fputs(line, out);
    std::fputc('\n', out);
    // Flushed line by line, so that the progress is visible while the conversion is still running.
    std::fflush(out);
}

// Reads until the buffer is full or the file ends; false on a read error.
bool ReadChunk(CFile& file, unsigned char* buffer, size_t size, size_t& got) {
    try {
        got = file.Read(buffer, static_cast<UINT>(size));
        return true;
    } catch (CException* e) {
        // An MFC exception caught by pointer has to be released with Delete. got is not set in
        // this case, so callers must not use it.
        e->Delete();
        return false;
    }
}

}  // namespace

InputEncoding DetectInputEncoding(const unsigned char* d, size_t n, size_t& markLength) {
    markLength = 0;
    // Tested before the two-byte marks, because the little-endian UTF-32 mark FF FE 00 00 begins
    // with the UTF-16 one.
    if (n >= 4 && ((d[0] == 0xFF && d[1] == 0xFE && d[2] == 0 && d[3] == 0) ||
                   (d[0] == 0 && d[1] == 0 && d[2] == 0xFE && d[3] == 0xFF)))
        return InputEncoding::Unsupported;
    if (n >= 2 && d[0] == 0xFE && d[1] == 0xFF) return InputEncoding::Unsupported;
    if (n >= 3 && d[0] == 0xEF && d[1] == 0xBB && d[2] == 0xBF) {
        markLength = 3;
        return InputEncoding::Utf8;
    }
    if (n >= 2 && d[0] == 0xFF && d[1] == 0xFE) markLength = 2;
    // Text without a mark is also taken as little-endian UTF-16, with markLength left at 0 so that
    // nothing is skipped.
    return InputEncoding::Utf16LE;
}

size_t CUtf8TextEncoder::Convert(const unsigned char* data, size_t size, bool last, char* out, size_t& outLength) {
    outLength = 0;
    // After a NUL the rest of the input is reported as used and yields no output. The return value
    // is the number of bytes used; the caller must pass the others again in front of the next
    // chunk.
    if (m_ended) return size;
    return m_encoding == InputEncoding::Utf8 ? ConvertUtf8(data, size, last, out, outLength)
                                             : ConvertUtf16(data, size, last, out, outLength);
}

size_t CUtf8TextEncoder::ConvertUtf16(const unsigned char* data, size_t size, bool last, char* out, size_t& outLength) {
    const unsigned char* p = data;
    // Rounded down to whole units, so p[1] can be read whenever p < end.
    const unsigned char* end = data + (size & ~size_t(1));
    char* o = out;
    while (p < end) {
        // Eight characters at a time. Excluding NUL, LF and CR means that this path needs neither
        // the end test nor the line-end rule.
        if (end - p >= 16) {
            uint64_t a, b;
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + 8, 8);
            if (PlainAscii16(a) && PlainAscii16(b)) {
                uint32_t lo = PackUnits(a), hi = PackUnits(b);
                std::memcpy(o, &lo, 4);
                std::memcpy(o + 4, &hi, 4);
                o += 8;
                p += 16;
                continue;
            }
        }
        uint32_t u = p[0] | (uint32_t(p[1]) << 8);
        if (u < 0x80) {
            if (u == 0) {
                m_ended = true;
                break;
            }
            if (u == '\n') {
                // A lone LF gets a CR, while CR LF stays as it is. For the first unit of a chunk
                // the unit before it is gone, so m_prevCR tells whether the last chunk ended in
                // CR.
                bool afterCR = p > data ? (p[-2] == '\r' && p[-1] == 0) : m_prevCR;
                if (!afterCR) *o++ = '\r';
            }
            *o++ = static_cast<char>(u);
            p += 2;
        } else if (u < 0xD800 || u >= 0xE000) {
            o = PutCodePoint(o, u);
            p += 2;
        } else if (u < 0xDC00) {
            if (end - p < 4) {
                if (!last) break;  // its partner may come with the next chunk
                o = PutReplacement(o);
                p += 2;
                continue;
            }
            uint32_t low = p[2] | (uint32_t(p[3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                o = PutCodePoint(o, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                p += 4;
            } else {
                // Only the first half is replaced. The unit after it is read again on its own, as
                // it may be an ordinary character or a line end.
                o = PutReplacement(o);
                p += 2;
            }
        } else {
            o = PutReplacement(o);
            p += 2;
        }
    }
    // When nothing was used, the flag from the earlier chunk still holds and must be kept.
    if (p > data) m_prevCR = p[-2] == '\r' && p[-1] == 0;
    outLength = static_cast<size_t>(o - out);
    // A single byte left at the very end is half a unit and is dropped.
    if (last || m_ended) return size;
    return static_cast<size_t>(p - data);
}

size_t CUtf8TextEncoder::ConvertUtf8(const unsigned char* data, size_t size, bool last, char* out, size_t& outLength) {
    const unsigned char* p = data;
    const unsigned char* end = data + size;
    char* o = out;
    while (p < end) {
        if (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (PlainAscii8(w)) {
                std::memcpy(o, p, 8);
                o += 8;
                p += 8;
                continue;
            }
        }
        unsigned c = *p;
        if (c < 0x80) {
            if (c == 0) {
                m_ended = true;
                break;
            }
            // The same rule as for UTF-16: CR is added only before an LF that does not already
            // follow one, across chunks too.
            if (c == '\n' && !(p > data ? p[-1] == '\r' : m_prevCR)) *o++ = '\r';
            *o++ = static_cast<char>(c);
            ++p;
            continue;
        }
        size_t len = SequenceLength(c);
        if (len == 0) {
            o = PutReplacement(o);
            ++p;
            continue;
        }
        // Take the longest well-formed start of the sequence.
        size_t ok = 1;
        while (ok < len && p + ok < end) {
            unsigned b = p[ok];
            // E2 82 41 stops with ok at 2, giving one replacement for E2 82 and then "A". ED A0 80
            // stops at 1, and its other two bytes are replaced one by one.
            if (ok == 1 ? !SecondByteOk(c, b) : (b < 0x80 || b > 0xBF)) break;
            ++ok;
        }
        if (ok == len) {
            std::memcpy(o, p, len);
            o += len;
            p += len;
        } else if (p + ok == end && !last) {
            break;  // the rest of this character comes with the next chunk
        } else {
            o = PutReplacement(o);
            p += ok;
        }
    }
    if (p > data) m_prevCR = p[-1] == '\r';
    outLength = static_cast<size_t>(o - out);
    if (m_ended) return size;
    return static_cast<size_t>(p - data);
}

CString WideToUtf8(const char16_t* text) {
    if (!text) return CString();
    size_t n = 0;
    while (text[n]) ++n;
    return CString(Utf16ToUtf8(text, n));
}

void ConvertUtf16File(const char* inputPath, const char* outputPath, std::FILE* progress) {
    const CString input(inputPath), output(outputPath);
    PrintLine(progress, "Converting " + input + " to " + output);

    CFile in;
    if (!in.Open(input, CFile::modeRead | CFile::shareDenyNone)) return;
    PrintLine(progress, input + " found");

    // Most inputs are small order files: the buffers are left unfilled, so
    // that only the pages the conversion touches are ever mapped.
    constexpr size_t kChunk = 128 * 1024;
    auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
    size_t have = 0;
    if (!ReadChunk(in, buffer.get(), kChunk, have)) return;
    // A short read is the sign of the end. A file of exactly kChunk bytes needs one more round, in
    // which the read gives 0 bytes and the encoder is called with last set.
    bool eof = have < kChunk;

    size_t start = 0;
    const InputEncoding encoding = DetectInputEncoding(buffer.get(), have, start);
    if (encoding == InputEncoding::Unsupported) return;
    have -= start;

    CAtomicFile out;
    if (!out.Open(output)) {
        PrintLine(progress, input + " converted");
        return;
    }
    static const char kMark[] = "\xEF\xBB\xBF";
    // The mark goes out before any text, so an empty input gives a file of just these three bytes.
    if (!out.Write(kMark, 3)) return;

    // One encoder for the whole file, as it carries the CR and end-of-text state from chunk to
    // chunk.
    CUtf8TextEncoder encoder(encoding);
    auto converted = std::make_unique_for_overwrite<char[]>(CUtf8TextEncoder::MaxOutput(kChunk));
    for (;;) {
        size_t written = 0;
        size_t used = encoder.Convert(buffer.get() + start, have, eof, converted.get(), written);
        if (written && !out.Write(converted.get(), written)) return;
        if (encoder.Ended() || eof) break;
        // Keep the cut character in front of the next chunk.
        size_t left = have - used;
        // At most three bytes are left, and the regions may overlap, hence memmove. start is
        // nonzero only in the first round, where it skips the mark.
        std::memmove(buffer.get(), buffer.get() + start + used, left);
        start = 0;
        size_t got = 0;
        if (!ReadChunk(in, buffer.get() + left, kChunk - left, got)) return;
        eof = got < kChunk - left;
        have = left + got;
    }
    // Abort closes the input without throwing, and before Commit, so this function no longer holds
    // it open by then.
    in.Abort();
    PrintLine(progress, input + " converted");
    if (!out.Commit()) return;
    PrintLine(progress, output + " saved");
}
