// Files and folders. Every function accepts "\" and "/" as separators and works
// with "/" underneath.
#pragma once

#include "platform/Collections.h"
#include "platform/Exceptions.h"
#include "platform/Time.h"

// "\" and "/" both become "/".
CString ToNativePath(const char* path);

struct CFileStatus {
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;
    char m_szFullName[MAX_PATH * 4] = {};
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        osWriteThrough = 0x10000,
        // Every write goes to the current end of the file (shared logs).
        modeAppend = 0x20000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };
    enum Attribute {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20
    };

    CFile() = default;
    CFile(const char* path, UINT flags);  // throws CFileException*
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
    virtual void Close();
    void Abort();
    bool IsOpen() const { return m_fd >= 0; }

    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual void Flush();
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    virtual ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    void SetLength(ULONGLONG length);
    CString GetFilePath() const { return m_strFilePath; }
    CString GetFileName() const;
    BOOL GetStatus(CFileStatus& status) const;

    static BOOL GetStatus(const char* path, CFileStatus& status);
    static void Remove(const char* path);                          // throws CFileException*
    static void Rename(const char* oldPath, const char* newPath);  // throws CFileException*

protected:
    [[noreturn]] void ThrowErrno(int err) const;
    int m_fd = -1;
    CString m_strFilePath;
};

// Line-oriented file. Text mode (the default) reads CR LF as LF and writes LF as CR LF.
class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    CStdioFile(const char* path, UINT flags);
    ~CStdioFile() override;

    BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
    void Close() override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void Flush() override;
    // Positions count the buffered text: what was read but not yet taken, and
    // what was written but not yet flushed.
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    // The line without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& line);
    void WriteString(const char* text);

private:
    bool FillBuffer();
    void FlushWrite();
    bool m_bText = true;
    std::string m_readBuf;
    size_t m_readPos = 0;
    std::string m_writeBuf;
};

class CFileFind {
public:
    CFileFind() = default;
    virtual ~CFileFind() = default;
    // Pattern with "*" and "?" in its last part; matching ignores case.
    BOOL FindFile(const char* pattern = nullptr, DWORD flags = 0);
    // MFC rule: returns FALSE for the last entry, which is still valid.
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const { return m_root; }
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL IsReadOnly() const;
    BOOL GetLastWriteTime(CTime& time) const;
    BOOL GetCreationTime(CTime& time) const;

private:
    CString m_root;
    CStringArray m_names;
    int m_next = 0;
    int m_current = -1;
};

// Win32-shaped file functions.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002

BOOL DeleteFile(const char* path);
BOOL MoveFile(const char* from, const char* to);
BOOL MoveFileEx(const char* from, const char* to, DWORD flags);
BOOL CopyFile(const char* from, const char* to, BOOL failIfExists);
BOOL CreateDirectory(const char* path, void* securityAttributes = nullptr);
BOOL RemoveDirectory(const char* path);
DWORD GetFileAttributes(const char* path);
BOOL PathFileExists(const char* path);
BOOL PathIsDirectory(const char* path);
// The entry itself, a link not followed: whether it is a regular file, and its
// birth time where the file system keeps one, else its last write time.
struct FileEntryStatus {
    bool regular = false;
    time_t created = 0;
};
BOOL GetFileEntryStatus(const char* path, FileEntryStatus& status);
LONGLONG GetFileSizeByName(const char* path);  // -1 when missing
DWORD GetLastError();
// The Win32 error code that stands for an errno value.
DWORD Win32ErrorFromErrno(int err);
void SetLastError(DWORD error);
// Temporary folder with a trailing "/".
CString GetTempFolder();
// The desktop's documents folder (XDG_DOCUMENTS_DIR of the user's
// user-dirs.dirs), else $HOME/Documents; no trailing "/".
CString GetUserDocumentsFolder();
// A new folder in the temporary folder (or in parent) that only its owner may
// enter (0700), with a trailing "/"; empty when it could not be made.
CString CreatePrivateTempFolder(const char* prefix, const char* parent = nullptr);
// A new empty file named after the template, whose six "X" before the last
// suffixLength characters become a unique text; its path, empty when it could not be made.
CString CreateUniqueFile(const char* pathTemplate, int suffixLength);
// Makes an empty file of that name only when none exists (O_EXCL), so two programs never both take the name.
bool CreateNewFile(const char* path);
// Mode of a new file (0600 inside the program folder: owner-only, else 0666) and
// of a new folder (0700 inside it, else 0777); the umask still applies.
int GetNewFileMode(const char* path);
int GetNewFolderMode(const char* path);
// Whether the file belongs to this user and nobody else may write to it (false when it is missing).
bool IsPrivateFile(const char* path);
// Writes the data to a temporary file beside the target and renames it over the target;
// without sync the data is not forced to the disk first (work files that go at the end).
bool WriteFileAtomically(const char* path, const void* data, size_t size, bool sync = true);
// Case-insensitive "*" and "?" matching of one name.
bool MatchFileNamePattern(const char* pattern, const char* name);
