// The check for a newer version of the program on the maker's web site.
#pragma once

#include "platform/Collections.h"

// The update service's address (a setting): the version file is it followed by ".xml".
CString GetUpdateServiceAddress();
// The page a newer version is downloaded from (a setting), opened in the browser.
CString GetReleasePage();

// The version in the new-version="..." attribute of the text; empty when there is none.
CString FindNewVersion(const CString& text);
// Compares dotted versions field by field as numbers (a missing field is 0): <0, 0 or >0.
int CompareVersions(const CString& a, const CString& b);

struct UpdateCheckResult {
    bool retrieved = false;  // a version was read from the site
    bool newer = false;      // it is newer than the running one
    CString version;
};
// True when the check is due at start-up: "CheckForNewVersionofSoftware" is empty or more than
// 30 days back; the current time is then stored in it.
bool IsStartupUpdateCheckDue();

// Reads the version file (at most 32767 bytes, within the time-out setting) and compares it with current.
UpdateCheckResult CheckForNewerVersion(const CString& current);
