// The restore of a site database from a backup file (a copy of the database
// or a zip holding one), checked before anything of the site is changed.
#include "database/RestoreBackup.h"

#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ZipArchive.h"
#include "database/SchemaVersion.h"
#include "database/SiteSchema.h"
#include "platform/File.h"
#include "platform/odbc/JetFile.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

const char kVersionTable[] = "VN_PROD_VER";

// Tables that other parts of the system make in a site besides the schema's:
// the mailing lists' printing table (their views are all named VN_ML_) and the
// Roman Cart values.
const char* const kWorkTables[] = {"VN_ML_TEMP_PRINTING_TABLE", "TRomanCartV"};
const char kWorkViewPrefix[] = "VN_ML_";
// SQLite's own tables (AUTOINCREMENT counters, ANALYZE statistics).
const char* const kEngineTables[] = {"sqlite_sequence", "sqlite_stat1", "sqlite_stat2", "sqlite_stat3", "sqlite_stat4"};

bool IsKnownTable(const CString& name) {
    for (const SiteTable& table : GetSiteTables())
        if (name.CompareNoCase(table.name) == 0) return true;
    for (const char* table : kWorkTables)
        if (name.CompareNoCase(table) == 0) return true;
    return false;
}

bool IsKnownObject(const CSiteDatabaseObject& object) {
    if (object.type == "table") {
        for (const char* table : kEngineTables)
            if (object.name == table) return true;
        CString head = object.sql.Left(20);
        head.MakeUpper();
        return IsKnownTable(object.name) && head.Find("VIRTUAL") < 0;
    }
    if (object.type == "view")
        return object.name.GetLength() > 6 && object.name.Left(6).CompareNoCase(kWorkViewPrefix) == 0;
    // An index serves a table of the site; a trigger is never the site's.
    if (object.type == "index") return IsKnownTable(object.table);
    return false;
}

// A backup file that is a whole site database and holds only what a site has:
// its tables, their indexes and the system's own work objects. A trigger,
// view or table of anyone else's would act on the restored site.
bool CheckBackupDatabase(const CString& file, CString& reason) {
    if (!CheckSiteDatabaseFile(file, kVersionTable, &reason)) return false;
    std::vector<CSiteDatabaseObject> objects;
    if (!ListSiteDatabaseObjects(file, objects, &reason)) return false;
    CString foreign;
    int count = 0;
    for (const CSiteDatabaseObject& object : objects) {
        if (IsKnownObject(object)) continue;
        if (++count > 10) continue;
        if (!foreign.IsEmpty()) foreign += ", ";
        foreign += object.type + " " + object.name;
    }
    if (count == 0) return true;
    if (count > 10) foreign.AppendFormat(" and %d more", count - 10);
    reason = "It holds what an order database does not have: " + foreign + ".";
    return false;
}

bool IsZipName(const CString& path) {
    CString upper = path;
    upper.MakeUpper();
    return upper.Right(3) == "ZIP";
}

CString NameAfterSeparator(const CString& path) {
    int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(cut + 1);
}

// The file to check and restore: the backup itself, or its database entry
// unpacked into a private folder that goes with the object.
class CBackupFile {
public:
    ~CBackupFile() {
        if (m_strFolder.IsEmpty()) return;
        if (!m_strFile.IsEmpty()) DeleteFile(m_strFile);
        RemoveDirectory(m_strFolder);
    }
    bool Prepare(const CString& backupFile, CString& message);
    const CString& File() const { return m_strFile; }
    bool Unpacked() const { return !m_strFolder.IsEmpty(); }

private:
    bool Unpack(const CString& zipFile, CString& message);
    CString m_strFile;
    CString m_strFolder;
};

bool CBackupFile::Prepare(const CString& backupFile, CString& message) {
    if (!PathFileExists(backupFile)) {
        message = "The file does not exist";
        return false;
    }
    if (IsZipName(backupFile)) {
        if (!Unpack(backupFile, message)) return false;
    } else {
        m_strFile = backupFile;
    }
    // A site database of the Windows program is an Access file: Copy Site reads it, a restore would lose it.
    if (IsJetDatabaseFile(m_strFile)) {
        message.Format(
            "%s is a backup made by the Windows program (an Access database), so nothing was restored."
            "\r\n\r\nIts orders, customers, products and settings can be brought in with Copy Site.",
            backupFile.GetString());
        return false;
    }
    CString reason;
    if (CheckBackupDatabase(m_strFile, reason)) return true;
    message.Format("%s is not a backup of an order database, so nothing was restored.\r\n\r\n%s",
                   backupFile.GetString(), reason.GetString());
    return false;
}

