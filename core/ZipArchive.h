// Zip, unzip and gunzip, protected import files and the support log archive.
#pragma once

#include "platform/Collections.h"

// Result 0 is success; the negative codes tell the failing step.
int ZipFile(CString& sourcePath, const char* zipPath, bool uniqueName, bool deleteSource, const char* nameInZip,
            bool append, bool keepFullPath, const char* password);
int UnzipFile(const char* zipPath, const char* destinationFolder, CStringArray* messages, bool ignoreErrors,
              bool overwrite, const char* overwriteAnyway, const char* password);
// Output path (source + "z" + extension), empty on failure.
CString GunzipFile(const char* sourcePath, const char* extension);
// Last-write time as local DOS date (high word) and time (low word).
bool GetFileZipTime(const char* path, DWORD& dosDateTime);
CString UnpackProtectedImportFile(const CString& path, CString& firstLines);

// Archive passwords: settings with the built-in defaults.
CString GetImportArchivePassword();
CString GetLogArchivePassword();

// The log groups that go to support, as the Send Log Files dialog edits them.
class CSendLogsSettings {
public:
    enum : int { GROUP_COUNT = 8 };
    CSendLogsSettings();
    void Load();
    void Save() const;
    // Clears the available flag of every group with none of its files present.
    void ScanAvailable();
    // Builds (or adds to) this minute's archive in "LogsBackup"; its path.
    CString BuildLogArchive();

    static const char* GroupValueName(int group);

    int m_nChosen[GROUP_COUNT];
    int m_nAvailable[GROUP_COUNT];
};
