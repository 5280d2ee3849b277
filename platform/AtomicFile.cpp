// A file written under a temporary name in its target's folder and renamed
// over the target only by Commit(), so a failed write never leaves a partial
// file behind and an existing target stays as it was until the end.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/File.h"

namespace {
BOOL FailWith(int err) {
    SetLastError(Win32ErrorFromErrno(err));
    return FALSE;
}
}  // namespace

BOOL CAtomicFile::Open(const char* target) {
    Abort();
    m_target = ToNativePath(target);
    CString tmpl = m_target + ".XXXXXX";
    int fd = ::mkostemp(tmpl.GetBuffer(), O_CLOEXEC);
    tmpl.ReleaseBuffer();
    if (fd < 0) return FailWith(errno);
    // Keep the mode of an existing target, else the usual mode of a new file.
    struct stat st;
    mode_t mode;
    if (::stat(m_target, &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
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
