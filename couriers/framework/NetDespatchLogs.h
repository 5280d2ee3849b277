// The NetDespatch exchange logs of the program folder, which hold the
// exchanges of the latest courier run.
#pragma once

#define TVLO_NETDESPATCH_SENT_LOG "NetDespatchSent.log"
#define TVLO_NETDESPATCH_RECEIVED_LOG "NetDespatchReceived.log"

// Deletes both logs; missing files are no error. The send, print and cancel runs call it as they start.
void DeleteNetDespatchLogs();
