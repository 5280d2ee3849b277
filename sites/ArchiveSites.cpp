// The sites that can receive archived orders.
#include "sites/ArchiveSites.h"

#include "database/OdbcDataSources.h"
#include "database/SiteNames.h"
#include "database/SiteServers.h"
#include "database/SqlDialect.h"
#include "sites/SiteFolders.h"

// The archive target is a database of the MySQL server in MySQL mode and a folder of the
// location's "websites" folder otherwise; both functions branch on IsMySqlMode. Listing clears the
// caller's array and drops the current site by comparing names. Creation checks the name before it
// touches either store.
void ListArchiveSites(const CString& location, const CString& currentSite, const SiteServerOptions& server,
                      CStringArray& names) {
    CStringArray all;
    if (IsMySqlMode()) ListMySqlDatabases(server.server, server.port, server.user, server.password, all, "");
    else ListSiteFolders(location, all);
    names.RemoveAll();
    for (int i = 0; i < all.GetSize(); ++i)
        if (all[i] != currentSite) names.Add(all[i]);
}

bool CreateArchiveSite(const CString& location, const SiteServerOptions& server, const CString& name,
                       CString& message) {
    message.Empty();
    if (!CheckSiteName(name, message)) return false;
    if (!IsMySqlMode()) return CreateLocalSite(GetWebsitesFolder(location), name, message);
    // Refused is the one result that gets a text here. The default case returns false and leaves
    // the message alone, so a caller must be ready for a failure without words.
    switch (CreateMySqlSiteDatabase(server, name)) {
    case CreateSiteDatabaseResult::Created: return true;
    case CreateSiteDatabaseResult::Refused:
        message = "Can't create site, does the MySQL account have the correct permissions?";
        return false;
    default: return false;
    }
}
