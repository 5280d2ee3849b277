// CRemoteProcess: the website product details request through the installed handler.
#include "products/RemoteProcess.h"

#include <mutex>

#include "core/Log.h"
#include "core/ProgramState.h"

namespace {
std::mutex g_mutex;
ProductDetailsHandler g_handler;
void ClearHandler() { SetProductDetailsHandler(nullptr); }
const bool kStateResetRegistered = RegisterProgramStateReset(ClearHandler);
}  // namespace

void SetProductDetailsHandler(ProductDetailsHandler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

BOOL CRemoteProcess::GetProductDetails(CDatabaseConnection* connection, long sellingPlatform, long connectId,
                                       const CString& item, CStringArray& values, HWND owner,
                                       KnownWebsiteItems* known) {
    ProductDetailsHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (!handler) {
        theLog.AppendLogLine("Website product details are not available yet", false, true);
        return FALSE;
    }
    if (item.IsEmpty()) return FALSE;
    return handler(connection, sellingPlatform, connectId, item, values, owner ? owner : m_hOwner, known);
}
