// Files and folders. Every function accepts "\" and "/" as separators and works
// with "/" underneath.
#include "platform/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf8.h"

namespace {
thread_local DWORD t_lastError = 0;
}  // namespace

DWORD Win32ErrorFromErrno(int err) {
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    default: return ERROR_CANTWRITE;
    }
}

namespace {

BOOL Fail() {
    t_lastError = Win32ErrorFromErrno(errno);
    return FALSE;
}

bool CopyFileData(const char* from, const char* to) {
    int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        errno = EISDIR;
        return false;
    }
    // Through a temporary file of ours, which the next writer removes should we die.
    CAtomicFile out;
    if (!out.Open(to)) {
        int e = errno;
        ::close(in);
        errno = e;
        return false;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = st.st_mode & 0777 & ~mask;
    if (GetNewFileMode(to) == 0600) mode &= 0700;  // owner-only in the program folder
    ::chmod(out.GetTempFilePath(), mode);
    std::string buf(1 << 16, '\0');
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!out.Write(buf.data(), static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    int e = errno;
    ::close(in);
    if (ok && !out.Commit(false)) ok = false;
    if (!ok) {
        e = errno ? errno : e;
        out.Abort();
        errno = e;
    }
    return ok;
}

// Whether a path lies inside the program folder (both taken without links).
bool IsInProgramFolder(const char* path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    CString folder = GetProgramFolderPath();
    if (folder.IsEmpty()) return false;
    fs::path home = fs::weakly_canonical(fs::path(folder.GetString()), ec);
    if (ec) return false;
    fs::path target = fs::weakly_canonical(fs::absolute(fs::path(ToNativePath(path).GetString()), ec), ec);
    if (ec) return false;
    std::string h = home.string(), t = target.string();
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return t == h || (t.size() > h.size() && t.compare(0, h.size(), h) == 0 && t[h.size()] == '/');
}

}  // namespace

CString ToNativePath(const char* path) {
    CString p(path);
    p.Replace('\\', '/');
    return p;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

// ---- CFile ----

CFile::CFile(const char* path, UINT flags) {
    CFileException e;
    if (!Open(path, flags, &e)) throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
    if (m_fd >= 0) ::close(m_fd);
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
    if (m_fd >= 0) Close();
    m_strFilePath = ToNativePath(path);
    int oflags = O_CLOEXEC;
    switch (flags & 3) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
    }
    if (flags & modeAppend) oflags |= O_APPEND;
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
    }
    // A file kept as it is opens without working out the mode of a new one.
    m_fd = (flags & modeCreate) && (flags & modeNoTruncate) ? ::open(m_strFilePath, oflags & ~O_CREAT) : -1;
    if (m_fd < 0) m_fd = ::open(m_strFilePath, oflags, (flags & modeCreate) ? GetNewFileMode(m_strFilePath) : 0);
    if (m_fd < 0) {
        if (error) {
            error->m_cause = CFileException::CauseFromErrno(errno);
            error->m_lOsError = errno;
            error->m_strFileName = m_strFilePath;
        }
        t_lastError = Win32ErrorFromErrno(errno);
        return FALSE;
    }
    struct stat st;
    if (fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        if (error) {
            error->m_cause = CFileException::accessDenied;
            error->m_lOsError = EISDIR;
            error->m_strFileName = m_strFilePath;
        }
        return FALSE;
    }
    return TRUE;
}

void CFile::Close() {
    if (m_fd >= 0) {
        int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) ThrowErrno(errno);
    }
}

void CFile::Abort() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void CFile::ThrowErrno(int err) const {
    AfxThrowFileException(CFileException::CauseFromErrno(err), err, m_strFilePath);
}

UINT CFile::Read(void* buffer, UINT count) {
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, -1, m_strFilePath);
    char* p = static_cast<char*>(buffer);
    UINT total = 0;
    while (total < count) {
        ssize_t n = ::read(m_fd, p + total, count - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowErrno(errno);
        if (n == 0) break;
        total += static_cast<UINT>(n);
    }
    return total;
}

void CFile::Write(const void* buffer, UINT count) {
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, -1, m_strFilePath);
    const char* p = static_cast<const char*>(buffer);
    while (count > 0) {
        ssize_t n = ::write(m_fd, p, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ThrowErrno(n < 0 ? errno : ENOSPC);
        p += n;
        count -= static_cast<UINT>(n);
    }
}

void CFile::Flush() {
    if (m_fd >= 0) ::fdatasync(m_fd);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, -1, m_strFilePath);
    int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
    off_t r = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (r < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFilePath);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetPosition() const {
    off_t r = m_fd >= 0 ? ::lseek(m_fd, 0, SEEK_CUR) : -1;
    return r < 0 ? 0 : static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0) return 0;
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
    if (m_fd < 0 || ::ftruncate(m_fd, static_cast<off_t>(length)) != 0) ThrowErrno(errno);
}

