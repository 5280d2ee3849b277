// The main window's commands by id (CPellorisDlg::RunCommand): the ids it
// knows, the handlers installed for them and the busy counter.
#pragma once

#include <functional>
#include <map>

#include "platform/Types.h"

// Raised by every running command and the window's initialisation; the main
// timer's refresh waits while it is not 0.
extern int g_nBusyCount;
void DecrementBusyCount();

// Raises g_nBusyCount for its scope.
class CBusyScope {
public:
    CBusyScope() { ++g_nBusyCount; }
    ~CBusyScope() { DecrementBusyCount(); }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;
};

#define TVLO_NOT_AVAILABLE_TEXT "This command is not available yet."

// Says that a command is not built yet: a message box, a log line in batch mode.
void ReportCommandNotAvailable();

using MainWindowCommand = std::function<void()>;

// A handler for the id in every main window, installed at start-up by the
// windows of higher folders; a window's own handler goes first.
void SetProgramCommand(UINT id, MainWindowCommand handler);

class CMainWindowCommands {
public:
    // An id of the window's message map and menus; its handler's name, or null.
    static const char* GetHandlerName(UINT id);
    static bool IsKnownCommand(UINT id) { return GetHandlerName(id) != nullptr; }

    // The handler of a known id (false for another id).
    bool Install(UINT id, MainWindowCommand handler);
    bool IsInstalled(UINT id) const { return m_handlers.count(id) != 0; }
    // Runs the id's handler with the busy counter raised and gives TRUE; a
    // known id without a handler reports that it is not available yet; an
    // unknown id runs nothing and gives FALSE.
    BOOL RunCommand(UINT id);

private:
    std::map<UINT, MainWindowCommand> m_handlers;
};
