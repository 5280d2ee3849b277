// The fixture of the tests above the platform: ResetProgramState around each test.
#include "ProgramStateTest.h"

#include "core/ProgramState.h"

void ProgramStateTest::SetUp() {
    ProgramFolderTest::SetUp();
    ResetProgramState();
}

void ProgramStateTest::TearDown() {
    ResetProgramState();
    ProgramFolderTest::TearDown();
}
