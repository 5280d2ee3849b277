// The wait cursor of long steps, counted so that nested scopes show it once.
#include "platform/WaitCursor.h"

#include <mutex>

namespace {
// Keeps one program-wide count of open wait scopes and tells the backend only when it leaves or
// returns to zero.
std::mutex g_mutex;
int g_count = 0;
WaitCursorBackend g_backend;

void Change(int step) {
    WaitCursorBackend backend;
    bool show = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        const int before = g_count;
        g_count = std::max(0, g_count + step);
        // 0 to 1 shows and 1 to 0 hides; 1 to 2 changes nothing.
        if ((before == 0) == (g_count == 0)) return;
        show = g_count > 0;
        backend = g_backend;
    }
    // Runs unlocked, so the backend may call IsWaitCursorShown.
    if (backend) backend(show);
}
}  // namespace

void SetWaitCursorBackend(WaitCursorBackend backend) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_backend = std::move(backend);
}

bool IsWaitCursorShown() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_count > 0;
}

CWaitCursor::CWaitCursor() { Change(1); }
CWaitCursor::~CWaitCursor() { Change(-1); }
