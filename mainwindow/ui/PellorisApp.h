// CPellorisApp: the main program QW_TVLO from its command line to its end
// (run options, single instance, the main window, the clean-up afterwards).
#pragma once

#include "core/AppBase.h"
#include "core/MainWindowGlobals.h"
#include "platform/Collections.h"

class CPellorisApp : public CTVLOAppBase {
public:
    // Runs the program on its command line (argv[0] first); FALSE on every path.
    BOOL InitInstance(const CStringArray& args);

    // The whole-day age rule of the clean-up: files of the program folder
    // matching the pattern, created more than days whole days ago, go.
    static void DeleteOldProgramFiles(const char* pattern, long days);
    // The browser's major version as the print style sheets need it.
    static int ReadBrowserMajorVersion();
    static void CopyPrintStyleSheets(int browserMajorVersion);
    // Restyles the application with the user's theme ("Theme" under the product key) for the program's life;
    // theme 0 keeps the native look, a theme whose style file is missing gives the native look.
    static void LoadUserSkin();
};
