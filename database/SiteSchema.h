// The site database at schema version 63: every table with its columns in
// order, the indexes and the default rows, written in Access SQL so that the
// one definition serves the SQLite file and the MariaDB server.
#pragma once

#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

struct SiteColumn {
    const char* name;
    const char* type;  // Access type
};

struct SiteTable {
    const char* name;
    std::vector<SiteColumn> columns;
};

struct SiteIndex {
    const char* name;
    const char* table;
    const char* column;
};

const std::vector<SiteTable>& GetSiteTables();
const std::vector<SiteIndex>& GetSiteIndexes();
// "CREATE TABLE name (col type, ...)" of one table.
CString BuildCreateTableSql(const SiteTable& table);

// Creates the tables, indexes and default rows in an empty site database;
// FALSE when a statement failed (reported by the connection).
BOOL CreateSiteSchema(CDatabaseConnection& connection);
