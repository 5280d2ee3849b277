// The settings file: the product's registry key, the INI files of the program
// folder, the templates and the e-mail templates in one zip archive, and
// putting them back.
#pragma once

#include "platform/Collections.h"

// The INI files of the program folder that the settings file carries.
const CStringArray& SettingsIniFiles();

// Appends the key path and, depth first, every sub-key path below it.
void CollectRegistryKeys(CStringArray& keys, const CString& keyPath, int code);
// Writes the values of the keys as an INI file (section = product sub-key +
// key path; "$" text, "#" DWORD, "!" hexadecimal binary). Values of other
// types are logged and left out; false when the file cannot be written.
bool DumpRegistryToIni(const CStringArray& keys, int code, const CString& iniPath);

struct SettingsSaveResult {
    int code = 0;            // 0: saved; else the failing step
    CStringArray notAdded;   // files that exist but could not be added
    CString message;         // the text for the user
};
// Builds the archive under a temporary name and renames it over the file only
// when the registry dump went in, so a failed save keeps the old file.
SettingsSaveResult SaveAllSettings(const CString& file);

struct SettingsRestoreResult {
    int code = 0;               // 0 when the archive could be read
    bool registryFound = false;
    CStringArray restored;      // files written
    CStringArray skipped;       // entries left out
    CString message;
};
// Puts the registry sections below the product key back and writes the known
// files by name into this program folder: the INI files by base name,
// "Templates" files into its "Templates", e-mail templates to their stored path
// only inside the program folder. Any other entry is skipped and logged.
SettingsRestoreResult RestoreAllSettings(const CString& file);
