// The wait cursor shown while a long step runs: CWaitCursor for a scope. The
// window layer shows it; without windows only the count is kept.
#pragma once

#include <functional>

// Called with true when the first wait cursor of the program starts, false when the last one ends.
using WaitCursorBackend = std::function<void(bool show)>;
void SetWaitCursorBackend(WaitCursorBackend backend);
// Whether a wait cursor is shown now (from any thread).
bool IsWaitCursorShown();

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
