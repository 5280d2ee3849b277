// Win32-shaped INI (profile) file functions. Sections and keys match without
// case; values lose their blanks and one pair of enclosing quotes. Writes take
// the file's lock, re-read the file and replace it through a temporary file,
// so writers in several programs never lose each other's keys.
#include "platform/Profile.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

namespace {
std::string Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// Folds both names, so section and key names match without regard to case.
bool SameName(std::string_view a, std::string_view b) { return Utf8FoldCase(a) == Utf8FoldCase(b); }

// Accepts CR LF, LF and CR alone as line ends, even mixed. Empty lines are kept, so a rewrite
// preserves them, but a line end at the very end of the text adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string::npos) {
            lines.push_back(text.substr(i));
            break;
        }
        lines.push_back(text.substr(i, end - i));
        i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

// Section name of a header line, or false.
bool HeaderName(const std::string& line, std::string& name) {
    std::string t = Trimmed(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    // Blanks inside the brackets are dropped and text after them is ignored: "[ Main ] x" gives
    // "Main".
    name = Trimmed(std::string_view(t).substr(1, close - 1));
    return true;
}

// Splits at the first "=", so "a=b=c" gives key "a" and value "b=c". A line such as ";a=1" gives
// the key ";a", which does not match "a".
bool SplitKeyLine(const std::string& line, std::string& key, std::string& value) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = Trimmed(std::string_view(line).substr(0, eq));
    value = Trimmed(std::string_view(line).substr(eq + 1));
    return true;
}

// Index of the header line of a section, or -1.
int FindSection(const std::vector<std::string>& lines, const char* section) {
    std::string name;
    // The first header of that name wins; a later section of the same name is not looked at.
    for (size_t i = 0; i < lines.size(); ++i)
        if (HeaderName(lines[i], name) && SameName(name, section)) return static_cast<int>(i);
    return -1;
}

// One past the last line of the section whose header is at index h.
size_t SectionEnd(const std::vector<std::string>& lines, size_t h) {
    std::string name;
    size_t i = h + 1;
    while (i < lines.size() && !HeaderName(lines[i], name)) ++i;
    return i;
}

// Reads the file anew on each call and returns the first matching key of the section. The value is
// left untouched when the result is false, so callers can fall back to their default.
bool LookupValue(const char* file, const char* section, const char* key, std::string& value) {
    std::vector<std::string> lines = SplitLines(ReadProfileFileText(file).str());
    int h = FindSection(lines, section);
    if (h < 0) return false;
    size_t end = SectionEnd(lines, static_cast<size_t>(h));
    std::string k, v;
    for (size_t i = static_cast<size_t>(h) + 1; i < end; ++i) {
        if (SplitKeyLine(lines[i], k, v) && SameName(k, key)) {
            // The two quotes must be of the same kind, and the length test keeps a value of one
            // lone quote character from counting as a pair.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            value = v;
            return true;
        }
    }
    return false;
}

