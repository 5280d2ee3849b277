// Small shapers of template values: alignment, wrapping, joining, grouping,
// country tests, file kinds and image addresses.
#include "core/TemplateTextShapers.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"

namespace {

// The characters of a text, each as its bytes.
std::vector<std::string_view> Characters(const CString& text) {
    std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8SequenceLength(s, i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

CString Join(const std::vector<std::string_view>& chars, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
    return CString(out.c_str());
}

}  // namespace

CString PadLeft(const CString& text, int width) {
    if (width <= 0) return CString();
    auto chars = Characters(text);
    size_t w = static_cast<size_t>(width);
    if (chars.size() >= w) return Join(chars, 0, w);
    return CString(' ', static_cast<int>(w - chars.size())) + text;
}

CString TakeWrappedLine(CString& text, int width) {
    if (width <= 0) return CString();
    size_t w = static_cast<size_t>(width);
    auto chars = Characters(text);
    CString rest = Join(chars, w, chars.size());
    std::vector<std::string_view> line(chars.begin(), chars.begin() + static_cast<long>(std::min(w, chars.size())));
    int c = -1;
    for (size_t i = line.size(); i-- > 0;)
        if (line[i] == std::string_view(" ")) {
            c = static_cast<int>(i);
            break;
        }
    if (c == 0) c = width - 1;
    std::string lineText = Join(line, 0, line.size()).GetString();
    if (c >= 0 && rest.Left(1) != " " && static_cast<size_t>(c) < line.size()) {
        rest = Join(line, static_cast<size_t>(c), line.size()) + rest;
        lineText = Join(line, 0, static_cast<size_t>(c)).GetString();
    }
    text = rest;
    CString out(lineText.c_str());
    out.TrimLeft(' ');
    auto outChars = Characters(out);
    if (outChars.size() >= w) return Join(outChars, 0, w);
    return out + CString(' ', static_cast<int>(w - outChars.size()));
}

CString JoinWithSpaces(const CString& first, const CString& second, const CString& third, const CString& fourth) {
    CString out = first;
    if (!second.IsEmpty()) out += " " + second;
    if (!third.IsEmpty() && third != second) out += " " + third;
    if (!fourth.IsEmpty()) out += " " + fourth;
    return out;
}

CString FormatInGroupsOfFour(const CString& text) {
    auto chars = Characters(text);
    size_t left = chars.size();
    CString groups;
    for (int round = 0; round < 2 && left > 4; ++round) {
        groups = "-" + Join(chars, left - 4, left) + groups;
        left -= 4;
    }
    return Join(chars, 0, left) + groups;
}

bool MatchesCountryList(const CString& country, const CString& list) {
    CString words = list.IsEmpty() ? CString("KINGDOM#UK#BRITAIN#") : list;
    CString upper = country;
    upper.MakeUpper();
    int start = 0;
    while (start < words.GetLength()) {
        int end = words.Find('#', start);
        if (end < 0) end = words.GetLength();
        CString word = words.Mid(start, end - start);
        if (!word.IsEmpty() && upper.Find(word) >= 0) return true;
        start = end + 1;
    }
    return false;
}

int GetFileKindByExtension(const CString& path) {
    int dot = path.ReverseFind('.');
    if (dot < 0) return 0;
    CString extension = path.Mid(dot + 1);
    extension.MakeUpper();
    if (extension.IsEmpty() || extension.FindOneOf("[]") >= 0) return 0;
    CString tag = "[" + extension + "]";
    if (CString("[JPG][JPEG][PNG][GIF]").Find(tag) >= 0) return 1;
    if (CString("[TXT][HTM][HTML]").Find(tag) >= 0) return 2;
    return 0;
}

CString ImagePathToUrl(const CString& path) {
    if (GetFileKindByExtension(path) != 1) return path;
    if (path.GetLength() >= 2 && path[1] == ':') return "file:///" + path;
    // An absolute path here (not a network path "//server"): its characters
    // that end or change an address are escaped.
    if (path.Left(1) == "/" && path.Left(2) != "//") {
        CString url = "file://";
        for (const char* p = path.GetString(); *p; ++p) {
            switch (*p) {
            case ' ': url += "%20"; break;
            case '%': url += "%25"; break;
            case '#': url += "%23"; break;
            case '?': url += "%3F"; break;
            case '"': url += "%22"; break;
            default: url += *p;
            }
        }
        return url;
    }
    return path;
}
