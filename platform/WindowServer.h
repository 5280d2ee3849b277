// Windows of this process reachable from other processes: a handle passed on a
// command line (WindowHandleToNumber) is answered through a Unix-domain socket
// of the owning process, and handles of other processes are sent there.
#pragma once

#include <vector>

#include "platform/Window.h"

// Starts the listener of this process (once) and installs the foreign-window
// handler that sends messages to other processes. Safe to call many times.
void EnableCrossProcessWindows();
// Stops the listener and closes the connections to other processes.
void DisableCrossProcessWindows();
// A running listener moves to the current runtime folder (XDG_RUNTIME_DIR changed).
void FollowRuntimeFolder();
// Socket path of a process's window listener.
CString WindowServerSocketPath(long long processId);
// Removes the sockets that processes left when they died (program start); the number removed.
int RemoveStaleWindowSockets();

// Layer-private message: a top-level window comes to the front (also from another process).
#define WM_TVLO_RAISE 0x7FF1

// The top-level titles of this process, published beside its socket ("windows-PID.titles",
// one "handle<TAB>title" line each) while the listener runs, so other processes find its
// windows by title without asking it. The widget layer calls it when a window's title or
// visibility changed; unchanged titles write nothing.
void PublishTopLevelTitles();
struct ForeignWindowTitle {
    HWND window;
    CString title;
};
// The published top-level windows of the other running processes of this user.
std::vector<ForeignWindowTitle> GetOtherProcessWindowTitles();
// Brings a top-level window (of this or another process) to the front.
BOOL BringWindowToTop(HWND window);
