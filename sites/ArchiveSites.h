// The sites that can receive archived orders, and new ones made for them:
// local site folders of a location, or databases of the MySQL server.
#pragma once

#include "database/SiteServerOptions.h"
#include "platform/Collections.h"

// Every site but the current one, in the order listed.
void ListArchiveSites(const CString& location, const CString& currentSite, const SiteServerOptions& server,
                      CStringArray& names);
// A new site database of a checked name: on the server in MySQL mode, else a
// local site in the location's "websites" folder (the folder the list shows).
// The message is empty on success.
bool CreateArchiveSite(const CString& location, const SiteServerOptions& server, const CString& name, CString& message);
