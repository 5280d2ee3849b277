// The start-up duties that every program runs before its own work.
#include "programs/startup/ProgramStartup.h"

#include "core/ProductGeneration.h"
#include "core/ui/CoreWindows.h"
#include "email/ui/EmailResources.h"
#include "email/ui/EmailSetupDlg.h"
#include "platform/System.h"
#include "platform/ui/UiApp.h"

void StartProgram(ProgramKind kind) {
    if (kind == ProgramKind::Console) return StartConsoleProgram();
    SetProductGeneration(30, true);
    // Also lets other processes reach our windows (the W switch).
    EnsureUiApplication();
    InstallCoreWindows();
    RegisterEmailResources();
    InstallEmailSetupDialog();
    // After the toolkit started, which may have set the user's locale.
    ApplyNumericLocaleRule();
}
