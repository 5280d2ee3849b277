// The schema upgrade: brings the current site database to version 65.
#pragma once

#include "platform/CString.h"

// Runs every step above the recorded version, each recorded as it finishes
// (on SQLite after a backup copy, each step with its version in one
// transaction), checks what the steps made, then writes the settings-file
// defaults of every run.
void UpgradeDatabase();

// The backup copy an SQLite site gets before its first step runs:
// "<file>_Backup_V<version>.mdb" beside the database file.
CString GetUpgradeBackupPath(const CString& databaseFile, int version);

// Test seams (program-wide state, reset with the program state).
// Called as each step begins (item -1), for each product or order of the
// migrations of steps 30 and 45 (item from 0) and once a step's version is
// recorded (item -2).
using SchemaUpgradeHook = void (*)(int step, long item);
void SetSchemaUpgradeHook(SchemaUpgradeHook hook);
// The pauses that let the database settle (500 ms after TProductMap is made,
// 2000 ms after the version is written); on unless switched off.
void SetSchemaUpgradeWaits(bool on);
bool SchemaUpgradeWaitsOn();
