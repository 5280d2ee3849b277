// What the shipping, stock and product-list halves of CRemoteProcess share: the
// main window's functions, the run's log lines and the log list they go to.
#pragma once

#include <memory>

#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/Log.h"

// The installed main window functions, or null.
const RemoteMainWindowFunctions* RemoteMainWindowTable();
// The main window's handle; null without one.
HWND RemoteMainWindow();

inline void RemoteLogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }
// " Error (code): message".
CString RemoteErrorPart(int code, const CString& message);

// For a run with windows: its log lines go into the main window's log list and are captured there for the
// results window; nothing without a list.
std::unique_ptr<CLogListBoxScope> CaptureRunLog();
