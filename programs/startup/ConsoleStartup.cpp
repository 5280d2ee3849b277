// The start-up duties of a program without windows.
#include "core/ProductGeneration.h"
#include "platform/System.h"
#include "programs/startup/ProgramStartup.h"

void StartConsoleProgram() {
    SetProductGeneration(30, true);
    InstallBrowserVersion();
    ApplyNumericLocaleRule();
}
