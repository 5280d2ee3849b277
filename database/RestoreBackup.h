// The restore of a site database from a backup file (a copy of the database
// or a zip holding one), checked before anything of the site is changed.
#pragma once

#include "platform/CString.h"

// The database file of a site: the site location's "websites" folder (the
// program folder's for a local site), the site, "QW_Orders.mdb".
CString GetSiteDatabaseFile(const CString& siteName);

// Whether the file is a backup of a site database: an SQLite database that
// passes the integrity check and holds VN_PROD_VER, or a zip (by its ".zip"
// name) holding one. Its database entry is the first entry named "*.mdb", else
// the first entry, unpacked alone into a private folder; an archive with an
// entry that would leave its folder is refused whole, and so is an Access file
// of the Windows program (Copy Site brings that in). False with the message
// to show; nothing is changed.
bool CheckSiteBackupFile(const CString& backupFile, CString& message);

// Restores the site database from the backup: the backup is checked, the
// database (when no other program holds it) is copied to "QW_Orders.bak" in
// its folder, and the checked file replaces it through a temporary file and a
// rename. False with the message to show; the site database is then as it was.
bool RestoreSiteDatabase(const CString& backupFile, const CString& databasePath, CString& message);
