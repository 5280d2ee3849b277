// The backup of site databases into the backup folder, copied by SQLite's
// backup API and optionally zipped, with the date of each site's last backup.
#pragma once

#include <ctime>

#include "platform/Collections.h"

struct CSiteBackupSettings {
    CString strFolder = ".";   // "DBBPath"; "." is the program folder's "Backup"
    bool bOnlyChanged = true;  // "DBMainChanged"
    bool bZip = false;         // "DBMainZip"
};

enum class SiteBackupResult { Done, UpToDate, NoDatabase, CopyFailed, ZipFailed };

// The backup folder of the setting, with a trailing "/".
CString GetSiteBackupFolder(const CString& setting);

// When the database last changed: the later of the file's and its "-wal" file's
// modification times; 0 when there is no database file.
time_t SiteDatabaseChangeTime(const CString& databasePath);

// Backs up one site: skipped (UpToDate) when only changed sites are backed up and
// the site's "LastBackupDate" is not before its last change, or (NoDatabase) when
// the file does not exist (a server site has none). On Done the date is recorded
// and backupFile names the copy; on a failure message is the text to show and
// nothing is recorded.
SiteBackupResult BackupSiteDatabase(const CString& siteName, const CString& databasePath,
                                    const CSiteBackupSettings& settings, CString& backupFile, CString& message);

struct CSiteBackupOutcome {
    CString strSite;
    SiteBackupResult result;
    CString strFile;
    CString strMessage;
};

// Backs up every site folder of the location's "websites" folder, in the order
// listed; a failing site does not stop the others.
std::vector<CSiteBackupOutcome> BackupAllSiteDatabases(const CString& location, const CSiteBackupSettings& settings);

// The button that closed the last "Select Site to Backup" dialog (6 "Backup Now",
// 7 "Don't Backup Now", 2 Cancel), 2 while it is open; the close handler reads it.
extern int LastBackupChoice;

// Whether the backup check of the window's close is due: mode 0 at every close;
// mode 1 when "LastExitCheckDate" is empty or at least days whole days old, which
// then records now; any other mode never.
bool IsExitBackupDue(int mode, int days);

// Saves every setting into the settings file; installed by the settings-file
// commands. Without it the save is a log line.
using SaveAllSettingsFunction = bool (*)(const CString& fileName, bool quiet);
void SetSaveAllSettingsFunction(SaveAllSettingsFunction save);
bool SaveAllSettingsToFile(const CString& fileName, bool quiet);
