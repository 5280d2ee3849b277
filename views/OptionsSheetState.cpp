// The page of the main window's options sheet that was active last.
#include "views/OptionsSheetState.h"

#include "core/ProgramState.h"

int g_nOptionsLastActivePage = 0;
int g_nCourierSetupLastActivePage = 0;

namespace {
const bool kStateResetRegistered = RegisterProgramStateReset([] {
    g_nOptionsLastActivePage = 0;
    g_nCourierSetupLastActivePage = 0;
});
}  // namespace
