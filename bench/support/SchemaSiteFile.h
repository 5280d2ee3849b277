// A benchmark's template site: an empty SQLite site file with the schema,
// made through a data source of its own name.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"

inline void MakeSchemaSiteFile(const std::string& file, const char* dsn,
                               const std::function<void(const std::string&)>& fail) {
    std::filesystem::remove(file);
    if (!CreateAccessDsn(dsn, file.c_str(), "bench")) fail("no data source");
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (f) std::fclose(f);
    CDatabaseConnection conn(FALSE, (std::string("ODBC;DSN=") + dsn).c_str());
    if (!conn.IsOpen() || !CreateSiteSchema(conn)) fail("cannot make " + file);
}
