// The backup of site databases into the backup folder.
#include "commands/SiteBackup.h"

#include <algorithm>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "platform/File.h"
#include "platform/odbc/OdbcInstaller.h"
#include "sites/SiteFolders.h"

// Copies site databases into a backup folder under time-stamped names, optionally zipped, and
// decides whether a backup is due on exit. BackupAllSiteDatabases runs BackupSiteDatabase for each
// site folder, and the registry keeps a last backup time per site that lets unchanged databases be
// passed over. Saving the settings is handed to a function installed from outside. The choice kept
// here returns to 2 on a program state reset.
int LastBackupChoice = 2;

namespace {

void ResetLastBackupChoice() { LastBackupChoice = 2; }

const bool kStateResetRegistered = RegisterProgramStateReset(ResetLastBackupChoice);

// Returns 0 for a file that is missing or whose status cannot be read; callers take 0 as "no
// file".
time_t ModificationTime(const CString& path) {
    CFileStatus status;
    if (!PathFileExists(path) || !CFile::GetStatus(path, status)) return 0;
    return status.m_mtime.GetTime();
}

}  // namespace

// "." stands for the Backup folder of the program folder. Other settings get forward slashes and
// one at the end, so "D:\Copies" becomes "D:/Copies/"; an empty setting stays empty.
CString GetSiteBackupFolder(const CString& setting) {
    CString folder = setting == "." ? GetProgramFilePath("Backup") : setting;
    folder.Replace("\\", "/");
    if (!folder.IsEmpty() && folder.Right(1) != "/") folder += "/";
    return folder;
}

time_t SiteDatabaseChangeTime(const CString& databasePath) {
    const time_t file = ModificationTime(databasePath);
    // Without a database file the log's time does not count. Without a log the second time is 0
    // and the file's own time wins.
    if (file == 0) return 0;
    // A write held in the log has not reached the file yet.
    return std::max(file, ModificationTime(databasePath + "-wal"));
}

// An exception at any step is reported and returned as CopyFailed. After ZipFailed, backupFile
// still names the unzipped copy, which stays in the folder.
SiteBackupResult BackupSiteDatabase(const CString& siteName, const CString& databasePath,
                                    const CSiteBackupSettings& settings, CString& backupFile, CString& message) {
    backupFile.Empty();
    message.Empty();
    try {
        g_nErrorCode = -1710;
        // Taken before the copy starts: a change made while copying is then later than the stored
        // time, and the next run with bOnlyChanged backs it up.
        const CTime started = CTime::GetCurrentTime();
        const CString folder = GetSiteBackupFolder(settings.strFolder);
        CreateDirectory(folder.Left(folder.GetLength() - 1));
        CString copy;
        // The zero-padded time makes the names of one site's backups sort by age, and runs in
        // different seconds get different files.
        copy.Format("%sBackup%sV%d_%04d%02d%02d%02d%02d%02d.mdb", folder.GetString(), siteName.GetString(), 1,
                    started.GetYear(), started.GetMonth(), started.GetDay(), started.GetHour(), started.GetMinute(),
                    started.GetSecond());
        const CString valueName = "LastBackupDate" + siteName;
        CRegistryKey reg;
        const time_t changed = SiteDatabaseChangeTime(databasePath);
        if (changed == 0 || !WaitForFile(databasePath, 1, 0)) return SiteBackupResult::NoDatabase;
        if (settings.bOnlyChanged) {
            const CString last = reg.ReadString(REG_PRODUCT_TVLO, "", valueName, "");
            // Equal times count as up to date. A site with no stored time is always copied.
            if (!last.IsEmpty() && ParseStoredTime(last).GetTime() >= changed) return SiteBackupResult::UpToDate;
        }
        // A consistent copy of the live file, its log included; never a plain file copy.
        CString reason;
        if (!BackupSiteDatabaseFile(databasePath, copy, &reason)) {
            message.Format(
                "We cannot backup your database because we cannot copy it to your backup directory (%s). Please "
                "check that the backup location exists and is writable and also make sure that your database is "
                "not being used anywhere else.\r\n\r\nSystem error",
                folder.GetString());
            message += " [" + reason + "]";
            return SiteBackupResult::CopyFailed;
        }
        backupFile = copy;
        if (settings.bZip) {
            CString zipped = copy;
            const int code = ZipFile(zipped, "", true, true, "QW_Orders.mdb", false, false, nullptr);
            if (code != 0) {
                message.Format("Error in compacting %s (%d)", copy.GetString(), code);
                return SiteBackupResult::ZipFailed;
            }
            backupFile = zipped;
        }
        // Reached only when the copy, and the zip if asked for, succeeded; after a failure the old
        // time stays, so the next run tries again.
        reg.WriteString(REG_PRODUCT_TVLO, "", valueName, FormatStoredTime(started));
        theLog.WriteToFile("Backed up " + databasePath + " to " + backupFile, true);
        return SiteBackupResult::Done;
    } catch (...) {
        ReportCurrentException();
        message = "We cannot backup your database";
        return SiteBackupResult::CopyFailed;
    }
}

// One outcome per site folder, in the listed order; a failed site does not stop the others. The
// result is empty when the folders cannot be listed.
std::vector<CSiteBackupOutcome> BackupAllSiteDatabases(const CString& location, const CSiteBackupSettings& settings) {
    std::vector<CSiteBackupOutcome> outcomes;
    CStringArray names;
    if (!ListSiteFolders(location, names)) return outcomes;
    const CString websites = GetWebsitesFolder(location);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CSiteBackupOutcome outcome;
        outcome.strSite = names[i];
        outcome.result = BackupSiteDatabase(names[i], CombinePath(websites, names[i], false, "/") + "/QW_Orders.mdb",
                                            settings, outcome.strFile, outcome.strMessage);
        outcomes.push_back(outcome);
    }
    return outcomes;
}

// Mode 0 is due every time, mode 1 after the given number of days, other modes never. A yes in
// mode 1 stores the current time at once, so asking again straight away gives false when days is 1
// or more.
bool IsExitBackupDue(int mode, int days) {
    if (mode == 0) return true;
    if (mode != 1) return false;
    CRegistryKey reg;
    const CString last = reg.ReadString(REG_PRODUCT_TVLO, "", "LastExitCheckDate", "");
    const CTime now = CTime::GetCurrentTime();
    // The division drops part days: 47 hours are 169200 seconds and count as 1, so with days at 2
    // the backup is not due yet.
    if (!last.IsEmpty() && (now.GetTime() - ParseStoredTime(last).GetTime()) / 86400 < days) return false;
    reg.WriteString(REG_PRODUCT_TVLO, "", "LastExitCheckDate", FormatStoredTime(now));
    return true;
}

namespace {
SaveAllSettingsFunction g_saveAllSettings = nullptr;
}  // namespace

void SetSaveAllSettingsFunction(SaveAllSettingsFunction save) { g_saveAllSettings = save; }

// Until a function is installed, this only logs a line and returns false, with nothing written to
// the named file.
bool SaveAllSettingsToFile(const CString& fileName, bool quiet) {
    if (g_saveAllSettings) return g_saveAllSettings(fileName, quiet);
    theLog.AppendLogLine("Saving the settings to " + fileName + " is not available yet", false, false);
    return false;
}
