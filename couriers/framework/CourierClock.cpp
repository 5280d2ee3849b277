// The clock of the courier code: the system clock unless a test sets its own.
#include "couriers/framework/CourierClock.h"

#include "core/ProgramState.h"

namespace {
std::function<time_t()> g_clock;

void ResetCourierClock() { g_clock = nullptr; }
const bool kStateResetRegistered = RegisterProgramStateReset(ResetCourierClock);
}  // namespace

time_t GetCourierTime() { return g_clock ? g_clock() : time(nullptr); }

void SetCourierClock(std::function<time_t()> clock) { g_clock = std::move(clock); }
