// The import command's file, backup and filing steps, and its automatic mode.
#include "import/ImportCommand.h"

#include "core/AssistantMessage.h"
#include "core/CourierLists.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "database/DatabaseConnection.h"
#include "database/ProductMapCache.h"
#include "database/RestoreBackup.h"
#include "database/SchemaUpgrade.h"
#include "database/SchemaVersion.h"
#include "database/SiteNames.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "import/ImportOrders.h"
#include "import/RemoteFileDefinition.h"
#include "platform/File.h"
#include "platform/odbc/OdbcInstaller.h"
#include "printing/ReportText.h"

namespace {

// Runs an import unattended: the site is opened and upgraded, the import type found by its text,
// its file located or downloaded, the database backed up and the orders imported. SetAutomationRun
// stores what to run. RunAutomatedImport then does everything in one call, while
// StartAutomatedImport may leave an Amazon download running that FinishAutomatedImport has to
// complete. Between those two calls the site and type stay in the CImportOrders object and batch
// mode stays on.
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

// The enabled entry of the run's table whose "name [type name]" is the whole text; -1 when none.
int FindAutomaticEntry(const CImportOrders& run, const CString& typeName) {
    // An entry named Shop of a type named eBid matches only the text "Shop [eBid]". Entries not in
    // use are skipped and the first match wins.
    for (int i = 0; i < run.m_nTypeCount; ++i) {
        const ImportTypeEntry& e = run.m_aTypes[i];
        if (!e.inUse) continue;
        CString text;
        text.Format("%s [%s]", e.name.GetString(), ReadImportTypes(e.orderType, -1, -1).GetString());
        if (text == typeName) return i;
    }
    return -1;
}

// Ends the unattended mode and silent mode however the run ends, unless kept for a download that runs on.
class CAutomationRunScope {
public:
    // Callers create the scope before their try block, so batch mode is still on while a catch
    // reports the exception.
    explicit CAutomationRunScope(CImportOrders& run) : m_run(run) { SetAssistantBatchMode(true); }
    ~CAutomationRunScope() {
        // A kept run leaves the site and type in place, because FinishAutomatedImport reads them
        // when the download has ended.
        if (m_bKeep) return;
        m_run.m_bAutomationRun = false;
        m_run.m_strAutomationSite.Empty();
        m_run.m_strAutomationImportType.Empty();
        SetAssistantBatchMode(false);
    }
    // A copy would end the mode at its own destruction while the run was still going on.
    CAutomationRunScope(const CAutomationRunScope&) = delete;
    CAutomationRunScope& operator=(const CAutomationRunScope&) = delete;
    void Keep() { m_bKeep = true; }

private:
    CImportOrders& m_run;
    bool m_bKeep = false;
};

// The state the main program sets up at its start and at a change of site; false when the site may not be opened.
bool PrepareAutomatedImport(const CString& site) {
    g_nBrowserMajorVersion = ReadBrowserMajorVersion();
    // The caches of the previous site fill again when next needed.
    ReleaseCompanyRS();
    ClearCourierLists();
    ClearReportTextCache();
    DeleteObjectArray();
    ResetDatabaseModeFlags();
    CRegistryKey reg;
    g_strShippingDefaultCourier = reg.ReadString(REG_PRODUCT_TVLO, "", "ShippingDefaultCourier", "");
    g_strShippingDefaultCourierInfo = reg.ReadString(REG_PRODUCT_TVLO, "", "ShippingDefaultCourierInfo", "");
    g_strShippingDefaultCourierNum = reg.ReadString(REG_PRODUCT_TVLO, "", "ShippingDefaultCourierNum", "");
    CString reason;
    // The name is checked after the caches and courier defaults were reset, so a refused site
    // leaves those changed but the current site name as it was.
    if (CheckSiteName(site, reason)) {
        // The task's site, its data source made and named and the site brought to this version before anything
        // reads it. The server choice is read on every run: the main program may change it meanwhile.
        SetCurrentSiteName(site);
        ReadSiteServerChoice();
        // Local sites pass an empty location and sites on a MySQL server an empty file path.
        const CString location = GetUseLocalSites() ? CString() : GetSiteDatabaseLocation(false);
        const int generation = GetProductGeneration();
        const CString file = IsMySqlMode() ? CString() : GetSiteDatabasePath();
        if (!CreateSiteDsn(site, location, generation, file)) {
            LogLine("The site '" + site + "' can not be opened: its database can't be reached", true);
            return false;
        }
        MakeSiteDatabaseName(site, location, "VN", generation);
        UpgradeDatabase();
        return true;
    }
    LogLine("The site '" + site + "' can not be opened: " + reason, true);
    return false;
}

}  // namespace

