// UTF-8 helpers: the layer's "ANSI code page" is UTF-8, with Windows-1252 as the
// fallback for text that is not valid UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Length in bytes of the sequence that starts at byte i (1 for a stray byte).
size_t Utf8SequenceLength(std::string_view s, size_t i);
// Decodes the character at byte i and moves i past it; invalid bytes give U+FFFD.
uint32_t Utf8Next(std::string_view s, size_t& i);
void Utf8Append(std::string& out, uint32_t codePoint);
bool IsValidUtf8(std::string_view s);
size_t Utf8CharCount(std::string_view s);
// Byte length of the first n characters (never splits a sequence).
size_t Utf8PrefixBytes(std::string_view s, size_t chars);
std::string Utf8Left(std::string_view s, size_t chars);

std::string Windows1252ToUtf8(std::string_view s);
// Text read "as ANSI": kept when it is valid UTF-8, else decoded as Windows-1252.
std::string DecodeAnsiText(std::string_view s);
// Unicode character as Windows-1252 byte, or -1 when the code page has none.
int Utf8CodePointToWindows1252(uint32_t cp);

// Case mapping of ASCII and the Latin-1 letters (as the Windows code page did).
uint32_t FoldUpper(uint32_t cp);
uint32_t FoldLower(uint32_t cp);
std::string Utf8ToUpper(std::string_view s);
std::string Utf8ToLower(std::string_view s);
std::string Utf8FoldCase(std::string_view s);

// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const char16_t* units, size_t count);
std::u16string Utf8ToUtf16(std::string_view s);
