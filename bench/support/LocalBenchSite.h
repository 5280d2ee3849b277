// A benchmark's local site "Bench" in the program folder: its file, data source and name made current, and
// the schema created in it. Gives the site file's path.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "core/CurrentSite.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"

inline std::string MakeLocalBenchSite(const std::string& home, const std::function<void(const std::string&)>& fail) {
    const std::string site = home + "websites/Bench/QW_Orders.mdb";
    if (std::FILE* f = std::fopen(site.c_str(), "w")) std::fclose(f);
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) fail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    CDatabaseConnection conn;
    if (!conn.IsOpen() || !CreateSiteSchema(conn)) fail("cannot make the site");
    return site;
}
