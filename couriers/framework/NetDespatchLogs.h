// The NetDespatch exchange logs of the program folder, which hold the
// exchanges of the latest courier run only.
#pragma once

// Deletes "NetDespatchSent.log" and "NetDespatchReceived.log"; missing files are no error.
void DeleteNetDespatchLogs();
