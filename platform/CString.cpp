// CString: the 8-bit string class of the code base (UTF-8 text, see Utf8.h).
#include "platform/CString.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Utf8.h"

namespace {

// Works on one std::string of UTF-8 bytes: lengths and indexes count bytes, while case changes,
// folding and reversal go through the Utf8 helpers. Out-of-range positions are clamped or answered
// with an empty string or -1, because std::string throws on some of them. Formatting runs through
// AppendFormatV, with FormatWhole as a shortcut for plain integers and a marker scheme that
// carries NUL bytes through printf. In sets of characters NUL is never a member, although strchr
// would find the terminator.
bool InSet(char ch, const char* chars) { return chars && ch != '\0' && std::strchr(chars, ch) != nullptr; }
// A fixed ASCII list does not depend on the locale and never matches a byte of a multi-byte UTF-8
// sequence.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

}  // namespace

// Null compares as an empty string. The comparison ends at the first NUL, so text behind an
// embedded one does not count.
int CString::Compare(const char* s) const {
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
    std::string a = Utf8FoldCase(m_s);
    std::string b = Utf8FoldCase(s ? s : "");
    int r = std::strcmp(a.c_str(), b.c_str());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The whole length is at least what remains after first, and substr cuts the surplus.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    // A negative first moves to 0 without shortening count: Mid(-2, 3) of "abcde" gives "abc".
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    // substr throws when the position lies beyond the end.
    if (first >= GetLength()) return CString();
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const {
    if (count <= 0) return CString();
    return CString(m_s.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    if (count <= 0) return CString();
    // Without this the unsigned subtraction below would wrap around for a count above the length.
    if (count >= GetLength()) return *this;
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* chars) const {
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], chars)) ++i;
    return CString(m_s.substr(0, i));
}

// A null set matches nothing, so the whole string comes back, where SpanIncluding returns an empty
// one.
CString CString::SpanExcluding(const char* chars) const {
    size_t i = 0;
    while (i < m_s.size() && !InSet(m_s[i], chars)) ++i;
    return CString(m_s.substr(0, i));
}

// Returns the next token and moves start behind its delimiter; runs of delimiters give no empty
// tokens. For "a,,b" and ",", start goes 0, 2, 4 with "a" and "b", then a third call returns empty
// and sets -1. The last token still leaves start non-negative, so loops must test start after the
// call, not before using the token.
CString CString::Tokenize(const char* tokens, int& start) const {
    if (start < 0) return CString();
    size_t i = static_cast<size_t>(start);
    while (i < m_s.size() && InSet(m_s[i], tokens)) ++i;
    if (i >= m_s.size()) {
        start = -1;
        return CString();
    }
    size_t j = i;
    while (j < m_s.size() && !InSet(m_s[j], tokens)) ++j;
    start = static_cast<int>(j < m_s.size() ? j + 1 : j);
    return CString(m_s.substr(i, j - i));
}

CString& CString::MakeUpper() {
    m_s = Utf8ToUpper(m_s);
    return *this;
}
CString& CString::MakeLower() {
    m_s = Utf8ToLower(m_s);
    return *this;
}

