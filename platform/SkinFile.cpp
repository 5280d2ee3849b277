// Style files: several named Qt style sheets in one text file, the stand-in for a skin file with its formats.
#include "platform/SkinFile.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/File.h"

namespace {
// The name of a marker line "/* [NAME] */", else empty.
std::string MarkerName(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    const size_t last = line.find_last_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const std::string s = line.substr(first, last - first + 1);
    if (s.size() < 6 || s.compare(0, 2, "/*") != 0 || s.compare(s.size() - 2, 2, "*/") != 0) return std::string();
    std::string inner = s.substr(2, s.size() - 4);
    const size_t a = inner.find_first_not_of(" \t");
    const size_t b = inner.find_last_not_of(" \t");
    if (a == std::string::npos) return std::string();
    inner = inner.substr(a, b - a + 1);
    if (inner.size() < 3 || inner.front() != '[' || inner.back() != ']') return std::string();
    std::string name = inner.substr(1, inner.size() - 2);
    if (name.find_first_of("[]") != std::string::npos) return std::string();
    return name;
}

CString FormatKey(const char* name) {
    CString key(name);
    key.Replace('_', '.');
    key.MakeUpper();
    return key;
}
}  // namespace

bool ReadSkinFile(const char* path, std::vector<SkinSheet>& sheets) {
    sheets.clear();
    std::ifstream in(ToNativePath(path).str(), std::ios::binary);
    if (!in) return false;
    std::string before, line;
    bool named = false;
    while (std::getline(in, line)) {
        const std::string name = MarkerName(line);
        if (!name.empty()) {
            sheets.push_back({CString(name), CString()});
            named = true;
            continue;
        }
        line += "\n";
        if (named) sheets.back().Text += line.c_str();
        else before += line;
    }
    if (in.bad()) return false;
    if (!named) sheets.push_back({CString(), CString(before)});
    return true;
}

const SkinSheet* FindSkinSheet(const std::vector<SkinSheet>& sheets, const char* format) {
    if (sheets.empty()) return nullptr;
    if (!format || !*format || (sheets.size() == 1 && sheets.front().Name.IsEmpty())) return &sheets.front();
    const CString wanted = FormatKey(format);
    for (const SkinSheet& sheet : sheets)
        if (!sheet.Name.IsEmpty() && FormatKey(sheet.Name) == wanted) return &sheet;
    return nullptr;
}
