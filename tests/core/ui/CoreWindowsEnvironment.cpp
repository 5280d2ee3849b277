// The core's windows are installed once for every test of this binary, as a program does at start-up.
#include <gtest/gtest.h>

#include "core/ui/CoreWindows.h"

namespace {
class CoreWindowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallCoreWindows(); }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CoreWindowsEnvironment);
}  // namespace
