// The folders of local and shared sites: the "websites" folder of a location
// holds one folder per site, each with its "QW_Orders.mdb".
#pragma once

#include "platform/Collections.h"

// The "websites" folder of a location (the program folder when empty).
CString GetWebsitesFolder(const CString& location);
// The site folders of a location's "websites" folder, in the order listed;
// false when it can not be listed.
bool ListSiteFolders(const CString& location, CStringArray& names);

// A new local site: its folder in the websites folder, then a copy of
// "Master/QW_Orders.mdb". The message is empty on success.
bool CreateLocalSite(const CString& websitesFolder, const CString& name, CString& message);
// Renames a site folder of the websites folder; the message is empty on success.
bool RenameLocalSite(const CString& websitesFolder, const CString& oldName, const CString& newName, CString& message);

// The location of the shared folder: the folder followed by "\TVLO\Main\",
// "\Main\" or "\" (the first holding "websites"); empty when none does.
CString FindSharedSiteLocation(const CString& folder);
