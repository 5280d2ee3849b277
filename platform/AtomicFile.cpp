// A file written under a temporary name in its target's folder and renamed
// over the target only by Commit(), so a failed write never leaves a partial
// file behind and an existing target stays as it was until the end.
#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/File.h"

namespace {
// A writer of another computer is taken as still writing for this long after its last change.
constexpr time_t kForeignWriterSeconds = 60;

BOOL FailWith(int err) {
    SetLastError(Win32ErrorFromErrno(err));
    return FALSE;
}

std::string ThisComputer() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0 || !buf[0]) return "host";
    std::string name(buf);
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (c == '/' || c == '~') c = '_';
    return name;
}

// The writer named by a temporary file's name ("<target>.~<computer>.<pid>.XXXXXX"); false when the
// name is not one of ours. target gets the target's file name.
bool ParseTempName(const std::string& name, std::string& target, std::string& computer, long& pid) {
    const size_t mark = name.rfind(".~");
    if (mark == std::string::npos || mark == 0) return false;
    const std::string rest = name.substr(mark + 2);
    const size_t last = rest.rfind('.');
    if (last == std::string::npos || rest.size() - last - 1 != 6) return false;
    const size_t before = rest.rfind('.', last - 1);
    if (before == std::string::npos || before == 0 || before + 1 >= last) return false;
    const std::string digits = rest.substr(before + 1, last - before - 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
    target = name.substr(0, mark);
    computer = rest.substr(0, before);
    pid = std::atol(digits.c_str());
    return pid > 0;
}

bool IsRunning(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

enum class Writer { NotOurs, Running, Dead };

Writer WriterOf(const std::string& folder, const std::string& name, const std::string& wantedTarget) {
    std::string target, computer;
    long pid = 0;
    if (!ParseTempName(name, target, computer, pid)) return Writer::NotOurs;
    if (!wantedTarget.empty() && target != wantedTarget) return Writer::NotOurs;
    if (computer == ThisComputer()) return IsRunning(pid) ? Writer::Running : Writer::Dead;
    // A writer of another computer sharing the folder: its process cannot be asked.
    struct stat st;
    if (::stat((folder + "/" + name).c_str(), &st) != 0) return Writer::NotOurs;
    return std::time(nullptr) - st.st_mtime < kForeignWriterSeconds ? Writer::Running : Writer::NotOurs;
}

void SplitPath(const char* path, std::string& folder, std::string& name) {
    const std::string p = ToNativePath(path).str();
    const size_t slash = p.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    name = slash == std::string::npos ? p : p.substr(slash + 1);
}

// Calls visit(name) for each entry of a folder; stops when it returns true.
template <typename Visit>
bool EachEntry(const std::string& folder, Visit visit) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    bool stopped = false;
    while (struct dirent* e = ::readdir(dir))
        if (visit(std::string(e->d_name))) {
            stopped = true;
            break;
        }
    ::closedir(dir);
    return stopped;
}

int RemoveStaleIn(const std::string& folder, const std::string& target) {
    int removed = 0;
    EachEntry(folder, [&](const std::string& name) {
        if (WriterOf(folder, name, target) == Writer::Dead && ::unlink((folder + "/" + name).c_str()) == 0) ++removed;
        return false;
    });
    return removed;
}
}  // namespace

BOOL CAtomicFile::Open(const char* target) {
    Abort();
    m_target = ToNativePath(target);
    RemoveStaleTempFiles(m_target);
    CString tmpl;
    tmpl.Format("%s.~%s.%ld.XXXXXX", m_target.GetString(), ThisComputer().c_str(), static_cast<long>(::getpid()));
    int fd = ::mkostemp(tmpl.GetBuffer(), O_CLOEXEC);
    tmpl.ReleaseBuffer();
    if (fd < 0) return FailWith(errno);
    // Keep the mode of an existing target, else the mode of a new file there.
    struct stat st;
    mode_t mode;
    if (::stat(m_target, &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = static_cast<mode_t>(GetNewFileMode(m_target)) & ~mask;
    }
    ::fchmod(fd, mode);
    m_fd = fd;
    m_temp = tmpl;
    return TRUE;
}

BOOL CAtomicFile::Write(const void* data, size_t size) {
    if (m_fd < 0) return FailWith(EBADF);
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(m_fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return FailWith(n < 0 ? errno : ENOSPC);
        p += n;
        size -= static_cast<size_t>(n);
    }
    return TRUE;
}

BOOL CAtomicFile::Commit(bool sync) {
    if (m_fd < 0) return FailWith(EBADF);
    int err = 0;
    if (sync && ::fsync(m_fd) != 0) err = errno;
    if (::close(m_fd) != 0 && !err) err = errno;
    m_fd = -1;
    if (!err && ::rename(m_temp, m_target) != 0) err = errno;
    if (err) {
        ::unlink(m_temp);
        m_temp.Empty();
        return FailWith(err);
    }
    m_temp.Empty();
    return TRUE;
}

void CAtomicFile::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.IsEmpty()) {
        ::unlink(m_temp);
        m_temp.Empty();
    }
}

bool IsAtomicWriteInProgress(const char* target) {
    std::string folder, name;
    SplitPath(target, folder, name);
    return EachEntry(folder,
                     [&](const std::string& entry) { return WriterOf(folder, entry, name) == Writer::Running; });
}

int RemoveStaleTempFiles(const char* target) {
    std::string folder, name;
    SplitPath(target, folder, name);
    return RemoveStaleIn(folder, name);
}

int RemoveStaleTempFilesIn(const char* folder) {
    namespace fs = std::filesystem;
    std::string top = ToNativePath(folder).str();
    while (top.size() > 1 && top.back() == '/') top.pop_back();
    int removed = RemoveStaleIn(top, std::string());
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(top, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() > 3) it.disable_recursion_pending();
        if (it->is_directory(ec) && !it->is_symlink(ec)) removed += RemoveStaleIn(it->path().string(), std::string());
    }
    return removed;
}