bool CBackupFile::Unpack(const CString& zipFile, CString& message) {
    CStringArray names;
    if (!ListZipEntries(zipFile, names)) {
        message.Format("There was a problem with restoring the database (%s) %ld", zipFile.GetString(), -2L);
        return false;
    }
    CString entry;
    for (int i = 0; i < names.GetSize(); ++i) {
        if (IsUnsafeEntryName(names[i])) {
            message.Format("The backup %s holds an entry outside its folder (%s), so nothing was restored",
                           zipFile.GetString(), names[i].GetString());
            return false;
        }
    }
    for (int pass = 0; pass < 2 && entry.IsEmpty(); ++pass) {
        for (int i = 0; i < names.GetSize() && entry.IsEmpty(); ++i) {
            CString name = NameAfterSeparator(names[i]);
            if (name.IsEmpty()) continue;
            if (pass == 1 || (name.GetLength() > 4 && name.Right(4).CompareNoCase(".mdb") == 0)) entry = names[i];
        }
    }
    if (entry.IsEmpty()) {
        message = "The database to restore from was empty";
        return false;
    }
    m_strFolder = CreatePrivateTempFolder(".restore", GetProgramFilePath(""));
    if (m_strFolder.IsEmpty()) {
        message = FormatSystemError("There was a problem with restoring the database: no folder to unpack it in.",
                                    GetLastError());
        return false;
    }
    CStringArray messages;
    int result = UnzipFile(zipFile, m_strFolder, &messages, false, true, "", nullptr, entry);
    m_strFile = m_strFolder + NameAfterSeparator(entry);
    if (result != 0) {
        message.Format("There was a problem with restoring the database (%s) %ld", zipFile.GetString(),
                       static_cast<long>(result));
        return false;
    }
    if (!PathFileExists(m_strFile)) {
        message = "The database to restore from was empty";
        return false;
    }
    return true;
}

}  // namespace

CString GetSiteDatabaseFile(const CString& siteName) {
    CString location = GetSiteDatabaseLocation(true);
    if (location.IsEmpty()) location = GetProgramFilePath("");
    CString path;
    path.Format("%s\\%s\\%s", CombinePath(location, "websites", false, "\\").GetString(), siteName.GetString(),
                "QW_Orders.mdb");
    return ToNativePath(path);
}

bool CheckSiteBackupFile(const CString& backupFile, CString& message) {
    try {
        g_nErrorCode = -1695;
        CBackupFile file;
        return file.Prepare(backupFile, message);
    } catch (...) {
        ReportCurrentException();
        message = "There was a problem with restoring the database";
        return false;
    }
}

bool RestoreSiteDatabase(const CString& backupFile, const CString& databasePathArg, CString& message) {
    CString temporary;
    try {
        g_nErrorCode = -1696;
        const CString databasePath = ToNativePath(databasePathArg);
        CBackupFile file;
        if (!file.Prepare(backupFile, message)) return false;
        if (ToNativePath(file.File()) == databasePath) {
            message = "The backup to restore from is the database itself";
            return false;
        }
        // The safety copy: of the whole database, held by no other program.
        const bool haveDatabase = PathFileExists(databasePath);
        CString reason;
        if (haveDatabase && !SettleSiteDatabaseFile(databasePath, nullptr, &reason)) {
            message = "Failed to copy database. Is database in use?\r\n\r\n" + reason;
            return false;
        }
        CString folder = databasePath.Left(databasePath.ReverseFind('/') + 1);
        if (haveDatabase) {
            CString safety = folder + "QW_Orders.bak";
            DeleteFile(safety);
            if (!CopyFile(databasePath, safety, FALSE)) {
                message = FormatSystemError("Failed to copy database. Is database in use?", GetLastError());
                return false;
            }
        }
        // The checked file beside the database, then one rename over it.
        temporary = databasePath + ".restoring";
        DeleteFile(temporary);
        BOOL placed = file.Unpacked() ? MoveFileEx(file.File(), temporary, MOVEFILE_COPY_ALLOWED)
                                      : CopyFile(file.File(), temporary, FALSE);
        if (!placed || !CheckBackupDatabase(temporary, reason)) {
            message = placed ? "Failed to copy database (2). Is database in use?\r\n\r\n" + reason
                             : FormatSystemError("Failed to copy database (2). Is database in use?", GetLastError());
            DeleteFile(temporary);
            return false;
        }
        if (haveDatabase && !SettleSiteDatabaseFile(databasePath, nullptr, &reason)) {
            message = "Failed to copy database (2). Is database in use?\r\n\r\n" + reason;
            DeleteFile(temporary);
            return false;
        }
        if (!MoveFileEx(temporary, databasePath, MOVEFILE_REPLACE_EXISTING)) {
            message = FormatSystemError("Failed to copy database (2). Is database in use?", GetLastError());
            DeleteFile(temporary);
            return false;
        }
        ResetDatabaseModeFlags();
        theLog.WriteToFile("Restored " + databasePath + " from " + backupFile, true);
        return true;
    } catch (...) {
        ReportCurrentException();
        if (!temporary.IsEmpty()) DeleteFile(temporary);
        message = "There was a problem with restoring the database";
        return false;
    }
}
