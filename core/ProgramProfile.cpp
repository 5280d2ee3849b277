// The run-time program profile.
#include "core/ProgramProfile.h"

#include <atomic>

#include "core/ProgramState.h"

namespace {
std::atomic<ProgramProfile> g_profile{ProgramProfile::MainProgram};
void ResetProgramProfile() { g_profile = ProgramProfile::MainProgram; }
const bool registered = RegisterProgramStateReset(ResetProgramProfile);
}  // namespace

void SetProgramProfile(ProgramProfile profile) { g_profile = profile; }
ProgramProfile GetProgramProfile() { return g_profile; }
