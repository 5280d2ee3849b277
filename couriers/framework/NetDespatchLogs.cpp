// The NetDespatch exchange logs of the program folder.
#include "couriers/framework/NetDespatchLogs.h"

#include "core/FileHelpers.h"
#include "platform/File.h"

void DeleteNetDespatchLogs() {
    for (const char* name : {TVLO_NETDESPATCH_SENT_LOG, TVLO_NETDESPATCH_RECEIVED_LOG}) {
        const CString path = GetProgramFilePath(name);
        if (PathFileExists(path)) DeleteFile(path);
    }
}
