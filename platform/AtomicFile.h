// A file written under a temporary name in its target's folder and renamed
// over the target only by Commit(), so a failed write never leaves a partial
// file behind and an existing target stays as it was until the end.
#pragma once

#include <cstddef>

#include "platform/CString.h"

class CAtomicFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile() { Abort(); }
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file beside the target ("<target>.~<computer>.<pid>.XXXXXX"),
    // first removing those that writers of this computer left when they died;
    // FALSE (and GetLastError) on failure.
    BOOL Open(const char* target);
    // Writes all bytes; FALSE on failure (the file then stays open until Abort).
    BOOL Write(const void* data, size_t size);
    // Flushes to disk when sync is set, closes and renames over the target.
    // On failure the temporary file is removed and the target is left unchanged.
    BOOL Commit(bool sync = true);
    // Closes and removes the temporary file; the target is untouched.
    void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    const CString& GetTempFilePath() const { return m_temp; }

private:
    int m_fd = -1;
    CString m_target;
    CString m_temp;
};

// True while a writer that is still running has a temporary file beside the target.
bool IsAtomicWriteInProgress(const char* target);
// Removes the temporary files of dead writers of this computer: those of one
// target, or every one in a folder and the folders below it (program start).
// The number removed.
int RemoveStaleTempFiles(const char* target);
int RemoveStaleTempFilesIn(const char* folder);