DWORD CopyOut(const std::string& text, char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    // Size is at least 1 here, so size - 1 cannot wrap round. "abcdef" in a buffer of 4 gives
    // "abc" and returns 3.
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Writes the Win32 list form: each item ended by a NUL and one more NUL after the last. The result
// does not count that final NUL.
DWORD CopyList(const CStringArray& items, char* buffer, DWORD size) {
    if (!buffer || size < 2) return 0;
    DWORD used = 0;
    for (const CString& item : items) {
        DWORD len = static_cast<DWORD>(item.GetLength());
        // The 2 leaves room for the item's own NUL and the final one. With a size of 8, "ab" and
        // "cde" just fit: 3 + 3 + 2 is 8, and 7 is returned. An item that does not fit is left out
        // whole, together with those after it.
        if (used + len + 2 > size) break;
        std::memcpy(buffer + used, item.GetString(), len);
        used += len;
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    // An empty list also ends in two NULs, which is why a size below 2 is refused.
    if (used == 0) buffer[1] = '\0';
    return used;
}

// The file's path with its folder taken without links, "." and "..", so that every spelling of one
// file gives one name (the file itself may not exist yet).
std::string CanonicalPath(const char* file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(ToNativePath(file).str()), ec).lexically_normal();
    fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
    return ec ? path.string() : (folder / path.filename()).string();
}

// A hash gives a name of fixed length without separators, however long the path is. Programs
// sharing a file must hash alike to meet at the same mutex, and std::hash may differ between
// standard libraries.
CString LockName(const std::string& canonical) {
    CString name;
    name.Format("TVLOINI%016zx", std::hash<std::string>()(canonical));
    return name;
}

// An fcntl lock (open-file-description lock) on the INI file itself, which also
// holds between computers sharing the folder. Writers replace the file by
// rename: a lock taken on a file that is no longer the one of that name is
// given up and taken again on the new one.
int LockFileItself(const std::string& path, ULONGLONG deadline) {
    for (;;) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, static_cast<mode_t>(GetNewFileMode(path.c_str())));
        if (fd < 0) return -1;
        // Zeroing sets l_len to 0, which covers the file to its end however far it grows, and
        // l_pid to 0, which open-file-description locks require.
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // The lock belongs to this open file and not to the process. ReadProfileFileText can
        // therefore open and close the same file during a write without dropping it, as a classic
        // fcntl lock would be.
        while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            if ((errno != EAGAIN && errno != EACCES && errno != EINTR) || GetTickCount64() >= deadline) {
                ::close(fd);
                return -1;
            }
            Sleep(10);
        }
        struct stat held, named;
        // Device and inode differ when another writer replaced the file between the open and the
        // lock. Keeping the lock on the old file would shut nobody out.
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return fd;
        ::close(fd);
        if (GetTickCount64() >= deadline) return -1;
    }
}
}  // namespace

CString ReadProfileFileText(const char* file) {
    CFile f;
    if (!file || !f.Open(file, CFile::modeRead | CFile::shareDenyNone)) return CString();
    std::string data;
    char buf[65536];
    try {
        UINT n;
        while ((n = f.Read(buf, sizeof buf)) > 0) data.append(buf, n);
    } catch (CException* e) {
        e->Delete();
    }
    // With the byte order mark left in place, a header on the first line would not begin with "["
    // and its section would not be found.
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
    return CString(DecodeAnsiText(data));
}

// Takes the mutex first and the file lock second; callers must ask IsLocked, since either may time
// out. One thread must not nest two locks on one file: the mutex would let it in again, but the
// second file lock would wait for the first until the deadline and fail.
CProfileFileLock::CProfileFileLock(const char* file, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    const std::string path = CanonicalPath(file);
    // The named mutex orders the programs of this computer; the lock on the file itself those of others.
    m_hMutex = CreateMutex(nullptr, FALSE, LockName(path));
    if (!m_hMutex || WaitForSingleObject(m_hMutex, timeoutMs) != WAIT_OBJECT_0) return;
    // The deadline was fixed before the wait for the mutex, so both waits together share
    // timeoutMs.
    m_fd = LockFileItself(path, deadline);
    if (m_fd < 0) {
        ReleaseMutex(m_hMutex);
        return;
    }
    m_bLocked = true;
}

