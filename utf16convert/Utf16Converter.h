// Conversion of UTF-16 (or UTF-8 with its mark) text files into UTF-8 text
// files with a byte-order mark and CR LF line ends.
#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/CString.h"

// Encoding of an input, told by its first bytes.
enum class InputEncoding {
    Utf16LE,      // FF FE, or no mark at all
    Utf8,         // EF BB BF
    Unsupported,  // FE FF (UTF-16 big-endian), FF FE 00 00 or 00 00 FE FF (UTF-32)
};

// Looks at the first bytes of an input (all of it when shorter than 4 bytes)
// and gives its encoding and the length of its byte-order mark.
InputEncoding DetectInputEncoding(const unsigned char* data, size_t size, size_t& markLength);

// Converts text read in text mode into UTF-8 written in text mode, chunk by
// chunk: CR LF and bare LF both come out as CR LF, a NUL ends the text, and
// unpaired surrogates or malformed UTF-8 become U+FFFD.
class CUtf8TextEncoder {
public:
    explicit CUtf8TextEncoder(InputEncoding encoding) : m_encoding(encoding) {}

    // Room that out must have for Convert of size input bytes.
    static size_t MaxOutput(size_t size) { return 3 * size + 8; }

    // Converts data into out and gives the number of input bytes consumed.
    // Unless last is set, a character cut at the end of data is left
    // unconsumed, for the caller to pass again with the next chunk.
    size_t Convert(const unsigned char* data, size_t size, bool last, char* out, size_t& outLength);

    // A NUL was reached: the rest of the input is not part of the text.
    bool Ended() const { return m_ended; }

private:
    size_t ConvertUtf16(const unsigned char* data, size_t size, bool last, char* out, size_t& outLength);
    size_t ConvertUtf8(const unsigned char* data, size_t size, bool last, char* out, size_t& outLength);

    InputEncoding m_encoding;
    bool m_prevCR = false;  // the last character of the previous chunk was CR
    bool m_ended = false;
};

// UTF-8 form of a NUL-terminated UTF-16 string; a null pointer gives "".
CString WideToUtf8(const char16_t* text);

// Converts inputPath into outputPath, writing the progress lines to progress.
// The output appears only once it is complete; it replaces an existing file
// then. Failures end the run quietly; the caller judges by the output file.
void ConvertUtf16File(const char* inputPath, const char* outputPath, std::FILE* progress);
