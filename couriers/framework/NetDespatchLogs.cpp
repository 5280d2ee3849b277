// The NetDespatch exchange logs of the program folder.
#include "couriers/framework/NetDespatchLogs.h"

#include "core/FileHelpers.h"
#include "platform/File.h"

void DeleteNetDespatchLogs() {
    for (const char* name : {"NetDespatchSent.log", "NetDespatchReceived.log"}) DeleteFile(GetProgramFilePath(name));
}
