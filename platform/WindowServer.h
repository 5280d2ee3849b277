// Windows of this process reachable from other processes: a handle passed on a
// command line (WindowHandleToNumber) is answered through a Unix-domain socket
// of the owning process, and handles of other processes are sent there.
#pragma once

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
