// The core's windows, installed once for every test of a binary as a program
// does at start-up (the binary adds it with AddGlobalTestEnvironment).
#pragma once

#include <gtest/gtest.h>

#include "core/ui/CoreWindows.h"

class CoreWindowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallCoreWindows(); }
};
