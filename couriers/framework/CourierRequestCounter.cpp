// The process-wide request number of the courier services.
#include "couriers/framework/CourierRequestCounter.h"

#include "core/ProgramState.h"

namespace {
int g_nCourierRequestCounter = 1000;

// After a program state reset the next raise returns 1001 again, as in a process just started.
void ResetCourierRequestCounter() { g_nCourierRequestCounter = 1000; }
const bool kStateResetRegistered = RegisterProgramStateReset(ResetCourierRequestCounter);
}  // namespace

int GetCourierRequestCounter() { return g_nCourierRequestCounter; }

int RaiseCourierRequestCounter() { return ++g_nCourierRequestCounter; }
