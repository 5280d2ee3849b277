// Key-down pre-translation of a top-level window: its keys reach the window
// before the control with the focus sees them.
#pragma once

#include <functional>

#include "platform/ui/Wnd.h"

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75

// One key press: the virtual key (letters as upper-case 'A' to 'Z', digits
// as '0' to '9'), the modifiers and the control that has the focus.
struct KeyDownMessage {
    UINT key = 0;
    bool control = false;
    bool shift = false;
    HWND focus = nullptr;
};

// Returns true when it took the key (the focused control then does not get it).
using KeyPreTranslator = std::function<bool(const KeyDownMessage& key)>;

// Sets (or with an empty function removes) the window's translator.
void SetKeyPreTranslator(CWnd* window, KeyPreTranslator translator);
