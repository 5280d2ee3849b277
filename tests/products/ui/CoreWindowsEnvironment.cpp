// The core's windows are installed once for every test of this binary, as a program does at start-up.
#include "tests/support/CoreWindowsEnvironment.h"

namespace {
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CoreWindowsEnvironment);
}  // namespace
