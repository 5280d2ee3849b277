// The import command's file, backup and filing steps, and its automatic mode.
#include "import/ImportCommand.h"

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/ZipArchive.h"
#include "database/RestoreBackup.h"
#include "database/SqlDialect.h"
#include "import/ImportOrders.h"
#include "import/RemoteFileDefinition.h"
#include "platform/File.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

int FindSeparator(const CString& path, int from) {
    for (int i = from; i < path.GetLength(); ++i)
        if (IsSeparator(path[i])) return i;
    return -1;
}

int FindLastSeparator(const CString& path) {
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(path[i])) return i;
    return -1;
}

// The entry of the run's table named "name [type name]", else the one whose name
// and a blank begin that text before its "["; -1 when none.
int FindAutomaticEntry(const CImportOrders& run, const CString& typeName) {
    for (int i = 0; i < run.m_nTypeCount; ++i) {
        const ImportTypeEntry& e = run.m_aTypes[i];
        if (!e.inUse) continue;
        CString text;
        text.Format("%s [%s]", e.name.GetString(), ReadImportTypes(e.orderType, -1, -1).GetString());
        if (text == typeName) return i;
    }
    const int bracket = typeName.Find('[');
    if (bracket < 0) return -1;
    const CString head = typeName.Left(bracket);
    for (int i = 0; i < run.m_nTypeCount; ++i)
        if (run.m_aTypes[i].inUse && run.m_aTypes[i].name + " " == head) return i;
    return -1;
}

}  // namespace

CString ResolveImportWildcard(const CString& path) {
    const int star = path.Find('*');
    const int after = FindSeparator(path, star);
    const CString pattern = after >= 0 ? path.Left(after) : path;
    const CString rest = after >= 0 ? path.Mid(after) : CString();
    const int last = FindLastSeparator(pattern);
    const CString folder = last >= 0 ? pattern.Left(last) : CString(".");
    CStringArray names, files;
    ListFolder(pattern, names, true, false, true);
    ListFolder(pattern, files, false, false, true);
    for (int i = 0; i < files.GetSize(); ++i) names.Add(files[i]);
    for (int i = 0; i < names.GetSize(); ++i) {
        if (names[i].Left(1) == ".") continue;
        const CString candidate = folder + "\\" + names[i] + rest;
        if (WaitForFile(candidate, 1, 1000)) return candidate;
    }
    return CString();
}

void FileProcessedImport(const CString& path) {
    const int last = FindLastSeparator(path);
    const CString folder = last >= 0 ? path.Left(last) : CString(".");
    CreateFolderPath(folder + "\\Processed", false);
    const CString moved = AddTimestampToFileName(path, "Processed\\");
    CString line;
    if (moved.IsEmpty()) line.Format("%s can't be renamed", path.GetString());
    else line.Format("%s renamed to %s", path.GetString(), moved.GetString());
    LogLine(line);
}

bool BackupSiteDatabase(const CString& folder, const CString& siteName) {
    try {
        g_nErrorCode = 110302;
        if (IsMySqlMode()) {
            LogLine("The site's database is on a server: there is no database file to back up", true);
            return false;
        }
        const CString site = siteName.IsEmpty() ? GetCurrentSiteName() : siteName;
        const CString source = GetSiteDatabasePath(site);
        SYSTEMTIME now;
        GetLocalTime(&now);
        CString base;
        base.Format("%s\\Backup%sV%d_%02d%02d%02d%02d%02d%02d", folder.GetString(), siteName.GetString(), 1, now.wYear,
                    now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
        base = ToNativePath(base);
        const CString copy = base + ".mdb";
        LogLine("Backing up existing database");
        CLogIndentScope indent(theLog);
        LogLine("Database found to backup: " + source);
        LogLine("Database backed-up to: " + copy);
        CString reason;
        if (!BackupSiteDatabaseFile(source, copy, &reason)) {
            LogLine("Failed to copy database. Is database in use? " + reason, true);
            return false;
        }
        LogLine("Zipping up " + copy);
        CString zipped = copy;
        const int rc = ZipFile(zipped, base + ".zip", true, true, "QW_Orders.mdb", false, false, nullptr);
        if (rc != 0) {
            CString line;
            line.Format("Error in compacting %s (%d)", copy.GetString(), rc);
            LogLine(line, true);
            return false;
        }
        LogLine("Zipped OK!");
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool RunAutomaticImportCommand(CImportOrders& run, const CString& typeName, const CString& siteName) {
    try {
        g_nErrorCode = 110303;
        const int entry = FindAutomaticEntry(run, typeName);
        if (entry < 0) return false;
        const ImportTypeEntry type = run.m_aTypes[entry];
        run.m_nAutomaticEntry = entry;
        run.m_strAutomaticType = typeName;
        run.LoadTypeOptions();
        CString path = type.file;
        const long orderType = type.orderType;
        // A native type with a plain path imports that file; only "#" definitions are web sources.
        const bool webSource =
            path.Left(1) == "#" && (orderType == 0 || orderType == 1 || orderType == 3 || orderType == 6);
        if (!webSource && orderType != 9) {
            CString line;
            line.Format("The %s type has not been configured to automatically import orders", typeName.GetString());
            LogLine(line, true);
        }
        // A remote-file source is told by its definition's fields.
        const bool remote = webSource && (orderType == 0 || orderType == 6) && IsRemoteFileDefinition(path);
        if (!webSource) {
            if (!path.IsEmpty() && path.Find('*') >= 0) path = ResolveImportWildcard(path);
            if (orderType != 9 && !WaitForFile(path, 1, 1000)) {
                if (path.IsEmpty()) LogLine("No files found");
                else LogLine("The import file '" + path + "' can't be found", true);
                return false;
            }
        }
        if (run.m_options.bBackupOn) {
            const CString& chosen = run.m_options.strBackupDir;
            const CString folder = chosen.IsEmpty() ? CString(".") : chosen;
            CreateFolderPath(folder, false);
            BackupSiteDatabase(folder, siteName);
        }
        if (webSource && orderType == 3) {
            // Without a window there is no timer: the download is waited for and its report imported.
            const CString ready = run.RetrieveAmazonReport(path, type.typeId, type.name, -1, siteName);
            if (!ready.IsEmpty())
                return run.ImportOrders(true, ready, orderType, type.typeId, type.name, true, -1, typeName, siteName,
                                        false, false);
            WaitForAmazonDownload();
            return run.ImportDownloadedAmazonReport();
        }
        if (webSource) {
            // The retrieval may turn product overwriting off for this run; the setting stays as it was.
            const bool overwriteProduct = run.m_bOverwriteProduct;
            const CString local = run.RetrieveWebOrders(path, orderType, type.typeId, type.name, -1);
            bool ok = false;
            if (!local.IsEmpty()) {
                ok = run.ImportOrders(true, local, orderType, type.typeId, type.name, true, -1, typeName, siteName,
                                      false, false);
                if (ok && remote && orderType == 6) run.RemoveRemoteFile(path);
            }
            run.m_bOverwriteProduct = overwriteProduct;
            return ok;
        }
        const bool ok = run.ImportOrders(true, path, orderType, type.typeId, type.name, false, -1, typeName, siteName,
                                         false, false);
        if (ok && run.m_options.bRenameOn) FileProcessedImport(path);
        return ok;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
