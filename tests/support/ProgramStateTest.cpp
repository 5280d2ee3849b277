// The fixture of the tests above the platform: ResetProgramState around each test.
#include "ProgramStateTest.h"

#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "platform/Registry.h"

void ProgramStateTest::SetUp() {
    ProgramFolderTest::SetUp();
    ResetProgramState();
    // The main window's start-up update check would reach the maker's site: checked a moment ago.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "CheckForNewVersionofSoftware",
                               FormatStoredTime(CTime::GetCurrentTime()));
    CloseRegistryStore();
}

void ProgramStateTest::TearDown() {
    ResetProgramState();
    ProgramFolderTest::TearDown();
}
