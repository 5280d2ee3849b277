// Sections of the user's data source file written whole: under a lock shared
// by every program, into a new file renamed over the old one.
#pragma once

#include <utility>
#include <vector>

#include "platform/CString.h"

// Sets the keys of the section (added when missing; Driver first when driver
// is given) and drops the keys named in removed; other sections and keys stay.
// With wholeSection every other key of the section goes too: the section is
// replaced in one step, so no program ever finds it missing.
bool WriteDsnSection(const CString& iniPath, const CString& dsn, const CString& driver,
                     const std::vector<std::pair<CString, CString>>& keys, const std::vector<CString>& removed,
                     bool wholeSection = false);
// Removes the section, in the same locked way.
bool RemoveDsnSection(const CString& iniPath, const CString& dsn);
