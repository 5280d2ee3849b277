// Keyless, reversible scrambling of stored texts into lowercase hexadecimal.
// Every program uses the same constants, so values move between them.
#include "core/Scrambler.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {
int RotationOf(int32_t sum) {
    int k = static_cast<int>(sum % kScrambleModulus);
    return k < 1 ? 1 : k;
}

uint8_t RotateLeft(uint8_t b, int k) { return static_cast<uint8_t>((b << k) | (b >> (8 - k))); }
uint8_t RotateRight(uint8_t b, int k) { return static_cast<uint8_t>((b >> k) | (b << (8 - k))); }

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// A pair read up to its first character that is not a hexadecimal digit.
// Byte-wise, so that every byte string reverses back to itself.
CString ReversedBytes(const CString& text) {
    std::string s = text.str();
    std::reverse(s.begin(), s.end());
    return CString(std::move(s));
}

uint8_t ReadPair(const std::string& s, size_t i) {
    int value = 0;
    for (size_t j = i; j < i + 2 && j < s.size(); ++j) {
        int d = HexValue(s[j]);
        if (d < 0) break;
        value = value * 16 + d;
    }
    return static_cast<uint8_t>(value);
}
}  // namespace

void ScrambleBytes(ScrambleDirection direction, const CString& input, CString& output) {
    static const char digits[] = "0123456789abcdef";
    const std::string& in = input.str();
    std::string out;
    int32_t sum = 0;
    if (direction == ScrambleDirection::Scramble) {
        out.reserve(in.size() * 2 + 3 * (in.size() / kScrambleSeparatorInterval + 1));
        int pairs = 0;
        for (char ch : in) {
            uint8_t b = static_cast<uint8_t>(ch);
            uint8_t r = RotateLeft(b, RotationOf(sum));
            out += digits[r >> 4];
            out += digits[r & 15];
            sum += static_cast<int8_t>(b);
            if (pairs >= kScrambleSeparatorInterval) {
                out += "\"\n\"";
                pairs = 0;
            } else {
                ++pairs;
            }
        }
    } else {
        out.reserve(in.size() / 2 + 1);
        for (size_t i = 0; i < in.size(); i += 2) {
            uint8_t b = RotateRight(ReadPair(in, i), RotationOf(sum));
            out += static_cast<char>(b);
            sum += static_cast<int8_t>(b);
        }
        // The plain text is a zero-terminated text: a zero byte ends it.
        size_t nul = out.find('\0');
        if (nul != std::string::npos) out.resize(nul);
    }
    output = CString(std::move(out));
}

void ScrambleText(const CString& plain, CString& scrambled) {
    ScrambleBytes(ScrambleDirection::Scramble, plain, scrambled);
}

void UnscrambleText(const CString& scrambled, CString& plain) {
    ScrambleBytes(ScrambleDirection::Unscramble, scrambled, plain);
}

void ScrambleTextReversed(const CString& plain, CString& scrambled) {
    scrambled.Empty();
    if (plain.IsEmpty()) return;
    CString hex;
    ScrambleText(ReversedBytes(plain), hex);
    hex = ReversedBytes(hex);
    scrambled = hex.Right(1) + hex.Left(hex.GetLength() - 1);
}

void UnscrambleTextReversed(const CString& scrambled, CString& plain) {
    plain.Empty();
    if (scrambled.GetLength() < 2) return;
    CString hex = scrambled.Mid(1) + scrambled.Left(1);
    UnscrambleText(ReversedBytes(hex), plain);
    plain = ReversedBytes(plain);
}
