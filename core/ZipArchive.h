// Zip, unzip and gunzip, protected import files and the support log archive.
#pragma once

#include "platform/Collections.h"

// Result 0 is success; the negative codes tell the failing step.
int ZipFile(CString& sourcePath, const char* zipPath, bool uniqueName, bool deleteSource, const char* nameInZip,
            bool append, bool keepFullPath, const char* password);
// Each file is written to a fresh temporary name and renamed. -13 (with a
// "** Too large : " message) when the archive would unpack more than the
// settings "MaxUnpackMB" (default 4096) or "MaxUnpackRatio" (default 500
// times an entry's packed size) in section "\Zip" allow, or an entry of 2 GB
// or more; ignoreErrors does not pass over that.
// With onlyEntry, the other entries are passed over (their names are still checked).
int UnzipFile(const char* zipPath, const char* destinationFolder, CStringArray* messages, bool ignoreErrors,
              bool overwrite, const char* overwriteAnyway, const char* password, const char* onlyEntry = nullptr);
// One unencrypted entry, found by its exact name, written to the path the
// caller chose (the entry's name is not used as a path), with the unpack limits.
int UnzipEntryTo(const char* zipPath, const char* entryName, const char* outputPath);
// The entry names of an archive; false when it cannot be read.
bool ListZipEntries(const char* zipPath, CStringArray& names);
// An entry name with "..", an absolute path or a drive letter.
bool IsUnsafeEntryName(const CString& name);
// A ".." part, with either separator.
bool HasParentFolderPart(const CString& name);
// Output path (source + "z" + extension), empty on failure.
CString GunzipFile(const char* sourcePath, const char* extension);
// Last-write time as local DOS date (high word) and time (low word).
bool GetFileZipTime(const char* path, DWORD& dosDateTime);
// An import file that is a zip holding the order file alone is unpacked in a
// private folder and the order file replaces it; any other archive is left as it is.
CString UnpackProtectedImportFile(const CString& path, CString& firstLines);
// The one entry name of a protected import file, also given to the program's own protected exports.
const char* ProtectedImportEntryName();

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
