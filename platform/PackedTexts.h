// PackedTexts: the texts of one row (and, with numbers, a double beside each)
// kept in one heap block, so that a row of many cells costs one allocation.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

// The block: its count and size; with kNumbers which numbers are not 0 (one
// bit each, up to 64 texts) and those numbers (every number beyond 64 texts);
// the end of each text (16 bits each while the texts take less than 64 KB);
// then the texts, each followed by a NUL.
template <bool kNumbers>
class PackedTextsOf {
public:
    PackedTextsOf() = default;
    ~PackedTextsOf() { std::free(m_block); }
    PackedTextsOf(PackedTextsOf&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    PackedTextsOf& operator=(PackedTextsOf&& other) noexcept {
        std::swap(m_block, other.m_block);
        return *this;
    }
    PackedTextsOf(const PackedTextsOf&) = delete;
    PackedTextsOf& operator=(const PackedTextsOf&) = delete;

    int Count() const { return m_block ? static_cast<int>(Header().count) : 0; }
    // Empty (and 0) beyond the count.
    std::string_view Text(int i) const {
        if (i < 0 || i >= Count()) return {};
        const uint32_t start = i == 0 ? 0 : End(i - 1);
        return {Chars() + start, End(i) - start - 1};
    }
    // The bytes the texts take with their NULs.
    size_t TextBytes() const { return Count() ? End(Count() - 1) : 0; }
    const char* CText(int i) const { return i < 0 || i >= Count() ? "" : Chars() + (i == 0 ? 0 : End(i - 1)); }
    double Number(int i) const {
        if constexpr (kNumbers) {
            if (i < 0 || i >= Count()) return 0.0;
            if (Header().count > kMaskBits) return Numbers()[i];
            const uint64_t mask = Mask(), bit = uint64_t(1) << i;
            return mask & bit ? Numbers()[std::popcount(mask & (bit - 1))] : 0.0;
        } else {
            return 0.0;
        }
    }

    // Packs count texts (text(i) gives a string_view; number(i) a double), in
    // the block it has when that is large enough. The texts must not lie in it.
    // room: bytes to keep free beyond them in a new block, for texts set one by one later.
    template <typename TextOf, typename NumberOf>
    void Assign(int count, TextOf text, NumberOf number, size_t room = 0) {
        if (count <= 0) return Clear();
        size_t textBytes = 0;
        for (int i = 0; i < count; ++i) textBytes += std::string_view(text(i)).size() + 1;
        const bool wide = textBytes > 0xFFFF;
        uint64_t mask = 0;
        if constexpr (kNumbers)
            if (count <= static_cast<int>(kMaskBits))
                for (int i = 0; i < count; ++i)
                    if (number(i) != 0) mask |= uint64_t(1) << i;
        const uint32_t numberCount = Slots(static_cast<uint32_t>(count), mask);
        const size_t bytes = TextsAt(static_cast<uint32_t>(count), wide, numberCount) + textBytes;
        if (bytes > 0x7FFFFFF0u) throw std::bad_alloc();  // beyond what the block's size can say
        if (!m_block || Header().capacity < bytes) {
            std::free(m_block);
            m_block = nullptr;
            // A little room, so that a refill with slightly longer texts keeps the block.
            const size_t capacity = std::min<size_t>((bytes + room + 15) & ~size_t(15), 0x7FFFFFF0u);
            m_block = static_cast<char*>(std::malloc(capacity));
            if (!m_block) throw std::bad_alloc();
            Header().capacity = static_cast<uint32_t>(capacity);
        }
        Header().count = static_cast<uint32_t>(count);
        Header().wide = wide;
        if constexpr (kNumbers) std::memcpy(m_block + sizeof(BlockHeader), &mask, sizeof mask);
        char* ends = m_block + EndsAt(numberCount);
        char* chars = Chars();
        double* numbers = Numbers();
        uint32_t at = 0;
        for (int i = 0; i < count; ++i) {
            const std::string_view t(text(i));
            if (!t.empty()) std::memcpy(chars + at, t.data(), t.size());
            at += static_cast<uint32_t>(t.size());
            chars[at++] = 0;
            if (wide) reinterpret_cast<uint32_t*>(ends)[i] = at;
            else reinterpret_cast<uint16_t*>(ends)[i] = static_cast<uint16_t>(at);
            if constexpr (kNumbers)
                if (numberCount == Header().count || (mask >> i) & 1) *numbers++ = number(i);
        }
    }
    template <typename TextOf>
    void Assign(int count, TextOf text) {
        Assign(count, text, [](int) { return 0.0; });
    }
    template <typename TextOf>
    void AssignWithRoom(int count, TextOf text, size_t room) {
        Assign(
            count, text, [](int) { return 0.0; }, room);
    }

    // One text (and number) set; the count grows with empty texts to reach it.
    // Inside the count, in the block itself while it has the room.
    void Set(int i, std::string_view text, double number = 0) {
        if (i < 0) return;
        if (i < Count() && !Inside(text) && SetInPlace(i, text, number)) return;
        Rebuild(std::max(Count(), i + 1), [&](int k, std::string_view& t, double& n) {
            if (k == i) t = text, n = number;
            else t = Text(k), n = Number(k);
        });
    }
    // An empty text put in at i (only where i is inside the texts), or the text at i taken out.
    void Insert(int i) {
        if (i < 0 || i >= Count()) return;
        Rebuild(Count() + 1, [&](int k, std::string_view& t, double& n) {
            const int from = k < i ? k : k == i ? -1 : k - 1;
            t = Text(from), n = Number(from);
        });
    }
    void Erase(int i) {
        if (i < 0 || i >= Count()) return;
        Rebuild(Count() - 1, [&](int k, std::string_view& t, double& n) {
            const int from = k < i ? k : k + 1;
            t = Text(from), n = Number(from);
        });
    }
    void Clear() {
        std::free(m_block);
        m_block = nullptr;
    }
    // Empty, keeping the block for the next Assign.
    void Empty() {
        if (m_block) Header().count = 0;
    }

private:
    struct BlockHeader {
        uint32_t count;
        uint32_t capacity : 31;
        uint32_t wide : 1;  // 32-bit ends
    };
    static constexpr uint32_t kMaskBits = 64;
    // The numbers kept: those not 0 up to 64 texts, else all.
    static uint32_t Slots(uint32_t count, uint64_t mask) {
        if constexpr (!kNumbers) return 0;
        return count > kMaskBits ? count : static_cast<uint32_t>(std::popcount(mask));
    }
    static size_t NumbersAt() { return sizeof(BlockHeader) + (kNumbers ? sizeof(uint64_t) : 0); }
    static size_t EndsAt(uint32_t numberCount) { return NumbersAt() + numberCount * sizeof(double); }
    static size_t TextsAt(uint32_t count, bool wide, uint32_t numberCount) {
        return EndsAt(numberCount) + count * (wide ? sizeof(uint32_t) : sizeof(uint16_t));
    }
    BlockHeader& Header() const { return *reinterpret_cast<BlockHeader*>(m_block); }
    uint64_t Mask() const {
        uint64_t mask = 0;
        if constexpr (kNumbers) std::memcpy(&mask, m_block + sizeof(BlockHeader), sizeof mask);
        return mask;
    }
    uint32_t Slots() const { return Slots(Header().count, Mask()); }
    double* Numbers() const { return reinterpret_cast<double*>(m_block + NumbersAt()); }
    uint32_t End(int i) const {
        const char* ends = m_block + EndsAt(Slots());
        return Header().wide ? reinterpret_cast<const uint32_t*>(ends)[i] : reinterpret_cast<const uint16_t*>(ends)[i];
    }
    char* Chars() const { return m_block + TextsAt(Header().count, Header().wide, Slots()); }

    bool Inside(std::string_view text) const {
        return m_block && text.data() >= m_block && text.data() < m_block + Header().capacity;
    }
    // Text i replaced where it lies, the texts after it moved up or down; false
    // when the block lacks the room or the ends would need another width.
    bool SetInPlace(int i, std::string_view text, double number) {
        const uint32_t count = Header().count, numberCount = Slots();
        // A number kept where one was, or a 0 where none was; else the numbers change places.
        double* numberAt = nullptr;
        if constexpr (kNumbers) {
            if (count > kMaskBits) {
                numberAt = Numbers() + i;
            } else {
                const uint64_t mask = Mask(), bit = uint64_t(1) << i;
                if (((mask & bit) != 0) != (number != 0)) return false;
                if (mask & bit) numberAt = Numbers() + std::popcount(mask & (bit - 1));
            }
        }
        const uint32_t start = i == 0 ? 0 : End(i - 1), end = End(i), total = End(static_cast<int>(count) - 1);
        const long long delta = static_cast<long long>(text.size()) + 1 - (end - start);
        const long long newTotal = static_cast<long long>(total) + delta;
        if (newTotal > (Header().wide ? 0x7FFFFFF0LL : 0xFFFFLL)) return false;
        if (static_cast<long long>(TextsAt(count, Header().wide, numberCount)) + newTotal >
            static_cast<long long>(Header().capacity))
            return false;
        char* chars = Chars();
        std::memmove(chars + end + delta, chars + end, total - end);
        if (!text.empty()) std::memcpy(chars + start, text.data(), text.size());
        chars[start + text.size()] = 0;
        char* ends = m_block + EndsAt(numberCount);
        for (uint32_t k = static_cast<uint32_t>(i); k < count; ++k) {
            if (Header().wide) reinterpret_cast<uint32_t*>(ends)[k] += static_cast<uint32_t>(delta);
            else
                reinterpret_cast<uint16_t*>(ends)[k] =
                    static_cast<uint16_t>(reinterpret_cast<uint16_t*>(ends)[k] + delta);
        }
        if (numberAt) *numberAt = number;
        return true;
    }

    // Made again in a new block from the old one's entries.
    template <typename EntryOf>
    void Rebuild(int count, EntryOf entry) {
        std::vector<std::string_view> texts(static_cast<size_t>(count));
        std::vector<double> numbers(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) entry(k, texts[static_cast<size_t>(k)], numbers[static_cast<size_t>(k)]);
        PackedTextsOf made;
        size_t bytes = 0;
        for (std::string_view t : texts) bytes += t.size() + 1;
        // Room for as much again, so that texts set one after another seldom need a new block.
        made.Assign(
            count, [&](int k) { return texts[static_cast<size_t>(k)]; },
            [&](int k) { return numbers[static_cast<size_t>(k)]; }, bytes + 8 * static_cast<size_t>(count));
        std::swap(m_block, made.m_block);
    }

    char* m_block = nullptr;
};

using PackedTexts = PackedTextsOf<false>;
// Texts each with a number beside it.
using PackedTextsWithNumbers = PackedTextsOf<true>;
