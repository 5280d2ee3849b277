// InlineStyleSheets: linked style sheets of the program folder put into the page.
#include "core/InlineStyleSheets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/FileHelpers.h"

namespace {

const char kLinkStart[] = "<link href=\"";
constexpr int kLinkStartLength = 12;

// The file of a link's name when it lies inside the program folder; empty otherwise.
CString ProgramFolderFile(CString name) {
    name.Replace('\\', '/');
    if (name.IsEmpty() || name[0] == '/' || name.Find(':') >= 0) return CString();
    for (int start = 0; start <= name.GetLength();) {
        int end = name.Find('/', start);
        if (end < 0) end = name.GetLength();
        if (name.Mid(start, end - start) == "..") return CString();
        start = end + 1;
    }
    // A link (or a folder link) that leads out of the folder does not count either.
    namespace fs = std::filesystem;
    std::error_code ec;
    CString folderText = GetProgramFilePath("");
    folderText.TrimRight('/');
    fs::path folder = fs::weakly_canonical(fs::path(folderText.GetString()), ec);
    if (ec) return CString();
    fs::path file = fs::weakly_canonical(folder / name.GetString(), ec);
    if (ec) return CString();
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (f != folder.end()) return CString();
    return CString(file.string().c_str());
}

}  // namespace

void InlineStyleSheets(CString& html) {
    int start = html.Find(kLinkStart);
    while (start >= 0) {
        int quote = html.Find('"', start + kLinkStartLength);
        if (quote < 0) return;
        int next = quote;
        // The element ends with its ">"; without one it is not a link to replace.
        int close = html.Find('>', quote);
        if (close >= 0) {
            CString element = html.Mid(start, close + 1 - start);
            CString name = html.Mid(start + kLinkStartLength, quote - start - kLinkStartLength);
            CString path = ProgramFolderFile(name);
            CString sheet = path.IsEmpty() ? CString() : ReadFileText(path);
            if (!sheet.IsEmpty()) {
                CString style = "<style type=\"text/css\">\r\n" + sheet + "\r\n</style>";
                html.Replace(element, style);
                next = start + style.GetLength();
            }
        }
        start = html.Find(kLinkStart, next);
    }
}
