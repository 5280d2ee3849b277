// Start of the widget layer and the test hooks that answer prompts without a display.
#pragma once

#include <functional>

#include "platform/ui/Dialog.h"

class CMenu;

// Creates the application object once (Qt's offscreen platform when there is
// no display), installs the real message box and clipboard, applies the
// numeric locale rule and lets other processes reach our windows.
void EnsureUiApplication();
// Message boxes shown by the window layer again (and its hook asked), after a backend that replaced them.
void InstallWindowMessageBoxes();
bool IsUiThread();
// Runs pending events for up to the given time (0: what is pending now).
void PumpMessages(int milliseconds = 0);

// Test hooks. A modal dialog hook is called once the dialog has opened (its
// OnInitDialog has run); when the dialog still runs after the hook returns,
// it ends with IDCANCEL, so no run waits for a user who is not there.
using ModalDialogHook = std::function<void(CDialog& dialog)>;
void SetModalDialogHook(ModalDialogHook hook);
// Answers message boxes: (text, caption, type) -> IDOK, IDYES ...
using MessageBoxHook = std::function<int(const CString& text, const CString& caption, UINT type)>;
void SetMessageBoxHook(MessageBoxHook hook);
// Answers file and folder choosers: IDOK with a path, or IDCANCEL.
using FileDialogHook = std::function<int(bool open, bool folder, CString& path)>;
void SetFileDialogHook(FileDialogHook hook);
// Chooses from popup menus: the command id, or 0.
using PopupMenuHook = std::function<UINT(const CMenu& menu)>;
void SetPopupMenuHook(PopupMenuHook hook);
// Answers colour choosers: IDOK with a colour, or IDCANCEL.
using ColourDialogHook = std::function<int(COLORREF& colour)>;
void SetColourDialogHook(ColourDialogHook hook);
void ClearUiTestHooks();
