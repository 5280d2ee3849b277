// RunOptions: the main program's run options.
#include "core/RunOptions.h"

#include "core/ProgramState.h"

RunOptionsData RunOptions;

void ResetRunOptions() { RunOptions = RunOptionsData(); }

namespace {
const bool kStateResetRegistered = RegisterProgramStateReset(ResetRunOptions);
}
