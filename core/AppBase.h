// The application base: context help from the HTML help pages in the program
// folder's "Help" folder, the daily help check, and the support addresses.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#define TVLO_HELP_FOLDER "Help\\"
#define TVLO_HELP_VERSION_FILE "QW_TVLOHelp.txt"

class CTVLOAppBase {
public:
    CTVLOAppBase();
    virtual ~CTVLOAppBase();
    // The low 16 bits of data are the dialog id; the command is ignored.
    virtual void WinHelp(DWORD data, UINT command);
};

// The main window's handle; help does nothing while it is null.
extern HWND g_hMainWindow;
extern CString g_strSupportKnowledgeBase;
extern CString g_strSupportNewTicket;
extern CString g_strSupportNewTicket2;

// Help context of a dialog id; 0 when the dialog has no page of its own.
long GetHelpContext(UINT dialogId);
// The help page of a context number (0: the start page).
CString GetHelpPagePath(long context);
// Runs the once-a-day check of the published help version (public for tests).
void CheckHelpVersion();
void ResetHelpCheck();

bool IsWindows8OrLater();
void LoadSupportLinks();