// The path must contain a star. Only the folder level with the first star is searched: for
// C:\In\2*\new.csv the pattern is C:\In\2*, and each name found is tried as C:\In\name\new.csv.
// The first candidate that WaitForFile accepts is returned, or an empty string when there is none.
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
        // Skips the . and .. entries, and with them any other name that starts with a dot.
        if (names[i].Left(1) == ".") continue;
        const CString candidate = folder + "\\" + names[i] + rest;
        if (WaitForFile(candidate, 1, 1000)) return candidate;
    }
    return CString();
}

// Moves an imported file into the Processed folder beside it, under a name with a timestamp. The
// folder has to exist before the move. A failed move is only logged, so it doesn't turn a finished
// import into a failed one.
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

// Copies the site's database file and zips the copy; false when either step fails or the database
// is on a server. An empty site name means the current site, and the backup's file name then has
// no site part.
bool BackupSiteDatabase(const CString& folder, const CString& siteName) {
    try {
        g_nErrorCode = 110302;
        if (IsMySqlMode()) {
            LogLine("The site's database is on a server: there is no database file to back up", true);
            return false;
        }
        const CString site = siteName.IsEmpty() ? GetCurrentSiteName() : siteName;
        const CString source = GetSiteDatabaseFile(site);
        SYSTEMTIME now;
        GetLocalTime(&now);
        CString base;
        // The time down to the second keeps successive backups apart. The width of 2 is a minimum,
        // so the year still prints with four digits.
        base.Format("%s\\Backup%sV%d_%02d%02d%02d%02d%02d%02d", folder.GetString(), siteName.GetString(), 1, now.wYear,
                    now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
        base = ToNativePath(base);
        const CString copy = base + ".mdb";
        LogLine("Backing up existing database");
        CLogIndentScope indent(theLog);
        LogLine("Database found to backup: " + source);
        LogLine("Database backed-up to: " + copy);
        CString reason;
        // The zip is made from this copy, so the site's own file is read only for the copying.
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

// Only stores the request, and has to come before the run or start call. The process-after-import
// flag is not among the values that CAutomationRunScope resets.
void CImportOrders::SetAutomationRun(const CString& site, const CString& importType, bool processAfterImport) {
    try {
        g_nErrorCode = -851;
        m_bAutomationRun = true;
        m_strAutomationSite = site;
        m_strAutomationImportType = importType;
        m_bProcessAfterImport = processAfterImport;
    } catch (...) {
        ReportCurrentException();
    }
}

// Passes no leftRunning pointer, so an Amazon download is waited for within this call.
void CImportOrders::RunAutomatedImport() {
    CAutomationRunScope scope(*this);
    try {
        if (PrepareAutomatedImport(m_strAutomationSite))
            RunAutomaticImportCommand(*this, m_strAutomationImportType, m_strAutomationSite);
    } catch (...) {
        ReportCurrentException();
    }
}

// True means only that a download is still running and FinishAutomatedImport must follow. False
// covers a finished import as well as a failed one, and the automation state is then cleared.
bool CImportOrders::StartAutomatedImport() {
    CAutomationRunScope scope(*this);
    try {
        if (!PrepareAutomatedImport(m_strAutomationSite)) return false;
        bool running = false;
        RunAutomaticImportCommand(*this, m_strAutomationImportType, m_strAutomationSite, &running);
        if (!running) return false;
        scope.Keep();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// Waits for the download even after a cancel, so it has ended before the site is prepared. The
// site is prepared again because the program may have switched to another one since the start.
bool CImportOrders::FinishAutomatedImport(bool cancel) {
    CAutomationRunScope scope(*this);
    try {
        if (cancel) CancelAmazonDownload();
        WaitForAmazonDownload();
        if (!PrepareAutomatedImport(m_strAutomationSite)) return false;
        return ImportDownloadedAmazonReport();
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool RunAutomaticImportCommand(CImportOrders& run, const CString& typeName, const CString& siteName,
                               bool* leftRunning) {
    // Set first, so that an early return or an exception leaves a definite answer.
    if (leftRunning) *leftRunning = false;
    try {
        g_nErrorCode = 110303;
        const int entry = FindAutomaticEntry(run, typeName);
        if (entry < 0) return false;
        // A copy of the entry, so later changes to the run's table can't alter the type in the
        // middle of the import.
        const ImportTypeEntry type = run.m_aTypes[entry];
        run.m_nAutomaticEntry = entry;
        run.m_strAutomationImportType = typeName;
        run.LoadTypeOptions();
        CString path = type.file;
        // With any other order type, a path that starts with # is taken as an ordinary file name.
        const long orderType = type.orderType;
        // A native type with a plain path imports that file; only "#" definitions are web sources.
        const bool webSource =
            path.Left(1) == "#" && (orderType == 0 || orderType == 1 || orderType == 3 || orderType == 6);
        // Only a file type without a file has nothing to run unattended; SellerDeck reads its catalogs.
        if (!webSource && orderType != 9 && path.IsEmpty()) {
            CString line;
            // This only logs; the empty path goes on to the file check below.
            line.Format("The %s type has not been configured to automatically import orders", typeName.GetString());
            LogLine(line, true);
        }
        // A remote-file source is told by its definition's fields.
        const bool remote = webSource && (orderType == 0 || orderType == 6) && IsRemoteFileDefinition(path);
        if (!webSource) {
            // A pattern without a match leaves the path empty, which is logged as no files found
            // rather than as a missing file.
            if (!path.IsEmpty() && path.Find('*') >= 0) path = ResolveImportWildcard(path);
            if (orderType != 9 && !WaitForFile(path, 1, 1000)) {
                if (path.IsEmpty()) LogLine("No files found");
                else LogLine("The import file '" + path + "' can't be found", true);
                return false;
            }
        }
        // The backup comes once a local file is known to be there and before any orders are
        // imported. Its result is not used: a failed backup is logged and the import goes on.
        if (run.m_options.bBackupOn) {
            const CString& chosen = run.m_options.strBackupDir;
            const CString folder = chosen.IsEmpty() ? CString(".") : chosen;
            CreateFolderPath(folder, false);
            BackupSiteDatabase(folder, siteName);
        }
        if (webSource && orderType == 3) {
            // Without a watching timer the download is waited for and its report imported.
            const CString ready = run.RetrieveAmazonReport(path, type.typeId, type.name, -1, siteName);
            if (!ready.IsEmpty())
                return run.ImportOrders(true, ready, orderType, type.typeId, type.name, true, -1, typeName, siteName,
                                        false, false);
            // True is returned here with nothing imported yet; the caller sees from leftRunning
            // that the report is still to come.
            if (leftRunning && IsAmazonDownloadRunning()) return *leftRunning = true;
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
                // The remote file goes only after a successful import, so a failed one can be
                // retried. For order type 0 it is left where it is.
                if (ok && remote && orderType == 6) run.RemoveRemoteFile(path);
            }
            run.m_bOverwriteProduct = overwriteProduct;
            return ok;
        }
        const bool ok = run.ImportOrders(true, path, orderType, type.typeId, type.name, false, -1, typeName, siteName,
                                         false, false);
        // A file whose import failed keeps its name and place, so the next run can find it again.
        if (ok && run.m_options.bRenameOn) FileProcessedImport(path);
        return ok;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
