// The run-time program profile: which program runs the shared code, for the few places where the automation
// program or the order processor behaves differently from the main program. Set once in each program's main().
#pragma once

enum class ProgramProfile { MainProgram, Automation, OrderProcessor };

void SetProgramProfile(ProgramProfile profile);
ProgramProfile GetProgramProfile();
