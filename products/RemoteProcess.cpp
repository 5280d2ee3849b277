// The website requests of the product code through the installed handlers.
#include "products/RemoteProcess.h"

#include <mutex>

#include "core/Log.h"
#include "core/ProgramState.h"
#include "platform/Window.h"

namespace {
// Holds two replaceable handlers behind one mutex and passes website requests on to them. A
// request copies its handler under the lock and calls the copy after releasing it, so a slow
// request blocks no other and a handler may itself install or call handlers. Replacing a handler
// does not disturb a call already running.
std::mutex g_mutex;
ProductDetailsHandler g_handler;
WebsiteStockHandler g_stockHandler;
// Each setter takes the mutex itself, so this must not be called with it held: std::mutex cannot
// be locked twice by one thread.
void ClearHandler() {
    SetProductDetailsHandler(nullptr);
    SetWebsiteStockHandler(nullptr);
}
const bool kStateResetRegistered = RegisterProgramStateReset(ClearHandler);
}  // namespace

void SetProductDetailsHandler(ProductDetailsHandler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

void SetWebsiteStockHandler(WebsiteStockHandler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_stockHandler = std::move(handler);
}

BOOL UpdateWebsiteStockLevels(CDatabaseConnection* connection, const CString& productIds, HWND owner, BOOL hasWindow,
                              BOOL flag, long connectId) {
    WebsiteStockHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_stockHandler;
    }
    if (!handler) {
        const char* text = "Sending stock levels to the websites is not available yet";
        // The boxed message is for callers with a window; others get a log line, so unattended
        // work is not stopped.
        if (hasWindow) theLog.ShowAndLog(text, "Tarvello Order Processing", MB_OK | MB_ICONINFORMATION);
        else theLog.AppendLogLine(text, false, true);
        return FALSE;
    }
    return handler(connection, productIds, owner, hasWindow, flag, connectId);
}

BOOL GetWebsiteProductDetails(CDatabaseConnection* connection, long sellingPlatform, long connectId,
                              const CString& item, CStringArray& values, HWND owner, KnownWebsiteItems* known) {
    ProductDetailsHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (!handler) {
        theLog.AppendLogLine("Website product details are not available yet", false, true);
        return FALSE;
    }
    // Tested after the handler, so a missing handler is logged even for an empty item.
    if (item.IsEmpty()) return FALSE;
    return handler(connection, sellingPlatform, connectId, item, values, owner, known);
}