CString& CString::MakeReverse() {
    // Reverse by characters so that UTF-8 sequences stay whole.
    std::vector<std::string_view> chars;
    size_t i = 0;
    while (i < m_s.size()) {
        size_t n = Utf8SequenceLength(m_s, i);
        // The views point into m_s, which must stay unchanged until out is complete.
        chars.emplace_back(m_s.data() + i, n);
        i += n;
    }
    std::string out;
    out.reserve(m_s.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out.append(*it);
    m_s.swap(out);
    return *this;
}

int CString::Replace(char from, char to) {
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to) {
    // An empty search text would match at the same place forever.
    if (!from || !*from) return 0;
    const size_t flen = std::strlen(from);
    const std::string rep = to ? to : "";
    size_t pos = m_s.find(from);
    if (pos == std::string::npos) return 0;
    std::string out;
    out.reserve(m_s.size());
    size_t last = 0;
    int n = 0;
    while (pos != std::string::npos) {
        out.append(m_s, last, pos - last);
        out += rep;
        last = pos + flen;
        ++n;
        // The search goes on behind the match in the old text, so inserted text is never searched:
        // replacing "a" by "aa" in "aa" gives "aaaa" and returns 2.
        pos = m_s.find(from, last);
    }
    out.append(m_s, last, std::string::npos);
    m_s.swap(out);
    return n;
}

int CString::Remove(char ch) {
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    m_s.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    if (s) m_s.insert(static_cast<size_t>(index), s);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    // erase throws for an index beyond the end, but cuts a count that is too large.
    if (count > 0 && index < GetLength()) m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

// Trimming the right end first leaves fewer bytes for TrimLeft to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* chars) {
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], chars)) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = m_s.size();
    while (n > 0 && IsSpace(m_s[n - 1])) --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(char ch) {
    size_t n = m_s.size();
    while (n > 0 && m_s[n - 1] == ch) --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(const char* chars) {
    size_t n = m_s.size();
    while (n > 0 && InSet(m_s[n - 1], chars)) --n;
    m_s.resize(n);
    return *this;
}

int CString::Find(char ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* s, int start) const {
    if (!s) return -1;
    if (start < 0) start = 0;
    // Unlike the search for a character, a start equal to the length is allowed: an empty s is
    // found there.
    if (start > GetLength()) return -1;
    size_t p = m_s.find(s, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const {
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* chars) const {
    if (!chars) return -1;
    size_t p = m_s.find_first_of(chars);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

// Handles only a format that is exactly %d or %i with up to two l's; for anything else it returns
// false and leaves the string as it was.
bool CString::FormatWhole(const char* fmt, long long value) {
    if (!fmt || fmt[0] != '%') return false;
    int longs = 0;
    while (fmt[1 + longs] == 'l' && longs < 2) ++longs;
    const char kind = fmt[1 + longs];
    if ((kind != 'd' && kind != 'i') || fmt[2 + longs] != '\0') return false;
    // Narrows to the type the format names, as printf would read it: 4294967297 with "%d" gives
    // "1".
    if (longs == 0) value = static_cast<int>(value);
    else if (longs == 1) value = static_cast<long>(value);
    // The longest value, the lowest 64-bit one, takes 20 characters with its sign.
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return false;
    m_s.assign(text, static_cast<size_t>(end - text));
    return true;
}

// A null or failing format leaves this string empty, whereas AppendFormatV then leaves the old
// text alone.
void CString::FormatV(const char* fmt, va_list args) {
    // Format into a fresh string: the arguments may point into this one.
    CString out;
    out.AppendFormatV(fmt, args);
    m_s.swap(out.m_s);
}

void CString::AppendFormatV(const char* fmt, va_list args) {
    if (!fmt) return;
    char small[512];
    va_list copy;
    // The first vsnprintf uses up its argument list, and the second pass for long text needs args
    // untouched.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    // n leaves out the terminator, so 511 characters still fit and 512 take the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        m_s.append(small, static_cast<size_t>(n));
        return;
    }
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    buf.resize(static_cast<size_t>(n));
    m_s += buf;
}

// Finds a byte sequence that occurs in neither the format nor any of the texts, so that each hit
// in the formatted result stands for a NUL.
std::string tvlo_detail::NulMarker(const char* fmt, std::initializer_list<const std::string*> texts) {
    // Control bytes that printf never writes for a number.
    std::string marker = "\x01\x1A@";
    for (unsigned char tail = '@';; ++tail) {
        marker.back() = static_cast<char>(tail);
        bool used = fmt && std::strstr(fmt, marker.c_str());
        for (const std::string* text : texts) used = used || (text && text->find(marker) != std::string::npos);
        if (!used) return marker;
        // Once all last bytes up to 0xFF are taken, the marker grows by one byte; the loop's
        // increment brings tail back to '@'.
        if (tail == 0xFF) marker += '@', tail = '@' - 1;
    }
}

// printf's %s would stop at a NUL, so each one travels as the marker until PutBackNuls restores
// it.
std::string tvlo_detail::WithMarkers(const std::string& s, const std::string& marker) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) c == '\0' ? out += marker : out += c;
    return out;
}

void CString::PutBackNuls(size_t from, const std::string& marker) {
    // Text before from was there before the formatting and is copied unsearched, so bytes in it
    // that happen to equal the marker survive.
    std::string out = m_s.substr(0, from);
    for (size_t at = from; at < m_s.size();) {
        const size_t hit = m_s.find(marker, at);
        const size_t end = hit == std::string::npos ? m_s.size() : hit;
        out.append(m_s, at, end - at);
        if (hit == std::string::npos) break;
        out += '\0';
        at = hit + marker.size();
    }
    m_s.swap(out);
}

void CString::FormatRaw(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormatRaw(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    AppendFormatV(fmt, args);
    va_end(args);
}

// The string itself grows to minLength, filled with NULs, and keeps that length until
// ReleaseBuffer cuts it. The pointer holds only until the string is next changed.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) {
        size_t old = m_s.size();
        m_s.resize(static_cast<size_t>(minLength));
        std::fill(m_s.begin() + static_cast<long>(old), m_s.end(), '\0');
    }
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    // Unlike GetBuffer, this also shortens; a negative length empties the string.
    m_s.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        // Cuts at the first NUL: after GetBuffer(10) and writing "abc" the length becomes 3. A
        // completely filled buffer still ends at the string's own terminator.
        m_s.resize(std::strlen(m_s.c_str()));
    } else if (static_cast<size_t>(newLength) <= m_s.size()) {
        m_s.resize(static_cast<size_t>(newLength));
    }
}
