// A file held under an exclusive record lock (fcntl, open-file-description
// locks), so that programs on this and other computers sharing the folder
// never read or write it at the same time.
#include "platform/LockedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/File.h"

CLockedFile::~CLockedFile() { Close(); }

bool CLockedFile::OpenExclusive(const char* path) {
    Close();
    CString native = ToNativePath(path);
    int fd = open(native, O_RDWR | O_CREAT | O_CLOEXEC, static_cast<mode_t>(GetNewFileMode(native)));
    if (fd < 0) return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        close(fd);
        return false;
    }
    // The file may have been deleted by its last holder between our open and
    // our lock: then the lock is on a file nobody else will see.
    struct stat opened = {}, named = {};
    if (fstat(fd, &opened) != 0 || stat(native, &named) != 0 || opened.st_ino != named.st_ino ||
        opened.st_dev != named.st_dev) {
        close(fd);
        return false;
    }
    m_fd = fd;
    m_path = native;
    return true;
}

bool CLockedFile::ReadAll(std::string& data) {
    data.clear();
    if (m_fd < 0 || lseek(m_fd, 0, SEEK_SET) < 0) return false;
    char buffer[8192];
    for (;;) {
        ssize_t got = read(m_fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        data.append(buffer, static_cast<size_t>(got));
    }
}

bool CLockedFile::Rewrite(const void* data, size_t length) {
    if (m_fd < 0 || lseek(m_fd, 0, SEEK_SET) < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < length) {
        ssize_t put = write(m_fd, p + done, length - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    if (ftruncate(m_fd, static_cast<off_t>(length)) != 0) return false;
    return fsync(m_fd) == 0 || errno == EINVAL;
}

bool CLockedFile::DeleteAndClose() {
    if (m_fd < 0) return false;
    bool ok = unlink(m_path) == 0;
    Close();
    return ok;
}

void CLockedFile::Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
}

bool SetFileWriteTime(const char* path, time_t time) {
    struct timespec times[2] = {};
    times[0].tv_sec = time;
    times[1].tv_sec = time;
    return utimensat(AT_FDCWD, ToNativePath(path), times, 0) == 0;
}

bool WriteOwnerOnlyFile(const char* path, const void* data, size_t length) {
    CString native = ToNativePath(path);
    unlink(native);
    int fd = open(native, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < length) {
        ssize_t put = write(fd, p + done, length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            close(fd);
            unlink(native);
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return close(fd) == 0;
}
