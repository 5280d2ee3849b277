// A file held under an exclusive record lock (fcntl, open-file-description
// locks), so that programs on this and other computers sharing the folder
// never read or write it at the same time.
#pragma once

#include <ctime>
#include "platform/CString.h"

#include "platform/Types.h"

class CLockedFile {
public:
    CLockedFile() = default;
    ~CLockedFile();
    CLockedFile(const CLockedFile&) = delete;
    CLockedFile& operator=(const CLockedFile&) = delete;

    // Opens (creating when missing, keeping the content) and locks without
    // waiting; false when another holder has the lock or the file cannot open.
    bool OpenExclusive(const char* path);
    bool IsOpen() const { return m_fd >= 0; }
    // The whole content from the start.
    bool ReadAll(std::string& data);
    // Replaces the whole content.
    bool Rewrite(const void* data, size_t length);
    // Removes the file while still holding the lock, then closes it.
    bool DeleteAndClose();
    void Close();

private:
    int m_fd = -1;
    CString m_path;
};

// Sets a file's last-write (and access) time; false when the file is missing.
bool SetFileWriteTime(const char* path, time_t time);
// Writes a new file readable by its owner only (an old file is replaced).
bool WriteOwnerOnlyFile(const char* path, const void* data, size_t length);
