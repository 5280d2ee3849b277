// Tests of the libraries above the platform: each starts, and ends, from the
// state of a freshly started program, in a program folder of its own.
#pragma once

#include "TestSupport.h"

class ProgramStateTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
