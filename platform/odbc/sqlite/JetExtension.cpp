// The loadable SQLite extension of the Jet functions, for outside ODBC tools
// that open a site database through the SQLite3 driver (its LoadExt option).
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/odbc/sqlite/JetFunctions.h"

#define TVLO_EXPORT __attribute__((visibility("default")))

extern "C" TVLO_EXPORT int sqlite3_tvlojet_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    return RegisterJetFunctions(db);
}

extern "C" TVLO_EXPORT int sqlite3_extension_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api) {
    return sqlite3_tvlojet_init(db, errorMessage, api);
}
