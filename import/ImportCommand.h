// The import command's work apart from the dialog: the "*" pattern of an import
// path, the backup of the site database, the file filed under "Processed", and
// the command of automatic runs (the automation program's import task).
#pragma once

#include "platform/CString.h"

class CImportOrders;

// The first existing file a "*" pattern names (entries beginning with "." passed
// over); empty when none does.
CString ResolveImportWildcard(const CString& path);
// Copies the site's database into the folder (SQLite's backup API) and zips the
// copy alone ("QW_Orders.mdb" inside); false when no archive was made. A server site has no file.
bool BackupSiteDatabase(const CString& folder, const CString& siteName);
// Moves the imported file into "Processed" beside it under a time-stamped name; logs either way.
void FileProcessedImport(const CString& path);
// Automatic mode: imports the enabled type whose "name [type name]" is the whole text into the site; false when
// nothing was imported. With leftRunning, a Seller Central download that the run starts on its worker thread is
// left running (*leftRunning set, true returned); without it the run waits for the download and imports its report.
bool RunAutomaticImportCommand(CImportOrders& run, const CString& typeName, const CString& siteName,
                               bool* leftRunning = nullptr);
