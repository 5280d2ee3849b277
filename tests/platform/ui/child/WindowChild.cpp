// Started as "tvlo_window_child --add-lines=HANDLE": adds lines to a list box of
// the parent process, as a batch program does with the log window it was given.
#include <cstdlib>

#include "platform/Process.h"
#include "platform/WindowServer.h"

int main() {
    CStringArray args = GetCommandLineArgs();
    for (int i = 1; i < args.GetSize(); ++i) {
        if (args[i].Left(12) != "--add-lines=") continue;
        HWND list = WindowHandleFromNumber(std::atoll(args[i].Mid(12)));
        EnableCrossProcessWindows();
        int width = GetTextWidth(list, "measured text");
        ::SendMessage(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
        for (const char* line : {"child line 1", "child line 2", "child line 3"})
            ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        char first[64] = {};
        ::SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
        ::SendMessage(list, LB_DELETESTRING, 0, 0);
        LRESULT count = ::SendMessage(list, LB_GETCOUNT, 0, 0);
        return count == 3 && CString(first) == "parent line" ? 0 : 1;
    }
    return 2;
}
