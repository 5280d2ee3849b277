// Files, folders, paths, waiting for programs, windows by title, the user's name.
#include "core/FileHelpers.h"

#include <cstring>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "platform/Time.h"
#include "platform/WindowServer.h"
#include "platform/Utf8.h"
#include "platform/Window.h"

namespace {

const int kNameChars = 15;
HWND g_hFoundWindow = nullptr;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

int LastSeparator(const CString& path) { return std::max(path.ReverseFind('\\'), path.ReverseFind('/')); }

CString CutChars(const CString& text, size_t chars) { return CString(Utf8Left(text.str(), chars)); }

}  // namespace

CString GetProgramFilePath(const char* name) { return GetProgramFolder() + (name ? name : ""); }

bool WaitForFile(const char* path, int tries, int pauseMs) {
    for (int i = 0; i < tries; ++i) {
        if (PathFileExists(path)) return true;
        if (i + 1 < tries) Sleep(static_cast<DWORD>(pauseMs));
    }
    return false;
}

CString ReadFileText(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return CString();
    try {
        ULONGLONG length = file.GetLength();
        std::string data(static_cast<size_t>(length), '\0');
        UINT got = file.Read(data.data(), static_cast<UINT>(length));
        data.resize(got);
        size_t nul = data.find('\0');
        if (nul != std::string::npos) data.resize(nul);
        return CString(DecodeAnsiText(data));
    } catch (CException* e) {
        e->Delete();
        return CString();
    }
}

bool WriteFileText(const char* path, const CString& text) {
    if (!WriteFileAtomically(path, text.GetString(), static_cast<size_t>(text.GetLength()))) {
        g_bErrorFlag = 1;
        return false;
    }
    return true;
}

void CreateFolderPath(const char* path, bool lastPartIsFile) {
    CString p(path);
    for (int i = 1; i < p.GetLength(); ++i)
        if (IsSeparator(p[i])) CreateDirectory(p.Left(i));
    if (!lastPartIsFile) CreateDirectory(p);
}

bool ListFolder(const char* folder, CStringArray& names, bool wantFolders, bool fullPaths, bool folderIsPattern) {
    CString f(folder);
    if (!folderIsPattern) f += SeparatorToAppend(f);
    CFileFind finder;
    bool seen = false;
    CString base;
    if (fullPaths) {
        int sep = LastSeparator(f);
        base = folderIsPattern ? (sep >= 0 ? f.Left(sep) : CString()) : f;
        base += SeparatorToAppend(base);
    }
    BOOL more = finder.FindFile(f + "*");
    while (more) {
        more = finder.FindNextFile();
        bool isFolder = finder.IsDirectory();
        if (isFolder != wantFolders) continue;
        seen = true;
        if (finder.IsDots()) continue;
        names.Add(fullPaths ? base + finder.GetFileName() : finder.GetFileName());
    }
    return seen;
}

CString SeparatorToAppend(const char* path) {
    CString p(path);
    return (!p.IsEmpty() && IsSeparator(p[p.GetLength() - 1])) ? CString() : CString("\\");
}

CString GetFileNameFromPath(const char* path) {
    CString p(path);
    int sep = p.ReverseFind('\\');
    if (sep < 0) sep = p.ReverseFind('/');
    if (sep < 0 || sep == p.GetLength() - 1) return p;
    return p.Mid(sep + 1);
}

CString SplitPath(const char* path, CString& folder, CString& separator) {
    CString p(path);
    const bool slashOnly = p.Find('\\') < 0 && p.Find('/') >= 0;
    separator = CString(slashOnly ? "/" : "\\");
    int sep = LastSeparator(p);
    folder.Empty();
    if (sep < 0 || sep == p.GetLength() - 1) return p;
    folder = p.Left(sep);
    return p.Mid(sep + 1);
}

CString CombinePath(const char* folder, const char* name, bool onlyWhenFolderGiven, const char* separator) {
    CString f(folder), sep(separator);
    CString result = f;
    bool endsWithSep = !f.IsEmpty() && f.Right(sep.GetLength()) == sep;
    if (!endsWithSep && !(onlyWhenFolderGiven && f.IsEmpty())) result += sep;
    return result + name;
}

