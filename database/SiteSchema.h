// The site database at schema version 65: every table with its columns in
// order, the indexes and the default rows, written in Access SQL so that the
// one definition serves the SQLite file and the MariaDB server.
#pragma once

#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

// The step of the schema upgrade that adds an object; 0 for the base objects
// that every site database has brought since its first version.
struct SiteColumn {
    const char* name;
    const char* type;  // Access type at version 65
    int step = 0;
    // A column whose type a later step changes: its type before that step.
    const char* typeBefore = nullptr;
    int changedAt = 0;
};

struct SiteTable {
    const char* name;
    std::vector<SiteColumn> columns;
    int step = 0;
};

struct SiteIndex {
    const char* name;
    const char* table;
    const char* column;
    int step = 0;
};

const std::vector<SiteTable>& GetSiteTables();
const std::vector<SiteIndex>& GetSiteIndexes();
// "CREATE TABLE name (col type, ...)" of one table.
CString BuildCreateTableSql(const SiteTable& table);
// The type a column has at a schema version.
const char* GetColumnTypeAt(const SiteColumn& column, int version);
// The CREATE TABLE and CREATE INDEX statements (Access SQL) of the schema as it
// stands at a version (0: the base tables), with "IF NOT EXISTS" when asked.
// No rows.
std::vector<CString> BuildSchemaSql(int version, BOOL ifNotExists);
// The MariaDB set-up script of new server sites ("TVLOMSQL.SQL"): the schema
// of version 62, one statement a line, each safe to run again, the company
// counters and the version row last.
CString BuildMySqlSetupScript();
#define MYSQL_SETUP_SCRIPT "TVLOMSQL.SQL"
#define MYSQL_SETUP_SCRIPT_VERSION 62

// Creates the tables, indexes and default rows in an empty site database;
// FALSE when a statement failed (reported by the connection).
BOOL CreateSiteSchema(CDatabaseConnection& connection);
