// The NetDespatch exchange logs of the latest courier run.
#include "couriers/framework/NetDespatchLogs.h"

#include "core/FileHelpers.h"
#include "platform/File.h"

void DeleteNetDespatchLogs() {
    for (const char* name : {TVLO_NETDESPATCH_SENT_LOG, TVLO_NETDESPATCH_RECEIVED_LOG})
        DeleteFile(GetProgramFilePath(name));
}
