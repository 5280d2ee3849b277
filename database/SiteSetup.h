// The schema of a new MySQL site database, made by running the script
// "TVLOMSQL.SQL" of the program folder on the current site.
#pragma once

#include "platform/Types.h"

// Runs the script one line a statement on the current site; a missing script
// does nothing, a failing statement is reported (unless quiet) and the next
// one still runs.
void SetupMySqlSite(BOOL quiet = FALSE);
