// The window procedure of each kind of control, found from the class name a
// window was made with, whatever C++ object is attached to the window now.
#pragma once

#include "platform/ui/Wnd.h"

// A kind's own answer to a message; false leaves the message to the procedure
// every window shares (text, characters).
using ControlWindowProc = bool (*)(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct ControlKind {
    const char* className;
    ControlWindowProc windowProc;  // null: only the shared messages
    // Messages the kind answers on the calling thread (its contents have their
    // own lock); null: every message goes to the UI thread.
    bool (*answersOnAnyThread)(UINT message);
};

// Null for a window that is no control (a dialog, a chooser).
const ControlKind* FindControlKind(const char* className);

// Each in the source file of its control.
bool ButtonWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
bool EditWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
bool ListBoxWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
bool ListBoxAnswersOnAnyThread(UINT message);
bool ComboBoxWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
bool ProgressCtrlWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
bool TabCtrlWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
