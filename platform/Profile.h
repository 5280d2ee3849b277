// Win32-shaped INI (profile) file functions. Sections and keys match without
// case; values lose their blanks and one pair of enclosing quotes. Writes take
// the file's lock, re-read the file and replace it through a temporary file,
// so writers in several programs never lose each other's keys.
#pragma once

#include "platform/Collections.h"
#include "platform/Types.h"

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                              const char* file);
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
// A null value deletes the key; a null key deletes the whole section.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);
// Zero-separated lists ending with two zeros, cut to the buffer.
DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* file);
DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* file);

// The same reads as lists.
void ReadProfileSectionNames(const char* file, CStringArray& names);
void ReadProfileSection(const char* file, const char* section, CStringArray& lines);

// Text of an INI file as UTF-8: a byte-order mark removed, Windows-1252 decoded
// when the file is not valid UTF-8. Empty when it cannot be read.
CString ReadProfileFileText(const char* file);

// Holds the lock of one INI file for its scope: a named mutex of the file's canonical path (every program
// of the user) and an fcntl lock on the file itself (programs of other computers sharing the folder). The
// file is created, empty, when it is missing.
class CProfileFileLock {
public:
    explicit CProfileFileLock(const char* file, DWORD timeoutMs = 30000);
    ~CProfileFileLock();
    CProfileFileLock(const CProfileFileLock&) = delete;
    CProfileFileLock& operator=(const CProfileFileLock&) = delete;
    bool IsLocked() const { return m_bLocked; }

private:
    HANDLE m_hMutex = nullptr;
    int m_fd = -1;
    bool m_bLocked = false;
};
