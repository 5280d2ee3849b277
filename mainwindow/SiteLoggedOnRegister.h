// The application's logged-on register "LDZVP": the computers that use the
// sites of a database location, signed on by the order list query.
#pragma once

#include "core/RecordFiles.h"
#include "platform/Collections.h"

// The one register of the program.
CLoggedOnRegister& GetSiteLoggedOnRegister();
// Signs this computer on in the folder's register (after the first time only once its
// count of calls passes the limit); the register's result (RECORD_FILE_*).
int SignOnSiteRegister(const CString& folder);
// Takes this computer off the register; the next sign-on writes its entry again.
void SignOffSiteRegister();
// The computers the register lists for the folder this computer signed on in; none before a sign-on.
CStringArray SiteRegisterEntries();
