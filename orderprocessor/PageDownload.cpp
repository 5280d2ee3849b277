// Fetching a tracking page on a worker thread with a time limit.
#include "orderprocessor/PageDownload.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/MutexLock.h"
#include "platform/Process.h"
#include "platform/Utf8.h"
#include "platform/net/NetTransfer.h"

namespace {

// What one fetch and its worker share; a worker that outlives its wait keeps it alive and its result unread.
struct Fetch {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> abandoned{false};
    std::string body;
    CString failure;  // the line to log, when the fetch failed
};

void RunFetch(const std::shared_ptr<Fetch>& fetch, const CString& address, int waitSeconds, int delaySeconds) {
    CNetHttpRequest request;
    request.url = address;
    request.userAgent = "Mozilla/5.0 (compatible; Tarvello Order Processing)";
    // A second more than the wait, so the wait always ends first and a slow reply counts as the limit passed.
    request.connectTimeoutSeconds = waitSeconds + 1;
    request.timeoutSeconds = waitSeconds + 1;
    request.maxReplyBytes = 0;
    std::string body;
    const auto started = std::chrono::steady_clock::now();
    const auto limit = started + std::chrono::seconds(waitSeconds);
    CString headers;
    CNetResult result = NetHttpTransfer(request, headers, [&](const char* data, size_t length) {
        if (fetch->abandoned || std::chrono::steady_clock::now() > limit) return false;
        body.append(data, std::min(length, kMaxTrackingPageBytes - std::min(body.size(), kMaxTrackingPageBytes)));
        return true;
    });
    CString failure;
    if (!result.ok || result.responseCode >= 400) {
        failure.Format("Can't find file : %s", address.GetString());
        body.clear();
    }
    // The delay of the courier's page before it is read: the reply counts from then.
    for (int waited = 0; waited < delaySeconds * 10 && !fetch->abandoned; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::lock_guard<std::mutex> lock(fetch->mutex);
    fetch->body = std::move(body);
    fetch->failure = failure;
    fetch->finished = true;
    fetch->done.notify_all();
}

}  // namespace

int DownloadPage(CString& page, const CString& address, int waitSeconds, int delaySeconds) {
    page.Empty();
    try {
        g_nErrorCode = -3143;
        // Two order processors never fetch at once.
        CMutexLock lock("XWEBMUTEX", 0);
        lock.Lock(INFINITE);
        auto fetch = std::make_shared<Fetch>();
        std::thread worker([fetch, address, waitSeconds, delaySeconds] {
            try {
                RunFetch(fetch, address, waitSeconds, delaySeconds);
            } catch (...) {
                std::lock_guard<std::mutex> guard(fetch->mutex);
                fetch->failure = "Can't establish an internet connection. Run failed!";
                fetch->finished = true;
                fetch->done.notify_all();
            }
        });
        std::unique_lock<std::mutex> wait(fetch->mutex);
        const bool inTime =
            fetch->done.wait_for(wait, std::chrono::seconds(waitSeconds), [&] { return fetch->finished; });
        if (!inTime) {
            fetch->abandoned = true;
            wait.unlock();
            worker.detach();
            return -1;
        }
        wait.unlock();
        worker.join();
        if (!fetch->failure.IsEmpty()) {
            CLogIndentScope indent(theLog);
            theLog.AppendLogLine(fetch->failure, false, false);
            return 0;
        }
        page =
            IsValidUtf8(fetch->body) ? CString(fetch->body.c_str()) : CString(Windows1252ToUtf8(fetch->body).c_str());
    } catch (...) {
        ReportCurrentException();
        page.Empty();
    }
    return 0;
}