CString AddTimestampToFileName(const char* path, const char* prefix) {
    CString p(path);
    int sep = LastSeparator(p);
    CString folder = sep >= 0 ? p.Left(sep) : CString();
    CString name = sep >= 0 ? p.Mid(sep + 1) : p;
    int dot = name.ReverseFind('.');
    CString title = dot >= 0 ? name.Left(dot) : name;
    CString ext = dot >= 0 ? name.Mid(dot) : CString();
    SYSTEMTIME st;
    GetLocalTime(&st);
    CString stamp;
    stamp.Format("%04d%02d%02d%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    CString target = (folder.IsEmpty() ? CString() : folder + "\\") + prefix + title + stamp + ext;
    if (!MoveFile(p, target)) return CString();
    return target;
}

void RefreshParentWindows(HWND window) {
    HWND w = window;
    for (int i = 0; i < 20 && w; ++i) {
        UpdateWindow(w);
        w = GetParent(w);
    }
}

DWORD WaitForProcess(HWND window, HANDLE process, int seconds) {
    Sleep(250);
    DWORD code = 0;
    if (!GetExitCodeProcess(process, &code)) return 0;
    if (code != STILL_ACTIVE) return code;
    for (int i = 0; i < seconds * 2; ++i) {
        RefreshParentWindows(window);
        Sleep(500);
        if (!GetExitCodeProcess(process, &code)) return 0;
        if (code != STILL_ACTIVE) break;
    }
    return code;
}

static bool MatchTitleText(CString title, const char* pattern) {
    if (title.IsEmpty()) return false;
    CString pat(pattern);
    int hash = pat.Find('#');
    if (hash >= 0) {
        CString first = pat.Left(hash), second = pat.Mid(hash + 1);
        if (title.Find(first) < 0) return false;
        return second.IsEmpty() || title.Find(second) >= 0;
    }
    int cut = pat.Find("\xC2\xAC");
    if (cut >= 0) {
        pat = pat.Left(cut);
        size_t chars = Utf8CharCount(pat.str());
        if (Utf8CharCount(title.str()) >= chars) title = CutChars(title, chars);
        return title.Find(pat) >= 0;
    }
    return title.Find(pat) >= 0;
}

bool MatchWindowTitle(HWND window, const char* pattern) {
    char buf[256] = {};
    if (GetWindowText(window, buf, 256) <= 0) return false;
    return MatchTitleText(buf, pattern);
}

HWND FindWindowByTitle(const char* parentTitle, const char* title) {
    g_hFoundWindow = nullptr;
    for (HWND w : GetTopLevelWindows())
        if (MatchWindowTitle(w, title)) return g_hFoundWindow = w;
    for (HWND parent : GetTopLevelWindows()) {
        if (!MatchWindowTitle(parent, parentTitle)) continue;
        for (HWND child : GetChildWindows(parent))
            if (MatchWindowTitle(child, title)) return g_hFoundWindow = child;
        break;
    }
    // The other programs' top-level windows, by the titles they publish.
    if (!parentTitle || !*parentTitle)
        for (const ForeignWindowTitle& other : GetOtherProcessWindowTitles())
            if (MatchTitleText(CutChars(other.title, 255), title)) return g_hFoundWindow = other.window;
    return nullptr;
}

CString GetUserAndComputerName(bool asUser) {
    CString name = asUser ? CString() : CutChars(GetComputerName(true), kNameChars);
    CString vn = GetEnvironmentVariable("VNNAME");
    if (!vn.IsEmpty()) name = vn;
    if (asUser && name.IsEmpty()) name = GetEnvironmentVariable("USERNAME");
    return CutChars(name, kNameChars);
}

bool CopyTextToClipboard(const CString& text) { return SetClipboardText(text); }

bool AppendTextToFile(const char* path, const CString& text, int count, const char* separator) {
    try {
        g_nErrorCode = 112603;
        CFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyNone,
                       &error)) {
            CString line;
            line.Format("%s - (Cause = %ld : OSError = %ld), %s", path, (long)error.m_cause, (long)error.m_lOsError,
                        std::strerror(static_cast<int>(error.m_lOsError)));
            theLog.WriteToFile(line, true);
            return false;
        }
        file.SeekToEnd();
        CString all;
        const CString sep(separator ? separator : "");
        for (int i = 0; i < std::max(count, 1); ++i) {
            if (i && !sep.IsEmpty()) all += sep;
            all += text;
        }
        file.Write(all.GetString(), static_cast<UINT>(all.GetLength()));
        file.Close();
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
