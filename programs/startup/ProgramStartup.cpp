// The start-up duties that every program runs before its own work.
#include "programs/startup/ProgramStartup.h"

#include "core/ProductGeneration.h"
#include "core/SystemInfo.h"
#include "core/ui/CoreWindows.h"
#include "email/ui/EmailResources.h"
#include "email/ui/EmailSetupDlg.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "platform/WindowServer.h"
#include "platform/ui/UiApp.h"
#include "printing/ui/ListPrintDevice.h"

void StartProgram(ProgramKind kind) {
    if (kind == ProgramKind::Console) return StartConsoleProgram();
    SetProductGeneration(30, true);
    InstallBrowserVersion();
    // What killed programs left behind: temporary files, lock files and window sockets.
    const CString folder = GetProgramFolderPath();  // not made here: a program that needs it makes it
    if (PathIsDirectory(folder)) RemoveStaleTempFilesIn(folder);
    RemoveUnusedLockFiles();
    RemoveStaleWindowSockets();
    // The log header waits for this address only briefly: ask for it now.
    StartPublicAddressLookup();
    // Also lets other processes reach our windows (the W switch).
    EnsureUiApplication();
    InstallCoreWindows();
    RegisterEmailResources();
    InstallEmailSetupDialog();
    InstallListPrintDevice();
    // After the toolkit started, which may have set the user's locale.
    ApplyNumericLocaleRule();
}
