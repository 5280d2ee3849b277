// The site list of the archive dialogs and their "&New Site" button.
#pragma once

#include "database/SiteServerOptions.h"
#include "platform/ui/ListBox.h"

// Lists the sites but the current one and selects the chosen site, else the first.
void FillArchiveSiteList(CListBox& list, const CString& location, const CString& currentSite,
                         const SiteServerOptions& server, const CString& chosen);
// Asks for a name and makes the site; true with the chosen site set to it when made.
bool AskForArchiveSite(CWnd* parent, const CString& location, const SiteServerOptions& server, CString& chosen);
