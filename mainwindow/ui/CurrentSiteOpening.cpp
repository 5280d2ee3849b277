// Opening the current site as the main window starts.
#include "mainwindow/ui/CurrentSiteOpening.h"

#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MutexLock.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SiteNames.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

bool CreateLocalSiteFromMaster(const CString& siteName) {
    CString message;
    if (!CheckSiteName(siteName, message)) return false;
    CString folder = GetProgramFilePath("websites\\" + siteName);
    // Several programs may start at once: one makes the site, the others find it.
    CMutexScopeLock lock("TVLONEWSITE", 0, 30000);
    if (PathIsDirectory(folder)) return true;
    CString master = GetResourceFolder() + "Master/QW_Orders.mdb";
    if (!PathFileExists(master)) {
        theLog.AppendLogLine("The master site database " + master + " is missing", false, true);
        return false;
    }
    CString staging = GetProgramFilePath("websites\\.new-" + siteName);
    CreateFolderPath(staging, false);
    CString database = staging + "/QW_Orders.mdb";
    if (!CopyFile(master, database, FALSE) || !MoveFileEx(staging, folder, 0)) {
        DeleteFile(database);
        RemoveDirectory(staging);
        theLog.AppendLogLine("The new site " + siteName + " could not be made", false, true);
        return PathIsDirectory(folder) != FALSE;
    }
    theLog.AppendLogLine("New site " + siteName + " made from the master database", false, false);
    return true;
}

namespace {
// The shared folder of a remote site; none for a local one.
CString CurrentSiteLocation() { return GetUseLocalSites() ? CString() : GetSiteDatabaseLocation(false); }
}  // namespace

void NameCurrentSiteDataSource() {
    MakeSiteDatabaseName(GetCurrentSiteName(), CurrentSiteLocation(), "VN", GetProductGeneration());
}

bool OpenCurrentSiteDataSource() {
    const int generation = GetProductGeneration();
    CString site = GetCurrentSiteName();
    // The name becomes the site's folder, data source and server database: one of switch S,
    // the registry or a dialog that could leave the sites folder opens nothing.
    CString message;
    if (!CheckSiteName(site, message)) {
        theLog.AppendLogLine("The site name is refused: " + message, false, true);
        return false;
    }
    if (IsMySqlMode()) {
        if (!CreateSiteDsn(site, CurrentSiteLocation(), generation, "")) return false;
        NameCurrentSiteDataSource();
        return true;
    }
    if (GetUseLocalSites()) CreateLocalSiteFromMaster(site);
    if (!CreateSiteDsn(site, CurrentSiteLocation(), generation, GetSiteDatabasePath())) return false;
    NameCurrentSiteDataSource();
    return true;
}
