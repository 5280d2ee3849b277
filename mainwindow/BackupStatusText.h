// The texts of when the site was last backed up, the settings last saved and
// the database last compacted.
#pragma once

#include "platform/CString.h"

// format with its "%s" replaced by the date of kind 1 (the current site's last
// backup), 2 (the last settings save) or 3 (the current site's last compact);
// any other kind counts as 1. "Never" when none is stored; an empty format counts as "%s".
CString GetLastBackupText(const CString& format, int kind);

// The "&Backup Site" button's tip: the last backup, then the last settings save.
CString GetBackupStatusTip();
