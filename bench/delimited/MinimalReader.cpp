// The floor of the delimited benchmark: a small reader of comma-separated
// files by the same rules as CDelimitedFile.
#include "MinimalReader.h"

MinimalReader::MinimalReader(char quote, char delimiter)
    : m_buffer(128 * 1024), m_quote(quote), m_delimiter(delimiter) {
    // A true entry ends a run of plain bytes in Next. The delimiter stops a run only outside
    // quotes, so the comma in a quoted "a,b" is copied as text.
    for (unsigned char c :
         {static_cast<unsigned char>(quote), static_cast<unsigned char>('\r'), static_cast<unsigned char>('\n')})
        m_stopOutside[c] = m_stopInside[c] = true;
    m_stopOutside[static_cast<unsigned char>(delimiter)] = true;
}

MinimalReader::~MinimalReader() {
    if (m_file) std::fclose(m_file);
}

bool MinimalReader::Open(const char* path) {
    m_file = std::fopen(path, "rb");
    return m_file != nullptr;
}

bool MinimalReader::Fill() {
    // A refill overwrites the block, so no pointer into m_buffer may be kept across a Peek. A null
    // file or failed read gives zero bytes, which Peek reports as the end.
    m_pos = 0;
    m_size = m_file ? std::fread(m_buffer.data(), 1, m_buffer.size(), m_file) : 0;
    return m_size > 0;
}

int MinimalReader::Peek() {
    if (m_pos == m_size && !Fill()) return -1;
    return static_cast<unsigned char>(m_buffer[m_pos]);
}

void MinimalReader::SkipLineEnd() {
    if (Peek() == '\r') {
        ++m_pos;
        if (Peek() == '\n') ++m_pos;
    } else if (Peek() == '\n') {
        ++m_pos;
    }
}

bool MinimalReader::Next(std::string& field, bool& endOfRecord) {
    field.clear();
    endOfRecord = false;
    bool atStart = true, inQuotes = false;
    for (;;) {
        int c = Peek();
        if (c < 0) {
            // With "a,b" and no line break after it, b is still returned and closes its record;
            // the next call has taken nothing and gives false.
            if (m_atRecordStart && atStart) return false;
            endOfRecord = m_atRecordStart = true;
            return true;
        }
        if (inQuotes) {
            if (c == m_quote) {
                ++m_pos;
                // Inside quotes, a""b becomes ab: the first quote is followed by a quote and the
                // second by b, so neither closes the field.
                int next = Peek();
                if (next < 0 || next == m_delimiter || next == '\r' || next == '\n') inQuotes = false;
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++m_pos;
                continue;
            }
        } else if (c == m_quote) {
            if (atStart) inQuotes = true;
            atStart = false;
            ++m_pos;
            continue;
        } else if (c == m_delimiter) {
            ++m_pos;
            int next = Peek();
            // Consuming the line end here makes "a," one field; otherwise the next call would
            // return an empty one. In "a,,b" the middle field is still returned, empty.
            if (next < 0 || next == '\r' || next == '\n') {
                SkipLineEnd();
                endOfRecord = m_atRecordStart = true;
            } else {
                m_atRecordStart = false;
            }
            return true;
        } else if (c == '\r' || c == '\n') {
            SkipLineEnd();
            endOfRecord = m_atRecordStart = true;
            return true;
        }
        // A run of plain bytes.
        const std::array<bool, 256>& stop = inQuotes ? m_stopInside : m_stopOutside;
        const char* begin = m_buffer.data() + m_pos;
        const char* end = m_buffer.data() + m_size;
        // The first byte is already known to be plain, so each pass advances. A run cut off by the
        // block's end continues after the next Peek.
        const char* p = begin + 1;
        while (p < end && !stop[static_cast<unsigned char>(*p)]) ++p;
        field.append(begin, static_cast<size_t>(p - begin));
        m_pos += static_cast<size_t>(p - begin);
        atStart = false;
    }
}
