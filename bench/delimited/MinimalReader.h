// The floor of the delimited benchmark: a small reader of comma-separated
// files by the same rules as CDelimitedFile without its extras (no character
// set checks, no header, no raw line), reading 128 KiB blocks with stdio.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

class MinimalReader {
public:
    MinimalReader(char quote, char delimiter);
    ~MinimalReader();
    MinimalReader(const MinimalReader&) = delete;
    MinimalReader& operator=(const MinimalReader&) = delete;

    bool Open(const char* path);
    // The next field; endOfRecord tells it is the last of its record. False
    // when no field is left. A quote opens a quoted field only as the first
    // character of the field; inside, a quote followed by a delimiter or a
    // line end closes it; quotes are dropped; line breaks inside quotes are
    // dropped; a delimiter last in a line ends the record without another field.
    bool Next(std::string& field, bool& endOfRecord);

private:
    bool Fill();
    // The next byte, reading on when the block is used up; -1 at the end.
    int Peek();
    void SkipLineEnd();

    std::FILE* m_file = nullptr;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_size = 0;
    char m_quote;
    char m_delimiter;
    bool m_atRecordStart = true;
    std::array<bool, 256> m_stopOutside{};
    std::array<bool, 256> m_stopInside{};
};
