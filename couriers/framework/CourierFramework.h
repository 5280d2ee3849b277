// The courier framework's start-up: the entry points that code below the
// courier folders calls (core/CourierEntryPoints.h) filled from the framework.
#pragma once

#include "core/CourierEntryPoints.h"

// Fills the table with the framework's runs; each run adds its own entry here.
void FillCourierFunctions(CourierFunctions& functions);
// Installs that table (QW_TVLO's start-up; tests that run the real runs).
void InstallCourierFunctions();
