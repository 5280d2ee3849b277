// The application's context help handler, installed by the application object.
#include "platform/AppHelp.h"

#include <mutex>

namespace {
// Keeps one process-wide help handler and its owner behind a mutex. A call copies the handler
// under the lock but runs it after unlocking, so the handler may itself install or clear one
// without deadlock.
std::mutex g_mutex;
const void* g_owner = nullptr;
ApplicationHelpHandler g_handler;
}  // namespace

void SetApplicationHelpHandler(const void* owner, ApplicationHelpHandler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_owner = owner;
    g_handler = std::move(handler);
}

void ClearApplicationHelpHandler(const void* owner) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // A late clear by an earlier owner leaves the newer owner's handler in place.
    if (g_owner != owner) return;
    g_owner = nullptr;
    g_handler = nullptr;
}

bool CallApplicationHelp(DWORD data, UINT command) {
    ApplicationHelpHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (!handler) return false;
    handler(data, command);
    return true;
}