CString CFile::GetFileName() const {
    int slash = m_strFilePath.ReverseFind('/');
    return slash < 0 ? m_strFilePath : m_strFilePath.Mid(slash + 1);
}

BOOL CFile::GetStatus(CFileStatus& status) const { return GetStatus(m_strFilePath, status); }

BOOL CFile::GetStatus(const char* path, CFileStatus& status) {
    CString p = ToNativePath(path);
    struct stat st;
    if (::stat(p, &st) != 0) return FALSE;
    status.m_ctime = CTime(st.st_ctime);
    status.m_mtime = CTime(st.st_mtime);
    status.m_atime = CTime(st.st_atime);
    status.m_size = static_cast<ULONGLONG>(st.st_size);
    status.m_attribute = S_ISDIR(st.st_mode) ? directory : normal;
    if (access(p, W_OK) != 0) status.m_attribute |= readOnly;
    char* full = realpath(p, nullptr);
    std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", full ? full : p.GetString());
    std::free(full);
    return TRUE;
}

void CFile::Remove(const char* path) {
    CString p = ToNativePath(path);
    if (::unlink(p) != 0) AfxThrowFileException(CFileException::CauseFromErrno(errno), errno, p);
}

void CFile::Rename(const char* oldPath, const char* newPath) {
    CString from = ToNativePath(oldPath);
    CString to = ToNativePath(newPath);
    struct stat st;
    if (::stat(to, &st) == 0) AfxThrowFileException(CFileException::accessDenied, EEXIST, to);
    if (::rename(from, to) != 0) AfxThrowFileException(CFileException::CauseFromErrno(errno), errno, from);
}

// ---- CStdioFile ----

