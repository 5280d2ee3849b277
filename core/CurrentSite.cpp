// The current site of the process: local or remote, with its name.
#include "core/CurrentSite.h"

namespace {
struct CurrentSiteState {
    CString local;
    CString remote;
    bool useLocal = true;
    bool windowExists = false;
    CString programFolder;
    CString remoteLocation;
};
CurrentSiteState g_site;
}  // namespace

CString GetCurrentSiteName() { return g_site.useLocal ? g_site.local : g_site.remote; }

CString SetCurrentSiteName(const CString& name) {
    CString& slot = g_site.useLocal ? g_site.local : g_site.remote;
    CString previous = slot;
    slot = name;
    return previous;
}

CString GetSiteDatabasePath() {
    CString path;
    path.Format("%s\\%s\\%s", "websites", GetCurrentSiteName().GetString(), "QW_Orders.mdb");
    return path;
}

CString GetSiteDatabaseLocation(bool askForProgramFolder) {
    if (!g_site.windowExists) return CString();
    if (!g_site.useLocal) return g_site.remoteLocation;
    return askForProgramFolder ? g_site.programFolder : CString();
}

void SetLocalSiteName(const CString& name) { g_site.local = name; }
void SetRemoteSiteName(const CString& name) { g_site.remote = name; }
CString GetLocalSiteName() { return g_site.local; }
CString GetRemoteSiteName() { return g_site.remote; }
void SetUseLocalSites(bool local) { g_site.useLocal = local; }
bool GetUseLocalSites() { return g_site.useLocal; }

void SetSiteLocations(const CString& programFolder, const CString& remoteLocation) {
    g_site.windowExists = true;
    g_site.programFolder = programFolder;
    g_site.remoteLocation = remoteLocation;
}

void SetRemoteSiteLocation(const CString& remoteLocation) { g_site.remoteLocation = remoteLocation; }

void ResetCurrentSiteState() { g_site = CurrentSiteState(); }
