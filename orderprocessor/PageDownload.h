// DownloadPage: one tracking page fetched by a short-lived worker under the order processors' shared lock,
// waited for at most a time limit.
#pragma once

#include "platform/CString.h"

// 0 when the fetch ended within the limit (page: the reply as UTF-8 text, or empty after a failure, which is
// logged), -1 when the limit passed (page empty; the transfer is ended and its late reply dropped).
int DownloadPage(CString& page, const CString& address, int waitSeconds, int delaySeconds);

// The largest reply read; more is dropped.
constexpr size_t kMaxTrackingPageBytes = 4 * 1024 * 1024;