CStdioFile::CStdioFile(const char* path, UINT flags) {
    CFileException e;
    if (!Open(path, flags, &e)) throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() {
    try {
        FlushWrite();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CStdioFile::Open(const char* path, UINT flags, CFileException* error) {
    m_bText = !(flags & typeBinary);
    m_readBuf.clear();
    m_readPos = 0;
    m_writeBuf.clear();
    return CFile::Open(path, flags, error);
}

void CStdioFile::Close() {
    FlushWrite();
    CFile::Close();
}

void CStdioFile::FlushWrite() {
    if (!m_writeBuf.empty() && m_fd >= 0) {
        std::string data;
        data.swap(m_writeBuf);
        CFile::Write(data.data(), static_cast<UINT>(data.size()));
    }
}

void CStdioFile::Flush() {
    FlushWrite();
    CFile::Flush();
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
    FlushWrite();
    // The file descriptor is ahead of the reader by the unread buffered bytes.
    if (from == current) offset -= static_cast<LONGLONG>(m_readBuf.size() - m_readPos);
    m_readBuf.clear();
    m_readPos = 0;
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const {
    ULONGLONG pos = CFile::GetPosition();
    return pos - (m_readBuf.size() - m_readPos) + m_writeBuf.size();
}

bool CStdioFile::FillBuffer() {
    if (m_readPos > 0) {
        m_readBuf.erase(0, m_readPos);
        m_readPos = 0;
    }
    size_t old = m_readBuf.size();
    m_readBuf.resize(old + 65536);
    UINT n = CFile::Read(m_readBuf.data() + old, 65536);
    m_readBuf.resize(old + n);
    return n > 0;
}

UINT CStdioFile::Read(void* buffer, UINT count) {
    FlushWrite();
    char* out = static_cast<char*>(buffer);
    UINT total = 0;
    while (total < count) {
        if (m_readPos >= m_readBuf.size() && !FillBuffer()) break;
        size_t take = std::min<size_t>(count - total, m_readBuf.size() - m_readPos);
        std::memcpy(out + total, m_readBuf.data() + m_readPos, take);
        m_readPos += take;
        total += static_cast<UINT>(take);
    }
    return total;
}

BOOL CStdioFile::ReadString(CString& line) {
    FlushWrite();
    line.Empty();
    for (;;) {
        size_t nl = m_readBuf.find('\n', m_readPos);
        if (nl != std::string::npos) {
            std::string& s = line.str();
            s.assign(m_readBuf, m_readPos, nl - m_readPos);
            m_readPos = nl + 1;
            if (m_bText && !s.empty() && s.back() == '\r') s.pop_back();
            return TRUE;
        }
        if (!FillBuffer()) break;
    }
    if (m_readPos >= m_readBuf.size()) return FALSE;
    line.str().assign(m_readBuf, m_readPos, std::string::npos);
    m_readPos = m_readBuf.size();
    if (m_bText && !line.IsEmpty() && line[line.GetLength() - 1] == '\r') line.str().pop_back();
    return TRUE;
}

void CStdioFile::Write(const void* buffer, UINT count) {
    const char* p = static_cast<const char*>(buffer);
    if (!m_bText) {
        m_writeBuf.append(p, count);
    } else {
        for (UINT i = 0; i < count; ++i) {
            if (p[i] == '\n') m_writeBuf += '\r';
            m_writeBuf += p[i];
        }
    }
    if (m_writeBuf.size() >= 65536) FlushWrite();
}

void CStdioFile::WriteString(const char* text) {
    if (text) Write(text, static_cast<UINT>(std::strlen(text)));
}

// ---- CFileFind ----

bool MatchFileNamePattern(const char* pattern, const char* name) {
    // Iterative wildcard match over characters, folding case.
    std::string p = Utf8FoldCase(pattern ? pattern : "");
    std::string n = Utf8FoldCase(name ? name : "");
    if (p == "*.*") return true;
    size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            if (p[pi] == '?') {
                ni += Utf8SequenceLength(n, ni);
            } else {
                ++ni;
            }
            ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            mark += Utf8SequenceLength(n, mark);
            ni = mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

BOOL CFileFind::FindFile(const char* pattern, DWORD) {
    Close();
    CString p = ToNativePath(pattern && *pattern ? pattern : "*.*");
    int slash = p.ReverseFind('/');
    CString folder = slash < 0 ? CString(".") : (slash == 0 ? CString("/") : p.Left(slash));
    CString namePattern = slash < 0 ? p : p.Mid(slash + 1);
    m_root = folder;
    bool wild = namePattern.FindOneOf("*?") >= 0;
    if (!wild) {
        struct stat st;
        CString full = slash < 0 ? namePattern : p;
        if (::stat(full, &st) == 0) {
            m_names.Add(namePattern);
            return TRUE;
        }
        // Not under this spelling: the folder is searched without case below.
    }
    DIR* dir = ::opendir(folder);
    if (!dir) return FALSE;
    while (struct dirent* e = ::readdir(dir)) {
        if (MatchFileNamePattern(namePattern, e->d_name) ||
            ((!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) && namePattern == "*"))
            m_names.Add(CString(e->d_name));
    }
    ::closedir(dir);
    // Keep "." and ".." first, as Windows does.
    std::stable_sort(m_names.begin(), m_names.end(), [](const CString& a, const CString& b) {
        auto rank = [](const CString& s) { return s == "." ? 0 : s == ".." ? 1 : 2; };
        return rank(a) < rank(b);
    });
    return m_names.GetSize() > 0;
}

BOOL CFileFind::FindNextFile() {
    if (m_next >= m_names.GetSize()) return FALSE;
    m_current = m_next++;
    return m_next < m_names.GetSize();
}

void CFileFind::Close() {
    m_names.RemoveAll();
    m_next = 0;
    m_current = -1;
    m_root.Empty();
}

CString CFileFind::GetFileName() const { return m_current >= 0 ? m_names[m_current] : CString(); }

CString CFileFind::GetFilePath() const {
    if (m_current < 0) return CString();
    if (m_root == ".") return m_names[m_current];
    return m_root + (m_root.Right(1) == "/" ? "" : "/") + m_names[m_current];
}

CString CFileFind::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

ULONGLONG CFileFind::GetLength() const {
    struct stat st;
    return ::stat(GetFilePath(), &st) == 0 ? static_cast<ULONGLONG>(st.st_size) : 0;
}

BOOL CFileFind::IsDirectory() const {
    struct stat st;
    return ::stat(GetFilePath(), &st) == 0 && S_ISDIR(st.st_mode);
}

BOOL CFileFind::IsDots() const {
    CString n = GetFileName();
    return n == "." || n == "..";
}

BOOL CFileFind::IsReadOnly() const { return ::access(GetFilePath(), W_OK) != 0; }

BOOL CFileFind::GetLastWriteTime(CTime& time) const {
    struct stat st;
    if (::stat(GetFilePath(), &st) != 0) return FALSE;
    time = CTime(st.st_mtime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& time) const {
    struct stat st;
    if (::stat(GetFilePath(), &st) != 0) return FALSE;
    time = CTime(st.st_ctime);
    return TRUE;
}

// ---- Win32 file functions ----

BOOL DeleteFile(const char* path) { return ::unlink(ToNativePath(path)) == 0 ? TRUE : Fail(); }

BOOL MoveFile(const char* from, const char* to) {
    CString t = ToNativePath(to);
    struct stat st;
    if (::stat(t, &st) == 0) {
        t_lastError = ERROR_ALREADY_EXISTS;
        return FALSE;
    }
    return MoveFileEx(from, to, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileEx(const char* from, const char* to, DWORD flags) {
    CString f = ToNativePath(from), t = ToNativePath(to);
    struct stat st;
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::stat(t, &st) == 0) {
        t_lastError = ERROR_ALREADY_EXISTS;
        return FALSE;
    }
    if (::rename(f, t) == 0) return TRUE;
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
        if (CopyFileData(f, t) && ::unlink(f) == 0) return TRUE;
    }
    return Fail();
}

BOOL CopyFile(const char* from, const char* to, BOOL failIfExists) {
    CString f = ToNativePath(from), t = ToNativePath(to);
    struct stat st;
    if (failIfExists && ::stat(t, &st) == 0) {
        t_lastError = ERROR_ALREADY_EXISTS;
        return FALSE;
    }
    return CopyFileData(f, t) ? TRUE : Fail();
}

BOOL CreateDirectory(const char* path, void*) {
    CString p = ToNativePath(path);
    return ::mkdir(p, static_cast<mode_t>(GetNewFolderMode(p))) == 0 ? TRUE : Fail();
}

int GetNewFileMode(const char* path) { return IsInProgramFolder(path) ? 0600 : 0666; }

int GetNewFolderMode(const char* path) { return IsInProgramFolder(path) ? 0700 : 0777; }

bool IsPrivateFile(const char* path) {
    struct stat st;
    if (::stat(ToNativePath(path), &st) != 0) return false;
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
BOOL RemoveDirectory(const char* path) { return ::rmdir(ToNativePath(path)) == 0 ? TRUE : Fail(); }

DWORD GetFileAttributes(const char* path) {
    struct stat st;
    CString p = ToNativePath(path);
    if (::stat(p, &st) != 0) {
        Fail();
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (::access(p, W_OK) != 0) a |= FILE_ATTRIBUTE_READONLY;
    return a;
}

BOOL PathFileExists(const char* path) {
    struct stat st;
    return ::stat(ToNativePath(path), &st) == 0;
}

BOOL GetFileEntryStatus(const char* path, FileEntryStatus& status) {
    struct statx st;
    if (::statx(AT_FDCWD, ToNativePath(path), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MTIME | STATX_BTIME, &st) != 0)
        return Fail();
    status.regular = (st.stx_mask & STATX_TYPE) && S_ISREG(st.stx_mode);
    status.created = (st.stx_mask & STATX_BTIME) ? static_cast<time_t>(st.stx_btime.tv_sec)
                                                 : static_cast<time_t>(st.stx_mtime.tv_sec);
    return TRUE;
}

BOOL PathIsDirectory(const char* path) {
    struct stat st;
    return ::stat(ToNativePath(path), &st) == 0 && S_ISDIR(st.st_mode);
}

LONGLONG GetFileSizeByName(const char* path) {
    struct stat st;
    if (::stat(ToNativePath(path), &st) != 0) return -1;
    return static_cast<LONGLONG>(st.st_size);
}

CString GetTempFolder() {
    const char* t = std::getenv("TMPDIR");
    CString folder = (t && *t) ? CString(t) : CString("/tmp");
    if (folder.Right(1) != "/") folder += "/";
    return folder;
}

CString GetUserDocumentsFolder() {
    const char* h = std::getenv("HOME");
    const std::string home = h && *h ? h : "/";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirs = (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::string found;
    if (FILE* f = std::fopen(dirs.c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, f)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            const std::string key = "XDG_DOCUMENTS_DIR=";
            if (text.compare(0, key.size(), key) != 0) continue;
            std::string value = text.substr(key.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
            // Only an absolute folder counts, as xdg-user-dir reads it.
            if (!value.empty() && value[0] == '/') found = value;
        }
        std::fclose(f);
    }
    if (found.empty()) found = (home == "/" ? std::string() : home) + "/Documents";
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return CString(found);
}

CString CreatePrivateTempFolder(const char* prefix, const char* parent) {
    CString folder = parent && *parent ? ToNativePath(parent) : GetTempFolder();
    if (folder.Right(1) != "/") folder += "/";
    CString path = folder + (prefix ? prefix : "tvlo") + ".XXXXXX";
    if (!::mkdtemp(path.GetBuffer())) return CString();
    path.ReleaseBuffer();
    return path + "/";
}

CString CreateUniqueFile(const char* pathTemplate, int suffixLength) {
    CString path = ToNativePath(pathTemplate);
    const int fd = ::mkstemps(path.GetBuffer(), suffixLength);
    path.ReleaseBuffer();
    if (fd < 0) return CString();
    ::close(fd);
    return path;
}

bool CreateNewFile(const char* path) {
    const CString native = ToNativePath(path);
    const int fd = ::open(native.GetString(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, GetNewFileMode(native));
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool WriteFileAtomically(const char* path, const void* data, size_t size, bool sync) {
    CAtomicFile file;
    return file.Open(path) && file.Write(data, size) && file.Commit(sync);
}
