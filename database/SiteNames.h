// The names of new and renamed sites: each serves as the site's folder, its
// data source and its server database name.
#pragma once

#include "platform/CString.h"

// Characters a site name may hold at most.
constexpr int kMaxSiteNameLength = 20;

// True when the name can name a site; else false with the message to show.
// Letters of any language, digits, blanks, "-" and "_" pass; an empty name,
// "/", "\", a backtick, a control character or a leading "." are refused, and
// so are ";", "=", brackets and braces, which no data source name can hold.
bool CheckSiteName(const CString& name, CString& message);
// A checked name as a MySQL identifier: in backticks, any backtick doubled.
CString QuoteMySqlName(const CString& name);
