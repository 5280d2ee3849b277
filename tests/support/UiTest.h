// The window tests above the core: the offscreen window set-up over a clean
// program state (ResetProgramState around each test).
#pragma once

#include "ProgramStateTest.h"
#include "UiTestMain.h"

class UiTest : public UiTestOn<ProgramStateTest> {};