CProfileFileLock::~CProfileFileLock() {
    // Released in the reverse order of taking, so the next program let in by the mutex finds the
    // file lock already free.
    if (m_fd >= 0) ::close(m_fd);
    if (m_bLocked) ReleaseMutex(m_hMutex);
    if (m_hMutex) CloseHandle(m_hMutex);
}

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                              const char* file) {
    // A null section asks for the list of section names in place of a value.
    if (!section) {
        CStringArray names;
        ReadProfileSectionNames(file, names);
        return CopyList(names, buffer, size);
    }
    std::string value;
    if (key && LookupValue(file, section, key, value)) return CopyOut(value, buffer, size);
    // Also reached with a null key. The default loses its outer blanks like a value read from the
    // file.
    return CopyOut(Trimmed(defaultValue ? defaultValue : ""), buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
    std::string value;
    if (!section || !key || !LookupValue(file, section, key, value)) return static_cast<UINT>(defaultValue);
    // Reads the leading digits only: "12px" gives 12. A key that exists without a number gives 0
    // and not the default, and "-1" comes back as the unsigned value 4294967295.
    return static_cast<UINT>(std::strtol(value.c_str(), nullptr, 10));  // decimal, as the cached reads
}

// A null key removes the whole section, a null value removes the key, and otherwise the key is
// set. The lock is held from before the read until the file is replaced, so no other writer's
// change can fall in between.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (!section || !file) return FALSE;
    CProfileFileLock lock(file);
    if (!lock.IsLocked()) return FALSE;
    std::vector<std::string> lines = SplitLines(ReadProfileFileText(file).str());
    int h = FindSection(lines, section);
    if (!key) {
        if (h >= 0)
            lines.erase(lines.begin() + h,
                        lines.begin() + static_cast<long>(SectionEnd(lines, static_cast<size_t>(h))));
    } else if (h < 0) {
        // There is nothing to remove, so the file is not rewritten.
        if (!value) return TRUE;
        lines.push_back(std::string("[") + section + "]");
        lines.push_back(std::string(key) + "=" + value);
    } else {
        size_t end = SectionEnd(lines, static_cast<size_t>(h));
        std::string k, v;
        // The value end stands for "not found", and last is the last line of the section that is
        // not blank, at first the header itself.
        size_t found = end, last = static_cast<size_t>(h);
        for (size_t i = static_cast<size_t>(h) + 1; i < end; ++i) {
            if (!Trimmed(lines[i]).empty()) last = i;
            // Only the first match counts, the same line that LookupValue reads.
            if (found == end && SplitKeyLine(lines[i], k, v) && SameName(k, key)) found = i;
        }
        if (found != end) {
            if (value) lines[found] = std::string(key) + "=" + value;
            else lines.erase(lines.begin() + static_cast<long>(found));
        } else if (value) {
            // A new key goes after the last filled line, which keeps the blank lines before the
            // next section. With "[A]", "x=1", "" and "[B]", last is 1 and the key is inserted at
            // index 2.
            lines.insert(lines.begin() + static_cast<long>(last) + 1, std::string(key) + "=" + value);
        }
    }
    std::string text;
    // Every line is written with CR LF, whatever line end it had before.
    for (const std::string& line : lines) text += line + "\r\n";
    return WriteFileAtomically(file, text.data(), text.size()) ? TRUE : FALSE;
}

void ReadProfileSectionNames(const char* file, CStringArray& names) {
    names.RemoveAll();
    std::string name;
    // A name that heads several sections is listed once for each header.
    for (const std::string& line : SplitLines(ReadProfileFileText(file).str()))
        if (HeaderName(line, name)) names.Add(CString(name));
}

// Gives the lines of the section as they stand, without outer blanks and without empty lines.
// Quotes around values stay, unlike in GetPrivateProfileString, and lines without "=" are
// included.
void ReadProfileSection(const char* file, const char* section, CStringArray& lines) {
    lines.RemoveAll();
    std::vector<std::string> all = SplitLines(ReadProfileFileText(file).str());
    int h = FindSection(all, section ? section : "");
    if (h < 0) return;
    size_t end = SectionEnd(all, static_cast<size_t>(h));
    for (size_t i = static_cast<size_t>(h) + 1; i < end; ++i) {
        std::string t = Trimmed(all[i]);
        if (!t.empty()) lines.Add(CString(t));
    }
}

DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* file) {
    CStringArray names;
    ReadProfileSectionNames(file, names);
    return CopyList(names, buffer, size);
}

DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* file) {
    CStringArray lines;
    ReadProfileSection(file, section, lines);
    return CopyList(lines, buffer, size);
}
