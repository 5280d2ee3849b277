// The current site of the process: local or remote, with its name.
#pragma once

#include "platform/CString.h"

CString GetCurrentSiteName();
// Stores the name as the local or the remote name (by the local-sites flag);
// returns the name that was current before.
CString SetCurrentSiteName(const CString& name);
// Empty before the main window exists; the remote location for a remote site;
// the program folder (when asked for) for a local one.
CString GetSiteDatabaseLocation(bool askForProgramFolder);
// The current site's database file relative to its location:
// "websites\<site>\QW_Orders.mdb".
CString GetSiteDatabasePath();

// The state itself, filled and saved by the main window.
void SetLocalSiteName(const CString& name);
void SetRemoteSiteName(const CString& name);
CString GetLocalSiteName();
CString GetRemoteSiteName();
void SetUseLocalSites(bool local);
bool GetUseLocalSites();
// Called when the main window is created: the program folder becomes the
// location of local sites; the remote location is "Remote Path".
void SetSiteLocations(const CString& programFolder, const CString& remoteLocation);
void SetRemoteSiteLocation(const CString& remoteLocation);
void ResetCurrentSiteState();
