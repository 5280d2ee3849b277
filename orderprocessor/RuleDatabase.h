// The site database of a rule run: the site named on the command line, a given data-source
// base name, or the current site.
#pragma once

#include <memory>

#include "database/DatabaseConnection.h"

// The prefix of the order processor's own data source for a site given on its
// command line: one data source a site, named as the site's own is.
constexpr const char* kRuleDsnBaseName = "QW_DLO_CHECKER";

// Opens the connection of a run; the given site becomes the current site. Null, with a log
// line, when the site name or base name is refused or its data source cannot be made.
std::unique_ptr<CDatabaseConnection> OpenRuleDatabase(const CString& site, const CString& dsnBaseName);
