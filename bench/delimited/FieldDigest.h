// Field count, byte count and CRC-32 of a delimited file's fields, taken the
// same way by every reader of the delimited benchmark so their results compare.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The CRC-32 runs over each field with its quotes and line breaks left out,
// a 0x1F after each field and a 0x1E after each record (python3's
// zlib.crc32 gives the same for the same bytes).
class FieldDigest {
public:
    void AddField(const char* data, size_t size) {
        ++fields;
        bytes += static_cast<long long>(size);
        if (!m_withCrc) return;
        for (size_t i = 0; i < size; ++i) {
            unsigned char c = static_cast<unsigned char>(data[i]);
            if (c != '"' && c != '\r' && c != '\n') Byte(c);
        }
        Byte(0x1F);
    }
    void EndRecord() {
        ++records;
        if (m_withCrc) Byte(0x1E);
    }
    // Counting alone is what the timed runs do; the CRC comes from a check run.
    void WithCrc() { m_withCrc = true; }
    uint32_t Crc() const { return ~m_crc; }

    long long fields = 0;
    long long records = 0;
    long long bytes = 0;

private:
    static const std::array<uint32_t, 256>& Table() {
        static const std::array<uint32_t, 256> table = [] {
            std::array<uint32_t, 256> t{};
            for (uint32_t i = 0; i < 256; ++i) {
                uint32_t c = i;
                for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                t[i] = c;
            }
            return t;
        }();
        return table;
    }
    void Byte(unsigned char c) { m_crc = Table()[(m_crc ^ c) & 0xFF] ^ (m_crc >> 8); }

    bool m_withCrc = false;
    uint32_t m_crc = 0xFFFFFFFFu;
};
