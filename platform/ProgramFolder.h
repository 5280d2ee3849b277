// The program folder: the writable folder of settings files, templates, logs,
// temporary files and site databases.
#pragma once

#include "platform/CString.h"

// $TVLO_HOME when set, else ~/.local/share/tarvello; with a trailing "/".
// Created and seeded from the installed resources on first use.
CString GetProgramFolder();
// The same path, without making or seeding the folder.
CString GetProgramFolderPath();
// Folder of the running executable, with a trailing "/".
CString GetExecutableFolder();
// Full path of a program beside the running one (the ".exe" suffix dropped);
// in $TVLO_SIBLING_PROGRAMS instead when that is set (tests' stand-in programs).
CString GetSiblingProgramPath(const char* programName);
// Folder of the installed resources (seed files), with a trailing "/"; empty when none.
// $TVLO_RESOURCES, else share/tarvello beside bin/, else the source tree's resources/.
CString GetResourceFolder();
// Copies the seed files that this folder has not received yet.
void SeedProgramFolder(const char* folder);
// Forgets the cached folder (tests that change $TVLO_HOME).
void ResetProgramFolderCache();
// Per-user runtime folder for lock files, with a trailing "/".
CString GetRuntimeFolder();
