// CString: the 8-bit string class of the code base (UTF-8 text, see Utf8.h).
#pragma once

#include <compare>
#include <cstdarg>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Types.h"

class CString;

namespace tvlo_detail {
// Arguments of CString::Format: CString and std::string pass as their text.
inline const char* FormatArg(const std::string& s) { return s.c_str(); }
const char* FormatArg(const CString& s);
template <typename T>
inline std::enable_if_t<!std::is_class_v<std::decay_t<T>>, T> FormatArg(T v) {
    return v;
}
// Text arguments that hold a NUL pass through printf with each NUL as a marker
// that neither the format nor any argument holds, put back afterwards.
inline const std::string* TextArg(const std::string& s) { return &s; }
const std::string* TextArg(const CString& s);
template <typename T>
inline std::enable_if_t<!std::is_class_v<std::decay_t<T>>, const std::string*> TextArg(const T&) {
    return nullptr;
}
inline bool HoldsNul(const std::string* s) { return s && s->find('\0') != std::string::npos; }
std::string NulMarker(const char* fmt, std::initializer_list<const std::string*> texts);
std::string WithMarkers(const std::string& s, const std::string& marker);
template <typename T>
inline auto Marked(const T& v, const std::string& marker) {
    if constexpr (std::is_class_v<std::decay_t<T>>) return WithMarkers(*TextArg(v), marker);
    else return v;
}
}  // namespace tvlo_detail

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, int n) : m_s(s ? std::string(s, n < 0 ? 0 : static_cast<size_t>(n)) : std::string()) {}
    CString(const unsigned char* s) : CString(reinterpret_cast<const char*>(s)) {}
    CString(const std::string& s) : m_s(s) {}
    CString(std::string&& s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    explicit CString(char ch, int repeat = 1) : m_s(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}

    // Size and access.
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[static_cast<size_t>(i)] : '\0'; }
    void SetAt(int i, char ch) {
        if (i >= 0 && i < GetLength()) m_s[static_cast<size_t>(i)] = ch;
    }
    char operator[](int i) const { return GetAt(i); }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }

    // Assignment and concatenation.
    CString& operator=(const char* s) {
        m_s = s ? s : "";
        return *this;
    }
    CString& operator=(const std::string& s) {
        m_s = s;
        return *this;
    }
    CString& operator=(char ch) {
        m_s.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& s) {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(const char* s) {
        if (s) m_s += s;
        return *this;
    }
    CString& operator+=(const std::string& s) {
        m_s += s;
        return *this;
    }
    CString& operator+=(char ch) {
        m_s += ch;
        return *this;
    }
    void Append(const char* s) {
        if (s) m_s += s;
    }
    void Append(const char* s, int n) {
        if (s && n > 0) m_s.append(s, static_cast<size_t>(n));
    }
    void AppendChar(char ch) { m_s += ch; }
    void Preallocate(int n) {
        if (n > 0) m_s.reserve(static_cast<size_t>(n));
    }

    // Comparison: Compare is byte-wise, CompareNoCase folds ASCII and Latin-1 letters.
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    int Collate(const char* s) const { return Compare(s); }
    int CollateNoCase(const char* s) const { return CompareNoCase(s); }

    // Extraction: positions and counts are in bytes.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* chars) const;
    CString SpanExcluding(const char* chars) const;
    CString Tokenize(const char* tokens, int& start) const;

    // Changes.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* chars);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* chars);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* chars);

    // Search; -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* s, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    // printf formatting ("." as decimal point once the numeric locale rule is applied).
    // A NUL in a text argument is kept, not taken as the end of the text.
    template <typename... Args>
    void Format(const char* fmt, const Args&... args) {
        if constexpr (sizeof...(Args) == 1 && (std::is_integral_v<Args> && ...)) {
            if (FormatWhole(fmt, static_cast<long long>(args)...)) return;
        }
        if ((false || ... || tvlo_detail::HoldsNul(tvlo_detail::TextArg(args)))) {
            CString out;
            out.AppendFormatKeepingNuls(fmt, args...);
            m_s.swap(out.m_s);
            return;
        }
        FormatRaw(fmt, tvlo_detail::FormatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(const char* fmt, const Args&... args) {
        if ((false || ... || tvlo_detail::HoldsNul(tvlo_detail::TextArg(args)))) {
            AppendFormatKeepingNuls(fmt, args...);
            return;
        }
        AppendFormatRaw(fmt, tvlo_detail::FormatArg(args)...);
    }
    void FormatV(const char* fmt, va_list args);
    // "%d", "%i", "%ld", "%li", "%lld" or "%lli" of one whole number without printf,
    // the value cut to the type the format names; false (nothing done) for any other format.
    bool FormatWhole(const char* fmt, long long value);
    void AppendFormatV(const char* fmt, va_list args);

    // Direct buffer access.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    template <typename... Args>
    void AppendFormatKeepingNuls(const char* fmt, const Args&... args) {
        const std::string marker = tvlo_detail::NulMarker(fmt, {tvlo_detail::TextArg(args)...});
        const size_t from = m_s.size();
        AppendFormatRaw(fmt, tvlo_detail::FormatArg(tvlo_detail::Marked(args, marker))...);
        PutBackNuls(from, marker);
    }
    void PutBackNuls(size_t from, const std::string& marker);
    void FormatRaw(const char* fmt, ...);
    void AppendFormatRaw(const char* fmt, ...);

    std::string m_s;
};

inline const char* tvlo_detail::FormatArg(const CString& s) { return s.GetString(); }
inline const std::string* tvlo_detail::TextArg(const CString& s) { return &s.str(); }

inline CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const CString& a, const std::string& b) {
    CString r(a);
    r += b;
    return r;
}

inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
// By text, so pairs, tuples and vectors holding a CString do not compare the converted pointers.
inline std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.str() <=> b.str(); }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return b < a; }
inline bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return !(b < a); }
inline bool operator>=(const CString& a, const CString& b) { return !(a < b); }

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
