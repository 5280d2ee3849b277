// Native order files for tests: orders with accented names, pound prices,
// quotes, commas and line breaks in fields, a 100 KB note, SQL and marker
// texts, written in Windows-1252, UTF-8 (with and without its mark) or UTF-16 LE.
#pragma once

#include <string>
#include <vector>

#include "import/NativeOrderFileWriter.h"

enum class FixtureEncoding { Windows1252, Utf8, Utf8Mark, Utf16LeMark };

struct NativeFixtureOrder {
    CString orderId;
    std::vector<NativeOrderLine> lines;  // the order's item lines; the first carries the order's columns
};

class CNativeOrderFixture {
public:
    // orders orders of 1 to maxLines lines, the same for the same seed; the
    // first order carries the 100 KB note.
    static CNativeOrderFixture Generate(int orders, int maxLines, unsigned seed = 1);

    std::vector<NativeFixtureOrder> orders;
    std::vector<int> columns;  // written columns (empty: the whole layout)
    char separator = ',';

    // The file text as UTF-8.
    std::string Utf8Text() const;
    // Writes the file in the encoding; false when it cannot be written.
    bool Write(const CString& path, FixtureEncoding encoding) const;
    size_t LineCount() const;
};

// Bytes of UTF-8 text in the encoding (Windows-1252 needs every character in that code page).
std::string EncodeFixtureText(const std::string& utf8, FixtureEncoding encoding);
const char* FixtureEncodingName(FixtureEncoding encoding);
