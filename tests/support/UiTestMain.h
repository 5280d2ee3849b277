// Shared set-up of the widget layer tests: offscreen platform, no hooks left over.
#pragma once

#include <cstdlib>

#include "TestSupport.h"
#include "platform/ui/UiApp.h"

class UiTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        EnsureUiApplication();
        ClearUiTestHooks();
    }
    void TearDown() override {
        ClearUiTestHooks();
        PumpMessages();
        ProgramFolderTest::TearDown();
    }
};
