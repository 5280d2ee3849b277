// Opening the site database of a rule run, in its four cases.
#include "orderprocessor/RuleDatabase.h"

#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "database/OdbcDataSources.h"
#include "database/SiteNames.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "platform/File.h"

namespace {

// Chooses the database for a rule run, prepares its data source and the shared names, and then
// creates the connection object. A named site comes first, on the server or as an Access file,
// then a given data source name, and last the current site. The connection is created without
// arguments, so the names must be set before it. Null means that a check or a preparation step
// failed.
void Log(const CString& line) { theLog.AppendLogLine(line, false, false); }

// The site's server database as the shared connections reach it.
std::unique_ptr<CDatabaseConnection> OpenServerSite(const CString& site) {
    SiteServerOptions server = ReadSiteServerOptions();
    // Set before CreateSiteDsn, which gets no server details as arguments.
    g_bRemoteDatabase = 1;
    g_strDbServer = server.server;
    g_nDbPort = server.port;
    g_strDbUser = server.user;
    g_strDbPassword = server.password;
    if (!CreateSiteDsn(site, "", GetProductGeneration(), "")) return nullptr;
    MakeSiteDatabaseName(site, "", "VN", GetProductGeneration());
    return std::make_unique<CDatabaseConnection>();
}

}  // namespace

std::unique_ptr<CDatabaseConnection> OpenRuleDatabase(const CString& site, const CString& dsnBaseName) {
    CString message;
    if (!site.IsEmpty()) {
        if (!CheckSiteName(site, message)) {
            Log("The site name is refused: " + message);
            return nullptr;
        }
        // Follows the name check, since the name also becomes part of a file path below. The
        // change of current site stays even when a later step returns null.
        SetCurrentSiteName(site);
        if (IsMySqlMode()) return OpenServerSite(site);
        // A data source of the site's own, so that runs on other sites cannot move it.
        const int generation = GetProductGeneration();
        CString dsn = MakeSiteDsnName(site, "", generation, FALSE, kRuleDsnBaseName);
        CString file = GetProgramFilePath("websites/" + site + "/QW_Orders.mdb");
        // The file is tested first, so a site without its database file gets no data source.
        if (!PathFileExists(file) || !CreateAccessDsn(dsn, file, "")) {
            Log("The data source of the site can't be made: " + site);
            return nullptr;
        }
        MakeSiteDatabaseName(site, "", kRuleDsnBaseName, generation);
        return std::make_unique<CDatabaseConnection>();
    }
    if (!dsnBaseName.IsEmpty()) {
        // In an ODBC connection string ";" ends a setting and "=" splits its key from its value,
        // so a name holding them would read as more than a name.
        if (dsnBaseName.FindOneOf(";={}") >= 0) {
            Log("The data source name is refused: " + dsnBaseName);
            return nullptr;
        }
        SetDsnBaseName(dsnBaseName);
        return std::make_unique<CDatabaseConnection>();
    }
    const CString current = GetCurrentSiteName();
    if (IsMySqlMode()) return OpenServerSite(current);
    if (!CreateSiteDsn(current, "", GetProductGeneration(), GetSiteDatabasePath())) return nullptr;
    MakeSiteDatabaseName(current, "", "VN", GetProductGeneration());
    return std::make_unique<CDatabaseConnection>();
}
