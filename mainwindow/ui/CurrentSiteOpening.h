// Opening the current site as the main window starts: a local site met for the
// first time is made from the master database, then its data source named.
#pragma once

#include "database/SiteServerOptions.h"
#include "platform/CString.h"

// Makes the site's folder and database from "Master/QW_Orders.mdb" when the
// folder does not exist yet (once, whichever program gets there first; a
// folder without its database is left for the caller to report). FALSE when
// the master is missing or the copy failed.
bool CreateLocalSiteFromMaster(const CString& siteName);

// Registers and names the data source of the current site (local or server).
// FALSE when the site cannot be opened, or (with a log line) when its name is
// not one a site can have.
bool OpenCurrentSiteDataSource();

// Names the data source of the current site for every later connection, whether it
// exists or not (a site that does not open is then found by the first query).
void NameCurrentSiteDataSource();

